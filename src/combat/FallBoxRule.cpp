/*
 * Decides whether an enemy's death drops a box, keeping its whole state in the FallBox passed in.
 * prepareFallBox must run first, since it resets the counts and picks the kind; the right side's
 * units are then counted, and each death is put to fallBoxOnEnemyDeath.
 */
#include "combat/FallBoxRule.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "combat/BattleReport.h"

namespace {

// An item box falls when the draw from 1 to remain x 10 is at most this.
constexpr long long kItemChance = 15;

UniformDraw drawFrom(std::shared_ptr<std::mt19937> gen) {
    // The generator is captured by shared pointer, so copies of the returned draw continue one
    // sequence instead of repeating it.
    return [gen](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(*gen); };
}

}  // namespace

UniformDraw battleRandom() {
    static const UniformDraw run = drawFrom(std::make_shared<std::mt19937>(std::random_device{}()));
    return run;
}

UniformDraw seededBattleRandom(std::mt19937::result_type seed) {
    return drawFrom(std::make_shared<std::mt19937>(seed));
}

void prepareFallBox(FallBox& box, const BattleInfo& info) {
    box = FallBox{};
    if (info.gettype == 1 || info.gettype == 2) box.type = static_cast<int>(FallBoxKind::Item);
    // This test comes second so that a card replaces an item chosen just above.
    if (info.generalstatus == 1) box.type = static_cast<int>(FallBoxKind::Card);
}

void countFallBoxEnemy(FallBox& box, long long heroid) {
    box.remain += 1;
    if (heroid >= box.max) box.max = static_cast<int>(std::clamp<long long>(heroid, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void prepareFallBox(FallBox& box, const BattleInfo& info, const BattleSide& rightteam) {
    prepareFallBox(box, info);
    for (long long slot = 1; slot <= 9; ++slot)
        if (const BattleUnit* unit = rightteam.at(slot)) countFallBoxEnemy(box, unit->heroid);
}

FallBoxKind fallBoxOnEnemyDeath(FallBox& box, long long heroid, const UniformDraw& draw) {
    FallBoxKind dropped = FallBoxKind::None;
    if (box.type == static_cast<int>(FallBoxKind::Item)) {
        // More deaths than counted enemies would leave an empty range to draw from; the last
        // counted enemy's chance (certain) stands for them.
        long long top = std::max(box.remain, 1) * 10LL;
        // With 3 enemies remaining the draw runs from 1 to 30, a chance of one half; with 1 it
        // runs from 1 to 10 and always succeeds.
        if (draw && draw(1, top) <= kItemChance) dropped = FallBoxKind::Item;
    } else if (box.type == static_cast<int>(FallBoxKind::Card) && heroid == box.max) {
        dropped = FallBoxKind::Card;
    }
    // Type 0 matches neither branch above, which keeps later deaths from dropping a second box.
    if (dropped != FallBoxKind::None) box.type = 0;
    box.remain -= 1;
    return dropped;
}
