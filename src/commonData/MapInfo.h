// The campaign map tables the router reads: the highest region that may be entered and the
// number of stage maps of each region. The names, pictures and icon places come with the maps.
#pragma once

#include <map>

// The highest region the player may enter.
inline constexpr int OPEN_MAX_MAP_SCENE_ID = 5;

struct MapForceName {
    int all_gk = 0;  // stage maps of the region
};

// By region number, 1 to 8.
const std::map<int, MapForceName>& map_force_name();
// all_gk of the region; 0 for a region the table lacks.
int mapForceAllGk(int region);
