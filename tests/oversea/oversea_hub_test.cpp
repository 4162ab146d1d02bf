// The trade hub: the state table as the player sees it, the voyage countdown on the virtual
// clock, the end of a voyage, the paging decided at opening, the ships at the sea points, the
// silver announcement and the quiet refresh that stops with the screen.
#include "oversea/OverSeaFixture.h"

#include "engine/ui/Text.h"
#include "manager/DataManager.h"
#include "tool/CommonTool.h"

namespace {

using namespace overseaTest;

// Each case opens the hub from a sample reply, plants the server's next answer, then taps or runs
// virtual time and reads back the screen, the hub's data and the recorded requests. The order
// matters: open() clears the planted replies, so answer() has to follow it. open() also empties
// the request log last, so the counts below cover only what was sent after the opening. Time moves
// in small steps of 0.05 seconds where the one-second tick matters.
class Hub : public OverSeaFixture {
protected:
    std::string clock() const { return text(kSea + "/time"); }
    // The label and its picture have to show together; one without the other counts as hidden.
    bool clockShown() const { return shown(kSea + "/time") && shown(kSea + "/time_sp"); }
    // One second of the virtual clock in small steps.
    void second() { harness->run(1.0f, 0.05f); }
};

// States 0 to 4 against what is lit: only 0 lights the shop, 1 and 2 the teams, 3 shows the clock
// and 4 nothing.
TEST_F(Hub, TheStateTableAsADump) {
    struct Case {
        int state;
        bool buy, team, countdown;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, true, false},
                          Case{3, false, false, true}, Case{4, false, false, false}}) {
        SCOPED_TRACE(c.state);
        // The state goes out as text here and as a number in the cases below, so both forms are
        // covered. An endtime of 600 keeps the voyage of state 3 from ending meanwhile.
        ASSERT_NE(open(opening({{"btn_status", std::to_string(c.state)}, {"endtime", 600}})), nullptr);
        EXPECT_EQ(lit(kSea + "/buy_btn"), c.buy);
        EXPECT_EQ(lit(kSea + "/zudui_btn"), c.team);
        EXPECT_EQ(clockShown(), c.countdown);
    }
}

TEST_F(Hub, TheLitButtonsOpenTheShopAndTheTeams) {
    open(opening({{"btn_status", 0}}));
    tapPath(kSea + "/buy_btn");
    EXPECT_NE(node("OverTradeBuyLayer"), nullptr);
    // The hub is opened again because the team button is lit only in states 1 and 2, never in the
    // 0 used above.
    open(opening({{"btn_status", 2}}));
    tapPath(kSea + "/zudui_btn");
    EXPECT_NE(node("OverTradeTeamLayer"), nullptr);
    EXPECT_EQ(lastField("oversea", "team", "p"), "1");
}

// A tick shows the time left before taking a second off, so tick n of a 90-second voyage shows 91
// - n.
TEST_F(Hub, CountdownShowsMinutesAndSeconds) {
    open(opening({{"btn_status", 3}, {"endtime", 90}}));
    // The 12-second refresh would set the clock back to the server's: here it is refused.
    answer("oversea", "refresh", R"({"status":0})");
    second();
    EXPECT_EQ(clock(), "01:30");
    // 1 + 88 ticks have passed: 91 - 89 = 2 seconds on the clock.
    harness->run(88.0f, 0.05f);
    EXPECT_EQ(clock(), "00:02");
    second();
    EXPECT_EQ(clock(), "00:01");
    // At 00:01 the voyage still runs; the next tick finds nothing left, hides the clock and puts
    // the state back to 0.
    EXPECT_EQ(sea()->data()["btn_status"], 3);
    second();
    EXPECT_FALSE(clockShown());
    EXPECT_EQ(sea()->data()["btn_status"], 0);
    EXPECT_TRUE(lit(kSea + "/buy_btn"));

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the hour is not shown.
    open(opening({{"btn_status", 3}, {"endtime", 3725}}));
    answer("oversea", "refresh", R"({"status":0})");
    second();
    EXPECT_EQ(clock(), "02:05");
}

TEST_F(Hub, TheEndRefreshesAndAnnouncesTheSilverHeldThen) {
    struct Case {
        int get;
        std::string shown;  // empty: no announcement
    };
    // 10000 is still written out in full, while 25000 becomes 2 ten-thousands with the rest
    // dropped.
    for (const Case& c : {Case{0, ""}, Case{10000, "10000"}, Case{25000, "2" + STRING.text("ten_thousand")}}) {
        SCOPED_TRACE(c.get);
        // With an endtime of 0 the very first tick ends the voyage.
        open(opening({{"btn_status", 3}, {"endtime", 0}}));
        // The refresh the end sends answers with silver of its own: the held value is announced.
        answer("oversea", "refresh", R"({"status":1,"get":777,"endtime":0,"team":{"allpage":1,"list":[]}})");
        // The silver is put in after the opening, because a reply that already carried it would be
        // announced at once.
        sea()->data()["get"] = c.get;
        second();
        EXPECT_EQ(server->requestsFor("oversea", "refresh").size(), 1u);
        EXPECT_EQ(lastField("oversea", "refresh", "p"), "1");
        EXPECT_EQ(sea()->data()["btn_status"], 0);
        // With 0 held there is no dialog even though the refresh reply carries 777.
        ConfirmDialog* d = confirmation("trade_get_confirm");
        if (c.shown.empty()) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(label("trade_get_confirm/confirm_bg/content"), StringTable::fill(STRING.text("trade_get"), {c.shown}));
        confirm("trade_get_confirm");
        EXPECT_EQ(confirmation("trade_get_confirm"), nullptr);
    }
}

