// The battle layout tables and the battle-type table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "combat/BattleReport.h"
#include "combat/BattleTypes.h"
#include "commonData/CombatInfo.h"
#include "commonData/GroupCombatInfo.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::Vec2;

TEST(CombatInfo, PointsAndDrawingOrderByFighterIndex) {
    // load and battle are the points expected from the table as it comes, narrow the battle point
    // after useNarrowPoints, and z the drawing order, where a higher number lies on top.
    struct Row {
        bool left;
        int slot;
        Vec2 load, battle, narrow;
        int z;
    };
    // The corners of both grids and one middle slot.
    const Row rows[] = {
        {true, 1, {85, 390}, {434, 390}, {454, 389}, 9},     {true, 5, {85, 284}, {269, 279}, {292, 278}, 15},
        {true, 9, {85, 163}, {105, 153}, {131, 152}, 21},    {false, 1, {1051, 390}, {702, 390}, {682, 389}, 9},
        {false, 7, {1051, 400}, {978, 390}, {952, 389}, 1},  {false, 9, {1051, 163}, {1031, 153}, {1005, 152}, 21},
    };
    // Taken by value on purpose of isolation: useNarrowPoints changes the table, and the copy
    // keeps that from reaching the shared one that other tests read by reference.
    CombatInfoTable t = CombatInfo();
    for (const Row& r : rows) {
        int index = fighterIndex(r.left, r.slot);
        SCOPED_TRACE(index);
        // Left slots map to 1 to 9 and right slots to 10 to 18, so right slot 7 is index 16.
        EXPECT_EQ(index, r.left ? r.slot : r.slot + 9);
        EXPECT_EQ(t.loadPoint(index), r.load);
        EXPECT_EQ(t.battlePoint(index), r.battle);
        EXPECT_EQ(t.zOrder(index), r.z);
    }
    // Replaces the battle points for the rest of the test, so the wide ones have to be checked
    // before it.
    t.useNarrowPoints();
    for (const Row& r : rows) EXPECT_EQ(t.battlePoint(fighterIndex(r.left, r.slot)), r.narrow);
    // Lower rows over upper ones, the front column over the columns behind it.
    for (int side : {0, 9})
        for (int row = 1; row <= 3; ++row) {
            // Within a side, slots 1 to 3 are the front column, 4 to 6 the middle and 7 to 9 the
            // rear, so adding 3 goes one column back in the same row.
            EXPECT_GT(t.zOrder(side + row), t.zOrder(side + row + 3));
            EXPECT_GT(t.zOrder(side + row + 3), t.zOrder(side + row + 6));
            // Row 3 has no row below it. For the left side 7 + 3 = 10 would already be right slot
            // 1.
            if (row < 3) {
                // The rear fighter of the next row still covers the front fighter of this one:
                // with row 1, slot 8 must be drawn over slot 1. Row therefore outweighs column.
                EXPECT_GT(t.zOrder(side + 7 + row), t.zOrder(side + row));
            }
        }
}

TEST(CombatInfo, LookupsOutsideTheTableFallBack) {
    const CombatInfoTable& t = CombatInfo();
    for (long long slot : {-1LL, 0LL, 10LL, 100LL}) {
        // Index 0 is the shared answer for a slot outside 1 to 9 on either side, so a wrong right
        // slot does not become 9 or 19.
        EXPECT_EQ(fighterIndex(true, slot), 0) << slot;
        EXPECT_EQ(fighterIndex(false, slot), 0) << slot;
    }
    // 19 is the first index past the right side. Lookups with a bad index give a zero point and
    // order 0 instead of failing, so callers that need a real fighter must check the index
    // themselves.
    for (int index : {0, 19, -5}) {
        EXPECT_EQ(t.battlePoint(index), Vec2{}) << index;
        EXPECT_EQ(t.zOrder(index), 0) << index;
    }
    // Qualities below 1 and above 7 are drawn white, the same colour as quality 1.
    const std::pair<long long, engine::Color3B> colours[] = {
        {1, {255, 255, 255}}, {2, {9, 150, 76}},   {4, {214, 166, 0}}, {7, {244, 121, 32}},
        {0, {255, 255, 255}}, {8, {255, 255, 255}}, {-3, {255, 255, 255}},
    };
    for (auto [quality, colour] : colours) EXPECT_EQ(t.qualityColor(quality), colour) << quality;
    // Only the vertical position depends on the model; the 360 by 146 size is the same for each
    // row. Models 27 and 0 share the fallback position 82.
    const std::pair<long long, float> bands[] = {{5, 160}, {26, 37}, {314, 73}, {329, 115}, {27, 82}, {0, 82}};
    for (auto [model, y] : bands) EXPECT_EQ(t.bigSkillRect(model), (engine::Rect{0, y, 360, 146})) << model;
}

