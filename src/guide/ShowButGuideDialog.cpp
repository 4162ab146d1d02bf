/*
 * Marks one point of the screen with a pulse, a mask and a hand, and waits for a tap there. The
 * press decides whether the touch also reaches what lies beneath, and the release decides whether
 * the step is done. Success saves the progress, removes the layer and only then reports to the
 * guide.
 */
#include "guide/ShowButGuideDialog.h"

#include "base/Global.h"
#include "engine/director/Director.h"
#include "guide/GuideStepParts.h"
#include "tool/CommonTool.h"

engine::Vec2 ShowButGuideDialog::togglePoint() { return guideparts::adapted({1082, 50}, json::array({-1, 1})); }

GuideStepLayerPtr ShowButGuideDialog::create(const json& step) {
    auto layer = std::make_shared<ShowButGuideDialog>(step);
    layer->setName("ShowButGuideDialog");
    layer->setContentSize({1136, 768});
    layer->aim_ = togglePoint();
    guideparts::loadSheet();
    guideparts::addPulse(*layer, layer->aim_);
    guideparts::layMask(*layer, layer->aim_);
    guideparts::addHand(*layer, layer->aim_, true);
    return layer;
}

void ShowButGuideDialog::onEnter() {
    GuideStepLayer::onEnter();
    listener_ = engine::TouchListener::create();
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchBegan = [this, w](engine::Touch& t, engine::TouchEvent&) {
        if (!w.lock()) return false;
        press_ = t.getLocation();
        // Decided anew for each press: 25 points from the aim passes through to the control
        // beneath, 60 points is swallowed.
        listener_->setSwallowTouches(CommonTool::distance(press_, aim_) > kReach);
        return true;
    };
    listener_->onTouchEnded = [this, w](engine::Touch& t, engine::TouchEvent&) {
        auto keep = w.lock();
        if (!keep) return;
        const engine::Vec2 at = t.getLocation();
        // A drag does not count: the finger may move at most 10 points and must lift within kReach
        // of the aim.
        if (CommonTool::distance(press_, at) <= 10 && CommonTool::distance(at, aim_) <= kReach) succeed();
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, guideparts::kTouchPriority);
}

void ShowButGuideDialog::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    GuideStepLayer::onExit();
}

void ShowButGuideDialog::succeed() {
    if (ended_) return;
    ended_ = true;
    guideparts::saveProgress(jsonInt(step_, "id"), true);
    // Holds the layer alive past its removal from the parent, until this method returns.
    auto keep = self();
    removeFromParent();
    if (Global::guide) Global::guide->guideFinish();
}
