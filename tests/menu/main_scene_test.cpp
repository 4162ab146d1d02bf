// The main scene's build and its enter handler: what is built for each start, the native side's
// calls under their switches, the pop-ups of the start, and the post-battle refresh.
#include "menu/MenuFixture.h"

#include "commonData/PushInfo.h"
#include "manager/RouterScreens.h"
#include "splash/SdkData.h"

namespace {

// A screen a battle returns to: counts its refreshes and keeps what it was handed.
class RefreshProbe : public engine::Layer, public RefreshableScreen {
public:
    // Keeps the address and no copy, so a test can check that it was handed the very object it had
    // stored.
    void updataLayer(const json& data) override {
        ++calls;
        last = &data;
    }
    int calls = 0;
    const json* last = nullptr;
};

using MainScene = MenuFixture;

// Follows the plainest start: home city at level 12 with every native switch off. The city lies
// under the HUD (1 and 2), the first page report is the entry itself, and at this level no news is
// requested.
TEST_F(MainScene, AReturningPlayerGetsTheHomeCityWithTheWayOutAndNoNativeCalls) {
    record({{"level", 12}, {"gender", 1}, {"missionlevel", 2}, {"missionstage", 5}});
    gameData.LOCATION = {0, 2, 5};
    MainCityScene* scene = runMain();
    ASSERT_NE(scene, nullptr);
    auto background = scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getName(), "MainCityMapLayer");
    EXPECT_EQ(background->getLocalZOrder(), 1);
    auto hudNode = scene->getChildByTag(APP_DATA.MENU_LAYER_TAG);
    ASSERT_NE(hudNode, nullptr);
    EXPECT_EQ(hudNode->getLocalZOrder(), 2);
    EXPECT_EQ(gameData.MAIN_LAYER.lock(), hudNode);
    EXPECT_TRUE(shown("menus_3"));
    EXPECT_EQ(node("menus_3")->getPosition(), engine::Vec2(1083, 164));
    EXPECT_FALSE(shown("menus_2"));
    // Stops the test on an empty list, as front() below needs an element.
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().front(), "initIntoPage");
    // gtest evaluates the streamed message only when the check fails, that is when there is a
    // first call to name, so front() is not reached on an empty list.
    EXPECT_TRUE(native.calls().empty()) << native.calls().front().op;
    EXPECT_EQ(server->requestsFor("new_trends", "index").size(), 0u);
    // Up to level 20 the way out shakes for ever.
    EXPECT_GT(node("menus_3")->getNumberOfRunningActions(), 0u);
}

// Any start place without a screen of its own falls back to the city. The column differs from the
// one for a start at home: here menus_2 is shown and menus_3 is not.
TEST_F(MainScene, AWhereTheSystemNeverPassesBuildsWhatOneBuilds) {
    gameData.LOCATION = {0, 2, 5};
    MainCityScene* scene = runMain(7);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG)->getName(), "MainCityMapLayer");
    // The city, entering, puts the player back at home.
    EXPECT_EQ(gameData.LOCATION[0], 0);
    EXPECT_TRUE(shown("menus_2"));
    for (const char* other : {"menus_1", "menus_3", "menus_4"}) EXPECT_FALSE(shown(other)) << other;
}

