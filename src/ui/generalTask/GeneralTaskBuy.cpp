/*
 * Carries an attempt purchase through its two steps: the reply to buyRequest(0) goes to
 * openBuyConfirm, and the reply to buyRequest(1) to bought, which announces the new gold total and
 * redraws the open dialog.
 */
#include "ui/generalTask/GeneralTaskBuy.h"

#include "commonData/StringTable.h"
#include "dialog/BuyTimesConfirm.h"
#include "tool/Totals.h"

namespace generalTask {

namespace {

std::string leftLine(const json& times) { return StringTable::fill(STRING.text("today_last_times"), {jsonToStr(times)}); }

}  // namespace

kit::Request buyRequest(int t) {
    return {.key = "general_buy", .fields = {{"t", t}}, .otherwise = kit::Hint{"can_not_buy_times_yet"}};
}

std::shared_ptr<ConfirmDialog> openBuyConfirm(const json& reply, const std::shared_ptr<DialogOwner>& owner) {
    return buyTimes::open(jsonGet(reply, "price"), leftLine(jsonGet(reply, "times")), kBuyEvent, owner);
}

void bought(ConfirmDialog* dialog, const json& reply) {
    totals::fire("updataGold", reply, "all_gold");
    totals::fire("general_updataGold", reply, "all_gold");
    const json& times = jsonGet(reply, "times");
    // The line with the attempts left is rewritten only for a numeric times; otherwise nullopt is
    // passed in its place.
    buyTimes::redraw(dialog, jsonGet(reply, "price"),
                     totals::numeric(times) ? std::optional<std::string>(leftLine(times)) : std::nullopt);
}

}  // namespace generalTask
