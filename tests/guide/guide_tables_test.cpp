// The shipped guide tables read whole and say what the tutorial needs them to say.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "common/FixtureReplies.h"
#include "guide/GuideTables.h"

namespace {

const GuideTables& T() { return guideTables(); }

// Turns a step list into one letter per step, so that a guide's whole sequence can be compared as
// a short string. ID_2, a bar step and four taps, becomes STTTT.
std::string letters(const json& steps) {
    static const std::map<std::string, char> letter = {
        {"CLICK", 'T'}, {"DIALOGUE", 'D'}, {"DRAG", 'R'}, {"GOTO", 'G'}, {"ShowBut", 'S'}, {"HideBut", 'H'}};
    std::string out;
    // at() throws on a type that is not in the map, so an unknown kind fails the test instead of
    // dropping out of the string.
    for (const json& s : steps) out += letter.at(jsonStr(s, "type"));
    return out;
}

// The windows of the steps in order, repeats merged.
std::string windows(const json& steps) {
    std::string out;
    // 0 can stand for "no window yet" because the window ids start at 1.
    int last = 0;
    for (const json& s : steps) {
        const int w = static_cast<int>(jsonInt(s, "winId"));
        // Only neighbouring repeats are merged. A window that the guide comes back to is listed
        // again, as MainCity is in ID_3, so the string shows the route and not a set of windows.
        if (w == last) continue;
        if (!out.empty()) out += " ";
        out += WinID::kNames[w];
        last = w;
    }
    return out;
}

// One expected guide. The length of kinds is also its number of steps, so adding or removing a
// step means changing this string and the total in the test below.
struct GuideRow {
    const char* key;
    const char* kinds;
    const char* windows;  // null: not checked here (ID_1 is checked row by row)
};
const GuideRow kGuides[] = {
    {"ID_1", "TDTTTDTTTGTDTTTTGTDTTTSTDRTDTTTTTTTSDTTTTTTGTDTTSTTTTTDTTTTDTT", nullptr},
    {"ID_2", "STTTT", "GKMap HeroEquip"},
    {"ID_3", "TSDTTTTTTTDTTRTDTTT", "GKMap MainCity HeroAltar MainCity HeroLineup MainCity MainTask"},
    {"ID_4", "GSTDTTDTTTTDRT", "GKMap TrainingHall GKMap HeroLineup"},
    {"ID_5", "STTTT", "GKMap HeroEquip"},
    {"ID_6", "GTDTTT", "GKMap DailyActivities LuckyDraw DailyActivities"},
    {"ID_7", "STTTTT", "GKMap HeroEquip"},
    {"ID_8", "STTTTTTTRTTTT", "GKMap MainCity HeroAltar MainCity HeroLineup MainCity MainTask"},
    {"ID_9", "STTTTTTTTT", "GKMap TrainingHall"},
    {"ID_10", "STTTTT", "GKMap HeroEquip"},
    {"ID_11", "GSTDT", "GKMap HeroLadderList"},
    {"ID_12", "GSTDTTTT", "GKMap StrengThen"},
    {"ID_13", "GSTDTTT", "GKMap LevelGift GKMap"},
    {"ID_14", "GT", "GKMap DailyActivities"},
    {"ID_15", "GTD", "GKMap DailyActivities InviteFriends"},
    {"ID_16", "DST", "GKMap"},
    {"ID_17", "STDTTTTT", "GKMap ForcedMap FroceGift ForcedMap WorldMap"},
    {"ID_18", "GTD", "GKMap MainCity MineHole"},
    {"ID_19", "GSTDT", "GKMap LevySilver"},
    {"ID_20", "GTD", "GKMap DailyActivities JoyWine"},
    {"ID_21", "GTD", "GKMap DailyActivities TreasureMap"},
    {"ID_22", "GSTD", "GKMap CountriesDialog"},
    {"ID_23", "GTDTTT", "GKMap MainCity VestalVirgin MainCity"},
    {"ID_24", "GTD", "GKMap DailyActivities MoreHeroComabt"},
    {"ID_25", "GSTDTTT", "GKMap ToCultivate"},
    {"ID_26", "GSTD", "GKMap DailyTasks"},
    {"Grade_51", "GSTD", "GKMap SoulMap"},
    {"Grade_56", "GTD", "GKMap DailyActivities OverseasTrade"},
    {"Grade_62", "GTD", "GKMap DailyActivities Astrology_12"},
    {"Grade_71", "GTD", "GKMap DailyActivities HolyMountainTry"},
    {"Grade_82", "GTD", "GKMap DailyActivities HeroAchievement"},
};

TEST(GuideTables, EveryGuideHasItsKindsAndWindows) {
    // The loop below walks the expected rows, not the tables. This count is what catches a guide
    // added to the tables without a row here.
    EXPECT_EQ(T().GuideInfo.size(), 31u);
    size_t steps = 0;
    for (const GuideRow& row : kGuides) {
        SCOPED_TRACE(row.key);
        const json& guide = T().guide(row.key);
        // Stops here if the key is missing, before the steps of something that is no record are
        // read.
        ASSERT_TRUE(guide.is_object());
        const json& list = jsonGet(guide, "steps");
        steps += list.size();
        EXPECT_EQ(letters(list), row.kinds);
        if (row.windows) {
            EXPECT_EQ(windows(list), row.windows);
        }
        // Ids run from 1 without gaps, so step n sits at index n - 1. Other tests here rely on
        // that when they pick a step by its index.
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(jsonInt(list[i], "id"), static_cast<long long>(i + 1));
    }
    EXPECT_EQ(steps, 236u);
}

TEST(GuideTables, TapAndDragFieldsFollowTheRules) {
    // Steps whose gesture alone ends them, and the strengthening taps that wait for ten reports.
    const std::map<std::pair<std::string, long long>, long long> marks = {
        {{"ID_11", 5}, 0}, {{"ID_13", 5}, 0}, {{"ID_13", 6}, 0}, {{"ID_13", 7}, 0}, {{"ID_16", 3}, 0},
        {{"ID_18", 2}, 0}, {{"ID_19", 5}, 0}, {{"ID_12", 5}, 10}, {{"ID_12", 7}, 10}};
    // The loop gathers the unusual steps in these sets, and they are compared as a whole at the
    // end. A new exception then fails as surely as a lost one.
    std::set<std::pair<std::string, long long>> drags, uncovered, named;
    for (const auto& [key, guide] : T().GuideInfo.items()) {
        for (const json& s : jsonGet(guide, "steps")) {
            const std::string type = jsonStr(s, "type");
            const auto at = std::make_pair(key, jsonInt(s, "id"));
            // Kinds without a gesture have no spot on the screen, so a place on them is an error,
            // and the checks further down do not apply.
            if (type != "CLICK" && type != "DRAG") {
                EXPECT_FALSE(s.contains("place")) << key << " " << at.second;
                continue;
            }
            SCOPED_TRACE(key + " step " + std::to_string(at.second));
            EXPECT_TRUE(jsonBool(s, "bNet"));
            const auto m = marks.find(at);
            // Steps that are not in the list must have mark 1. The default -1 keeps a missing
            // field from passing as one of the real values, 0, 1 or 10.
            EXPECT_EQ(jsonInt(s, "mark", -1), m == marks.end() ? 1 : m->second);
            EXPECT_TRUE(jsonGet(s, "size").is_array());
            // A drag needs two points, start and end, where a tap has a single place. All drags
            // happen in the line-up window and use a 100 by 100 area.
            if (type == "DRAG") {
                drags.insert(at);
                EXPECT_EQ(jsonInt(s, "winId"), WinID::HeroLineup);
                EXPECT_EQ(jsonGet(s, "size"), json::array({100, 100}));
                EXPECT_EQ(jsonListSize(jsonGet(s, "place")), 2u);
            }
            // A missing cover counts as true, so only a step that says false outright is
            // collected.
            if (s.contains("cover") && !jsonBool(s, "cover", true)) uncovered.insert(at);
            // A place given as text is the key of a gift button instead of coordinates. Such a
            // step has a fixed 80 by 80 area and no adapter.
            if (jsonGet(s, "place").is_string()) {
                named.insert(at);
                EXPECT_EQ(jsonGet(s, "size"), json::array({80, 80}));
                EXPECT_FALSE(s.contains("adapter"));
            }
        }
    }
    using P = std::pair<std::string, long long>;
    EXPECT_EQ(drags, (std::set<P>{{"ID_1", 26}, {"ID_3", 14}, {"ID_4", 13}, {"ID_8", 9}}));
    EXPECT_EQ(uncovered, (std::set<P>{{"ID_1", 14}}));
    EXPECT_EQ(named, (std::set<P>{{"ID_13", 3}, {"ID_16", 3}}));
    // Index 2 is step 3. The keys are the same ones that the premises of ID_13 and ID_16 ask for,
    // so the guide starts only when the button it points at is shown.
    EXPECT_EQ(jsonStr(T().guide("ID_13")["steps"][2], "place"), "GRADE_GIFT_CP");
    EXPECT_EQ(jsonStr(T().guide("ID_16")["steps"][2], "place"), "REGISTER_GIFT_CP");
}

TEST(GuideTables, DialogueStepsPlayTheirScripts) {
    // Maps a guide and step to the script it plays. Script numbers do not follow guide numbers:
    // step 3 of guide ID_3 plays script ID_10, so a script cannot be worked out from its guide.
    const std::map<std::pair<std::string, long long>, std::string> scripts = {
        {{"ID_1", 2}, "ID_1"},     {{"ID_1", 6}, "ID_2"},      {{"ID_1", 12}, "ID_3"},     {{"ID_1", 19}, "ID_4"},
        {{"ID_1", 25}, "ID_5"},    {{"ID_1", 28}, "ID_6"},     {{"ID_1", 37}, "ID_7"},     {{"ID_1", 46}, "ID_40"},
        {{"ID_1", 55}, "ID_8"},    {{"ID_1", 60}, "ID_39"},    {{"ID_3", 3}, "ID_10"},     {{"ID_3", 11}, "ID_11"},
        {{"ID_3", 16}, "ID_12"},   {{"ID_4", 4}, "ID_13"},     {{"ID_4", 7}, "ID_14"},     {{"ID_4", 12}, "ID_15"},
        {{"ID_6", 3}, "ID_16"},    {{"ID_11", 4}, "ID_24"},    {{"ID_12", 4}, "ID_17"},    {{"ID_13", 4}, "ID_18"},
        {{"ID_15", 3}, "ID_32"},   {{"ID_16", 1}, "ID_20"},    {{"ID_17", 3}, "ID_21"},    {{"ID_18", 3}, "ID_22"},
        {{"ID_19", 4}, "ID_23"},   {{"ID_20", 3}, "ID_31"},    {{"ID_21", 3}, "ID_25"},    {{"ID_22", 4}, "ID_26"},
        {{"ID_23", 3}, "ID_27"},   {{"ID_24", 3}, "ID_28"},    {{"ID_25", 4}, "ID_29"},    {{"ID_26", 4}, "ID_30"},
        {{"Grade_51", 4}, "ID_33"}, {{"Grade_56", 3}, "ID_34"}, {{"Grade_62", 3}, "ID_35"}, {{"Grade_71", 3}, "ID_36"},
        {{"Grade_82", 3}, "ID_37"}};
    size_t dialogues = 0;
    for (const auto& [key, guide] : T().GuideInfo.items())
        for (const json& s : jsonGet(guide, "steps")) {
            if (jsonStr(s, "type") != "DIALOGUE") continue;
            ++dialogues;
            const auto it = scripts.find({key, jsonInt(s, "id")});
            // Must stop the test on a step that is not listed, because the next check reads
            // through the iterator.
            ASSERT_NE(it, scripts.end()) << key << " step " << jsonInt(s, "id");
            // In the loaded tables CharID holds the lines of the script themselves, so it is
            // compared with the whole entry and not with its key.
            EXPECT_EQ(jsonGet(s, "CharID"), T().DialogueInfo[it->second]) << key << " step " << jsonInt(s, "id");
        }
    // Each dialogue step was found in the map, and steps have distinct keys, so equal counts mean
    // that no expected entry was left without a step. As the 37 entries name 37 different scripts,
    // each script in the table is also played by exactly one step.
    EXPECT_EQ(dialogues, scripts.size());
    EXPECT_EQ(T().DialogueInfo.size(), 37u);
    for (const auto& [key, script] : T().DialogueInfo.items())
        for (const json& line : script) {
            // A script line is a pair of a whole number and a text. The length has to hold before
            // the two parts are read by index.
            ASSERT_EQ(jsonListSize(line), 2u) << key;
            // The order of the conditions matters: get<std::string>() throws on a value that is
            // not text, so is_string() is asked first.
            EXPECT_TRUE(line[0].is_number_integer() && line[1].is_string() && !line[1].get<std::string>().empty()) << key;
        }
}

TEST(GuideTables, GoToStepsLeadWhereTheTableSays) {
    // One expected go-to step. The null and -1 values say that the step has no router key or no
    // data, and these absences are checked too.
    struct Row {
        const char* guide;
        long long step;
        const char* image;
        long long name;
        const char* to;  // the router key; null: none
        long long data;  // -1: none
    };
    const Row rows[] = {
        {"ID_1", 10, "gotoItem_treasure_chest.png", 1, "fu_13", -1}, {"ID_1", 17, "gotoItem_hero_altar.png", 2, "fu_2", -1},
        {"ID_1", 44, "gotoItem_tavern.png", 17, "fu_2", -1},         {"ID_4", 1, "gotoItem_training.png", 3, nullptr, -1},
        {"ID_6", 1, "gotoItem_saily_lottery.png", 4, "fu_13", 1},    {"ID_11", 1, "gotoItem_jacob_ladder.png", 18, nullptr, 2},
        {"ID_12", 1, "menu_strengthen.png", 19, nullptr, 2},         {"ID_13", 1, "header_levelgift_btn.png", 20, nullptr, 2},
        {"ID_14", 1, "gotoItem_dragons_den.png", 5, "fu_13", 2},     {"ID_15", 1, "gotoItem_friende.png", 11, "fu_13", 3},
        {"ID_18", 1, "gotoItem_mine_jiong.png", 6, "fu_2", -1},      {"ID_19", 1, "gotoItem_levy.png", 21, nullptr, 2},
        {"ID_20", 1, "gotoItem_happy_liquor.png", 10, "fu_13", 2},   {"ID_21", 1, "gotoItem_titan_ruins.png", 7, "fu_13", 2},
        {"ID_22", 1, "menu_country.png", 22, nullptr, 2},            {"ID_23", 1, "gotoItem_gril_sacrifices.png", 8, "fu_2", -1},
        {"ID_24", 1, "gotoItem_more_combat.png", 9, "fu_13", 2},     {"ID_25", 1, "menu_train.png", 23, nullptr, 2},
        {"ID_26", 1, "gotoItem_daily_tasks.png", 24, nullptr, 2},    {"Grade_51", 1, "menu_soul.png", 16, nullptr, 4},
        {"Grade_56", 1, "gotoItem_overseas_trade.png", 12, "fu_13", 4}, {"Grade_62", 1, "gotoItem_12astrology.png", 13, "fu_13", 4},
        {"Grade_71", 1, "gotoItem_holy_mountain_tried.png", 14, "fu_13", 4},
        {"Grade_82", 1, "gotoItem_hero_achievement.png", 15, "fu_13", 4}};
    size_t gotos = 0;
    // The comparison adds 1 for each go-to step and 0 for the others. Matching the total with the
    // number of rows catches a go-to step that has no row.
    for (const auto& [key, guide] : T().GuideInfo.items())
        for (const json& s : jsonGet(guide, "steps")) gotos += jsonStr(s, "type") == "GOTO";
    EXPECT_EQ(gotos, std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.guide) + " step " + std::to_string(r.step));
        // Steps are counted from 1 and the list from 0, hence the - 1.
        const json& s = T().guide(r.guide)["steps"][r.step - 1];
        EXPECT_EQ(jsonStr(s, "type"), "GOTO");
        EXPECT_EQ(jsonInt(s, "winId"), WinID::GKMap);
        EXPECT_EQ(jsonStr(s, "image"), r.image);
        EXPECT_EQ(jsonInt(s, "name"), r.name);
        // The key sits one level down, in the record To. For rows without a key, such as step 1 of
        // ID_4, the lookup has to end in null.
        const json& to = jsonGet(jsonGet(s, "To"), "to");
        if (r.to) {
            EXPECT_EQ(to, r.to);
        } else {
            EXPECT_TRUE(to.is_null());
        }
        // The default -1 turns missing data into the value that the row uses for none, so one
        // comparison covers both cases.
        EXPECT_EQ(jsonInt(s, "data", -1), r.data);
    }
    // More entries than there are go-to steps, so an entry that no step uses is not an error by
    // itself.
    EXPECT_EQ(T().GoToID.size(), 36u);
}

