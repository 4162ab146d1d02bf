// The hero altar's decisions as plain functions: how many heroes the roster holds, where the
// grid's cells and dots stand, which cell a tap picks, and what the dismissal cooldown shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace altarRules {

inline constexpr size_t kPerPage = 9;
inline constexpr size_t kMaxHeroes = 9999;
// The grid's page origin on screen: its left edge, and one less than its lower edge (111).
inline constexpr engine::Vec2 kPageOrigin = {610, 110};
inline constexpr float kLeftOfGrid = 568;  // a tap ending left of this is the detail panel's
inline constexpr float kTapSlack = 10;     // a touch that moved this far is a swipe
inline constexpr float kPickRadius = 60;

// Heroes under "1", "2", ... of `list` up to the first gap, at most kMaxHeroes.
size_t heroCount(const json& roster);
size_t pageCount(size_t heroes);
// Cell i (1..9) of a page, in page coordinates.
engine::Vec2 cellAt(size_t i);
// Dot k (1..pages) on x; all stand on y kDotY.
inline constexpr float kDotY = 140;
float dotX(size_t k, size_t pages);

// A touch that ends on the grid's side without having moved kTapSlack: a tap, not a swipe.
bool isTap(engine::Vec2 begin, engine::Vec2 end);
// The list index a tap ending at `end` (screen points) picks on page `page`, or none; the
// search stops at the first index past the roster.
std::optional<size_t> pick(engine::Vec2 end, int page, size_t heroes);

// What the dismiss button and the cooldown panel do for a roster's `sale_cd` (null reads as absent).
enum class Sale { Hidden, Open, Cooling };
Sale saleState(const json& roster);
// The cooldown's text: the day count, the day word and the clock when a day or more is left.
std::string cooldownText(long long seconds, const std::string& dayWord);

// Whether the hero of a details record stands in the line-up.
bool isOut(const json& details);

}  // namespace altarRules
