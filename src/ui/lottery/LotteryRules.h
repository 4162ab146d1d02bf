// The lucky wheel's decisions, as plain functions over its replies.
#pragma once

#include <string>
#include <vector>

#include "tool/JsonRead.h"

namespace lottery {

constexpr int kFrames = 8;
constexpr int kTiers = 6;
constexpr float kStepTime = 0.1f;
// What a frame shows for a prize whose code the wheel does not know: the engine marks it missing.
constexpr const char* kUnknownPicture = "lottery_unknown_prize.png";

// The frame (1 to 8) whose prize `id` equals `id`, both read as numbers; 0 when none does.
int findSite(const json& list, const json& id);
// The frames a draw lights from `from` to `to`: two full turns from `from`, then on from `from`
// to `to`; 17 to 24 entries. A `to` of 0 (no frame matched) ends the turns on `from`.
std::vector<int> stepFrames(int from, int to);
// The tier box (1 to 6) of `day` consecutive days: the highest threshold reached; 0 below 1 day.
int tierOf(double day);

// How a prize looks in its frame and in its toast.
struct PrizeLook {
    std::string picture;
    float scale = 1.0f;
    std::string caption;
    std::string toastIcon;  // the icon of the "won" toast
    bool glow = false;      // an item: its quality glow over the picture
};
PrizeLook prizeLook(const json& prize);
// The jackpot: diamonds, exactly 500.
bool jackpot(const json& info);
// A reply whose `list` is a list (an array, or an object keyed "1", "2", ...).
bool listed(const json& reply);
// The icon of a rune gift row, or of a claim's `add`.
std::string runeIcon(const json& type, bool claimCode);

}  // namespace lottery
