#include "ui/advanced/AdvancedRules.h"

#include <array>
#include <utility>

#include "commonData/StringTable.h"
#include "tool/CommonTool.h"

namespace advancedRules {

namespace {

struct Row {
    int status;
    std::array<const char*, 6> keys;  // in the order of Req
};

// "" falls through to the general failure text.
constexpr Row kTable[] = {
    {2, {"lv_can_not_open_func", "lv_can_not_open_func", "lv_can_not_open_func", "lv_can_not_open_func",
         "lv_can_not_open_func", "lv_can_not_open_func"}},
    {-1, {"parameter_error", "parameter_error", "parameter_error", "get_hero_info_fail", "parameter_error",
          "parameter_error"}},
    {-2, {"advancedpop_get_bd_skill_fail", "get_hero_info_fail", "get_hero_info_fail", "advancedpop_get_bd_skill_fail",
          "get_hero_info_fail", "advancedpop_at_least_30_day"}},
    {-3, {"advancedpop_get_bd_skill_lvup_fail", "advancedpop_get_bd_skill_fail", "advancedpop_get_bd_skill_fail",
          "advancedpop_get_bd_skill_lvup_fail", "advancedpop_get_bd_skill_fail", "get_hero_info_fail"}},
    {-4, {"", "advancedpop_skill_full", "advancedpop_skill_full", "advancedpop_get_advanced_info_fail", "",
          "advancedpop_get_bd_skill_fail"}},
    {-5, {"", "advancedpop_get_bd_skill_lvup_fail", "advancedpop_get_bd_skill_lvup_fail",
          "advancedpop_get_hero_equip_fail", "", "advancedpop_nodata_inherit"}},
    {-6, {"", "advancedpop_tfcard_buzu", "advancedpop_rule_not_fit", "advancedpop_get_left_item_fail", "",
          "advancedpop_no_one_inherit"}},
    {-7, {"", "level_up_fail", "advancedpop_get_left_gem_fail", "", "", ""}},
    {-8, {"", "advancedpop_cannot_lvup", "advancedpop_gem2_buzu", "", "", ""}},
    {-9, {"", "", "advancedpop_gem3_buzu", "", "", ""}},
    {-10, {"", "", "advancedpop_osoul_buzu", "", "", ""}},
    {-11, {"", "", "advancedpop_shengwang_buzu", "", "", ""}},
};

}  // namespace

const char* refusalKey(Req req, const json& status) {
    if (status.is_number() || status.is_string()) {
        const double s = jsonToNum(status, 0.5);
        for (const Row& row : kTable)
            if (s == double(row.status)) {
                const char* key = row.keys[static_cast<size_t>(req)];
                return *key ? key : "undefined_error";
            }
    }
    return "undefined_error";
}

Points drop(Points before, int dragged, bool fromPoint, Drop where) {
    if (where == Drop::Elsewhere || dragged <= 0) return before;
    Points p = before;
    int& mine = where == Drop::Giver ? p.giver : p.receiver;
    int& other = where == Drop::Giver ? p.receiver : p.giver;
    const int old = mine;
    mine = dragged;
    if (other == dragged) other = fromPoint ? old : 0;
    return p;
}

std::string countdownText(long long seconds) {
    const auto [time, days] = CommonTool::secondTotime(seconds < 0 ? 0 : seconds);
    return std::to_string(days) + STRING.text("day_char") + " " + time;
}

}  // namespace advancedRules
