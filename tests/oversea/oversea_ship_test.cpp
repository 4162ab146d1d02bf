// The ship details over the hub: the rows of one- and two-seat ships, the rob button (absent on
// the own ship, dimmed while the player trades), a won and a lost robbery, the refusals, and the
// name links that rest while a player card is up.
#include "oversea/OverSeaFixture.h"

#include "tool/SceneHelpers.h"
#include "ui/oversea/OverTradeShipInfo.h"

namespace {

using namespace overseaTest;

// Each case puts a single made-up ship on the hub, taps it and works on the dialog that opens,
// checking both the dialog and what reaches the hub behind it. A robbery's reply is planted after
// the ship is opened, since opening the hub clears the replies. Whether the dialog closes, the hub
// refreshes and the silver event fires tells a finished robbery from a refused one.
const std::string kInfo = "OverTradeShipInfo";

class Ship : public OverSeaFixture {
protected:
    // The hub with one ship at site 1, tapped.
    void openShip(const json& ship, json trade = 0) {
        json reply = opening({{"trade", std::move(trade)}});
        json s = ship;
        // The ship is copied so that its site can be set to 1, which makes it ship_1 whatever its
        // id.
        s["site"] = 1;
        reply["team"]["list"] = json::array({s});
        open(reply);
        tapPath(kShips + "ship_1/seat_1");
        // Requests from opening the ship are dropped, so later counts start at the player's next
        // tap.
        server->clearRequests();
    }
    // Ids, levels and goods are numbers for one seat and text for the other.
    static json two() {
        return {{"id", 77}, {"member1", 61000}, {"member2", "61050"}, {"member1_name", "曹孟德"}, {"member2_name", "刘玄德"},
                {"member1_level", 91}, {"member2_level", "85"}, {"member1_commodity", 3}, {"member2_commodity", "5"},
                {"country_name", "朱雀国"}, {"get", 30000}};
    }
    // The lone member sits in seat 2, so a dialog that simply read seat 1 would show an empty row.
    static json one() {
        return {{"id", 78}, {"member1", 0}, {"member2", 61001}, {"member1_name", ""}, {"member2_name", "孙仲谋"},
                {"member1_level", 0}, {"member2_level", 76}, {"member1_commodity", 0}, {"member2_commodity", 2},
                {"country_name", "玄武国"}, {"get", 10000}};
    }
};

TEST_F(Ship, RowsOfATwoSeatAndAOneSeatShip) {
    openShip(two());
    EXPECT_EQ(text(kInfo + "/owner_1"), "Lv.91 曹孟德");
    EXPECT_EQ(text(kInfo + "/owner_2"), "Lv.85 刘玄德");
    EXPECT_EQ(text(kInfo + "/nation"), "朱雀国");
    EXPECT_EQ(text(kInfo + "/goods/goods_1"), STRING.text("oversea_trade_goods", 3));
    EXPECT_EQ(text(kInfo + "/goods/goods_2"), STRING.text("oversea_trade_goods", 5));
    const engine::Color3B blue = get_item_color(3);
    EXPECT_EQ(textColor(kInfo + "/goods/goods_1"), (engine::Color4B{blue.r, blue.g, blue.b, 255}));
    // 30000 is shortened to 3 ten-thousands, while the 10000 of the second ship is still written
    // in full.
    EXPECT_EQ(text(kInfo + "/prize"), "x3" + STRING.text("ten_thousand"));
    // The captions below the owners move down with them.
    EXPECT_NEAR(at(kInfo + "/caption_nation").y, at(kInfo + "/nation").y, 0.01);
    const engine::Node* panel = node(kInfo + "/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), OverTradeShipInfo::kPanelTag);
    // The button hangs from the middle of the panel, 120 below it, so its place follows the
    // panel's height.
    EXPECT_NEAR(at(kInfo + "/rob_btn").y, panel->getContentSize().height / 2 - 120, 0.01);

    openShip(one());
    EXPECT_EQ(text(kInfo + "/owner_1"), "Lv.76 孙仲谋");
    // The member of seat 2 moves up into the first row and no second row is made.
    EXPECT_EQ(node(kInfo + "/owner_2"), nullptr);
    EXPECT_EQ(text(kInfo + "/goods/goods_1"), STRING.text("oversea_trade_goods", 2));
    EXPECT_EQ(text(kInfo + "/prize"), "x10000");
}

TEST_F(Ship, NoRobButtonOnTheOwnShipWhateverTheIdsAreWrittenAs) {
    struct Case {
        const char* name;
        json ship;
    };
    json seat2 = two(), alone = one();
    seat2["member2"] = "60001";
    alone["member2"] = "60001";
    json seat1 = two();
    seat1["member1"] = 60001;
    for (const Case& c : {Case{"SeatOne", seat1}, Case{"SeatTwoAsText", seat2}, Case{"AloneAsText", alone}}) {
        SCOPED_TRACE(c.name);
        openShip(c.ship);
        // The dialog has to be there first; without it a missing button would prove nothing.
        ASSERT_NE(node(kInfo), nullptr);
        EXPECT_EQ(node(kInfo + "/rob_btn"), nullptr);
    }
}

TEST_F(Ship, WhileTradingTheRobButtonIsDimmedAndInert) {
    // The hub's trade field comes as text and still has to count as trading.
    openShip(two(), "1");
    ASSERT_NE(node(kInfo + "/rob_btn"), nullptr);
    EXPECT_FALSE(lit(kInfo + "/rob_btn"));
    // The touch goes to the button's place on the screen, and no rob request may follow.
    harness->tap(engine::Harness::centerOf(node(kInfo + "/rob_btn")));
    settleAll();
    EXPECT_TRUE(server->requestsFor("oversea", "rob").empty());
}

TEST_F(Ship, AWonAndALostRobbery) {
    struct Case {
        const char* name;
        std::string reply;
        std::string hint;
        std::vector<json> silver;
    };
    // The won reply has its total as text, yet the event carries the number 99000. The lost one
    // fires no silver event although its reply names a total of 5.
    const std::vector<Case> cases = {
        {"Won", R"({"status":1,"win":1,"get":15000,"all_silver":"99000","robtimes":"1"})",
         StringTable::fill(STRING.text("rob_success"), {"1" + STRING.text("ten_thousand")}), {99000}},
        {"Lost", R"({"status":1,"win":0,"get":0,"all_silver":5,"robtimes":0})", STRING.text("rob_fail"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openShip(two());
        answer("oversea", "rob", c.reply);
        tapPath(kInfo + "/rob_btn");
        EXPECT_EQ(lastField("oversea", "rob", "id"), "77");
        EXPECT_EQ(lastHint(), c.hint);
        EXPECT_EQ(fired["updataSilver"], c.silver);
        EXPECT_EQ(node(kInfo), nullptr);
        // Won or lost, the dialog closes and the hub asks for one refresh.
        EXPECT_EQ(server->requestsFor("oversea", "refresh").size(), 1u);
        // The tries left come from the reply's robtimes, 1 or 0, and replace the 3 the hub opened
        // with.
        EXPECT_EQ(text(kSea + "/rob_times"), c.name == std::string("Won") ? "1" : "0");
    }
}

TEST_F(Ship, ARefusedRobberyKeepsTheDialog) {
    struct Case {
        std::string reply;
        standin::Fault fault;
        const char* hint;
    };
    // Each known status has its own hint and -20 falls back to the general one. The last two cases
    // are faults of the server and name no hint.
    for (const Case& c : {Case{R"({"status":-2})", standin::Fault::None, "rob_times_not_enough"},
                          Case{R"({"status":"-8"})", standin::Fault::None, "team_is_robbed"},
                          Case{R"({"status":-9})", standin::Fault::None, "can_not_rob_self"},
                          Case{R"({"status":-11})", standin::Fault::None, "overseastradepop_try_later"},
                          Case{R"({"status":-20})", standin::Fault::None, "undefined_error"},
                          Case{"", standin::Fault::NotJson, ""}, Case{"", standin::Fault::HttpError, ""}}) {
        SCOPED_TRACE(c.reply + c.hint);
        openShip(two());
        answer("oversea", "rob", c.reply, c.fault);
        tapPath(kInfo + "/rob_btn");
        // For the faults the hint is left unchecked; the dialog, silver, refresh and tries left
        // are checked for every case.
        if (*c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        EXPECT_NE(node(kInfo), nullptr);
        EXPECT_TRUE(fired["updataSilver"].empty());
        EXPECT_TRUE(server->requestsFor("oversea", "refresh").empty());
        EXPECT_EQ(text(kSea + "/rob_times"), "3");
    }
}

// Dialog is true while a player card is up, and the name links send nothing until it is false
// again.
TEST_F(Ship, NameLinksRestWhileACardIsUp) {
    openShip(two());
    tapPath(kInfo + "/owner_2");
    EXPECT_EQ(lastField("information", "index", "uid"), "61050");
    ASSERT_NE(node("FriendInfoLayer"), nullptr);
    auto* info = dynamic_cast<OverTradeShipInfo*>(node(kInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Dialog);
    // The request for the first card is dropped, so the next check sees only what the tap on the
    // resting link sends.
    server->clearRequests();
    harness->tap(engine::Harness::centerOf(node(kInfo + "/owner_1")));
    settleAll();
    EXPECT_TRUE(server->requestsFor("information", "index").empty());
    // The card is removed directly, not through a button of its own, and the links still have to
    // wake.
    node("FriendInfoLayer")->removeFromParent();
    settle();
    EXPECT_FALSE(info->Dialog);
    tapPath(kInfo + "/owner_1");
    EXPECT_EQ(lastField("information", "index", "uid"), "61000");
}

}  // namespace
