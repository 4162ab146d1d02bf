// The advancement screen's refusal texts and the inheritance drop rule, as functions.
#include <gtest/gtest.h>

#include "commonData/StringTable.h"
#include "ui/advanced/AdvancedRules.h"

namespace {

using advancedRules::Drop;
using advancedRules::Points;
using advancedRules::Req;

// Each row is one status and each column one request, in the order of Req, because the loop turns
// the column number into the enum by a cast. A new request or a changed order in Req means
// changing the columns here too.
TEST(AdvancedRules, StatusTable) {
    struct Case {
        // Kept as json because the status may come as a number or as text: "-2" must read like -2.
        // A value that is neither, such as the array in the last row, ends at undefined_error for
        // every request.
        json status;
        const char* keys[6];  // skill info, level up, advance, general info, inherit info, inherit
    };
    // The same number means different things by request: -6 is advancedpop_tfcard_buzu on a
    // level-up, advancedpop_rule_not_fit on an advance and advancedpop_no_one_inherit on an
    // inheritance. Past the last number a request knows, the key is undefined_error.
    const Case cases[] = {
        {2, {"lv_can_not_open_func", "lv_can_not_open_func", "lv_can_not_open_func", "lv_can_not_open_func",
             "lv_can_not_open_func", "lv_can_not_open_func"}},
        {-1, {"parameter_error", "parameter_error", "parameter_error", "get_hero_info_fail", "parameter_error",
              "parameter_error"}},
        {"-2", {"advancedpop_get_bd_skill_fail", "get_hero_info_fail", "get_hero_info_fail",
                "advancedpop_get_bd_skill_fail", "get_hero_info_fail", "advancedpop_at_least_30_day"}},
        {-3, {"advancedpop_get_bd_skill_lvup_fail", "advancedpop_get_bd_skill_fail", "advancedpop_get_bd_skill_fail",
              "advancedpop_get_bd_skill_lvup_fail", "advancedpop_get_bd_skill_fail", "get_hero_info_fail"}},
        {-4, {"undefined_error", "advancedpop_skill_full", "advancedpop_skill_full", "advancedpop_get_advanced_info_fail",
              "undefined_error", "advancedpop_get_bd_skill_fail"}},
        {-5, {"undefined_error", "advancedpop_get_bd_skill_lvup_fail", "advancedpop_get_bd_skill_lvup_fail",
              "advancedpop_get_hero_equip_fail", "undefined_error", "advancedpop_nodata_inherit"}},
        {-6, {"undefined_error", "advancedpop_tfcard_buzu", "advancedpop_rule_not_fit", "advancedpop_get_left_item_fail",
              "undefined_error", "advancedpop_no_one_inherit"}},
        {-7, {"undefined_error", "level_up_fail", "advancedpop_get_left_gem_fail", "undefined_error", "undefined_error",
              "undefined_error"}},
        {-8, {"undefined_error", "advancedpop_cannot_lvup", "advancedpop_gem2_buzu", "undefined_error", "undefined_error",
              "undefined_error"}},
        {-9, {"undefined_error", "undefined_error", "advancedpop_gem3_buzu", "undefined_error", "undefined_error",
              "undefined_error"}},
        {-10, {"undefined_error", "undefined_error", "advancedpop_osoul_buzu", "undefined_error", "undefined_error",
               "undefined_error"}},
        {-11, {"undefined_error", "undefined_error", "advancedpop_shengwang_buzu", "undefined_error", "undefined_error",
               "undefined_error"}},
        {-12, {"undefined_error", "undefined_error", "undefined_error", "undefined_error", "undefined_error",
               "undefined_error"}},
        {json::array(), {"undefined_error", "undefined_error", "undefined_error", "undefined_error", "undefined_error",
                         "undefined_error"}},
    };
    for (const Case& c : cases)
        for (int r = 0; r < 6; ++r)
            EXPECT_STREQ(advancedRules::refusalKey(static_cast<Req>(r), c.status), c.keys[r]) << c.status.dump() << " req " << r;
}

// After every drop here no hero stands on both points. Which way that is kept depends on where the
// drag began, as the two cases with hero 2 dropped on the giver of {1, 2} show.
TEST(AdvancedRules, Drops) {
    struct Case {
        const char* what;
        Points before;
        int dragged;
        // True when the drag began on the giver or receiver point, false when it began on the
        // strip. From {1, 2}, hero 2 dropped on the giver gives {2, 1} from the point, a swap, but
        // {2, 0} from the strip, where the old giver is pushed out.
        bool fromPoint;
        Drop where;
        Points after;
    };
    const Case cases[] = {
        {"strip hero onto an empty giver", {0, 0}, 2, false, Drop::Giver, {2, 0}},
        {"strip hero onto the giver while it is the receiver", {1, 2}, 2, false, Drop::Giver, {2, 0}},
        {"receiver onto the giver: the two swap", {1, 2}, 2, true, Drop::Giver, {2, 1}},
        {"receiver onto an empty giver: it moves", {0, 2}, 2, true, Drop::Giver, {2, 0}},
        {"giver onto the receiver: the two swap", {1, 2}, 1, true, Drop::Receiver, {2, 1}},
        {"strip hero onto the receiver while it is the giver", {3, 2}, 3, false, Drop::Receiver, {0, 3}},
        {"a giver dropped elsewhere stays", {1, 2}, 1, true, Drop::Elsewhere, {1, 2}},
        {"a strip hero dropped elsewhere changes nothing", {1, 0}, 3, false, Drop::Elsewhere, {1, 0}},
        {"a giver dropped back on its own point", {1, 2}, 1, true, Drop::Giver, {1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(advancedRules::drop(c.before, c.dragged, c.fromPoint, c.where), c.after) << c.what;
}

// The day count is written even when it is 0, and a negative time reads as 0. For 90061, one day
// of 86400 leaves 3661 seconds, which is one hour, one minute and one second.
TEST(AdvancedRules, CountdownText) {
    const std::string day = STRING.text("day_char");
    EXPECT_EQ(advancedRules::countdownText(0), "0" + day + " 00:00:00");
    EXPECT_EQ(advancedRules::countdownText(-5), "0" + day + " 00:00:00");
    EXPECT_EQ(advancedRules::countdownText(90061), "1" + day + " 01:01:01");
}

}  // namespace
