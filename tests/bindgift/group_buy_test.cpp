// The group-buy bundle: the countdown by `cd` and `last_day` (hidden for good, held at zero, the
// last-day text, the last text kept), the four slots, the purchase restarting a stopped count,
// and refusals leaving the button live.
#include "bindgift/BindGiftFixture.h"

#include "dialog/DropHintLayer.h"
#include "ui/group_buy/GroupBuyLayer.h"

namespace {

// Drives the bundle screen from a full reply handed straight to its create, then moves time on and
// reads the clock. `cd` and `last_day` together decide whether the clock is hidden, held at zero,
// counting, or replaced by the last-day text. A purchase fires the new totals, greys the button,
// shows the four gains and starts the clock again from the reply's own `cd`. A refusal must leave
// all of that undone and the button ready for another try.
json bundle(json cd, int lastDay, int isGet = 0) {
    return {{"status", 1},
            {"time", "12月28日 - 1月3日"},
            {"cd", std::move(cd)},
            {"last_day", lastDay},
            {"list",
             {{"1", {{"type", 1}, {"value", 200000}}},
              {"2", {{"type", "3"}, {"value", 120}}},
              {"3", {{"type", 7}, {"value", 2}}},
              {"4", {{"type", 8}, {"value", 50}}}}},
            {"price", 588},
            {"is_get", isGet}};
}

class GroupBuy : public BindGiftFixture {
protected:
    // This half second counts towards the first tick, so a later seconds(1.05f) ends about 1.55
    // seconds after opening: past the first tick and short of the second.
    void open(json reply) {
        add(GroupBuyLayer::create(reply), 10);
        harness->run(0.5f, 1.0f / 30);
    }
    // Tells that the clock is visible, not that it moves: it is still true after the count has run
    // out and its last text stands.
    bool counting() const { return shown("GroupBuyLayer/cd_frame") && shown("GroupBuyLayer/cd_lbl"); }
    std::string cd() const { return labelText("GroupBuyLayer/cd_lbl"); }
    void seconds(float s) { harness->run(s, 1.0f / 30); }
};

TEST_F(GroupBuy, ShowsTheDatesTheSlotsAndThePrice) {
    open(bundle(93784, 0));
    EXPECT_EQ(labelText("GroupBuyLayer/time_lbl"), "12月28日 - 1月3日");
    // Slot 2 gives its type as text "3" and still finds its picture, so both forms of a type must
    // be read.
    const char* pictures[] = {"silver.png", "act.png", "rune3.png", "stone.png"};
    const char* amounts[] = {"x200000", "x120", "x2", "x50"};
    for (int k = 1; k <= 4; ++k) {
        // Slots are numbered from 1 and the arrays from 0, hence k - 1.
        EXPECT_TRUE(showsFrame("GroupBuyLayer/pic" + std::to_string(k), pictures[k - 1])) << k;
        EXPECT_EQ(labelText("GroupBuyLayer/num" + std::to_string(k)), amounts[k - 1]);
    }
    EXPECT_EQ(title("GroupBuyLayer/buy_btn"), "588");
    EXPECT_TRUE(live("GroupBuyLayer/buy_btn"));
    // The time part only: a day and more leaves the days out.
    EXPECT_TRUE(counting());
    // 93784 seconds are one day (86400) and 7384 more: 2 hours (7200), 3 minutes (180) and 4
    // seconds.
    EXPECT_EQ(cd(), "02:03:04");
}

// The wait matters: a tick after opening must not bring the hidden clock back.
TEST_F(GroupBuy, ZeroOffTheLastDayIsHiddenForGood) {
    open(bundle(0, 0));
    EXPECT_FALSE(shown("GroupBuyLayer/cd_frame"));
    EXPECT_FALSE(shown("GroupBuyLayer/cd_lbl"));
    seconds(3);
    EXPECT_FALSE(shown("GroupBuyLayer/cd_lbl"));
}

// Text "0" is read as a number. On the last day a zero keeps the clock visible at 00:00:00, and
// the last-day text does not replace it.
TEST_F(GroupBuy, ZeroAsTextOnTheLastDayHoldsAtZero) {
    open(bundle("0", 1));
    EXPECT_TRUE(counting());
    EXPECT_EQ(cd(), "00:00:00");
    seconds(3);
    EXPECT_EQ(cd(), "00:00:00");
}

// The opening value shows until the first tick, which swaps it for the last-day text, although a
// second of the 2 was still left. Later ticks leave that text alone.
TEST_F(GroupBuy, TheLastDayShowsTheTimeThenItsTextAndKeepsIt) {
    open(bundle(2, 1));
    EXPECT_EQ(cd(), "00:00:02");
    seconds(1.05f);
    EXPECT_EQ(cd(), STRING.text("last_day"));
    seconds(4);
    EXPECT_EQ(cd(), STRING.text("last_day"));
    EXPECT_TRUE(counting());
}

// The first tick writes the starting value again, so about 1.55 seconds in it still reads 2. The
// second tick writes 1. The count then ends without writing a zero, and the clock stays visible at
// 00:00:01.
TEST_F(GroupBuy, RunningOutKeepsTheLastSecond) {
    open(bundle(2, 0));
    seconds(1.05f);
    EXPECT_EQ(cd(), "00:00:02");
    seconds(1);
    EXPECT_EQ(cd(), "00:00:01");
    seconds(3);
    EXPECT_EQ(cd(), "00:00:01");
    EXPECT_TRUE(counting());
}

// Begins with a hidden, stopped clock, so the count seen after the purchase can only come from its
// reply.
TEST_F(GroupBuy, APurchaseFiresTheTotalsDropsFourAndRestartsAStoppedCount) {
    std::vector<std::string> order;
    // One list collects all three events, so their order is checked along with their values. `e`
    // is captured by value because the loop variable changes with each round.
    for (const char* e : {"updataPower", "updataSilver", "updataGold"})
        Global::baseMgr->registerFn(e, [&order, e](const json* v) { order.push_back(std::string(e) + "=" + (v ? v->dump() : "")); });
    server->setReply("anniversary", "get_reward",
                     R"({"status":1,"all_act":90,"all_silver":"9500","all_gold":12,"cd":"5","last_day":0})");
    open(bundle(0, 0));
    seconds(2);
    tapOn("GroupBuyLayer/buy_btn");
    // The silver total came as text "9500"; a dump without quotes shows that listeners get a
    // number.
    EXPECT_EQ(order, (std::vector<std::string>{"updataPower=90", "updataSilver=9500", "updataGold=12"}));
    EXPECT_FALSE(live("GroupBuyLayer/buy_btn"));
    ASSERT_NE(node("DropHintLayer"), nullptr);
    // The purchase reply lists no gains, so these amounts come from the slots of the opening
    // reply.
    EXPECT_EQ(labelText("DropHintLayer/value_1"), "x200000");
    EXPECT_EQ(labelText("DropHintLayer/value_4"), "x50");
    EXPECT_TRUE(Global::baseMgr->isRegistered("drop_hint_function"));
    seconds(1.05f);
    EXPECT_TRUE(counting());
    // As after opening, the first tick writes the starting value, so the clock reads 5 and not 4.
    EXPECT_EQ(cd(), "00:00:05");
    // A greyed button must not buy twice: the count below stays at 1.
    harness->tap("GroupBuyLayer/buy_btn");
    settle();
    EXPECT_EQ(sent("anniversary", "get_reward"), 1u);
}

TEST_F(GroupBuy, CloseLeavesAtOnce) {
    open(bundle(100, 0));
    tapOn("GroupBuyLayer/close");
    EXPECT_EQ(node("GroupBuyLayer"), nullptr);
}

TEST_F(GroupBuy, ABoughtBundleTakesNoTap) {
    open(bundle(100, 0, 1));
    EXPECT_FALSE(live("GroupBuyLayer/buy_btn"));
    harness->tap("GroupBuyLayer/buy_btn");
    settle();
    EXPECT_EQ(sent("anniversary", "get_reward"), 0u);
}

class GroupBuyRefused : public GroupBuy, public ::testing::WithParamInterface<Refused> {};

// Two requests at the end prove that the button was released after each refusal or fault. The
// "TooFewDiamonds" row sends an `all_gold` of 1, so it also checks that a refused reply fires no
// totals.
TEST_P(GroupBuyRefused, LeavesItLive) {
    const Refused& c = GetParam();
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    answer("anniversary", "get_reward", c.reply, c.fault);
    open(bundle(100, 0));
    tapOn("GroupBuyLayer/buy_btn");
    if (*c.hint) EXPECT_NE(toasts().find(STRING.text(c.hint)), std::string::npos) << toasts();
    if (c.buyPrompt) {
        // Too few diamonds: the hint offers the top-up instead; the player says no.
        ASSERT_TRUE(harness->tap("close_btn"));
        harness->run(0.5f, 1.0f / 30);
        EXPECT_EQ(node("close_btn"), nullptr);
    }
    EXPECT_TRUE(live("GroupBuyLayer/buy_btn"));
    EXPECT_EQ(node("DropHintLayer"), nullptr);
    for (const char* e : {"updataPower", "updataSilver", "updataGold"}) EXPECT_TRUE(fired[e].empty()) << e;
    tapOn("GroupBuyLayer/buy_btn");
    EXPECT_EQ(sent("anniversary", "get_reward"), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, GroupBuyRefused,
    ::testing::Values(Refused{"Closed", R"({"status":2})", standin::Fault::None, "activity_closed"},
                      Refused{"NoInfo", R"({"status":-1})", standin::Fault::None, "get_reward_info_fail"},
                      Refused{"Bought", R"({"status":-2})", standin::Fault::None, "reward_had_receive"},
                      Refused{"TooFewDiamonds", R"({"status":-3,"all_gold":1})", standin::Fault::None, "", true},
                      Refused{"Failed", R"({"status":-4})", standin::Fault::None, "ganen_error"},
                      Refused{"Wait", R"({"status":-5})", standin::Fault::None, "anniversarypop_wait"},
                      Refused{"Other", R"({"status":0})", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
