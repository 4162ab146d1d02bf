// The go-to step over the router and the in-process sample world: the opener called with the
// step's argument, the end at its report, the spent button, and the re-arming after a refusal
// or a transport failure.
#include "router/RouterFixture.h"

#include "dialog/KillMessageDialog.h"
#include "guide/GoToGuideDialog.h"
#include "ui/dailyactivity/DailyActivityLayer.h"

namespace {

// Runs a GOTO step from the tap on its button to the screen it opens, with a scripted server
// answering the activity request. put() loads a two-step guide and shows the first step as a
// pop-up; tapGo() presses the button, and settle() lets the answer come in. Success is read from
// the guide's plan, failure from a pop-up that stays and can be pressed again.
class GoToStep : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        guidesteps::clear();
    }
    void put(json to, json data = nullptr) {
        json step{{"id", 1},      {"type", "GOTO"}, {"winId", WinID::GKMap}, {"image", "gotoItem_treasure_chest.png"},
                  {"name", 1},    {"To", {{"image", "aa.png"}, {"to", to}}}};
        if (!data.is_null()) step["data"] = data;
        GuideManager& g = *Global::guide;
        g.GK_INDEX = 10;
        g.guideLayer = GuideManager::clientKinds();
        // The second step gives the plan somewhere to go: ended() looks for id 2. It belongs to
        // another window, so it does not come up over the map.
        g.GUIDE_INFO = json::array({step, {{"id", 2}, {"type", "DIALOGUE"}, {"winId", WinID::GameTopUp}}});
        g.bGuide = true;
        g.pushWin(WinID::GKMap);
        harness->run(0.6f, 0.03f);  // the pop-in
    }
    GoToGuideDialog* dialog() { return dynamic_cast<GoToGuideDialog*>(Global::guide->shownLayer().get()); }
    // A press and release on the button within one frame: replies wait for the next.
    bool tapGo() {
        engine::Node* button = harness->find("GoToGuideDialog/go_btn");
        if (!button) return false;
        const engine::Vec2 at = engine::Harness::centerOf(button);
        harness->touchDown(at);
        harness->touchUp(at);
        return true;
    }
    bool blockerUp() { return scene()->getChildByTag(KillMessageDialog::kTag) != nullptr; }
    bool ended() { return Global::guide->guiPlan.id == 2; }
    size_t asked() { return server->requestsFor("activity", "index").size(); }
};

TEST_F(GoToStep, TheHubOpensAtTheStepsPageAndTheReportEndsThePopUp) {
    server->setReply("activity", "index", R"({"status":1,"list":[]})");
    put("fu_13", 4);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(blockerUp());
    ASSERT_TRUE(tapGo());
    EXPECT_TRUE(dialog()->pressed());
    // The button is already spent, so this tap must send nothing; asked() stays at 1.
    tapGo();  // before the report
    settle();
    EXPECT_EQ(asked(), 1u);
    EXPECT_TRUE(ended());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(blockerUp());
    auto* hub = dynamic_cast<DailyActivityLayer*>(harness->find("DailyActivityLayer"));
    ASSERT_NE(hub, nullptr);
    // The step's data, 4, has travelled through the opener to the hub's page.
    EXPECT_EQ(hub->page(), 4);
}

TEST_F(GoToStep, ARefusalOrATransportFailureArmsTheButtonAgain) {
    const struct {
        const char* what;
        bool fault;
    } cases[] = {{"refused", false}, {"transport failure", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests are counted from zero for each case, so the 2 below is the failed try plus the
        // repeat.
        server->clearRequests();
        Global::dataManager->ActivityDataM->initActivityDataManager();
        if (c.fault)
            server->setFault("activity", "index", {standin::Fault::HttpError, 500, 0});
        else
            server->setReply("activity", "index", R"({"status":0})");
        Global::guide->WinINN.clear();
        put("fu_13", 4);
        ASSERT_TRUE(tapGo());
        settle();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_FALSE(dialog()->pressed());
        EXPECT_TRUE(blockerUp());
        // An empty fault lifts the one set above; the standing reply then turns the second try
        // into a success.
        server->setFault("activity", "index", {});
        server->setReply("activity", "index", R"({"status":1,"list":[]})");
        ASSERT_TRUE(tapGo());
        settle();
        EXPECT_EQ(asked(), 2u);
        EXPECT_TRUE(ended());
        EXPECT_FALSE(blockerUp());
        Global::guide->skipGuide();
        // The retry opened a screen, which would otherwise still be there in the next case.
        for (engine::Node* s : screens()) s->removeFromParent();
    }
}

TEST_F(GoToStep, AStepWithoutTargetEndsAtTheTap) {
    // A null target leaves nothing to wait for, so the tap itself ends the step and no request
    // goes out.
    put(nullptr);
    ASSERT_TRUE(tapGo());
    EXPECT_TRUE(ended());
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace
