/*
 * Builds the two scenery layers of a battle. The background's create turns the report into a look
 * through battleLook, leaves the ambient set in gameData.COMBAT_EFF_INFO, starts the music and
 * stacks picture, banner and names. The effects layer takes no report and draws from that stored
 * set alone, so it must be created second, or it shows whatever set was there before.
 */
#include "combat/BackGoundLayer.h"

#include "base/Global.h"
#include "combat/BattleTypes.h"
#include "combat/CombatSceneEffectInfo.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"

namespace {

// Without a screen adapter the point is used as given.
engine::Vec2 fitY(float x, float y) {
    return Global::scrAdapter ? Global::scrAdapter->fitPointY(x, y) : engine::Vec2(x, y);
}

}  // namespace

std::shared_ptr<BackGoundLayer> BackGoundLayer::create(const BattleReport& report) {
    auto layer = std::make_shared<BackGoundLayer>();
    layer->setName("BackGoundLayer");
    gameData.COMBAT_EFF_INFO = nullptr;
    const BattleLook look = battleLook(report.info, APP_DATA.IS_H5);
    gameData.COMBAT_EFF_INFO = CombatSceneEffectInfo(look.ambient);
    // An empty key leaves the current music as it is; battleLook gives one whenever IS_H5 is set.
    if (!look.music.empty() && Global::musicManager) Global::musicManager->playBackMusicByKey(look.music);

    auto picture = engine::Sprite::create(APP_DATA.COMBAT_PATH + look.picture);
    picture->setName("battle_bg");
    picture->setPosition(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2);
    layer->addChild(picture, 0);

    auto banner = engine::Sprite::create(APP_DATA.COMBAT_PATH + "battle_vs_bg.png");
    banner->setName("battle_vs_bg");
    banner->setPosition(fitY(568, 740));
    layer->addChild(banner, 1);
    // Order 2 keeps the names above the banner (1) and the picture (0).
    auto side = [&](const BattleOwner& owner, float x, const char* name) {
        auto label = engine::Label::createWithSystemFont(owner.title(), STRING.TYPE(), 25);
        label->setName(name);
        label->setPosition(fitY(x, 740));
        layer->addChild(label, 2);
    };
    side(report.left_role, 400, "left_name");
    side(report.right_role, 730, "right_name");

    addAmbientEffects(*layer, gameData.COMBAT_EFF_INFO, "below");
    return layer;
}

std::shared_ptr<EffectsLayer> EffectsLayer::create() {
    auto layer = std::make_shared<EffectsLayer>();
    layer->setName("EffectsLayer");
    addAmbientEffects(*layer, gameData.COMBAT_EFF_INFO, "above");
    return layer;
}
