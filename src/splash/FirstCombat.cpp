#include "splash/FirstCombat.h"

#include "commonData/FirstCombatInfo.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menu/MainCityScene.h"

void loadFirstCombat() {
    gameData.COMBAT_INFO = FirstCombatInfo();
    (*gameData.COMBAT_INFO)["next_combat"] = true;
}

void startFirstCombat() {
    // The battle scene is not part of this build yet: the main scene takes its place.
    engine::log("first combat: no battle scene to play the report; opening the main scene");
    engine::Director::instance().replaceScene(MainCityScene::create());
}
