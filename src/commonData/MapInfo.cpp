#include "commonData/MapInfo.h"

const std::map<int, MapForceName>& map_force_name() {
    static const std::map<int, MapForceName> table = {
        {1, {4}}, {2, {3}}, {3, {4}}, {4, {4}}, {5, {5}}, {6, {5}}, {7, {5}}, {8, {6}},
    };
    return table;
}

int mapForceAllGk(int region) {
    const auto& table = map_force_name();
    auto it = table.find(region);
    return it == table.end() ? 0 : it->second.all_gk;
}
