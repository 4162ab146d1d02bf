/*
 * Pure helpers for both boss screens: they read reply fields, advance the caller's Clock and keep
 * no state of their own.
 */
#include "ui/boss/BossRules.h"

#include "tool/CommonTool.h"

namespace bossRules {

std::pair<std::string, std::string> topRow(const json& top, int i, const std::string& missing) {
    const auto rows = jsonList(top);
    // Rows count from 1, the list from 0: row 3 reads rows[2].
    if (i < 1 || static_cast<size_t>(i) > rows.size() || !rows[static_cast<size_t>(i - 1)].get().is_object())
        return {missing, "0"};
    const json& row = rows[static_cast<size_t>(i - 1)].get();
    return {jsonStr(row, "nickname"), jsonStr(row, "hit", "0")};
}

TickTexts tick(Clock& clock) {
    TickTexts out;
    out.countdown = CommonTool::secondTotime(clock.countdown).first;
    if (clock.countdown > 0) --clock.countdown;
    // The flag follows the value shown: a cd of 1 shows 1 and leaves now at 1; the next tick
    // clears it.
    if (clock.cd > 0) {
        out.start = CommonTool::secondTotime(clock.cd).first;
        --clock.cd;
        clock.now = 1;
    } else {
        clock.cd = 0;
        clock.now = 0;
    }
    return out;
}

int chosenKind(const json& reward) {
    // The lowest number wins: get2 and get4 both paid gives 2.
    for (int k = 1; k <= 4; ++k)
        if (jsonNum(reward, kindField(k)) > 0) return k;
    return 0;
}

std::string kindIcon(int kind) {
    switch (kind) {
        case 1: return "rune1.png";
        case 2: return "rune2.png";
        case 3: return "rune3.png";
        case 4: return "diamond.png";
        default: return "";
    }
}

std::string kindField(int kind) { return "get" + std::to_string(kind); }

}  // namespace bossRules
