// GkDataManager: the campaign's session cache of the three map replies (the world, each region,
// each scene in its normal and elite version), filled once per sign-in and brought up to date
// locally after a stage battle. It hands out the stored reply itself: the maps, GK_DATA, the
// HUD's gift button and the reward dialogs hold the same object, so a change made by one shows
// in all of them without a request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commonData/GameData.h"
#include "tool/JsonRead.h"

class GkDataManager {
public:
    // Gets the whole reply, refusals included; never null.
    using Answer = std::function<void(const SharedJson& reply)>;

    // Empties the caches and forgets the current scene.
    void initGkDataManager();

    // A hit answers at once, before the getter returns; a miss asks map/<method> under the wait
    // spinner and answers when the reply is in. Failures never answer.
    void getWorldData(Answer answer);                         // map/index, kept whatever it holds
    void getForceData(Answer answer, long long region);       // map/get_scene_list {l}, kept on status 1
    // map/get_mission_list {l, s, a}; version 2 is the elite scene, anything else the normal one.
    void getGkData(Answer answer, long long region, long long scene, long long version = 1);

    // Applies a stage battle's outcome to the current scene (and the cached region and world it
    // opens), answers with the scene and returns it. A stage the scene does not hold changes
    // nothing and is still answered. With no scene fetched since the reset it answers an empty
    // reply, which no caller takes for a success.
    SharedJson updataByCombatResult(long long gkId, long long win, const Answer& answer);

    static std::string forceKey(long long region) { return "forceData_" + std::to_string(region); }
    static std::string gkKey(long long region, long long scene, long long version) {
        return "gkData_" + std::to_string(region) + "_" + std::to_string(scene) + "_" + std::to_string(version);
    }

    struct Point {
        long long a = 0, l = 0, s = 0;  // version, region, scene
    };

    SharedJson worldDataBuffer;  // null until fetched
    std::map<std::string, SharedJson> forceDataBuffer;
    std::map<std::string, SharedJson> gkDataBuffer;
    SharedJson gkData;  // the scene getGkData served last with status 1
    Point gkPoint;
    int dataNumber = 0;  // replies stored since the reset

private:
    // Replies that come after this cache is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
