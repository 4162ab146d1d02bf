#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Sums of 0.03 s frames drift; a run that is due within this is taken as due.
constexpr double kEpsilon = 1e-6;
}

void Scheduler::schedule(Callback fn, Node* owner, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    unschedule(key, owner);
    auto e = std::make_shared<Entry>();
    e->fn = std::move(fn);
    e->ownerId = owner;
    if (owner) {
        owner->noteBound();
        e->owner = owner->weak_from_this();
        e->bound = true;
    }
    e->key = key;
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    e->delayDone = e->delay <= 0;
    byOwner_[owner].push_back(e);
    entries_.push_back(std::move(e));
}

void Scheduler::retire(const EntryPtr& e) {
    if (e->dead) return;
    e->dead = true;
    ++dead_;
    auto it = byOwner_.find(e->ownerId);
    if (it == byOwner_.end()) return;
    std::erase(it->second, e);
    if (it->second.empty()) byOwner_.erase(it);
}

void Scheduler::compact() {
    // Dead entries are swept once they are half the list: unbinding one stays cheap however many wait.
    if (updating_ || dead_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](auto& e) { return e->dead; });
    dead_ = 0;
}

void Scheduler::unschedule(const std::string& key, const Node* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<EntryPtr> matching;
    for (auto& e : it->second)
        if (e->key == key) matching.push_back(e);
    for (auto& e : matching) retire(e);
    compact();
}

void Scheduler::unscheduleAllFor(const Node* owner) {
    // Called for every node that goes: most own nothing here.
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    const std::vector<EntryPtr> owned = std::move(it->second);
    byOwner_.erase(it);
    for (auto& e : owned) e->dead = true;
    dead_ += owned.size();
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* owner) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return false;
    for (auto& e : it->second)
        if (e->key == key) return true;
    return false;
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    byOwner_.clear();
    dead_ = entries_.size();
    if (!updating_) {
        entries_.clear();
        dead_ = 0;
    }
}

size_t Scheduler::size() const { return entries_.size() - dead_; }

void Scheduler::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    // Entries added during this pass start on the next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (e->dead) continue;
        std::shared_ptr<Node> hold;
        if (e->bound) {
            hold = e->owner.lock();
            if (!hold) {
                retire(e);
                continue;
            }
            if (!hold->isRunning() || hold->isPaused()) continue;
        }
        if (!e->delayDone) {
            e->elapsed += dt;
            if (e->elapsed + kEpsilon < e->delay) continue;
            e->elapsed -= e->delay;
            e->delayDone = true;
            e->fn(e->interval > 0 ? float(e->interval) : dt);
            if (e->dead) continue;
            if (e->repeat != kRepeatForever && e->runs++ >= e->repeat) {
                retire(e);
                continue;
            }
            // The delayed run starts the interval count afresh.
            e->elapsed = 0;
            continue;
        }
        if (e->interval <= 0) {
            e->fn(dt);
        } else {
            e->elapsed += dt;
            // A long frame catches up on every run it covered.
            while (!e->dead && e->elapsed + kEpsilon >= e->interval) {
                e->elapsed -= e->interval;
                e->fn(float(e->interval));
                if (e->dead) break;
                if (e->repeat != kRepeatForever && e->runs++ >= e->repeat) retire(e);
                // A run that paused its node or took it off stage ends the catch-up.
                if (hold && (!hold->isRunning() || hold->isPaused())) break;
            }
            continue;
        }
        if (e->dead) continue;
        if (e->repeat != kRepeatForever && e->runs++ >= e->repeat) retire(e);
    }
    if (outer) {
        updating_ = false;
        std::erase_if(entries_, [](auto& e) { return e->dead; });
        dead_ = 0;
    }
}

}  // namespace engine
