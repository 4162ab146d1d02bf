// The levy ranking screen: the countdown, the bar and the own panel, the ranking rows, a levy
// reported by the levy screen, the boxes and their refusals.
#include "levy/LevyFixture.h"

#include "commonData/StringTable.h"
#include "engine/ui/Text.h"
#include "ui/levylist/LevyListLayer.h"

namespace {

json rankRow(long long uid, const char* nick, long long times, long long addition, long long sort) {
    return json{{"uid", uid}, {"nickname", nick}, {"times", times}, {"addition", addition}, {"sort", sort}};
}

class LevyList : public LevyFixture {
protected:
    // The rows are sent out of rank order, 1, 3, 2, so a screen that kept the list's order would
    // fail. The default cd of 183600 s is 2 days and 3 hours. With mine false the signed-in player
    // has no row, as before a first levy.
    json reply(long long times, long long gift, long long cd = 183600, bool mine = true) {
        json list = json::array({rankRow(70012, "赤壁周郎", 96, 150, 1), rankRow(70044, "江东小霸王", 5, 100, 3),
                                 rankRow(70031, "常山子龙", 71, 120, 2)});
        if (mine) list.push_back(rankRow(60001, "白虎老将", times, 130, 4));
        return json{{"status", 1}, {"info", {{"cd", cd}, {"times", times}, {"gift", gift}, {"list", list}}}};
    }
    void open(const json& r) { openWith<LevyListLayer>("levylist", r); }
    // The bar grows by its vertical scale, so the scale is the filled fraction itself.
    float fill() const { return node("LevyListLayer/progress")->getScaleY(); }
    // Both flags must hold: a button that looks lit but takes no touch does not count as bright,
    // nor does the reverse.
    bool bright(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isBright() && w->isTouchEnabled();
    }
    // Rows are named by their place counted from 1, so this reads what stands at a rank, whoever
    // holds it.
    std::string rowText(int place, const char* cell) const {
        return labelText("LevyListLayer/levy_row_" + std::to_string(place) + "/" + cell);
    }
    bool red(int place) const {
        auto* t = dynamic_cast<engine::ui::Text*>(node("LevyListLayer/levy_row_" + std::to_string(place) + "/nickname"));
        return t && t->getTextColor().r == 255 && t->getTextColor().g == 0;
    }
    // Fires the event the levy screen fires after a levy, with the gain in percent as its
    // argument, then runs one frame before the labels are read.
    void levy(long long addition) {
        Global::baseMgr->applyFn("levylist_update", json(addition));
        harness->step(1.0f / 60);
    }
};

// The own row is found by the signed-in uid, 60001, and also feeds the own panel: its addition of
// 130 is shown as 130%. From the fourth place on a row has the plain background and no medal.
TEST_F(LevyList, RowsFollowTheirRankTopThreeMarkedOwnRowRed) {
    open(reply(4, 0));
    EXPECT_EQ(rowText(1, "nickname"), "赤壁周郎");
    EXPECT_EQ(rowText(2, "nickname"), "常山子龙");
    EXPECT_EQ(rowText(3, "nickname"), "江东小霸王");
    EXPECT_EQ(rowText(4, "nickname"), "白虎老将");
    EXPECT_EQ(rowText(2, "times"), "71" + STRING.text("ID_21"));
    EXPECT_EQ(rowText(2, "levy_get"), StringTable::fill(STRING.text("levy_get"), {"120"}));
    EXPECT_TRUE(framed(node("LevyListLayer/levy_row_1/row_bg"), "qian3.png"));
    EXPECT_TRUE(framed(node("LevyListLayer/levy_row_3/medal"), "levy3.png"));
    EXPECT_TRUE(framed(node("LevyListLayer/levy_row_4/row_bg"), "paimd.png"));
    EXPECT_FALSE(shown("LevyListLayer/levy_row_4/medal"));
    EXPECT_TRUE(red(4));
    EXPECT_FALSE(red(1));
    EXPECT_EQ(labelText("LevyListLayer/levy_get"), "130%");
    EXPECT_EQ(labelText("LevyListLayer/levy_times"), "4");

    ASSERT_TRUE(harness->tap("LevyListLayer/levy_row_2/nickname"));
    ASSERT_TRUE(harness->tap("LevyListLayer/levy_btn"));
    // The router only records here, so the first tap opens nothing over the ranking and the second
    // still reaches its button. The uid is that of the second rank, 70031, not of the second entry
    // in the reply, 70044.
    ASSERT_EQ(router->calls.size(), 2u);
    EXPECT_EQ(router->calls[0], (std::pair<std::string, json>{"friend_info", 70031}));
    EXPECT_EQ(router->calls[1].first, "fu_59");
}

// The number rides on the top edge of the filled part: at 50 it stands 10/11 of the bar's height
// above the bar's own position.
TEST_F(LevyList, TheBarAndItsLabelFollowTheCount) {
    const struct {
        long long times;
        float fill;
    } cases[] = {{0, 0}, {25, 25.0f / 55}, {50, 10.0f / 11}, {75, 21.0f / 22}, {100, 1}, {120, 1}};
    for (const auto& c : cases) {
        open(reply(c.times, 0));
        EXPECT_NEAR(fill(), c.fill, 1e-5) << c.times;
        EXPECT_EQ(labelText("LevyListLayer/progress_num"), std::to_string(c.times));
        engine::Node* bar = node("LevyListLayer/progress");
        EXPECT_NEAR(node("LevyListLayer/progress_num")->getPositionY(),
                    bar->getPositionY() + bar->getContentSize().height * c.fill, 1e-3);
        // The screen has to go before the next case, or the lookups by path could find the old
        // one.
        node("LevyListLayer")->removeFromParent();
    }
}

// 90000 s is 86400 + 3600, one day and an hour. Exactly 86400 s still reads 24:00:00, so the day
// part needs more than one full day.
TEST_F(LevyList, TheCountdownShowsDaysOnlyWhenThereAreAny) {
    open(reply(4, 0, 90000));
    EXPECT_EQ(labelText("LevyListLayer/cd_time"), "1" + STRING.text("day_char") + " 01:00:00");
    node("LevyListLayer")->removeFromParent();
    open(reply(4, 0, 86400));
    EXPECT_EQ(labelText("LevyListLayer/cd_time"), "24:00:00");
    // 1.6 s takes just one second off the display; stopping well between two whole seconds keeps
    // the check off the edge of a tick.
    harness->run(1.6f, 0.1f);
    EXPECT_EQ(labelText("LevyListLayer/cd_time"), "23:59:59");
}

// The own count goes from 4 to 5, a milestone that gives 5 boxes and lights the button, but only
// draws level with the third row's 5. The next levy makes 6: no new boxes, and the row climbs to
// third. The panel takes the gain of the latest levy, 140%, in place of the 130% from the reply.
TEST_F(LevyList, ALevyCountsBoxesAndClimbsTheRanking) {
    open(reply(4, 0));
    EXPECT_FALSE(bright("LevyListLayer/open_btn"));
    levy(140);
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "5");
    EXPECT_TRUE(bright("LevyListLayer/open_btn"));
    EXPECT_EQ(labelText("LevyListLayer/levy_times"), "5");
    EXPECT_EQ(labelText("LevyListLayer/levy_get"), "140%");
    EXPECT_EQ(rowText(4, "nickname"), "白虎老将") << "5 against 5: not passed";
    levy(110);
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "5") << "6 is no milestone";
    EXPECT_EQ(rowText(3, "nickname"), "白虎老将");
    EXPECT_TRUE(red(3));
    EXPECT_NEAR(fill(), 6.0f / 55, 1e-5);
}

