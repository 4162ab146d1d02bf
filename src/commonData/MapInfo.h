// The campaign map tables: region places and clouds of the world map, region and scene names,
// scene icon places, elite door places. They live in data/map_info.json so a patch can move
// them; the highest enterable region is data too.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

inline constexpr const char* kMapInfoFile = "data/map_info.json";

struct MapWorldRegion {
    float r = 0;
    engine::Vec2 cp, itemCp;
};
struct MapWorldCloud {
    float s_x = 1, s_y = 1;
    int z = 0;
    engine::Vec2 cp;
};
struct MapForceName {
    std::vector<std::string> names;  // scene 1 first
    int all_gk = 0;                  // scenes of the region
    std::string force_name;
};

struct MapInfo {
    int OPEN_MAX_MAP_SCENE_ID = 5;
    std::map<int, MapWorldRegion> map_world_ini;  // regions 1 to 11
    std::vector<MapWorldCloud> map_world_cloud;   // from the east end westwards
    std::vector<int> cloudCount;                  // by the number of open regions, 0 to 11
    std::map<int, MapForceName> map_force_name;   // regions 1 to 8
    std::string back;                             // map_force_name.back
    std::map<int, engine::Vec2> map_force_ini;    // by scene key
    std::map<std::string, engine::Vec2> map_gk_elite_item_cp;

    // The number of clouds drawn over a world with that many open regions.
    int clouds(int openRegions) const;
    // Scene `scene` of `region`; empty when the table has none.
    std::string sceneName(int region, int scene) const;
    std::string forceName(int region) const;
    // The elite door's place on scene `scene` of `region`; none outside the table.
    std::optional<engine::Vec2> doorPlace(int region, int scene) const;
};

// Read once from the data file (a patched copy first).
const MapInfo& mapInfo();
// Builds the tables from a decoded data file; what a file lacks stays empty.
MapInfo mapInfoFrom(const json& doc);

// The highest region the player may enter.
int openMaxMapSceneId();
// all_gk of the region; 0 for a region the table lacks.
int mapForceAllGk(int region);
