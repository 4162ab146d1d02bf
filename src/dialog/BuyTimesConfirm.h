// The confirmation of a purchase of attempts that stays open for the next one: the diamond price
// on its first line, the attempts left on its second (the tower and the general task).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"

namespace buyTimes {

inline constexpr int kZ = 20;

// Added to the running scene; its buy button fires `event` and leaves it open, and `owner`'s
// `Dialog` is set while it is up.
std::shared_ptr<ConfirmDialog> open(const json& price, const std::string& left, const std::string& event,
                                    const std::shared_ptr<DialogOwner>& owner);
// After a purchase: the price of the next one and the second line, each unless the reply had none.
void redraw(ConfirmDialog* dialog, const json& price, const std::optional<std::string>& left);

}  // namespace buyTimes
