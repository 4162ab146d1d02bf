#include "engine/base/MainLoop.h"

#include <map>
#include <memory>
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
}  // namespace

int addPoller(std::function<void()> poll) {
    int id = work().nextId++;
    work().pollers[id] = std::make_shared<std::function<void()>>(std::move(poll));
    return id;
}

void removePoller(int id) { work().pollers.erase(id); }

void postToMainLoop(std::function<void()> fn) { work().queue.push_back(std::move(fn)); }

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
}

}  // namespace engine
