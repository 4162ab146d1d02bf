// The hand-over between the step loop and the fighters: the step being played, and its release.
// Each step the loop hands out gets a new id; a release names the id it was given, so a late or
// second release (a cut-off step's continuation, a death after a skip) frees nothing.
#pragma once

#include <optional>

#include "combat/BattleReport.h"
#include "combat/FallBoxRule.h"

// The step record being played (none between battles and after a skip).
extern std::optional<BattleStep> Index_combatInfo;
// The id of that step; 0 when none is out.
extern long long Index_combatStepId;

// Hands out the next step: Index_combatInfo becomes `step`, and its new id is returned.
long long beginCombatStep(const BattleStep& step);
// No step is out any more (a skip, the end of the battle); every step handed out so far is cut off.
void dropCombatStep();
// Whether a continuation of the step with this id may still run: true until a skip or the end
// of the battle cut it off (a released step's hit may still land).
bool combatStepLive(long long stepId);
// The fighter's step with this id is over: IS_COMBAT of gameData is cleared, once. False, with
// nothing changed, for an id that is not the one out.
bool releaseCombatStep(long long stepId);

// The random source of the drop boxes; battleRandom() unless one was set (a seed, a test).
const UniformDraw& combatRandom();
void setCombatRandom(UniformDraw draw);

// Back to the start of a run (tests).
void resetCombatLoop();
