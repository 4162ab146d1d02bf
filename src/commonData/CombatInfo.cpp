/*
 * Builds and serves the battle layout table: fighter positions, z-orders, quality colours, banner
 * crops and attack timing. build() fills the compiled-in values first and then lays the data
 * file's hero_type rows over the timing, so a missing file still leaves a complete table. The
 * lookups turn one-based fighter indices and qualities into array entries and fall back to a
 * neutral value or the "default" row. One heap object holds the table for the run, and a reload
 * assigns into it.
 */
#include "commonData/CombatInfo.h"

#include <memory>
#include <utility>

#include "commonData/DataFile.h"
#include "engine/base/Log.h"
#include "tool/JsonRead.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Per fighter index 1 to 18: march-in start, battle point, narrow battle point, z-order.
struct SlotRow {
    Vec2 load, battle, narrow;
    int z;
};
// Rows 10 to 18 mirror rows 1 to 9 across the 1136-wide screen: fighter 1 stands at x 434 and
// fighter 10 at 1136 - 434 = 702, with the same y and z. Within each group of three slots a lower
// y goes with a higher z. Keep both halves in step when moving a point.
constexpr std::array<SlotRow, CombatInfoTable::kFighters> kSlots = {{
    {{85, 390}, {434, 390}, {454, 389}, 9},    {{85, 279}, {408, 279}, {428, 278}, 19},
    {{85, 153}, {385, 153}, {405, 152}, 29},   {{85, 395}, {296, 390}, {319, 389}, 5},
    {{85, 284}, {269, 279}, {292, 278}, 15},   {{85, 158}, {245, 153}, {268, 152}, 25},
    {{85, 400}, {158, 390}, {184, 389}, 1},    {{85, 289}, {130, 279}, {156, 278}, 11},
    {{85, 163}, {105, 153}, {131, 152}, 21},   {{1051, 390}, {702, 390}, {682, 389}, 9},
    {{1051, 279}, {728, 279}, {708, 278}, 19}, {{1051, 153}, {751, 153}, {731, 152}, 29},
    {{1051, 395}, {840, 390}, {817, 389}, 5},  {{1051, 284}, {867, 279}, {844, 278}, 15},
    {{1051, 158}, {891, 153}, {868, 152}, 25}, {{1051, 400}, {978, 390}, {952, 389}, 1},
    {{1051, 289}, {1006, 279}, {980, 278}, 11}, {{1051, 163}, {1031, 153}, {1005, 152}, 21},
}};

constexpr std::array<Color3B, 7> kQualityColors = {
    Color3B{255, 255, 255}, Color3B{9, 150, 76},  Color3B{18, 98, 188}, Color3B{214, 166, 0},
    Color3B{141, 0, 162},   Color3B{197, 0, 0},   Color3B{244, 121, 32},
};

// Banner crops: the band (0, y, 360, 146) of the model's portrait.
constexpr std::pair<int, int> kBigSkillY[] = {
    {1, 82},   {2, 104},  {3, 84},   {4, 83},   {5, 160},  {6, 65},   {7, 103},  {8, 93},   {9, 80},
    {10, 82},  {11, 81},  {12, 137}, {13, 101}, {14, 104}, {15, 80},  {16, 68},  {17, 78},  {18, 85},
    {19, 110}, {20, 94},  {21, 118}, {22, 100}, {23, 82},  {24, 82},  {25, 77},  {26, 37},  {28, 108},
    {29, 114}, {31, 118}, {32, 106}, {34, 94},  {37, 80},  {38, 120}, {41, 97},  {43, 97},  {45, 107},
    {46, 99},  {48, 121}, {49, 103}, {50, 118}, {51, 89},  {54, 98},  {55, 98},  {56, 84},  {57, 112},
    {60, 89},  {61, 91},  {314, 73}, {329, 115},
};
// Used for models without an entry above, such as 27, through the "default" key.
constexpr int kBigSkillDefaultY = 82;

engine::Rect bigSkillBand(int y) { return {0, static_cast<float>(y), 360, 146}; }

