// Leaps and rebirths in the training hall: what a leap reply changes and fires, the bar's steps
// on the virtual clock, the rebirth panel it may end on, and the refusals that report.
#include "training/TrainingFixture.h"

#include "commonData/GameData.h"

namespace {

using namespace trainingTest;

// Sends leaps and rebirths from the open hall and follows them from the server's reply to the end
// of the animation. The reply changes the cached record, the texts and the events at once; the bar
// then runs on the virtual clock, and the report comes when it has finished. The leap button is
// grey for that time, which is how the tests find both ends of an animation. Tests that look into
// the animation start it with leapUntilShown, so that their times count from the reply and not
// from the tap.
class Leap : public TrainingFixture {
protected:
    // Builds a complete leap reply for one of the tests: a full set of fields first, then the
    // given ones written over it. leapInfo({{"freetimes", 0}}) therefore differs from the base in
    // that one field, and a test names only what it is about.
    static json leapInfo(json more) {
        json info = {{"gold", 470}, {"addexp", 400}, {"hit", 0},   {"level", 30}, {"exp", 900},
                     {"levelupexp", 1000}, {"isturn", 0}, {"ratio", 10}, {"next", 10}, {"freetimes", 2}};
        for (const auto& [k, v] : more.items()) info[k] = v;
        return info;
    }
    // Gives null when the hall is closed or the node is no widget; the tests use the result
    // directly, so the hall has to be open.
    engine::ui::Widget* leapButton() const {
        return dynamic_cast<engine::ui::Widget*>(node(std::string(H) + "leap_btn"));
    }
    // Taps the leap and steps until its reply has greyed the button: the animation starts then.
    void leapUntilShown() {
        ASSERT_TRUE(harness->tap(std::string(H) + "leap_btn"));
        // Steps one frame at a time and stops at the first grey one, so little of the animation is
        // lost. The limit of 30 frames, half a second, ends the wait if no reply is shown, and the
        // check after it then fails.
        for (int k = 0; k < 30 && leapButton()->isBright(); ++k) harness->step(1.0f / 60);
        ASSERT_FALSE(leapButton()->isBright());
    }
};

// The two rounds differ in each thing a reply can switch. The free one moves the daily task of
// type 1 from 4 to 5 and shows the free count 2. The paid one carries a combat total, a critical
// hit and a task of another type, so combat fires, the task does not, and the number shown is the
// next price, 10.
TEST_F(Leap, WhatALeapReplyChangesAndFires) {
    struct Case {
        const char* what;
        json reply;
        json task;
        const char* caption;  // text key
        const char* icon;
        const char* count;
        const char* crit;  // "" none
        int combats;
        json dailyPlan;  // null: not fired
    };
    const json freeLeap = {{"status", 1}, {"info", leapInfo({{"freetimes", 2}})}};
    const json paidLeap = {{"status", 1}, {"combat", 15200}, {"info", leapInfo({{"freetimes", 0}, {"next", 10}, {"hit", 2}})}};
    const Case cases[] = {
        {"free, task of type 1 at 4 of 5", freeLeap, {{"status", 2}, {"type", 1}, {"plan", 4}, {"value", 5}, {"name", "突飞"}},
         "free_train", "practicepop_ft.png", "2", "", 0, 5},
        {"paid, critical, another task", paidLeap, {{"status", 2}, {"type", 3}, {"plan", 4}, {"value", 5}}, "cost",
         "diamond.png", "10", "common_crit4.png", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        reply("practice", "go_leap", c.reply);
        (*gameData.HERO_INFO)["daily_task"] = c.task;
        TrainingHallLayer* h = open();
        ASSERT_NE(h, nullptr);
        Fired gold, combat, daily;
        count("updataGold", gold);
        count("zlupdataCombatNumber", combat);
        count("updataDailyTask", daily);
        const long long before = notices();
        leapUntilShown();
        EXPECT_EQ(lastField("practice", "go_leap", "gid"), "11");
        EXPECT_EQ(gold.last, 470);
        EXPECT_EQ(combat.n, c.combats);
        EXPECT_EQ(daily.n, c.dailyPlan.is_null() ? 0 : 1);
        if (!c.dailyPlan.is_null()) {
            EXPECT_EQ(daily.last["plan"], c.dailyPlan);
        }
        const std::string caption = std::string(c.caption) == "cost" ? STRING.text("cost") + "：" : STRING.text(c.caption);
        EXPECT_EQ(text(std::string(H) + "leap_caption"), caption);
        EXPECT_TRUE(showsFrame(std::string(H) + "leap_icon", c.icon));
        EXPECT_EQ(text(std::string(H) + "leap_count"), c.count);
        EXPECT_EQ(text(std::string(H) + "train_exp"), "900/1000");
        EXPECT_EQ(text(std::string(H) + "gain_text"), StringTable::fill(STRING.text("exp_add"), {"400"}));
        engine::Node* crit = node(std::string(H) + "crit");
        // The critical picture is a node that exists only for a hit, so with hit 0 its absence is
        // checked and not just its visibility.
        EXPECT_EQ(crit != nullptr, *c.crit != 0);
        if (crit) {
            EXPECT_TRUE(showsFrame(std::string(H) + "crit", c.crit));
        }
        // The price for the next leap is stored from the reply's next field in both rounds, even
        // while free leaps are left and the screen shows their count.
        EXPECT_EQ(cache()["leap"], 10);
        EXPECT_EQ(hero(1)["exp"], 900);
        // The bar itself needs only 0.05 s from 0.8 to 0.9; the rest of the time lets the training
        // frames end as well. Only then is the button bright again and the one report complete.
        harness->run(0.6f);
        EXPECT_TRUE(leapButton()->isBright());
        EXPECT_EQ(notices() - before, 1);
    }
}

// A combat total that is text and a gold value that is an array must not reach the listeners, yet
// the rest of the reply still counts: the hero's experience becomes 900.
TEST_F(Leap, OddlyTypedTotalsFireNothing) {
    reply("practice", "go_leap", {{"status", 1}, {"combat", "lots"}, {"info", leapInfo({{"gold", json::array()}})}});
    ASSERT_NE(open(), nullptr);
    Fired gold, combat;
    count("updataGold", gold);
    count("zlupdataCombatNumber", combat);
    leapUntilShown();
    EXPECT_EQ(gold.n, 0);
    EXPECT_EQ(combat.n, 0);
    EXPECT_EQ(hero(1)["exp"], 900);
}

// A full bar takes 0.5 s, so a part of it takes its share. From 0.8 to full is 0.1 s, the whole of
// level 21 is 0.5 s, and 0.25 of level 22 is 0.125 s, 0.725 s in all. At 0.35 s the bar is thus
// 0.25 s into level 21, which is half full.
TEST_F(Leap, TheBarStepsALevelPerFullBarAtHalfASecondEach) {
    const json trainee = heroEntry(21, 1, 9);  // 80 of 100: the bar at 0.8
    reply("practice", "go_leap", {{"status", 1}, {"info", leapInfo({{"level", 22}, {"exp", 25}, {"levelupexp", 100}})}});
    TrainingHallLayer* h = open(hallWith(world(), {{"1", trainee}}, {{"1", placeEntry(9, 21, 600)}}));
    ASSERT_NE(h, nullptr);
    ASSERT_FLOAT_EQ(barScale(), 0.8f);
    leapUntilShown();
    const std::string box = std::string(H) + "train_level", heading = std::string(H) + "train_lv";
    struct Sample {
        float at;  // seconds since the reply
        float scale;
        const char* level;
        bool effect;  // the training frames still up
    };
    // 0.1 s to full, level 21; 0.5 s to full, level 22; 0.125 s to 0.25.
    const Sample samples[] = {{0.05f, 0.9f, "20", true},  {0.35f, 0.5f, "21", true}, {0.45f, 0.7f, "21", true},
                              {0.55f, 0.9f, "21", false}, {0.66f, 0.1f, "22", false}, {0.8f, 0.25f, "22", false}};
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The sample times count from the reply, so only the difference to the last sample is run;
        // the table has to stay in rising order.
        harness->run(s.at - now);
        now = s.at;
        EXPECT_NEAR(barScale(), s.scale, 0.07f);  // a frame either way
        EXPECT_EQ(text(box), s.level);
        EXPECT_EQ(text(heading), std::string("Lv.") + s.level);
        EXPECT_EQ(node(std::string(H) + "train_effect") != nullptr, s.effect);
    }
    EXPECT_TRUE(leapButton()->isBright());
}

// Hero 1's leap goes up two levels and ends at the rebirth point, but hero 2 is on screen by then.
// The animation's end must still brighten the button and report once, without opening the rebirth
// panel or writing level 22 over hero 2's 20 and its bar at 0.8.
TEST_F(Leap, AnotherHeroSelectedMidLeapKeepsItsOwnPanel) {
    reply("practice", "go_leap", {{"status", 1}, {"info", leapInfo({{"level", 22}, {"exp", 100}, {"isturn", 1}})}});
    TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, 1, 9)}, {"2", heroEntry(22, 1, 8)}},
                                         {{"1", placeEntry(9, 21, 600)}, {"2", placeEntry(8, 22, 600)}}));
    ASSERT_NE(h, nullptr);
    leapUntilShown();
    tapFrame(2);
    // Taken after the frame tap, which reports too; what is left to count is the report at the
    // animation's end.
    const long long before = notices();
    harness->run(2.0f);
    EXPECT_TRUE(leapButton()->isBright());
    EXPECT_EQ(notices() - before, 1);
    EXPECT_TRUE(shown(std::string(H) + "train_panel"));
    EXPECT_EQ(text(std::string(H) + "train_level"), "20");
    EXPECT_FLOAT_EQ(barScale(), 0.8f);
}

