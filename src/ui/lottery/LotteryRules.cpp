/*
 * Turns wheel replies into display decisions: the winning frame, the path the highlight takes to
 * it, the login tier, and the pictures and captions of prizes. The functions keep no state, and
 * frames and tiers count from 1, so 0 can mean no match. A 0 from findSite may go straight into
 * stepFrames.
 */
#include "ui/lottery/LotteryRules.h"

#include "tool/Totals.h"

namespace lottery {

namespace {
constexpr double kThresholds[kTiers] = {1, 2, 3, 7, 15, 30};
}

int findSite(const json& list, const json& id) {
    if (!totals::numeric(id)) return 0;
    // Both ids are compared as doubles; the first match wins, and entries past the eighth are
    // ignored.
    const double want = jsonToNum(id);
    const auto prizes = jsonList(list);
    for (size_t k = 0; k < prizes.size() && k < static_cast<size_t>(kFrames); ++k) {
        const json& have = jsonGet(prizes[k].get(), "id");
        if (totals::numeric(have) && jsonToNum(have) == want) return static_cast<int>(k) + 1;
    }
    return 0;
}

std::vector<int> stepFrames(int from, int to) {
    if (from < 1 || from > kFrames) from = 1;
    if (to < 1 || to > kFrames) to = from;
    std::vector<int> steps;
    for (int i = 0; i < 2 * kFrames; ++i) steps.push_back((from - 1 + i) % kFrames + 1);
    // In C++ the remainder of a negative number is negative, hence the added kFrames. From 3 to 1:
    // -2 becomes 6, and the last loop adds 3 to 8 and then 1, 23 entries in all.
    const int more = ((to - from) % kFrames + kFrames) % kFrames;
    for (int i = 0; i <= more; ++i) steps.push_back((from - 1 + i) % kFrames + 1);
    return steps;
}

// The last threshold met wins, so kThresholds must stay ascending: 10 days meets 1, 2, 3 and 7,
// giving tier 4.
int tierOf(double day) {
    int tier = 0;
    for (int k = 0; k < kTiers; ++k)
        if (kThresholds[k] <= day) tier = k + 1;
    return tier;
}

PrizeLook prizeLook(const json& prize) {
    const std::string amount = "x" + jsonStr(prize, "getvalue");
    switch (jsonInt(prize, "gettype")) {
        case 1: return {"silver.png", 1, amount, "silver.png"};
        case 2: return {"diamond.png", 1, amount, "diamond.png"};
        case 3: return {"act.png", 1, amount, "act.png"};
        case 4: {
            const std::string pic = "a" + jsonStr(prize, "gimage") + ".png";
            return {pic, 1, jsonStr(prize, "gname"), pic};
        }
        case 5: return {"rune2.png", 1, amount, "rune2.png"};
        case 6: return {"rune3.png", 1, amount, "rune3.png"};
        case 7: {
            const std::string pic = jsonStr(prize, "itemid") + ".png";
            return {pic, 1, jsonStr(prize, "itemname"), pic, true};
        }
        case 8: return {"barpop_lv1.png", 0.4f, amount, "practicepop_ft.png"};
        default: return {kUnknownPicture, 1, amount, kUnknownPicture};
    }
}

bool jackpot(const json& info) {
    const json& value = jsonGet(info, "getvalue");
    return jsonInt(info, "gettype") == 2 && totals::numeric(value) && jsonToNum(value) == 500;
}

bool listed(const json& reply) {
    const json& list = jsonGet(reply, "list");
    return list.is_array() || list.is_object();
}

std::string runeIcon(const json& type, bool claimCode) {
    const long long t = jsonToInt(type, 0);
    if (t == 1) return "rune2.png";
    // Without claimCode, anything but 1 gets rune3; with it, only 2 does.
    if (!claimCode || t == 2) return "rune3.png";
    return kUnknownPicture;
}

}  // namespace lottery
