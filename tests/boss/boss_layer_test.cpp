// The world boss as the player meets it over the real router and the sample world: the running
// boss with its countdown, cooldown, power-up and fight, the refresh after a fight, and the finish
// screen with its claim; every refusal, unreadable reply and transport failure.
#include "hero/HeroFixture.h"

#include <cmath>

#include "combat/CombatScene.h"
#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "ui/boss/BossFinishLayer.h"
#include "ui/boss/BossLayer.h"

namespace {

// Plays the world boss screens against a test server whose replies each test scripts, then reads
// labels, requests, hints and events back. Opening goes through the router, which asks for index
// itself: a running boss builds BossLayer, which asks index a second time, while a finished one
// leads straight to BossFinishLayer. So open queues two replies, and the finish tests queue one. A
// later refresh goes through updataLayer, which the tests call themselves. Checks after a tap or
// refresh wait for settle, since the answer arrives later.
class Boss : public HeroFixture {
protected:
    BossLayer* boss() const { return dynamic_cast<BossLayer*>(node("BossLayer")); }
    BossFinishLayer* finish() const { return dynamic_cast<BossFinishLayer*>(node("BossFinishLayer")); }
    // The router's reply, then the screen's own.
    BossLayer* open(const json& first, const json& second) {
        // The queue is answered in order, so first goes to the router and second to the screen it
        // builds. The result is null if the router opened something other than the boss screen.
        server->queueReply("worldboss", "index", first.dump());
        server->queueReply("worldboss", "index", second.dump());
        ui().openui("fu_40");
        settle();
        return boss();
    }
    BossLayer* open(const json& state) { return open(state, state); }
    json state(const json& changes = json::object()) const {
        json s = worldReply("worldboss", "index");
        // update replaces whole top-level fields, so changing my or reward drops all of its sample
        // keys. A case's empty {} arrives as null, which update would reject, hence the test for
        // an object.
        if (changes.is_object()) s.update(changes);
        return s;
    }
    json over(const json& changes = json::object()) const {
        json s = json::parse(fixtures::read("teamdungeon/boss_over.json"));
        if (changes.is_object()) s.update(changes);
        return s;
    }
    size_t sent(const char* m) const { return server->requestsFor("worldboss", m).size(); }
    ConfirmDialog* dialog(const std::string& name) const { return dynamic_cast<ConfirmDialog*>(node(name)); }
    bool hinted(const std::string& text) const {
        for (const std::string& h : hintTexts())
            if (h == text) return true;
        return false;
    }
    void count(const char* event, std::vector<json>& got) {
        // got is held by reference, so it must outlive any firing of the event. A call without an
        // argument is kept as null, which makes the size the number of firings.
        Global::baseMgr->registerFn(event, [&got](const json* a) { got.push_back(a ? *a : json()); });
    }
};

// Both index requests are counted, the router's and the screen's. Two seconds of running take the
// countdown from 01:00:00 to 00:59:58. The guide's window stack stays empty although the screen is
// open.
TEST_F(Boss, OpensFromTheRouterAsksAgainAndShowsTheRunningBoss) {
    BossLayer* s = open(state());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sent("index"), 2u);
    EXPECT_EQ(s->getLocalZOrder(), 10);
    EXPECT_EQ(text("BossLayer/countdown_lbl"), "01:00:00");
    EXPECT_EQ(text("BossLayer/powerup_lbl"), "10%");
    EXPECT_EQ(text("BossLayer/silver_price"), "20000");
    EXPECT_EQ(text("BossLayer/gold_price"), "20");
    EXPECT_EQ(text("BossLayer/top_name_1"), "赵云");
    EXPECT_EQ(text("BossLayer/top_hit_3"), "870500");
    EXPECT_EQ(text("BossLayer/my_rank"), "12");
    EXPECT_EQ(text("BossLayer/my_hit"), "35000");
    EXPECT_EQ(text("BossLayer/start_lbl"), STRING.text("start_fight"));
    EXPECT_TRUE(s->ticking());
    EXPECT_TRUE(Global::guide->winStack().empty());
    harness->run(2.0f);
    EXPECT_EQ(text("BossLayer/countdown_lbl"), "00:59:58");
    screenshot("boss_layer", "boss-screens");
    ASSERT_TRUE(harness->tap("BossLayer/close_btn"));
    settle();
    EXPECT_EQ(boss(), nullptr);
}

