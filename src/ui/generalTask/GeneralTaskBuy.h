// Buying general-task attempts, as the entry screen and the checkpoint list both do: a price query,
// a confirmation that stays open, and a purchase on its buy button.
#pragma once

#include <memory>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"

namespace generalTask {

inline constexpr const char* kBuyEvent = "buy_num";

// The request of either step: t 0 asks the price, t 1 buys.
kit::Request buyRequest(int t);
// The confirmation for a price-query reply, its owner's `Dialog` set while it is up, added to the
// running scene; its buy button fires buy_num and leaves it open.
std::shared_ptr<ConfirmDialog> openBuyConfirm(const json& reply, const std::shared_ptr<DialogOwner>& owner);
// After a purchase: the diamonds fired, and the open confirmation's price and second line.
void bought(ConfirmDialog* dialog, const json& reply);

}  // namespace generalTask
