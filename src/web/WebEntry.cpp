/*
 * Brings the client up and then plays battle reports on the one director. The start-up fills the
 * global service entries in a fixed order and stops at the first stage that fails. For each
 * report, the JSON text is decoded, its host fields are read, and the JSON moves into gameData
 * together with the switches taken from it. The fields then choose which scene to show. JsEnter
 * starts no service itself, so webStartUp has to come first.
 */
#include "web/WebEntry.h"

#include <any>
#include <memory>

#include "GameInit.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "combat/BattleReport.h"
#include "combat/BattleTrace.h"
#include "combat/CombatScene.h"
#include "combat/GroupCombatScene.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "manager/DialogManager.h"
#include "manager/MusicManager.h"
#include "splash/FirstCombat.h"
#include "tool/JsManager.h"
#include "tool/JsonRead.h"

namespace web {

namespace {

// The pointer form of any_cast gives null for another stored type instead of throwing, so T must
// match the module's shared_ptr type exactly. No module, another type and an empty pointer all end
// the same way: a log line, and `entry` keeps its old value.
template <class T>
bool service(const char* name, std::shared_ptr<T>& entry) {
    const std::any* result = PATH::LoadingModule(name);
    const auto* made = result ? std::any_cast<std::shared_ptr<T>>(result) : nullptr;
    if (!made || !*made) {
        engine::log(std::string("web start-up: service module ") + name + " gave nothing");
        return false;
    }
    entry = *made;
    return true;
}

bool startUp() {
    APP_DATA.IS_H5 = true;
    engine::FileUtils& files = engine::FileUtils::instance();
    files.addResolutionFolder("src");
    files.addResolutionFolder("res");
    files.addSearchPath("res/");
    if (!game_login_pre_init()) return false;
    if (!service(ModuleName::MusicManager, Global::musicManager)) return false;
    Global::musicManager->initMusicManager();
    if (!service(ModuleName::DialogManager, Global::dialogManager)) return false;
    if (!PATH::LoadingModule(ModuleName::EffectsInfo)) {
        engine::log("web start-up: EffectsInfo not loaded");
        return false;
    }
    return true;
}

}  // namespace

bool webStartUp() {
    // The local static runs startUp on the first call and keeps the result, so a failed start-up
    // is not tried again.
    static const bool ok = startUp();
    return ok;
}

void JsEnter(const std::string& reportJson) {
    json decoded = jsonDecode(reportJson);
    if (!decoded.is_object()) {
        // Nothing plays; a host that waits must still hear that the battle is over.
        engine::log("JsEnter: the report is not a JSON object; nothing played");
        battleTrace("callJS", "1");
        engine::jsManager().callJS(1);
        return;
    }
    // Read before the move below, which takes the report out of `decoded`.
    const BattleHostFields host = readBattleHost(decoded);
    gameData.COMBAT_INFO = std::make_shared<json>(std::move(decoded));

    const bool music = host.atkMusic == 1;
    gameData.bSOUND_EFF = music;
    gameData.bBACK_MUSIC = music;
    gameData.bSHAKE = host.effect == 1;

    if (host.firstCombat) loadFirstCombat();
    // The report now stored decides: the built-in one has no screenScale of the host's.
    if (readBattleHost(*gameData.COMBAT_INFO).narrow()) CombatInfo().useNarrowPoints();

    // The team battle cannot play a built-in report: with both fields the first battles play.
    std::shared_ptr<engine::Scene> scene;
    if (host.GroupCombat && !host.firstCombat)
        scene = GroupCombatScene::create();
    else
        scene = CombatScene::create();
    engine::Director& director = engine::Director::instance();
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
}

}  // namespace web
