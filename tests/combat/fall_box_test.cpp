// The drop boxes: which kind a battle can drop, and the rule applied at each enemy death.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "combat/BattleReport.h"
#include "combat/FallBoxRule.h"

namespace {

BattleInfo infoWith(long long gettype, long long generalstatus) {
    BattleInfo info;
    info.gettype = gettype;
    info.generalstatus = generalstatus;
    return info;
}

TEST(FallBox, KindFromTheReportACardWinsOverAnItem) {
    const std::tuple<long long, long long, int> cases[] = {
        {0, 0, 0}, {1, 0, 1}, {2, 0, 1}, {5, 0, 0}, {6, 0, 0}, {0, 1, 2}, {1, 1, 2}, {2, 2, 1},
    };
    for (auto [gettype, generalstatus, type] : cases) {
        FallBox box{7, 3, 2};  // left over from an earlier battle
        prepareFallBox(box, infoWith(gettype, generalstatus));
        EXPECT_EQ(box.type, type) << gettype << "/" << generalstatus;
        EXPECT_EQ(box.max, 0);
        EXPECT_EQ(box.remain, 0);
    }
}

TEST(FallBox, CountsTheRightLineUp) {
    BattleReport r = readBattleReport(battleFixture("two_sides_plain.json"));
    FallBox box;
    prepareFallBox(box, r.info, r.rightteam);
    EXPECT_EQ(box.remain, 1);
    EXPECT_EQ(box.max, 21);
    // The largest heroid, equal ones included; negative ones never raise it.
    FallBox counted;
    for (long long heroid : {30, 12, 30, -4, 25}) countFallBoxEnemy(counted, heroid);
    EXPECT_EQ(counted.remain, 5);
    EXPECT_EQ(counted.max, 30);
}

// A draw that answers from a script and records what it was asked.
struct ScriptedDraw {
    std::vector<long long> answers;
    std::vector<long long> asked;  // the top of each range; the bottom must be 1
    UniformDraw fn() {
        return [this](long long lo, long long hi) {
            EXPECT_EQ(lo, 1);
            asked.push_back(hi);
            long long a = answers.at(asked.size() - 1);
            return a;
        };
    }
};

TEST(FallBox, ItemBoxChanceIsFifteenInTenTimesRemain) {
    struct Case {
        int remain;
        std::vector<long long> answers;
        std::vector<long long> asked;
        std::vector<FallBoxKind> drops;
    };
    using K = FallBoxKind;
    const Case cases[] = {
        // Three enemies: 15 in 30, then 15 in 20, then certain.
        {3, {16, 16, 10}, {30, 20, 10}, {K::None, K::None, K::Item}},
        {3, {15, 1, 1}, {30}, {K::Item, K::None, K::None}},
        {2, {15, 1}, {20}, {K::Item, K::None}},
        {9, {16, 90}, {90, 80}, {K::None, K::None}},
        // More deaths than enemies counted: the draw still has a range, and the box falls.
        {0, {10}, {10}, {K::Item}},
    };
    for (const Case& c : cases) {
        FallBox box{50, c.remain, 1};
        ScriptedDraw draw{c.answers, {}};
        std::vector<FallBoxKind> drops;
        for (size_t i = 0; i < c.drops.size(); ++i) drops.push_back(fallBoxOnEnemyDeath(box, 1, draw.fn()));
        EXPECT_EQ(drops, c.drops) << "remain " << c.remain;
        EXPECT_EQ(draw.asked, c.asked) << "remain " << c.remain;
        EXPECT_EQ(box.remain, c.remain - static_cast<int>(c.drops.size()));
    }
}

TEST(FallBox, CardBoxFallsAtTheDeathOfTheLargestHeroid) {
    FallBox box;
    prepareFallBox(box, infoWith(1, 1));
    for (long long heroid : {40, 7, 12}) countFallBoxEnemy(box, heroid);
    ScriptedDraw never{{}, {}};
    EXPECT_EQ(fallBoxOnEnemyDeath(box, 7, never.fn()), FallBoxKind::None);
    EXPECT_EQ(fallBoxOnEnemyDeath(box, 40, never.fn()), FallBoxKind::Card);
    EXPECT_EQ(box.type, 0);
    EXPECT_EQ(fallBoxOnEnemyDeath(box, 40, never.fn()), FallBoxKind::None) << "one box per battle";
    EXPECT_EQ(box.remain, 0);
    EXPECT_TRUE(never.asked.empty()) << "a card box draws nothing";
}

TEST(FallBox, NoBoxKindNoBox) {
    FallBox box{9, 2, 0};
    ScriptedDraw never{{}, {}};
    EXPECT_EQ(fallBoxOnEnemyDeath(box, 9, never.fn()), FallBoxKind::None);
    EXPECT_EQ(box.remain, 1);
    EXPECT_TRUE(never.asked.empty());
}

// A whole battle of n enemies dying one by one: the death at which the item box fell (1-based).
int itemDeath(int enemies, const UniformDraw& draw) {
    FallBox box;
    prepareFallBox(box, infoWith(2, 0));
    for (int i = 0; i < enemies; ++i) countFallBoxEnemy(box, 100 + i);
    int fell = 0;
    for (int i = 1; i <= enemies; ++i)
        if (fallBoxOnEnemyDeath(box, 100 + i, draw) == FallBoxKind::Item) {
            EXPECT_EQ(fell, 0) << "a second box";
            fell = i;
        }
    return fell;
}

TEST(FallBox, SeededBattlesDropExactlyOneItemBoxReproducibly) {
    std::vector<int> firstRun;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        int fell = itemDeath(9, seededBattleRandom(seed));
        EXPECT_GE(fell, 1) << "seed " << seed << ": the last enemy drops it surely";
        firstRun.push_back(fell);
    }
    for (unsigned seed = 1; seed <= 200; ++seed) EXPECT_EQ(itemDeath(9, seededBattleRandom(seed)), firstRun[seed - 1]);

    // With two enemies left the first death drops it three times in four.
    UniformDraw draw = seededBattleRandom(20261228);
    int early = 0;
    const int battles = 4000;
    for (int i = 0; i < battles; ++i) early += itemDeath(2, draw) == 1;
    EXPECT_NEAR(static_cast<double>(early) / battles, 0.75, 0.03);
}

}  // namespace
