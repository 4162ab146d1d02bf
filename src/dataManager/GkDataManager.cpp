#include "dataManager/GkDataManager.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/base/Log.h"
#include "net/HttpManager.h"

namespace {

// The explicit form under the spinner; the spinner goes first thing when the reply is in.
// False when there is no transport: nothing is opened and nothing answers.
bool ask(const std::string& m, json fields, GkDataManager::Answer done) {
    if (!Global::httpMgr) {
        engine::log("GkDataManager: no transport for map/" + m);
        return false;
    }
    createHttpWaitDialog();
    Global::httpMgr->httpTask(APP_DATA.T2_URL, "map", m, std::move(fields), [done = std::move(done)](const json& reply) {
        removeHttpWaitDialog();
        done(reply);
    });
    return true;
}

bool statusOne(const json& reply) { return jsonNum(reply, "status") == 1; }

}  // namespace

void GkDataManager::initGkDataManager() {
    worldData = nullptr;
    cache.clear();
    currentGkList = nullptr;
    currentPoint = nullptr;
}

void GkDataManager::getWorldData(Answer answer) {
    if (!answer) return;
    if (!worldData.is_null()) {
        answer(worldData);
        return;
    }
    ask("index", json::object(), [this, alive = std::weak_ptr<bool>(alive_), answer](const json& reply) {
        if (alive.expired()) return;
        worldData = reply;
        answer(worldData);
    });
}

void GkDataManager::getForceData(Answer answer, long long region) {
    if (!answer) return;
    const std::string key = forceKey(region);
    if (auto it = cache.find(key); it != cache.end()) {
        answer(it->second);
        return;
    }
    ask("get_scene_list", {{"l", region}}, [this, alive = std::weak_ptr<bool>(alive_), key, answer](const json& reply) {
        if (alive.expired()) return;
        if (statusOne(reply)) cache[key] = reply;
        answer(reply);
    });
}

void GkDataManager::getGkData(Answer answer, long long region, long long scene, long long kind) {
    if (!answer) return;
    if (kind != 2) kind = 1;
    const std::string key = gkKey(region, scene, kind);
    auto answered = [this, region, scene, kind, answer](const json& reply) {
        currentPoint = {{"l", region}, {"s", scene}, {"a", kind}};
        gameData.IS_ELITE_GK = kind == 2;
        answer(reply);
    };
    if (auto it = cache.find(key); it != cache.end()) {
        currentGkList = it->second;
        answered(it->second);
        return;
    }
    ask("get_mission_list", {{"l", region}, {"s", scene}, {"a", kind}},
        [this, alive = std::weak_ptr<bool>(alive_), key, answered](const json& reply) {
        if (alive.expired()) return;
        if (statusOne(reply)) {
            cache[key] = reply;
            currentGkList = reply;
        }
        answered(reply);
    });
}

void GkDataManager::updataByCombatResult(long long gkId, long long win, Answer answer) {
    if (!answer) return;
    if (win < 0 || !currentGkList.is_object()) {
        answer(currentGkList);
        return;
    }
    json* stage = nullptr;
    if (auto list = currentGkList.find("list"); list != currentGkList.end())
        for (json& entry : jsonList(*list))
            if (jsonInt(entry, "id", -1) == gkId) stage = &entry;
    if (stage) {
        const long long stars = jsonInt(*stage, "star");
        if (win > stars) {
            (*stage)["star"] = win;
            currentGkList["star"] = jsonInt(currentGkList, "star") + (win - stars);
            const std::string key = gkKey(jsonInt(currentPoint, "l"), jsonInt(currentPoint, "s"), jsonInt(currentPoint, "a"));
            if (auto it = cache.find(key); it != cache.end()) it->second = currentGkList;
        }
    }
    answer(currentGkList);
}
