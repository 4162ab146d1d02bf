// The tower's decisions, as plain functions over its replies.
#pragma once

#include <cstddef>
#include <string>

#include "tool/JsonRead.h"

namespace towerRules {

inline constexpr float kRowHeight = 125, kRowWidth = 310, kViewHeight = 510;

// The floor chosen when a floor list opens: the last open one in list order, else the first.
size_t preselect(const json& floors);
// The table's first vertical content offset for a preselected floor (zero-based) among `rows`:
// the floor in the window's fourth row with the three before it above, held within the list's
// ends. The top of a list of 25 lies at -2615.
float firstOffset(size_t selected, size_t rows);
// The offset one row further on after a win, held at the list's end.
float nextOffset(float offset, size_t rows);
// The lowest offset of a list (its top in view).
float topOffset(size_t rows);

// The souls a claim of `type` (3 plain, 1 normal, 2 best) announces for the reward reply.
double claimSouls(const json& reward, int type);

// The picture and label texts of a floor entry.
std::string floorTitle(const json& floor);  // guanqia + id + ":" + name
std::string floorLevel(const json& floor);  // lv + ":" + level + the floor kind's text
bool isOpen(const json& floor);
bool isCleared(const json& floor);

}  // namespace towerRules
