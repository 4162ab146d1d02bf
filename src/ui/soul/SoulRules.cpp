#include "ui/soul/SoulRules.h"

#include "commonData/StringTable.h"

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

std::string refusalText(const json& reply, std::span<const Refusal> table) {
    const json& status = jsonGet(reply, "status");
    if (status.is_number() || status.is_string())
        for (const Refusal& r : table)
            if (jsonToNum(status, 0.5) == double(r.status)) return STRING.text(r.text);
    return STRING.text("undefined_error");
}

int landingSlot(long long souluse) { return souluse >= kPageSlots || souluse < 0 ? 1 : static_cast<int>(souluse) + 1; }

}  // namespace soulRules
