/*
 * Works out a bag slot's state, the page buttons to offer and a removed soul's landing slot from
 * the numbers passed in, without shared state.
 */
#include "ui/soul/SoulRules.h"

namespace soulRules {

Slot slotState(long long slot, long long all, bool hasEntry) {
    if (slot > all) return Slot::Locked;
    return hasEntry ? Slot::Filled : Slot::Open;
}

PageButtons pageButtons(long long page, long long pages) {
    if (page <= 1) return {false, true};
    if (page == pages + 1) return {true, false};
    return {true, true};
}

// With 12 slots to a page, 5 gives slot 6, while 12 and -1 both give slot 1.
int landingSlot(long long souluse) { return souluse >= kPageSlots || souluse < 0 ? 1 : static_cast<int>(souluse) + 1; }

}  // namespace soulRules