// A player without a row is shown a gain of 100%. The first levy appends a row with a count of 1,
// which stays fourth because the lowest other count is 5.
TEST_F(LevyList, WithoutARowTheGainIsFullAndTheFirstLevyAppendsOne) {
    open(reply(0, 0, 183600, false));
    EXPECT_EQ(labelText("LevyListLayer/levy_get"), "100%");
    EXPECT_EQ(node("LevyListLayer/levy_row_4"), nullptr);
    levy(120);
    EXPECT_EQ(rowText(4, "nickname"), "白虎老将");
    EXPECT_EQ(rowText(4, "times"), "1" + STRING.text("ID_21"));
    EXPECT_EQ(labelText("LevyListLayer/levy_get"), "120%");
}

TEST_F(LevyList, BoxesPayOutWithOrWithoutACrit) {
    recordEvents({"updataSilver", "updataPower"});
    // The queued replies are used up in order, one per tap. Both carry both totals, so the checks
    // on the fired events show that only the total of the kind paid out is passed on: silver for
    // type 1, power for type 2. The second reply has type and hit as text, which must be read as
    // numbers.
    server->queueReply("open_gift", "index",
                       R"({"status":1,"info":{"type":1,"num":2000,"hit":1,"gift":1},"all_silver":9000,"all_act":50})");
    server->queueReply("open_gift", "index",
                       R"({"status":1,"info":{"type":"2","num":5,"hit":"3","gift":0},"all_silver":9000,"all_act":55})");
    open(reply(4, 2));
    ASSERT_TRUE(harness->tap("LevyListLayer/open_btn"));
    settle();
    ASSERT_FALSE(toasts().empty());
    // A hit of 1 is a plain toast; the hit of 3 below shows the crit text and the picture numbered
    // 3 instead.
    EXPECT_EQ(toasts().back(), STRING.text("task_get") + STRING.text("silver") + "2000");
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "1");
    EXPECT_TRUE(bright("LevyListLayer/open_btn"));
    ASSERT_TRUE(harness->tap("LevyListLayer/open_btn"));
    settle();
    EXPECT_EQ(labelText("crit_text"), STRING.text("task_get") + STRING.text("act") + "5");
    EXPECT_TRUE(framed(node("crit_pic"), "common_crit3.png"));
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "0");
    EXPECT_FALSE(bright("LevyListLayer/open_btn")) << "the last box greys the button";
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{9000});
    EXPECT_EQ(fired["updataPower"], std::vector<json>{55});

    // The count was 4 and opening boxes does not change it, so this levy is the fifth and brings 5
    // new boxes.
    levy(100);
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "5") << "reaching 5 brightens it again";
    EXPECT_TRUE(bright("LevyListLayer/open_btn"));
}

