/*
 * Shows a dropped box and takes it away when it is tapped. dropFallBox applies the drop rule to a
 * dying fighter and wraps the resulting box in a FallBoxLayer. That layer listens for touches from
 * onEnter to onExit and removes itself on a tap close enough to the box.
 */
#include "combat/FallBoxLayer.h"

#include "combat/BattleTrace.h"
#include "combat/RoleNode.h"
#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr float kTapSlack = 10;
constexpr float kBoxReach = 200;
constexpr int kBoxLayerZ = 2;
}  // namespace

std::shared_ptr<FallBoxLayer> FallBoxLayer::create() {
    auto layer = std::make_shared<FallBoxLayer>();
    layer->setName("FallBoxLayer");
    return layer;
}

void FallBoxLayer::setNode(engine::NodePtr box) {
    // The old box leaves the tree before the pointer is replaced, so the layer holds one box at
    // most.
    if (box_) removeChild(box_.get());
    box_ = std::move(box);
    if (box_) addChild(box_, box_->getLocalZOrder());
}

void FallBoxLayer::onEnter() {
    Layer::onEnter();
    listener_ = engine::TouchListener::create();
    listener_->onTouchBegan = [](engine::Touch&, engine::TouchEvent&) { return true; };
    // The listener keeps only a weak reference, so it does not prolong the layer's life, and a
    // touch after the layer has gone does nothing.
    std::weak_ptr<engine::Node> w = self();
    listener_->onTouchEnded = [w](engine::Touch& touch, engine::TouchEvent&) {
        auto me = w.lock();
        if (!me) return;
        auto* layer = static_cast<FallBoxLayer*>(me.get());
        if (!layer->box_ || !layer->getParent()) return;
        const engine::Vec2 end = touch.getLocation();
        // A touch from (100, 100) to (106, 108) moved exactly 10 points, so it already counts as a
        // drag.
        if (end.distance(touch.getStartLocation()) >= kTapSlack) return;
        const engine::Vec2 box = layer->box_->convertToWorldSpaceAR({0, 0});
        if (end.distance(box) >= kBoxReach) return;
        battleTrace("box-taken");
        layer->removeFromParent();
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, 3);
}

void FallBoxLayer::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    Layer::onExit();
}

FallBoxKind dropFallBox(RoleNode& dying, const UniformDraw& draw) {
    if (dying.m_bLeft) return FallBoxKind::None;
    const FallBoxKind kind = fallBoxOnEnemyDeath(gameData.FALL_BOX, dying.m_iHeroID, draw);
    engine::Node* battle = dying.getParent();
    engine::Node* main = battle ? battle->getParent() : nullptr;
    // The rule has already changed FALL_BOX by now: without a main layer no box is shown, yet the
    // kind is still returned.
    if (kind == FallBoxKind::None || !main) return kind;
    auto box = EffectsInfo::fallBoxEffects(static_cast<int>(kind), gameData.PLAY_TIME);
    box->setName("fall_box");
    box->setLocalZOrder(dying.getLocalZOrder());
    box->setPosition(dying.getPosition() + engine::Vec2(0, 100));
    auto layer = FallBoxLayer::create();
    layer->setNode(box);
    main->addChild(layer, kBoxLayerZ);
    battleTrace("box", kind == FallBoxKind::Item ? "item" : "card");
    return kind;
}
