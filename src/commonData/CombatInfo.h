// CombatInfo: the layout table of a normal battle. Fighters are numbered by fighter index:
// left slot s is s, right slot s is s + 9 (1 to 18). The points are design points of the
// 1136 x 768 screen.
//
// The fixed tables are compiled in. The timing rows of the models beyond the first six, and
// every model's skill sound, are read from a data file, so a patch can correct them.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/base/Types.h"

// One model's attack timing and sounds; times are seconds at speed factor 1.
struct HeroTypeRecord {
    bool atkMove = true;
    double attackX = 15;
    bool skillMove = true;
    double attackSkillX = 20;
    double atkTime = 0.2;
    double skillTime = 1;
    double playTime = 0.18;       // 0 at once, -1 no sound
    std::string soundEff = "Attack1.mp3";
    double skillPlayTime = 0.1;   // 0 at once, -1 no sound
    std::string skillSoundEff;
    bool shake = false;
};

struct CombatInfoTable {
    static constexpr int kFighters = 18;

    bool IS_ROLE_WALK = true;
    double ROLE_WALK_SPEED = 400;
    double WALK_LIMIT_DISTANCE = 150;
    int GROMBAL_ID = 314;

    // Entry i - 1 belongs to fighter index i ("cp_" + (i - 1)).
    std::array<int, kFighters> role_z{};
    std::array<engine::Vec2, kFighters> hero_load_cp{};
    std::array<engine::Vec2, kFighters> hero_cp{};
    std::array<engine::Vec2, kFighters> narrow_hero_cp{};
    // Quality colours 1 to 7, entry q - 1.
    std::array<engine::Color3B, 7> color{};
    // "hero_" + model and "default".
    std::map<std::string, engine::Rect> BigSkill;
    // "type_" + model and "default".
    std::map<std::string, HeroTypeRecord> hero_type;

    // Lookups by fighter index; an index outside 1 to 18 gives the origin (and z 0), logged.
    engine::Vec2 loadPoint(int index) const;
    engine::Vec2 battlePoint(int index) const;
    int zOrder(int index) const;
    // Quality 1 to 7; any other is white.
    engine::Color3B qualityColor(long long quality) const;
    // The model's banner crop, or "default"'s.
    engine::Rect bigSkillRect(long long model) const;
    // The model's timing row, or "default"'s.
    const HeroTypeRecord& heroType(long long model) const;

    // The web build's narrow screen: the narrow points take the place of the battle points.
    void useNarrowPoints() { hero_cp = narrow_hero_cp; }
};

// The fighter index of a slot, or 0 when the slot names no fighter (outside 1 to 9).
int fighterIndex(bool left, long long slot);

// The table of the run, built on first use (fixed tables plus the data file).
CombatInfoTable& CombatInfo();
// Builds the table afresh from the data file (a patch was unpacked; tests).
void reloadCombatInfo();

// The data file of the per-model rows, by lookup name (the writable folder's copy wins).
inline constexpr const char* kCombatHeroTypeFile = "data/combat_hero_type.json";
