/*
 * Pure calculations over the tower replies: which floor to preselect, where its list scrolls, what
 * a claim is worth and how a floor is labelled, with no state kept between calls.
 */
#include "ui/tower/TowerRules.h"

#include <algorithm>

#include "commonData/StringTable.h"

namespace towerRules {

bool isOpen(const json& floor) { return jsonInt(floor, "openstatus") == 1; }
bool isCleared(const json& floor) { return jsonInt(floor, "killed") == 1; }

// A later open floor overwrites an earlier one, so open flags 1, 1, 0 give index 1; an empty list
// gives 0 too.
size_t preselect(const json& floors) {
    size_t chosen = 0, at = 0;
    for (const json& f : jsonList(floors)) {
        if (isOpen(f)) chosen = at;
        ++at;
    }
    return chosen;
}

// The cap at 0 keeps a short list still: 4 rows would give 510 - 500 = 10.
float topOffset(size_t rows) { return std::min(0.0f, kViewHeight - kRowHeight * static_cast<float>(rows)); }

float firstOffset(size_t selected, size_t rows) {
    // With 25 rows, index 10 gives -2615 + 125 * 7 = -1740; index 2 gives -2740, which the clamp
    // holds at -2615. Casting first avoids an unsigned 2 - 3.
    const float wanted = topOffset(rows) + kRowHeight * (static_cast<float>(selected) - 3);
    return std::clamp(wanted, topOffset(rows), 0.0f);
}

float nextOffset(float offset, size_t rows) { return std::clamp(offset + kRowHeight, topOffset(rows), 0.0f); }

double claimSouls(const json& reward, int type) {
    const double base = jsonNum(reward, "base_reward");
    if (type == 1) return base * jsonNum(jsonGet(reward, "normal_reward"), "multiple");
    if (type == 2) return base * jsonNum(jsonGet(reward, "best_reward"), "multiple");
    return base;
}

std::string floorTitle(const json& floor) {
    return STRING.text("guanqia") + jsonStr(floor, "id") + ":" + jsonStr(floor, "name");
}

std::string floorLevel(const json& floor) {
    const long long type = jsonInt(floor, "type");
    // A kind the text list does not hold adds nothing, rather than the missing-text marker.
    const bool known = type >= 1 && static_cast<size_t>(type) <= STRING.size("tower_type");
    return STRING.text("lv") + ":" + jsonStr(floor, "level") +
           (known ? STRING.text("tower_type", static_cast<int>(type)) : std::string());
}

}  // namespace towerRules
