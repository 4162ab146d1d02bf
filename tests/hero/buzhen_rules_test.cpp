// The line-up's drop rules on the formation model: the five-hero limit, placing, moving,
// swapping and taking off, the tutorial's target box, the mask and the wire form.
#include <gtest/gtest.h>

#include "ui/buzhen/BuZhenRules.h"

namespace {

using buzhen::CellDrop;
using buzhen::Cells;
using buzhen::HeroDrop;
using buzhen::Lineup;

// Heroes 11..17; the first five stand on cells 1, 2, 3, 5 and 7; cell 9 is locked.
Lineup fiveStanding() {
    // The fullest line-up allowed. Heroes 16 and 17 wait in the column, so any further placing
    // meets the limit of five.
    Lineup l;
    l.cells = {11, 12, 13, 0, 14, 0, 15, 0, -1};
    for (long long id = 11; id <= 17; ++id) l.heroes.push_back({id, id <= 15});
    return l;
}

// Heroes 11..13; 11 on cell 2, 12 on cell 4; cell 9 locked.
Lineup twoStanding() {
    // Leaves room under the limit, and hero 13 is the one still free to be placed.
    Lineup l;
    l.cells = {0, 11, 0, 12, 0, 0, 0, 0, -1};
    for (long long id = 11; id <= 13; ++id) l.heroes.push_back({id, id <= 12});
    return l;
}

// The flags in column order, to be compared as one list. They must agree with the cells after each
// drop: true exactly for the heroes who stand.
std::vector<bool> goouts(const Lineup& l) {
    std::vector<bool> out;
    for (const auto& h : l.heroes) out.push_back(h.goout);
    return out;
}

// One drop from the hero column, with the decision expected and the whole state after it. Targets
// count cells from 1, while the hero is an index from 0, so hero 5 in fiveStanding is id 16.
struct HeroCase {
    const char* name;
    // A function and not a value, so each case builds its own line-up and one drop cannot leak
    // into the next.
    Lineup (*start)();
    size_t hero;  // index in the column
    int target;   // 0: off every cell
    bool guideBox;
    HeroDrop drop;
    Cells after;
    std::vector<bool> goout;
};

TEST(LineupDrops, HeroFromTheColumn) {
    // The limit concerns the number standing after the drop. Hero 16 on empty cell 4 would be the
    // sixth and is refused; on cell 2 he takes the place of hero 12, whose flag goes down, and
    // five still stand. A hero who already stands adds nobody, so he may move even when five are
    // on the grid.
    const HeroCase cases[] = {
        {"a sixth hero on an empty cell is refused", fiveStanding, 5, 4, true, HeroDrop::OverFive,
         {11, 12, 13, 0, 14, 0, 15, 0, -1}, {1, 1, 1, 1, 1, 0, 0}},
        {"a sixth hero on an occupied cell replaces that hero", fiveStanding, 5, 2, true, HeroDrop::Place,
         {11, 16, 13, 0, 14, 0, 15, 0, -1}, {1, 0, 1, 1, 1, 1, 0}},
        {"a standing hero moves to an empty cell", fiveStanding, 0, 4, true, HeroDrop::Place,
         {0, 12, 13, 11, 14, 0, 15, 0, -1}, {1, 1, 1, 1, 1, 0, 0}},
        {"a standing hero trades cells with another", twoStanding, 0, 4, true, HeroDrop::Place,
         {0, 12, 0, 11, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"a new hero on an empty cell", twoStanding, 2, 1, true, HeroDrop::Place, {13, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 1}},
        {"dropped on a locked cell changes nothing", twoStanding, 2, 9, true, HeroDrop::Nothing,
         {0, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"dropped off the grid changes nothing", twoStanding, 0, 0, true, HeroDrop::Nothing,
         {0, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"off the tutorial's target changes nothing", twoStanding, 2, 1, false, HeroDrop::Nothing,
         {0, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"an entry without an id places nothing", [] {
             // Hero 13 would be accepted on cell 1, as an earlier case shows, so the id of -1
             // alone makes this drop do nothing.
             Lineup l = twoStanding();
             l.heroes[2].id = -1;
             return l;
         }, 2, 1, true, HeroDrop::Nothing, {0, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
    };
    for (const HeroCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lineup l = c.start();
        const HeroDrop drop = buzhen::decideHeroDrop(l, c.hero, c.target, c.guideBox);
        EXPECT_EQ(drop, c.drop);
        // Deciding leaves the line-up alone and only Place is carried out. For the other results
        // the expected state equals the starting one.
        if (drop == HeroDrop::Place) buzhen::place(l, c.hero, c.target);
        EXPECT_EQ(l.cells, c.after);
        EXPECT_EQ(goouts(l), c.goout);
    }
}

// One drop of a picture that already stands on the grid. Both source and target count cells from
// 1, and a target of 0 is no cell.
struct CellCase {
    const char* name;
    int source;
    int target;
    bool guideBox;
    CellDrop drop;
    Cells after;
    std::vector<bool> goout;
};

TEST(LineupDrops, PictureOfACell) {
    // All cases start with hero 11 on cell 2 and hero 12 on cell 4. Unlike a drop from the column,
    // one that misses the cells takes the hero off; only the tutorial's box sends him back home.
    const CellCase cases[] = {
        {"to an empty cell", 2, 3, true, CellDrop::Move, {0, 0, 11, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"onto another hero: they swap", 2, 4, true, CellDrop::Swap, {0, 12, 0, 11, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"onto its own cell (a tap): unchanged", 2, 2, true, CellDrop::Swap, {0, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
        {"onto a locked cell: the hero leaves", 2, 0, true, CellDrop::TakeOff, {0, 0, 0, 12, 0, 0, 0, 0, -1}, {0, 1, 0}},
        {"off the tutorial's target: back home", 2, 3, false, CellDrop::Back, {0, 11, 0, 12, 0, 0, 0, 0, -1}, {1, 1, 0}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lineup l = twoStanding();
        const CellDrop drop = buzhen::decideCellDrop(l, c.source, c.target, c.guideBox);
        EXPECT_EQ(drop, c.drop);
        // Applied for every decision, Back included, so the table also proves that Back changes
        // nothing and that swapping a cell with itself keeps its hero.
        buzhen::apply(l, drop, c.source, c.target);
        EXPECT_EQ(l.cells, c.after);
        EXPECT_EQ(goouts(l), c.goout);
    }
    // A locked target is no target: the screen hands 0 for it, and the rule agrees on 9 too.
    EXPECT_EQ(buzhen::decideCellDrop(twoStanding(), 2, 9, true), CellDrop::TakeOff);
}

TEST(LineupDrops, OnlyDrawnOpenCellsTakeDrops) {
    // Cell 1 holds a hero and cell 9 is locked, so the checks can tell the two reasons for a
    // refusal apart: cell 9 belongs to formation 1's mask but is locked, while cells 1 and 3 are
    // not in the mask at all.
    const Cells cells{5, 0, 0, 0, 0, 0, 0, 0, -1};
    EXPECT_TRUE(buzhen::takesDrops(cells, 1, 2));
    EXPECT_FALSE(buzhen::takesDrops(cells, 1, 9));   // locked
    EXPECT_FALSE(buzhen::takesDrops(cells, 1, 1));   // outside formation 1's mask, whatever it holds
    EXPECT_FALSE(buzhen::takesDrops(cells, 1, 3));
    // Formation 11 uses all nine cells, so the same cell 1 that formation 1 refuses is accepted
    // here.
    EXPECT_TRUE(buzhen::takesDrops(cells, 11, 1));
    EXPECT_FALSE(buzhen::takesDrops(cells, 0, 2));   // no formation shown
}

TEST(LineupDrops, TutorialTargetBoxIsTheStepsSecondPointShrunkByTen) {
    // Half of 100 less 10 leaves 40 on each side of (575, 446). The point (614, 485) is 39 away on
    // both axes and still counts as inside.
    const json step{{"place", {{294, 558}, {575, 446}}}, {"size", {100, 100}}};
    EXPECT_TRUE(buzhen::inGuideBox(step, {575, 446}));
    EXPECT_TRUE(buzhen::inGuideBox(step, {614, 485}));
    EXPECT_FALSE(buzhen::inGuideBox(step, {616, 446}));  // 41 from the centre: past the shrunk half-side
    EXPECT_FALSE(buzhen::inGuideBox(step, {294, 558}));  // the first point is where the drag starts
    // A step with a single point has no drop target, so even that exact point is refused. A
    // missing step behaves the same way.
    EXPECT_FALSE(buzhen::inGuideBox(json{{"place", {294, 558}}, {"size", {100, 100}}}, {294, 558}));
    EXPECT_FALSE(buzhen::inGuideBox(json(), {575, 446}));
}

TEST(LineupCells, WireFormAndMask) {
    Cells cells{0, 12, 0, 0, 0, 0, 7, 0, -1};
    EXPECT_EQ(buzhen::table_to_string(cells), "0,12,0,0,0,0,7,0,-1");
    // Positions may arrive as numbers or as text, and the locked mark may too. Cell 4 holds
    // unreadable text and the other cells are absent; both are read as 0.
    json record{{"position2", "12"}, {"position7", 7}, {"position9", "-1"}, {"position4", "x"}};
    EXPECT_EQ(buzhen::cellsOf(record), cells);
    json out = json::object();
    buzhen::writeCells(out, cells);
    // Written back as a number, although the record that was read held it as text.
    EXPECT_EQ(out["position9"], -1);

    const std::vector<int> first = {2, 4, 6, 7, 9};
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(buzhen::maskUses(1, n), std::find(first.begin(), first.end(), n) != first.end()) << n;
        EXPECT_TRUE(buzhen::maskUses(11, n));
        EXPECT_FALSE(buzhen::maskUses(12, n));
    }
    // Formations 1 to 10 each use five cells, the same number as the limit on heroes. Formation 11
    // uses all nine and 12 none, as checked above.
    for (long long mid = 1; mid <= 10; ++mid) {
        int used = 0;
        for (int n = 1; n <= 9; ++n) used += buzhen::maskUses(mid, n);
        EXPECT_EQ(used, 5) << mid;
    }
}

}  // namespace

// The formation list: as many places as the reply holds formations, each showing the formation
// whose `sort` names it.
TEST(FormationList, PlacesFollowEachFormationsSort) {
    // The index in the expected order is the place less one, and the value is the formation's key,
    // with 0 for a place left without one.
    struct Case {
        const char* name;
        const char* matrix;
        std::vector<long long> order;
    };
    // The number of places comes from the entries that count, and sort then fills them. With sorts
    // 3, 1 and 2, place 1 shows formation 2, place 2 formation 3 and place 3 formation 1. A sort
    // of 7 among two places fits nowhere, so place 2 stays 0. Key 12 adds no place, although its
    // sort would fit.
    const Case cases[] = {
        {"sorted as keyed", R"({"1":{"sort":1},"2":{"sort":2},"3":{"sort":3}})", {1, 2, 3}},
        {"sorted otherwise", R"({"1":{"sort":3},"2":{"sort":1},"3":{"sort":"2"}})", {2, 3, 1}},
        {"keys with gaps count only what is there", R"({"2":{"sort":2},"5":{"sort":1}})", {5, 2}},
        {"a place no formation sorts to shows none", R"({"1":{"sort":1},"2":{"sort":7}})", {1, 0}},
        {"beyond the last formation key", R"({"1":{"sort":1},"12":{"sort":2}})", {1}},
        {"entries that are not formations", R"({"1":{"sort":1},"2":5,"3":null})", {1}},
        {"no formations", R"([])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buzhen::listOrder(json::parse(c.matrix)), c.order);
    }
}
