// The mystical tavern's decisions over its reply, as plain functions.
#pragma once

#include <optional>
#include <string>

#include "tool/JsonRead.h"

namespace mysicalTavernRules {

inline constexpr int kColumns = 3;

// The index (1 to 3) in `list` of the first offer standing in column `column`, if any; only
// the first three offers are read.
std::optional<size_t> offerFor(const json& list, int column);
// The old price: the price now over the discount, rounded down. Without a discount above 0
// there is no old price to work out, and the price now stands for it.
double oldPrice(const json& offer);
// The time label: days, the day word, a blank and the clock; held at 0 once the sale is over.
std::string timeText(long long seconds);
// A purchase reply the screen can apply: rune 3's new balance and the hero gained.
bool readableBuy(const json& reply);

}  // namespace mysicalTavernRules
