// ActivityDataManager: the activity hub's reply for the session, fetched at the first opening
// after sign-in and handed out again at every later one.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "tool/JsonRead.h"

class ActivityDataManager {
public:
    using Answer = std::function<void(const json& reply)>;
    static constexpr const char* Daily_Activities = "Daily_Activities";

    // Sign-in and role creation empty the buffer, so the next opening fetches again.
    void initActivityDataManager() { activityDataBuffer.clear(); }

    // The kept reply at once; else the catalogue request activity, kept only on status 1 and
    // answered whatever its status. A transport failure answers nothing and keeps nothing.
    void getDailyActivitiesData(Answer answer);

    std::map<std::string, json> activityDataBuffer;

private:
    // Replies that come after this cache is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
