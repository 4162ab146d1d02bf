// The HUD's totals after a claim or a win: an event is fired only for a total the reply really
// carries, a number or a numeric text; a missing or odd one leaves the player's counter alone.
#pragma once

#include <initializer_list>
#include <utility>

#include "tool/JsonRead.h"

namespace totals {

// A number, or a text that reads as one (never a flag).
bool numeric(const json& value);
bool carries(const json& reply, const char* field);
// Fires `event` with the reply's `field` when the reply carries it.
void fire(const char* event, const json& reply, const char* field);

using Field = std::pair<const char*, const char*>;  // event, reply field
inline constexpr Field kPower{"updataPower", "all_act"};
inline constexpr Field kSilver{"updataSilver", "all_silver"};
inline constexpr Field kGold{"updataGold", "all_gold"};
// Each field the reply carries, in the order given (stamina, silver, diamonds).
void fire(const json& reply, std::initializer_list<Field> fields);

}  // namespace totals
