#include "dataManager/ActivityDataManager.h"

#include "base/Global.h"
#include "base/Refusal.h"
#include "base/Screen.h"
#include "engine/base/Log.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"

void ActivityDataManager::getDailyActivitiesData(Answer answer) {
    if (!answer) return;
    if (auto it = activityDataBuffer.find(Daily_Activities); it != activityDataBuffer.end()) {
        answer(it->second);
        return;
    }
    if (!Global::httpMgr || !Global::netMgr) {
        engine::log("ActivityDataManager: no transport for activity");
        return;
    }
    // Every status goes to the asker: the router shows its own refusal.
    kit::post({.key = "activity"}, [this, alive = std::weak_ptr<bool>(alive_), answer](const json& reply) {
        if (alive.expired()) return;
        // The same success the router opens the hub on.
        if (kit::statusIs(reply, 1, false)) activityDataBuffer[Daily_Activities] = reply;
        answer(reply);
    });
}
