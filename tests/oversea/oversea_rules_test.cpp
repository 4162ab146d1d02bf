// The decisions of overseas trade as functions: the state table, the voyage clock, ship labels
// cut by bytes, sea points, whose ship it is, the seat buttons of a team page and the wording of
// every kind of log entry for one and two seats.
#include <gtest/gtest.h>

#include "commonData/StringTable.h"
#include "tool/CommonTool.h"
#include "ui/oversea/OverSeaRules.h"

namespace {

using namespace oversea;

// These cases call the rule functions directly, with no screen and no server, feeding them literal
// reply objects and comparing the result. Ids and kinds are given now as numbers, now as text,
// because the functions have to treat both alike. The log case uses the seat and silver rules
// together, so a change in seat order or in shortening amounts shows up there as well.
TEST(OverSeaRules, StateTable) {
    struct Case {
        long long state;
        bool buy, team, countdown;
    };
    // States 4 and 7 both light nothing; 7 stands for a value outside the table.
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, true, false},
                          Case{3, false, false, true}, Case{4, false, false, false}, Case{7, false, false, false}}) {
        const StateLook look = stateLook(c.state);
        EXPECT_EQ(look.buy, c.buy) << c.state;
        EXPECT_EQ(look.team, c.team) << c.state;
        EXPECT_EQ(look.countdown, c.countdown) << c.state;
    }
}

// Minutes are taken within the hour, so 3600 gives 00:00 and 3725 gives 02:05; a negative time is
// held at zero.
TEST(OverSeaRules, ClockDropsTheHours) {
    for (const auto& [seconds, text] : std::vector<std::pair<long long, std::string>>{
             {90, "01:30"}, {1, "00:01"}, {0, "00:00"}, {3725, "02:05"}, {3600, "00:00"}, {-5, "00:00"}})
        EXPECT_EQ(clockText(seconds), text) << seconds;
}

// The six-byte limit applies only when two names share the label: abcdefgh becomes abcdef beside a
// partner, while a lone ten-letter name stays whole.
TEST(OverSeaRules, ShipLabelsCutByBytesKeepWholeCharacters) {
    struct Case {
        json ship;
        std::string label;
    };
    const std::vector<Case> cases = {
        {{{"member1", 1}, {"member2", 2}, {"member1_name", "abcdefgh"}, {"member2_name", "xy"}}, "abcdef--xy"},
        // Two characters of a three-byte script are exactly six bytes: whole.
        {{{"member1", 1}, {"member2", "2"}, {"member1_name", "关羽"}, {"member2_name", "张飞翼德"}}, "关羽--张飞"},
        // The sixth byte falls inside the third character: it goes whole.
        {{{"member1", 1}, {"member2", 2}, {"member1_name", "ab关羽"}, {"member2_name", "x"}}, "ab关--x"},
        // One seat: the name uncut, seat 2's when seat 1 has none.
        {{{"member1", 1}, {"member2", 0}, {"member1_name", "abcdefghij"}, {"member2_name", ""}}, "abcdefghij"},
        {{{"member1", "0"}, {"member2", 9}, {"member1_name", ""}, {"member2_name", "诸葛孔明"}}, "诸葛孔明"},
    };
    for (const Case& c : cases) EXPECT_EQ(shipLabel(c.ship), c.label) << c.ship.dump();
}

// The result has to be tested before it is dereferenced, as it is empty for 0, 9 and negative
// sites.
TEST(OverSeaRules, SeaPointsOnlyForSitesOneToEight) {
    EXPECT_EQ(seaPoint(1)->x, 290);
    EXPECT_EQ(seaPoint(8)->y, 450);
    for (long long site : {0LL, 9LL, -1LL}) EXPECT_FALSE(seaPoint(site)) << site;
}

TEST(OverSeaRules, OwnShipComparesIdsAsNumbers) {
    const json two = {{"member1", "61000"}, {"member2", 60001}};
    const json alone2 = {{"member1", 0}, {"member2", "60001"}};
    const json other = {{"member1", 61000}, {"member2", 0}};
    EXPECT_TRUE(ownShip(two, "60001"));
    EXPECT_TRUE(ownShip(alone2, 60001));
    EXPECT_FALSE(ownShip(other, 60001));
    // A ship without members and a player without an id must not match each other just because
    // both ids are missing.
    EXPECT_FALSE(ownShip(json::object(), json()));
}

// The buttons depend on three things: whether the seat is taken, whether the ship is the player's
// own, and whether the player already has a ship (teamid other than 0).
TEST(OverSeaRules, SeatButtons) {
    const json waiting1 = {{"id", "41"}, {"member1", "60001"}, {"member2", "0"}};
    const json other2 = {{"id", 42}, {"member1", "0"}, {"member2", "61000"}};
    const json full = {{"id", 43}, {"member1", "1"}, {"member2", "2"}};
    struct Case {
        json ship, teamid;
        Seat seat1, seat2;
    };
    // A taken seat is hidden unless the player waits there alone, which gives Leave and turns the
    // empty seat into SailAlone. With a ship elsewhere, Join is dimmed: ship 42 seen by a member
    // of 41 gives JoinDimmed and Hidden. A full ship shows no button, not even to its own crew.
    const std::vector<Case> cases = {
        {nullptr, 0, Seat::Join, Seat::Join},
        {other2, 0, Seat::Join, Seat::Hidden},
        {waiting1, "0", Seat::Hidden, Seat::Join},
        {waiting1, 41, Seat::Leave, Seat::SailAlone},  // the own ship, its id as text
        {other2, 41, Seat::JoinDimmed, Seat::Hidden},
        {nullptr, 41, Seat::JoinDimmed, Seat::JoinDimmed},
        {full, 0, Seat::Hidden, Seat::Hidden},
        {full, 43, Seat::Hidden, Seat::Hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seatButton(c.ship, 1, c.teamid), c.seat1) << c.ship.dump() << " " << c.teamid;
        EXPECT_EQ(seatButton(c.ship, 2, c.teamid), c.seat2) << c.ship.dump() << " " << c.teamid;
    }
    EXPECT_EQ(joinId(other2, 1), 42);
    // A place with no ship yet gives 0 in place of a ship id.
    EXPECT_EQ(joinId(nullptr, 2), 0);
}

