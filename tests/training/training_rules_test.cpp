// The training hall's rules as functions: the places a start counts and takes, the countdowns,
// the leap's bar steps and the duration rows' hit zone.
#include <gtest/gtest.h>

#include "ui/mainMap/TrainingRules.h"

namespace {

namespace tr = trainingRules;

// Wraps a place value of any JSON type under the key the rules read, so a case can also pass a
// plain string where a list belongs.
json places(json place) { return json{{"place", std::move(place)}}; }

// Counting walks the keys from 1 and stops at the first one missing: with 1, 2 and 4 present the
// count is 2, and place 4 plays no part.
TEST(TrainingRules, PlacesAreCountedToTheFirstGapAndTheFirstFreeIsTakenInListOrder) {
    struct Case {
        const char* what;
        json place;
        // The free value is a place number from 1, so 0 can stand for no free place.
        size_t count, free;
    };
    const Case cases[] = {
        {"keys 1, 2 and 4", {{"1", {{"id", 5}, {"gid", 7}}}, {"2", {{"id", 6}, {"gid", 0}}}, {"4", {{"id", 1}, {"gid", 0}}}}, 2, 2},
        // The later place has the smaller id; list order decides.
        {"later smaller id", {{"1", {{"id", 9}, {"gid", 0}}}, {"2", {{"id", 3}, {"gid", 0}}}}, 2, 1},
        {"all taken", {{"1", {{"id", 9}, {"gid", "4"}}}}, 1, 0},
        {"gid as text 0", {{"1", {{"id", 9}, {"gid", "0"}}}}, 1, 1},
        {"none", json::object(), 0, 0},
        {"not a list", "x", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tr::placeCount(places(c.place)), c.count);
        EXPECT_EQ(tr::firstFreePlace(places(c.place)), c.free);
    }
}

// The second argument holds the clock reading at which each place's cd arrived, indexed by place
// number, so slot 0 belongs to no place. Time left is cd less the time since then: 40 - (50 - 30)
// = 20 for place 2.
TEST(TrainingRules, TheShortestTimeCountsOnlyPlacesWithTimeLeft) {
    const json data = places({{"1", {{"cd", 100}}}, {"2", {{"cd", "40"}}}, {"3", {{"cd", 0}}}});
    // Place 2's cd arrived at reading 30; at 50 it has 20 left, place 1 has 50.
    EXPECT_EQ(tr::shortestTime(data, {0, 0, 30, 0}, 50), 20);
    EXPECT_EQ(tr::shortestTime(places({{"1", {{"cd", 0}}}}), {}, 7), 0);
    EXPECT_EQ(tr::shortestTime(places(json::object()), {}, 7), 0);
}

// 90000 seconds is 86400 + 3600, so the day is split off and the clock part starts again at one
// hour. Negative time reads as zero.
TEST(TrainingRules, CountdownTexts) {
    const std::pair<long long, std::string> cases[] = {
        {3661, "01:01:01"}, {0, "00:00:00"}, {-5, "00:00:00"}, {90000, "1天 01:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(tr::countdownText(seconds), text) << seconds;
}

TEST(TrainingRules, LeapStepsRunOneFullBarPerHalfSecond) {
    using S = tr::BarStep;
    struct Case {
        float present;
        long long levels;
        float end;
        std::vector<S> steps;
    };
    // A full bar takes 0.5 seconds and a part of it takes its share. From 0.8 with two levels
    // gained: 0.2 of a bar in 0.1 s, a whole bar in 0.5 s, then up to 0.25 in 0.125 s. Ending at
    // exactly 0 still adds a last step of no length.
    const Case cases[] = {
        {0.2f, 0, 0.6f, {{0.2f, 0.6f, 0.2f, false}}},
        {0.8f, 2, 0.25f, {{0.8f, 1, 0.1f, true}, {0, 1, 0.5f, true}, {0, 0.25f, 0.125f, false}}},
        {0.5f, 1, 0, {{0.5f, 1, 0.25f, true}, {0, 0, 0, false}}},
    };
    for (const Case& c : cases) {
        const std::vector<S> got = tr::leapSteps(c.present, c.levels, c.end);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // k.
        ASSERT_EQ(got.size(), c.steps.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_FLOAT_EQ(got[k].from, c.steps[k].from);
            EXPECT_FLOAT_EQ(got[k].to, c.steps[k].to);
            EXPECT_FLOAT_EQ(got[k].seconds, c.steps[k].seconds);
            EXPECT_EQ(got[k].levelUp, c.steps[k].levelUp);
        }
    }
}

// A need of 0 gives 0 where a plain division would not give a usable number. Numbers sent as text
// count like numbers: "30" of "60" is half.
TEST(TrainingRules, ABarOfANeedOfZeroIsEmpty) {
    EXPECT_FLOAT_EQ(tr::fill({{"exp", 50}, {"levelupexp", 200}}), 0.25f);
    EXPECT_FLOAT_EQ(tr::fill({{"exp", 50}, {"levelupexp", 0}}), 0);
    EXPECT_FLOAT_EQ(tr::fill({{"exp", "30"}, {"levelupexp", "60"}}), 0.5f);
}

TEST(TrainingRules, TheRowZoneRunsFromItsLeftEdgeToTheMarkPlusTheSpan) {
    // A 36-point mark at (400, 545): x in (350, 704), y within 25 points.
    struct Case {
        float x, y;
        bool in;
    };
    // Both x bounds are exclusive, so 350 and 704 miss, while a y distance of exactly 25 still
    // hits: 520 and 570 are in, 571 is out.
    const Case cases[] = {{351, 545, true}, {350, 545, false}, {703, 545, true}, {704, 545, false},
                          {500, 570, true}, {500, 571, false}, {500, 520, true}};
    for (const Case& c : cases) EXPECT_EQ(tr::inRowZone(c.x, c.y, 400, 545, 36, 350, 340), c.in) << c.x << "," << c.y;
}

}  // namespace
