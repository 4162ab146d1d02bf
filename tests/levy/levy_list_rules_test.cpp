// The levy ranking's rules: the bar, the boxes of each milestone, and the local count and re-rank.
#include <gtest/gtest.h>

#include "ui/levylist/LevyListRules.h"

namespace {

// Up to 50 levies each adds 1/55 of the bar, so 25 gives 25/55 and 50 gives 10/11. From 50 to 100
// each adds 1/550: 75 gives 10/11 + 25/550 = 21/22. Counts below 0 and above 100 are held at the
// ends.
TEST(LevyListRules, TheBarFillsByMilestoneSegments) {
    const struct {
        long long times;
        double fill;
    } cases[] = {{-3, 0}, {0, 0}, {3, 3.0 / 55}, {25, 25.0 / 55}, {50, 10.0 / 11}, {75, 21.0 / 22}, {99, 10.0 / 11 + 49.0 / 550},
                 {100, 1}, {120, 1}};
    for (const auto& c : cases) EXPECT_NEAR(levylist::fill(c.times), c.fill, 1e-9) << c.times;
}

// Boxes come only on the exact count: 10 gives 10, while 9 and 51 give none.
TEST(LevyListRules, BoxesOnlyAtAMilestone) {
    const struct {
        long long times, boxes;
    } cases[] = {{5, 5}, {6, 0}, {9, 0}, {10, 10}, {50, 50}, {51, 0}, {99, 0}, {100, 225}, {101, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(levylist::boxesAt(c.times), c.boxes) << c.times;
}

json row(long long uid, long long times, long long sort) {
    return json{{"uid", uid}, {"nickname", "p" + std::to_string(uid)}, {"times", times}, {"addition", 100}, {"sort", sort}};
}

// The -1 for a missing uid matches no real rank, so an absent row fails the comparison.
long long sortOf(const json& info, long long uid) {
    for (const json& r : info["list"])
        if (r["uid"] == uid) return r["sort"].get<long long>();
    return -1;
}

// Only the sort fields change places; the array keeps its order, which is why the own row is still
// list[2]. At 9 against 9 it stays third; at 10 it passes the 9 but not the row that also has 10.
TEST(LevyListRules, AnEqualCountIsNotPassedTheNextLevyPasses) {
    json info = {{"times", 8}, {"gift", 0}, {"list", json::array({row(7, 10, 1), row(9, 9, 2), row(60001, 8, 3)})}};
    levylist::levied(info, "60001", "me", 150);  // uid as text: compared as a number
    EXPECT_EQ(info["times"], 9);
    EXPECT_EQ(sortOf(info, 60001), 3) << "level with the row above: stays below";
    EXPECT_EQ(info["list"][2]["addition"], 150);
    levylist::levied(info, 60001, "me", 120);
    EXPECT_EQ(sortOf(info, 60001), 2);
    EXPECT_EQ(sortOf(info, 9), 3);
    EXPECT_EQ(info["gift"], 10) << "the count reached 10";
}

TEST(LevyListRules, APlayerWithoutARowIsAppendedAndClimbsOnlyOverLowerCounts) {
    json info = {{"times", 0}, {"gift", 0}, {"list", json::array({row(7, 3, 1), row(8, 1, 2), row(9, 0, 3)})}};
    levylist::levied(info, 60001, "me", 130);
    ASSERT_EQ(info["list"].size(), 4u);
    EXPECT_EQ(info["list"][3]["times"], 1);
    EXPECT_EQ(info["list"][3]["nickname"], "me");
    EXPECT_EQ(sortOf(info, 60001), 3) << "passes the row with 0, not the one with 1";
    EXPECT_EQ(sortOf(info, 9), 4);
    // The appended row keeps index 3 although its rank is now 3, and rank 4 is found at index 2,
    // the row it passed.
    EXPECT_EQ(levylist::find_levy_get(info["list"], 60001), 3u);
    EXPECT_EQ(levylist::find_sort(info["list"], 4), 2u);
}

TEST(LevyListRules, ATopRowStaysTopAndOddRecordsAreSafe) {
    json info = {{"times", 4}, {"list", json::array({row(60001, 5, 1), row(8, 1, 2)})}};
    levylist::levied(info, 60001, "me", 100);
    EXPECT_EQ(info["gift"], 5);
    EXPECT_EQ(sortOf(info, 60001), 1);
    // A value that is no record is replaced by a fresh one holding a count of 1 and the player's
    // row.
    json odd = "not a record";
    levylist::levied(odd, 60001, "me", 100);
    EXPECT_EQ(odd["times"], 1);
    EXPECT_EQ(odd["list"].size(), 1u);
    EXPECT_FALSE(levylist::find_levy_get(json("x"), 1).has_value());
    EXPECT_FALSE(levylist::find_levy_get(info["list"], json()).has_value());
}

}  // namespace
