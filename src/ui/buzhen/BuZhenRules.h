// The line-up's rules as plain logic over a formation model: which cells a formation uses, the
// wire form of an arrangement, and what a dropped hero or a moved cell does. The screen draws
// what these decide.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace buzhen {

inline constexpr int kCells = 9;
inline constexpr int kFormations = 11;
inline constexpr int kMaxHeroes = 5;
inline constexpr long long kLocked = -1;

// Cell n (1 to 9) of formation mid (1 to 11) is drawn; false for any other mid or cell.
bool maskUses(long long mid, int cell);

using Cells = std::array<long long, kCells>;  // entry n - 1 is position n

struct Hero {
    long long id = 0;
    bool goout = false;
};

// One formation being edited and the heroes that may stand on it.
struct Lineup {
    Cells cells{};
    std::vector<Hero> heroes;

    int heroCount() const;                 // cells holding a hero
    int cellOf(long long heroId) const;    // the first cell holding the hero, 0 for none
    Hero* find(long long heroId);          // find_hero: ids compared as numbers
};

// position1..position9 of a formation record (numbers or text; anything else reads as 0).
Cells cellsOf(const json& formation);
void writeCells(json& formation, const Cells& cells);
// "0,12,0,0,0,0,7,0,-1"
std::string table_to_string(const Cells& cells);

// A drop lands only on a cell that takes a hero: a locked cell takes none, and neither does a
// cell outside the formation's mask, which is not drawn.
bool takesDrops(const Cells& cells, long long mid, int cell);

// The tutorial's drag target: the box of the step's size around the second point of its place,
// each half-side 10 points shorter. False for a step that names no such point.
bool inGuideBox(const json& guideInfo, engine::Vec2 p);

enum class HeroDrop {
    OverFive,  // the sixth hero: refused with its hint
    Nothing,   // no target, or off the tutorial's target: the copy goes
    Place,     // slide, then place()
};
// `target` 0 for none; `guideBox` false while a step is shown and the point is off its target.
HeroDrop decideHeroDrop(const Lineup& lineup, size_t heroIndex, int target, bool guideBox);
// The hero takes the target cell: a hero already standing trades places with whoever stands
// there; a new hero sends that one off the formation.
void place(Lineup& lineup, size_t heroIndex, int target);

enum class CellDrop {
    Back,     // off the tutorial's target: the picture slides back, nothing changes
    Move,     // to an empty cell
    Swap,     // with the hero on the target (the source itself included)
    TakeOff,  // off the grid or on a locked cell: the hero leaves the formation
};
CellDrop decideCellDrop(const Lineup& lineup, int source, int target, bool guideBox);
void apply(Lineup& lineup, CellDrop drop, int source, int target);

// The formations of the list, in its order: place p (from 1) of as many places as the reply
// holds formations (keys "1" to kFormations) shows the one whose `sort` is p, 0 when none is.
std::vector<long long> listOrder(const json& matrix);

}  // namespace buzhen
