/*
 * Builds the battle scene from the stored report and decides when the fight begins. init parses
 * the report first, because the background, the march-in and the fighters' layer are all created
 * from it. It then either shows the march-in, which leaves the fight waiting for enterCombat, or
 * calls enterCombat at once. The scene also trims the texture cache on entering and, under the
 * march-in's condition, on leaving, and loads the effects sheet again after each trim.
 */
#include "combat/CombatScene.h"

#include "combat/BackGoundLayer.h"
#include "combat/BattleTrace.h"
#include "combat/LoadHerosLayer.h"
#include "combat/RoleLayer.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "guide/PlotDialogueLayer.h"
#include "tool/DragonNode.h"

namespace {

void loadEffectsSheet() {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kCombatEffectsSheet);
}

}  // namespace

std::shared_ptr<CombatScene> CombatScene::create() {
    auto scene = std::make_shared<CombatScene>();
    scene->init();
    return scene;
}

void CombatScene::init() {
    setName("CombatScene");
    setBattleTraceTick(0);
    report_ = std::make_shared<const BattleReport>(readBattleReport(gameData.COMBAT_INFO));
    battleTrace("scene", "type=" + report_->info.battle_type + " steps=" + std::to_string(report_->process.size()));
    loadEffectsSheet();
    main_ = engine::Layer::create();
    main_->setName("combat_main");
    main_->addChild(BackGoundLayer::create(*report_), kBackgroundZ);
    addChild(main_, 0, APP_DATA.BACKGROUND_LAYER_TAG);
    if (APP_DATA.IS_XOCDE && gameData.COMBAT_CLEAN)
        main_->addChild(LoadHerosLayer::create(report_), kFightersZ, kLoadHerosTag);
    else
        enterCombat();
    main_->addChild(EffectsLayer::create(), kEffectsZ);
}

void CombatScene::enterCombat() {
    // A second call returns here, so the fighters' layer is built once and the fight is not begun
    // twice.
    if (roleLayer_) return;
    main_->removeChildByTag(kLoadHerosTag);
    roleLayer_ = RoleLayer::create(report_);
    main_->addChild(roleLayer_, kFightersZ);
    if (report_->befor_dialogue.empty()) {
        roleLayer_->begine();
        return;
    }
    battleTrace("story", "before lines=" + std::to_string(report_->befor_dialogue.size()));
    std::vector<PlotDialogueLayer::Line> lines;
    for (const StoryLine& l : report_->befor_dialogue) lines.push_back({l.image, l.content});
    auto story = PlotDialogueLayer::create(std::move(lines));
    // With story lines the fight does not begin here: begine is handed to the dialogue as its back
    // function, while the fighters already stand behind it.
    story->setBackFn(roleLayer_, &RoleLayer::begine);
    addChild(story, kStoryBeforeZ);
}

void CombatScene::onEnter() {
    Scene::onEnter();
    // Pictures nothing shows any more go; the effects sheet stays loaded for the fight.
    engine::TextureCache::instance().removeUnusedTextures();
    loadEffectsSheet();
}

void CombatScene::onExit() {
    if (APP_DATA.IS_XOCDE && gameData.COMBAT_CLEAN) {
        engine::DragonNode::clean();
        engine::TextureCache::instance().removeUnusedTextures();
        loadEffectsSheet();
        battleTrace("caches-freed");
    }
    Scene::onExit();
}
