// The tower's decisions over its replies: which floor opens selected, where the table starts and
// moves after a win, and how many souls a claim announces.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/tower/TowerRules.h"

namespace tr = towerRules;

namespace {

json floors(std::initializer_list<int> open) {
    json list = json::array();
    for (int o : open) list.push_back({{"openstatus", o}});
    return list;
}

TEST(TowerRules, PreselectsTheLastOpenFloor) {
    struct Case {
        const char* what;
        json list;
        size_t selected;
    };
    const Case cases[] = {
        {"none open: the first", floors({0, 0, 0}), 0},
        {"several open: the last open", floors({1, 1, 1, 0, 0}), 2},
        {"a gap: still the last open in order", floors({1, 0, 1, 0}), 2},
        {"open as text", json::array({{{"openstatus", "1"}}, {{"openstatus", "1"}}}), 1},
        {"a keyed list", json{{"1", {{"openstatus", 1}}}, {"2", {{"openstatus", 1}}}, {"3", {{"openstatus", 0}}}}, 1},
        {"no list", json(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tr::preselect(c.list), c.selected) << c.what;
}

TEST(TowerRules, FirstOffsetKeepsThePreselectedFloorInView) {
    struct Case {
        size_t selected, rows;
        float offset;
    };
    const Case cases[] = {
        {3, 25, -2615},   // the fourth row of the window, three floors above it
        {0, 25, -2615},   // held at the top
        {10, 25, -1740},  // -2615 + 125 * 7
        {24, 25, 0},      // held at the end
        {8, 10, -115},    // a short scene: -740 + 625, the floor in view
        {0, 10, -740},
        {2, 3, 0},        // a scene shorter than the window never scrolls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " of " + std::to_string(c.rows));
        const float o = tr::firstOffset(c.selected, c.rows);
        EXPECT_FLOAT_EQ(o, c.offset);
        // In view: the row lies within the window, which starts `from` points below the list's top.
        const float from = std::max(0.0f, tr::kRowHeight * float(c.rows) - tr::kViewHeight) + o;
        const float rowTop = tr::kRowHeight * float(c.selected);
        EXPECT_GE(rowTop, from - 0.01f);
        EXPECT_LE(rowTop + tr::kRowHeight, from + tr::kViewHeight + 0.01f);
    }
}

TEST(TowerRules, AWinMovesOneRowHeldAtTheEnd) {
    EXPECT_FLOAT_EQ(tr::nextOffset(-2615, 25), -2490);
    EXPECT_FLOAT_EQ(tr::nextOffset(-100, 25), 0);
    EXPECT_FLOAT_EQ(tr::nextOffset(0, 3), 0);
}

TEST(TowerRules, ClaimSoulsByOption) {
    const json reward = {{"base_reward", "100"}, {"normal_reward", {{"multiple", 2}}}, {"best_reward", {{"multiple", "3"}}}};
    EXPECT_DOUBLE_EQ(tr::claimSouls(reward, 3), 100);
    EXPECT_DOUBLE_EQ(tr::claimSouls(reward, 1), 200);
    EXPECT_DOUBLE_EQ(tr::claimSouls(reward, 2), 300);
    EXPECT_DOUBLE_EQ(tr::claimSouls(json("odd"), 2), 0);
}

}  // namespace
