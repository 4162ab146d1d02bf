/*
 * Builds the wait spinner and attaches it to, or takes it off, the running scene. The node is
 * created hidden; entering the stage tags it, registers its touch listener and starts the delayed
 * show, and leaving the stage withdraws the listener. Removal finds a spinner by that tag,
 * whichever of the two create functions added it.
 */
#include "dialog/HttpWaitDialog.h"

#include "commonData/AppData.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

std::shared_ptr<HttpWaitDialog> HttpWaitDialog::create() {
    auto dialog = std::make_shared<HttpWaitDialog>();
    dialog->init();
    return dialog;
}

void HttpWaitDialog::init() {
    engine::Size screen = dialogkit::screenSize();
    setContentSize(screen);
    addChild(engine::LayerColor::create(engine::Color4B(1, 1, 1, KillMessageDialog::kDefaultAlpha), screen.width,
                                        screen.height));
    loading = dialogkit::picture("ajax_loading.png");
    loading->setAnchorPoint({0.5f, 0.5f});
    loading->setPosition(dialogkit::screenCentre());
    loading->setName("loading");
    addChild(loading, 1);
    // 100 degrees every half second, so a full turn takes 1.8 seconds.
    loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 100)));
    // Hidden only from sight: the listener added in onEnter blocks touches from the start.
    setVisible(false);
}

void HttpWaitDialog::onEnter() {
    Layer::onEnter();
    setTag(APP_DATA.DIALOG_TAG);
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    // A fixed-priority listener is not tied to any node, so onExit has to remove it; otherwise it
    // would go on swallowing touches after the spinner has left.
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kTouchPriority);
    // Keeps a second entry to the stage from starting the delay again.
    if (!shown_) {
        shown_ = true;
        runAction(engine::Sequence::create({engine::DelayTime::create(kShowDelay), engine::Show::create()}));
    }
}

void HttpWaitDialog::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}

void createHttpWaitDialog() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("createHttpWaitDialog: no running scene");
        return;
    }
    scene->addChild(HttpWaitDialog::create(), HttpWaitDialog::kZ);
}

void removeHttpWaitDialog() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    if (engine::NodePtr spinner = scene->getChildByTag(APP_DATA.DIALOG_TAG)) spinner->removeFromParent();
}

std::shared_ptr<HttpWaitDialog> createHttpWaitDialogMoment() {
    auto spinner = HttpWaitDialog::create();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("createHttpWaitDialogMoment: no running scene");
        // The result is never null. Without a scene the spinner has no parent, so it neither shows
        // nor blocks anything.
        return spinner;
    }
    scene->addChild(spinner, HttpWaitDialog::kMomentZ);
    return spinner;
}
