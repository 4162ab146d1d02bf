/*
 * Stateless lookups over tavern replies: each reads a record and returns a case number, a balance
 * or a capped row list, changing nothing.
 */
#include "ui/mainMap/TavernRules.h"

#include <string>

namespace tavernRules {

int runeOf(const json& entry) {
    const long long p = jsonInt(entry, "paytype");
    return p == 1 || p == 2 ? static_cast<int>(p) : 3;
}

std::vector<kit::ListEntry> cells(const json& list) {
    std::vector<kit::ListEntry> rows = kit::listRows(list);
    if (rows.size() > kMaxCells) rows.resize(kMaxCells);
    return rows;
}

int recruitCaption(const json& hero, int tab) {
    // Ownership is tested first, so an owned hero with `open` 0 still gives 2, not 3.
    if (jsonInt(hero, "isown") == 1) return 2;
    // `open` is absent on tab 2; only an explicit 0 closes a hero.
    if (tab == 1 && jsonHas(hero, "open") && jsonInt(hero, "open", 1) == 0) return 3;
    return 1;
}

int bundleText(const json& bundle) {
    const long long t = jsonInt(bundle, "times");
    return t == 1 ? 1 : t == 2 ? 2 : 3;
}

double balance(const json& jade, int rune) { return jsonNum(jade, std::to_string(rune)); }

}  // namespace tavernRules