TEST(GuideTables, TheOpeningTutorialRowByRow) {
    // One expected step of ID_1. Empty lists are part of the expectation: an empty place or
    // adapter means that the step must not have that field, while an empty size is simply not
    // checked.
    struct Row {
        char kind;
        const char* win;
        std::vector<int> place;  // x, y (and x2, y2 for the drag)
        std::vector<int> size;
        std::vector<int> adapter;
        // How far to move from this step when the tutorial resumes on it, counted in steps. Step 4
        // has -1 and goes back to the stage tap at 3; step 25 has 1 and goes on to the drag at 26.
        // Inserting or removing a step therefore means going over the offsets that reach across
        // it.
        int failTo;
    };
    // Dialogue and go-to steps are checked by the tests above; here their kind, window and FailTo.
    const Row rows[62] = {
        {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 2}, {'D', "GKMap", {}, {}, {}, 1},
        {'T', "GKMap", {240, 164}, {100, 100}, {}, 0},       {'T', "AttackDialog", {662, 286}, {180, 50}, {}, -1},
        {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 1}, {'D', "GKMap", {}, {}, {}, 1},
        {'T', "GKMap", {392, 185}, {100, 100}, {}, 0},       {'T', "AttackDialog", {662, 286}, {180, 50}, {}, -1},
        {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 2}, {'G', "GKMap", {}, {}, {}, 0},
        {'T', "DailyActivities", {880, 384}, {200, 390}, {}, -1}, {'D', "GoldenEggs", {}, {}, {}, 1},
        {'T', "GoldenEggs", {273, 294}, {177, 50}, {}, -2},  {'T', "GoldenEggs", {568, 179}, {142, 56}, {}, 4},
        {'T', "GoldenEggs", {1048, 654}, {70, 80}, {}, 3},   {'T', "DailyActivities", {1034, 641}, {70, 80}, {}, 2},
        {'G', "GKMap", {}, {}, {}, 0},                       {'T', "MainCity", {728, 498}, {200, 200}, {}, 0},
        {'D', "HeroAltar", {}, {}, {}, 1},                   {'T', "HeroAltar", {825, 553}, {90, 90}, {}, -1},
        {'T', "HeroAltar", {317, 180}, {280, 90}, {}, -2},   {'T', "HeroAltar", {1045, 650}, {70, 80}, {}, 3},
        {'S', "MainCity", {}, {}, {}, 2},                    {'T', "MainCity", {910, 48}, {80, 80}, {-1, 1}, 0},
        {'D', "MainCity", {}, {}, {}, 1},                    {'R', "HeroLineup", {294, 558, 575, 446}, {100, 100}, {}, -1},
        {'T', "HeroLineup", {1024, 628}, {70, 80}, {}, -2},  {'D', "MainCity", {}, {}, {}, 1},
        {'T', "MainCity", {1083, 164}, {80, 80}, {-1, 1}, 0}, {'T', "GKMap", {543, 210}, {100, 100}, {}, 0},
        {'T', "AttackDialog", {662, 286}, {180, 50}, {}, -1}, {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 1},
        {'T', "GKMap", {576, 338}, {100, 100}, {}, 0},       {'T', "AttackDialog", {662, 286}, {180, 50}, {}, -1},
        {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 2}, {'S', "GKMap", {}, {}, {}, 0},
        {'D', "GKMap", {}, {}, {}, 1},                       {'T', "GKMap", {825, 48}, {80, 80}, {-1, 1}, 0},
        {'T', "HeroEquip", {940, 515}, {140, 50}, {}, -1},   {'T', "HeroEquip", {1045, 650}, {70, 80}, {}, 1},
        {'T', "GKMap", {438, 370}, {100, 100}, {}, 0},       {'T', "AttackDialog", {662, 286}, {180, 50}, {}, -1},
        {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 1}, {'G', "GKMap", {}, {}, {}, 0},
        {'T', "MainCity", {960, 460}, {177, 206}, {}, 0},    {'D', "HeroTavern", {}, {}, {}, 3},
        {'T', "HeroTavern", {154, 525}, {144, 72}, {}, 2},   {'T', "HeroTavern", {994, 638}, {70, 80}, {}, 1},
        {'S', "MainCity", {}, {}, {}, 2},                    {'T', "MainCity", {1083, 164}, {80, 80}, {-1, 1}, 0},
        {'T', "GKMap", {299, 389}, {100, 100}, {}, 0},       {'T', "AttackDialog", {662, 286}, {185, 50}, {}, -1},
        {'T', "CombatFinish", {753, 258}, {150, 60}, {}, 1}, {'T', "GKMap", {520, 478}, {100, 100}, {}, 0},
        {'D', "GKMap", {}, {}, {}, 1},                       {'T', "GKMap", {568, 140}, {280, 90}, {}, -1},
        {'T', "GKMap", {568, 380}, {185, 240}, {}, -2},      {'T', "GKMap", {1065, 715}, {70, 80}, {-1, -1}, 1},
        {'T', "GKMap", {995, 726}, {70, 80}, {-1, -1}, 0},   {'D', "GameTopUp", {}, {}, {}, 1},
        {'T', "GameTopUp", {755, 230}, {70, 80}, {}, -1},    {'T', "GameTopUp", {1043, 639}, {70, 80}, {}, 1},
    };
    const json& steps = T().guide("ID_1")["steps"];
    // The loop below indexes the steps and the rows together up to 62, so a shorter list must stop
    // the test here.
    ASSERT_EQ(steps.size(), 62u);
    for (size_t i = 0; i < 62; ++i) {
        const Row& r = rows[i];
        const json& s = steps[i];
        SCOPED_TRACE("ID_1 step " + std::to_string(i + 1));
        // letters() takes a list, so the single step is wrapped in one to reuse its mapping from
        // type to letter.
        EXPECT_EQ(letters(json::array({s})), std::string(1, r.kind));
        EXPECT_EQ(WinID::kNames[jsonInt(s, "winId")], r.win);
        // 0 is a real FailTo, meaning resume on the same step. The default 99 is used by no row,
        // so a missing field fails instead of passing as 0.
        EXPECT_EQ(jsonInt(s, "FailTo", 99), r.failTo);
        if (r.place.size() == 2) {
            EXPECT_EQ(jsonGet(s, "place"), json(r.place));
        } else if (r.place.size() == 4) {
            // The four numbers of a drag are stored as two pairs. Step 26 is written here as 294,
            // 558, 575, 446 and must read [[294, 558], [575, 446]] in the table.
            EXPECT_EQ(jsonGet(s, "place"), json::array({{r.place[0], r.place[1]}, {r.place[2], r.place[3]}}));
        } else {
            EXPECT_FALSE(s.contains("place"));
        }
        if (!r.size.empty()) {
            EXPECT_EQ(jsonGet(s, "size"), json(r.size));
        }
        if (r.adapter.empty()) {
            // The field has to be absent, not merely empty, for steps that have no adapter.
            EXPECT_FALSE(s.contains("adapter"));
        } else {
            EXPECT_EQ(jsonGet(s, "adapter"), json(r.adapter));
        }
    }
}

