#include "menu/MainCityScene.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/HeroInfo.h"
#include "commonData/PushInfo.h"
#include "dialog/PopupParts.h"
#include "engine/render/TextureCache.h"
#include "guide/GuideManager.h"
#include "manager/RouterScreens.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainSceneParts.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "splash/SdkData.h"
#include "tool/ExTool.h"

namespace {
constexpr auto& heroRecord = heroInfo::record;
constexpr size_t kMostPushRows = 100;
}  // namespace

void MainCityScene::init(std::optional<int> where, SharedJson arg) {
    setName(typeName());
    // The sign-in pictures go before the map and the HUD load theirs.
    kit::unloadSheet("splash/splashImgs.plist", "splash/splashImgs.png");
    engine::TextureCache::instance().removeUnusedTextures();

    // The scene runs only after its build: what the build and the HUD's first draw open is
    // asked for it, not for the sign-in scene it replaces.
    UIManager::BuildingScene asking(Global::uiMgr.get(), self());
    if (Global::uiMgr) Global::uiMgr->openui("initIntoPage");

    // A where the system never passes builds what 1 builds.
    if (where && *where != 2 && *where != 3) where = 1;
    // During the opening tutorial the stored map may be in place already: a cached map answers
    // initIntoPage at once, on this scene, and it is the one the tutorial goes on from.
    if (!getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG)) {
        engine::NodePtr background =
            mainSceneParts().background ? mainSceneParts().background(where.value_or(1), arg) : nullptr;
        if (!background) background = engine::Layer::create();
        addChild(background, 1, APP_DATA.BACKGROUND_LAYER_TAG);
    }
    addChild(HeroInfoLayer::create(where), 2, APP_DATA.MENU_LAYER_TAG);

    startUpCalls();

    const json& hero = heroRecord();
    if (jsonInt(hero, "first_recharge") == 2 && Global::uiMgr) Global::uiMgr->openui("fu_24");
    if (jsonGet(hero, "server_reward").is_object() && mainSceneParts().allServerReward)
        if (auto reward = mainSceneParts().allServerReward()) addChild(reward, kRewardZ);
    const bool novice = mainSceneParts().noviceGuide && mainSceneParts().noviceGuide();
    if (jsonInt(hero, "trends_id") > 0 && !novice && jsonInt(hero, "level") >= 18) requestTrends();

    if (APP_DATA.IS_XOCDE && Global::exTool) {
        size_t rows = 0;
        for (const PushRow& row : PushInfo.NEW_USER) {
            if (++rows > kMostPushRows) break;
            Global::exTool->addPushMeg(gameData.UserName + std::to_string(row.PushID), row.PushType, row.Time, row.Title,
                                       row.Content, row.PromptType, row.Switch, "NEW_USER");
        }
        Global::exTool->passAllPushComplete("ext");
    }
}

void MainCityScene::startUpCalls() {
    if (!Global::exTool) return;
    ExTool& ex = *Global::exTool;
    const json& hero = heroRecord();
    const std::string level = jsonStr(hero, "level", "0");
    if (APP_DATA.IS_OPEN_SDK) {
        if (APP_DATA.CHANNEL != 1300) ex.showOrHideSuspendView(1);
        if (APP_DATA.ANY_CHANNEL == 255)
            ex.uploadHeroMeg(sdkData.USER_ID, gameData.NAME, level, gameData.ServerID, "第" + gameData.ServerID + "区");
    }
    if (APP_DATA.IS_OPEN_DATAEYE) {
        ex.dataEyeSetUserID(sdkData.USER_ID.empty() ? gameData.UserName : sdkData.USER_ID);
        ex.dataEyeHeroMegUpdata(gameData.ServerID, static_cast<int>(jsonInt(hero, "gender")),
                                static_cast<int>(jsonInt(hero, "level")));
    }
}

void MainCityScene::requestTrends() {
    // No news is no refusal: nothing is shown. The scene's buttons do not wait for it.
    request({.key = "new_trends", .otherwise = kit::Hint{.form = kit::HintForm::Silent}, .latch = false},
            [](MainCityScene& me, const json& reply) {
                if (!mainSceneParts().trends) return;
                if (auto news = mainSceneParts().trends(reply)) me.addChild(news, kTrendsZ);
            });
}

void MainCityScene::onEnter() {
    // The background and the HUD have entered by now (children first).
    if (gameData.IS_FIRST_COMBAT) {
        gameData.IS_FIRST_COMBAT = false;
        if (Global::guide) Global::guide->resume();
        if (auto hud = std::dynamic_pointer_cast<HeroInfoLayer>(gameData.MAIN_LAYER.lock())) hud->hideAllItems();
    }
    if (auto mark = gameData.COMBAT_UPDATA_LAYER.lock()) {
        // A mark that cannot refresh (the arena) stays as it is.
        if (auto* refresh = dynamic_cast<RefreshableScreen*>(mark.get())) {
            gameData.COMBAT_UPDATA_LAYER.reset();
            refresh->updataLayer(gameData.GK_DATA ? *gameData.GK_DATA : jsonNull());
        }
    }
    if (Global::guide) Global::guide->openUpGuide();
}
