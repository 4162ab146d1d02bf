/*
 * Runs a guide step from the player's gesture to its confirmed success. The listener lets a
 * subclass judge press and release, and a completed gesture hides the layer and starts a timed
 * wait. Reports arriving through stateMonitoring lead to succeed, while a failure or a wait that
 * runs out shows the step again or skips the guide. ended_ makes the outcome final.
 */
#include "guide/GestureGuideLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "guide/GuideStepParts.h"

GestureGuideLayer::GestureGuideLayer(json step) : step_(std::move(step)) { setContentSize({1136, 768}); }

void GestureGuideLayer::onEnter() {
    GuideStepLayer::onEnter();
    listener_ = engine::TouchListener::create();
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchBegan = [this, w](engine::Touch& t, engine::TouchEvent&) {
        auto keep = w.lock();
        // While waiting the blocker below takes every touch.
        if (!keep || waiting_) return false;
        press_ = t.getLocation();
        // Decided afresh for each press: one that passes also goes on to the control beneath. The
        // touch is claimed either way, so that its release is seen here.
        listener_->setSwallowTouches(!pressPasses(press_));
        return true;
    };
    listener_->onTouchEnded = [this, w](engine::Touch& t, engine::TouchEvent&) {
        auto keep = w.lock();
        if (!keep || waiting_ || ended_) return;
        if (gestureDone(t.getLocation())) gesture();
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, guideparts::kTouchPriority);
}

void GestureGuideLayer::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    GuideStepLayer::onExit();
}

void GestureGuideLayer::gesture() {
    if (!blocker_) {
        blocker_ = HttpWaitDialog::create();
        blocker_->setName("wait_blocker");
        addChild(blocker_, kBlockerZ);
    }
    // The blocker is a child and vanishes with the layer, yet it still holds touches back.
    setVisible(false);
    // With no reports to wait for, the gesture alone completes the step.
    if (jsonInt(step_, "mark") <= 0) {
        succeed();
        return;
    }
    waiting_ = true;
    restartWait();
}

void GestureGuideLayer::stateMonitoring() {
    if (ended_) return;
    // With a mark of 2, the first report saves 1 and the second saves 2 and succeeds. Reports
    // count even when no wait is running.
    ++reports_;
    guideparts::saveProgress(jsonInt(step_, "id"), false, reports_);
    if (reports_ >= jsonInt(step_, "mark")) {
        succeed();
        return;
    }
    // Later tutorials restart the skip wait at any report; the opening one only re-times a
    // step that is waiting hidden.
    if (!guideparts::openingTutorial() || waiting_) restartWait();
}

void GestureGuideLayer::networkRequestFailed() {
    if (ended_) return;
    // Undoes what gesture set up; reports_ keeps its count for the next try.
    if (blocker_) blocker_->removeFromParent();
    blocker_.reset();
    stopActionByTag(kWaitTag);
    waiting_ = false;
    setVisible(true);
}

void GestureGuideLayer::restartWait() {
    // Stopping the old wait first leaves a single one running, timed from now.
    stopActionByTag(kWaitTag);
    std::weak_ptr<engine::Node> w = self();
    auto wait = engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(APP_DATA.GUIDE_WAIT_TIME)), engine::CallFunc::create([w] {
             if (auto me = w.lock()) static_cast<GestureGuideLayer*>(me.get())->waitRanOut();
         })});
    wait->setTag(kWaitTag);
    runAction(wait);
}

void GestureGuideLayer::waitRanOut() {
    if (ended_) return;
    if (guideparts::openingTutorial()) {
        networkRequestFailed();
        return;
    }
    // Set before the guide is told, so that late reports are ignored.
    ended_ = true;
    if (Global::guide) Global::guide->skipGuide();
}

void GestureGuideLayer::succeed() {
    if (ended_) return;
    ended_ = true;
    stopActionByTag(kWaitTag);
    guideparts::saveProgress(jsonInt(step_, "id"), true);
    // Keeps the layer alive through its own removal and the call that follows.
    auto keep = self();
    removeFromParent();
    if (Global::guide) Global::guide->guideFinish();
}
