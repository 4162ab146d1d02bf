// What a step does to the fighters, apart from how it is drawn: the marks at 0.3 of the hit
// time and the effects of the hit, each an ordered list by fighter tag. Pure functions of the
// step and of which fighters stand, so the choreography only plays the lists back.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "combat/BattleReport.h"

// Tags 1 to 18 of the fighters on the field.
using FightersPresent = std::bitset<19>;

enum class HitKind {
    Damage,     // deductHP(amount)
    Heal,       // addHP(amount)
    Rage,       // setPower(amount)
    Stun,       // setDizziness
    ArrowUp,    // powerEffects(true)
    ArrowDown,  // powerEffects(false)
    Mark,       // addAttackEffects(amount): 1 critical, 2 second mark, 3 evade, 4 counter
    Dodge,      // steps away from the actor and back
    EndStep,    // the step is over at once (an evade onto an empty slot)
};

struct HitEffect {
    HitKind kind;
    int tag = 0;                   // the fighter; 0 for EndStep
    std::optional<double> amount;  // blood, power or mark kind

    bool operator==(const HitEffect&) const = default;
};

// The models that always play the normal attack, whatever skill kind their step has.
bool fixedNormalModel(long long model);
// The step's animation kind for a fighter of this model: its skill kind, 0 for a fixed-normal model.
long long animationKind(const BattleStep& step, long long model);

// The marks of a step (outcome -1's evade mark, -4's second mark, the critical mark).
std::vector<HitEffect> stepMarks(const BattleStep& step, const FightersPresent& present);
// The effects of the hit, in the order they apply.
std::vector<HitEffect> hitEffects(const BattleStep& step, const FightersPresent& present);

// "damage tag=3 amount=40" and so on, for traces and test messages.
std::string describeHit(const HitEffect& e);
