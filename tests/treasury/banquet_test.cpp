// The banquet on the virtual clock: the 5-second poll and what it may change, opening and joining
// (status 4 keeping the kinds panel), the captain's and a member's controls, the seats, the
// start's reward, the kick, leaving, and the refusals of each request.
#include "TreasuryFixture.h"

#include "ui/country/CountryBanquet.h"

namespace {

using namespace treasuryTest;

// Path prefix of the nodes inside the banquet screen. The reward dialogs are looked up without it,
// since they are not addressed through this layer.
const std::string kB = "CountryBanquetLayer/";

class Banquet : public TreasuryFixture {
protected:
    // Opens the screen on the given index reply, or on the sample world's when none is given.
    // Requests are cleared after opening, so later counts leave out the one that filled the
    // screen. The result is null when the layer is missing, which is why tests that use the
    // pointer assert it first.
    CountryBanquetLayer* open(const json& given = nullptr) {
        openOn("banquet", "banquet", "index", given);
        return dynamic_cast<CountryBanquetLayer*>(node("CountryBanquetLayer"));
    }
    // Parsed anew on each call, so a test can edit its copy without touching another's.
    static json world() { return json::parse(fixtures::read("world/banquet/index.json")); }
    // An empty team object is how a reply says the player sits at no banquet; the screen then
    // shows the kinds panel.
    static json noTeam() {
        json r = world();
        r["team"] = json::object();
        return r;
    }
    // The captain is 60002 and the player, 60001, takes the second seat, so the screen has to
    // treat the player as a plain member.
    static json memberTeam() {
        json r = world();
        r["team"]["caption"] = 60002;
        r["team"]["list"] = json::array({{{"uid", 60002}, {"nickname", "关云长"}, {"level", 35}},
                                         {{"uid", 60001}, {"nickname", "白虎老将"}, {"level", 12}}});
        return r;
    }
    size_t polls() const { return sent("banquet", "index"); }
    // Checks both panels, so a state with the two of them visible at once does not pass as showing
    // the team.
    bool teamShown() const { return shown(kB + "teamlayer") && !shown(kB + "yanhuilayer"); }
};

// The clock stops at 4.0 s, before the first poll is due, then at 5.2 s, just after it. Another
// 5.0 s reaches 10.2 s, past the second.
TEST_F(Banquet, ThePollRunsEveryFiveSecondsAndReplacesTheState) {
    CountryBanquetLayer* b = open();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(teamShown());
    json later = noTeam();
    // The feasts are emptied along with the team, so one poll has to swap the panel and also
    // replace the feast table with the no_list picture.
    later["list"] = json::array();
    reply("banquet", "index", later);
    harness->run(4.0f);
    EXPECT_EQ(polls(), 0u);
    harness->run(1.2f);
    settle();
    EXPECT_EQ(polls(), 1u);
    EXPECT_FALSE(teamShown()) << "a reply without a team shows the kinds";
    EXPECT_NE(node(kB + "no_list"), nullptr);
    EXPECT_EQ(node(kB + "feast_list"), nullptr);
    harness->run(5.0f);
    settle();
    EXPECT_EQ(polls(), 2u);
    EXPECT_TRUE(fired["updataSilver"].empty() && fired["updataGold"].empty()) << "the poll fires nothing";
}

// The state is compared as a whole with a copy taken before the poll, so a partial change from a
// failed reply would show up.
TEST_F(Banquet, ARefusedOrUnreadablePollChangesNothingAndTimesStay) {
    for (Outcome how : {Refused, Unreadable, Lost}) {
        SCOPED_TRACE(how);
        CountryBanquetLayer* b = open();
        ASSERT_NE(b, nullptr);
        const json before = b->data();
        answer("banquet", "index", how, 2);
        harness->run(5.1f);
        settle();
        EXPECT_EQ(polls(), 1u);
        EXPECT_EQ(b->data(), before);
        EXPECT_TRUE(teamShown());
        if (how == Refused) EXPECT_TRUE(hintTexts().empty()) << "the poll is silent";
        // A lost reply is simulated by a standing fault on the index request. Left in place it
        // would also hit the index request that the next opening sends.
        server->setFault("banquet", "index", {});
    }
    // A readable poll with another count leaves the label alone.
    open();
    json later = world();
    later["info"]["times"] = 9;
    reply("banquet", "index", later);
    harness->run(5.1f);
    settle();
    // The poll brought 9, yet the label keeps the 2 it was opened with; the count on show changes
    // through the player's own requests, as the join and start tests check.
    EXPECT_EQ(text(kB + "times"), "2");
}

// Thirteen seconds pass after the tap, more than two poll periods, so a timer that outlived the
// screen would have sent something.
TEST_F(Banquet, AfterClosingNoPollIsSentAndNoReplyLands) {
    CountryBanquetLayer* b = open();
    ASSERT_NE(b, nullptr);
    tapPath(kB + "close");
    harness->run(1.0f);
    EXPECT_EQ(node("CountryBanquetLayer"), nullptr);
    harness->run(12.0f);
    settle();
    EXPECT_EQ(polls(), 0u);
}

// The sample team has two of four seats filled, with the player as captain in the first. That one
// team covers the captain's own row without a kick button, a member's row with one, and the two
// waiting seats.
TEST_F(Banquet, TheCaptainSeesKickStartAndForceAndTheSeatsNamedOrWaiting) {
    open();
    EXPECT_EQ(text(kB + "Label_25"), STRING.text("cancle_banquet"));
    EXPECT_TRUE(shown(kB + "start_btn"));
    EXPECT_TRUE(shown(kB + "force_btn"));
    EXPECT_EQ(text(kB + "team_type"), "【国宴】");
    EXPECT_EQ(text(kB + "team_num"), "(2/4)");
    EXPECT_EQ(text(kB + "seat_row_1/nickname"), "白虎老将");
    EXPECT_EQ(text(kB + "seat_row_2/level"), "Lv.35");
    EXPECT_FALSE(shown(kB + "seat_row_1/kick_btn"));
    EXPECT_TRUE(shown(kB + "seat_row_2/kick_btn"));
    for (int seat : {3, 4}) {
        EXPECT_TRUE(shown(kB + "seat_row_" + std::to_string(seat) + "/waiting"));
        EXPECT_FALSE(shown(kB + "seat_row_" + std::to_string(seat) + "/nickname"));
        EXPECT_EQ(text(kB + "seat_row_" + std::to_string(seat) + "/waiting"), STRING.text("waitting") + "...");
    }
    EXPECT_EQ(node(kB + "seat_row_5"), nullptr);
    // While the player is in a team the join buttons are dark in every feast row drawn, the
    // player's own feast or not.
    for (int row = 1; row <= 3; ++row) EXPECT_FALSE(lit(kB + "feast_row_" + std::to_string(row) + "/join_btn"));
}

// The same button serves captain and member; the role decides its label and its request. A
// member's tap must send goout and not dismiss_team, which would end the banquet for the others.
TEST_F(Banquet, AMemberMayOnlyLeave) {
    open(memberTeam());
    EXPECT_EQ(text(kB + "Label_25"), STRING.text("goout_banquet"));
    EXPECT_FALSE(shown(kB + "start_btn"));
    EXPECT_FALSE(shown(kB + "force_btn"));
    EXPECT_FALSE(shown(kB + "seat_row_2/kick_btn"));
    tapPath(kB + "cancle_btn");
    EXPECT_EQ(sent("banquet", "goout"), 1u);
    EXPECT_EQ(sent("banquet", "dismiss_team"), 0u);
    EXPECT_FALSE(teamShown());
    EXPECT_EQ(node(kB + "feast_row_3"), nullptr) << "the reply's list";
}

// The id sent is the kind of the team's feast, 2 here, not the captain's uid as in a join.
TEST_F(Banquet, TheCaptainDismissesWithTheTeamsKind) {
    open();
    tapPath(kB + "cancle_btn");
    EXPECT_EQ(lastField("banquet", "dismiss_team", "id"), "2");
    EXPECT_FALSE(teamShown());
}

// The three kinds each have their own button, and the number in its name is the id sent:
// start3_btn sends 3.
TEST_F(Banquet, OpeningAFeastShowsTheTeamAndTheKindsDoNotReactUnderIt) {
    open(noTeam());
    EXPECT_FALSE(teamShown());
    EXPECT_EQ(text(kB + "silver2"), "x50000");
    EXPECT_EQ(text(kB + "contribute3"), "+300");
    EXPECT_EQ(text(kB + "start2_btn/price"), "50");
    EXPECT_TRUE(lit(kB + "feast_row_1/join_btn"));
    tapPath(kB + "start3_btn");
    EXPECT_EQ(lastField("banquet", "open", "id"), "3");
    EXPECT_TRUE(teamShown());
    server->clearRequests();
    // Taps the screen position directly, because the kinds panel is hidden by now and the point is
    // that its button stays dead there. The earlier open request was cleared just above, so a
    // count of 0 means this tap sent nothing.
    harness->tap(engine::Harness::centerOf(node(kB + "start1_btn")));
    settleAll();
    EXPECT_EQ(sent("banquet", "open"), 0u);
}

// The join is answered with the world's own reply, which carries a reward and no team. The kinds
// panel therefore stays, while the count, the silver and the feast list are taken from the reply.
// The id of a join is the uid of that feast's captain.
TEST_F(Banquet, AJoinAnsweredWithItsRewardKeepsTheKindsPanel) {
    open(noTeam());
    tapPath(kB + "feast_row_2/join_btn");
    EXPECT_EQ(lastField("banquet", "join", "id"), "60007");
    EXPECT_FALSE(teamShown());
    EXPECT_EQ(text(kB + "times"), "3");
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{1340000});
    EXPECT_NE(node("banquet_reward"), nullptr);
    EXPECT_TRUE(Global::baseMgr->isRegistered("banquet_close"));
    EXPECT_EQ(node(kB + "feast_row_3"), nullptr);
    confirm("banquet_reward");
    EXPECT_EQ(node("banquet_reward"), nullptr);
}

