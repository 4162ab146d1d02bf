#include "menu/MainCityScene.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"

void MainCityScene::init(int kind, const json& /*data*/) {
    kind_ = kind;
    if (Global::uiMgr) Global::uiMgr->openui("initIntoPage");
    // The sign-in pictures are not needed past this point.
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(APP_DATA.COMBAT_PATH + "splash/splashImgs.plist");

    auto background = engine::LayerColor::create(engine::Color4B(36, 52, 40, 255));
    background->setName("background");
    addChild(background, 1, APP_DATA.BACKGROUND_LAYER_TAG);

    auto hud = engine::Layer::create();
    hud->setName("hud");
    if (engine::Node* lines = kit::bindLayout(*hud, typeName(), kHudLayout, kWidgets)) {
        const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
        const auto& at = gameData.LOCATION;
        const std::pair<const char*, std::string> shown[] = {
            {"hud_name", gameData.NAME},
            {"hud_level", "Lv " + jsonStr(hero, "level")},
            {"hud_server", gameData.ServerName.value_or("") + " (" + gameData.ServerID + ")"},
            {"hud_location", std::to_string(at[0]) + "," + std::to_string(at[1]) + "," + std::to_string(at[2])},
        };
        for (const auto& [name, text] : shown)
            if (auto* t = engine::ui::findWidgetAs<engine::ui::Text>(lines, name)) t->setString(text);
    }
    addChild(hud, 2, APP_DATA.MENU_LAYER_TAG);
    if (gameData.HERO_INFO && jsonInt(*gameData.HERO_INFO, "first_recharge") == 2 && Global::uiMgr) Global::uiMgr->openui("fu_24");
}

void MainCityScene::onEnter() {
    if (gameData.IS_FIRST_COMBAT) {
        gameData.IS_FIRST_COMBAT = false;
        if (Global::guide) Global::guide->resume();
    }
    if (Global::guide) Global::guide->openUpGuide();
}
