#include "engine/base/MainLoop.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Work {
    // Shared so a run can hold a poller that removes itself, without copying it.
    std::map<int, std::shared_ptr<std::function<void()>>> pollers;
    std::vector<std::function<void()>> queue;
    int nextId = 1;
    // Kept between frames so an idle frame allocates nothing.
    std::vector<int> running;
    std::vector<std::function<void()>> draining;
    int depth = 0;
};
Work& work() {
    static Work w;
    return w;
}

// Filled from other threads. Never destroyed: a worker may still post while statics go at exit.
struct Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};
Posted& posted() {
    static auto* p = new Posted;
    return *p;
}

std::vector<std::function<void()>> takePosted() {
    std::vector<std::function<void()>> taken;
    std::lock_guard lock(posted().mutex);
    taken.swap(posted().queue);
    return taken;
}
}  // namespace

int addPoller(std::function<void()> poll) {
    int id = work().nextId++;
    work().pollers[id] = std::make_shared<std::function<void()>>(std::move(poll));
    return id;
}

void removePoller(int id) { work().pollers.erase(id); }

void postToMainLoop(std::function<void()> fn) { work().queue.push_back(std::move(fn)); }

void postToMainLoopFromAnyThread(std::function<void()> fn) {
    std::lock_guard lock(posted().mutex);
    posted().queue.push_back(std::move(fn));
}

void runMainLoopWork() {
    Work& w = work();
    // A nested run (from inside a poller) must not reuse the outer run's lists.
    std::vector<int> nestedRunning;
    std::vector<std::function<void()>> nestedDraining;
    auto& ids = w.depth == 0 ? w.running : nestedRunning;
    auto& draining = w.depth == 0 ? w.draining : nestedDraining;
    ++w.depth;
    // A poller may add or remove pollers: run over a snapshot of the ids.
    ids.clear();
    for (auto& [id, _] : w.pollers) ids.push_back(id);
    for (int id : ids) {
        auto it = w.pollers.find(id);
        if (it == w.pollers.end()) continue;
        auto fn = it->second;
        (*fn)();
    }
    // An uncontended lock a frame; nothing is allocated when nothing came.
    for (auto& fn : takePosted()) fn();
    // Callbacks queued while draining wait for the next frame.
    draining.clear();
    draining.swap(w.queue);
    for (auto& fn : draining) fn();
    draining.clear();
    --w.depth;
}

void resetMainLoopWork() {
    work().pollers.clear();
    work().queue.clear();
    takePosted();
}

}  // namespace engine