// The player's own seat is looked for first, in seat 1 and then in seat 2. For a player in
// neither, an empty seat 1 gives 1 and 2, and otherwise both roles fall on seat 1.
TEST(OverSeaRules, SeatRolesFirstMatchWins) {
    struct Case {
        json m1, m2;
        int own, other;
    };
    for (const Case& c : {Case{60001, 5, 1, 2}, Case{5, "60001", 2, 1}, Case{0, 5, 1, 2}, Case{5, 0, 1, 1},
                          Case{5, 6, 1, 1}}) {
        const Roles r = seatRoles({{"member1", c.m1}, {"member2", c.m2}}, 60001);
        EXPECT_EQ(r.own, c.own) << c.m1 << "," << c.m2;
        EXPECT_EQ(r.other, c.other) << c.m1 << "," << c.m2;
    }
}

// Every kind, worded for a one-seat and a two-seat entry, with the player in seat 1.
TEST(OverSeaRules, LogLines) {
    const std::string w = STRING.text("ten_thousand");
    auto fill = [](const char* key, std::initializer_list<std::string> args) {
        return StringTable::fill(STRING.text(key), args);
    };
    // The two amounts differ on purpose of the check: 25000 for the seat reads as 2 ten-thousands
    // and 15000 for the robbery as 1, so taking the wrong field shows.
    const json one = {{"dateline", "d"}, {"member1", 60001}, {"member2", 0}, {"member1_name", "我"},
                      {"member2_name", ""}, {"member1_get", 25000}, {"member2_get", 0}, {"get", 15000},
                      {"attack_nickname", "贼"}};
    // Only seat 2 changes, so any difference in wording comes from the second member.
    json two = one;
    two["member2"] = 61000;
    two["member2_name"] = "友";
    struct Case {
        int type;
        std::string icon, oneText, twoText;
    };
    // Kind 3 reports the robbery's amount from get, kinds 6 and 7 the seat's own silver. In kinds
    // 2 to 4 with one seat the other name is filled in empty.
    const std::vector<Case> cases = {
        {1, "overseastradepop_icon1.png", STRING.text("trade_start"), STRING.text("trade_start")},
        {2, "overseastradepop_icon1.png", fill("you2_trade_start", {""}), fill("you2_trade_start", {"友"})},
        {3, "worldarena_report.png", fill("you_rob1", {"", "1" + w}), fill("you_rob2", {"我", "友", "1" + w})},
        {4, "worldarena_report.png", fill("you_rob1_fail", {""}), fill("you_rob2_fail", {"我", "友"})},
        {5, "worldarena_report.png", fill("you1_defense_success", {"贼"}), fill("you2_defense_success", {"贼", "友"})},
        {6, "worldarena_report.png", fill("you1_defense_fail", {"贼", "2" + w}),
         fill("you2_defense_fail", {"贼", "友", "2" + w})},
        {7, "worshippop_type2.png", fill("you1_trade_finish", {"2" + w}), fill("you2_trade_finish", {"友", "2" + w})},
    };
    for (const Case& c : cases) {
        json a = one, b = two;
        a["type"] = c.type;
        // Kind and player id go in as text for the two-seat entry and as numbers for the other.
        b["type"] = std::to_string(c.type);
        EXPECT_EQ(logLine(a, 60001).icon, c.icon) << c.type;
        EXPECT_EQ(logLine(a, 60001).text, "d " + c.oneText) << c.type;
        EXPECT_EQ(logLine(b, "60001").icon, c.icon) << c.type;
        EXPECT_EQ(logLine(b, "60001").text, "d " + c.twoText) << c.type;
    }
    // The player in seat 2 of a one-seat entry loses seat 2's silver.
    json lost = {{"type", 6}, {"dateline", "d"}, {"member1", 0}, {"member2", 60001}, {"member1_get", 0},
                 {"member2_get", 6000}, {"attack_nickname", "贼"}};
    // The own seat is 2 here, so member2_get is used; 6000 is below ten thousand and is written in
    // full.
    EXPECT_EQ(logLine(lost, 60001).text, "d " + fill("you1_defense_fail", {"贼", "6000"}));
    // A kind outside 1 to 7: the report icon and the time alone.
    json odd = one;
    odd["type"] = 9;
    EXPECT_EQ(logLine(odd, 60001).icon, "worldarena_report.png");
    // No space follows the time when there is no wording.
    EXPECT_EQ(logLine(odd, 60001).text, "d");
}

}  // namespace
