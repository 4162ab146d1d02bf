/*
 * Works out from plain values which heroes the inheritance screen offers, where a dropped hero
 * lands and which experience text is shown, keeping no state between calls.
 */
#include "ui/mainMap/InheritRules.h"

#include <algorithm>

#include "tool/CommonTool.h"

namespace inheritRules {

size_t shownCount(const json& list) { return std::min(CommonTool::table_num(list), kShown); }

// Dropping onto a filled slot from the other slot swaps the two heroes: with slots {3, 0}, hero 5
// dragged out of the receiver onto the giver gives {5, 3} and asks for the new giver's record.
Dropped drop(Slots s, From from, size_t hero, Onto onto, const std::function<bool(size_t, size_t)>& same) {
    bool ask = false;
    switch (onto) {
        case Onto::Giver:
            if (from == From::Receiver && s.giver) s.receiver = s.giver;
            s.giver = hero;
            if (s.receiver && (s.receiver == hero || same(s.receiver, hero))) s.receiver = 0;
            ask = true;
            break;
        case Onto::Receiver:
            if (from == From::Giver && s.receiver) {
                s.giver = s.receiver;
                ask = true;
            }
            s.receiver = hero;
            if (s.giver && (s.giver == hero || same(s.giver, hero))) s.giver = 0;
            // A giver that left for the other slot has nothing to ask for.
            ask = ask && s.giver != 0;
            break;
        case Onto::Elsewhere:
            break;
    }
    return {s, ask};
}

std::string experience(const json& perMode, int mode) {
    const json& row = jsonGet(perMode, std::to_string(mode));
    return row.is_object() ? jsonStr(row, "allexp", "0") : "0";
}

}  // namespace inheritRules