TEST(CombatInfo, TimingRowsOfTheKnownModelsAndTheRest) {
    const CombatInfoTable& t = CombatInfo();
    const HeroTypeRecord& four = t.heroType(4);
    EXPECT_DOUBLE_EQ(four.atkTime, 0.6);
    EXPECT_DOUBLE_EQ(four.attackSkillX, -150);
    EXPECT_DOUBLE_EQ(four.skillTime, 1.9);
    EXPECT_TRUE(four.shake);
    EXPECT_FALSE(t.heroType(3).skillMove);
    EXPECT_DOUBLE_EQ(t.heroType(2).attackX, -80);
    // A model without a row of its own times like the default one.
    const HeroTypeRecord& unknown = t.heroType(9999);
    EXPECT_DOUBLE_EQ(unknown.atkTime, 0.2);
    EXPECT_DOUBLE_EQ(unknown.skillTime, 1);
    // Every row has both its sounds.
    for (const auto& [key, row] : t.hero_type) {
        EXPECT_EQ(row.soundEff, "Attack1.mp3") << key;
        EXPECT_FALSE(row.skillSoundEff.empty()) << key;
    }
    // Rows are keyed by "type_" and the model number, the same form a patch file uses.
    EXPECT_TRUE(t.hero_type.count("type_314"));
}

// Points the writable path at a temporary directory, writes a patch there and reloads. The path
// and the table are shared by the whole process, so the end of the test has to restore both.
TEST(CombatInfo, APatchedRowFileOverlaysTheRowsAndADamagedOneFallsBack) {
    namespace fs = std::filesystem;
    auto& files = engine::FileUtils::instance();
    // Kept by value, since the path is replaced three lines below and needed again at the end.
    fs::path saved = files.writablePath();
    fs::path dir = fs::temp_directory_path() / ("combat_rows_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    files.setWritablePath(dir);
    // The unnamed stream is closed when the statement ends, so the file is complete before the
    // reload reads it.
    std::ofstream(dir / kCombatHeroTypeFile) << R"({"hero_type": {
        "default": {"atkTime": 0.3},
        "type_2": {"playTime": 0.5, "atkMove": "no"},
        "type_77": {"skillSoundEff": "skill_77.mp3", "shake": true},
        "type_78": 5}})";
    reloadCombatInfo();
    // A reference to the shared table, so the same t shows the new rows after each later reload.
    const CombatInfoTable& t = CombatInfo();
    EXPECT_DOUBLE_EQ(t.heroType(2).playTime, 0.5);
    EXPECT_TRUE(t.heroType(2).atkMove) << "a field of the wrong type keeps the row's value";
    // The patched default of 0.3 does not reach a row that already exists: type_2 keeps 0.7, while
    // the new type_77 below starts from 0.3.
    EXPECT_DOUBLE_EQ(t.heroType(2).atkTime, 0.7) << "a fixed row keeps what the patch leaves out";
    EXPECT_DOUBLE_EQ(t.heroType(77).atkTime, 0.3) << "a new row starts from the patched default";
    EXPECT_TRUE(t.heroType(77).shake);
    EXPECT_EQ(t.heroType(77).skillSoundEff, "skill_77.mp3");
    // A row that is no record is skipped and not created from the defaults.
    EXPECT_FALSE(t.hero_type.count("type_78"));

    // Opening the file again truncates it, so nothing of the valid patch is left.
    std::ofstream(dir / kCombatHeroTypeFile) << "{ broken";
    reloadCombatInfo();
    EXPECT_EQ(t.heroType(7).skillSoundEff, "skill_7.mp3") << "the shipped rows";
    // The 0.5 of the first patch is gone too: a reload starts from the shipped rows and not from
    // the current table.
    EXPECT_DOUBLE_EQ(t.heroType(2).playTime, 0.66);

    // Must come before the last reload, which would otherwise read from the temporary directory's
    // path and not from the usual one.
    files.setWritablePath(saved);
    fs::remove_all(dir);
    reloadCombatInfo();
}

