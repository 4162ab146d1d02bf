/*
 * Decides how a battle looks and sounds from its type, using one constant table. battleLook picks
 * the row and then applies what the row cannot know: the stage number, the platform and whether
 * the report is a boss fight. leadInResidue turns the chosen lead-in into a time.
 */
#include "combat/BattleTypes.h"

#include <array>

#include "combat/BattleReport.h"

namespace {

constexpr std::string_view kPvpPicture = "battle_pvp.jpg";

// An empty picture makes a row a stage row. The fallback must stay last, because battleTypeRow
// returns back(). Keep the size equal to the number of rows: if it were larger, a blank row would
// stand at the end and become the fallback.
constexpr std::array<BattleTypeRow, 16> kRows = {{
    {"map_action", "", "", "pve", LeadIn::Normal, "PvEFinishLayer"},
    {"map_report_detail", "", "", "pve", LeadIn::Normal, ""},
    {"arena_action", kPvpPicture, "PVP", "pvp", LeadIn::Pvp, "PvPFinishLayer"},
    {"message", kPvpPicture, "PVP", "pvp", LeadIn::Normal, ""},
    {"mine_zhanling", "battle_mine.jpg", "Mine", "pvp", LeadIn::Normal, "MineFinishLayer"},
    {"generaltask_action", "battle_generaltask.jpg", "GeneralTask", "pve", LeadIn::Normal, "GeneralTaskFinishLayer"},
    {"generaltask_get_report", "battle_generaltask.jpg", "GeneralTask", "pve", LeadIn::Normal, ""},
    {"tower_pk", "battle_tower.jpg", "Tower", "pve", LeadIn::Normal, "TowerFinishLayer"},
    {"tower_get_report_info", "battle_tower.jpg", "Tower", "pve", LeadIn::Normal, ""},
    {"island_pk", "battle_treasure.jpg", "TreaSure", "pve", LeadIn::Normal, "IsLandFinishLayer"},
    {"island_get_report_info", "battle_treasure.jpg", "TreaSure", "pve", LeadIn::Normal, ""},
    {"overseastrade_get_report_info", "battle_overseastrade.jpg", "OverSeasTrade", "pvp", LeadIn::Normal, ""},
    {"challenge_action", kPvpPicture, "PVP", "pvp", LeadIn::Normal, "TryPkFinishLayer"},
    {"worldboss_battle", "battle_worldboss.jpg", "PVP", "pve", LeadIn::Normal, "WorldBossFinishLayer"},
    {"country_usurp", kPvpPicture, "PVP", "pve", LeadIn::Normal, "AdvancementFinishLayer"},
    // Any other type.
    {"", kPvpPicture, "", "pvp", LeadIn::Normal, ""},
}};

}  // namespace

const BattleTypeRow& battleTypeRow(std::string_view battle_type) {
    for (const BattleTypeRow& row : kRows)
        if (!row.battle_type.empty() && row.battle_type == battle_type) return row;
    // An empty type ends here too.
    return kRows.back();
}

BattleLook battleLook(const BattleInfo& info, bool isH5) {
    const BattleTypeRow& row = battleTypeRow(info.battle_type);
    BattleLook look;
    // The stage number is read as a number, so a server text never reaches the file name.
    if (row.stage()) {
        // For map_action with background 3 this gives "battle/battle_bg3.jpg" and the set
        // "BgId_3".
        look.picture = "battle/battle_bg" + std::to_string(info.background) + ".jpg";
        look.ambient = "BgId_" + std::to_string(info.background);
    } else {
        look.picture = "battle/" + std::string(row.picture);
        look.ambient = row.ambient;
    }
    if (!isH5) look.music = row.music;
    // A boss report wins even over the PvP lead-in of arena_action.
    look.leadIn = info.boss() ? LeadIn::Boss : row.leadIn;
    look.resultClass = row.resultClass;
    return look;
}

// playTime must be above 0, as the entries are divided by it. At 2, Pvp gives 1.3 / 2 = 0.65 and
// Boss 1.075, while Normal stays 0.2.
double leadInResidue(LeadIn kind, double playTime) {
    switch (kind) {
        case LeadIn::Boss: return kBossEntry / playTime;
        case LeadIn::Pvp: return kPvpEntry / playTime;
        case LeadIn::Normal: break;
    }
    return kNormalLeadIn;
}