// The lists have none, one and two entries, the last as an object keyed from 1 instead of an
// array. Places past the end must show the placeholder and 0, on the finish screen for each list
// and on the boss screen for the empty one.
TEST_F(Boss, ShortTopListsShowThePlaceholderOnBothScreens) {
    const json tops[] = {json::array(), json::array({{{"nickname", "赵云"}, {"hit", 9}}}),
                         json{{"1", {{"nickname", "赵云"}, {"hit", 9}}}, {"2", {{"nickname", "关羽"}, {"hit", "7"}}}}};
    for (const json& top : tops) {
        SCOPED_TRACE(top.dump());
        const size_t have = jsonListSize(top);
        runMainScene();
        ASSERT_NE(open(state({{"top", top}})), nullptr);
        runMainScene();
        server->queueReply("worldboss", "index", over({{"top", top}}).dump());
        ui().openui("fu_40");
        settle();
        ASSERT_NE(finish(), nullptr);
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            if (static_cast<size_t>(i) <= have) continue;
            EXPECT_EQ(text("BossFinishLayer/top_name_" + n), STRING.text("no_word"));
            EXPECT_EQ(text("BossFinishLayer/top_hit_" + n), "0");
        }
    }
    // And on the boss screen.
    runMainScene();
    ASSERT_NE(open(state({{"top", json::array()}})), nullptr);
    EXPECT_EQ(text("BossLayer/top_name_2"), STRING.text("no_word"));
    EXPECT_EQ(text("BossLayer/top_hit_2"), "0");
}

// The cooldown of 3 s arrives as text. Each pass checks the label and then lets one second go by,
// so the rows are seconds 0 to 4. clock().now is 1 while the cooldown runs and 0 once it has
// ended, and the last row shows that the label then stays put.
TEST_F(Boss, ARevivingCooldownCountsDownOnTheStartButton) {
    BossLayer* s = open(state({{"cd", "3"}}));
    ASSERT_NE(s, nullptr);
    const std::pair<std::string, int> seen[] = {
        {"00:00:03", 1}, {"00:00:02", 1}, {"00:00:01", 1}, {STRING.text("start_fight"), 0}, {STRING.text("start_fight"), 0}};
    for (const auto& [label, now] : seen) {
        SCOPED_TRACE(label);
        EXPECT_EQ(text("BossLayer/start_lbl"), label);
        EXPECT_EQ(s->clock().now, now);
        harness->run(1.0f);
    }
}

