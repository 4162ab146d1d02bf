// The levy ranking's rules over its data: the milestones and their boxes, the bar, the own row
// and the local re-rank after a levy made on the levy screen.
#pragma once

#include <array>
#include <optional>

#include "tool/JsonRead.h"

namespace levylist {

inline constexpr std::array<long long, 11> kMilestones = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 100};
inline constexpr std::array<long long, 11> kCumulative = {5, 15, 30, 50, 75, 105, 140, 180, 225, 275, 500};

// The boxes granted on reaching exactly `times`; 0 for a count that is no milestone.
long long boxesAt(long long times);
// The bar's fill, 0 to 1: ten segments of 5 levies, then one of 50.
double fill(long long times);
// The place in `list` of the row whose uid is `uid` (compared as numbers), or of the row ranked `sort`.
std::optional<size_t> find_levy_get(const json& list, const json& uid);
std::optional<size_t> find_sort(const json& list, long long sort);
// Moves the own row up past every row with a strictly smaller count.
void update_levy_rank(json& list, size_t own);
// One levy of yield `addition` counted into the event's `info`: the count, the boxes of a
// milestone, the own row (appended at the bottom when there is none) and its rank.
void levied(json& info, const json& uid, const json& nickname, const json& addition);

}  // namespace levylist
