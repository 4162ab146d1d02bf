// A restart in the middle of the opening tutorial, on the harness: the router reopens the
// screen of the stored step and the step comes up once that screen is on top.
#include "router/RouterFixture.h"

#include "common/GuideSteps.h"

namespace {

class Resume : public RouterFixture {};

TEST_F(Resume, AStoredLineupStepReopensTheLineupAndShowsThere) {
    guidesteps::clear();
    gameData.ServerID = "23";
    gameData.NAME = "青龙阿九";
    store->setString(GuideManager::kMarkKey, "{id = 25,bCom = false,mark = -1}");
    Global::localData->saveCreateHero();
    Global::localData->saveGkIndex(3);
    setLevel(5);
    Global::guide->initGuideManager();
    guidesteps::recordAllKinds();
    ASSERT_TRUE(Global::guide->UP_OPEN_GUIDE);
    EXPECT_EQ(jsonInt(gameData.GUIDE_INFO, "id"), 26) << "step 25 has FailTo 1";
    EXPECT_EQ(jsonInt(gameData.GUIDE_INFO, "winId"), WinID::HeroLineup);

    runMainScene();
    ui().openui("initIntoPage");
    Global::guide->openUpGuide();
    EXPECT_FALSE(Global::guide->isNoviceGuide()) << "the line-up is not open yet";
    settle();
    ASSERT_NE(harness->find("BuZhenLayer"), nullptr);
    EXPECT_EQ(Global::guide->WinINN.back(), WinID::HeroLineup);
    EXPECT_TRUE(Global::guide->isNoviceGuide());
    EXPECT_NE(harness->find("RecordingStep"), nullptr);
    EXPECT_EQ(jsonInt(gameData.GUIDE_INFO, "id"), 26);
    EXPECT_EQ(jsonStr(gameData.GUIDE_INFO, "type"), "DRAG");
}

}  // namespace
