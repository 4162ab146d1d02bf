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
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"

namespace {
// One line of the stand-in HUD, kept to the visible top-left corner whatever the crop.
std::shared_ptr<engine::ui::Text> line(const std::string& text, float y) {
    auto t = engine::ui::Text::create(text, STRING.TYPE(), 24);
    t->setAnchorPoint({0, 0.5f});
    engine::Vec2 at(24, y);
    if (Global::scrAdapter) at = Global::scrAdapter->fitPoint(at.x, at.y, engine::Vec2(1, -1));
    t->setPosition(at);
    return t;
}
}  // namespace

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
    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    auto name = line(gameData.NAME, 730);
    name->setName("hud_name");
    hud->addChild(name);
    auto level = line("Lv " + jsonStr(hero, "level"), 698);
    level->setName("hud_level");
    hud->addChild(level);
    auto server = line(gameData.ServerName.value_or("") + " (" + gameData.ServerID + ")", 666);
    server->setName("hud_server");
    hud->addChild(server);
    const auto& at = gameData.LOCATION;
    auto where = line(std::to_string(at[0]) + "," + std::to_string(at[1]) + "," + std::to_string(at[2]), 634);
    where->setName("hud_location");
    hud->addChild(where);
    addChild(hud, 2, APP_DATA.MENU_LAYER_TAG);
    if (jsonInt(hero, "first_recharge") == 2 && Global::uiMgr) Global::uiMgr->openui("fu_24");
}

void MainCityScene::onEnter() {
    if (gameData.IS_FIRST_COMBAT) {
        gameData.IS_FIRST_COMBAT = false;
        if (Global::guide) Global::guide->resume();
    }
    if (Global::guide) Global::guide->openUpGuide();
}
