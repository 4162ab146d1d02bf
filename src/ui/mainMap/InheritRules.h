// The inheritance screen's decisions as plain functions: which heroes it offers, what a drop
// does to the two slots, and the texts of the per-mode record.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace inheritRules {

inline constexpr size_t kShown = 8;
inline constexpr float kHeroRadius = 45;
inline constexpr float kBoxRadius = 30;
inline constexpr int kVipMarks = 7;

// List entries "1".."8" up to the first gap.
size_t shownCount(const json& list);

// The slots hold list places (from 1); 0 is empty. Slot 1 gives, slot 2 receives.
struct Slots {
    size_t giver = 0, receiver = 0;
    bool operator==(const Slots&) const = default;
};
enum class From { List, Giver, Receiver };
enum class Onto { Giver, Receiver, Elsewhere };
struct Dropped {
    Slots slots;
    bool askGiver;  // the new giver's per-mode record is asked for; else the screen refreshes at once
};
// `slots` as they stand while the portrait is dragged (a slot it came out of is empty already);
// `same(a, b)` tells whether two places hold one hero.
Dropped drop(Slots slots, From from, size_t hero, Onto onto, const std::function<bool(size_t, size_t)>& same);

// The chosen mode's experience from the giver's per-mode record; "0" without one.
std::string experience(const json& perMode, int mode);

}  // namespace inheritRules
