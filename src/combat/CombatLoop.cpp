/*
 * Tracks the step being played by a rising id. beginCombatStep publishes a copy of the step, and
 * releaseCombatStep clears IS_COMBAT once, for the current id only.
 */
#include "combat/CombatLoop.h"

#include <string>

#include "combat/BattleTrace.h"
#include "commonData/GameData.h"

std::optional<BattleStep> Index_combatInfo;
long long Index_combatStepId = 0;

namespace {
long long g_lastStepId = 0;
long long g_cutOffThrough = 0;
UniformDraw g_draw;
}  // namespace

long long beginCombatStep(const BattleStep& step) {
    Index_combatInfo = step;
    Index_combatStepId = ++g_lastStepId;
    return Index_combatStepId;
}

void dropCombatStep() {
    // Cuts off every id given so far: after step 5, combatStepLive(5) is false and the next step,
    // 6, is live.
    g_cutOffThrough = g_lastStepId;
    Index_combatInfo.reset();
    Index_combatStepId = 0;
}

bool releaseCombatStep(long long stepId) {
    if (stepId == 0 || stepId != Index_combatStepId || !gameData.IS_COMBAT) return false;
    gameData.IS_COMBAT = false;
    // The id stays current so the death of the actor can still tell it acted, but it frees once.
    Index_combatStepId = -stepId;
    battleTrace("release", "id=" + std::to_string(stepId));
    return true;
}

bool combatStepLive(long long stepId) { return stepId > g_cutOffThrough; }

const UniformDraw& combatRandom() {
    if (!g_draw) g_draw = battleRandom();
    return g_draw;
}

void setCombatRandom(UniformDraw draw) { g_draw = std::move(draw); }

void resetCombatLoop() {
    dropCombatStep();
    g_lastStepId = 0;
    // Must follow dropCombatStep, which raises the cut-off; otherwise the restarted ids would
    // count as dropped.
    g_cutOffThrough = 0;
    g_draw = nullptr;
}
