#include "ui/workshop/WorkShopRules.h"

#include <algorithm>

#include "commonData/StringTable.h"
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

namespace {

struct Row {
    long long status;
    const char* index;
    const char* collect;
    const char* unlock;
    const char* levelUp;
};
// nullptr: the status falls to "any other". "vip": the VIP text.
constexpr Row kRows[] = {
    {2, "lv_can_not_open_func", "lv_can_not_open_func", "lv_can_not_open_func", "lv_can_not_open_func"},
    {-1, "get_workshop_fail", "caiji_site_not_exist", "get_caiji_site_info_fail", "caiji_site_not_exist"},
    {-2, nullptr, "caiji_site_close", "caiji_site_all_open", "caiji_site_close"},
    {-3, nullptr, "current_0_for_get", "caiji_site_open", "vip"},
    {-4, nullptr, "get_fail", "vip", "blackmarket_refresh_nogold"},
    {-5, nullptr, nullptr, "blackmarket_refresh_nogold", "level_up_fail"},
    {-6, nullptr, nullptr, "open_fail", "lv_is_full"},
    {-7, nullptr, nullptr, "deduct_gold_fail", nullptr},
};

const char* keyOf(const Row& row, Ask ask) {
    switch (ask) {
        case Ask::Index: return row.index;
        case Ask::Collect: return row.collect;
        case Ask::Unlock: return row.unlock;
        case Ask::LevelUp: return row.levelUp;
    }
    return nullptr;
}

std::string vipText(const json& reply) {
    if (jsonHas(reply, "viplevel"))
        return StringTable::fill(STRING.text("vip_lv_to_caiji"), {jsonStr(reply, "viplevel")});
    return STRING.text("vip_lv_too_low");
}

}  // namespace

std::string refusalText(const json& reply, Ask ask) {
    const double status = jsonNum(reply, "status");  // none reads 0, which no row has
    for (const Row& row : kRows) {
        if (status != static_cast<double>(row.status)) continue;
        const char* key = keyOf(row, ask);
        if (!key) break;
        return std::string(key) == "vip" ? vipText(reply) : STRING.text(key);
    }
    return STRING.text("undefined_error");
}

}  // namespace workshopRules
