/*
 * Announces progress on the daily task as an "updataDailyTask" event; HERO_INFO is only read.
 */
#include "commonData/DailyTask.h"

#include "base/Global.h"
#include "commonData/GameData.h"
#include "manager/BaseManager.h"
#include "tool/JsonRead.h"

namespace dailyTask {

void count(int type, double by) {
    if (!Global::baseMgr || !gameData.HERO_INFO) return;
    const json& task = jsonGet(*gameData.HERO_INFO, "daily_task");
    // With a plan of 3 and by at 1, the event carries 4; the other three fields pass through as
    // they were read.
    if (jsonInt(task, "status") != 2 || jsonInt(task, "type") != type) return;
    Global::baseMgr->applyFn("updataDailyTask", json{{"status", jsonGet(task, "status")},
                                                     {"plan", jsonNum(task, "plan") + by},
                                                     {"value", jsonGet(task, "value")},
                                                     {"name", jsonGet(task, "name")}});
}

}  // namespace dailyTask
