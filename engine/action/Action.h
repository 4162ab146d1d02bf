// Timed actions on nodes. An action is started on one target, stepped by the action manager
// each frame, and dropped when done or when its target is cleaned up.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of the clock.
    virtual void step(float dt) = 0;
    // Sets the action at its fraction t of 0..1.
    virtual void update(float /*t*/) {}
    virtual std::shared_ptr<Action> clone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};
using ActionPtr = std::shared_ptr<Action>;

// An action with a duration. Its time starts when it is run: the first step already counts.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    virtual std::shared_ptr<FiniteTimeAction> reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};
using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
    }
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float /*dt*/) override {
        done_ = true;
        update(1);
    }

protected:
    bool done_ = false;
};

// Steps every running action. Actions of a paused or off-stage target wait.
class ActionManager {
public:
    void addAction(ActionPtr action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // For a target being destroyed: drops its actions without their stop(), which would reach
    // into the parts of the target already gone.
    void forgetTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    size_t totalRunning() const;
    void removeAll();
    void update(float dt);

private:
    struct Running {
        ActionPtr action;
        const Node* target;
        std::weak_ptr<Node> owner;
        bool dead = false;
    };
    using RunningPtr = std::shared_ptr<Running>;
    // In the order added: the order actions step in.
    std::vector<RunningPtr> running_;
    // Each target's live actions, in the order added: a screen of thousands of fading nodes
    // closed at once must not scan every action for each node.
    std::unordered_map<const Node*, std::vector<RunningPtr>> byTarget_;
    size_t dead_ = 0;
    bool updating_ = false;
    // Marks it dead and drops it from its target's list.
    void retire(const RunningPtr& r);
    // Takes a target's live actions out, each marked dead.
    std::vector<RunningPtr> takeTarget(const Node* target);
    void compact();
};

}  // namespace engine
