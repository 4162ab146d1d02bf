/*
 * Plays a treasure chest animation in two parts with a touch in between, then puts the stage
 * result in its own place. Control runs in one direction: init plays the fall, its last action
 * calls fallen, a touch on the chest calls open, and the end of that animation calls opened. The
 * touch listener doubles as the state: it exists only between the landing and the touch, which is
 * what waitingForTouch reports. Callbacks hold the layer weakly, so a layer that has gone is left
 * alone.
 */
#include "combatFinish/ItemDropPVELayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "combat/BattleTrace.h"
#include "combat/CombatScene.h"
#include "combatFinish/BasicFinishLayer.h"
#include "combatFinish/PvEFinishLayer.h"
#include "commonData/AppData.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Animation.h"

namespace {

const engine::Vec2 kChestAt{568, 384};

// Frames are numbered from 1 with four digits: "luo" and 16 give luo0001.png to luo0016.png. A
// missing frame is replaced by a placeholder, so the list always has `last` entries and init can
// safely take its front.
std::vector<engine::SpriteFramePtr> chestFrames(const char* stem, int last) {
    std::vector<engine::SpriteFramePtr> out;
    char name[64];
    for (int i = 1; i <= last; ++i) {
        std::snprintf(name, sizeof name, "%s%04d.png", stem, i);
        auto frame = engine::SpriteFrameCache::instance().getSpriteFrame(name);
        out.push_back(frame ? frame : engine::Placeholder::frame(name));
    }
    return out;
}

}  // namespace

std::shared_ptr<ItemDropPVELayer> ItemDropPVELayer::create() {
    auto layer = std::make_shared<ItemDropPVELayer>();
    layer->init();
    return layer;
}

void ItemDropPVELayer::init() {
    setName(typeName());
    setTag(kTag);
    auto& cache = engine::SpriteFrameCache::instance();
    const std::string sheet = APP_DATA.COMBAT_PATH + "battle/treasureChest.plist";
    // The sheet is loaded once and found in the cache on later visits. A failed load is logged and
    // the sequence still runs.
    if (!cache.isSheetLoaded(sheet) && !cache.addSpriteFramesWithFile(sheet))
        engine::logOnce("ItemDropPVELayer:" + sheet, "ItemDropPVELayer: sheet " + sheet + " missing; placeholders shown");
    auto fall = chestFrames("luo", 16);
    chest_ = engine::Sprite::createWithSpriteFrame(fall.front());
    chest_->setName("chest");
    chest_->setPosition(kChestAt);
    addChild(chest_);
    std::weak_ptr<ItemDropPVELayer> w = std::static_pointer_cast<ItemDropPVELayer>(self());
    // The 16 frames at 0.04 s take about 0.64 s, and the callback comes after them, so no touch is
    // accepted while the chest is falling.
    chest_->runAction(engine::Sequence::create(
        {engine::Animate::create(engine::Animation::create(fall, 0.04f)), engine::CallFunc::create([w] {
             if (auto me = w.lock()) me->fallen();
         })}));
}

void ItemDropPVELayer::fallen() {
    arrow_ = engine::Sprite::createWithSpriteFrame([] {
        auto f = engine::SpriteFrameCache::instance().getSpriteFrame("result_box_arrow.png");
        return f ? f : engine::Placeholder::frame("result_box_arrow.png");
    }());
    arrow_->setName("chest_arrow");
    arrow_->setPosition({kChestAt.x, kChestAt.y + 120});
    addChild(arrow_, 1);
    // The two moves cancel out (-20, then +20), so the arrow bobs without drifting however long
    // the player waits.
    arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.2f, {0, -20}), engine::MoveBy::create(0.2f, {0, 20})})));
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    std::weak_ptr<ItemDropPVELayer> w = std::static_pointer_cast<ItemDropPVELayer>(self());
    // A touch outside the chest's world box returns false and is not claimed; one inside starts
    // the opening and is claimed.
    listener_->onTouchBegan = [w](engine::Touch& touch, engine::TouchEvent&) {
        auto me = w.lock();
        if (!me || !me->chest_ || !me->chest_->getWorldBoundingBox().containsPoint(touch.location)) return false;
        me->open();
        return true;
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void ItemDropPVELayer::open() {
    // The listener goes first, so a second touch cannot start the opening again and add a second
    // result screen.
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    if (arrow_) arrow_->removeFromParent();
    arrow_.reset();
    battleTrace("chest-open");
    chest_->stopAllActions();
    std::weak_ptr<ItemDropPVELayer> w = std::static_pointer_cast<ItemDropPVELayer>(self());
    // 35 frames at 0.04 s make about 1.4 s before the hand-over.
    chest_->runAction(engine::Sequence::create(
        {engine::Animate::create(engine::Animation::create(chestFrames("kai", 35), 0.04f)),
         engine::CallFunc::create([w] {
             if (auto me = w.lock()) me->opened();
         })}));
}

void ItemDropPVELayer::opened() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    auto keep = self();  // this layer goes; finish the hand-over first
    // The scene was fetched above because the result is added to it directly, not to this layer,
    // which is removed here.
    removeFromParent();
    if (!scene) return;
    scene->addChild(PvEFinishLayer::create(), CombatScene::kFinishZ);
}

void ItemDropPVELayer::onExit() {
    // Covers a layer taken away while it still waits for a touch. After open the pointer is
    // already null and this does nothing.
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    engine::Layer::onExit();
}
