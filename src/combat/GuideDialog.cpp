/*
 * Draws the pulsing circle and the moving hand, and filters touches while the layer is on stage.
 * The listener is registered on enter and removed on exit, and passesThrough decides each touch at
 * its start.
 */
#include "combat/GuideDialog.h"

#include "commonData/AppData.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kBeat = 0.75f;
}

std::shared_ptr<GuideDialog> GuideDialog::create() {
    auto layer = std::make_shared<GuideDialog>();
    layer->init();
    return layer;
}

// Compares squared distances, with the edge counted as inside. A touch at (784, 224) gives 900 +
// 1225 = 2125, under 10000, so it passes.
bool GuideDialog::passesThrough(engine::Vec2 at) {
    const float dx = at.x - kTarget.x, dy = at.y - kTarget.y;
    return dx * dx + dy * dy <= kReach * kReach;
}

void GuideDialog::init() {
    setName("GuideDialog");
    auto circle = engine::Sprite::create(APP_DATA.COMBAT_PATH + "guide/guide_circle.png");
    circle->setName("guide_circle");
    circle->setPosition(kTarget);
    addChild(circle);
    circle->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kBeat, 0.7f), engine::ScaleTo::create(kBeat, 1)})));
    auto hand = engine::Sprite::create(APP_DATA.COMBAT_PATH + "guide/guide_hand.png");
    hand->setName("guide_hand");
    hand->setPosition(784, 224);
    addChild(hand, 1);
    // The two moves cancel out, so the hand is back at its start after 1.5 s and does not drift
    // over many rounds. The circle keeps the same beat.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kBeat, {30, -30}), engine::MoveBy::create(kBeat, {-30, 30})})));
}

void GuideDialog::onEnter() {
    Layer::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    // Claiming a touch swallows it; one near the confirm button is left to the screen below.
    listener_->onTouchBegan = [](engine::Touch& t, engine::TouchEvent&) { return !passesThrough(t.getLocation()); };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, kPriority);
}

void GuideDialog::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    // Dropped so that a later onEnter starts with a fresh listener.
    listener_.reset();
    Layer::onExit();
}
