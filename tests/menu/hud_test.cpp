// The HUD as the player meets it: taps and their order, the x button, the back key, hiding and
// showing with the maps' event, the nation panel, and what it holds on and off stage.
#include "menu/MenuFixture.h"

#include "menu/MenuLayout.h"

#include <chrono>

namespace {

using engine::Vec2;
using Hud = MenuFixture;

// The limit is strict: a shift of 9.5 points still opens the page, while one of exactly 10 does
// not. The finger moves sideways only, and it moves and lifts without a frame in between, so the
// distance is judged from where the touch began to where it ended.
TEST_F(Hud, ATouchOpensOnlyWhenItEndsWithinTenPointsOfItsStart) {
    runMain();
    const Vec2 head = centre("head_but");
    const struct {
        float moved;
        bool opens;
    } cases[] = {{0, true}, {9.5f, true}, {10, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        // A fresh recorder for each case lets the count below start from zero without building the
        // scene again.
        Global::uiMgr = std::make_shared<RecordingRouter>();
        harness->touchDown(head);
        harness->step(1.0f / 60);
        harness->touchMove(head + Vec2(c.moved, 0));
        harness->touchUp(head + Vec2(c.moved, 0));
        harness->step(1.0f / 60);
        EXPECT_EQ(openedCount("head_but"), c.opens ? 1u : 0u);
    }
}

// Taps the same two menu items before and after hiding. The first round proves that they work at
// this level and stage, so their silence in the second round can only come from the hiding.
TEST_F(Hud, PanelTapsWorkWhileHiddenAndMenuTapsDoNot) {
    record({{"level", 30}, {"daily_task", {{"status", 1}}}});
    Global::gkManager->MAX_GK = 30;
    runMain();
    harness->tap(centre("menus_6"));
    harness->tap(centre("RC"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"initIntoPage", "fu_6", "fu_57"}));
    // The click counter is not reset with the recorder, so its value is kept here and the check at
    // the end is made on the difference.
    const int before = clicks;
    hud()->hideAllItems();
    // Time for the fade to run out, so the taps that follow meet the hidden state and not a
    // half-faded one.
    harness->step(0.3f);
    Global::uiMgr = std::make_shared<RecordingRouter>();
    const char* const panel[][2] = {{"head_but", "head_but"},   {"email_but", "email_but"}, {"vip_but", "vip_but"},
                                    {"power_box", "add_power"}, {"silver_add", "add_silver"}, {"gold_box", "add_gold"}};
    for (const auto& [widget, key] : panel) {
        harness->tap(centre(widget));
        EXPECT_EQ(openedCount(key), 1u) << widget;
    }
    harness->tap(centre("menus_6"));
    harness->tap(centre("RC"));
    harness->tap(centre("megbox_but"));
    // The total is checked and not the keys: six panel taps have been recorded, so if any of the
    // three menu taps opened a page, under whatever key, the size would be above 6.
    EXPECT_EQ(opened().size(), 6u);
    EXPECT_EQ(clicks, before + 6);
}

// The activity hub opens at both stages and serves as the control, while the pay button opens at 6
// and not at 5.
TEST_F(Hud, TheActivityHubAndThePayButtonOpenTheirKeysThePayButtonFromTheSixthStage) {
    const struct {
        long long maxGk;
        bool pays;
    } cases[] = {{5, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxGk);
        // Must come before runMain, because the pay button follows the stage only when the HUD is
        // drawn in full.
        Global::gkManager->MAX_GK = c.maxGk;
        runMain();
        Global::uiMgr = std::make_shared<RecordingRouter>();
        harness->tap(centre("huodong"));
        harness->tap(centre("topUpMenu"));
        EXPECT_EQ(openedCount("fu_13"), 1u);
        EXPECT_EQ(openedCount("fu_16"), c.pays ? 1u : 0u);
    }
}

// IS_XBUT starts as true. The first tap makes it false, the second comes 0.1 s later and is
// dropped (it would have made it true again), and the third, after another 0.3 s, is taken and
// makes it true.
TEST_F(Hud, TwoQuickTapsOnTheXToggleOnce) {
    runMain();
    const Vec2 x = centre("x_but");
    harness->tap(x);
    harness->step(0.1f);
    harness->tap(x);
    EXPECT_FALSE(gameData.IS_XBUT);
    EXPECT_FALSE(hud()->itemsShown());
    harness->step(0.3f);
    harness->tap(x);
    EXPECT_TRUE(gameData.IS_XBUT);
}

TEST_F(Hud, AHudHitIsNotSeenByTheListenerBelowIt) {
    runMain();
    int ends = 0;
    auto below = engine::TouchListener::create();
    // Claims every touch it is offered, so a count of zero means that the HUD swallowed the touch
    // before it got here.
    below->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    below->onTouchEnded = [&](engine::Touch&, engine::TouchEvent&) { ++ends; };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(below, 3);
    harness->tap(centre("head_but"));
    EXPECT_EQ(openedCount("head_but"), 1u);
    EXPECT_EQ(ends, 0);
    // The control: the same listener does get a tap that misses the HUD, which shows that the zero
    // above was not caused by a listener that never works.
    harness->tap(Vec2(568, 384));  // the map, nothing of the HUD
    EXPECT_EQ(ends, 1);
    // The callback refers to the local counter, so it has to leave the dispatcher before this
    // function returns.
    engine::Director::instance().eventDispatcher().removeListener(below);
}

// What the back key does depends on the state. A tutorial step blocks it even on the day of
// creation, the aggregated SDK shows its own exit in place of the confirmation, and on the
// creation day two presses leave both the picture and the confirmation on the scene.
TEST_F(Hud, BackKey) {
    // Goes through the HUD's own day formatter, so that REGISTER_TIME can match as text. The other
    // cases use a day long past, in the same form without leading zeros.
    const std::string today = menu::dayText(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    struct Case {
        const char* name;
        bool guideStep, createdToday, sdk;
        int presses;
        bool picture, confirm, sdkExit;
    };
    const Case cases[] = {
        {"DuringATutorialStep", true, true, false, 1, false, false, false},
        {"AnyDay", false, false, false, 1, false, true, false},
        {"CreationDayPressedTwice", false, true, false, 2, true, true, false},
        {"AggregatedSdk", false, false, true, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both SDK settings and the registration day are written on every turn, since a value left
        // by the case before would change the outcome of this one.
        APP_DATA.IS_OPEN_SDK = c.sdk;
        APP_DATA.ANY_CHANNEL = c.sdk ? 255 : 0;
        gameData.REGISTER_TIME = c.createdToday ? today : "2001_1_1";
        mainSceneParts().guideStepShown = [&c] { return c.guideStep; };
        // Drops the calls of the previous case. Calls made by the build that follows stay in the
        // list, which is why the check at the end counts one operation by name.
        native.clear();
        MainCityScene* scene = runMain();
        for (int i = 0; i < c.presses; ++i) {
            harness->pressBack();
            // A frame after each press lets its result reach the scene before the next press is
            // sent.
            harness->step(1.0f / 60);
        }
        // Counts the direct children with the tag instead of looking one up, so a layer added
        // twice would show as 2.
        auto count = [&](int tag) {
            return std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                                 [tag](const engine::NodePtr& n) { return n->getTag() == tag; });
        };
        EXPECT_EQ(count(HeroInfoLayer::kRetentionTag), c.picture ? 1 : 0);
        EXPECT_EQ(count(HeroInfoLayer::kExitConfirmTag), c.confirm ? 1 : 0);
        if (c.picture) {
            EXPECT_EQ(scene->getChildByTag(HeroInfoLayer::kRetentionTag)->getLocalZOrder(), 100);
        }
        if (c.confirm) {
            // 200 against the picture's 100: when both are up, the confirmation lies over the
            // picture.
            EXPECT_EQ(scene->getChildByTag(HeroInfoLayer::kExitConfirmTag)->getLocalZOrder(), 200);
        }
        EXPECT_EQ(native.count("androidBackBtu"), c.sdkExit ? 1u : 0u);
    }
}

// The back key by itself only registers the event. The application still runs after the press, and
// it ends when "exit_game" is applied, as the confirmation would do.
TEST_F(Hud, ConfirmingTheExitCallsTheNativeHookThenEndsTheApplication) {
    APP_DATA.IS_XOCDE = true;
    runMain();
    harness->pressBack();
    harness->step(1.0f / 60);
    // An assertion that stops the test, because without the event the steps below would have
    // nothing to run.
    ASSERT_TRUE(Global::baseMgr->isRegistered("exit_game"));
    EXPECT_FALSE(engine::Director::instance().isEnded());
    Global::baseMgr->applyFn("exit_game");
    const auto hooks = native.callsOf("callJavaFunc");
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(hooks[0].args, std::vector<std::string>{"8"});
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

// Unlike the tap test, this one keeps a single scene, so it shows when the stage is read: changing
// MAX_GK from 5 to 6 moves nothing by itself, and the button appears with the redraw event.
TEST_F(Hud, ThePayButtonShowsFromHighestStageSix) {
    Global::gkManager->MAX_GK = 5;
    runMain();
    EXPECT_FALSE(shown("topUpMenu"));
    Global::gkManager->MAX_GK = 6;
    EXPECT_FALSE(shown("topUpMenu"));  // until the next full redraw
    Global::baseMgr->applyFn("zlupdataUIData");
    EXPECT_TRUE(shown("topUpMenu"));
}

// The scene is started at place 3 with a stage, and then the record is replaced as a poll would do
// it. The redraw must keep the place and the column that belongs to it, and not fall back to the
// home city's.
TEST_F(Hud, ARecordPollOnTheStageMapKeepsTheStageColumn) {
    runMain(3, std::make_shared<json>(json{{"id", 2}, {"ID", 1}}));
    record({{"level", 40}, {"act", 50}, {"act_limit", 80}});
    Global::baseMgr->applyFn("zlupdataUIData");
    EXPECT_EQ(gameData.LOCATION[0], 3);
    EXPECT_TRUE(shown("menus_1"));
    EXPECT_TRUE(shown("menus_2"));
    EXPECT_FALSE(shown("menus_3"));
    auto* power = dynamic_cast<engine::ui::Text*>(node("power_lbl"));
    ASSERT_NE(power, nullptr);
    // Proves that the redraw took the new record, without which the unchanged column above would
    // say nothing.
    EXPECT_EQ(power->getString(), "50/80");
}

TEST_F(Hud, HidingAndShowingTellTheMapsAndEndWithAFullRedraw) {
    record({{"level", 30}, {"act", 10}, {"act_limit", 80}});
    runMain();
    std::vector<json> told;
    // Registered after the build, so the list holds only what the hiding and showing below report.
    Global::baseMgr->registerFn("ZLhideOrShowButton", [&](const json& shownArg) { told.push_back(shownArg); });
    hud()->hideAllItems();
    hud()->hideAllItems();  // already hidden: nothing more
    harness->step(0.3f);
    EXPECT_EQ(told, std::vector<json>{false});
    EXPECT_FALSE(hud()->bShow());
    // The activity icons are moved far off the stage instead of being faded, and showing brings
    // them back to 0.
    EXPECT_EQ(node("activityLayer")->getPositionX(), 5000);
    EXPECT_EQ(node("menus_6")->getOpacity(), 0);
    EXPECT_TRUE(shown("menus_6"));  // fading only: the gate still decides
    EXPECT_FALSE(shown("ZX_list"));

    (*gameData.HERO_INFO)["act"] = 60;
    // The power was changed in the record without any event while the items were hidden. The text
    // can turn from 10/80 to 60/80 only if showing ends in a full redraw.
    harness->tap(centre("x_but"));
    harness->step(0.3f);
    EXPECT_EQ(told, (std::vector<json>{false, true}));
    EXPECT_TRUE(gameData.IS_XBUT);
    EXPECT_EQ(node("activityLayer")->getPositionX(), 0);
    EXPECT_EQ(node("menus_6")->getOpacity(), 255);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node("power_lbl"))->getString(), "60/80");
}

// One panel is followed through its levels: at 19 the fourth row is dead and the second works, at
// 20 the fourth opens too, and 0 removes the panel and gives layer_2 its place back.
TEST_F(Hud, NationPanelByNationLevelAndTheNativeMode) {
    runMain();
    hud()->enterKingdom(19);
    harness->step(1.0f / 60);
    EXPECT_TRUE(shown("kingdom_but"));
    EXPECT_FALSE(shown("layer_2"));
    EXPECT_EQ(node("kingdom_but")->getPosition(), Vec2(121, 460));
    harness->tap(node("kingdom_list/kingdom_row_4"));
    EXPECT_EQ(openedCount("banquet"), 0u);
    harness->tap(node("kingdom_list/kingdom_row_2"));
    EXPECT_EQ(openedCount("expostulation"), 1u);

    // The event's text lands in the mark of the second row, the one that opens the same key.
    Global::baseMgr->applyFn("expostulation_plan", json{{"text", "3/5"}});
    auto* mark = dynamic_cast<engine::ui::Text*>(node("kingdom_row_2/mark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getString(), "3/5");

    hud()->enterKingdom(20);
    harness->step(1.0f / 60);
    harness->tap(node("kingdom_list/kingdom_row_4"));
    EXPECT_EQ(openedCount("banquet"), 1u);

    // Opened from the nation hall: the items hide but the panel stays.
    gameData.IS_NATION_MAP = true;
    // In this mode the menus fade to 0 while the panel stays fully visible and the x button can
    // still bring the menus back.
    hud()->hideAllItems("native");
    harness->step(0.3f);
    EXPECT_TRUE(shown("kingdom_but"));
    // The displayed opacity takes in what parents pass down, so fading a parent of the panel would
    // be noticed here as well.
    EXPECT_EQ(node("kingdom_but")->getDisplayedOpacity(), 255);
    EXPECT_EQ(node("menus_6")->getOpacity(), 0);
    harness->tap(centre("x_but"));
    harness->step(0.3f);
    EXPECT_EQ(node("menus_6")->getOpacity(), 255);

    hud()->enterKingdom(0);
    EXPECT_FALSE(shown("kingdom_but"));
    EXPECT_TRUE(shown("layer_2"));
    EXPECT_EQ(node("kingdom_list"), nullptr);
    Global::baseMgr->applyFn("expostulation_plan", json{{"text", 2}});  // no panel: nothing
}

TEST_F(Hud, ABattleTakesEveryListenerAndEventAwayAndTheReturnGivesOneOfEachBack) {
    runMain();
    auto& events = engine::Director::instance().eventDispatcher();
    // Taken once the scene is up; the counts during and after the battle are compared with this
    // one.
    const size_t listeners = events.listenerCount();
    // Counts how many of the HUD's event names are held by anyone; each check adds 0 or 1.
    auto registered = [] {
        size_t n = 0;
        for (const std::string& name : HeroInfoLayer::kEnterEvents) n += Global::baseMgr->isRegistered(name);
        return n;
    };
    EXPECT_EQ(registered(), 14u);
    EXPECT_TRUE(hud()->listening());

    // Kept before the push, because MAIN_LAYER is empty during the battle. The same pointer must
    // come back afterwards, which shows that the HUD re-enters and is not built anew.
    HeroInfoLayer* onStage = hud();
    engine::Director::instance().pushScene(engine::Scene::create());
    harness->step(1.0f / 60);
    EXPECT_EQ(registered(), 0u);
    EXPECT_FALSE(onStage->listening());
    EXPECT_TRUE(gameData.MAIN_LAYER.expired());
    EXPECT_EQ(events.listenerCount(), listeners - 2);  // the HUD's and the city's
    Global::baseMgr->applyFn("updataGold", json(999));  // lost while the battle runs

    engine::Director::instance().popScene();
    harness->step(1.0f / 60);
    EXPECT_EQ(registered(), 14u);
    EXPECT_EQ(events.listenerCount(), listeners);
    EXPECT_EQ(gameData.MAIN_LAYER.lock().get(), onStage);
    // The event sent during the battle was not stored for later, so its 999 never reaches the
    // record.
    EXPECT_NE(jsonInt(*gameData.HERO_INFO, "gold"), 999);
    // One back-key listener: one press, one confirmation, on the scene that runs.
    harness->pressBack();
    harness->step(1.0f / 60);
    EXPECT_NE(harness->scene()->getChildByTag(HeroInfoLayer::kExitConfirmTag), nullptr);
}

// Two HUDs stand on one scene for a moment, and the newer has taken over the event names and
// MAIN_LAYER. When the older leaves, it may give up only what it still owns, or the newer one
// would go deaf.
TEST_F(Hud, AnOldHudLeavingLateKeepsTheNewHudsEvents) {
    MainCityScene* scene = runMain();
    auto old = scene->getChildByTag(APP_DATA.MENU_LAYER_TAG);
    auto fresh = HeroInfoLayer::create(0);
    scene->addChild(fresh, 2);
    harness->step(1.0f / 60);
    old->removeFromParent();
    for (const std::string& name : HeroInfoLayer::kEnterEvents) EXPECT_TRUE(Global::baseMgr->isRegistered(name)) << name;
    EXPECT_EQ(gameData.MAIN_LAYER.lock(), fresh);
    (*gameData.HERO_INFO)["act"] = 7;
    // A registered name alone could still lead to the wrong callback, so the event is fired: the
    // power must go from 7 to 8.
    Global::baseMgr->applyFn("updataPower", json(8));
    EXPECT_EQ(jsonInt(*gameData.HERO_INFO, "act"), 8);
}

TEST_F(Hud, TheChatBoxCheckFiresOnlyWhenNewLinesCame) {
    runMain();
    int redraws = 0;
    // The check fires the event the HUD holds; watch it through a later registration.
    Global::baseMgr->registerFn("updataMegBox", [&] { ++redraws; });
    harness->run(2.1f);
    EXPECT_EQ(redraws, 0);
    // From here one redraw is due. The check clears the flag itself, so the same lines are not
    // drawn twice.
    gameData.IS_UPDATA_MEGBOX = true;
    harness->run(2.0f);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(gameData.IS_UPDATA_MEGBOX);
}

TEST_F(Hud, EachBuildRegistersTheTwoPollsForGood) {
    int chats = 0, records = 0;
    // The hooks replace the real polls with counters and are set before the build that registers
    // the polls.
    mainSceneParts().chatPoll = [&] { ++chats; };
    mainSceneParts().heroInfoPoll = [&] { ++records; };
    runMain();
    EXPECT_EQ(Global::timerMgr->size(), 2u);
    Global::timerMgr->start();
    // The timers are ticked by hand, so the delay is exact: after 52 ticks the record poll has not
    // run, and the 53rd runs it. The chat poll comes more often, hence only a lower bound for it.
    for (int i = 0; i < 52; ++i) Global::timerMgr->tick();
    EXPECT_EQ(records, 0);
    Global::timerMgr->tick();  // the 52 ticks of its first delay have passed
    EXPECT_EQ(records, 1);
    EXPECT_GE(chats, 4);
    runMain();  // a second main scene: a second pair, the first kept
    EXPECT_EQ(Global::timerMgr->size(), 4u);
}

TEST_F(Hud, ATopUpInTheRecordIsReportedAtEachRedrawOnlyWithTheNativeSide) {
    APP_DATA.IS_OPEN_DATAEYE = true;
    // With the native side there are two reports, one from the build and one from the redraw
    // event; without it the same record yields none.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        APP_DATA.IS_XOCDE = present;
        record({{"level", 30}, {"recharge_info", {{"status", 1}, {"money", "60"}}}});
        runMain();
        Global::baseMgr->applyFn("zlupdataUIData");
        const auto reports = native.callsOf("dataEyeTopUp");
        ASSERT_EQ(reports.size(), present ? 2u : 0u);
        for (const auto& r : reports) {
            // Checked first and fatally, since the lines below index into the arguments.
            ASSERT_EQ(r.args.size(), 5u);
            EXPECT_EQ(r.args[0].rfind("TopUp", 0), 0u);
            // Skips the five letters of "TopUp". The number after them differs from run to run, so
            // only its range of seven to eight digits is checked.
            const long long order = std::stoll(r.args[0].substr(5));
            EXPECT_GE(order, 1000000);
            EXPECT_LE(order, 99999999);
            EXPECT_EQ(r.args[1], "60");
            EXPECT_EQ(r.args[2], "RMB");
            EXPECT_EQ(r.args[3], APP_DATA.PACKAGE_CHANNEL);
        }
        // Clears the earlier reports, so the zero below speaks for status 0 alone, which is silent
        // even with the native side.
        native.clear();
        record({{"level", 30}, {"recharge_info", {{"status", 0}, {"money", 60}}}});
        Global::baseMgr->applyFn("zlupdataUIData");
        EXPECT_EQ(native.count("dataEyeTopUp"), 0u);
    }
}

}  // namespace
