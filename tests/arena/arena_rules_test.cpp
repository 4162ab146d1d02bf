// Which rival rows offer an attack, and the stars' seeded delays.
#include <gtest/gtest.h>

#include "commonData/GameData.h"
#include "tool/CommonTool.h"
#include "ui/arena/ArenaLayer.h"

namespace {

// Checks two free functions without a scene or a server: one decides from two json values whether
// a row may be attacked, the other draws a random delay. Both lean on shared state, the hero
// record and the random engine, so each test sets that state before it calls them.
TEST(ArenaRules, AttackOnlyUpwardAndNeverOneself) {
    struct Case {
        const char* what;
        json row;
        json ownRank;
        bool attack;
    };
    // canAttack is given no uid of the player, so the two own-uid rows can only be refused through
    // this record.
    gameData.HERO_INFO = std::make_shared<json>(json{{"uid", 60001}});
    const Case cases[] = {
        {"better rank", {{"uid", 7}, {"rank", 5}}, 8, true},
        {"better rank as text", {{"uid", "7"}, {"rank", "5"}}, "8", true},
        {"numbers, not text order", {{"uid", 7}, {"rank", "9"}}, "10", true},
        {"equal rank", {{"uid", 7}, {"rank", 8}}, 8, false},
        {"worse rank", {{"uid", 7}, {"rank", 9}}, 8, false},
        {"own uid as number", {{"uid", 60001}, {"rank", 5}}, 8, false},
        {"own uid as text", {{"uid", "60001"}, {"rank", 5}}, 8, false},
        {"no rank", {{"uid", 7}}, 8, false},
        {"no own rank", {{"uid", 7}, {"rank", 5}}, nullptr, false},
        {"no row", nullptr, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(arenaRules::canAttack(c.row, c.ownRank), c.attack);
    }
    gameData.HERO_INFO.reset();
}

TEST(ArenaRules, StarDelaysAreSteps_Of_0_05WithinTheirPlace) {
    CommonTool::randomEngine().seed(7);
    std::vector<float> first;
    for (int place = 1; place <= 5; ++place) {
        const float d = arenaRules::starDelay(place);
        first.push_back(d);
        // For place 2 the delay may lie between 0.05 and 1.5, so k runs from 1 to 30; the
        // tolerance absorbs float rounding.
        const float k = d / 0.05f;
        EXPECT_NEAR(k, std::round(k), 1e-3);
        EXPECT_GE(k, 1 - 1e-3);
        EXPECT_LE(k, 15.0f * place + 1e-3);
    }
    // The same seed repeats the delays only if the places are asked in the same order.
    CommonTool::randomEngine().seed(7);
    for (int place = 1; place <= 5; ++place) EXPECT_FLOAT_EQ(arenaRules::starDelay(place), first[place - 1]);
}

}  // namespace
