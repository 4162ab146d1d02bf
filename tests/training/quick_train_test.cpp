// Quick training over the training hall: the button's check, the dialog's counts and rows, the
// rounds it sends through the hall, their result rows and what each changes in the hall.
#include "training/TrainingFixture.h"

#include "commonData/GameData.h"

namespace {

using namespace trainingTest;

// The dialog lies over the hall and has no way to train by itself: a round goes through the hall,
// which sends it and takes in the reply. Tests therefore look at both windows after a tap.
class Quick : public TrainingFixture {
protected:
    static constexpr const char* Q = "QuickTrainLayer/";
    // Null when the hall did not open or when the dialog's own request was refused.
    QuickTrainLayer* openDialog() {
        if (!open()) return nullptr;
        tapHall("quick_btn");
        harness->run(0.4f);
        return dialog();
    }
    void tapRow(int i) {
        harness->tap(centre(std::string(Q) + "check_" + std::to_string(i)) + Vec2{60, 0});
        settle();
    }
    void train() {
        ASSERT_TRUE(harness->tap(std::string(Q) + "btn"));
        settle();
    }
    engine::ui::ListView* results() const {
        return dynamic_cast<engine::ui::ListView*>(node(std::string(Q) + "train_list"));
    }
};

TEST_F(Quick, TheDialogOffersTheHallsCountsAndHoldsTheHallsTapsOff) {
    QuickTrainLayer* q = openDialog();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(sent("mop_index", "index"), 1u);
    const char* counts[] = {"x1", "x5", "x10", "x20"};
    for (int i = 1; i <= 4; ++i) {
        // Row i shows counts[i - 1], because the node names start at 1. The first row is the one
        // checked at opening.
        EXPECT_EQ(text(std::string(Q) + "use" + std::to_string(i)), counts[i - 1]);
        EXPECT_EQ(shown(std::string(Q) + "check_" + std::to_string(i)), i == 1);
        EXPECT_FALSE(shown(std::string(Q) + "num_" + std::to_string(i)));
    }
    EXPECT_TRUE(shown(std::string(Q) + "free_line"));
    EXPECT_EQ(text(std::string(Q) + "free_count"), "3");
    EXPECT_FALSE(shown(std::string(Q) + "result_list"));
    EXPECT_TRUE(hall()->Dialog);
    // No window of its own for the tutorial.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::TrainingHall});

    // The same tap is made twice. With the dialog open the selection stays at 1; after closing it
    // goes to 2, which proves that the first tap was held off and did not simply miss.
    tapFrame(2);
    EXPECT_EQ(hall()->selected(), 1);
    ASSERT_TRUE(harness->tap(std::string(Q) + "close"));
    harness->run(0.3f);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(hall()->Dialog);
    tapFrame(2);
    EXPECT_EQ(hall()->selected(), 2);
}

// The server's own text is shown as it came. The hall's Dialog flag must stay false, or the hall
// would go on ignoring taps with no dialog to close.
TEST_F(Quick, ARefusedIndexShowsItsTextAndOpensNothing) {
    reply("mop_index", "index", {{"status", 0}, {"msg", "今日快速突飞已用完"}});
    ASSERT_NE(open(), nullptr);
    tapHall("quick_btn");
    EXPECT_EQ(lastHint(), "今日快速突飞已用完");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(hall()->Dialog);
}

TEST_F(Quick, RoundsSendTheChosenCountForTheHallsHeroAndAddTheirRows) {
    (*gameData.HERO_INFO)["daily_task"] = {{"status", 2}, {"type", 1}, {"plan", 2}, {"value", 50}, {"name", "突飞"}};
    QuickTrainLayer* q = openDialog();
    ASSERT_NE(q, nullptr);
    Fired daily, combat;
    count("updataDailyTask", daily);
    count("zlupdataCombatNumber", combat);
    // The third row stands for ten rounds, which is the count expected in the request, in the
    // daily plan and in the row titles below.
    tapRow(3);
    EXPECT_EQ(q->check(), 3);
    EXPECT_TRUE(shown(std::string(Q) + "check_3"));
    // Taken as a difference, since opening the windows may already have raised notices.
    const long long before = notices();
    train();
    EXPECT_EQ(lastField("quick_train", "index", "gid"), "11");
    EXPECT_EQ(lastField("quick_train", "index", "times"), "10");
    // The plan stood at 2 before, and the ten rounds just sent make it 12.
    EXPECT_EQ(daily.last["plan"], 12);
    // Listening for this event shows that it stays silent: training the hall's hero must not
    // report a changed combat number here.
    EXPECT_EQ(combat.n, 0);
    // The hall's hero and panel jump to the result at once.
    EXPECT_EQ(hero(1)["level"], 31);
    EXPECT_EQ(cache()["freetimes"], 2);
    EXPECT_EQ(text(std::string(H) + "train_level"), "31");
    EXPECT_EQ(text(std::string(H) + "train_lv"), "Lv.31");
    EXPECT_EQ(text(std::string(H) + "train_exp"), "500/1100");
    EXPECT_EQ(text(std::string(H) + "leap_count"), "2");
    EXPECT_EQ(notices() - before, 1);
    EXPECT_EQ(text(std::string(Q) + "free_count"), "2");
    // Two more rounds bring the list to three rows, enough for the last one to need scrolling.
    train();
    train();
    harness->run(0.6f);
    ASSERT_NE(results(), nullptr);
    ASSERT_EQ(results()->getItems().size(), 3u);
    auto* newest = results()->getItems().back().get();
    EXPECT_EQ(newest->getContentSize(), (engine::Size{365, 130}));
    // Rows are numbered from 1 in the order they are added, so the third is also the last item.
    EXPECT_EQ(text(std::string(Q) + "mop_entry_3/mop_title"), StringTable::fill(STRING.text("mop"), {"10"}));
    EXPECT_EQ(text(std::string(Q) + "mop_entry_3/mop_player_amount"), "700");
    EXPECT_EQ(text(std::string(Q) + "mop_entry_3/mop_hero_amount"), "70");
    // Scrolled to the bottom: the newest row's bottom edge is at the list's.
    const engine::Rect list = results()->getWorldBoundingBox();
    EXPECT_NEAR(newest->getWorldBoundingBox().minY(), list.minY(), 1.0f);
}

TEST_F(Quick, RefusedRoundsAddNoRow) {
    struct Case {
        json reply;
        std::string hint;
    };
    // The last case has an accepted status but a number where the hero's data belongs. It must be
    // treated like a refusal and change nothing.
    const Case cases[] = {
        {{{"status", 2}}, STRING.text("practiceleap_no_times")},
        {{{"status", 3}}, StringTable::fill(STRING.text("practiceleap_exp_out"), {"1"})},
        {{{"status", 4}}, StringTable::fill(STRING.text("practiceleap_exp_out"), {"1"})},
        {{{"status", 8}}, STRING.text("undefined_error")},
        {{{"status", 1}, {"general", 3}}, STRING.text("undefined_error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        runMainScene();
        reply("quick_train", "index", c.reply);
        ASSERT_NE(openDialog(), nullptr);
        // A copy, so that the comparison after the round would notice any change made to the
        // cache.
        const json before = cache();
        train();
        EXPECT_EQ(lastHint(), c.hint);
        EXPECT_EQ(results()->getItems().size(), 0u);
        EXPECT_EQ(cache(), before);
        EXPECT_NE(dialog(), nullptr);
    }
}

// With the last free leap used the count reads 0, while caption and icon are still those of free
// training.
TEST_F(Quick, TheLastFreeLeapsLeaveZeroWithTheFreeCaption) {
    reply("quick_train", "index",
          {{"status", 1}, {"general", {{"level", 30}, {"exp", 900}, {"levelupexp", 1000}}}, {"freeleap", 0}, {"exp", 3}, {"ext_exp", 0}});
    ASSERT_NE(openDialog(), nullptr);
    train();
    EXPECT_EQ(text(std::string(H) + "leap_count"), "0");
    EXPECT_EQ(text(std::string(H) + "leap_caption"), STRING.text("free_train"));
    EXPECT_TRUE(showsFrame(std::string(H) + "leap_icon", "practicepop_ft.png"));
}

// Both events are fired by hand with no dialog there. The refresh must cope with that, and the
// training event still reaches the hall, which sends 5 rounds.
TEST_F(Quick, ARefreshAfterTheDialogClosedDoesNothing) {
    ASSERT_NE(openDialog(), nullptr);
    ASSERT_TRUE(harness->tap(std::string(Q) + "close"));
    harness->run(0.3f);
    Global::baseMgr->applyFn("train_mop_refresh", json{{"freeleap", 1}});
    Global::baseMgr->applyFn("train_mop", json(5));
    settle();
    EXPECT_EQ(lastField("quick_train", "index", "times"), "5");  // the hall still lives and sends
    // Once the hall is gone too, the event with 20 must send nothing, so the last request still
    // says 5.
    hall()->removeFromParent();
    Global::baseMgr->applyFn("train_mop", json(20));
    settle();
    EXPECT_EQ(lastField("quick_train", "index", "times"), "5");
}

}  // namespace
