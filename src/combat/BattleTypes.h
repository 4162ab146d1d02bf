// The battle types: what info.battle_type chooses (background picture, ambient set, music,
// lead-in and result screen), in one table. A type not in the table gets the PvP picture and
// music, no ambient set and no result screen.
#pragma once

#include <string>
#include <string_view>

struct BattleInfo;

enum class LeadIn { Normal, Pvp, Boss };

struct BattleTypeRow {
    std::string_view battle_type;
    // Under "battle/" of the image root. A stage row has no fixed picture: "battle_bg" +
    // background + ".jpg", and the ambient set "BgId_" + background.
    std::string_view picture;
    std::string_view ambient;     // a CombatSceneEffectInfo key; empty for none
    std::string_view music;       // "pve" or "pvp"
    LeadIn leadIn;                // the type's own; a boss report overrides it
    std::string_view resultClass; // empty: no result screen
    bool stage() const { return picture.empty(); }
};

// The row of a type; the fallback row (battle_type "") for an unknown one.
const BattleTypeRow& battleTypeRow(std::string_view battle_type);

// What the battle scene shows for one report, the stage number filled in.
struct BattleLook {
    std::string picture;      // "battle/..." under the image root
    std::string ambient;      // empty: no ambient effects
    std::string music;        // empty: none (the web build starts no music)
    LeadIn leadIn = LeadIn::Normal;
    std::string resultClass;  // empty: pop to the root, or tell the web host
};
BattleLook battleLook(const BattleInfo& info, bool isH5);

// Lead-in times at speed factor 1. The normal lead-in counts ticks and is not scaled; the
// entries are divided by the playback speed factor.
inline constexpr double kNormalLeadIn = 0.2;
inline constexpr double kPvpEntry = 1.3;
inline constexpr double kBossEntry = 2.15;
// The combat_residue_time the lead-in leaves before the first step.
double leadInResidue(LeadIn kind, double playTime);
