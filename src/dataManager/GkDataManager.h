// GkDataManager: the stage-map caches (world, regions, stage lists, current stage point).
// Stand-in: the caches and their reset at sign-in; the map requests come with the maps.
#pragma once
#include <map>
#include <string>
#include "tool/JsonRead.h"

class GkDataManager {
public:
    // Empties every cache so the maps fetch their data again.
    void initGkDataManager();

    json worldData;                     // null until fetched
    std::map<std::string, json> cache;  // "forceData_<l>", "gkData_<l><s><a>"
    json currentGkList;
    json currentPoint;
};
