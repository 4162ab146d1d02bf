// The daily sign-in: the opening scroll by day, the rows' boxes and buttons, and signing with
// its bubbles, totals, drops and one-row move, refused, unreadable and lost.
#include "activity/ActivityFixture.h"

#include "dialog/DropHintLayer.h"
#include "tool/Totals.h"
#include "ui/dailyreward/DailyRewardLayer.h"

namespace {

// Checks the scroll arithmetic and the totals filter as plain functions, then a live sign-in
// screen against a scripted server. The screen tests open it on a reply, tap a day's button, and
// compare the events fired, the requests sent, the cached reply and the scroll offset. A sign-in
// has a fixed order: bubbles go before the request leaves, and totals are paid once a good answer
// is in. To see that order, watch() must be called before the tap; it fills records that the
// fixture keeps for the whole test.
TEST(SignInRules, OpeningScrollByDayNeverPastTheEnd) {
    struct Case {
        double day;
        size_t rows;
        float rowsDown;
    };
    // Three rows fit the view, so the furthest offset is the row count less three. Day 12 of 20 is
    // 11 rows down, but day 13 goes straight to the end at 17. Day 4 of 5 would be 3 down and is
    // held at 2. Short lists and day 0 stay at the top.
    const Case cases[] = {{1, 20, 0}, {2, 20, 1}, {12, 20, 11}, {13, 20, 17}, {30, 20, 17},
                          {4, 5, 2},  {12, 7, 4}, {2, 2, 0},    {0, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " of " + std::to_string(c.rows));
        EXPECT_FLOAT_EQ(signIn::openingOffset(c.day, c.rows), c.rowsDown * signIn::kRowHeight);
    }
    // After a sign-in: one row on while a whole row is left below.
    EXPECT_FLOAT_EQ(signIn::afterSign(0, 7), 135);
    // Seven rows end at (7 - 3) * 135 = 540. From 405 one more row just reaches that, and from 540
    // nothing is left to move.
    EXPECT_FLOAT_EQ(signIn::afterSign(405, 7), 540);
    EXPECT_FLOAT_EQ(signIn::afterSign(540, 7), 540);
    EXPECT_FLOAT_EQ(signIn::afterSign(0, 3), 0);
}

// A total the HUD would store must read as a number: "abc" or null would zero the record.
TEST(Totals, OnlyNumbersAndNumericTextsAreCarried) {
    struct Case {
        json value;
        bool carried;
    };
    // Blanks around a number are allowed and zero is a real total, but an empty text is not, and
    // an array holding one number is not unwrapped.
    for (const Case& c : {Case{12, true}, Case{"12", true}, Case{" 7 ", true}, Case{0, true}, Case{"abc", false},
                          Case{"", false}, Case{nullptr, false}, Case{json::array({1}), false}}) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(totals::numeric(c.value), c.carried);
    }
}

class SignIn : public ActivityFixture {
protected:
    json world() const { return worldReply("dailyreward", "index"); }
    // A given reply replaces the server's answer before the screen is opened; without one the
    // current answer stands.
    DailyRewardLayer* open(std::optional<json> reply = std::nullopt) {
        if (reply) server->setReply("dailyreward", "index", reply->dump());
        return dynamic_cast<DailyRewardLayer*>(openKey("fu_32", "DailyRewardLayer"));
    }
    // Rows count from 1 and there are no headers, so row 4 is the list entry at index 3.
    std::string row(int r) const { return "DailyRewardLayer/day_row_" + std::to_string(r); }
    // The events a sign-in fires, each with the number of requests out by then.
    void watch() {
        for (const char* name : {"remove_menu_pop", "activity_popo_remove", "updataPower", "updataSilver", "updataGold"}) {
            std::string n = name;
            // The name is captured by value because the closure outlives the loop variable.
            Global::baseMgr->registerFn(n, [this, n](const json* arg) {
                order.push_back(n);
                // An event fired without an argument is stored as null, so it still adds to the
                // count.
                fired[n].push_back(arg ? *arg : json());
                requestsAtFire[n] = sent("daily_get_reward", "index");
            });
        }
    }
    // Keeps the sequence across different events, which the lists kept by name cannot show.
    std::vector<std::string> order;
    // Holds the request count at an event's latest firing; 0 means it fired before the sign-in was
    // sent.
    std::map<std::string, size_t> requestsAtFire;
};

