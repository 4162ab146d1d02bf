// The HUD's live texts and placements as plain functions over the record: number texts,
// trackers, bubble places, chat lines and the activity icons. The HUD draws what they give.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace hud {

// Silver and gold: whole ten-thousands with the unit word from 1000000 up.
std::string currencyText(double n);
// "exp/need" below 10000, else the floored percentage; no need at all reads as 0%.
std::string expText(double exp, double need);
// The bar's horizontal stretch toward `full`; empty when nothing is needed (no division by it).
float expBarWidth(double exp, double need, float full);

// A text cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string cutBytes(const std::string& text, size_t bytes);

struct Line {
    std::string text;
    engine::Color3B color{255, 255, 255};
    bool shown = true;
};
inline constexpr engine::Color3B kDone{114, 255, 63}, kReady{114, 255, 86}, kCounting{255, 0, 0},
    kCream{246, 242, 194}, kWhite{255, 255, 255};

// Merges a daily-task update into the stored task; a task that reaches its target is done.
void mergeDailyTask(json& task, const json& update);
Line dailyTaskLine(const json& task);
Line levyLine(const json& levy);
Line rankLine(long long rank);
// The training tracker's text for the seconds left.
Line trainLine(long long seconds);

// Centre x of bubble i (from 1) of n.
float bubbleX(int i, int n);
// The bubble picture of a notice kind; empty for a kind without one.
std::string bubblePicture(int kind);

// The records the ticker shows: the last three, oldest first.
std::vector<json> tickerRecords(const json& buffer);

struct Icon {
    int order;  // 1 to 12
    std::string flag, picture, key;
    engine::Vec2 at;
    bool dot = false;
};
inline constexpr long long kIconStage = 40;
std::vector<Icon> activityIcons(const json& record, long long maxGk);

// The world-boss prompt's hour key: year_month_day_hour of local time, no leading zeros.
std::string hourKey(long long unixSeconds);

}  // namespace hud