// Unlike the end of a voyage, silver in the opening reply is announced without a refresh, and
// closing the dialog sends none either.
TEST_F(Hub, TheOpeningAnnouncesItsSilverAndSendsNothingForIt) {
    open(opening({{"get", 25000}}));
    ASSERT_NE(confirmation("trade_get_confirm"), nullptr);
    dismiss("trade_get_confirm");
    EXPECT_EQ(confirmation("trade_get_confirm"), nullptr);
    EXPECT_TRUE(server->requestsFor("oversea", "refresh").empty());
}

TEST_F(Hub, ARefreshReplySetsTheCountdownBack) {
    open(opening({{"btn_status", 3}, {"endtime", 600}}));
    // Status and endtime come as text and have to be read as numbers.
    answer("oversea", "refresh", R"({"status":"1","get":0,"endtime":"90","team":{"allpage":2,"list":[]}})");
    harness->run(12.0f, 0.05f);
    settle();
    second();
    // Had the reply been ignored, the thirteenth tick would show 601 - 13 = 588 seconds, that is
    // 09:48.
    EXPECT_EQ(clock(), "01:30");
    // The reply's empty list also takes the ships off the sea.
    EXPECT_TRUE(node(kShips + "ship_1") == nullptr);
}

TEST_F(Hub, ARefusedOrUnreadableRefreshChangesNothing) {
    // The first reply is well formed but refused, and carries an endtime and an empty list that
    // would show if they were applied; the others are no JSON and no object.
    for (const char* reply : {R"({"status":0,"endtime":5,"team":{"list":[]}})", "<html>", "[1]"}) {
        SCOPED_TRACE(reply);
        open(opening({{"btn_status", 3}, {"endtime", 600}}));
        answer("oversea", "refresh", reply);
        harness->run(12.5f, 0.05f);
        settle();
        EXPECT_NE(node(kShips + "ship_8"), nullptr);
        // Hints are checked for the refused reply only.
        if (reply[0] == '{') {
            EXPECT_TRUE(hintTexts().empty());
        }
        EXPECT_EQ(server->requestsFor("oversea", "refresh").size(), 1u);
        // The stored endtime is still 600 after twelve seconds: the running countdown is not
        // written back into the data.
        EXPECT_EQ(sea()->data()["endtime"], 600);
    }
}

TEST_F(Hub, OnePageDimsThePagingForGood) {
    json reply = opening();
    reply["team"]["allpage"] = "1";
    open(reply);
    EXPECT_FALSE(lit(kSea + "/page_up"));
    EXPECT_FALSE(lit(kSea + "/page_down"));
    // Three pages in a later reply do not light the arrows again, since the opening had only one.
    answer("oversea", "refresh", R"({"status":1,"get":0,"endtime":0,"team":{"allpage":3,"list":[]}})");
    harness->run(12.5f, 0.05f);
    settle();
    EXPECT_FALSE(lit(kSea + "/page_up"));
    EXPECT_FALSE(lit(kSea + "/page_down"));
}

TEST_F(Hub, PagingStopsAtBothEndsAlsoWithThePagesAsText) {
    json reply = opening();
    reply["team"]["allpage"] = "2";
    open(reply);
    ASSERT_TRUE(lit(kSea + "/page_up"));
    tapPath(kSea + "/page_up");
    // On page 1 the upward arrow is lit but asks for nothing.
    EXPECT_TRUE(server->requestsFor("oversea", "refresh").empty());
    answer("oversea", "refresh", R"({"status":1,"get":0,"endtime":0,"team":{"allpage":"2","list":[]}})");
    tapPath(kSea + "/page_down");
    EXPECT_EQ(lastField("oversea", "refresh", "p"), "2");
    EXPECT_EQ(text(kSea + "/page_num"), "2");
    tapPath(kSea + "/page_down");
    // Still one request: the second tap down, on the last page, was not sent.
    EXPECT_EQ(server->requestsFor("oversea", "refresh").size(), 1u);
    tapPath(kSea + "/page_up");
    EXPECT_EQ(lastField("oversea", "refresh", "p"), "1");
}

