// The twelve-star trade: the trader picked by touch (by position), the board and its lines, a
// trade's order and hints, buying times, new traders, and the refusals of all three.
#include "levy/LevyFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "ui/twelvestar/TwelveStarLayer.h"

namespace {

// Each number in cells is the length of one row, while k runs on across the rows. Ids go round
// after 12 and the first `finished` cells are marked: board({3, 5, 7}, 3) makes 15 cells, finishes
// exactly the first row, and gives the last three cells ids 1 to 3 again.
json board(std::initializer_list<int> cells, int finished = 0) {
    json rows = json::array();
    int k = 0;
    for (int n : cells) {
        json row = json::array();
        for (int c = 0; c < n; ++c, ++k) row.push_back({{"id", k % 12 + 1}, {"name", "星" + std::to_string(k)}, {"finish", k < finished}});
        rows.push_back(row);
    }
    return rows;
}

class TwelveStar : public LevyFixture {
protected:
    // Type 4 is the task type for which a trade also tells the HUD about the daily task. It is the
    // default here, and the trade cases replace it with their own.
    void SetUp() override {
        LevyFixture::SetUp();
        (*gameData.HERO_INFO)["daily_task"]["type"] = 4;
    }
    json data() const { return world("twelve_star/index.json"); }
    void open(const json& d) { openWith<TwelveStarLayer>("twelve_star", d); }
    void tap(const char* button) {
        ASSERT_TRUE(harness->tap(std::string("TwelveStarLayer/") + button));
        settle();
    }
    std::string sentId() const { return lastField("twelve_star", "go", "id"); }
    // Red is recognised by a green part of 0. A missing label reads as not red, so a check for red
    // also proves that the label exists.
    bool redName(int i) const {
        auto* t = dynamic_cast<engine::ui::Text*>(node("TwelveStarLayer/frame_" + std::to_string(i) + "/name"));
        return t && t->getTextColor().g == 0;
    }
    // Returns the positions of all marks shown, in rising order. Comparing the whole list with
    // {3}, say, proves both that the third mark is on and that the others are off.
    std::vector<int> checks() const {
        std::vector<int> on;
        for (int i = 1; i <= 4; ++i)
            if (shown("TwelveStarLayer/check_" + std::to_string(i))) on.push_back(i);
        return on;
    }
    // A successful trade: silver is the new total told to the HUD, reward_silver the gain named in
    // the hint, and addition the bonus. The finished first row turns on red_1_3, which is off at
    // opening, so tests can tell that the board was redrawn.
    std::string goReply(int complete) const {
        json r = {{"status", 1}, {"list", board({3, 5, 7}, 3)}, {"trader", data()["trader"]}, {"times", 4},
                  {"silver", 98030000}, {"reward_silver", 30000}, {"complete", complete}, {"addition", 20000}};
        return r.dump();
    }
};

TEST_F(TwelveStar, BuildsTheBoardTheTradersAndTheFirstMark) {
    open(data());
    EXPECT_EQ(labelText("TwelveStarLayer/last_times"), "5");
    EXPECT_EQ(checks(), std::vector<int>{1});
    // Picks the first cell of the board, the last cell of the third row and the last of the
    // second, so rows of 3, 5 and 7 cells are covered at their ends.
    for (const char* cell : {"star_1_1", "frame_3_7", "name_2_5"}) EXPECT_TRUE(shown(std::string("TwelveStarLayer/") + cell)) << cell;
    EXPECT_TRUE(shown("TwelveStarLayer/red_1_2"));
    EXPECT_FALSE(shown("TwelveStarLayer/red_1_3"));
    EXPECT_EQ(labelText("TwelveStarLayer/name_2_1/text"), "巨蟹");
    EXPECT_TRUE(framed(node("TwelveStarLayer/frame_2_1"), "trader4.png"));
    EXPECT_TRUE(framed(node("TwelveStarLayer/frame_3"), "trader9.png"));
    EXPECT_EQ(labelText("TwelveStarLayer/frame_3/name"), "射手商人");
    EXPECT_FALSE(redName(1));
    // Either flag alone turns the name red: trader 2 has it from go, trader 4 from start.
    EXPECT_TRUE(redName(2)) << "go";
    EXPECT_TRUE(redName(4)) << "start";
    EXPECT_EQ(labelText("TwelveStarLayer/reward3"), "120000");
}

TEST_F(TwelveStar, ATouchPicksTheTraderByPosition) {
    // The reply hands back the same traders as the opening record, so the ids by position stay 3,
    // 7 and 9 for the first three through all the trades below.
    server->setReply("twelve_star", "go", goReply(0));
    open(data());
    tap("astar_btn");
    EXPECT_EQ(sentId(), "3") << "no touch: the first trader";

    // A touch that hits no frame must leave the earlier pick alone, so the mark stays on 1 and the
    // next trade still sends id 3.
    harness->tap(engine::Vec2{40, 40});
    harness->step(1.0f / 60);
    EXPECT_EQ(checks(), std::vector<int>{1}) << "outside every frame";
    tap("astar_btn");
    EXPECT_EQ(sentId(), "3");

    harness->tap(node("TwelveStarLayer/frame_3"));
    // One frame is enough, as the mark is checked without waiting for any reply.
    harness->step(1.0f / 60);
    EXPECT_EQ(checks(), std::vector<int>{3});
    tap("astar_btn");
    EXPECT_EQ(sentId(), "9");

    harness->tap(node("TwelveStarLayer/frame_2"));
    harness->step(1.0f / 60);
    tap("astar_btn");
    EXPECT_EQ(sentId(), "7") << "a trader in red is sent all the same";
}

TEST_F(TwelveStar, ARefreshKeepsThePosition) {
    // The third of the new traders has id 5, unlike the 9 that stood there before. Its go flag is
    // the text "1", which must redden the name just as a number does.
    server->setReply("twelve_star", "refresh",
                     R"({"status":1,"gold":400,"trader":[{"id":1,"name":"a","go":0,"start":0},{"id":2,"name":"b","go":0,"start":0},)"
                     R"({"id":5,"name":"c","go":"1","start":0},{"id":6,"name":"d","go":0,"start":0}]})");
    server->setReply("twelve_star", "go", goReply(0));
    recordEvents({"updataGold"});
    open(data());
    harness->tap(node("TwelveStarLayer/frame_3"));
    harness->step(1.0f / 60);
    tap("refresh_btn");
    EXPECT_EQ(checks(), std::vector<int>{3});
    EXPECT_EQ(labelText("TwelveStarLayer/frame_3/name"), "c");
    EXPECT_TRUE(redName(3));
    EXPECT_EQ(fired["updataGold"], std::vector<json>{400});
    tap("astar_btn");
    // What is kept is the place and not the trader: position 3 was picked when it held id 9, and
    // after the refresh the same place sends 5.
    EXPECT_EQ(sentId(), "5");
}

// One trade: complete goes into the reply, taskType into the hero's daily task. toasts is the
// number of hints expected, and lowered tells whether the silver hint has to sit below the bonus
// one.
struct Trade {
    const char* name;
    int complete;
    int taskType;
    size_t toasts;
    bool lowered;
};

class TwelveStarTrade : public TwelveStar, public ::testing::WithParamInterface<Trade> {};

TEST_P(TwelveStarTrade, DrawsThenTellsTheHud) {
    const Trade& c = GetParam();
    (*gameData.HERO_INFO)["daily_task"]["type"] = c.taskType;
    recordOrder({"updataDailyTask", "updataSilver"});
    server->setReply("twelve_star", "go", goReply(c.complete));
    open(data());
    tap("astar_btn");
    const std::vector<std::string> counted = {"updataDailyTask", "updataSilver"}, plain = {"updataSilver"};
    // The daily task must be told before the silver, and only for type 4; for another type the
    // silver event stands alone.
    EXPECT_EQ(order, c.taskType == 4 ? counted : plain);
    EXPECT_EQ(labelText("TwelveStarLayer/last_times"), "4");
    EXPECT_TRUE(shown("TwelveStarLayer/red_1_3"));
    const std::vector<std::string> t = toasts();
    // Fatal on purpose: the lines below index into the list, and a wrong count would read past its
    // end.
    ASSERT_EQ(t.size(), c.toasts);
    EXPECT_EQ(t[0], StringTable::fill(STRING.text("twelve_star_get"), {"30000"}));
    // Collected in the order of the scene's children, so ys[0] is the silver hint and ys[1] the
    // bonus. Their difference is compared rather than their heights, because both are moving.
    std::vector<float> ys;
    for (const auto& n : harness->scene()->getChildren())
        if (dynamic_cast<HintDialog*>(n.get())) ys.push_back(n->getPositionY());
    // Both hints rise together: the silver one stays a quarter of the screen below the bonus one.
    if (c.lowered) EXPECT_NEAR(ys[0] - ys[1], -TwelveStarLayer::kLowered, 0.01);
    if (c.toasts == 3) EXPECT_EQ(t[1], StringTable::fill(STRING.text("twelve_star_addition"), {"20000"}));
}

// Only complete values 1 and 2 bring the extra hints: 0 and 3 give the silver hint alone.
// CompleteTwo also carries task type 3, which covers the order without the daily task.
INSTANTIATE_TEST_SUITE_P(Cases, TwelveStarTrade,
                         ::testing::Values(Trade{"Plain", 0, 4, 1, false}, Trade{"CompleteOne", 1, 4, 3, true},
                                           Trade{"CompleteTwo", 2, 3, 3, true}, Trade{"CompleteThree", 3, 4, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwelveStar, TheLinesFollowTheRowsAndStayOnceShown) {
    // Line numbers do not follow row numbers. Starting from 2, 4 and 6 cells with no line, a third
    // cell in row 1 shows line1, a fifth in row 2 shows line3, and a seventh in row 3 shows line2.
    const struct {
        std::initializer_list<int> cells;
        bool line1, line2, line3;
    } cases[] = {{{2, 4, 6}, false, false, false}, {{3, 4, 6}, true, false, false},
                 {{2, 5, 6}, false, false, true},  {{2, 4, 7}, false, true, false}};
    for (const auto& c : cases) {
        json d = data();
        d["list"] = board(c.cells);
        open(d);
        EXPECT_EQ(shown("TwelveStarLayer/line1"), c.line1);
        EXPECT_EQ(shown("TwelveStarLayer/line2"), c.line2);
        EXPECT_EQ(shown("TwelveStarLayer/line3"), c.line3);
        EXPECT_FALSE(shown("TwelveStarLayer/star_3_7") && !c.line2);
        // The layer has to go before the next case opens its own, or the paths could find the
        // nodes of the old one.
        node("TwelveStarLayer")->removeFromParent();
    }
    // The screen opens on the full sample board and then gets a shorter one of 2, 4 and 6 cells. A
    // redraw only adds: line2 and the seventh star of row 3 stay although the new list has
    // neither.
    server->setReply("twelve_star", "go", json{{"status", 1}, {"list", board({2, 4, 6})}, {"times", 1}}.dump());
    open(data());
    tap("astar_btn");
    EXPECT_TRUE(shown("TwelveStarLayer/line2"));
    EXPECT_TRUE(shown("TwelveStarLayer/star_3_7"));
}

TEST_F(TwelveStar, ACellWithoutItsNodeLogsOneLineAndIsSkipped) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it has to be taken off again before the
    // test ends; otherwise a later log line would write to a destroyed vector.
    engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    json d = data();
    // The first row gets a fourth cell for which the layout has no node; the rows after it keep
    // their usual lengths.
    d["list"] = board({4, 5, 7});
    open(d);
    engine::setLogSink({});
    size_t cells = 0;
    // Filters by layer name and cell, so unrelated log lines do not matter. Exactly one line is
    // allowed, even though a cell is made of several nodes.
    for (const auto& l : lines)
        if (l.find("TwelveStarLayer") != std::string::npos && l.find("cell 1,4") != std::string::npos) ++cells;
    EXPECT_EQ(cells, 1u);
    EXPECT_TRUE(shown("TwelveStarLayer/star_1_3"));
    // The first cell of the next row shows that the drawing goes on after the skipped cell instead
    // of stopping there.
    EXPECT_TRUE(shown("TwelveStarLayer/star_2_1"));
}

// A struct of the same name with other fields exists in treasure_map_test.cpp. The unnamed
// namespace keeps the two apart; without it, linking both into one program would break the
// one-definition rule.
struct Refused {
    const char* name;
    const char* m;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class TwelveStarRefused : public TwelveStar, public ::testing::WithParamInterface<Refused> {};

TEST_P(TwelveStarRefused, ChangesNothing) {
    const Refused& c = GetParam();
    recordEvents({"updataGold", "updataSilver", "updataDailyTask"});
    answer("twelve_star", c.m, c.reply, c.fault);
    open(data());
    // The button's name follows the method, as in "buy" and buy_btn, except that go is sent by
    // astar_btn. The c_str() pointer stays valid because the temporary string lives until the call
    // has returned.
    tap((std::string(c.m) == "go" ? "astar_btn" : std::string(c.m) + "_btn").c_str());
    if (*c.hint) EXPECT_EQ(hint(), STRING.text(c.hint));
    // BuyOther brings 9 times and GoOther 0 along with an unknown status, so a 5 here proves that
    // the status is checked before the count is used.
    EXPECT_EQ(labelText("TwelveStarLayer/last_times"), "5");
    EXPECT_EQ(labelText("TwelveStarLayer/frame_1/name"), "双子商人");
    EXPECT_FALSE(shown("TwelveStarLayer/red_1_3"));
    EXPECT_TRUE(fired.empty() || (fired["updataGold"].empty() && fired["updataSilver"].empty() && fired["updataDailyTask"].empty()));
}

// The same code has a different meaning per method: 3 is too little gold for buy and refresh but
// no times left for go. A status that is not a number, as in RefreshOther, falls to the undefined
// error.
INSTANTIATE_TEST_SUITE_P(
    Replies, TwelveStarRefused,
    ::testing::Values(Refused{"BuyLevel", "buy", R"({"status":2})", standin::Fault::None, "lv_not_enough"},
                      Refused{"BuyNoGold", "buy", R"({"status":3})", standin::Fault::None, "on_gold_buy_times"},
                      Refused{"BuyNoActivity", "buy", R"({"status":-1})", standin::Fault::None, "get_activity_info_fail"},
                      Refused{"BuyFailed", "buy", R"({"status":-2})", standin::Fault::None, "buy_fail"},
                      Refused{"BuyCharge", "buy", R"({"status":-3})", standin::Fault::None, "deduct_gold_fail"},
                      Refused{"BuyOther", "buy", R"({"status":0,"times":9})", standin::Fault::None, "undefined_error"},
                      Refused{"RefreshLevel", "refresh", R"({"status":2})", standin::Fault::None, "lv_not_enough"},
                      Refused{"RefreshNoGold", "refresh", R"({"status":3})", standin::Fault::None, "no_gold_for_refresh"},
                      Refused{"RefreshCharge", "refresh", R"({"status":-1})", standin::Fault::None, "deduct_gold_fail"},
                      Refused{"RefreshList", "refresh", R"({"status":-2})", standin::Fault::None, "get_trade_list_fail"},
                      Refused{"RefreshOther", "refresh", R"({"status":"x"})", standin::Fault::None, "undefined_error"},
                      Refused{"GoLevel", "go", R"({"status":2})", standin::Fault::None, "lv_not_enough"},
                      Refused{"GoTimes", "go", R"({"status":3})", standin::Fault::None, "times_not_enough"},
                      Refused{"GoNoTrader", "go", R"({"status":-1})", standin::Fault::None, "trader_not_exist"},
                      Refused{"GoNoActivity", "go", R"({"status":-2})", standin::Fault::None, "get_activity_info_fail"},
                      Refused{"GoStars", "go", R"({"status":-3})", standin::Fault::None, "get_treade_list_fail"},
                      Refused{"GoHistory", "go", R"({"status":-4})", standin::Fault::None, "update_history_fail"},
                      Refused{"GoSilver", "go", R"({"status":-5})", standin::Fault::None, "plus_silver_fail"},
                      Refused{"GoList", "go", R"({"status":-6})", standin::Fault::None, "get_trade_list_fail"},
                      Refused{"GoOther", "go", R"({"status":0,"times":0})", standin::Fault::None, "undefined_error"},
                      Refused{"GoUnreadable", "go", "", standin::Fault::NotJson, ""},
                      Refused{"GoTransport", "go", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwelveStar, BoughtTimesShowAndTellTheHud) {
    recordEvents({"updataGold"});
    // The count comes as text and the gold as a number; the label and the event must cope with
    // both.
    server->setReply("twelve_star", "buy", R"({"status":1,"times":"6","gold":450})");
    open(data());
    tap("buy_btn");
    EXPECT_EQ(labelText("TwelveStarLayer/last_times"), "6");
    EXPECT_EQ(fired["updataGold"], std::vector<json>{450});
}

}  // namespace
