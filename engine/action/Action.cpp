/*
 * Runs actions from two books of the same entries: running_ gives the stepping order, byTarget_
 * finds one node's live actions without a scan. Taking an action away marks its entry dead and
 * drops it from byTarget_ at once, while its slot in running_ waits for a sweep, so update() can
 * walk that list by index while actions add or remove others. dead_ counts the waiting slots and
 * must match them.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration goes straight to 1 instead of dividing by it. With 0.5 seconds and steps of
    // 0.2 the fractions are 0.4, 0.8 and then 1, clamped from 1.2.
    update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

void ActionManager::addAction(ActionPtr action, Node* target, bool /*paused*/) {
    if (!action || !target) return;
    target->noteBound();
    auto r = std::make_shared<Running>();
    r->action = action;
    r->target = target;
    // The weak owner lets update() notice a node that has gone; the raw pointer serves as the
    // map's key.
    r->owner = target->weak_from_this();
    running_.push_back(r);
    byTarget_[target].push_back(r);
    action->startWithTarget(target);
}

void ActionManager::retire(const RunningPtr& r) {
    if (r->dead) return;
    r->dead = true;
    ++dead_;
    auto it = byTarget_.find(r->target);
    if (it == byTarget_.end()) return;
    std::erase(it->second, r);
    if (it->second.empty()) byTarget_.erase(it);
}

std::vector<ActionManager::RunningPtr> ActionManager::takeTarget(const Node* target) {
    std::vector<RunningPtr> taken;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return taken;
    taken = std::move(it->second);
    byTarget_.erase(it);
    // Marked before the caller stops any, so a stop() that removes actions again finds these
    // already dead.
    for (auto& r : taken) r->dead = true;
    dead_ += taken.size();
    return taken;
}

void ActionManager::compact() {
    // Dead entries are swept once they are half the list: removing one stays cheap however many run.
    if (updating_ || dead_ * 2 < running_.size()) return;
    std::erase_if(running_, [](auto& r) { return r->dead; });
    dead_ = 0;
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < running_.size(); ++i) {
        RunningPtr r = running_[i];
        if (!r->dead && r->action.get() == action) {
            retire(r);
            r->action->stop();
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    const std::vector<RunningPtr> taken = takeTarget(target);
    for (auto& r : taken) r->action->stop();
    if (!taken.empty()) compact();
}

void ActionManager::forgetTarget(const Node* target) {
    // Called for every node that goes: most run no action.
    const std::vector<RunningPtr> taken = takeTarget(target);
    for (auto& r : taken) r->action->Action::stop();  // only clears the target pointer
    if (!taken.empty()) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (const RunningPtr& r : it->second)
        if (r->action->getTag() == tag) {
            // retire() erases from the very list being walked, so the entry needs its own
            // reference and the loop must end here.
            RunningPtr hold = r;
            retire(hold);
            hold->action->stop();
            break;
        }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (const RunningPtr& r : it->second)
        if (r->action->getTag() == tag) return r->action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : it->second.size();
}

size_t ActionManager::totalRunning() const { return running_.size() - dead_; }

void ActionManager::removeAll() {
    // No stop() is called here, so the actions don't get to restore anything on their nodes.
    for (auto& r : running_) r->dead = true;
    byTarget_.clear();
    dead_ = running_.size();
    compact();
}

void ActionManager::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    // Fixed before the loop: an action added during the pass takes its first step in a later one.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Running> r = running_[i];
        if (r->dead) continue;
        std::shared_ptr<Node> hold = r->owner.lock();
        if (!hold) {
            retire(r);
            continue;
        }
        if (!hold->isRunning() || hold->isPaused()) continue;
        ActionPtr a = r->action;  // the action may be removed from inside its own step
        a->step(dt);
        // An action removed during its own step is dead already and is not finished again here.
        if (!r->dead && a->isDone()) {
            retire(r);
            a->stop();
        }
    }
    // Only the outermost pass sweeps, since an inner one would shift entries under the outer
    // index.
    if (outer) {
        updating_ = false;
        std::erase_if(running_, [](auto& r) { return r->dead; });
        dead_ = 0;
    }
}

}  // namespace engine