// Slot offsets of the right team are those of the left with x negated and y unchanged, so {-70,
// 70} on the right pairs with {70, 70} on the left. The drawing order is not mirrored; it is slot
// number on both sides.
TEST(GroupCombatInfo, RightTeamsMirrorTheLeft) {
    const GroupCombatInfoTable& g = GroupCombatInfo;
    EXPECT_EQ(g.ArrCp[0].left, (Vec2{200, 550}));
    EXPECT_EQ(g.ArrCp[2].right, (Vec2{936, 150}));
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(g.Right.cps[i].x, -g.Left.cps[i].x) << i;
        EXPECT_EQ(g.Right.cps[i].y, g.Left.cps[i].y) << i;
        // z is stored from index 0 but counts from 1, so entry 0 holds 1 and entry 8 holds 9.
        EXPECT_EQ(g.Left.z[i], static_cast<int>(i) + 1);
        EXPECT_EQ(g.Right.z[i], static_cast<int>(i) + 1);
    }
    EXPECT_EQ(g.Right.cps[0], (Vec2{-70, 70}));
}

// One battle type with the look expected for it. An empty ambient, music or result text means that
// there is none.
struct TypeCase {
    const char* battle_type;
    long long background;
    const char* picture;
    const char* ambient;
    const char* music;
    LeadIn leadIn;
    const char* result;
};

// Prints the type in quotes, so that the row with the empty type is still visible in a failure
// message.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << '"' << c.battle_type << '"'; }

class BattleTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(BattleTypes, ChoosesPictureAmbientMusicLeadInAndResult) {
    const TypeCase& c = GetParam();
    BattleInfo info;
    info.battle_type = c.battle_type;
    info.background = c.background;
    // The second argument stands for the web build; here it is off, so the music is filled in.
    BattleLook look = battleLook(info, false);
    EXPECT_EQ(look.picture, c.picture);
    EXPECT_EQ(look.ambient, c.ambient);
    EXPECT_EQ(look.music, c.music);
    EXPECT_EQ(look.leadIn, c.leadIn);
    EXPECT_EQ(look.resultClass, c.result);
    // The web build starts no music; everything else stays.
    BattleLook web = battleLook(info, true);
    EXPECT_EQ(web.music, "");
    EXPECT_EQ(web.picture, look.picture);
    EXPECT_EQ(web.resultClass, look.resultClass);
    // A boss report takes the boss entry whatever its type.
    info.type = 4;
    EXPECT_EQ(battleLook(info, false).leadIn, LeadIn::Boss);
}

