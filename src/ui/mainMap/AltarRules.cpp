/*
 * Turns roster data and touch points into counts, positions and choices, holding no state of its
 * own. Heroes, cells, pages and dots are all numbered from 1, and pick combines page and cell back
 * into one roster index.
 */
#include "ui/mainMap/AltarRules.h"

#include <algorithm>
#include <cmath>

#include "tool/CommonTool.h"

namespace altarRules {

size_t heroCount(const json& roster) { return std::min(CommonTool::table_num(jsonGet(roster, "list")), kMaxHeroes); }

size_t pageCount(size_t heroes) { return (heroes + kPerPage - 1) / kPerPage; }

engine::Vec2 cellAt(size_t i) {
    // With i from 1 to 9, k runs 0 to 8; i = 5 gives k = 4, the middle column and row, at (215,
    // 290).
    const size_t k = i - 1;
    return {80.0f + 135.0f * static_cast<float>(k % 3), 440.0f - 150.0f * static_cast<float>(k / 3)};
}

float dotX(size_t k, size_t pages) {
    // The row is centred on 825: three pages put their dots at 785, 825 and 865.
    return 825.0f - 20.0f * static_cast<float>(pages + 1) + 40.0f * static_cast<float>(k);
}

bool isTap(engine::Vec2 begin, engine::Vec2 end) {
    return end.x >= kLeftOfGrid && CommonTool::distance(begin, end) < kTapSlack;
}

std::optional<size_t> pick(engine::Vec2 end, int page, size_t heroes) {
    if (page < 1) return std::nullopt;
    const engine::Vec2 p{end.x - kPageOrigin.x, end.y - kPageOrigin.y};
    for (size_t i = 1; i <= kPerPage; ++i) {
        // Cell 3 of page 2 is hero 12.
        const size_t index = (static_cast<size_t>(page) - 1) * kPerPage + i;
        if (index > heroes) break;
        if (CommonTool::distance(p, cellAt(i)) < kPickRadius) return index;
    }
    return std::nullopt;
}

Sale saleState(const json& roster) {
    if (jsonGet(roster, "sale_cd").is_null()) return Sale::Hidden;
    return jsonNum(roster, "sale_cd") > 0 ? Sale::Cooling : Sale::Open;
}

std::string cooldownText(long long seconds, const std::string& dayWord) {
    const auto [clock, days] = CommonTool::secondTotime(seconds);
    return days > 0 ? std::to_string(days) + dayWord + clock : clock;
}

bool isOut(const json& details) { return jsonInt(details, "goout") == 1; }

}  // namespace altarRules
