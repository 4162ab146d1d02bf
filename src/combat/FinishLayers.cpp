/*
 * Maps the class name of a result screen to a function that builds it, and handles leaving a
 * battle. createFinishLayer searches a fixed table and calls the matching factory. leaveBattle
 * takes one of two ways out, depending on whether the game runs inside a web host.
 */
#include "combat/FinishLayers.h"

#include <functional>
#include <vector>

#include "combat/BattleTrace.h"
#include "combatFinish/OtherFinishLayers.h"
#include "combatFinish/PvEFinishLayer.h"
#include "commonData/AppData.h"
#include "engine/director/Director.h"
#include "tool/JsManager.h"

namespace {

struct FinishRow {
    std::string_view resultClass;
    std::function<engine::NodePtr()> factory;
};

// Every class the battle types name.
const std::vector<FinishRow>& finishTable() {
    // Built on first use and then kept. The rows hold factories, not layers, so each lookup that
    // matches yields a new screen.
    static const std::vector<FinishRow> rows = {
        {"PvEFinishLayer", [] { return PvEFinishLayer::create(); }},
        {"PvPFinishLayer", [] { return PvPFinishLayer::create(); }},
        {"MineFinishLayer", [] { return MineFinishLayer::create(); }},
        {"GeneralTaskFinishLayer", [] { return GeneralTaskFinishLayer::create(); }},
        {"TowerFinishLayer", [] { return TowerFinishLayer::create(); }},
        {"IsLandFinishLayer", [] { return IsLandFinishLayer::create(); }},
        {"TryPkFinishLayer", [] { return TryPkFinishLayer::create(); }},
        {"WorldBossFinishLayer", [] { return WorldBossFinishLayer::create(); }},
        {"AdvancementFinishLayer", [] { return AdvancementFinishLayer::create(); }},
    };
    return rows;
}

}  // namespace

engine::NodePtr createFinishLayer(std::string_view resultClass) {
    for (const FinishRow& row : finishTable())
        if (row.resultClass == resultClass) return row.factory();
    // Reached for an unknown or empty name; the caller has to handle the null.
    return nullptr;
}

void leaveBattle() {
    if (APP_DATA.IS_H5) {
        battleTrace("callJS", "1");
        // The web host takes over from here, so the scene stack is left as it is.
        engine::jsManager().callJS(1);
        return;
    }
    battleTrace("pop-to-root");
    engine::Director::instance().popToRootScene();
}