// A reply to opening a box that pays nothing. With an empty hint no toast text is checked, as for
// the two transport faults, where the fault and not the reply text decides the outcome.
struct BoxRefused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class LevyListRefused : public LevyList, public ::testing::WithParamInterface<BoxRefused> {};

// Starts with 3 boxes, so that both a lost box and a greyed button would show. Neither total may
// be passed on.
TEST_P(LevyListRefused, ChangesNothing) {
    const BoxRefused& c = GetParam();
    recordEvents({"updataSilver", "updataPower"});
    answer("open_gift", "index", c.reply, c.fault);
    open(reply(4, 3));
    ASSERT_TRUE(harness->tap("LevyListLayer/open_btn"));
    settle();
    if (*c.hint) EXPECT_EQ(hint(), STRING.text(c.hint));
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "3");
    EXPECT_TRUE(bright("LevyListLayer/open_btn"));
    EXPECT_TRUE(fired["updataSilver"].empty());
    EXPECT_TRUE(fired["updataPower"].empty());
}

// The statuses -1 and -4 share one hint, and -4 comes as text. The unknown status 9 carries a gift
// of 0, which must not replace the 3 on the screen.
INSTANTIATE_TEST_SUITE_P(
    Replies, LevyListRefused,
    ::testing::Values(BoxRefused{"Ended", R"({"status":-1})", standin::Fault::None, "exercise_end"},
                      BoxRefused{"EndedToo", R"({"status":"-4"})", standin::Fault::None, "exercise_end"},
                      BoxRefused{"NoReward", R"({"status":-5})", standin::Fault::None, "reward_not_exist"},
                      BoxRefused{"OpenFailed", R"({"status":-6})", standin::Fault::None, "open_bag_fail"},
                      BoxRefused{"Other", R"({"status":9,"info":{"gift":0}})", standin::Fault::None, "undefined_error"},
                      BoxRefused{"Unreadable", "", standin::Fault::NotJson, ""},
                      BoxRefused{"Transport", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevyList, AForcedLevyOnTheLevyScreenCountsOnceAndNothingAfterClose) {
    // With the router live the levy button opens the real levy screen, so the count arrives
    // through that screen's own event and not through the test's helper.
    router->live = true;
    server->setReply("zhengshou", "index", R"({"status":1,"times":3,"gold":20})");
    server->setReply("zhengshou", "impress",
                     R"({"status":1,"silver":10,"all_silver":10,"addition":90,"all_gold":1,"gold":30,"treasuremap":{}})");
    open(reply(4, 0));
    ASSERT_TRUE(harness->tap("LevyListLayer/levy_btn"));
    settle();
    ASSERT_NE(node("ZhengShouLayer"), nullptr);
    ASSERT_TRUE(harness->tap("ZhengShouLayer/qiangzheng"));
    settle();
    // One forced levy takes 4 to 5. Had the event been handled twice, the count would read 6.
    EXPECT_EQ(labelText("LevyListLayer/levy_times"), "5");
    EXPECT_EQ(labelText("LevyListLayer/have_num"), "5");
    EXPECT_EQ(labelText("LevyListLayer/levy_get"), "90%");

    // The levy screen outlives the ranking that opened it. Its next levy must neither need the
    // ranking nor fail without it; the second request shows that the tap was still served.
    node("LevyListLayer")->removeFromParent();
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("ZhengShouLayer/qiangzheng"));
    settle();
    EXPECT_EQ(server->requestsFor("zhengshou", "impress").size(), 2u) << "the levy screen goes on alone";
}

}  // namespace
