/*
 * Runs timed entries from a single repeating schedule on the engine's scheduler. An entry is filed
 * under a generated name, and each tick walks a snapshot of the entries, counts down first delays,
 * tests periods against the shared tick counter and calls what is due. Entries can be added before
 * start, but they are only called while the schedule runs.
 */
#include "manager/TimerManager.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

TimerManager::TimerManager() = default;

TimerManager::~TimerManager() {
    // The scheduled lambda holds this object's bare address, so it has to leave the scheduler
    // before the object goes.
    if (running_) engine::Director::instance().scheduler().unschedule(scheduleKey(), nullptr);
}

std::string TimerManager::scheduleKey() const {
    // Unbound schedules share one key space; the address keeps two timers apart in tests.
    return "TimerManager.tick@" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

void TimerManager::start() {
    // Only the counter restarts; entries already added stay, with whatever is left of their first
    // delays.
    count_ = 0;
    running_ = true;
    // Rescheduling under the same key replaces a running schedule.
    engine::Director::instance().scheduler().schedule([this](float) { tick(); }, nullptr, 1.0f,
                                                      engine::Scheduler::kRepeatForever, 0.0f,
                                                      scheduleKey());
}

void TimerManager::unframe() {
    engine::Director::instance().scheduler().unschedule(scheduleKey(), nullptr);
    running_ = false;
    entries_.clear();
}

std::string TimerManager::addFunc(std::function<void(const json*)> fn, std::optional<json> arg,
                                  long long firstDelay, long long period, long long loops) {
    auto e = std::make_shared<TimerEntry>();
    e->fn = std::move(fn);
    e->arg = std::move(arg);
    e->fteime = firstDelay;
    e->time = period;
    e->loops = loops;
    return addFuncByTable(std::move(e));
}

std::string TimerManager::addFunc(std::function<void()> fn, long long firstDelay,
                                  long long period, long long loops) {
    return addFunc([fn = std::move(fn)](const json*) { if (fn) fn(); }, std::nullopt, firstDelay,
                   period, loops);
}

std::string TimerManager::addFuncByTable(TimerEntryPtr entry) {
    if (!entry) return {};
    if (entry->time < 1)
        engine::log("TimerManager: entry with period " + std::to_string(entry->time) +
                    " is never called again after its first call");
    // The number keeps rising even after unframe, so a name is not reused. The map sorts names as
    // text, so "back_10" is called before "back_2" within a tick.
    std::string name = "back_" + std::to_string(nextName_++);
    entries_[name] = std::move(entry);
    return name;
}

void TimerManager::delefunc(const TimerEntryPtr& entry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second == entry) {
            entries_.erase(it);
            return;
        }
    }
}

TimerEntryPtr TimerManager::entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

void TimerManager::tick() {
    // Entries added by a callback wait for the next tick; entries removed by one (or by an
    // unframe) are not called after their removal.
    std::vector<std::pair<std::string, TimerEntryPtr>> snapshot(entries_.begin(), entries_.end());
    // Read once, so a callback that restarts the timer does not shift the periods of the entries
    // after it in this tick.
    const long long counter = count_;
    for (auto& [name, e] : snapshot) {
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second != e) continue;
        if (e->loops == 0) {
            entries_.erase(it);
            continue;
        }
        bool call = false;
        // With a first delay of 5 and a period of 15, an entry added before start is called at
        // counts 5, 15 and 30: the second call follows the shared counter, not the first call. The
        // decrement after the first call only takes fteime further below 0.
        if (e->fteime >= 0) {
            if (e->fteime == 0) {
                e->fteime = -1;
                call = true;
            }
            --e->fteime;
        } else if (e->time >= 1 && counter % e->time == 0) {
            call = true;
        }
        if (!call) continue;
        // A due call uses up one of the loops even if the owner is gone or fn is empty. An entry
        // that reaches 0 is erased on the next tick.
        if (e->loops != -1) --e->loops;
        if (e->hasOwner && e->owner.expired()) continue;
        if (!e->fn) continue;
        auto fn = e->fn;  // the callback may drop its own entry
        fn(e->arg ? &*e->arg : nullptr);
    }
    ++count_;
}
