// The golden eggs' decisions, as plain functions over their replies.
#pragma once

#include <string>
#include <utility>

#include "tool/JsonRead.h"

namespace hitegg {

constexpr int kEggs = 3;
constexpr int kPerPage = 12;
constexpr int kRowLength = 5;
// What a reward shows when its code is none the eggs know: the engine marks it missing.
constexpr const char* kUnknownPicture = "egg_unknown_prize.png";

// The countdown under an egg: days (when there are any), the day word, a blank and the clock,
// then the free-hit words.
std::string countdownText(long long seconds);
// The hit button's caption: the entry of the `hit_egg` texts and whether the price follows.
struct Caption {
    int entry;
    bool priced;
};
Caption captionOf(int egg, long long cooldown);

// Where the eggs screen hands a hit's rewards.
enum class HandOff { Ten, NewHero, OwnedHero, Single };
HandOff handOffOf(const json& reward);
// What the ten-draw does once a reward is shown: go on, or wait behind a hero's dialog.
enum class Next { GoOn, NewHero, OwnedHero };
Next nextAfter(const json& entry);

// The picture of a reward by its code; a hero's is "a", its image and ".png".
std::string rewardPicture(const json& entry);
// "x" and the amount, or a hero's name.
std::string rewardCaption(const json& entry);
// The ten-draw's place of reward n (from 1): row and column, five to a row.
std::pair<int, int> placeOf(int n);
int pagesFor(size_t entries);
// The owned-hero notice: the hero's name, the runes given and which rune.
std::string haveHeroText(const json& entry);

}  // namespace hitegg
