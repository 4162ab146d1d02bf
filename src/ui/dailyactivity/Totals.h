// The new totals a claim's reply carries, handed to the HUD in the order stamina, silver,
// diamonds; a total the reply lacks (or holds as no number) is left out, so the player record
// keeps its value.
#pragma once

#include <initializer_list>
#include <utility>

#include "tool/JsonRead.h"

namespace totals {

using Field = std::pair<const char*, const char*>;  // event, reply field
inline constexpr Field kPower{"updataPower", "all_act"};
inline constexpr Field kSilver{"updataSilver", "all_silver"};
inline constexpr Field kGold{"updataGold", "all_gold"};

// A number, or a text that reads as one.
bool carried(const json& value);
void fire(const json& reply, std::initializer_list<Field> fields);

}  // namespace totals
