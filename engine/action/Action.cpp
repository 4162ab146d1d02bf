#include "engine/action/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

void ActionManager::addAction(ActionPtr action, Node* target, bool /*paused*/) {
    if (!action || !target) return;
    auto r = std::make_shared<Running>();
    r->action = action;
    r->target = target;
    r->owner = target->weak_from_this();
    running_.push_back(r);
    action->startWithTarget(target);
}

void ActionManager::compact() {
    if (!updating_) std::erase_if(running_, [](auto& r) { return r->dead; });
}

void ActionManager::removeAction(Action* action) {
    for (auto& r : running_)
        if (!r->dead && r->action.get() == action) {
            r->dead = true;
            r->action->stop();
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    bool found = false;
    for (auto& r : running_)
        if (!r->dead && r->target == target) {
            r->dead = found = true;
            r->action->stop();
        }
    if (found) compact();
}

void ActionManager::forgetTarget(const Node* target) {
    // Called for every node that goes: most run no action.
    bool found = false;
    for (auto& r : running_)
        if (!r->dead && r->target == target) {
            r->dead = found = true;
            r->action->Action::stop();  // only clears the target pointer
        }
    if (found) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& r : running_)
        if (!r->dead && r->target == target && r->action->getTag() == tag) {
            r->dead = true;
            r->action->stop();
            break;
        }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& r : running_)
        if (!r->dead && r->target == target && r->action->getTag() == tag) return r->action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    return std::count_if(running_.begin(), running_.end(),
                         [&](auto& r) { return !r->dead && r->target == target; });
}

size_t ActionManager::totalRunning() const {
    return std::count_if(running_.begin(), running_.end(), [](auto& r) { return !r->dead; });
}

void ActionManager::removeAll() {
    for (auto& r : running_) r->dead = true;
    compact();
}

void ActionManager::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Running> r = running_[i];
        if (r->dead) continue;
        std::shared_ptr<Node> hold = r->owner.lock();
        if (!hold) {
            r->dead = true;
            continue;
        }
        if (!hold->isRunning() || hold->isPaused()) continue;
        ActionPtr a = r->action;  // the action may be removed from inside its own step
        a->step(dt);
        if (!r->dead && a->isDone()) {
            r->dead = true;
            a->stop();
        }
    }
    if (outer) {
        updating_ = false;
        std::erase_if(running_, [](auto& r) { return r->dead; });
    }
}

}  // namespace engine
