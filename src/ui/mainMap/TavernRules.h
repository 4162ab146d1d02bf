// The tavern's decisions over its replies, as plain functions.
#pragma once

#include <vector>

#include "base/ListKit.h"
#include "tool/JsonRead.h"

namespace tavernRules {

inline constexpr size_t kMaxCells = 100;

// The rune an entry is paid in: 1 or 2 as given, anything else rune 3.
int runeOf(const json& entry);
// The entries of a list, "1", "2", ... up to the first missing key, at most kMaxCells.
std::vector<kit::ListEntry> cells(const json& list);
// Which entry of `zhaomu` captions a hero: 1 recruit, 2 owned, 3 not open yet (tab 1 only).
// The recruit button shows only for 1.
int recruitCaption(const json& hero, int tab);
// Which entry of `tufei` describes a bundle of `times` cards.
int bundleText(const json& bundle);
// The balance of a rune in a `jade` record keyed "1".."3" (numbers or numeric text).
double balance(const json& jade, int rune);

}  // namespace tavernRules
