/*
 * Fills in the result screens of eight battle types from the battle report. Each init follows the
 * same order: buildShell creates the rows, the title or reward columns are filled from the
 * report's info, and addControls finishes with the share rule. Each leave pops to the main scene,
 * and the flag says whether the player record is refreshed on the way. The island screen is the
 * exception: it asks the server for a fresh index first and pops only when the reply is accepted.
 * Two pure helpers work out the wager suffix and the advancement title.
 */
#include "combatFinish/OtherFinishLayers.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "combat/BattleTrace.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/ui/Text.h"
#include "net/HttpManager.h"

namespace {

using kit::kHintZ;
// The arena and mine shares name the rival through touid; the tower and island shares below send
// an id instead.
const std::vector<std::string> kRivalShare = {"win", "touid", "report"};
const std::vector<std::string> kIdShare = {"win", "id", "report"};

std::string text(const char* key) { return STRING.text(key); }

}  // namespace

// Any bet type other than 1 or 2 gives an empty suffix, so the amount stands alone.
std::string generalTaskSuffix(long long betType) {
    if (betType == 1) return text("ID_40");
    if (betType == 2) return text("ID_41");
    return {};
}

std::string advancementTitle(bool won, long long rank, const std::string& jobName) {
    // Picks one of four lines: won at rank 1 is entry 4, won at another rank is 2, lost at rank 1
    // is 3, lost at another rank is 1. A new line in the string table must keep this numbering.
    const int entry = won ? (rank == 1 ? 4 : 2) : (rank == 1 ? 3 : 1);
    std::string line = STRING.text("country_combat_finish_strs", entry);
    if (!won) return line;
    // The office name goes in as plain text: never read as a format.
    const auto at = line.find("%s");
    // Replaces the two characters of the first "%s"; a line without the marker is returned
    // unchanged.
    if (at != std::string::npos) line.replace(at, 2, jobName);
    return line;
}

void PvPFinishLayer::init() {
    buildShell();
    const json& info = finishInfo();
    // The rank sits between two fixed strings on a win; a loss needs no value from the info.
    showTitle(finishWon() ? text("ID_33") + wholeText(jsonGet(info, "rank")) + text("ID_34") : text("ID_35"));
    addControls(finishWon(), {"arena", kRivalShare});
}
void PvPFinishLayer::leave() { finishPopToRoot(false); }

void TryPkFinishLayer::init() {
    buildShell();
    showTitle(finishWon() ? text("ID_45") : text("ID_46"));
    addControls(finishWon(), {"arena", kRivalShare});
}
void TryPkFinishLayer::leave() { finishPopToRoot(false); }

void WorldBossFinishLayer::init() {
    buildShell();
    showTitle(finishWon() ? text("ID_45") : text("ID_46"));
    // No share here: the condition is false and the empty controller means never shared.
    addControls(false, {});
}
void WorldBossFinishLayer::leave() { finishPopToRoot(false); }

void MineFinishLayer::init() {
    buildShell();
    const json& info = finishInfo();
    // The win line joins four parts: a string, the mine's name, a second string and the silver
    // gained.
    showTitle(finishWon() ? text("ID_36") + jsonStr(info, "name") + text("ID_37") + wholeText(jsonGet(info, "get_silver"))
                          : text("ID_38"));
    addControls(finishWon(), {"mine", kRivalShare});
}
void MineFinishLayer::leave() { finishPopToRoot(true); }

void TowerFinishLayer::init() {
    buildShell();
    const json& info = finishInfo();
    // Not tied to the outcome: the soul reward row is filled on a loss too, with whatever the info
    // holds.
    showColumn("left", text("ID_39"), "original_soul.png", "common/", wholeText(jsonGet(info, "reward_soul")), 22, true);
    const json& soul = jsonGet(info, "hero_soul");
    // The item row needs an object with a non-null id; otherwise its widgets are not touched.
    if (soul.is_object() && !jsonGet(soul, "id").is_null()) {
        const long long q = jsonInt(soul, "quality");
        if (auto* gain = row<engine::ui::ImageView>("gain_icon")) gain->setVisible(true);
        if (auto* name = row<engine::ui::Text>("item_name")) {
            name->setString(jsonStr(soul, "name"));
            name->setTextColor(engine::Color4B(CombatInfo().qualityColor(q)));
            name->setVisible(true);
        }
        if (auto* frame = row<engine::ui::ImageView>("item_frame")) {
            // The quality picks both the name's colour and the frame: quality 3 loads
            // props_box_3.png.
            finishPicture(frame, "props_box_" + std::to_string(q) + ".png", "common/");
            frame->setVisible(true);
        }
        if (auto* pic = row<engine::ui::ImageView>("item_pic")) {
            finishPicture(pic, "soul_" + jsonToStr(jsonGet(soul, "image")) + ".png", "pop/");
            pic->setVisible(true);
        }
    }
    addControls(finishWon(), {"tower", kIdShare});
}
void TowerFinishLayer::leave() { finishPopToRoot(false); }

void IsLandFinishLayer::init() {
    buildShell();
    const json& info = finishInfo();
    showColumn("left", text("ID_43"), "diamond.png", "common/", wholeText(jsonGet(info, "reward_gold")), 25, false);
    showColumn("right", text("ID_44"), "silver.png", "common/", wholeText(jsonGet(info, "reward_silver")), 25, false);
    addControls(finishWon(), {"island", kIdShare});
}
void IsLandFinishLayer::leave() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"lv_36"}}};
    // Without the HTTP manager there is no index to fetch, so the screen stays open.
    if (!Global::httpMgr) return;
    battleTrace("island-index");
    // The request is tied to this screen through the weak pointer. A refused reply shows a hint
    // instead of popping, so the player can confirm again.
    kit::send(weakFinish(),
              {.base = APP_DATA.T2_URL,
               .c = "island",
               .m = "index",
               .refusals = kRefusals,
               .otherwise = kit::Hint{"enter_treasure_fail", kit::HintForm::StatusSuffix},
               .refusalZ = kHintZ},
              [](const json& reply) {
                  // Stored before the pop, so the new index is in place when the main scene comes
                  // back.
                  gameData.GK_DATA = std::make_shared<json>(reply);
                  finishPopToRoot(true);
              });
}

void GeneralTaskFinishLayer::init() {
    buildShell();
    const json& info = finishInfo();
    // Amount and suffix go in as one string, so bet types 1 and 2 make the text longer than in the
    // tower's row.
    showColumn("left", text("ID_39"), "original_soul.png", "common/",
               wholeText(jsonGet(info, "soul")) + generalTaskSuffix(jsonInt(info, "bet_type")), 22, false);
    // The bar is longer here, to hold the wager suffix.
    if (auto* bar = row<engine::ui::ImageView>("left_bar")) {
        bar->setScaleX(1.3f);
        // The shift is added to the position from the layout, so it must run once per screen.
        bar->setPositionX(bar->getPositionX() + 35);
    }
    addControls(false, {});
}
void GeneralTaskFinishLayer::leave() { finishPopToRoot(false); }

void AdvancementFinishLayer::init() {
    buildShell();
    // The rank comes from the report's info, but the office name from the report itself.
    showTitle(advancementTitle(finishWon(), jsonInt(finishInfo(), "rank"), jsonStr(finishReport(), "job_name")));
    addControls(false, {});
}
void AdvancementFinishLayer::leave() { finishPopToRoot(true); }
