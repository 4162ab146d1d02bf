/*
 * Builds a screen-sized layer that claims every touch offered to it, with a dark veil unless told
 * otherwise. Its listener is added on entering the stage and removed on leaving it.
 */
#include "dialog/KillMessageDialog.h"

#include "dialog/DialogServices.h"
#include "engine/director/Director.h"

std::shared_ptr<KillMessageDialog> KillMessageDialog::create(bool noVeil, uint8_t alpha) {
    auto layer = std::make_shared<KillMessageDialog>();
    layer->init(noVeil, alpha);
    return layer;
}

void KillMessageDialog::init(bool noVeil, uint8_t alpha) {
    engine::Size screen = dialogkit::screenSize();
    setContentSize(screen);
    // Touches are still swallowed without a veil, since the listener does not depend on it; veil()
    // then returns null.
    if (noVeil) return;
    veil_ = engine::LayerColor::create(engine::Color4B(1, 1, 1, alpha), screen.width, screen.height);
    veil_->setName("veil");
    addChild(veil_, 0, kTag);
}

void KillMessageDialog::onEnter() {
    Layer::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed.
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void KillMessageDialog::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}
