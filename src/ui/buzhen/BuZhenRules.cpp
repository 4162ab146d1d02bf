/*
 * Holds the line-up rules as plain functions over cell arrays and JSON, with no drawing or input.
 * Formation records are read into cells and written back by one pair of functions. A drop is
 * handled in two steps: a decide function picks the outcome without changing anything, then place
 * or apply edits the Lineup. Those edits must keep two records in step, the hero ids in the cells
 * and each hero's goout flag.
 */
#include "ui/buzhen/BuZhenRules.h"

#include "tool/CommonTool.h"

namespace buzhen {

namespace {

// Cells 1 to 9 of formations 1 to 11.
constexpr std::array<std::array<bool, kCells>, kFormations> kMask = {{
    {0, 1, 0, 1, 0, 1, 1, 0, 1},
    {1, 1, 1, 0, 1, 0, 0, 1, 0},
    {1, 0, 0, 1, 1, 1, 0, 0, 1},
    {1, 0, 1, 0, 1, 0, 1, 0, 1},
    {0, 1, 0, 1, 1, 1, 0, 1, 0},
    {1, 0, 1, 1, 0, 1, 0, 1, 0},
    {0, 1, 1, 1, 0, 0, 0, 1, 1},
    {1, 0, 0, 1, 0, 0, 1, 1, 1},
    {0, 1, 1, 1, 0, 1, 1, 0, 0},
    {0, 1, 0, 0, 1, 0, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

bool valid(int cell) { return cell >= 1 && cell <= kCells; }
// Cells are numbered from 1 but stored from 0, and nothing is checked here, so callers test
// valid() first.
long long& at(Cells& c, int cell) { return c[static_cast<size_t>(cell - 1)]; }
long long at(const Cells& c, int cell) { return c[static_cast<size_t>(cell - 1)]; }

}  // namespace

bool maskUses(long long mid, int cell) {
    // Formation 1, cell 2 reads kMask[0][1], which is true; numbers outside the table give false.
    if (mid < 1 || mid > kFormations || !valid(cell)) return false;
    return kMask[static_cast<size_t>(mid - 1)][static_cast<size_t>(cell - 1)];
}

int Lineup::heroCount() const {
    int n = 0;
    for (long long v : cells)
        if (v > 0) ++n;
    return n;
}

int Lineup::cellOf(long long heroId) const {
    // The result 0 means not placed, which callers can test as false because cells start at 1.
    for (int c = 1; c <= kCells; ++c)
        if (at(cells, c) == heroId) return c;
    return 0;
}

// The pointer refers into heroes, so it lasts only until that vector is resized.
Hero* Lineup::find(long long heroId) {
    for (Hero& h : heroes)
        if (h.id == heroId) return &h;
    return nullptr;
}

Cells cellsOf(const json& formation) {
    Cells c{};
    // A missing position key reads as 0, an empty cell.
    for (int n = 1; n <= kCells; ++n) at(c, n) = jsonInt(formation, "position" + std::to_string(n), 0);
    return c;
}

void writeCells(json& formation, const Cells& cells) {
    if (!formation.is_object()) return;
    for (int n = 1; n <= kCells; ++n) formation["position" + std::to_string(n)] = at(cells, n);
}

std::string table_to_string(const Cells& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(cells[i]);
    }
    return out;
}

bool takesDrops(const Cells& cells, long long mid, int cell) {
    // The range test comes first because at() would otherwise index outside the array.
    return valid(cell) && at(cells, cell) != kLocked && maskUses(mid, cell);
}

bool inGuideBox(const json& guideInfo, engine::Vec2 p) {
    const json& target = jsonGet(jsonGet(guideInfo, "place"), size_t(1));
    const json& size = jsonGet(guideInfo, "size");
    if (!target.is_array() || !size.is_array()) return false;
    const float cx = static_cast<float>(jsonToNum(jsonGet(target, size_t(0))));
    const float cy = static_cast<float>(jsonToNum(jsonGet(target, size_t(1))));
    const engine::Size s{static_cast<float>(jsonToNum(jsonGet(size, size_t(0)))),
                         static_cast<float>(jsonToNum(jsonGet(size, size_t(1))))};
    return CommonTool::containPointBuySize(p.x, p.y, cx, cy, s);
}

HeroDrop decideHeroDrop(const Lineup& lineup, size_t heroIndex, int target, bool guideBox) {
    if (heroIndex >= lineup.heroes.size()) return HeroDrop::Nothing;
    const Hero& hero = lineup.heroes[heroIndex];
    // Cell values above 0 are hero ids: anything else would lock or empty the cell.
    if (hero.id <= 0) return HeroDrop::Nothing;
    // The limit applies only when a new hero would fill an empty cell; moving a placed hero or
    // replacing one leaves the count unchanged.
    if (valid(target) && lineup.heroCount() >= kMaxHeroes && !hero.goout && at(lineup.cells, target) == 0)
        return HeroDrop::OverFive;
    if (!valid(target) || at(lineup.cells, target) == kLocked) return HeroDrop::Nothing;
    if (!guideBox) return HeroDrop::Nothing;
    return HeroDrop::Place;
}

void place(Lineup& lineup, size_t heroIndex, int target) {
    if (heroIndex >= lineup.heroes.size() || !valid(target) || lineup.heroes[heroIndex].id <= 0) return;
    Hero& hero = lineup.heroes[heroIndex];
    const long long there = at(lineup.cells, target);
    if (hero.goout) {
        // A placed hero trades cells: with 7 in cell 2 and 9 in cell 4, dropping 7 on 4 leaves 9
        // in cell 2. This must precede the write to target, or cellOf could find the new cell.
        if (const int old = lineup.cellOf(hero.id)) at(lineup.cells, old) = there;
    } else if (there > 0 && there != hero.id) {
        // The newcomer overwrites this hero's cell, so its flag is cleared.
        if (Hero* other = lineup.find(there)) other->goout = false;
    }
    at(lineup.cells, target) = hero.id;
    hero.goout = true;
}

CellDrop decideCellDrop(const Lineup& lineup, int source, int target, bool guideBox) {
    // Tested before the target, so a drop outside the guide box never takes a hero off.
    if (!guideBox) return CellDrop::Back;
    if (!valid(target) || at(lineup.cells, target) == kLocked) return CellDrop::TakeOff;
    if (at(lineup.cells, target) == 0) return CellDrop::Move;
    (void)source;
    return CellDrop::Swap;
}

void apply(Lineup& lineup, CellDrop drop, int source, int target) {
    if (!valid(source)) return;
    switch (drop) {
        case CellDrop::Back: return;
        case CellDrop::Move:
            if (!valid(target)) return;
            at(lineup.cells, target) = at(lineup.cells, source);
            at(lineup.cells, source) = 0;
            return;
        case CellDrop::Swap:
            if (!valid(target)) return;
            std::swap(at(lineup.cells, target), at(lineup.cells, source));
            return;
        case CellDrop::TakeOff:
            // The hero is looked up before the cell is zeroed, since the cell holds the only id to
            // search by.
            if (Hero* h = lineup.find(at(lineup.cells, source))) h->goout = false;
            at(lineup.cells, source) = 0;
            return;
    }
}

std::vector<long long> listOrder(const json& matrix) {
    int n = 0;
    for (long long k = 1; k <= kFormations; ++k)
        if (jsonGet(matrix, std::to_string(k)).is_object()) ++n;
    std::vector<long long> order;
    for (int place = 1; place <= n; ++place) {
        long long mid = 0;
        // The lowest key wins when sort values repeat, and a place no record claims stays 0. Keys
        // 1, 2, 3 with sorts 2, 3, 1 give 3, 1, 2.
        for (long long k = 1; k <= kFormations && !mid; ++k) {
            const json& f = jsonGet(matrix, std::to_string(k));
            if (f.is_object() && jsonInt(f, "sort") == place) mid = k;
        }
        order.push_back(mid);
    }
    return order;
}

}  // namespace buzhen
