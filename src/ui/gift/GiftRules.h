// The gift screens' decisions, as plain functions over their replies.
#pragma once

#include <string>
#include <vector>

#include "tool/JsonRead.h"

namespace gift {

constexpr int kWheelFrames = 12;
constexpr float kStepTime = 0.1f;

// The claim id of a level gift row: its `level` / 5 - 2 (level 15 gives 1).
long long giftIdOf(const json& level);
// The row that gave `giftid`, found by its `level` (from 0); -1 when none did.
long rowOfGiftId(const json& list, long long giftid);

// The days whose fourth slot is a hero.
bool heroDay(long long day);
// The grade-2 runes given in place of an owned hero on that day; 0 on other days.
long long runeAmount(long long day);

// The frame (1 to 12) whose hero's `id` is `generalid`, compared as numbers; 0 when none is.
int prizeFrame(const json& heroes, const json& generalid);
// The frames a spin from `start` lights, in order: a full turn, then on to `prize` (at least one
// step more); a prize of 0 (no frame matched) makes the full turn alone.
std::vector<int> spinSteps(int start, int prize);

// The equipment popup's lines.
std::string attributeLine(const json& item);
std::string professionLine(const json& item);
std::string levelLine(const json& item);

}  // namespace gift