TEST_F(SignIn, OpensScrolledToTodayWithTheDayInTheHeader) {
    DailyRewardLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(text("DailyRewardLayer/day_lbl"), "4" + STRING.text("day_char"));
    EXPECT_FLOAT_EQ(layer->offset(), 3 * signIn::kRowHeight);
    layer->removeFromParent();

    json five = world();
    // Erasing index 5 twice removes the sixth and seventh entries, as the seventh moves up after
    // the first erase. The day stays 4, so its offset of 3 rows is now past the end.
    five["list"].erase(size_t(5));
    five["list"].erase(size_t(5));
    ASSERT_EQ(five["list"].size(), 5u);
    layer = open(five);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->offset(), 2 * signIn::kRowHeight);  // the end: rows 3 to 5
}

TEST_F(SignIn, RowsShowTheirFilledSlotsAndOnlyTodaySigns) {
    json reply = world();
    // Day 1 keeps the list at its top with all three rows in view. The row that can be signed is
    // still the second: the button follows the row's type, not the day.
    reply["day"] = 1;
    // The rows cover no filled slot, two in a run, and a gap between the first and fourth. Some
    // values are text, which must read the same as numbers.
    reply["list"] = json::array({
        {{"type", 2}, {"gettype1", 0}, {"gettype2", 0}, {"gettype3", 0}, {"gettype4", 0}},
        {{"type", "1"}, {"gettype1", 1}, {"getvalue1", 500}, {"gettype2", "4"}, {"getvalue2", "20"}, {"gettype3", 0}, {"gettype4", 0}},
        {{"type", 9}, {"gettype1", 7}, {"getvalue1", 1}, {"gettype2", 0}, {"gettype3", 0}, {"gettype4", 2}, {"getvalue4", 5}},
    });
    ASSERT_NE(open(reply), nullptr);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(shown(row(1) + "/box_" + std::to_string(k))) << k;
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(shown(row(1) + "/plus_" + std::to_string(k))) << k;
    EXPECT_TRUE(shown(row(2) + "/box_1"));
    EXPECT_TRUE(showsFrame(row(2) + "/reward_2", "act.png"));
    EXPECT_EQ(text(row(2) + "/amount_2"), "x20");
    // A plus stands between two filled boxes: the first joins boxes 1 and 2, the second is hidden
    // because box 3 is empty.
    EXPECT_TRUE(shown(row(2) + "/plus_1"));
    EXPECT_FALSE(shown(row(2) + "/plus_2"));
    EXPECT_TRUE(showsFrame(row(2) + "/row_bg", "lingqudichen.png"));
    EXPECT_TRUE(showsFrame(row(3) + "/row_bg", "jiangpinlan.png"));
    EXPECT_EQ(node(row(3) + "/plus_4"), nullptr);  // never after the last box
    EXPECT_FALSE(enabled(row(1) + "/sign_btn"));
    EXPECT_TRUE(enabled(row(2) + "/sign_btn"));
    EXPECT_FALSE(enabled(row(3) + "/sign_btn"));
    EXPECT_EQ(title(row(1) + "/sign_btn"), STRING.text("sign_in", 2));
    EXPECT_EQ(title(row(2) + "/sign_btn"), STRING.text("sign_in", 1));
    EXPECT_EQ(title(row(3) + "/sign_btn"), "");  // a state without a label
    server->clearRequests();
    // A tap on a row already signed must not reach the server.
    ASSERT_TRUE(harness->tap(row(1) + "/sign_btn"));
    settle();
    EXPECT_EQ(sent("daily_get_reward", "index"), 0u);
}

