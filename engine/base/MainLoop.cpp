#include "engine/base/MainLoop.h"

#include <deque>
#include <map>
#include <vector>

namespace engine {
namespace {
struct Work {
    std::map<int, std::function<void()>> pollers;
    std::deque<std::function<void()>> queue;
    int nextId = 1;
};
Work& work() {
    static Work w;
    return w;
}
}  // namespace

int addPoller(std::function<void()> poll) {
    int id = work().nextId++;
    work().pollers[id] = std::move(poll);
    return id;
}

void removePoller(int id) { work().pollers.erase(id); }

void postToMainLoop(std::function<void()> fn) { work().queue.push_back(std::move(fn)); }

void runMainLoopWork() {
    // A poller may add or remove pollers: run over a snapshot of the ids.
    std::vector<int> ids;
    for (auto& [id, _] : work().pollers) ids.push_back(id);
    for (int id : ids) {
        auto it = work().pollers.find(id);
        if (it == work().pollers.end()) continue;
        auto fn = it->second;
        fn();
    }
    // Callbacks queued while draining wait for the next frame.
    std::deque<std::function<void()>> now;
    now.swap(work().queue);
    for (auto& fn : now) fn();
}

void resetMainLoopWork() {
    work().pollers.clear();
    work().queue.clear();
}

}  // namespace engine
