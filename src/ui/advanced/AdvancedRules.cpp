/*
 * Holds the rules of the advancement screens that need no widgets: which text a refused request
 * shows, how a dragged entry changes the giver and receiver, and how a countdown is written. Each
 * request has its own refusal table; refusals() picks it and refusalKey() looks a status up in it.
 */
#include "ui/advanced/AdvancedRules.h"

#include "commonData/StringTable.h"
#include "tool/CommonTool.h"

namespace advancedRules {

namespace {

using kit::Refusal;

// Each request's refusals; a status not listed shows the general failure text.
constexpr Refusal kSkillInfo[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"parameter_error"}}, {-2, {"advancedpop_get_bd_skill_fail"}},
    {-3, {"advancedpop_get_bd_skill_lvup_fail"}},
};
// The same status means different things per request: -2 is get_hero_info_fail here but
// advancedpop_get_bd_skill_fail in kSkillInfo. Look a status up only in its own request's table.
constexpr Refusal kLevelUp[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"parameter_error"}}, {-2, {"get_hero_info_fail"}},
    {-3, {"advancedpop_get_bd_skill_fail"}}, {-4, {"advancedpop_skill_full"}},
    {-5, {"advancedpop_get_bd_skill_lvup_fail"}}, {-6, {"advancedpop_tfcard_buzu"}}, {-7, {"level_up_fail"}},
    {-8, {"advancedpop_cannot_lvup"}},
};
// Agrees with kLevelUp down to -5 and differs from -6 on, so the two cannot be merged.
constexpr Refusal kStartAdvanced[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"parameter_error"}}, {-2, {"get_hero_info_fail"}},
    {-3, {"advancedpop_get_bd_skill_fail"}}, {-4, {"advancedpop_skill_full"}},
    {-5, {"advancedpop_get_bd_skill_lvup_fail"}}, {-6, {"advancedpop_rule_not_fit"}},
    {-7, {"advancedpop_get_left_gem_fail"}}, {-8, {"advancedpop_gem2_buzu"}}, {-9, {"advancedpop_gem3_buzu"}},
    {-10, {"advancedpop_osoul_buzu"}}, {-11, {"advancedpop_shengwang_buzu"}},
};
constexpr Refusal kGeneralInfo[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"get_hero_info_fail"}}, {-2, {"advancedpop_get_bd_skill_fail"}},
    {-3, {"advancedpop_get_bd_skill_lvup_fail"}}, {-4, {"advancedpop_get_advanced_info_fail"}},
    {-5, {"advancedpop_get_hero_equip_fail"}}, {-6, {"advancedpop_get_left_item_fail"}},
};
constexpr Refusal kInheritInfo[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"parameter_error"}}, {-2, {"get_hero_info_fail"}},
    {-3, {"advancedpop_get_bd_skill_fail"}},
};
constexpr Refusal kInherit[] = {
    {2, {"lv_can_not_open_func"}}, {-1, {"parameter_error"}}, {-2, {"advancedpop_at_least_30_day"}},
    {-3, {"get_hero_info_fail"}}, {-4, {"advancedpop_get_bd_skill_fail"}}, {-5, {"advancedpop_nodata_inherit"}},
    {-6, {"advancedpop_no_one_inherit"}},
};

}  // namespace

// The span points at tables that live as long as the program, so a caller may keep it.
std::span<const kit::Refusal> refusals(Req req) {
    switch (req) {
        case Req::SkillInfo: return kSkillInfo;
        case Req::LevelUp: return kLevelUp;
        case Req::StartAdvanced: return kStartAdvanced;
        case Req::GeneralInfo: return kGeneralInfo;
        case Req::InheritInfo: return kInheritInfo;
        case Req::Inherit: return kInherit;
    }
    // A value without a case gets an empty table, in which no status matches.
    return {};
}

// The bare status is wrapped in an object so that it can be looked up like a whole reply.
const char* refusalKey(Req req, const json& status) {
    return kit::refusalOf(json{{"status", status}}, refusals(req), {}, true).key;
}

// Puts the dragged value in one slot and keeps both slots from holding it. With giver 5 and
// receiver 8, dropping 8 on the giver gives 8 and 5 if it came from a point, or 8 and 0 if not. A
// value of 0 or less changes nothing.
Points drop(Points before, int dragged, bool fromPoint, Drop where) {
    if (where == Drop::Elsewhere || dragged <= 0) return before;
    Points p = before;
    int& mine = where == Drop::Giver ? p.giver : p.receiver;
    int& other = where == Drop::Giver ? p.receiver : p.giver;
    // Must be read before the next line overwrites it: mine and other are references into p, and a
    // swap needs the old value.
    const int old = mine;
    mine = dragged;
    if (other == dragged) other = fromPoint ? old : 0;
    return p;
}

std::string countdownText(long long seconds) {
    // Negative time counts as 0. The time comes back first and the days second, the reverse of the
    // order in the text.
    const auto [time, days] = CommonTool::secondTotime(seconds < 0 ? 0 : seconds);
    return std::to_string(days) + STRING.text("day_char") + " " + time;
}

}  // namespace advancedRules
