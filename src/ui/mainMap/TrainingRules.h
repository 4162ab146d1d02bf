// The training hall's decisions as plain functions over its cached reply: which place a start
// takes, the countdowns, the leap's bar steps, the duration rows' hit zone, and the refusal
// tables of its requests.
#pragma once

#include <string>
#include <vector>

#include "base/Refusal.h"
#include "tool/JsonRead.h"

namespace trainingRules {

inline constexpr int kFrames = 8;
inline constexpr int kRows = 8;
inline constexpr int kRules = 4;
inline constexpr int kTopLevel = 6;
inline constexpr float kFullBar = 0.5f;  // seconds the leap's bar takes to fill once

// The places counted up to the first missing key, as the list and the start count them.
size_t placeCount(const json& data);
// The entry of `place` at position `at` (from 1); the shared null when it is not there.
const json& placeAt(const json& data, size_t at);
// The first place in list order whose gid is 0, from 1; 0 when every place is taken.
size_t firstFreePlace(const json& data);
// The position of the place whose id is `pid` (compared as numbers); 0 when none has it.
size_t placeById(const json& data, const json& pid);
// The heroes that stand in frames: at most eight.
size_t frameCount(const json& data);

// Seconds left of a place whose cd arrived at clock reading `arrived`, at reading `now`.
long long remaining(const json& place, long long arrived, long long now);
// The smallest time left among the places whose cd is above 0; 0 when none is. `arrivals[k]` is
// the reading at which place k's cd arrived (missing readings count as 0).
long long shortestTime(const json& data, const std::vector<long long>& arrivals, long long now);
// The countdown text: the clock text, with the day count and its word in front when there are
// days. Times at or below 0 read 00:00:00.
std::string countdownText(long long seconds);

// One step of the leap's bar: its scale from `from` to `to` over `seconds`, then, when
// `levelUp`, the level shown goes up by one and the bar is set empty.
struct BarStep {
    float from, to, seconds;
    bool levelUp;
    bool operator==(const BarStep&) const = default;
};
// The steps from the bar's present fill over `levels` passed levels to the final fill, at one
// full bar per half second.
std::vector<BarStep> leapSteps(float present, long long levels, float finalFill);
// exp over levelupexp, for the bar; an empty bar when levelupexp is 0 or less.
float fill(const json& record);

// A duration row's hit zone around its check mark (both in screen points): x between `left`
// and the mark's x plus `span` less its width, y within 25 points of it.
bool inRowZone(float x, float y, float markX, float markY, float markWidth, float left, float span);

// Fires a totals event only with a total the reply carries as a number or numeric text.
void fireTotal(const char* event, const json& value);

using kit::Refusal;
inline constexpr Refusal kStart[] = {
    {2, "hero_not_expedition"},     {3, "practice_site_is_used"},      {4, "silver_not_enough"},
    {5, "no_gold_for_practice"},    {6, "hero_is_training"},           {7, "lv_is_ceiling_for_practice"},
    {-1, "get_hero_info_fail"},     {-2, "get_own_practice_info_fail"}, {-3, "get_practice_price_fail"},
    {-4, "deduct_silver_fail"},     {-5, "deduct_gold_fail"},          {-6, "time_log_fail"},
    {-7, "get_extend_info_fail"}};
inline constexpr Refusal kStop[] = {{-1, "stop_practice_fail"}};
inline constexpr Refusal kLevelUpPrice[] = {{-1, "get_practice_info_fail"}, {2, "vip_lv_not_enough"}};
inline constexpr Refusal kLevelUp[] = {{2, "practice_site_is_full_lv"}, {3, "vip_lv_too_low"}, {4, "no_gold"},
                                       {-1, "parameter_error"},         {-2, "get_practice_rule_fail"},
                                       {-3, "deduct_gold_fail"}};
inline constexpr Refusal kUnlock[] = {{2, "no_gold_for_unlock"},     {3, "vip_lv_too_low"},
                                      {-1, "get_extend_info_fail"},  {-2, "get_practice_price_fail"},
                                      {-3, "deduct_gold_fail"},      {-4, "add_practice_fail"}};
inline constexpr Refusal kLeap[] = {{2, "no_gold"},
                                    {3, "lv_is_ceiling"},
                                    {4, "only_practice_can_tufei"},
                                    {-1, "get_practice_rule_fail"},
                                    {-2, "deduct_gold_fail"},
                                    {-3, "parameter_error"},
                                    {-4, "plus_exp_fail"},
                                    {-5, "tufei_times_get_fail"},
                                    {-6, "get_practice_rule_fail"},
                                    {-7, "stop_practice_fail"},
                                    {-8, "get_hero_info_fail"}};
inline constexpr Refusal kTurn[] = {{2, "lv_is_200"},        {3, "lv_not_enough"}, {-1, "parameter_error"},
                                    {-2, "get_hero_fail"},   {-3, "turn_fail"}};
inline constexpr Refusal kQuickTrain[] = {{2, "practiceleap_no_times"}};

// The quick training's refusal text: 3 and 4 name the count sent.
std::string quickTrainRefusal(const json& reply, long long count);

}  // namespace trainingRules
