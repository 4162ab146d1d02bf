/*
 * Fills the shared gameData in one call and opens the scene in another, so loadFirstCombat has to
 * run before startFirstCombat.
 */
#include "splash/FirstCombat.h"

#include "combat/CombatScene.h"
#include "commonData/FirstCombatInfo.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"

void loadFirstCombat() {
    gameData.COMBAT_INFO = FirstCombatInfo();
    (*gameData.COMBAT_INFO)["next_combat"] = true;
}

void startFirstCombat() { engine::Director::instance().replaceScene(CombatScene::create()); }
