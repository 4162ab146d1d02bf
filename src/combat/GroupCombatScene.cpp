/*
 * Assembles the team battle's scene and ties the life of its sprite sheets to being on stage. The
 * sheets are loaded while the scene is built and again when it enters, and they are dropped when
 * it exits.
 */
#include "combat/GroupCombatScene.h"

#include <string>

#include "combat/BattleTrace.h"
#include "combat/GCBackGroundLayer.h"
#include "combat/GCEffectsLayer.h"
#include "combat/GCombatLayer.h"
#include "commonData/AppData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

void loadSheets() {
    for (const char* sheet : GroupCombatScene::kSheets) {
        const std::string base = APP_DATA.COMBAT_PATH + sheet;
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
}

}  // namespace

std::shared_ptr<GroupCombatScene> GroupCombatScene::create() {
    auto scene = std::make_shared<GroupCombatScene>();
    scene->init();
    return scene;
}

void GroupCombatScene::init() {
    setName("GroupCombatScene");
    setBattleTraceTick(0);
    // Comes before the layers are created, so frames they look up by name while building are
    // already in the cache.
    loadSheets();
    addChild(GCBackGroundLayer::create());
    combat_ = GCombatLayer::create();
    addChild(combat_);
    addChild(GCEffectsLayer::create());
}

void GroupCombatScene::onEnter() {
    Scene::onEnter();
    // The scene this one replaced may have unloaded them on its exit.
    loadSheets();
}

void GroupCombatScene::onExit() {
    for (const char* sheet : kSheets) {
        const std::string base = APP_DATA.COMBAT_PATH + sheet;
        // Frames are filed under the plist and pixels under the png, so both caches have to be
        // cleared to let a sheet go.
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(base + ".plist");
        engine::TextureCache::instance().removeTexture(base + ".png");
    }
    Scene::onExit();
}
