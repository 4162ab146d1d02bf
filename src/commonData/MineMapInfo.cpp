/*
 * Holds the slot points of the mine field by page, taken from the data file or, failing that, from
 * points built in code. Both sources pass through fromJson, so one set of checks decides what a
 * table may look like. Lookups count slots from 1 and answer an unknown page or slot with nothing
 * or 0.
 */
#include "commonData/MineMapInfo.h"

#include "commonData/DataFile.h"
#include "engine/base/Log.h"

namespace {

// Page 1 has 3 rows of 3 points, pages 2 to 5 have 3 rows of 4. The outer loop runs over y from
// high to low, so slot 4 of page 1 is (317, 390), the start of the second row.
MineMapInfo shipped() {
    json pages = json::object();
    json first = json::array();
    for (float y : {572.f, 390.f, 208.f})
        for (float x : {317.f, 554.f, 797.f}) first.push_back({x, y});
    json other = json::array();
    for (float y : {500.f, 350.f, 200.f})
        for (float x : {280.f, 473.f, 666.f, 859.f}) other.push_back({x, y});
    pages["1"] = first;
    for (const char* p : {"2", "3", "4", "5"}) pages[p] = other;
    // The result is used unchecked, so the points above must keep to the form fromJson accepts.
    return *MineMapInfo::fromJson({{"pages", pages}});
}

}  // namespace

// One bad page key or point refuses the whole table, so no half-read page is handed out. An empty
// list is accepted and gives a page with 0 slots.
std::optional<MineMapInfo> MineMapInfo::fromJson(const json& data) {
    const json& pages = jsonGet(data, "pages");
    if (!pages.is_object() || pages.empty()) return std::nullopt;
    MineMapInfo info;
    for (const auto& [key, list] : pages.items()) {
        const long long page = jsonToInt(json(key), -1);
        if (page < 1 || !list.is_array()) return std::nullopt;
        std::vector<engine::Vec2>& points = info.pages_[page];
        for (const json& p : list) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    return info;
}

MineMapInfo MineMapInfo::load() {
    const json data = loadDataJson(kFile, [](const json& d) { return fromJson(d).has_value(); });
    if (auto info = fromJson(data)) return *info;
    engine::log("mine field: no usable " + std::string(kFile) + "; the shipped slot points stand");
    return shipped();
}

std::optional<engine::Vec2> MineMapInfo::point(long long page, long long slot) const {
    auto it = pages_.find(page);
    // Slot 0 needs its own test: it would pass the size test, and slot - 1 would then wrap round
    // to a huge index.
    if (it == pages_.end() || slot < 1 || static_cast<size_t>(slot) > it->second.size()) return std::nullopt;
    return it->second[static_cast<size_t>(slot - 1)];
}

size_t MineMapInfo::slots(long long page) const {
    auto it = pages_.find(page);
    return it == pages_.end() ? 0 : it->second.size();
}
