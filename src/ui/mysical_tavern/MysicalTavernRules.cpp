/*
 * Works out, from the sale reply, which offer stands in a column, its old price and its countdown
 * text, and checks a purchase reply before use.
 */
#include "ui/mysical_tavern/MysicalTavernRules.h"

#include <algorithm>
#include <cmath>

#include "base/PopScreen.h"
#include "tool/Totals.h"

namespace mysicalTavernRules {

std::optional<size_t> offerFor(const json& list, int column) {
    const auto offers = jsonList(list);
    const size_t n = std::min<size_t>(offers.size(), kColumns);
    for (size_t i = 0; i < n; ++i)
        if (jsonInt(offers[i].get(), "position") == column) return i + 1;
    return std::nullopt;
}

double oldPrice(const json& offer) {
    const double price = jsonNum(offer, "price");
    const double discount = jsonNum(offer, "discount");
    if (discount <= 0) return price;
    // A price of 100 at a discount of 0.75 gives 133.33, so 133.
    return std::floor(price / discount);
}

std::string timeText(long long seconds) { return kit::countdownText(std::max(seconds, 0LL)); }

bool readableBuy(const json& reply) {
    return totals::numeric(jsonGet(reply, "jade")) && jsonGet(reply, "hero").is_object();
}

}  // namespace mysicalTavernRules