TEST_F(SignIn, SigningTakesTheBubblesFirstThenPaysAndMovesOn) {
    DailyRewardLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    watch();
    tapTwiceAtOnce(row(4) + "/sign_btn");
    EXPECT_EQ(sent("daily_get_reward", "index"), 1u);
    EXPECT_EQ(requestsAtFire["remove_menu_pop"], 0u);
    EXPECT_EQ(requestsAtFire["activity_popo_remove"], 0u);
    // The last three firings are the payouts, so the bubble events came before them.
    const std::vector<std::string> paid(order.end() - 3, order.end());
    EXPECT_EQ(paid, (std::vector<std::string>{"updataPower", "updataSilver", "updataGold"}));
    EXPECT_EQ(fired["updataGold"].back(), 1250030);

    // Signing does not advance the day; it only marks today's row as signed.
    EXPECT_EQ(jsonInt(layer->data(), "day"), 4);
    EXPECT_EQ(text("DailyRewardLayer/day_lbl"), "4" + STRING.text("day_char"));
    EXPECT_FALSE(enabled(row(4) + "/sign_btn"));
    ASSERT_NE(cached("dailyreward"), nullptr);
    // The cached entry for day 4 changes as well, so a screen opened from the cache would not
    // offer the day again.
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(*cached("dailyreward"), "list"), size_t(3)), "type"), 2);

    auto* drops = onScene<DropHintLayer>();
    ASSERT_NE(drops, nullptr);
    EXPECT_TRUE(Global::baseMgr->isRegistered("drop_hint_function"));
    // Time for the list to glide from 3 rows down to 4.
    harness->run(0.3f);
    EXPECT_FLOAT_EQ(layer->offset(), 4 * signIn::kRowHeight);
}

TEST_F(SignIn, NearTheEndTheListStays) {
    json reply = world();
    reply["day"] = 7;
    // Moves the open sign-in from day 4 to day 7, the last row. Its opening offset would be 6 rows
    // and is held at 4, so signing has no row left to move on to.
    reply["list"][3]["type"] = 2;
    reply["list"][6]["type"] = 1;
    DailyRewardLayer* layer = open(reply);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->offset(), 4 * signIn::kRowHeight);
    ASSERT_TRUE(harness->tap(row(7) + "/sign_btn"));
    settle();
    harness->run(0.3f);
    EXPECT_EQ(sent("daily_get_reward", "index"), 1u);
    EXPECT_FLOAT_EQ(layer->offset(), 4 * signIn::kRowHeight);
    ASSERT_NE(onScene<DropHintLayer>(), nullptr);
}

TEST_F(SignIn, ARefusedOrLostSignInKeepsTheRowSignable) {
    struct Case {
        const char* name;
        std::function<void(ScenarioServer&)> arrange;
        bool hint;
    };
    // A refusal and an answer that is not an object both show the general hint. A failed request
    // does not show that hint.
    const Case cases[] = {
        {"refused", [](ScenarioServer& s) { s.setReply("daily_get_reward", "index", R"({"status":0,"meg":"x"})"); }, true},
        {"unreadable", [](ScenarioServer& s) { s.setReply("daily_get_reward", "index", R"([1,2])"); }, true},
        {"lost", [](ScenarioServer& s) { s.setFault("daily_get_reward", "index", {standin::Fault::HttpError, 500, 0}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        // Removes the answer scripted by the case before, so the screen opens on the sample world.
        server->clearReplies();
        DailyRewardLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        const json before = layer->data();
        watch();
        c.arrange(*server);
        ASSERT_TRUE(harness->tap(row(4) + "/sign_btn"));
        settle();
        // The bubbles go at the tap, before the outcome is known, so they are gone even when the
        // sign-in fails.
        EXPECT_EQ(fired["remove_menu_pop"].size(), 1u);
        EXPECT_EQ(fired["activity_popo_remove"].size(), 1u);
        EXPECT_TRUE(fired["updataGold"].empty());
        EXPECT_EQ(hinted("undefined_error"), c.hint);
        EXPECT_EQ(layer->data(), before);
        EXPECT_TRUE(enabled(row(4) + "/sign_btn"));
        server->clearReplies();
        ASSERT_TRUE(harness->tap(row(4) + "/sign_btn"));  // free again
        settle();
        // One for the failed attempt and one for the retry, which shows that the guard against
        // double taps was released.
        EXPECT_EQ(sent("daily_get_reward", "index"), 2u);
        // The fixture lives through all the cases, so events and requests are emptied here; the
        // counts of 1 and 2 above depend on it.
        fired.clear();
        server->clearRequests();
    }
}

}  // namespace
