// The team dungeon's decisions: seats, the member list, the reorder swaps and what a poll does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "commonData/GameData.h"
#include "ui/dungeon/DungeonRules.h"

namespace {

namespace dr = dungeonRules;
using dr::Panel;
using dr::PollStep;

// The nickname is made from the uid, so seat(102) is named "n102" and a returned name tells which
// seat it came from.
json seat(long long uid) { return {{"uid", uid}, {"nickname", "n" + std::to_string(uid)}}; }
// `leader` is a json value so that a test can pass the id as a number or as text.
json team(json s1, json s2, json s3, json leader = 101) {
    return {{"leader", leader}, {"site1", std::move(s1)}, {"site2", std::move(s2)}, {"site3", std::move(s3)}};
}

TEST(DungeonRules, MembersListTheTakenSeatsInOrder) {
    struct Case {
        json team;
        std::string members;
    };
    // An empty seat 2 or 3 leaves no gap in the list, but an empty seat 1 keeps its place as a
    // leading comma: 102 and 103 alone give ",102,103". The last row mixes a text uid with a
    // numeric one and has no site2 key.
    const Case cases[] = {
        {team(seat(101), seat(102), seat(103)), "101,102,103"},
        {team(seat(101), json::object(), seat(103)), "101,103"},
        {team(json::object(), seat(102), seat(103)), ",102,103"},
        {team(seat(101), json::object(), json::object()), "101"},
        {team(json(), json(), json()), ""},
        {json{{"site1", {{"uid", "101"}}}, {"site3", {{"uid", 103}}}}, "101,103"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team.dump());
        EXPECT_EQ(dr::members(c.team), c.members);
    }
}

// The leader id is matched as a number or as text, so 102 and "102" both give "n102". 999 has no
// seat and falls back to seat 1, "n101". The country flag tells a named country (1) from an empty
// or missing one (0).
TEST(DungeonRules, TheListedNameIsTheLeadersSeatElseSeatOne) {
    EXPECT_EQ(dr::leaderName(team(seat(101), seat(102), json::object(), 102)), "n102");
    EXPECT_EQ(dr::leaderName(team(seat(101), seat(102), json::object(), "102")), "n102");
    EXPECT_EQ(dr::leaderName(team(seat(101), seat(102), json::object(), 999)), "n101");
    EXPECT_EQ(dr::leaderName(json::object()), "");
    EXPECT_EQ(dr::countryFlag(json{{"country", "魏国"}}), 1);
    EXPECT_EQ(dr::countryFlag(json{{"country", ""}}), 0);
    EXPECT_EQ(dr::countryFlag(json::object()), 0);
}

TEST(DungeonRules, ASwapMovesWholeSeatsAndEmptySeatsGoOutEmpty) {
    json t = team(seat(101), json::object(), seat(103));
    const dr::Swap& first = dr::kSwaps[0];
    ASSERT_STREQ(first.button, "swap_1");
    // The record is changed in place: 101, empty, 103 becomes empty, 101, 103.
    dr::swapSeats(t, first.a, first.b);
    EXPECT_EQ(dr::siteField(t, 1), "");
    EXPECT_EQ(dr::siteField(t, 2), "101");
    EXPECT_EQ(dr::siteField(t, 3), "103");
    for (const dr::Swap& s : dr::kSwaps) {
        SCOPED_TRACE(s.button);
        // An entry that exchanged seats 1 and 3 directly would fail here, as would one whose
        // `beside` differs from `a`.
        EXPECT_TRUE(s.a == s.beside && std::abs(s.a - s.b) == 1);
    }
}

class Poll : public ::testing::Test {
protected:
    void SetUp() override { gameData.HERO_INFO = std::make_shared<json>(json{{"uid", 60001}}); }
};

TEST_F(Poll, EachReplyDecidesAsItsStepsSay) {
    // The player, 60001, has seat 2 in `mine` and no seat in `other`, so a reply with `other` as
    // my_team means taken out.
    const json mine = team(seat(50002), seat(60001), json::object(), 50002);
    const json other = team(seat(50002), json::object(), json::object(), 50002);
    const json report = {{"report", {{"status", 1}}}};
    const json teams = json::array({{{"team", other}, {"num", 1}}});
    struct Case {
        const char* what;
        json reply;
        Panel shown;
        bool teamsBefore;
        PollStep step;
    };
    // A report outranks being taken out, and a player without a seat is given seat 1's report.
    // `teamsBefore` alone separates TakenOutTeams from TakenOutCreate, since both replies list
    // teams. A missing `team`, an empty array and an empty object all count as no teams; what
    // follows then depends on the panel shown.
    const Case cases[] = {
        {"refused", {{"status", 0}}, Panel::MyTeam, true, PollStep::Ignore},
        {"not a record", json::array(), Panel::MyTeam, true, PollStep::Ignore},
        {"own seat's report", {{"status", 1}, {"my_team", mine}, {"report", {{"site2", report}}}}, Panel::MyTeam, true, PollStep::Battle},
        {"another seat's report", {{"status", 1}, {"my_team", mine}, {"report", {{"site1", report}}}}, Panel::MyTeam, true, PollStep::OwnTeam},
        {"an entry without a report", {{"status", 1}, {"my_team", mine}, {"report", {{"site2", {{"x", 1}}}}}}, Panel::MyTeam, true, PollStep::OwnTeam},
        {"no my_team: seat 1's report", {{"status", 1}, {"team", teams}, {"report", {{"site1", report}}}}, Panel::Teams, true, PollStep::Battle},
        {"taken out, teams before", {{"status", 1}, {"my_team", other}, {"team", teams}}, Panel::MyTeam, true, PollStep::TakenOutTeams},
        {"taken out, none before", {{"status", 1}, {"my_team", other}, {"team", teams}}, Panel::MyTeam, false, PollStep::TakenOutCreate},
        {"taken out: seat 1's report", {{"status", 1}, {"my_team", other}, {"report", {{"site1", report}}}}, Panel::MyTeam, true, PollStep::Battle},
        {"no teams, list shown", {{"status", 1}, {"team", json::array()}}, Panel::Teams, true, PollStep::ListRedraw},
        {"no teams, own team shown", {{"status", "1"}}, Panel::MyTeam, true, PollStep::CreatePanel},
        {"no teams, creation shown", {{"status", 1}, {"team", json::object()}}, Panel::Create, false, PollStep::CreatePanel},
        {"teams, creation shown", {{"status", 1}, {"team", teams}}, Panel::Create, false, PollStep::Ignore},
        {"teams, list shown", {{"status", 1}, {"team", teams}}, Panel::Teams, true, PollStep::ListRedraw},
        {"teams, own team shown", {{"status", 1}, {"team", teams}}, Panel::MyTeam, true, PollStep::ListRedraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const dr::PollDecision d = dr::decidePoll(c.reply, 60001, c.shown, c.teamsBefore);
        EXPECT_EQ(static_cast<int>(d.step), static_cast<int>(c.step));
        EXPECT_EQ(d.report != nullptr, c.step == PollStep::Battle);
        // The inner report has a status and its wrapping entry has none, so this also proves that
        // the entry was unwrapped.
        if (d.report) EXPECT_EQ(jsonInt(*d.report, "status"), 1);
    }
}

}  // namespace
