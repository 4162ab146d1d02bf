// GkDataManager: the stage-map caches (world, regions, stage lists, current stage point), and
// the three map requests that fill them. Each answers at once from its cache when it can.
#pragma once
#include <functional>
#include <memory>
#include <map>
#include <string>
#include "tool/JsonRead.h"

class GkDataManager {
public:
    using Answer = std::function<void(const json& reply)>;

    // Empties every cache so the maps fetch their data again.
    void initGkDataManager();

    // map/index; the reply is kept whatever its status.
    void getWorldData(Answer answer);
    // map/get_scene_list {l}; kept only with status 1.
    void getForceData(Answer answer, long long region);
    // map/get_mission_list {l, s, a}; kind 2 is the elite list, anything else the normal one
    // (1). Kept with status 1, when it also becomes the current stage list.
    void getGkData(Answer answer, long long region, long long scene, long long kind);

    // After a stage battle, without a request: raises the stage's stars in the current list (and
    // its cached copy) to the win code and hands the list back. A lost fight hands it back
    // unchanged; so does a stage the list does not hold, so a caller never waits for nothing.
    void updataByCombatResult(long long gkId, long long win, Answer answer);

    static std::string forceKey(long long region) { return "forceData_" + std::to_string(region); }
    static std::string gkKey(long long region, long long scene, long long kind) {
        return "gkData_" + std::to_string(region) + std::to_string(scene) + std::to_string(kind);
    }

    json worldData;                     // null until fetched
    std::map<std::string, json> cache;  // "forceData_<l>", "gkData_<l><s><a>"
    json currentGkList;
    json currentPoint;                  // {l, s, a} of the last stage list answered

private:
    // Replies that come after this cache is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
