// The plain decisions of the hero hall: the attribute codes and how their values are written,
// what a drop does to the inheritance slots, and the cultivation's arrows, ceiling and boxes.
#include <gtest/gtest.h>

#include "commonData/StringTable.h"
#include "ui/foster/FosterRules.h"
#include "ui/mainMap/HeroAttrs.h"
#include "ui/mainMap/InheritRules.h"

namespace {

TEST(HeroAttrs, ValuesAreWrittenByTheirCode) {
    struct Case {
        long long code;
        // A number and numeric text are written alike: 5 and "5" both give "+5" once the name is
        // in front.
        json value;
        bool withPercent;
        std::string text;
    };
    const std::string crit = STRING.text("hero_achieve", "crit_rate");
    const std::string morale = STRING.text("hero_achieve", "chushishiqi");
    const Case cases[] = {
        {10, 5, true, crit + "+5%"},
        {12, 5, true, morale + "+5"},          // morale carries no "%" after a bonus
        {10, "5", false, crit + "+5"},         // the rank-up lines never do
        {1, "20", true, STRING.text("hero_achieve", "wuli") + "+20"},
        {15, 7, true, "+7"},                   // outside the table: the value without a name
        {0, 7, true, "+7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(heroAttrs::bonus(c.code, c.value, c.withPercent), c.text);
    }
}

// A total looks its field up in the addition. Code 4 finds attack as the text "40" and code 10
// finds crit as the number 3; a missing or null field counts as 0.
TEST(HeroAttrs, TotalsAndTheZerosOfAnIncompleteSet) {
    const json addition = {{"attack", "40"}, {"crit", 3}, {"power", nullptr}};
    struct Case {
        int code;
        std::string total, incomplete;
    };
    // The percent sign of a zero differs between the two functions. Code 10 totals "+3" but has
    // "+0%" for an incomplete set, while code 12 is the other way round with "+0%" and "+0".
    const Case cases[] = {{4, "+40", "+0"}, {10, "+3", "+0%"}, {1, "+0", "+0"},   {8, "+0", "+0"},
                          {9, "+0%", "+0%"}, {12, "+0%", "+0"}, {14, "+0%", "+0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(heroAttrs::total(addition, c.code), c.total);
        EXPECT_EQ(heroAttrs::incompleteZero(c.code), c.incomplete);
    }
    EXPECT_EQ(heroAttrs::row(6).field, std::string("pattack"));
    // find answers null for a code outside the table, so its result has to be checked before use.
    EXPECT_EQ(heroAttrs::find(0), nullptr);
    EXPECT_EQ(heroAttrs::find(15), nullptr);
}

TEST(InheritRules, ADropMovesSwapsOrEmptiesTheSlots) {
    using inheritRules::From;
    using inheritRules::Onto;
    using inheritRules::Slots;
    // Places 1 and 4 hold one hero under two list entries.
    const auto same = [](size_t a, size_t b) { return a == b || (a == 1 && b == 4) || (a == 4 && b == 1); };
    // Heroes are places in the list counted from 1, and 0 means an empty slot.
    struct Case {
        const char* what;
        // A hero dragged out of a slot is already missing here: with {2, 0} and hero 3 coming from
        // the receiver, the receiver reads 0 although 3 stood there a moment ago.
        Slots before;  // as they stand while dragging
        From from;
        size_t hero;
        Onto onto;
        Slots after;
        // True when the drop puts a new hero into the giver's slot, by a direct drop or by a swap.
        // Emptying that slot asks for nothing.
        bool ask;
    };
    // Where the hero came from decides what happens to the one he displaces. From the other slot
    // the two change places, so {2, 0} with 3 from the receiver becomes {3, 2}; from the list the
    // held hero just leaves. One hero never fills both slots: place 1 dropped on the giver clears
    // place 4 from the receiver, as both are the same hero.
    const Case cases[] = {
        {"list onto the empty giver", {0, 0}, From::List, 2, Onto::Giver, {2, 0}, true},
        {"list onto a held giver replaces him", {3, 0}, From::List, 2, Onto::Giver, {2, 0}, true},
        {"list onto the giver while he receives", {0, 2}, From::List, 2, Onto::Giver, {2, 0}, true},
        {"the same hero by id", {0, 4}, From::List, 1, Onto::Giver, {1, 0}, true},
        {"receiver onto the empty giver", {0, 0}, From::Receiver, 3, Onto::Giver, {3, 0}, true},
        {"receiver onto a held giver swaps", {2, 0}, From::Receiver, 3, Onto::Giver, {3, 2}, true},
        {"giver onto a held receiver swaps and asks", {0, 3}, From::Giver, 2, Onto::Receiver, {3, 2}, true},
        {"giver onto the empty receiver", {0, 0}, From::Giver, 2, Onto::Receiver, {0, 2}, false},
        {"list onto the receiver", {2, 0}, From::List, 3, Onto::Receiver, {2, 3}, false},
        {"list onto the receiver while he gives", {2, 3}, From::List, 2, Onto::Receiver, {0, 2}, false},
        {"a slot hero dropped elsewhere", {0, 3}, From::Giver, 2, Onto::Elsewhere, {0, 3}, false},
        {"a list hero dropped elsewhere", {2, 3}, From::List, 5, Onto::Elsewhere, {2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = inheritRules::drop(c.before, c.from, c.hero, c.onto, same);
        EXPECT_EQ(d.slots.giver, c.after.giver);
        EXPECT_EQ(d.slots.receiver, c.after.receiver);
        EXPECT_EQ(d.askGiver, c.ask);
    }
}

TEST(InheritRules, ExperienceIsZeroWithoutARecordForTheMode) {
    // The records are keyed by the mode's number as text. Mode 2 holds a plain string instead of
    // an object, which must read as no record.
    const json perMode = {{"1", {{"allexp", 1200}, {"gold", 0}}}, {"2", "x"}};
    EXPECT_EQ(inheritRules::experience(perMode, 1), "1200");
    EXPECT_EQ(inheritRules::experience(perMode, 2), "0");
    EXPECT_EQ(inheritRules::experience(perMode, 4), "0");
    EXPECT_EQ(inheritRules::experience(nullptr, 1), "0");
    // Key 3 is missing, so the entry under 4 does not add to the count: three entries, but 2
    // shown.
    EXPECT_EQ(inheritRules::shownCount(json{{"1", 1}, {"2", 2}, {"4", 4}}), 2u);
}

TEST(FosterRules, TheArrowsCounterStartsAtOne) {
    // Right once from the start jumps past the end; left then needs two presses.
    struct Case {
        std::vector<int> presses;
        int counter;
        float percent;
    };
    // Each counter step is worth 160/3 percent: 1 gives about 53.3, and 2 would give about 106.7
    // but is held at 100. The counter itself stays within 0 and 3, so three presses to the right
    // from 1 end at 3.
    const Case cases[] = {
        {{+1}, 2, 100},           // 320/3 % is past the range: held at its end
        {{+1, -1}, 1, 160.0f / 3},
        {{+1, -1, -1}, 0, 0},
        {{-1}, 0, 0},
        {{-1, -1}, 0, 0},
        {{+1, +1, +1}, 3, 100},
    };
    for (const Case& c : cases) {
        int counter = fosterRules::kArrowStart;
        // The limits apply at each press, not to the sum, so a second press to the left at 0
        // leaves no debt to undo.
        for (int p : c.presses) counter = fosterRules::arrowStep(counter, p);
        EXPECT_EQ(counter, c.counter);
        EXPECT_FLOAT_EQ(fosterRules::scrollPercent(counter), c.percent);
    }
}

TEST(FosterRules, TheCeilingMarkAndPendingRolls) {
    // At level 29 the value 49 already counts as the ceiling and 48 does not; 60, beyond it,
    // counts too. Levels and values may be text or numbers.
    const json hero = {{"level", "29"}, {"wuliup", 49}, {"zhiliup", "48"}, {"tiliup", 60}};
    EXPECT_TRUE(fosterRules::atCeiling(hero, "wuli"));
    EXPECT_FALSE(fosterRules::atCeiling(hero, "zhili"));
    EXPECT_TRUE(fosterRules::atCeiling(hero, "tili"));
    // An empty object and an empty array both mean that no roll is waiting.
    EXPECT_FALSE(fosterRules::hasPending(json{{"cultivate", json::object()}}));
    EXPECT_FALSE(fosterRules::hasPending(json{{"cultivate", json::array()}}));
    EXPECT_TRUE(fosterRules::hasPending(json{{"cultivate", {{"type", 1}}}}));
    EXPECT_EQ(fosterRules::trend("12", 10), 1);
    // The sides are compared as numbers: as text, "8" would sort after "10" and the trend would
    // turn round.
    EXPECT_EQ(fosterRules::trend(8, "10"), -1);
    EXPECT_EQ(fosterRules::trend(10, 10), 0);
}

TEST(FosterRules, ATapPicksTheFirstOtherOfferedBoxStrictlyInside) {
    const engine::Size s{40, 40};
    // The points are the centres of the boxes, so box 2 reaches from 180 to 220 across. Results
    // count the boxes from 1.
    const std::array<fosterRules::Box, 4> boxes = {
        fosterRules::Box{{100, 100}, s, true}, {{200, 100}, s, true}, {{300, 100}, s, true}, {{400, 100}, s, false}};
    struct Case {
        const char* what;
        engine::Vec2 begin, end;
        int selected;
        std::optional<int> picked;
    };
    // Both 190 and 191 lie inside box 2, so only the length of the move tells those two cases
    // apart: 10 is refused and 9 is taken. A tap at 220 sits exactly on the edge and misses.
    const Case cases[] = {
        {"box 2", {200, 100}, {205, 95}, 1, 2},
        {"the marked box", {100, 100}, {100, 100}, 1, std::nullopt},
        {"on the edge", {220, 100}, {220, 100}, 1, std::nullopt},
        {"a move of 10", {190, 100}, {200, 100}, 1, std::nullopt},
        {"a move under 10", {191, 100}, {200, 100}, 1, 2},
        {"the box not offered", {400, 100}, {400, 100}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fosterRules::boxAt(c.begin, c.end, boxes, c.selected), c.picked);
    }
}

}  // namespace