TEST_F(Hub, ShipsStandAtTheirSeaPoints) {
    open();
    // The sample world's eight ships, two seats on every other one.
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(node(kShips + "ship_" + std::to_string(i)), nullptr);
        // Odd ships have a second seat, even ones do not.
        EXPECT_EQ(node(kShips + "ship_" + std::to_string(i) + "/seat_2") != nullptr, i % 2 == 1);
    }
    const engine::Vec2 p = node(kShips + "ship_4")->getPosition();
    EXPECT_NEAR(p.x, 460, 0.01);
    // The height may be up to 10 away from 450 while the ship bobs; x stays put.
    EXPECT_NEAR(p.y, 450, 10.01);  // bobbing
    // Each name is cut to six bytes, which is two characters of three bytes.
    EXPECT_EQ(text(kShips + "ship_1/ship_name"), "赵子--孙仲");
    EXPECT_EQ(text(kSea + "/rob_times"), "3");
    EXPECT_EQ(text(kSea + "/trade_times"), "2");
}

// Site 9 lies past the last sea point and its ship is left out without stopping the next one,
// whose site comes as text.
TEST_F(Hub, ASiteOutsideTheSeaIsNotDrawn) {
    json reply = opening();
    reply["team"]["list"] = json::array({{{"id", 1}, {"site", 9}, {"member1", 5}, {"member1_name", "a"},
                                          {"member1_commodity", 1}},
                                         {{"id", 2}, {"site", "2"}, {"member1", 6}, {"member1_name", "b"},
                                          {"member1_commodity", 2}}});
    open(reply);
    EXPECT_EQ(node(kShips + "ship_1"), nullptr);
    ASSERT_NE(node(kShips + "ship_2"), nullptr);
    EXPECT_NEAR(node(kShips + "ship_2")->getPosition().x, 170, 0.01);
}

TEST_F(Hub, TheOwnShipIsYellowAndFollowsANewShip) {
    json reply = opening();
    reply["info"]["team"] = "3103";  // the fourth ship's id, which the world sends as text
    open(reply);
    const engine::Color4B yellow{255, 220, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(textColor(kShips + "ship_4/ship_name"), yellow);
    EXPECT_EQ(textColor(kShips + "ship_1/ship_name"), white);
    sea()->setMyTeamId(3100);
    // The colours are read only after update_ship(), once the new id is set.
    sea()->update_ship();
    EXPECT_EQ(textColor(kShips + "ship_1/ship_name"), yellow);
    EXPECT_EQ(textColor(kShips + "ship_4/ship_name"), white);
}

TEST_F(Hub, ATappedShipOpensItsDetails) {
    open();
    tapPath(kShips + "ship_2/seat_1");
    ASSERT_NE(node("OverTradeShipInfo"), nullptr);
    EXPECT_EQ(text("OverTradeShipInfo/owner_1"), "Lv.91 曹孟德");
    EXPECT_EQ(node("OverTradeShipInfo/owner_2"), nullptr);
}

// The log screen waits for a good reply: with status -1 only the hint appears. The rules open
// without asking for a log.
TEST_F(Hub, TheLogOpensOnItsFirstPageOrShowsTheFailure) {
    open();
    tapPath(kSea + "/trade_record");
    EXPECT_EQ(lastField("oversea", "trade_log", "p"), "1");
    EXPECT_NE(node("OverTradeLogLayer"), nullptr);
    ASSERT_NE(cached("trade_log"), nullptr);

    open();
    answer("oversea", "trade_log", R"({"status":-1})");
    tapPath(kSea + "/trade_record");
    EXPECT_EQ(node("OverTradeLogLayer"), nullptr);
    EXPECT_TRUE(hinted("undefined_error"));

    open();
    tapPath(kSea + "/wanfa_btn");
    EXPECT_NE(node("OverTradeRuleLayer"), nullptr);
    EXPECT_TRUE(server->requestsFor("oversea", "trade_log").empty());
}

TEST_F(Hub, NothingRunsOrLandsAfterTheScreenHasGone) {
    // 30 seconds is short enough for the voyage to end within the time run after closing.
    open(opening({{"btn_status", 3}, {"endtime", 30}}));
    answer("oversea", "refresh", R"({"status":1,"get":0,"endtime":0,"team":{"allpage":1,"list":[]}})");
    // A refresh out when the screen closes.
    harness->run(12.0f, 0.05f);
    tapPath(kSea + "/close");
    harness->run(0.5f);
    EXPECT_EQ(sea(), nullptr);
    const size_t sent = server->requestsFor("oversea", "refresh").size();
    // The clock reaches 52.5 seconds: the end of the voyage at 30 and the refreshes due at 24, 36
    // and 48 would all fall in this span.
    harness->run(40.0f, 0.1f);
    EXPECT_EQ(server->requestsFor("oversea", "refresh").size(), sent);
    EXPECT_EQ(confirmation("trade_get_confirm"), nullptr);
}

}  // namespace