// Each row turns on one switch or a pair and lists the exact calls that must follow. The SDK alone
// shows the floating button, channel 1300 suppresses it, and ANY_CHANNEL 255 adds the upload of
// the hero's data.
TEST_F(MainScene, StartUpCallsFollowTheirSwitches) {
    struct Case {
        const char* name;
        bool sdk, analytics, native;
        int channel, anyChannel;
        std::string userId;
        std::vector<std::string> ops;  // in order
    };
    const Case cases[] = {
        {"AllOff", false, false, false, 1000, 0, "", {}},
        {"SdkFloatingButton", true, false, false, 1000, 0, "", {"showOrHideSuspendView"}},
        {"Channel1300NoFloatingButton", true, false, false, 1300, 255, "", {"uploadHeroMeg"}},
        {"AggregatedSdk", true, false, false, 1000, 255, "sdk-9", {"showOrHideSuspendView", "uploadHeroMeg"}},
        {"Analytics", false, true, false, 1000, 0, "", {"dataEyeSetUserID", "dataEyeHeroMegUpdata"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All settings are written for every case, so nothing carries over from the one before.
        APP_DATA.IS_OPEN_SDK = c.sdk;
        APP_DATA.IS_OPEN_DATAEYE = c.analytics;
        APP_DATA.IS_XOCDE = c.native;
        APP_DATA.CHANNEL = c.channel;
        APP_DATA.ANY_CHANNEL = c.anyChannel;
        sdkData.USER_ID = c.userId;
        gameData.UserName = "alice1";
        gameData.NAME = "青龙阿九";
        gameData.ServerID = "1023";
        // The level is a string and the gender a number; both must reach the native side as text.
        record({{"level", "12"}, {"gender", 2}});
        native.clear();
        runMain();
        std::vector<std::string> ops;
        for (const auto& call : native.calls()) ops.push_back(call.op);
        // Comparing whole lists catches a missing call, an extra one and a wrong order at once.
        EXPECT_EQ(ops, c.ops);
        // These loops do nothing when the call is absent, which is fine because the list above has
        // already settled which calls exist.
        for (const auto& call : native.callsOf("uploadHeroMeg"))
            EXPECT_EQ(call.args, (std::vector<std::string>{c.userId, "青龙阿九", "12", "1023", "第1023区", "1", "login"}));
        for (const auto& call : native.callsOf("dataEyeSetUserID"))
            EXPECT_EQ(call.args, std::vector<std::string>{"alice1"});
        for (const auto& call : native.callsOf("dataEyeHeroMegUpdata"))
            EXPECT_EQ(call.args, (std::vector<std::string>{"1", "1023", "2", "12"}));
    }
}

TEST_F(MainScene, TheNativeSideGetsTheNewPlayersNoticesInOrder) {
    APP_DATA.IS_XOCDE = true;
    gameData.UserName = "alice1";
    runMain();
    const auto pushes = native.callsOf("addPushMeg");
    // At most 100 notices are handed over, however long the table is. The size is asserted because
    // the loop indexes both lists.
    ASSERT_EQ(pushes.size(), std::min<size_t>(PushInfo.NEW_USER.size(), 100));
    for (size_t i = 0; i < pushes.size(); ++i) {
        const PushRow& row = PushInfo.NEW_USER[i];
        // The notice's id is the user name directly followed by the row's number: PushID 5 would
        // give "alice15".
        EXPECT_EQ(pushes[i].args, (std::vector<std::string>{"alice1" + std::to_string(row.PushID), row.PushType, row.Time,
                                                            row.Title, row.Content, row.PromptType, row.Switch,
                                                            "NEW_USER"}));
    }
    ASSERT_FALSE(native.calls().empty());
    // The completion call must come last, after every notice has been passed on.
    EXPECT_EQ(native.calls().back().op, "passAllPushComplete");
    EXPECT_EQ(native.calls().back().args, std::vector<std::string>{"ext"});
}

// The return from the first battle does its work once: it uses up the IS_FIRST_COMBAT flag, takes
// back the pause set here and hides the items.
TEST_F(MainScene, FirstBattleReturnHidesTheItemsOnceAndResumesTheTutorial) {
    gameData.IS_FIRST_COMBAT = true;
    Global::guide->pause();
    auto stage = std::make_shared<json>(json{{"id", 1}, {"ID", 1}});
    MainCityScene* scene = runMain(3, stage);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG)->getName(), "GkMapLayer");
    EXPECT_FALSE(gameData.IS_FIRST_COMBAT);
    EXPECT_EQ(Global::guide->pauseCount(), 0);
    // The items are hidden, yet the two buttons below still count as shown, since hiding fades
    // them and leaves their visibility alone.
    EXPECT_FALSE(gameData.IS_XBUT);
    EXPECT_TRUE(shown("menus_1"));
    EXPECT_TRUE(shown("menus_2"));

    // The player shows the items; a later battle's return leaves them shown.
    harness->step(0.3f);
    harness->tap(centre("x_but"));
    ASSERT_TRUE(gameData.IS_XBUT);
    // Leaves and re-enters the same scene as a later battle does. With the flag gone, the enter
    // handler must not hide the items again.
    engine::Director::instance().pushScene(engine::Scene::create());
    harness->step(1.0f / 60);
    engine::Director::instance().popScene();
    harness->step(1.0f / 60);
    EXPECT_TRUE(gameData.IS_XBUT);
}