// The timing rows that are fixed; sounds come from the data file.
HeroTypeRecord timing(bool atkMove, double atkTime, double attackX, bool skillMove, double attackSkillX,
                      double skillTime, double playTime, double skillPlayTime, bool shake) {
    // The two sound fields stay at the struct's defaults: "Attack1.mp3" for the attack and an
    // empty name for the skill.
    HeroTypeRecord r;
    r.atkMove = atkMove;
    r.atkTime = atkTime;
    r.attackX = attackX;
    r.skillMove = skillMove;
    r.attackSkillX = attackSkillX;
    r.skillTime = skillTime;
    r.playTime = playTime;
    r.skillPlayTime = skillPlayTime;
    r.shake = shake;
    return r;
}

// These rows must be in place before the data file is read, because a file row starts from the
// fixed row of the same key.
void fixedHeroTypes(std::map<std::string, HeroTypeRecord>& rows) {
    rows["default"] = timing(true, 0.2, 15, true, 20, 1, 0.18, 0.1, false);
    rows["type_1"] = timing(true, 0.2, 15, true, 20, 1, 0.18, 0.1, false);
    rows["type_2"] = timing(true, 0.7, -80, true, -100, 0.8, 0.66, 0.15, false);
    rows["type_3"] = timing(true, 0.5, 50, false, 0, 1, 0.5, 0.1, false);
    rows["type_4"] = timing(true, 0.6, -10, true, -150, 1.9, 0.55, 0.75, true);
    rows["type_5"] = timing(true, 0.45, 80, true, -150, 0.9, 0.45, 0.1, false);
    rows["type_6"] = timing(true, 0.55, 0, true, -50, 1.2, 0.52, 0.4, false);
}

// Fields of a file row laid over base; fields the row lacks or gives in another type keep base's.
HeroTypeRecord overlay(HeroTypeRecord base, const json& row) {
    auto num = [&](const char* key, double& field) {
        const json& v = jsonGet(row, key);
        if (v.is_number()) field = v.get<double>();
    };
    auto flag = [&](const char* key, bool& field) {
        const json& v = jsonGet(row, key);
        if (v.is_boolean()) field = v.get<bool>();
    };
    auto text = [&](const char* key, std::string& field) {
        const json& v = jsonGet(row, key);
        if (v.is_string()) field = v.get<std::string>();
    };
    flag("atkMove", base.atkMove);
    num("attackX", base.attackX);
    flag("skillMove", base.skillMove);
    num("attackSkillX", base.attackSkillX);
    num("atkTime", base.atkTime);
    num("skillTime", base.skillTime);
    num("playTime", base.playTime);
    text("soundEff", base.soundEff);
    num("skillPlayTime", base.skillPlayTime);
    text("skillSoundEff", base.skillSoundEff);
    flag("shake", base.shake);
    return base;
}

CombatInfoTable build() {
    CombatInfoTable t;
    for (size_t i = 0; i < kSlots.size(); ++i) {
        t.hero_load_cp[i] = kSlots[i].load;
        t.hero_cp[i] = kSlots[i].battle;
        t.narrow_hero_cp[i] = kSlots[i].narrow;
        t.role_z[i] = kSlots[i].z;
    }
    t.color = kQualityColors;
    t.BigSkill["default"] = bigSkillBand(kBigSkillDefaultY);
    // Model 314 is stored as "hero_314", the same key that bigSkillRect composes.
    for (auto [model, y] : kBigSkillY) t.BigSkill["hero_" + std::to_string(model)] = bigSkillBand(y);
    fixedHeroTypes(t.hero_type);

    // A copy without a hero_type object counts as unusable, so loadDataJson goes on to the next
    // one. If none is left, the table is returned with its fixed rows.
    json doc = loadDataJson(kCombatHeroTypeFile, [](const json& d) { return jsonGet(d, "hero_type").is_object(); });
    const json& rows = jsonGet(doc, "hero_type");
    if (!rows.is_object()) return t;
    // "default" first: rows of models without a fixed row start from it.
    if (const json& def = jsonGet(rows, "default"); def.is_object()) t.hero_type["default"] = overlay(t.hero_type["default"], def);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it.key() == "default") continue;
        if (!it.value().is_object()) {
            engine::log("CombatInfo: hero_type row \"" + it.key() + "\" is not a record");
            continue;
        }
        auto fixed = t.hero_type.find(it.key());
        // A type_2 row giving only a skillSoundEff keeps the fixed atkTime of 0.7, while a type_9
        // row starts from "default" as the file has already adjusted it. The reference stays valid
        // through the insertion below, as std::map does not move its elements.
        const HeroTypeRecord& base = fixed != t.hero_type.end() ? fixed->second : t.hero_type["default"];
        t.hero_type[it.key()] = overlay(base, it.value());
    }
    return t;
}

