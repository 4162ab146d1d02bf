// The soul screen's bag arithmetic and its refusal tables, as plain functions.
#pragma once

#include <span>
#include <string>

#include "base/Refusal.h"

namespace soulRules {

inline constexpr int kPageSlots = 12;

// Bag slots are numbered over all pages.
inline long long bagSlot(int pageSlot, long long page) { return pageSlot + kPageSlots * (page - 1); }

enum class Slot { Filled, Open, Locked };
Slot slotState(long long slot, long long all, bool hasEntry);

struct PageButtons {
    bool pre, next;
    bool operator==(const PageButtons&) const = default;
};
// Page 1 has no previous page; the extra page after the last one served has no next.
PageButtons pageButtons(long long page, long long pages);

// The page slot a soul taken off a site lands on.
int landingSlot(long long souluse);

using kit::Refusal;
inline constexpr Refusal kSoulInfo[] = {{-1, "lv_not_enough"}, {-2, "get_soul_info_fail"}, {-3, "get_lvup_rule_fail"}};
inline constexpr Refusal kPackInfo[] = {{-1, "lv_not_enough"}, {-2, "get_bag_info_fail"}};
inline constexpr Refusal kEquipFromBag[] = {{2, "other_hero_is_equip"}, {3, "same_type_only_equip_one"},
                                            {-1, "lv_not_enough"},      {-2, "get_hero_info_fail"},
                                            {-3, "hero_too_low_to_equip"}, {-4, "equip_fail"}};
inline constexpr Refusal kEquipFromSite[] = {{-1, "lv_not_enough"}, {-2, "get_hero_info_fail"},
                                             {-3, "hero_too_low_to_equip"}, {-4, "equip_fail"}};
inline constexpr Refusal kUnequip[] = {{2, "bag_is_full"}, {-1, "lv_not_enough"}, {-2, "remove_fail"}};
inline constexpr Refusal kTower[] = {{-1, "lv51_to_open_tower"}};
inline constexpr Refusal kLvup[] = {{-1, "lv_not_enough"},      {-2, "get_soul_info_fail"},   {-3, "get_lvup_rule_fail"},
                                    {-4, "level_up_fail"},      {-5, "deduct_original_soul_fail"}, {-6, "get_next_lv_fail"},
                                    {2, "lv_is_full"},          {3, "original_soul_not_enough"}};
inline constexpr Refusal kConvertCommit[] = {{-1, "lv_not_enough"}, {-2, "get_soul_info_fail"}, {-3, "exchange_soul_fail"},
                                             {-4, "add_soul_fail"}};
inline constexpr Refusal kUnlock[] = {{2, "no_gold"}};

using kit::refusalText;

}  // namespace soulRules
