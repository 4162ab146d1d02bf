// The one-second timer: periodic jobs (the chat and player-record polls) as entries with a
// first delay, a period and a number of calls, driven by one tick a second on the engine
// scheduler. Periods count from the last start, not from an entry's first call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tool/JsonRead.h"

struct TimerEntry {
    // Called with arg, or with null when the entry has none.
    std::function<void(const json* arg)> fn;
    std::optional<json> arg;
    // Ticks before the first call; negative once the entry is in its periodic phase.
    long long fteime = 0;
    // Period in ticks, at least 1.
    long long time = 1;
    // Calls left; -1 for no limit.
    long long loops = -1;
    // When set, the entry does nothing once this object is gone.
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
};
using TimerEntryPtr = std::shared_ptr<TimerEntry>;

class TimerManager {
public:
    TimerManager();
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Sets the tick counter to 0 and ticks every second from now on (first tick after 1 s).
    void start();
    // Stops ticking and drops every entry; entries added later wait for the next start.
    void unframe();
    bool isRunning() const { return running_; }

    // Adds an entry under the next "back_" name and returns that name.
    std::string addFunc(std::function<void(const json*)> fn, std::optional<json> arg,
                        long long firstDelay, long long period, long long loops);
    std::string addFunc(std::function<void()> fn, long long firstDelay, long long period,
                        long long loops);
    // Adds a record the caller built and keeps; the tick updates it in place.
    std::string addFuncByTable(TimerEntryPtr entry);
    // Removes the entry that is that very record.
    void delefunc(const TimerEntryPtr& entry);

    // One tick, as the schedule runs it each second.
    void tick();
    long long count() const { return count_; }
    size_t size() const { return entries_.size(); }
    TimerEntryPtr entry(const std::string& name) const;

private:
    std::string scheduleKey() const;

    std::map<std::string, TimerEntryPtr> entries_;
    long long count_ = 0;
    long long nextName_ = 1;
    bool running_ = false;
};
