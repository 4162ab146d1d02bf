// MineMapInfo: where the mines of each page of the mine field stand, slot by slot, row by row
// from the top. Read from a data file so that a patch can move them.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

class MineMapInfo {
public:
    static constexpr const char* kFile = "data/mine_map.json";

    // The table of the data file; the shipped points when no copy of it is usable.
    static MineMapInfo load();
    // The table of a decoded data file; nothing when it is not one.
    static std::optional<MineMapInfo> fromJson(const json& data);

    // Slot `slot` (from 1) of page `page`; nothing where the table has no such point.
    std::optional<engine::Vec2> point(long long page, long long slot) const;
    size_t slots(long long page) const;

private:
    std::map<long long, std::vector<engine::Vec2>> pages_;
};
