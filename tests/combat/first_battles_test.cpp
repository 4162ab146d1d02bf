// The scripted first battles as one chain, from the state role creation leaves to the main
// scene on the first stage map.
#include "BattleSceneFixture.h"

#include "base/Global.h"
#include "common/FixtureReplies.h"
#include "common/GuideSteps.h"
#include "common/RecordingRouter.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "commonData/FirstCombatInfo.h"
#include "dataManager/GkDataManager.h"
#include "guide/GuideManager.h"
#include "net/HttpManager.h"
#include "splash/FirstCombat.h"

class FirstBattles : public BattleSceneTest, protected TestServices {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        ASSERT_TRUE(startServer());
        gameData.TOKEN = "tok";
        Global::guide = std::make_shared<GuideManager>();
        Global::uiMgr = std::make_shared<RecordingRouter>();
        Global::dataManager = std::make_shared<DataManagerRecord>();
        Global::dataManager->GkDataM = std::make_shared<GkDataManager>();
        // A new role: level 1, no VIP.
        setPlayer(1, 0);
    }
    void TearDown() override {
        stopServer();
        BattleSceneTest::TearDown();
    }
    // Plays on, tapping the story away, until the event's line.
    bool playUntil(const std::string& event, const std::string& detail = {}) {
        for (int i = 0; i < 40 && !find(event, detail); ++i) {
            if (harness->find("PlotDialogueLayer")) tapStory();
            until(event, detail, 100);
        }
        return find(event, detail) != nullptr;
    }
};

TEST_F(FirstBattles, FromRoleCreationToTheFirstStageMap) {
    APP_DATA.IS_XOCDE = true;
    gameData.IS_FIRST_COMBAT = true;
    loadFirstCombat();
    guidesteps::listen();
    auto story = engine::Scene::create();
    story->setName("StoryScene");
    harness->runScene(story);
    startFirstCombat();
    harness->step(0);
    ASSERT_TRUE(engine::nodeAs<CombatScene>(running()));
    EXPECT_TRUE(harness->find("LoadHerosLayer")) << "the first battle marches in";

    // Battle one ends without a result and hands over to battle two.
    ASSERT_TRUE(playUntil("next-combat")) << joined();
    EXPECT_FALSE(find("result"));
    harness->step(0);
    EXPECT_FALSE(harness->find("LoadHerosLayer")) << "battle two starts without the march-in";
    EXPECT_EQ(gameData.COMBAT_INFO, FirstBossCombatInfo());
    // A new role cannot skip it and has no speed buttons.
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    EXPECT_TRUE(find("skip-refused"));
    EXPECT_FALSE(harness->find("fast_btn")->isVisible());

    // Battle two ends on the stage result.
    ASSERT_TRUE(playUntil("result")) << joined();
    EXPECT_EQ(find("result")->detail, "PvEFinishLayer");
    harness->step(0);
    EXPECT_EQ(guidesteps::reports(), 0);

    // Confirm fetches region 1, scene 1 and opens the main scene on its stage map.
    ASSERT_TRUE(harness->tap("PvEFinishLayer/confirm_btn"));
    for (int i = 0; i < 10; ++i) harness->step(1.0f / 60);
    auto asked = server->requestsFor("map", "get_mission_list");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].form["l"], "1");
    EXPECT_EQ(asked[0].form["s"], "1");
    EXPECT_TRUE(find("main-scene", "where=3"));
    ASSERT_TRUE(running());
    EXPECT_STREQ(running()->typeName(), "MainCityScene");
    auto background = running()->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->getName(), "GkMapLayer");
    EXPECT_EQ(guidesteps::reports(), 1) << "the tutorial hears that the stage data came";
    EXPECT_FALSE(gameData.IS_FIRST_COMBAT) << "the main scene's first entry clears it";
    EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
}
