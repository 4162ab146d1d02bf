// The client's own step layers over a fresh manager: a step of one's choice shown over a
// window, a probe button under its hole that notes whether a press reached it, and readers
// for the stored progress record and for whether the step ended or its guide was dropped.
#pragma once

#include <memory>
#include <string>

#include "GuideFixture.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "guide/GestureGuideLayer.h"
#include "manager/ScreenAdapterManager.h"

class StepLayerFixture : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        fitScreen();
    }
    void fitScreen() {
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        Global::scrAdapter->initScreenAdapterManager(engine::Director::instance().getVisibleSize());
    }
    // The step shown as step 1 of a two-step guide over `win`; the second step waits on a
    // window that is never pushed, so an ended step leaves the plan at step 2.
    void put(json step, int win = WinID::CombatFinish, long long stageIndex = 10) {
        step["id"] = 1;
        step["winId"] = win;
        g().GK_INDEX = stageIndex;
        g().guideLayer = GuideManager::clientKinds();
        g().GUIDE_INFO = json::array({step, {{"id", 2}, {"type", "DIALOGUE"}, {"winId", WinID::GameTopUp}}});
        g().bGuide = true;
        g().pushWin(win);
    }
    engine::ui::Button& probeAt(engine::Vec2 at) {
        probe = engine::ui::Button::create();
        probe->setName("probe");
        probe->setContentSize({240, 240});
        probe->setPosition(at);
        probe->addTouchEventListener([this](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::Began) probePressed = true;
        });
        harness->scene()->addChild(probe, 10);
        return *probe;
    }
    GuideStepLayer* layer() { return g().shownLayer().get(); }
    GestureGuideLayer* gesture() { return dynamic_cast<GestureGuideLayer*>(layer()); }
    // The step was ended (the guide moved on), as against dropped or still up.
    bool ended() { return g().bGuide && g().guiPlan.id == 2; }
    bool dropped() { return !g().bGuide && !layer(); }
    std::string record() { return store->getString(GuideManager::kMarkKey, "<none>"); }
    void press(engine::Vec2 down, engine::Vec2 up) {
        harness->touchDown(down);
        harness->touchUp(up);
    }

    std::shared_ptr<engine::ui::Button> probe;
    bool probePressed = false;
};
