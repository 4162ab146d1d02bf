// The tavern's decisions over its replies.
#include <gtest/gtest.h>

#include "ui/mainMap/TavernRules.h"

namespace {

namespace rules = tavernRules;

// Pay types 1 and 2, as numbers or as text, name their own rune. Anything else falls to rune 3,
// including 0, 5 and a missing field.
TEST(TavernRules, PayingRune) {
    const struct {
        json entry;
        int rune;
    } cases[] = {
        {{{"paytype", 1}}, 1}, {{{"paytype", "2"}}, 2}, {{{"paytype", 3}}, 3},
        {{{"paytype", 5}}, 3}, {{{"paytype", 0}}, 3},   {json::object(), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(rules::runeOf(c.entry), c.rune) << c.entry.dump();
}

// The checks run in a fixed order: owned first, then closed, which counts on tab 1 only, and
// otherwise recruitable. Flags may be numbers or text.
TEST(TavernRules, RecruitCaption) {
    const struct {
        json hero;
        int tab;
        int caption;
    } cases[] = {
        {{{"isown", 0}, {"open", 1}}, 1, 1},
        {{{"isown", 0}, {"open", 0}}, 1, 3},
        {{{"isown", 0}, {"open", "0"}}, 1, 3},
        {{{"isown", 0}, {"open", 0}}, 2, 1},  // tab 2 has no closed heroes
        {{{"isown", 1}, {"open", 0}}, 1, 2},  // owned wins over closed
        {{{"isown", "1"}}, 2, 2},
        {{{"isown", 0}}, 1, 1},  // no `open`: recruitable
    };
    for (const auto& c : cases) EXPECT_EQ(rules::recruitCaption(c.hero, c.tab), c.caption) << c.hero.dump() << " tab " << c.tab;
}

// One and two have texts of their own; any other count here, or none, takes the third.
TEST(TavernRules, BundleText) {
    for (const auto& [times, entry] : std::vector<std::pair<json, int>>{{1, 1}, {"2", 2}, {3, 3}, {10, 3}, {nullptr, 3}})
        EXPECT_EQ(rules::bundleText({{"times", times}}), entry) << times.dump();
}

// Cells are read by the keys "1", "2" and so on, up to the first missing key: 1, 2, 4 gives two
// cells.
TEST(TavernRules, CellsStopAtAHundredAndAtTheFirstGap) {
    json many = json::object();
    for (int k = 1; k <= 101; ++k) many[std::to_string(k)] = {{"generalid", k}};
    const json gap = {{"1", {{"generalid", 1}}}, {"2", {{"generalid", 2}}}, {"4", {{"generalid", 4}}}};
    const struct {
        const char* what;
        json list;
        size_t cells;
    } cases[] = {{"101 entries", many, 100}, {"keys 1, 2, 4", gap, 2}, {"empty", json::object(), 0},
                 {"not a list", "x", 0}, {"absent", nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(rules::cells(c.list).size(), c.cells) << c.what;
    const auto hundred = rules::cells(many);
    // Key order as text would end on "99"; the last cell must be number 100.
    EXPECT_EQ(jsonInt(*hundred.back().record, "generalid"), 100);
}

// A balance that is missing or unreadable counts as zero.
TEST(TavernRules, BalanceReadsNumbersAndNumericText) {
    const json jade = {{"1", 1200}, {"2", "300"}, {"3", "x"}};
    EXPECT_EQ(rules::balance(jade, 1), 1200);
    EXPECT_EQ(rules::balance(jade, 2), 300);
    EXPECT_EQ(rules::balance(jade, 3), 0);
    EXPECT_EQ(rules::balance(json(), 1), 0);
}

}  // namespace
