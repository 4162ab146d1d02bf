// The HUD's totals after a claim or a win: an event is fired only for a total the reply really
// carries, a number or a numeric text; a missing or odd one leaves the player's counter alone.
#pragma once

#include "tool/JsonRead.h"

namespace totals {

bool carries(const json& reply, const char* field);
// Fires `event` with the reply's `field` when the reply carries it.
void fire(const char* event, const json& reply, const char* field);

}  // namespace totals
