// ActivityDataManager: the activity-hub list cache, filled by the hub's request on first use.
#pragma once
#include <functional>
#include <memory>
#include "tool/JsonRead.h"

class ActivityDataManager {
public:
    using Answer = std::function<void(const json& reply)>;

    // Empties the buffer so the hub's list is fetched again on first use.
    void initActivityDataManager() { dailyActivities = nullptr; }

    // From the buffer, else the catalogue request activity; only a status 1 reply is kept.
    void getDailyActivitiesData(Answer answer);

    json dailyActivities;  // null until fetched

private:
    // Replies that come after this cache is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
