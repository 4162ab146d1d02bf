// Touches and the listeners that receive them, one touch at a time.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "engine/base/Types.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design points (world space)
    Vec2 previous;
    Vec2 start;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    Vec2 getDelta() const { return location - previous; }
};

// Handed to every listener of one touch phase; stopPropagation keeps it from lower listeners.
class TouchEvent {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }
    // Return true to claim the touch: only a claiming listener gets its moved/ended/cancelled.
    std::function<bool(Touch&, TouchEvent&)> onTouchBegan;
    std::function<void(Touch&, TouchEvent&)> onTouchMoved;
    std::function<void(Touch&, TouchEvent&)> onTouchEnded;
    std::function<void(Touch&, TouchEvent&)> onTouchCancelled;
    // Swallowing: once claimed, the touch reaches no listener below this one.
    void setSwallowTouches(bool s) { swallow = s; }
    bool isSwallowTouches() const { return swallow; }
    void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }

    bool swallow = false;
    bool enabled = true;

private:
    friend class EventDispatcher;
    std::set<int> claimed_;
    Node* node_ = nullptr;          // scene-graph priority when set
    std::weak_ptr<Node> nodeRef_;
    int fixedPriority_ = 0;
    unsigned order_ = 0;
    bool registered_ = false;
    size_t slot_ = 0;     // place in the dispatcher's list, for removal in constant time
    size_t rank_ = 0;     // place in the dispatcher's delivery order
};
using TouchListenerPtr = std::shared_ptr<TouchListener>;

// The back key (Escape on desktop).
class KeyListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }
    std::function<void()> onBack;

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    std::weak_ptr<Node> nodeRef_;
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};
using KeyListenerPtr = std::shared_ptr<KeyListener>;

// Typed text goes to the one focused target (an edit box).
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // Everything typed so far goes, as select-all and delete would take it.
    virtual void clearText() = 0;
    // Return, enter or the keyboard closing.
    virtual void finishInput() {}
};

}  // namespace engine