// The reply's isturn is kept in the hero's record, so going to hero 2 and back still leads to the
// rebirth panel. The ratio is not: 22 shows right after the leap, and 10 from the record once the
// hero is chosen again.
TEST_F(Leap, ALeapToTheRebirthPointEndsOnTheRebirthPanelAndKeepsChoosingIt) {
    reply("practice", "go_leap", {{"status", 1}, {"info", leapInfo({{"isturn", 1}, {"ratio", 22}})}});
    TrainingHallLayer* h = open();
    ASSERT_NE(h, nullptr);
    leapUntilShown();
    harness->run(0.6f);
    EXPECT_TRUE(shown(std::string(H) + "turn_panel"));
    EXPECT_FALSE(shown(std::string(H) + "train_panel"));
    EXPECT_EQ(lastHint(), STRING.text("now_turn"));
    EXPECT_EQ(text(std::string(H) + "turn_text"), StringTable::fill(STRING.text("next_turn"), {"22"}));
    tapFrame(2);
    tapFrame(1);
    EXPECT_TRUE(shown(std::string(H) + "turn_panel"));
    // The entry keeps the opening reply's number.
    EXPECT_EQ(text(std::string(H) + "turn_text"), StringTable::fill(STRING.text("next_turn"), {"10"}));
}

