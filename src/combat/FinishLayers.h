// The result screens of the battle types, by class name.
#pragma once

#include <string_view>

#include "engine/scene/Node.h"

// The result screen of a class (PvEFinishLayer, PvPFinishLayer, ...); null for a class that
// has none.
engine::NodePtr createFinishLayer(std::string_view resultClass);

// Leaving a battle without a result screen, or past one: the web host is told the battle is
// over; the client pops back to the root scene.
void leaveBattle();
