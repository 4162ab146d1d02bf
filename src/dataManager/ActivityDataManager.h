// ActivityDataManager: the activity-hub list cache. Stand-in: the buffer and its reset at
// sign-in; the hub's request comes with the hub.
#pragma once
#include "tool/JsonRead.h"

class ActivityDataManager {
public:
    // Empties the buffer so the hub's list is fetched again on first use.
    void initActivityDataManager() { dailyActivities = nullptr; }

    json dailyActivities;  // null until fetched
};
