// The confirmation that buys attempts and stays open for the next purchase: "buy for <diamond>
// price one attempt?" over the attempts left (the arena, the cross-server ladder, the tower and
// the general task). Both lines are rewritten in place after each purchase.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dialog/ConfirmDialog.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

namespace buyTimes {

inline constexpr int kZ = 20;

// A node named "buy_times" holding the price label "cost_gold" and the second line "buy_left".
engine::NodePtr content(const std::string& price, const std::string& left);
// The ladders' form: the price as a whole number over "today_last_times" with the attempts left.
engine::NodePtr content(const json& price, const json& timesLeft);
// Rewrites the ladders' attempts line inside `dialog`, and the price when one is given.
void update(engine::Node* dialog, const json& timesLeft, const json* price = nullptr);
// A price as a whole number.
std::string whole(const json& v);

// The tower's and the general task's form, added to the running scene at `kZ`: its buy button
// fires `event` and leaves it open, and `owner`'s `Dialog` is set while it is up.
std::shared_ptr<ConfirmDialog> open(const json& price, const std::string& left, const std::string& event,
                                    const std::shared_ptr<DialogOwner>& owner);
// After a purchase: the price of the next one and the second line, each unless the reply had none.
void redraw(engine::Node* dialog, const json& price, const std::optional<std::string>& left);

}  // namespace buyTimes