// Three conditions must hold together: level 18 or more, a trends_id other than 0, and no
// tutorial. The last two cases do ask, but a refusal or a reply that is not JSON must open no
// layer.
TEST_F(MainScene, NewsIsAskedForOnlyFromLevel18OutsideTheTutorialWithNews) {
    struct Case {
        const char* name;
        int level, trends;
        bool novice;
        const char* reply;  // null: the sample world's
        bool asked, shown;
    };
    const Case cases[] = {
        {"Level17", 17, 3, false, nullptr, false, false},
        {"NoNews", 30, 0, false, nullptr, false, false},
        {"DuringTheTutorial", 30, 3, true, nullptr, false, false},
        {"Level18", 18, 3, false, nullptr, true, true},
        {"Refused", 30, 2, false, R"({"status": 0})", true, false},
        {"Unreadable", 30, 2, false, "<html>", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server outlives each turn, so old requests would spoil the count and a reply set for
        // one case would answer the next.
        server->clearRequests();
        server->clearReplies();
        if (c.reply) server->setReply("new_trends", "index", c.reply);
        mainSceneParts().noviceGuide = [&c] { return c.novice; };
        record({{"level", c.level}, {"trends_id", c.trends}});
        MainCityScene* scene = runMain();
        // Waits until no request is open; the frame after it lets the scene act on the reply.
        // Where nothing was asked, the wait has nothing to wait for.
        ASSERT_TRUE(pumpHarnessUntil(*harness, [&] { return server->pending() == 0; }, 30, false));
        harness->step(1.0f / 60);
        EXPECT_EQ(server->requestsFor("new_trends", "index").size(), c.asked ? 1u : 0u);
        auto news = scene->getChildByName("TrendsLayer");
        EXPECT_EQ(news != nullptr, c.shown);
        if (news) {
            EXPECT_EQ(news->getLocalZOrder(), MainCityScene::kTrendsZ);
        }
    }
}

// Neither pop-up holds the other back when both are due in one start.
TEST_F(MainScene, FirstTopUpOfferAndCrossServerRewardShowTogether) {
    record({{"level", 30}, {"first_recharge", 2}, {"server_reward", {{"type", 1}, {"num", 100}, {"nickname", "x"}}}});
    MainCityScene* scene = runMain();
    EXPECT_EQ(openedCount("fu_24"), 1u);
    auto reward = scene->getChildByName("AllServerRewardLayer");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLocalZOrder(), MainCityScene::kRewardZ);

    // A plain value is no reward; first_recharge 1 opens nothing.
    Global::uiMgr = std::make_shared<RecordingRouter>();
    // The offer needs the value 2, so being non-zero is not enough, and the reward must be an
    // object, so a plain 0 opens no layer.
    record({{"level", 30}, {"first_recharge", 1}, {"server_reward", 0}});
    scene = runMain();
    EXPECT_EQ(openedCount("fu_24"), 0u);
    EXPECT_EQ(scene->getChildByName("AllServerRewardLayer"), nullptr);
}

TEST_F(MainScene, AReturningBattleRefreshesItsMarkOnceAndNothingWithoutOne) {
    MainCityScene* scene = runMain();
    auto probe = std::make_shared<RefreshProbe>();
    scene->addChild(probe, 10);
    gameData.GK_DATA = std::make_shared<json>(json{{"id", 4}});
    gameData.COMBAT_UPDATA_LAYER = probe;
    // An empty scene stands in for the battle. A frame follows both the push and the pop, so the
    // main scene has left and entered again before anything is checked.
    auto battle = [&] {
        engine::Director::instance().pushScene(engine::Scene::create());
        harness->step(1.0f / 60);
        engine::Director::instance().popScene();
        harness->step(1.0f / 60);
    };
    battle();
    EXPECT_EQ(probe->calls, 1);
    // Compares addresses: the screen is handed the stored stage data itself.
    EXPECT_EQ(probe->last, gameData.GK_DATA.get());
    // The mark is used up by the refresh. That is why the second battle leaves the count at 1
    // although the probe is still on the scene.
    EXPECT_TRUE(gameData.COMBAT_UPDATA_LAYER.expired());
    battle();  // a replay: no mark
    EXPECT_EQ(probe->calls, 1);

    // A mark that cannot refresh (the arena) is left as it is.
    auto arena = engine::Layer::create();
    // A plain layer does not implement RefreshableScreen, so there is nothing to call, and the
    // mark must neither be cleared nor cause a failure.
    scene->addChild(arena, 10);
    gameData.COMBAT_UPDATA_LAYER = arena;
    battle();
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock(), arena);
}

}  // namespace
