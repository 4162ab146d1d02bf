#include "ui/workshop/WorkShopRules.h"

#include <algorithm>

#include "tool/CommonTool.h"

namespace workshopRules {

int openSites(const json& list) { return static_cast<int>(std::min<size_t>(CommonTool::table_num(list), kSites)); }

double barWidth(const json& site) {
    const double held = jsonNum(site, "yield");
    if (held == 0) return 0;
    const double volume = jsonNum(site, "volume");
    // A capacity of 0 or less draws the store full; more than the capacity never draws past the frame.
    const double f = volume > 0 ? held / volume : 1;
    return kBarWidth * std::clamp(f, kBarFloor, 1.0);
}

SiteState stateOf(int site, int open, const json& record) {
    if (site <= open) return jsonNum(record, "full_level") == 1 ? SiteState::Full : SiteState::Open;
    return site == open + 1 ? SiteState::Unlockable : SiteState::Closed;
}

}  // namespace workshopRules
