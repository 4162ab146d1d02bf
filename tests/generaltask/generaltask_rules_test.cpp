// The general task's decisions: what a release on the target is, which wager an attack carries,
// and which mark a tap chooses.
#include <gtest/gtest.h>

#include "ui/generalTask/GeneralTaskEnterLayer.h"
#include "ui/generalTask/GeneralTaskSelectDialog.h"

namespace gt = generalTask;

namespace {

// Runs tables of inputs through three plain functions, with no scene or server behind them. Each
// function is tested on its own, and the cases sit on either side of its limits, so a changed
// comparison or distance fails by name.
TEST(GeneralTaskRules, ATargetTapMovedLittleAndLandedNearTheCentre) {
    struct Case {
        const char* what;
        engine::Vec2 begin, end;
        bool tap;
    };
    // Both limits are exclusive: a 9-point move passes and 10 fails, and 84 points from (875, 475)
    // passes and 85 fails.
    const Case cases[] = {
        {"still on the centre", {875, 475}, {875, 475}, true},
        {"moved 9 points", {875, 475}, {884, 475}, true},
        {"moved 10 points", {875, 475}, {885, 475}, false},
        {"84 from the centre", {959, 475}, {959, 475}, true},
        {"85 from the centre", {960, 475}, {960, 475}, false},
        {"far from the target", {300, 300}, {300, 300}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gt::isTargetTap(c.begin, c.end), c.tap) << c.what;
}

// Each row owns two marks, so row 2 reads mark 3 as level 1 and mark 4 as level 2. A mark of
// another row, or 0, gives level 0.
TEST(GeneralTaskRules, WagerLevelComesOnlyFromTheAttackedRowsMarks) {
    struct Case {
        int mark, row, level;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{2, 1, 2}, Case{3, 1, 0}, Case{3, 2, 1}, Case{4, 2, 2},
                          Case{6, 3, 2}, Case{5, 3, 1}, Case{2, 3, 0}})
        EXPECT_EQ(gt::wagerLevel(c.mark, c.row), c.level) << c.mark << " on row " << c.row;
}

TEST(GeneralTaskRules, AMarkIsChosenWithin30PointsWhileEnabled) {
    std::array<bool, gt::kMarks> all{};
    all.fill(true);
    std::array<bool, gt::kMarks> firstRow{true, true, false, false, false, false};
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool allEnabled;
        int mark;
    };
    // Mark 2 sits at (500, 495), so x 529 hits and 530 misses.
    const Case cases[] = {
        {"on mark 1", {500, 551}, true, 1},
        {"29 points off mark 2", {529, 495}, true, 2},
        {"30 points off mark 2", {530, 495}, true, 0},
        {"between rows, nearer mark 3", {500, 400}, true, 3},
        {"mark 4 disabled", {500, 363}, false, 0},
        {"mark 1 still enabled", {510, 560}, false, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(gt::markAt(c.at, c.allEnabled ? all : firstRow), c.mark) << c.what;
}

}  // namespace