// Status 3, the level ceiling, still makes the report that a finished leap would make; the other
// refusals make none. In no case may the button turn grey, since no animation follows that would
// brighten it again.
TEST_F(Leap, RefusalsShowTheirHintAndOnlyTheCeilingReports) {
    struct Case {
        json reply;
        const char* hint;
        long long reports;
    };
    const Case cases[] = {{{{"status", 3}}, "lv_is_ceiling", 1},        {{{"status", 4}}, "only_practice_can_tufei", 0},
                          {{{"status", -6}}, "get_practice_rule_fail", 0}, {{{"status", -8}}, "get_hero_info_fail", 0},
                          {{{"status", 9}}, "undefined_error", 0},       {{{"status", 1}, {"info", "x"}}, "undefined_error", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        runMainScene();
        reply("practice", "go_leap", c.reply);
        ASSERT_NE(open(), nullptr);
        const json before = cache();
        const long long reports = notices();
        tapHall("leap_btn");
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(notices() - reports, c.reports);
        EXPECT_EQ(cache(), before);
        EXPECT_TRUE(leapButton()->isBright());
    }
}

// A hero due for rebirth shows the rebirth panel first whether training or resting. Once reborn,
// at level 1 with turn 1, the panel follows ispractice: the training hero keeps its place and
// shows 0/100, the resting one gets the durations.
TEST_F(Leap, ARebirthEndsOnTheTrainingPanelOrForARestingHeroOnTheDurations) {
    struct Case {
        const char* what;
        long long ispractice;
        const char* panel;
    };
    const Case cases[] = {{"training", 1, "train_panel"}, {"resting", 0, "rule_panel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, c.ispractice, c.ispractice ? 9 : 0, 1)}},
                                             {{"1", placeEntry(9, c.ispractice ? 21 : 0, 600)}}));
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(shown(std::string(H) + "turn_panel"));
        Fired combat;
        count("zlupdataCombatNumber", combat);
        tapHall("turn_btn");
        EXPECT_EQ(lastField("practice", "turn", "gid"), "21");
        EXPECT_EQ(lastHint(), STRING.text("turn_success"));
        EXPECT_EQ(combat.last, 16800);
        EXPECT_TRUE(shown(std::string(H) + c.panel));
        EXPECT_FALSE(shown(std::string(H) + "turn_panel"));
        EXPECT_EQ(hero(1)["isturn"], 0);
        EXPECT_EQ(hero(1)["turn"], 1);
        // Each panel has its own level label, so the one on the panel now showing is read.
        EXPECT_EQ(text(std::string(H) + (c.ispractice ? "train_lv" : "rule_lv")), "Lv.1");
        EXPECT_EQ(h->ruleShown(), c.ispractice == 0);
        if (c.ispractice) {
            EXPECT_EQ(text(std::string(H) + "train_exp"), "0/100");
        }
    }
}

// A refused rebirth leaves the record as it was and the panel open, so the player can try again.
// Hero 3 is selected first because it is the one due for rebirth.
TEST_F(Leap, RebirthRefusals) {
    const std::pair<int, const char*> cases[] = {{2, "lv_is_200"}, {3, "lv_not_enough"}, {-3, "turn_fail"}, {7, "undefined_error"}};
    for (const auto& [status, key] : cases) {
        SCOPED_TRACE(status);
        runMainScene();
        reply("practice", "turn", {{"status", status}});
        ASSERT_NE(open(), nullptr);
        tapFrame(3);
        const json before = cache();
        tapHall("turn_btn");
        EXPECT_EQ(lastHint(), STRING.text(key));
        EXPECT_EQ(cache(), before);
        EXPECT_TRUE(shown(std::string(H) + "turn_panel"));
    }
}

}  // namespace