TEST(GuideTables, StageTables) {
    // The stages that start a guide, with the number of that guide: stage 8 starts ID_2. The
    // manager tests lean on these pairs, for example when they go from 30 to 33 or from 36 to 40
    // to reach the next guide.
    const std::map<int, int> open = {{0, 1},   {8, 2},   {10, 3},  {12, 4},  {14, 5},  {16, 6},  {18, 7},
                                     {20, 8},  {22, 9},  {24, 10}, {25, 11}, {27, 12}, {30, 13}, {33, 14},
                                     {34, 15}, {36, 16}, {40, 17}, {43, 18}, {52, 19}, {56, 20}, {62, 21},
                                     {66, 22}, {72, 23}, {76, 24}, {82, 25}, {86, 26}};
    // The loop after this only looks up the listed stages; the equal size rules out further ones
    // in the table.
    EXPECT_EQ(T().GKOpenFunInfo.size(), open.size());
    for (const auto& [stage, guide] : open) EXPECT_EQ(jsonInt(T().openFun(stage), "guide"), guide) << stage;
    // A stage without a row gives null and not an error. This is the case behind a stage request
    // that moves the index and starts nothing.
    EXPECT_TRUE(T().openFun(9).is_null());
    EXPECT_EQ(T().OpenNewGKHint.size(), 21u);
    // 0 is a real mapID, as for stages 70 and 250, so the default for a missing one is -1.
    for (auto [stage, map] : {std::pair{50, 2}, {70, 0}, {100, 3}, {140, 4}, {190, 5}, {240, 6}, {250, 0}})
        EXPECT_EQ(jsonInt(T().newGkHint(stage), "mapID", -1), map) << stage;
    EXPECT_TRUE(T().newGkHint(55).is_null());
    // The whole premise is compared, so a second condition added to the record would fail here.
    // The button named is the one that step 3 of the same guide points at.
    EXPECT_EQ(jsonGet(T().guide("ID_13"), "premise"), json({{"giftButtonShown", "GRADE_GIFT_CP"}}));
    EXPECT_EQ(jsonGet(T().guide("ID_16"), "premise"), json({{"giftButtonShown", "REGISTER_GIFT_CP"}}));
}

