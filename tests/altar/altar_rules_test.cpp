// The altar's rules as functions: the roster count to the first gap, pages and dots, the cell a
// tap picks, and the dismissal cooldown's state and text.
#include <gtest/gtest.h>

#include "ui/mainMap/AltarRules.h"

namespace {

namespace ar = altarRules;

// Builds the list as an object keyed by "1", "2" and so on, not as an array, so that a case can
// leave a key out.
json listOf(std::initializer_list<int> keys) {
    json l = json::object();
    for (int k : keys) l[std::to_string(k)] = {{"id", k}};
    return l;
}

// Counting starts at key "1" and ends at the first missing one, so 1, 2 and 4 give two heroes and
// hero 4 is left out. Pages are the count divided by nine and rounded up: 9 gives 1, 10 gives 2,
// and 0 gives none.
TEST(AltarRules, CountsHeroesToTheFirstGapAndPagesOfNine) {
    struct Case {
        const char* what;
        json roster;
        size_t heroes, pages;
    };
    // A list that is text counts as empty, while an array counts by its length.
    const Case cases[] = {
        {"no list", json::object(), 0, 0},
        {"a text for a list", {{"list", "1,2"}}, 0, 0},
        {"keys 1, 2 and 4", {{"list", listOf({1, 2, 4})}}, 2, 1},
        {"nine", {{"list", listOf({1, 2, 3, 4, 5, 6, 7, 8, 9})}}, 9, 1},
        {"ten", {{"list", listOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}}, 10, 2},
        {"an array of three", {{"list", json::array({json::object(), json::object(), json::object()})}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ar::heroCount(c.roster), c.heroes);
        EXPECT_EQ(ar::pageCount(ar::heroCount(c.roster)), c.pages);
    }
}

// Dots stand 40 apart around x 825, so two fall at 805 and 845 and a single one in the middle.
// Cells are numbered along the rows from the top left, 135 across and 150 down; cellAt is relative
// to the page, hence the added origin.
TEST(AltarRules, DotsAreCentredOnTheGridAndCellsStandWhereTheTutorialTaps) {
    EXPECT_FLOAT_EQ(ar::dotX(1, 2), 805);
    EXPECT_FLOAT_EQ(ar::dotX(2, 2), 845);
    EXPECT_FLOAT_EQ(ar::dotX(1, 1), 825);
    // On screen: x 690, 825, 960 and y 551, 401, 251.
    const engine::Vec2 o = ar::kPageOrigin;
    EXPECT_EQ(ar::cellAt(1) + o, (engine::Vec2{690, 550}));
    EXPECT_EQ(ar::cellAt(5) + o, (engine::Vec2{825, 400}));
    EXPECT_EQ(ar::cellAt(9) + o, (engine::Vec2{960, 250}));
}

// Both limits are exclusive: a move of 9 is still a tap and 10 is not, and 59 points from a cell's
// centre hit it while 60 miss. The hero is nine for each page before plus the cell, so cell 2 on
// page 2 is 11, and a number above the hero count picks nothing.
TEST(AltarRules, ATapPicksTheCellWithinSixtyPointsUpToTheLastHero) {
    struct Case {
        const char* what;
        engine::Vec2 begin, end;
        int page;
        size_t heroes;
        std::optional<size_t> picked;  // nullopt: nothing, or not a tap
    };
    const Case cases[] = {
        {"the tutorial's cell 2", {825, 553}, {825, 553}, 1, 10, 2},
        {"cell 2 on page 2 is hero 11", {825, 551}, {825, 551}, 2, 11, 11},
        {"past the last hero on page 2", {825, 551}, {825, 551}, 2, 10, std::nullopt},
        {"between cells", {757, 476}, {757, 476}, 1, 10, std::nullopt},
        {"59 points from cell 1", {690, 491}, {690, 491}, 1, 10, 1},
        {"60 points from cell 1", {690, 490}, {690, 490}, 1, 10, std::nullopt},
        {"left of the grid", {567, 551}, {567, 551}, 1, 10, std::nullopt},
        {"moved 10 points", {815, 551}, {825, 551}, 1, 10, std::nullopt},
        {"moved 9 points", {816, 551}, {825, 551}, 1, 10, 2},
        {"an empty roster", {690, 551}, {690, 551}, 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place of release decides the cell; the press serves to tell a tap from a swipe.
        const std::optional<size_t> got = ar::isTap(c.begin, c.end) ? ar::pick(c.end, c.page, c.heroes) : std::nullopt;
        EXPECT_EQ(got, c.picked);
    }
}

// A missing or null sale_cd hides the sale, zero or less opens it, and a positive number, also as
// text, is a cooldown. Exactly 86400 seconds still reads 24:00:00 without a day.
TEST(AltarRules, TheCooldownShowsDaysOnlyWhenADayIsLeft) {
    struct Case {
        json roster;
        ar::Sale state;
    };
    const Case states[] = {{json::object(), ar::Sale::Hidden}, {{{"sale_cd", 0}}, ar::Sale::Open},
                           {{{"sale_cd", -3}}, ar::Sale::Open}, {{{"sale_cd", "90061"}}, ar::Sale::Cooling},
                           {{{"sale_cd", nullptr}}, ar::Sale::Hidden}};
    for (const Case& c : states) EXPECT_EQ(ar::saleState(c.roster), c.state) << c.roster.dump();
    EXPECT_EQ(ar::cooldownText(90061, "天"), "1天01:01:01");
    EXPECT_EQ(ar::cooldownText(3661, "天"), "01:01:01");
    EXPECT_EQ(ar::cooldownText(86400, "天"), "24:00:00");
}

}  // namespace
