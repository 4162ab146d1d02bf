/*
 * Turns raw reply values into what the store screen draws, checking types first so that a missing
 * or mistyped value gives a default. The functions share no state, and only addToLog changes its
 * argument.
 */
#include "ui/mainMap/MysticalStoreRules.h"

#include "commonData/StringTable.h"
#include "tool/Totals.h"

namespace storeRules {

std::vector<kit::ListEntry> items(const json& list) {
    std::vector<kit::ListEntry> rows = kit::listRows(list);
    if (rows.size() > kMaxItems) rows.resize(kMaxItems);
    return rows;
}

TypeCaptions addType(const json& type) {
    struct Row {
        const char* attribute;
        int kind;
    };
    static constexpr Row kRows[] = {{"p_attack", 1}, {"m_attack", 2}, {"p_defense", 3}, {"m_defense", 3}};
    const long long t = totals::numeric(type) ? jsonToInt(type) : 0;
    // A type of 2 takes kRows[1], m_attack with kind 2; 0, 5 or a non-number takes the fallback
    // pair, so the index stays inside the table.
    const Row row = t >= 1 && t <= 4 ? kRows[t - 1] : Row{"lelseife_num", 3};
    return {STRING.text("hero_achieve", row.attribute) + STRING.text("colon"), STRING.text("profession", row.kind)};
}

std::string cooldownCaption(long long seconds) {
    return STRING.text("buy") + "CD:" + std::to_string(seconds) + STRING.text("second");
}

long long cooldownOf(const json& cd) { return totals::numeric(cd) ? jsonToInt(cd) : 0; }

void addToLog(json& log, const json& record) {
    if (!log.is_array()) log = json::array();
    log.insert(log.begin(), record);
}

std::vector<const json*> shownLog(const json& log) {
    std::vector<const json*> shown;
    if (!log.is_array()) return shown;
    for (const json& r : log) {
        if (shown.size() == 3) break;
        // Entries that are not objects are skipped without using up a place. The pointers lead
        // into `log`, so they hold only while it is unchanged.
        if (r.is_object()) shown.push_back(&r);
    }
    return shown;
}

}  // namespace storeRules
