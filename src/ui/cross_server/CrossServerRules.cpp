/*
 * Turns the loosely typed fields of the ladder's replies into small fixed answers that a screen
 * can draw or act on. The functions keep no state and do not call one another, so each can be
 * changed alone. Ranks and reward kinds are tested with totals::numeric before they are read, and
 * a value that fails gets a neutral answer: no picture, no mark or no medal.
 */
#include "ui/cross_server/CrossServerRules.h"

#include "commonData/StringTable.h"
#include "tool/Totals.h"

namespace crossRules {

Kind rewardKind(const json& type) {
    if (!totals::numeric(type)) return {};
    switch (jsonToInt(type)) {
        case 1: return {"worshippop_type2.png", 1};
        case 2: return {"rune1.png", 1};
        case 3: return {"rune2.png", 1};
        case 4: return {"rune3.png", 1};
        case 5: return {"worshippop_type3.png", 1};
        case 6: return {"barpop_lv1.png", 0.5f};
        case 7: return {"barpop_lv2.png", 0.5f};
        case 8: return {"barpop_lv3.png", 0.5f};
        default: return {};
    }
}

std::string itemName(const json& type, const json& name) {
    // A type that is not numeric counts as kind 0, which is outside 1 to 8, so the item's name
    // comes back without a kind before it.
    const long long kind = totals::numeric(type) ? jsonToInt(type) : 0;
    const std::string kindName = kind >= 1 && kind <= 8 ? STRING.text("cross_name", static_cast<int>(kind)) : "";
    return kindName + jsonToStr(name);
}

std::string serverLabel(const json& group, const json& server) {
    return "【" + jsonToStr(group) + jsonToStr(server) + STRING.text("fu") + "】";
}

Claim claimOf(const json& bet) {
    // Support is tested first, so it wins when both are there. Only a missing or null support is
    // passed over; a support of 0 still gives Rank.
    if (jsonHas(bet, "support") && !jsonGet(bet, "support").is_null()) return Claim::Rank;
    if (!jsonStr(bet, "nickname").empty()) return Claim::Bet;
    return Claim::None;
}

long long cooldown(const json& entry) {
    const json& reward = jsonGet(entry, "reward");
    // The presence of cd decides, not its value: a reward cd of 0 gives 0 even when bet holds 30.
    if (jsonHas(reward, "cd")) return jsonInt(reward, "cd");
    return jsonInt(jsonGet(entry, "bet"), "cd");
}

int rankMark(const json& before, const json& after) {
    if (!totals::numeric(before) || !totals::numeric(after)) return 0;
    const double b = jsonToNum(before), a = jsonToNum(after);
    // A smaller rank number is better, so 12 to 8 gives 1 and 8 to 12 gives -1.
    return b > a ? 1 : b < a ? -1 : 0;
}

Action actionOf(const json& row) {
    if (jsonInt(row, "challenge") == 1) return Action::Challenge;
    if (jsonHas(row, "bet") && totals::numeric(jsonGet(row, "bet"))) {
        switch (jsonInt(row, "bet")) {
            case 1: return Action::Bet;
            case 2: return Action::Placed;
            case 0: return Action::Hidden;
            default: break;
        }
    }
    // Reached also with a numeric bet outside 0 to 2, so the player's own row is still hidden
    // then.
    if (jsonInt(row, "myself") == 1) return Action::Hidden;
    return Action::Unknown;
}

std::string medal(const json& rank) {
    if (!totals::numeric(rank)) return {};
    const double r = jsonToNum(rank);
    if (r == 1 || r == 2 || r == 3) return "top" + numText(r) + ".png";
    return {};
}

std::optional<long long> pageWanted(Paging which, long long page, long long pages) {
    switch (which) {
        case Paging::Previous:
            // On page 1 this asks for page 0 and gives nothing. First and Last are not compared
            // with the current page.
            if (page - 1 > 0) return page - 1;
            return std::nullopt;
        case Paging::Next:
            if (page + 1 <= pages) return page + 1;
            return std::nullopt;
        case Paging::First: return 1;
        case Paging::Last: return pages;
    }
    return std::nullopt;
}

}  // namespace crossRules
