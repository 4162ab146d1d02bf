/*
 * Fetches the world, region and scene replies of the campaign, keeps them as shared objects and
 * edits them in place after a stage battle. A getter answers from its buffer or goes through ask.
 * getGkData also makes its scene the current one, and updataByCombatResult works on that scene, so
 * a scene must have been served before a battle result can be applied. From there a first clear
 * can pass on to the cached region and then to the world.
 */
#include "dataManager/GkDataManager.h"

#include "base/Global.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/base/Log.h"
#include "net/HttpManager.h"

namespace {

// The explicit form under the spinner; the spinner goes first thing when the reply is in.
// False when there is no transport: nothing is opened and nothing answers.
bool ask(const std::string& m, json fields, std::function<void(const json&)> done) {
    if (!Global::httpMgr) {
        engine::log("GkDataManager: no transport for map/" + m);
        return false;
    }
    // Every status goes to the asker: the maps and the router show their own refusals.
    createHttpWaitDialog();
    kit::post({.base = APP_DATA.T2_URL, .c = "map", .m = m, .fields = std::move(fields), .spinner = kit::Spinner::Kept},
              [done = std::move(done)](const json& reply) {
                  // Done here and not in the callbacks below, which return early when the manager
                  // is gone; the spinner has to go in that case too.
                  removeHttpWaitDialog();
                  done(reply);
              });
    return true;
}

bool statusOne(const json& reply) { return jsonNum(reply, "status") == 1; }

// The member of a list keyed by number: the lists of these replies are objects keyed "1", "2",
// ...; an array (a server that sends one) is read by position from 1.
json* entry(json& list, long long key) {
    // Null means there is no such entry. updataByCombatResult relies on this to see that a stage
    // or a scene was the last of its list.
    if (list.is_object()) {
        auto it = list.find(std::to_string(key));
        return it == list.end() ? nullptr : &*it;
    }
    if (list.is_array() && key >= 1 && static_cast<size_t>(key) <= list.size()) return &list[static_cast<size_t>(key - 1)];
    return nullptr;
}
json* member(json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
json* listEntry(json& reply, long long key) {
    json* list = member(reply, "list");
    return list ? entry(*list, key) : nullptr;
}

// Raises a 0 field to 1; a field the record lacks counts as 0.
void open(json& record, const char* field) {
    if (record.is_object() && jsonInt(record, field) == 0) record[field] = 1;
}

}  // namespace

void GkDataManager::initGkDataManager() {
    worldDataBuffer.reset();
    forceDataBuffer.clear();
    gkDataBuffer.clear();
    gkData.reset();
    gkPoint = {};
    dataNumber = 0;
}

void GkDataManager::getWorldData(Answer answer) {
    if (worldDataBuffer) {
        if (answer) answer(worldDataBuffer);
        return;
    }
    ask("index", json::object(), [this, alive = std::weak_ptr<bool>(alive_), answer](const json& reply) {
        // This test has to come before any member is touched: once the manager is destroyed, the
        // captured this points to nothing.
        if (alive.expired()) return;
        worldDataBuffer = std::make_shared<json>(reply);
        ++dataNumber;
        if (answer) answer(worldDataBuffer);
    });
}

void GkDataManager::getForceData(Answer answer, long long region) {
    const std::string key = forceKey(region);
    if (auto it = forceDataBuffer.find(key); it != forceDataBuffer.end()) {
        if (answer) answer(it->second);
        return;
    }
    ask("get_scene_list", {{"l", region}}, [this, alive = std::weak_ptr<bool>(alive_), key, answer](const json& reply) {
        if (alive.expired()) return;
        auto shared = std::make_shared<json>(reply);
        // A refused reply is answered but not stored, so the next call asks the server again.
        if (statusOne(reply)) {
            forceDataBuffer[key] = shared;
            ++dataNumber;
        }
        if (answer) answer(shared);
    });
}

void GkDataManager::getGkData(Answer answer, long long region, long long scene, long long version) {
    // Done before the key is built, so that versions 0 and 1 share one buffer entry and one form
    // of request.
    if (version != 2) version = 1;
    const std::string key = gkKey(region, scene, version);
    // Sets the scene, its place and the elite flag together, since updataByCombatResult uses
    // gkPoint.l to find the region that gkData belongs to. It runs before the answer, so a
    // listener already sees the new scene. After a refusal all three stay with the scene served
    // before.
    auto serve = [this, region, scene, version](const SharedJson& reply) {
        gkData = reply;
        gkPoint = {version, region, scene};
        gameData.IS_ELITE_GK = version == 2;
    };
    if (auto it = gkDataBuffer.find(key); it != gkDataBuffer.end()) {
        serve(it->second);
        if (answer) answer(it->second);
        return;
    }
    ask("get_mission_list", {{"l", region}, {"s", scene}, {"a", version}},
        [this, alive = std::weak_ptr<bool>(alive_), key, serve, answer](const json& reply) {
            if (alive.expired()) return;
            auto shared = std::make_shared<json>(reply);
            if (statusOne(reply)) {
                gkDataBuffer[key] = shared;
                ++dataNumber;
                serve(shared);
            }
            if (answer) answer(shared);
        });
}

SharedJson GkDataManager::updataByCombatResult(long long gkId, long long win, const Answer& answer) {
    if (!gkData) {
        auto empty = std::make_shared<json>(json::object());
        if (answer) answer(empty);
        return empty;
    }
    // A reference into the shared reply: the edits below also change the copy in gkDataBuffer and
    // what other holders see.
    json& scene = *gkData;
    if (win < 0) {
        if (answer) answer(gkData);
        return gkData;
    }
    json* stage = listEntry(scene, gkId);
    if (!stage || !stage->is_object()) {
        // The result screen waits on this answer: a stage from elsewhere leaves the scene as it is.
        if (answer) answer(gkData);
        return gkData;
    }

    // The old star count is read before it is overwritten, because both the difference and the
    // first-clear test depend on it.
    const long long stars = jsonInt(*stage, "star");
    const bool firstClear = stars == 0;
    // Just a better result counts. Going from 1 star to 3 with a total of 10 gives 10 - 1 + 3 =
    // 12, and a reward tier that needs 12 moves from status 0 to 1. Tiers with another status are
    // left alone.
    if (stars < win) {
        if (!scene.is_object()) scene = json::object();
        json& record = scene["star"];
        if (!record.is_object()) record = json::object();
        const long long now = jsonInt(record, "now") - stars + win;
        record["now"] = now;
        (*stage)["star"] = win;
        if (json* tiers = member(record, "reward"))
            for (json& tier : jsonList(*tiers))
                if (tier.is_object() && jsonInt(tier, "status") == 0 && jsonInt(tier, "star") <= now) tier["status"] = 1;
    }
    if (firstClear) {
        // The next stage is the one with the following number. If stage 5 is cleared and the list
        // has no 6, the scene is finished and the region is brought up to date instead.
        if (json* next = listEntry(scene, gkId + 1)) {
            open(*next, "openstatus");
        } else {
            scene["advanced"] = 1;
            scene["next_status"] = 1;
            // A region that is not cached is skipped, and the world with it.
            if (auto it = forceDataBuffer.find(forceKey(gkPoint.l)); it != forceDataBuffer.end() && it->second) {
                json& region = *it->second;
                const long long sceneId = jsonInt(scene, "sceneid");
                if (json* cleared = listEntry(region, sceneId); cleared && cleared->is_object()) (*cleared)["status"] = 1;
                if (json* following = listEntry(region, sceneId + 1)) {
                    open(*following, "openstatus");
                } else if (region.is_object() && jsonInt(region, "next_status") != 1) {
                    region["next_status"] = 1;
                    json& info = region["info"];
                    if (!info.is_object()) info = json::object();
                    info["rewardstatus"] = 1;
                    // The world reply holds its regions at the top level, not under "list". After
                    // the last scene of region 3, entry 4 gets status 1.
                    if (worldDataBuffer)
                        if (json* world = entry(*worldDataBuffer, gkPoint.l + 1); world && world->is_object())
                            (*world)["status"] = 1;
                }
            }
        }
        open(*stage, "status");
        // The box is raised just where the stage has one; none is created.
        if (json* box = member(*stage, "box"); box && box->is_object() && jsonInt(*box, "status") == 0) (*box)["status"] = 1;
    }
    if (answer) answer(gkData);
    return gkData;
}