// The background number enters the picture name only for the two map types. An empty type still
// gets the pvp picture and music, with no ambient sound. Ambient and music are chosen separately:
// worldboss_battle has the PVP ambient with pve music.
INSTANTIATE_TEST_SUITE_P(
    Table, BattleTypes,
    ::testing::Values(
        TypeCase{"map_action", 1, "battle/battle_bg1.jpg", "BgId_1", "pve", LeadIn::Normal, "PvEFinishLayer"},
        TypeCase{"map_report_detail", 3, "battle/battle_bg3.jpg", "BgId_3", "pve", LeadIn::Normal, ""},
        TypeCase{"arena_action", 0, "battle/battle_pvp.jpg", "PVP", "pvp", LeadIn::Pvp, "PvPFinishLayer"},
        TypeCase{"message", 0, "battle/battle_pvp.jpg", "PVP", "pvp", LeadIn::Normal, ""},
        TypeCase{"mine_zhanling", 0, "battle/battle_mine.jpg", "Mine", "pvp", LeadIn::Normal, "MineFinishLayer"},
        TypeCase{"generaltask_action", 0, "battle/battle_generaltask.jpg", "GeneralTask", "pve", LeadIn::Normal, "GeneralTaskFinishLayer"},
        TypeCase{"generaltask_get_report", 0, "battle/battle_generaltask.jpg", "GeneralTask", "pve", LeadIn::Normal, ""},
        TypeCase{"tower_pk", 0, "battle/battle_tower.jpg", "Tower", "pve", LeadIn::Normal, "TowerFinishLayer"},
        TypeCase{"tower_get_report_info", 0, "battle/battle_tower.jpg", "Tower", "pve", LeadIn::Normal, ""},
        TypeCase{"island_pk", 0, "battle/battle_treasure.jpg", "TreaSure", "pve", LeadIn::Normal, "IsLandFinishLayer"},
        TypeCase{"island_get_report_info", 0, "battle/battle_treasure.jpg", "TreaSure", "pve", LeadIn::Normal, ""},
        TypeCase{"overseastrade_get_report_info", 0, "battle/battle_overseastrade.jpg", "OverSeasTrade", "pvp", LeadIn::Normal, ""},
        TypeCase{"challenge_action", 0, "battle/battle_pvp.jpg", "PVP", "pvp", LeadIn::Normal, "TryPkFinishLayer"},
        TypeCase{"worldboss_battle", 0, "battle/battle_worldboss.jpg", "PVP", "pve", LeadIn::Normal, "WorldBossFinishLayer"},
        TypeCase{"country_usurp", 0, "battle/battle_pvp.jpg", "PVP", "pve", LeadIn::Normal, "AdvancementFinishLayer"},
        TypeCase{"worldarena_pk", 0, "battle/battle_pvp.jpg", "", "pvp", LeadIn::Normal, ""},
        TypeCase{"", 0, "battle/battle_pvp.jpg", "", "pvp", LeadIn::Normal, ""}),
    [](const auto& info) {
        std::string name = info.param.battle_type;
        // GoogleTest does not accept an empty parameter name, so the row without a type is called
        // "none".
        return name.empty() ? std::string("none") : name;
    });

TEST(BattleTypesFromReports, TheStageNumberIsReadAsANumber) {
    // A background that is no number never reaches the picture's file name.
    const std::pair<json, const char*> cases[] = {
        {json("6"), "battle/battle_bg6.jpg"}, {json(2), "battle/battle_bg2.jpg"},
        {json("../../etc/x"), "battle/battle_bg0.jpg"}, {json(), "battle/battle_bg0.jpg"},
    };
    for (const auto& [background, picture] : cases) {
        // Goes through readBattleReport, where the conversion happens; the table tests above fill
        // BattleInfo by hand and skip it.
        json report = {{"info", {{"battle_type", "map_action"}, {"background", background}}}};
        EXPECT_EQ(battleLook(readBattleReport(report).info, false).picture, picture) << background.dump();
    }
}

TEST(BattleTypesFromReports, LeadInTimes) {
    // The normal wait is 0.2 at either speed. The others are divided by playTime: pvp 1.3 / 2 =
    // 0.65 and boss 2.15 / 2 = 1.075. The boss row at 1.3 is written as a division because its
    // quotient has no short decimal form.
    const std::tuple<LeadIn, double, double> cases[] = {
        {LeadIn::Normal, 1.3, 0.2}, {LeadIn::Normal, 2, 0.2},    {LeadIn::Pvp, 1.3, 1.0},
        {LeadIn::Pvp, 2, 0.65},     {LeadIn::Boss, 1.3, 2.15 / 1.3}, {LeadIn::Boss, 2, 1.075},
    };
    for (auto [kind, playTime, residue] : cases)
        EXPECT_DOUBLE_EQ(leadInResidue(kind, playTime), residue) << static_cast<int>(kind) << " at " << playTime;
}

}  // namespace