TEST(GuideTables, WindowIdsKeepTheirNumbers) {
    // The numbers matter as well as the names: hand-made steps in other tests give winId as a
    // plain number, such as 1 for MainCity, and would point at another window if the ids shifted.
    EXPECT_EQ(WinID::byName("MainCity"), 1);
    EXPECT_EQ(WinID::byName("GKMap"), 4);
    EXPECT_EQ(WinID::byName("Astrology_12"), 26);
    EXPECT_EQ(WinID::byName("GameTopUp"), 37);
    // An unknown name gives nullopt, which lets a caller tell a bad window name from a real id.
    EXPECT_EQ(WinID::byName("Other"), std::nullopt);
    // Going from id to name and back also shows that no two windows share a name, since byName()
    // could return only one of their ids.
    for (int n = 1; n <= WinID::kCount; ++n) EXPECT_EQ(WinID::byName(WinID::kNames[n]), n);
}

// A damaged copy is refused as a whole, so the loader falls back to the shipped one.
TEST(GuideTables, ADamagedCopyIsRefused) {
    // Reads the file itself and not the loaded tables, because the damage has to be done to the
    // raw form, where a step still gives its window by name.
    const json shipped = json::parse(fixtures::readFile(std::filesystem::path(HG_SOURCE_DIR) / "res" / "data" / "guide.json").value());
    // The undamaged document must be accepted first. Otherwise the refusals below could come from
    // something other than the damage.
    ASSERT_TRUE(guideTablesFrom(shipped));
    // One way to spoil the document: what names it in a failure message, and apply changes the
    // copy it is given in place.
    struct Damage {
        const char* what;
        std::function<void(json&)> apply;
    };
    // Each entry breaks one rule and leaves the rest intact. Some break a single step, such as the
    // second step of ID_2 with id 5 where 2 belongs. Others cut a link between tables: without
    // script ID_40, step 46 of ID_1 has nothing to play, and stage 8 with guide 99 names a guide
    // that is not there.
    const Damage damages[] = {
        {"a table gone", [](json& d) { d.erase("DialogueInfo"); }},
        {"a step's window unknown", [](json& d) { d["GuideInfo"]["ID_2"]["steps"][0]["winId"] = "Nowhere"; }},
        {"a step's kind unknown", [](json& d) { d["GuideInfo"]["ID_2"]["steps"][0]["type"] = "JUMP"; }},
        {"a step out of place", [](json& d) { d["GuideInfo"]["ID_2"]["steps"][1]["id"] = 5; }},
        {"a script missing", [](json& d) { d["DialogueInfo"].erase("ID_40"); }},
        {"a go-to entry missing", [](json& d) { d["GoToID"].erase("MainCity"); }},
        {"a stage naming no guide", [](json& d) { d["GKOpenFunInfo"]["GK_8"]["guide"] = 99; }},
        {"a guide that is no record", [](json& d) { d["GuideInfo"]["ID_2"] = 3; }},
    };
    for (const Damage& d : damages) {
        // A fresh copy for each case keeps the damages from adding up, so each refusal belongs to
        // one change.
        json doc = shipped;
        d.apply(doc);
        std::string why;
        // A single bad entry refuses the whole document; no partly filled tables come back. The
        // reason must be filled in as well, because it is all that tells the caller what was
        // wrong.
        EXPECT_EQ(guideTablesFrom(doc, &why), std::nullopt) << d.what;
        EXPECT_FALSE(why.empty()) << d.what;
    }
}

}  // namespace
