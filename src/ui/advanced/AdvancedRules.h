// The advancement screen's decisions as plain functions: the refusal texts of its requests, the
// inheritance drop rule and the countdown text.
#pragma once

#include <span>
#include <string>

#include "base/Refusal.h"
#include "tool/JsonRead.h"

namespace advancedRules {

enum class Req { SkillInfo, LevelUp, StartAdvanced, GeneralInfo, InheritInfo, Inherit };
// Each request's table of refusals, and the text key a refusing status shows for it.
std::span<const kit::Refusal> refusals(Req req);
const char* refusalKey(Req req, const json& status);

// The two drop points hold list positions, 0 when empty.
struct Points {
    int giver = 0;
    int receiver = 0;
    bool operator==(const Points&) const = default;
};
enum class Drop { Giver, Receiver, Elsewhere };
// Where a dragged hero (its list position) lands; `fromPoint` when it was taken from a point.
Points drop(Points before, int dragged, bool fromPoint, Drop where);

// The countdown label: whole days, the day word, a blank, then hh:mm:ss.
std::string countdownText(long long seconds);

}  // namespace advancedRules
