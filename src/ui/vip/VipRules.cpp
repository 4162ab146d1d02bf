/*
 * Computes what the VIP screen shows from single reply values, without state of its own. giftKind
 * matters twice: the page's gift area and the claim's result are both drawn by it.
 */
#include "ui/vip/VipRules.h"

#include <algorithm>

#include "tool/CommonTool.h"

namespace vip {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The early return also keeps text[cut] in range. With "ab" and a three-byte character, dropping 4
// bytes would land inside that character, so the cut moves back to 2 and keeps it whole.
std::string dropFront(const std::string& text, size_t bytes) {
    if (bytes >= text.size()) return {};
    size_t cut = bytes;
    while (cut > 0 && continuation(static_cast<unsigned char>(text[cut]))) --cut;
    return text.substr(cut);
}

std::vector<std::string> privilegeRows(const std::string& left) {
    std::vector<std::string> pieces = CommonTool::string_split(left, '<');
    if (!pieces.empty()) pieces.pop_back();
    for (size_t i = 1; i < pieces.size(); ++i) pieces[i] = dropFront(pieces[i], 5);
    return pieces;
}

// Counts bytes, not characters: twenty three-byte characters (60) take one row, twenty-one (63)
// take two.
int rowsOf(const std::string& privilege) { return privilege.size() > kOneRowBytes ? 2 : 1; }

GiftKind giftKind(int page) {
    switch (page) {
        case 5: return GiftKind::Equipment;
        case 6: return GiftKind::EquipmentSet;
        case 7:
        case 13:
        case 14: return GiftKind::Hero;
        case 11: return GiftKind::Soul;
        default: return GiftKind::Rewards;
    }
}

ClaimState claimState(const json& status) {
    switch (jsonToInt(status, 0)) {
        case 1: return {"open", true};
        case 2: return {"already_open", false};
        default: return {"no_open", false};
    }
}

float expPercent(const json& exp, const json& topExp) {
    const double top = jsonToNum(topExp);
    if (top <= 0) return 0;
    return static_cast<float>(std::clamp(jsonToNum(exp) / top, 0.0, 1.0) * 100);
}

// Claiming page 3 leads to page 4, opened at level 4 but not at level 3; the last page stays put.
AfterClaim afterClaim(int page, long long vipLevel) {
    if (page >= kPages) return {page, false};
    return {page + 1, vipLevel >= page + 1};
}

std::string runeIcon(const json& grade) { return "rune" + jsonToStr(grade) + ".png"; }

}  // namespace vip
