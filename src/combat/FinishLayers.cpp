#include "combat/FinishLayers.h"

#include <functional>

#include "combat/BattleTrace.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "tool/JsManager.h"

namespace {

struct FinishRow {
    std::string_view resultClass;
    std::function<engine::NodePtr()> factory;  // empty: the stand-in
};

// Every class the battle types name; the result screens take their rows here.
const std::vector<FinishRow>& finishTable() {
    static const std::vector<FinishRow> rows = {
        {"PvEFinishLayer", {}},        {"PvPFinishLayer", {}},        {"MineFinishLayer", {}},
        {"GeneralTaskFinishLayer", {}}, {"TowerFinishLayer", {}},      {"IsLandFinishLayer", {}},
        {"TryPkFinishLayer", {}},      {"WorldBossFinishLayer", {}}, {"AdvancementFinishLayer", {}},
    };
    return rows;
}

}  // namespace

void FinishStandInLayer::init(std::string resultClass) {
    class_ = std::move(resultClass);
    if (!bind(kLayout, kWidgets)) return;
    if (auto* text = widget<engine::ui::Text>("finish_class")) text->setString(class_);
    onClick("confirm_btn", [](FinishStandInLayer&) {
        gameData.COMBAT_CLEAN = true;
        leaveBattle();
    });
}

engine::NodePtr createFinishLayer(std::string_view resultClass) {
    for (const FinishRow& row : finishTable())
        if (row.resultClass == resultClass && row.factory) return row.factory();
    return FinishStandInLayer::create(std::string(resultClass));
}

void leaveBattle() {
    if (APP_DATA.IS_H5) {
        battleTrace("callJS", "1");
        engine::jsManager().callJS(1);
        return;
    }
    battleTrace("pop-to-root");
    engine::Director::instance().popToRootScene();
}
