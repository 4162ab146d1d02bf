// Per-frame and interval callbacks. An entry may be bound to a node: it waits while the node is
// off stage or paused and is dropped with the node. Unbound entries run until unscheduled.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // interval 0 runs every frame with the frame's dt; otherwise the callback gets the interval.
    // repeat is the number of runs after the first one; delay postpones the first run.
    // Scheduling the same key and owner again replaces the entry.
    void schedule(Callback fn, Node* owner, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* owner);
    void unscheduleAllFor(const Node* owner);
    bool isScheduled(const std::string& key, const Node* owner) const;
    void unscheduleAll();

    void update(float dt);
    // Entries that are still waiting to run (for tests and the tree dump).
    size_t size() const;

private:
    struct Entry {
        Callback fn;
        const Node* ownerId = nullptr;
        std::weak_ptr<Node> owner;
        bool bound = false;
        std::string key;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;
        unsigned runs = 0;
        bool delayDone = true;
        bool dead = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    // In the order scheduled: the order they run in.
    std::vector<EntryPtr> entries_;
    // Each owner's live entries (null: the unbound ones): every node that goes asks for its own,
    // and a list of thousands of rows, each with a timer, must not scan them all for each row.
    std::unordered_map<const Node*, std::vector<EntryPtr>> byOwner_;
    size_t dead_ = 0;
    bool updating_ = false;
    // Marks it dead and drops it from its owner's list.
    void retire(const EntryPtr& e);
    void compact();
};

}  // namespace engine
