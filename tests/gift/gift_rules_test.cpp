// The gift screens' decisions as functions: the wheel's steps, the level gift ids, the runes for
// an owned hero, the equipment popup's lines.
#include <gtest/gtest.h>

#include "commonData/StringTable.h"
#include "ui/gift/GiftRules.h"

namespace {

// Checks the gift rules by calling them directly with small tables and literal records. Several
// take values straight from server replies, so ids, levels and types appear both as numbers and as
// text. Expected texts come from the string table, which keeps the tests independent of its
// wording.
struct Spin {
    const char* name;
    int start, prize;
    size_t steps;
    int lands;
};

class WheelSpin : public ::testing::TestWithParam<Spin> {};

// The count is 12 plus the way on to the prize: from 5 to 4 is 12 + 11 = 23. A prize on the start
// frame costs a second full turn, 24 steps, while prize 0 stops after 12, back at the start.
TEST_P(WheelSpin, AFullTurnThenOnToThePrize) {
    const Spin& c = GetParam();
    const std::vector<int> steps = gift::spinSteps(c.start, c.prize);
    ASSERT_EQ(steps.size(), c.steps);
    EXPECT_EQ(steps.back(), c.lands);
    // One frame on each step, 12 back to 1.
    int at = c.start;
    for (int s : steps) {
        EXPECT_EQ(s, at % 12 + 1);
        at = s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WheelSpin,
    ::testing::Values(Spin{"FromOneToOne", 1, 1, 24, 1}, Spin{"FromOneToTwelve", 1, 12, 23, 12},
                      Spin{"FromOneToEleven", 1, 11, 22, 11}, Spin{"FromOneToTwo", 1, 2, 13, 2},
                      Spin{"FromFiveToFour", 5, 4, 23, 4}, Spin{"FromTwelveToOne", 12, 1, 13, 1},
                      Spin{"NoPrizeFrameFullTurnOnly", 7, 0, 12, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames count from 1, so 0 is free to mean no match. Id 22 appears twice, first as text, and the
// earlier frame 2 wins.
TEST(WheelPrize, TheFirstFrameWhoseIdMatchesAsANumber) {
    const json heroes = json::array({{{"info", {{"id", 10}}}}, {{"info", {{"id", "22"}}}}, {{"info", {{"id", 22}}}}});
    EXPECT_EQ(gift::prizeFrame(heroes, 22), 2);
    EXPECT_EQ(gift::prizeFrame(heroes, "10"), 1);
    EXPECT_EQ(gift::prizeFrame(heroes, 99), 0);
    EXPECT_EQ(gift::prizeFrame(heroes, json()), 0);
    EXPECT_EQ(gift::prizeFrame(json("not a list"), 10), 0);
}

// Level 15 gives 15 / 5 - 2 = 1, and the text "80" gives 14.
TEST(LevelGiftId, LevelOverFiveLessTwo) {
    const std::pair<json, long long> cases[] = {{15, 1}, {20, 2}, {50, 8}, {"80", 14}};
    for (const auto& [level, id] : cases) EXPECT_EQ(gift::giftIdOf(level), id) << level;
}

// The result is an index from 0, with -1 for none. Id -2 is what level 0 would give, so an entry
// that is no record must not be read as level 0.
TEST(LevelGiftId, TheClaimedRowIsFoundByItsLevelNotItsPlace) {
    const json list = json::array({{{"level", 20}}, "odd", {{"level", 15}}, {{"level", "50"}}});
    EXPECT_EQ(gift::rowOfGiftId(list, 1), 2);
    EXPECT_EQ(gift::rowOfGiftId(list, 8), 3);
    EXPECT_EQ(gift::rowOfGiftId(list, 5), -1);
    EXPECT_EQ(gift::rowOfGiftId(list, -2), -1) << "a row that is no record gives no id";
}

TEST(NewGiftRunes, ByDay) {
    const std::pair<long long, long long> cases[] = {{2, 75}, {7, 2750}, {30, 2500}, {5, 0}};
    for (const auto& [day, runes] : cases) {
        EXPECT_EQ(gift::runeAmount(day), runes) << day;
        EXPECT_EQ(gift::heroDay(day), runes != 0) << day;
    }
}

struct ItemCase {
    json type;
    int profession;
    std::string attribute;  // the attribute's name, empty: none
};

// Types 1 and 2 have their own profession and the rest share 3. A type without an attribute name
// leaves the bare power, "260".
TEST(LookItemLines, ProfessionAndAttributeByType) {
    const ItemCase cases[] = {{1, 1, STRING.text("item_attribute", 1)}, {2, 2, STRING.text("item_attribute", 2)},
                              {3, 3, STRING.text("item_attribute", 3)}, {4, 3, STRING.text("item_attribute", 4)},
                              {"5", 3, STRING.text("item_attribute", 5)}, {9, 3, ""}, {json(), 3, ""}};
    for (const ItemCase& c : cases) {
        const json item = {{"type", c.type}, {"power", 260}, {"needlevel", 30}};
        EXPECT_EQ(gift::professionLine(item), STRING.text("pack_1") + STRING.text("profession", c.profession)) << c.type;
        EXPECT_EQ(gift::attributeLine(item), c.attribute.empty() ? "260" : c.attribute + "：260") << c.type;
    }
    EXPECT_EQ(gift::levelLine({{"needlevel", "30"}}), STRING.text("needlevel") + "：30");
}

}  // namespace
