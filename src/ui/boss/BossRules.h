// The world boss's decisions, as plain functions over its replies.
#pragma once

#include <string>
#include <utility>

#include "tool/JsonRead.h"

namespace bossRules {

inline constexpr int kTopRows = 3;

// Row `i` (1 to 3) of a `top` list: its nickname and hit, or the placeholder text and "0" for a
// row the list lacks.
std::pair<std::string, std::string> topRow(const json& top, int i, const std::string& missing);

// The countdown and the revive cooldown as one tick sees them: the labels show the values before
// they are lowered, and neither goes below zero.
struct Clock {
    long long countdown = 0;
    long long cd = 0;
    int now = 0;  // the revive flag sent with a fight
};
struct TickTexts {
    std::string countdown;
    std::string start;  // empty: the start button shows its plain text
};
TickTexts tick(Clock& clock);

// The first of get1 to get4 above zero; 0 when none is.
int chosenKind(const json& reward);
std::string kindIcon(int kind);
std::string kindField(int kind);

}  // namespace bossRules
