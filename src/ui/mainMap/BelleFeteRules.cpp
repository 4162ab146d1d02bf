/*
 * Answers questions about trade replies and the player record by looking up numbered keys such as
 * site3 or get2. isBatch tells the two reply shapes apart, and readable then checks the fields
 * belonging to that shape.
 */
#include "ui/mainMap/BelleFeteRules.h"

#include <string>

#include "tool/Totals.h"

namespace belleFeteRules {

int currentSite(const json& reply) {
    const long long s = jsonInt(reply, "site");
    return s >= 1 && s <= kSites ? static_cast<int>(s) : 1;
}

bool siteOpen(const json& reply, int site) { return jsonInt(reply, "site" + std::to_string(site)) == 1; }

const json& siteInfo(const json& reply, int site) {
    const json& info = jsonGet(reply, "site_info");
    // A list counts from 0 and a record from "1", so site 1 is element 0 or key "1". The site must
    // be at least 1, or the cast would wrap to a huge index.
    if (info.is_array()) return jsonGet(info, static_cast<size_t>(site - 1));
    return jsonGet(info, std::to_string(site));
}

bool goldAllowed(const json& hero) { return jsonInt(hero, "vip") >= kGoldVip; }

// Strictly more: exactly 10000000 silver is refused.
bool batchAllowed(const json& hero) { return jsonNum(hero, "silver") > kBatchSilver; }

bool isBatch(const json& reply) { return jsonHas(reply, "get"); }

bool readable(const json& reply) {
    if (isBatch(reply)) {
        const json& get = jsonGet(reply, "get");
        const json& info = jsonGet(reply, "info");
        if (!get.is_object() || !info.is_object()) return false;
        // One missing or non-numeric value rejects the whole batch.
        for (int rune = 1; rune <= 3; ++rune)
            if (!totals::numeric(jsonGet(get, "get" + std::to_string(rune))) ||
                !totals::numeric(jsonGet(info, std::to_string(rune))))
                return false;
        return true;
    }
    const long long rune = jsonInt(reply, "addtype");
    return rune >= 1 && rune <= 3 && totals::numeric(jsonGet(reply, "number"));
}

}  // namespace belleFeteRules
