// The cultivation screen's decisions as plain functions: pending rolls, the ceiling mark, the
// list arrows' counter and the mode box a tap picks.
#pragma once

#include <array>
#include <optional>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace fosterRules {

inline constexpr size_t kMaxHeroes = 500;
inline constexpr const char* kAttrs[3] = {"wuli", "zhili", "tili"};
inline constexpr float kTapSlack = 10;

// Heroes of `list` under "1", "2", ... up to the first gap, at most kMaxHeroes.
size_t heroCount(const json& list);
// A pending roll is there exactly when its `type` is.
bool hasPending(const json& hero);
// A saved bonus of at least the level plus 20 carries the ceiling mark.
bool atCeiling(const json& hero, const char* attr);

// The arrows share a counter kept in 0..3; it starts at 1, so the first right press jumps two steps.
inline constexpr int kArrowStart = 1;
int arrowStep(int counter, int direction);  // -1 left, +1 right
// Where the list scrolls for a counter, as a percentage of its range, held at 100.
float scrollPercent(int counter);

// +1 up, -1 down, 0 none: a rolled bonus against the saved one.
int trend(const json& rolled, const json& saved);

// The box whose rectangle (centred on its place) holds `end` strictly inside, tried in order and
// skipping the selected mode; none after a move of kTapSlack or more.
struct Box {
    engine::Vec2 centre;
    engine::Size size;
    bool offered;
};
std::optional<int> boxAt(engine::Vec2 begin, engine::Vec2 end, const std::array<Box, 4>& boxes, int selected);

}  // namespace fosterRules
