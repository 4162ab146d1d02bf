/*
 * Works out the cultivation screen's decisions from JSON values and touch points alone, keeping no
 * state and touching no widget.
 */
#include "ui/foster/FosterRules.h"

#include <algorithm>

#include "tool/CommonTool.h"

namespace fosterRules {

size_t heroCount(const json& list) { return std::min(CommonTool::table_num(list), kMaxHeroes); }

bool hasPending(const json& hero) { return jsonHas(jsonGet(hero, "cultivate"), "type"); }

bool atCeiling(const json& hero, const char* attr) {
    // At level 30 a bonus of 50 has the mark and 49 does not.
    return jsonNum(hero, std::string(attr) + "up") >= jsonNum(hero, "level") + 20;
}

int arrowStep(int counter, int direction) {
    if (direction < 0 && counter > 0) return counter - 1;
    if (direction > 0 && counter < 3) return counter + 1;
    return counter;
}

// Counters 0 to 3 give 0, about 53.3, 100 and 100: a counter of 2 would come to 106.7 and is held.
float scrollPercent(int counter) { return std::min(100.0f, 160.0f / 3.0f * static_cast<float>(counter)); }

int trend(const json& rolled, const json& saved) {
    const double r = jsonToNum(rolled), s = jsonToNum(saved);
    return r > s ? 1 : r < s ? -1 : 0;
}

std::optional<int> boxAt(engine::Vec2 begin, engine::Vec2 end, const std::array<Box, 4>& boxes, int selected) {
    // A move of exactly kTapSlack already counts as a drag.
    if (CommonTool::distance(begin, end) >= kTapSlack) return std::nullopt;
    for (int k = 1; k <= 4; ++k) {
        // Modes count from 1, the array from 0.
        const Box& b = boxes[static_cast<size_t>(k - 1)];
        if (!b.offered || k == selected) continue;
        if (end.x > b.centre.x - b.size.width / 2 && end.x < b.centre.x + b.size.width / 2 &&
            end.y > b.centre.y - b.size.height / 2 && end.y < b.centre.y + b.size.height / 2)
            return k;
    }
    return std::nullopt;
}

}  // namespace fosterRules
