#include "dataManager/ActivityDataManager.h"

#include "base/Global.h"
#include "engine/base/Log.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"

void ActivityDataManager::getDailyActivitiesData(Answer answer) {
    if (!answer) return;
    if (!dailyActivities.is_null()) {
        answer(dailyActivities);
        return;
    }
    if (!Global::httpMgr || !Global::netMgr) {
        engine::log("ActivityDataManager: no transport for activity");
        return;
    }
    Global::httpMgr->send(Global::netMgr->get("activity"), [this, alive = std::weak_ptr<bool>(alive_), answer](const json& reply) {
        if (alive.expired()) return;
        if (jsonNum(reply, "status") == 1) dailyActivities = reply;
        answer(reply);
    });
}
