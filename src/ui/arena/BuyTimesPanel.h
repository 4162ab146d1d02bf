// The content of the confirmation that buys ladder attempts, shared by the arena and the
// cross-server ladder page: "buy for <diamond> price one attempt?" over the attempts left.
// The confirmation stays open across purchases, so both lines are rewritten in place.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

namespace buyTimes {

// A node named "buy_times" holding the price label "cost_gold" and the attempts line "buy_left".
engine::NodePtr content(const json& price, const json& timesLeft);
// Rewrites the attempts line of the content inside `dialog`, and the price when one is given.
void update(engine::Node* dialog, const json& timesLeft, const json* price = nullptr);
// A price as a whole number.
std::string whole(const json& v);

}  // namespace buyTimes
