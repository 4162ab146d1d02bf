// Two tutorials through the activity hub as a player meets them on the sample world: the guide
// starts over the stage map, its go-to opens the hub at the page of the activity it teaches, a
// tap where the hand points opens that activity, and the guide's dialogue comes up over it.
#include "router/RouterFixture.h"

#include "guide/ClickGuideLayer.h"
#include "guide/DialoguedGuideLayer.h"
#include "guide/GoToGuideDialog.h"
#include "ui/dailyactivity/DailyActivityLayer.h"

namespace {

struct GuideRun {
    const char* name;
    std::function<void(GuideManager&)> start;  // what starts the guide over the stage map
    int page;                                  // where the go-to opens the hub
    const char* c;                             // the activity's opening request
    const char* m;
    const char* screen;
    int window;
};

const GuideRun kRuns[] = {
    {"Grade_56 at the level-up to 56",
     [](GuideManager& g) {
         g.GRADE_ROLE = 55;
         g.requestGuideByGrade(56);
     },
     4, "overseastrade", "index", "OverSeaLayer", WinID::OverseasTrade},
    {"ID_6 after stage 16",
     [](GuideManager& g) {
         g.GK_INDEX = 15;
         g.requestGuideByGk(16);
     },
     1, "lottery", "index", "LotteryLayer", WinID::LuckyDraw},
};

class HubGuides : public RouterFixture {
protected:
    GuideManager& g() { return *Global::guide; }
    GuideStepLayer* shown() { return g().shownLayer().get(); }
    bool tapGo() {
        engine::Node* button = harness->find("GoToGuideDialog/go_btn");
        if (!button) return false;
        harness->tap(engine::Harness::centerOf(button));
        return true;
    }
};

TEST_F(HubGuides, TheGoToOpensTheHubAtThePageAndTheHandOpensTheActivityUnderItsDialogue) {
    for (const GuideRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        guidesteps::clear();
        for (engine::Node* s : screens()) s->removeFromParent();
        g().WinINN.clear();
        g().guideLayer = GuideManager::clientKinds();
        server->clearRequests();

        // Back on the stage map after the battle.
        g().pushWin(WinID::GKMap);
        run.start(g());
        harness->run(0.6f, 0.03f);  // the pop-in
        ASSERT_NE(dynamic_cast<GoToGuideDialog*>(shown()), nullptr);
        ASSERT_TRUE(tapGo());
        settle();

        auto* hub = dynamic_cast<DailyActivityLayer*>(harness->find("DailyActivityLayer"));
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->page(), run.page);
        harness->run(1.0f, 1.0f / 30);  // the hub's fade-in and its page turn
        auto* hand = dynamic_cast<ClickGuideLayer*>(shown());
        ASSERT_NE(hand, nullptr) << "no tap step over the hub";
        EXPECT_EQ(guidesteps::shownId(), 2);

        harness->tap(hand->aim());
        settle();
        EXPECT_EQ(server->requestsFor(run.c, run.m).size(), 1u) << "the hand's tile asked for something else";
        EXPECT_NE(harness->find(run.screen), nullptr);
        ASSERT_FALSE(g().WinINN.empty());
        EXPECT_EQ(g().WinINN.back(), run.window);
        EXPECT_NE(dynamic_cast<DialoguedGuideLayer*>(shown()), nullptr) << "the dialogue is not over the activity";
        EXPECT_EQ(guidesteps::shownId(), 3);
        EXPECT_EQ(jsonInt(gameData.GUIDE_INFO, "winId"), run.window);
        g().skipGuide();
    }
}

}  // namespace