TEST_F(Banquet, AJoinWithATeamShowsIt) {
    open(noTeam());
    // The reply to an opening is borrowed here because it holds a team. The count stays at 2,
    // unlike the 3 that follows a join answered with its reward.
    json joined = json::parse(fixtures::read("world/banquet/open.json"));
    reply("banquet", "join", joined);
    tapPath(kB + "feast_row_1/join_btn");
    EXPECT_TRUE(teamShown());
    EXPECT_EQ(text(kB + "times"), "2");
}

// An absent addition and an addition of 0 must look the same: no node at all, rather than an empty
// or "(0%)" label. With 15 the label reads "(15%)" in gold.
TEST_F(Banquet, TheStartsRewardShowsAnAdditionOnlyAboveZero) {
    struct Case {
        json addition;
        bool shown;
    };
    const Case cases[] = {{nullptr, false}, {0, false}, {15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addition.dump());
        open();
        json r = json::parse(fixtures::read("world/banquet/action.json"));
        // Removes the key instead of storing null, so the case covers a reply that lacks the
        // field.
        if (c.addition.is_null())
            r.erase("addition");
        else
            r["addition"] = c.addition;
        reply("banquet", "action", r);
        // The force button sends the same action request as the start, told apart by type 1.
        tapPath(kB + "force_btn");
        EXPECT_EQ(lastField("banquet", "action", "type"), "1");
        ASSERT_NE(node("banquet_start_reward"), nullptr);
        engine::Node* addition = node("banquet_start_reward/addition");
        EXPECT_EQ(addition != nullptr, c.shown);
        if (addition) {
            EXPECT_EQ(text("banquet_start_reward/addition"), "(15%)");
            EXPECT_EQ(textColor("banquet_start_reward/addition"), (engine::Color4B{255, 215, 0, 255}));
        }
        EXPECT_EQ(text(kB + "times"), "3");
        EXPECT_EQ(fired["updataGold"], std::vector<json>{4950});
        EXPECT_EQ(fired["updataSilver"], std::vector<json>{1370000});
        EXPECT_TRUE(teamShown()) << "the team stays until the next poll";
    }
}

