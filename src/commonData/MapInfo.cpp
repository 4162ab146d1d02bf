/*
 * Converts the map data file into typed tables once and answers lookups by region and scene from
 * them. mapInfoFrom does the whole conversion from a document, and mapInfo() keeps its result for
 * the run. The lookups give an empty name, no place or 0 for a region or scene that the tables
 * lack.
 */
#include "commonData/MapInfo.h"

#include <algorithm>

#include "commonData/DataFile.h"

namespace {

engine::Vec2 point(const json& v) {
    return {static_cast<float>(jsonToNum(jsonGet(v, size_t(0)))), static_cast<float>(jsonToNum(jsonGet(v, size_t(1))))};
}

// Calls each for the entries whose key is a number of 0 or more and passes over the rest, so a
// table may carry named entries beside its numbered ones.
template <class F>
void byNumber(const json& table, F each) {
    if (!table.is_object()) return;
    for (const auto& [key, value] : table.items()) {
        const long long n = jsonToInt(json(key), -1);
        if (n >= 0) each(static_cast<int>(n), value);
    }
}

}  // namespace

MapInfo mapInfoFrom(const json& doc) {
    MapInfo info;
    info.OPEN_MAX_MAP_SCENE_ID = static_cast<int>(jsonInt(doc, "OPEN_MAX_MAP_SCENE_ID", 5));
    byNumber(jsonGet(doc, "map_world_ini"), [&](int n, const json& v) {
        info.map_world_ini[n] = {static_cast<float>(jsonNum(v, "r")), point(jsonGet(v, "cp")), point(jsonGet(v, "itemCp"))};
    });
    // JSON objects iterate in text order, with "10" before "2". Collecting into a map keyed by int
    // restores number order before the clouds become a plain list.
    std::map<int, MapWorldCloud> clouds;
    byNumber(jsonGet(doc, "map_world_cloud"), [&](int n, const json& v) {
        clouds[n] = {static_cast<float>(jsonNum(v, "s_x", 1)), static_cast<float>(jsonNum(v, "s_y", 1)),
                     static_cast<int>(jsonInt(v, "z")), point(jsonGet(v, "cp"))};
    });
    for (auto& [n, c] : clouds) info.map_world_cloud.push_back(c);
    for (const json& n : jsonList(jsonGet(doc, "map_world_cloud_count")))
        info.cloudCount.push_back(static_cast<int>(jsonToInt(n)));
    const json& names = jsonGet(doc, "map_force_name");
    // "back" sits among the numbered regions; it is read here by name, and byNumber skips it
    // below.
    info.back = jsonStr(names, "back");
    byNumber(names, [&](int n, const json& v) {
        MapForceName f;
        f.all_gk = static_cast<int>(jsonInt(v, "all_gk"));
        f.force_name = jsonStr(v, "force_name");
        // Stops at the first missing number: keys "1", "2" and "4" give two names. That keeps
        // scene s at index s - 1, as sceneName expects.
        for (int s = 1; jsonHas(v, std::to_string(s)); ++s) f.names.push_back(jsonStr(v, std::to_string(s)));
        info.map_force_name[n] = std::move(f);
    });
    byNumber(jsonGet(doc, "map_force_ini"), [&](int n, const json& v) { info.map_force_ini[n] = point(jsonGet(v, "cp")); });
    if (const json& doors = jsonGet(doc, "map_gk_elite_item_cp"); doors.is_object())
        for (const auto& [key, value] : doors.items()) info.map_gk_elite_item_cp[key] = point(value);
    return info;
}

// The returned reference stays valid for the run, since the static is never rebuilt.
const MapInfo& mapInfo() {
    static const MapInfo info =
        mapInfoFrom(loadDataJson(kMapInfoFile, [](const json& d) { return jsonGet(d, "map_world_ini").is_object(); }));
    return info;
}

// With counts {8, 5, 2}, 7 open regions use the last entry and give 2, or fewer if the cloud list
// is shorter. The empty case must leave first, because std::clamp needs its upper bound not to be
// below the lower.
int MapInfo::clouds(int openRegions) const {
    if (cloudCount.empty()) return 0;
    const size_t i = static_cast<size_t>(std::clamp(openRegions, 0, static_cast<int>(cloudCount.size()) - 1));
    return std::clamp(cloudCount[i], 0, static_cast<int>(map_world_cloud.size()));
}

// Scenes count from 1; scene < 1 is tested before the cast, which would turn a negative number
// into a huge one.
std::string MapInfo::sceneName(int region, int scene) const {
    auto it = map_force_name.find(region);
    if (it == map_force_name.end() || scene < 1 || static_cast<size_t>(scene) > it->second.names.size()) return {};
    return it->second.names[static_cast<size_t>(scene - 1)];
}

std::string MapInfo::forceName(int region) const {
    auto it = map_force_name.find(region);
    return it == map_force_name.end() ? std::string() : it->second.force_name;
}

// The key is built just as the file spells it: region 3, scene 2 looks up "eItem_3_2".
std::optional<engine::Vec2> MapInfo::doorPlace(int region, int scene) const {
    auto it = map_gk_elite_item_cp.find("eItem_" + std::to_string(region) + "_" + std::to_string(scene));
    if (it == map_gk_elite_item_cp.end()) return std::nullopt;
    return it->second;
}

int openMaxMapSceneId() { return mapInfo().OPEN_MAX_MAP_SCENE_ID; }

// An unknown region gives 0, so check before dividing by the result.
int mapForceAllGk(int region) {
    const auto& table = mapInfo().map_force_name;
    auto it = table.find(region);
    return it == table.end() ? 0 : it->second.all_gk;
}
