// The VIP screen's decisions over its reply: privilege rows, what each page's gift area holds, the
// claim button's state, the experience bar, and where a successful claim leaves the pages.
#pragma once

#include <string>
#include <vector>

#include "base/Refusal.h"
#include "tool/JsonRead.h"

namespace vip {

inline constexpr int kPages = 14;
inline constexpr size_t kOneRowBytes = 61;  // a longer privilege takes two rows

// `left` cut into its privileges: split at "<", the last piece dropped, five bytes dropped from the
// front of every piece but the first (whole characters kept).
std::vector<std::string> privilegeRows(const std::string& left);
// Rows a privilege takes in its 378-point column.
int rowsOf(const std::string& privilege);
// The text without its first `bytes` bytes, cut at the last character boundary within them.
std::string dropFront(const std::string& text, size_t bytes);

enum class GiftKind { Rewards, Equipment, EquipmentSet, Hero, Soul };
GiftKind giftKind(int page);

struct ClaimState {
    const char* label;
    bool enabled;
};
// 1 claimable; 2 claimed; anything else not reached.
ClaimState claimState(const json& status);

// The bar's fill, 0 to 100: empty for a goal of 0 or less, never above full.
float expPercent(const json& exp, const json& topExp);

// After a claim of page n succeeded, with the player's VIP level: the page shown next and whether
// page n + 1's claim opens.
struct AfterClaim {
    int page;
    bool openNext;
};
AfterClaim afterClaim(int page, long long vipLevel);

inline constexpr kit::Refusal kClaimRefusals[] = {{-1, {"have_no_unreceive_gift"}},
                                                  {-2, {"gift_not_receive"}},
                                                  {-3, {"bag_had_receive"}},
                                                  {-4, {"bag_had_receive"}}};

// The rune icon of a grade.
std::string runeIcon(const json& grade);

}  // namespace vip