// Empty until CombatInfo() or reloadCombatInfo() first fills it.
std::unique_ptr<CombatInfoTable>& table() {
    static std::unique_ptr<CombatInfoTable> t;
    return t;
}

bool validIndex(int index, const char* what) {
    if (index >= 1 && index <= CombatInfoTable::kFighters) return true;
    // The log key joins the kind of lookup and the index, so each pair is reported separately.
    engine::logOnce(std::string("CombatInfo:") + what + std::to_string(index),
                    std::string("CombatInfo: no ") + what + " for fighter index " + std::to_string(index));
    return false;
}

}  // namespace

engine::Vec2 CombatInfoTable::loadPoint(int index) const {
    // The check comes before the subtraction, so the 0 that fighterIndex gives for a bad slot
    // never becomes an array index.
    return validIndex(index, "march-in point") ? hero_load_cp[static_cast<size_t>(index - 1)] : Vec2{};
}

engine::Vec2 CombatInfoTable::battlePoint(int index) const {
    return validIndex(index, "battle point") ? hero_cp[static_cast<size_t>(index - 1)] : Vec2{};
}

int CombatInfoTable::zOrder(int index) const {
    return validIndex(index, "z-order") ? role_z[static_cast<size_t>(index - 1)] : 0;
}

engine::Color3B CombatInfoTable::qualityColor(long long quality) const {
    // The range is tested on the wide signed value, before the cast, so neither a negative nor a
    // huge quality can wrap into a valid entry.
    if (quality < 1 || quality > static_cast<long long>(color.size())) return Color3B::white();
    return color[static_cast<size_t>(quality - 1)];
}

engine::Rect CombatInfoTable::bigSkillRect(long long model) const {
    auto it = BigSkill.find("hero_" + std::to_string(model));
    if (it != BigSkill.end()) return it->second;
    it = BigSkill.find("default");
    // BigSkill is a public map that callers may change, so the lookup still has an answer if
    // "default" was removed.
    return it != BigSkill.end() ? it->second : bigSkillBand(kBigSkillDefaultY);
}

// The reference points into the hero_type map, or at a static record if even "default" is gone. Do
// not hold it across reloadCombatInfo, which replaces the map's contents.
const HeroTypeRecord& CombatInfoTable::heroType(long long model) const {
    auto it = hero_type.find("type_" + std::to_string(model));
    if (it != hero_type.end()) return it->second;
    it = hero_type.find("default");
    if (it != hero_type.end()) return it->second;
    static const HeroTypeRecord fallback;
    return fallback;
}

int fighterIndex(bool left, long long slot) {
    if (slot < 1 || slot > 9) return 0;
    // Left slot 3 is fighter 3 and right slot 3 is fighter 12.
    return static_cast<int>(left ? slot : slot + 9);
}

CombatInfoTable& CombatInfo() {
    if (!table()) table() = std::make_unique<CombatInfoTable>(build());
    return *table();
}

// In place, so references taken from CombatInfo() stay valid.
void reloadCombatInfo() {
    // The new table replaces every field, including hero_cp, so useNarrowPoints has to be called
    // again after a reload. Changes a caller made through the mutable reference are lost as well.
    if (table()) *table() = build();
    else table() = std::make_unique<CombatInfoTable>(build());
}