TEST_F(Banquet, AKickRedrawsTheTeamOnly) {
    open();
    // Keeps the node's address, since finding the same pointer after the kick proves that the
    // feast table was left standing and not rebuilt with the team.
    engine::Node* list = node(kB + "feast_list");
    tapPath(kB + "seat_row_2/kick_btn");
    EXPECT_EQ(lastField("banquet", "kickout", "uid"), "60002");
    EXPECT_EQ(node(kB + "feast_list"), list);
    EXPECT_TRUE(shown(kB + "seat_row_2/waiting"));
    EXPECT_EQ(text(kB + "team_num"), "(1/4)");
}

// A status has no meaning of its own apart from its request: -6 gives one text for open and
// another for join. Statuses without a special meaning, such as 9 for open, get that request's
// general text. In each case the data has to stay as it was.
TEST_F(Banquet, EachRequestShowsItsOwnRefusals) {
    struct Case {
        const char* m;
        json team;  // the team the screen opens with
        const char* tap;
        int status;
        const char* hint;
    };
    const json captain = world()["team"];
    const Case cases[] = {{"open", json::object(), "start1_btn", -6, "countrybanquet_lack_times"},
                          {"open", json::object(), "start1_btn", 9, "countrybanquet_dismiss_error"},
                          {"join", json::object(), "feast_row_1/join_btn", -5, "countrybanquet_full_member"},
                          {"join", json::object(), "feast_row_1/join_btn", -6, "countrybanquet_lack_times_join"},
                          {"dismiss_team", captain, "cancle_btn", -4, "countrybanquet_not_caption_start"},
                          {"action", captain, "start_btn", -7, "countrybanquet_team_member_not"},
                          {"action", captain, "start_btn", -8, "get_country_info_fail"},
                          {"kickout", captain, "seat_row_2/kick_btn", -4, "countrybanquet_not_caption_kickout"},
                          {"kickout", captain, "seat_row_2/kick_btn", 2, "countrybanquet_not_open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m) + " " + std::to_string(c.status));
        json r = world();
        r["team"] = c.team;
        CountryBanquetLayer* b = open(r);
        ASSERT_NE(b, nullptr);
        const json before = b->data();
        answer("banquet", c.m, Refused, c.status);
        tapPath(kB + c.tap);
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(b->data(), before);
    }
    // An accepted open or kick whose reply lacks the team is refused the same way.
    for (const char* m : {"open", "kickout"}) {
        SCOPED_TRACE(m);
        json r = world();
        // An open needs the kinds panel, so the team is emptied for it; a kick needs the world's
        // team with its second seat filled.
        if (std::string(m) == "open") r["team"] = json::object();
        CountryBanquetLayer* b = open(r);
        ASSERT_NE(b, nullptr);
        const json before = b->data();
        // Status 1 alone is not enough: the reply has no team to show, so the old data is kept and
        // the general refusal appears.
        reply("banquet", m, json{{"status", 1}, {"list", json::array()}});
        tapPath(kB + (std::string(m) == "open" ? "start2_btn" : "seat_row_2/kick_btn"));
        EXPECT_EQ(lastHint(), STRING.text("countrybanquet_dismiss_error"));
        EXPECT_EQ(b->data(), before);
    }
    // An unreadable join changes nothing either.
    CountryBanquetLayer* b = open(noTeam());
    const json before = b->data();
    answer("banquet", "join", Unreadable);
    tapPath(kB + "feast_row_1/join_btn");
    EXPECT_EQ(b->data(), before);
    EXPECT_FALSE(teamShown());
}

// Kinds and captains may arrive as numbers or as text, so "2" colours like 2 and "60001" matches
// 60001. Kind 4 has no colour and returns false. A feast can be joined when the player is in no
// team and is not its captain.
TEST(BanquetRules, KindColoursAndTheJoinRule) {
    engine::Color3B c{1, 1, 1};
    EXPECT_TRUE(banquetRules::kindColour(3, c));
    EXPECT_EQ(c, (engine::Color3B{242, 0, 0}));
    EXPECT_TRUE(banquetRules::kindColour("2", c));
    EXPECT_EQ(c, (engine::Color3B{0, 115, 169}));
    EXPECT_FALSE(banquetRules::kindColour(4, c));
    const json team = {{"caption", "60001"}};
    EXPECT_TRUE(banquetRules::joinOpen(json::object(), false, 60001));
    EXPECT_FALSE(banquetRules::joinOpen(team, true, 60007));
    EXPECT_FALSE(banquetRules::joinOpen(team, false, 60001)) << "captains compared as numbers";
    EXPECT_TRUE(banquetRules::joinOpen(team, false, 60007));
    EXPECT_TRUE(banquetRules::isCaptain(team, 60001));
}

}  // namespace