// Four seconds pass at zero: the label does not go below it, no finish screen opens and no third
// index request is sent, so the clock alone does not end the boss.
TEST_F(Boss, ACountdownOfZeroIsHeld) {
    BossLayer* s = open(state({{"countdown", 0}}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text("BossLayer/countdown_lbl"), "00:00:00");
    harness->run(4.0f);
    EXPECT_EQ(text("BossLayer/countdown_lbl"), "00:00:00");
    EXPECT_EQ(finish(), nullptr);
    EXPECT_EQ(sent("index"), 2u);
}

TEST_F(Boss, TheFightSendsTheReviveFlagAsItStandsWhenItGoesOut) {
    struct Case {
        const char* what;
        int cd;
        float waitBeforeConfirm;  // -1: no confirmation asked
        bool confirm;
        const char* now;  // nullptr: nothing sent
    };
    const Case cases[] = {
        {"free fight at once", 0, -1, false, "0"},
        {"during the cooldown, confirmed", 30, 0, true, "1"},
        {"during the cooldown, dialog closed", 30, 0, false, nullptr},
        {"confirmed after the cooldown ended", 1, 2.5f, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // Cleared for each row so that the battle count covers this row alone.
        server->clearRequests();
        BossLayer* s = open(state({{"cd", c.cd}}));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(harness->tap("BossLayer/start_btn"));
        settle();
        if (c.waitBeforeConfirm >= 0) {
            ASSERT_NE(dialog("revive_confirm"), nullptr);
            harness->run(c.waitBeforeConfirm);
            ASSERT_TRUE(harness->tap(c.confirm ? "revive_confirm/right_btn" : "revive_confirm/close_btn"));
            settle();
        }
        if (!c.now) {
            EXPECT_EQ(sent("battle"), 0u);
            continue;
        }
        ASSERT_EQ(sent("battle"), 1u);
        EXPECT_EQ(lastField("worldboss", "battle", "now"), c.now);
        EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
        // The boss screen is left here as a weak reference, through which it can be refreshed
        // after the fight, and its clock stands still while the combat scene is on top.
        EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock().get(), s);
        EXPECT_FALSE(s->ticking());
    }
}

TEST_F(Boss, TheReviveQuestionNamesTheDiamondPrice) {
    ASSERT_NE(open(state({{"cd", 20}, {"cdcost", "15"}})), nullptr);
    ASSERT_TRUE(harness->tap("BossLayer/start_btn"));
    settle();
    auto* d = dialog("revive_confirm");
    ASSERT_NE(d, nullptr);
    auto* content = dynamic_cast<engine::Label*>(engine::ui::findWidget(d, "content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getString(), StringTable::fill(STRING.text("revive"), {"15"}));
}

// The router's reply describes a running boss, but the screen's own says it has not begun. Until
// its own answer arms it, the start button sends nothing and does not ask about a revive.
TEST_F(Boss, TheStartButtonWaitsForTheScreensOwnAnswer) {
    BossLayer* s = open(state(), json{{"status", 3}});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(hinted(STRING.text("boss_have_not_begin")));
    EXPECT_FALSE(s->armed());
    EXPECT_FALSE(s->ticking());
    ASSERT_TRUE(harness->tap("BossLayer/start_btn"));
    settle();
    EXPECT_EQ(sent("battle"), 0u);
    EXPECT_EQ(node("revive_confirm"), nullptr);
}

// The third index request comes from updataLayer and not from popScene, which is why the total is
// 3. Both clocks start again from the new values: 120 s reads 00:02:00 and the cooldown of 5 s
// reads 00:00:05.
TEST_F(Boss, BackFromTheFightTheCountdownRestartsFromTheRefresh) {
    BossLayer* s = open(state({{"cd", 0}}));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("BossLayer/start_btn"));
    settle();
    ASSERT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
    engine::Director::instance().popScene();
    settle();
    reply("worldboss", "index", state({{"countdown", 120}, {"cd", 5}, {"my", {{"rank", 3}, {"hit", "99000"}}}}));
    auto mark = gameData.COMBAT_UPDATA_LAYER.lock();
    ASSERT_EQ(mark.get(), s);
    s->updataLayer(jsonNull());
    settle();
    EXPECT_EQ(sent("index"), 3u);
    EXPECT_TRUE(s->ticking());
    EXPECT_EQ(text("BossLayer/countdown_lbl"), "00:02:00");
    EXPECT_EQ(text("BossLayer/start_lbl"), "00:00:05");
    EXPECT_EQ(text("BossLayer/my_rank"), "3");
}

// Each of these outcomes stops the clock and leaves the boss screen in place; a finished boss also
// puts the finish screen above it. The status may be a number or text, and a reply without one
// counts as a failed entry. The two transport rows expect no hint.
TEST_F(Boss, ARefreshByStatus) {
    struct Case {
        const char* what;
        json reply;
        standin::Fault fault;
        std::string hint;  // "" none
        bool finishAbove;
    };
    const Case cases[] = {
        {"over: the finish screen above", json::parse(fixtures::read("teamdungeon/boss_over.json")), standin::Fault::None, "", true},
        {"not begun", {{"status", 3}}, standin::Fault::None, "boss_have_not_begin", false},
        {"closed", {{"status", "4"}}, standin::Fault::None, "boss_closed", false},
        {"tomorrow", {{"status", 5}}, standin::Fault::None, "come_tomorrow", false},
        {"another status", {{"status", 9}}, standin::Fault::None, "boss_enter_fail", false},
        {"no status", json::array({1, 2}), standin::Fault::None, "boss_enter_fail", false},
        {"unreadable", nullptr, standin::Fault::NotJson, "", false},
        {"lost on the way", nullptr, standin::Fault::HttpError, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearReplies();
        BossLayer* s = open(state());
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->ticking());
        if (c.fault != standin::Fault::None)
            server->setFault("worldboss", "index", {c.fault, 500});
        else
            reply("worldboss", "index", c.reply);
        s->updataLayer(jsonNull());
        settle();
        EXPECT_FALSE(s->ticking());
        EXPECT_EQ(boss(), s);
        if (!c.hint.empty()) EXPECT_TRUE(hinted(STRING.text(c.hint))) << testing::PrintToString(hintTexts());
        BossFinishLayer* f = finish();
        EXPECT_EQ(f != nullptr, c.finishAbove);
        if (f) EXPECT_EQ(f->getLocalZOrder(), 10);
        // The fault would otherwise hit the next row's opening as well, whose two index requests
        // have to succeed.
        server->setFault("worldboss", "index", {});
    }
}

TEST_F(Boss, ARefreshAnsweredAfterTheCloseChangesNothing) {
    server->queueReply("worldboss", "index", state().dump());
    server->queueReply("worldboss", "index", over().dump());
    ui().openui("fu_40");
    // The router's reply: the screen is built and asks again.
    for (int i = 0; i < 10 && !boss(); ++i) harness->step(1.0f / 60);
    BossLayer* s = boss();
    ASSERT_NE(s, nullptr);
    // Its spinner is up; the screen goes another way (the back key, a new scene).
    s->removeFromParent();
    // The frame-by-frame loop above stops as soon as the screen exists, before its own reply is
    // handled. The reply still due describes a finished boss, and with the screen removed it must
    // open no finish screen and show no hint.
    settle();
    EXPECT_EQ(boss(), nullptr);
    EXPECT_EQ(finish(), nullptr);
    EXPECT_TRUE(hintTexts().empty());
}

// The gold field picks the price: 0 for silver, 1 for diamonds. The percentage and the event are
// independent: the third row has a powerup but no total, so the label goes to 30% and no event
// fires. In the last row powerup is an array, not a number, and the label keeps its 10%.
TEST_F(Boss, PowerUpPaysEitherPriceAndShowsTheNewPercentage) {
    struct Case {
        const char* button;
        const char* gold;
        json reply;
        const char* event;  // the total fired; nullptr none
        std::string percent;
        std::string hint;
    };
    const Case cases[] = {
        {"silver_btn", "0", {{"status", 1}, {"powerup", 20}, {"all_silver", "180000"}}, "updataSilver", "20%", ""},
        {"gold_btn", "1", {{"status", 1}, {"powerup", "30"}, {"all_gold", 480}}, "updataGold", "30%", ""},
        {"gold_btn", "1", {{"status", 1}, {"powerup", "30"}}, nullptr, "30%", ""},
        {"gold_btn", "1", {{"status", 2}}, nullptr, "10%", ""},  // the offer to buy diamonds
        {"silver_btn", "0", {{"status", 3}}, nullptr, "10%", ""},
        {"silver_btn", "0", {{"status", 4}}, nullptr, "10%", "plus_touch_top"},
        {"gold_btn", "1", {{"status", 7}}, nullptr, "10%", "undefined_error"},
        {"silver_btn", "0", {{"status", 1}, {"powerup", {1}}}, nullptr, "10%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.reply.dump());
        runMainScene();
        server->clearRequests();
        std::vector<json> silver, gold;
        count("updataSilver", silver);
        count("updataGold", gold);
        ASSERT_NE(open(state()), nullptr);
        reply("worldboss", "powerup", c.reply);
        ASSERT_TRUE(harness->tap("BossLayer/" + std::string(c.button)));
        settle();
        EXPECT_EQ(lastField("worldboss", "powerup", "gold"), c.gold);
        EXPECT_EQ(text("BossLayer/powerup_lbl"), c.percent);
        EXPECT_EQ(silver.size(), c.event && std::string(c.event) == "updataSilver" ? 1u : 0u);
        EXPECT_EQ(gold.size(), c.event && std::string(c.event) == "updataGold" ? 1u : 0u);
        if (!c.hint.empty()) EXPECT_TRUE(hinted(STRING.text(c.hint)));
        // The prices stay until the next refresh.
        EXPECT_EQ(text("BossLayer/silver_price"), "20000");
        server->clearReplies();
    }
}

// Status 2 builds its text from the seconds in info.cd, so 30 is put between two table texts. A
// status that is not a number is treated like an unknown one. The screen stays and its clock keeps
// running, unlike after a refused refresh.
TEST_F(Boss, ARefusedFightShowsItsText) {
    struct Case {
        json reply;
        std::string hint;
    };
    const Case cases[] = {
        {{{"status", 2}, {"info", {{"cd", "30"}}}}, STRING.text("wait_cd") + "30" + STRING.text("second")},
        {{{"status", 5}}, STRING.text("boss_closed")},
        {{{"status", 4}}, STRING.text("undefined_error")},
        {{{"status", "x"}}, STRING.text("undefined_error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        runMainScene();
        BossLayer* s = open(state());
        ASSERT_NE(s, nullptr);
        reply("worldboss", "battle", c.reply);
        ASSERT_TRUE(harness->tap("BossLayer/start_btn"));
        settle();
        EXPECT_TRUE(hinted(c.hint)) << testing::PrintToString(hintTexts());
        EXPECT_EQ(boss(), s);
        EXPECT_TRUE(s->ticking());
        server->clearReplies();
    }
}

// The get fields hold an amount for each kind, and a missing or zero one does not count as paid. A
// get3 of 2 gives rune3.png with the amount 2, whereas a get1 of 0 leaves the icon hidden and the
// amount empty. A powerup of 0 hides its label.
TEST_F(Boss, TheFinishScreenShowsTheFirstKindPaid) {
    struct Case {
        const char* what;
        json changes;
        bool icon;
        std::string frame, amount, powerup;
        bool powerShown, lastHit;
    };
    const Case cases[] = {
        {"rune 2 of three kinds", {}, true, "rune2.png", "30", "x15%", true, true},
        {"power-up 0, no last hit",
         {{"powerup", 0}, {"reward", {{"rank", 4}, {"hit", 10}, {"silver", 500}, {"get3", 2}, {"lasthit", "0"}}}},
         true, "rune3.png", "2", "", false, false},
        {"nothing paid but silver",
         {{"reward", {{"rank", 4}, {"hit", 10}, {"silver", 500}, {"get1", 0}, {"lasthit", 1}}}},
         false, "", "", "x15%", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->queueReply("worldboss", "index", over(c.changes).dump());
        ui().openui("fu_40");
        settle();
        BossFinishLayer* f = finish();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(shown("BossFinishLayer/reward_icon"), c.icon);
        if (c.icon) EXPECT_TRUE(showsFrame("BossFinishLayer/reward_icon", c.frame));
        EXPECT_EQ(text("BossFinishLayer/reward_num"), c.amount);
        EXPECT_EQ(shown("BossFinishLayer/powerup_lbl"), c.powerShown);
        if (c.powerShown) EXPECT_EQ(text("BossFinishLayer/powerup_lbl"), c.powerup);
        EXPECT_EQ(shown("BossFinishLayer/lasthit_mark"), c.lastHit);
        EXPECT_EQ(text("BossFinishLayer/out_rank"), text("BossFinishLayer/rank_lbl"));
        EXPECT_EQ(text("BossFinishLayer/out_hit"), text("BossFinishLayer/hit_lbl"));
    }
    engine::Node* glow = node("BossFinishLayer/glow");
    ASSERT_NE(glow, nullptr);
    const float before = glow->getRotation();
    harness->run(5.0f);
    // In 5 s the glow turns half a circle, 36 degrees a second. Adding 720 before fmod keeps the
    // value positive if the angle has wrapped: a difference of -180 becomes 540 and then 180.
    EXPECT_NEAR(std::fmod(glow->getRotation() - before + 720.0f, 360.0f), 180.0f, 1.0f);
    screenshot("boss_finish_layer", "boss-screens");
}

// A refusal closes the screen just as a payment does, with a hint on top; the lost reply is the
// one row that leaves it open. The diamond event depends on all_gold being in the reply, so the
// second paid row fires the silver event alone.
TEST_F(Boss, TheClaimClosesTheFinishScreenWhateverItAnswers) {
    struct Case {
        const char* what;
        json reply;
        standin::Fault fault;
        bool closes;
        int silverEvents, goldEvents;
        std::string hint;
    };
    const Case cases[] = {
        {"paid", {{"status", 1}, {"reward", {{"all_silver", "230000"}, {"all_gold", 505}, {"silver", 50000}, {"get2", "31"}}}},
         standin::Fault::None, true, 1, 1, ""},
        {"paid without diamonds", {{"status", 1}, {"reward", {{"all_silver", 230000}, {"silver", 50000}, {"get2", 31}}}},
         standin::Fault::None, true, 1, 0, ""},
        {"refused", {{"status", 2}}, standin::Fault::None, true, 0, 0, "undefined_error"},
        {"lost on the way", nullptr, standin::Fault::HttpError, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearReplies();
        std::vector<json> silver, gold;
        count("updataSilver", silver);
        count("updataGold", gold);
        server->queueReply("worldboss", "index", over().dump());
        ui().openui("fu_40");
        settle();
        ASSERT_NE(finish(), nullptr);
        if (c.fault != standin::Fault::None)
            server->setFault("worldboss", "reward", {c.fault, 500});
        else
            reply("worldboss", "reward", c.reply);
        ASSERT_TRUE(harness->tap("BossFinishLayer/claim_btn"));
        settle();
        EXPECT_EQ(finish() == nullptr, c.closes);
        EXPECT_EQ(static_cast<int>(silver.size()), c.silverEvents);
        EXPECT_EQ(static_cast<int>(gold.size()), c.goldEvents);
        if (!c.hint.empty()) EXPECT_TRUE(hinted(STRING.text(c.hint)));
        if (c.silverEvents) {
            // The total is text in one paid row and a number in the other, and jsonToInt reads
            // both as 230000.
            EXPECT_EQ(jsonToInt(silver.front()), 230000);
            // The toast: the chosen kind's icon with the claim's own amount, then the silver.
            EXPECT_TRUE(showsFrame("reward_toast/toast_icon", "rune2.png"));
            auto* amount = dynamic_cast<engine::Label*>(node("reward_toast/toast_amount"));
            ASSERT_NE(amount, nullptr);
            // The 31 is get2 from the claim's reply, not the 30 that the finish screen showed from
            // the index reply.
            EXPECT_EQ(amount->getString(), "31");
            auto* paid = dynamic_cast<engine::Label*>(node("reward_toast/toast_silver"));
            ASSERT_NE(paid, nullptr);
            EXPECT_EQ(paid->getString(), "50000");
        }
        server->setFault("worldboss", "reward", {});
    }
}

// Neither the index reply nor the claim has a get field, so there is no kind to show and the toast
// leaves its icon node out altogether.
TEST_F(Boss, AClaimWithNoKindPaidToastsTheSilverOnly) {
    server->queueReply("worldboss", "index", over({{"reward", {{"rank", 4}, {"silver", 500}}}}).dump());
    ui().openui("fu_40");
    settle();
    ASSERT_NE(finish(), nullptr);
    reply("worldboss", "reward", json{{"status", 1}, {"reward", {{"silver", 500}}}});
    ASSERT_TRUE(harness->tap("BossFinishLayer/claim_btn"));
    settle();
    EXPECT_EQ(node("reward_toast/toast_icon"), nullptr);
    EXPECT_NE(node("reward_toast/toast_silver"), nullptr);
}

}  // namespace
