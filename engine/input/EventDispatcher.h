// Dispatches touches to listeners: fixed negative priorities first, then scene-graph listeners
// from the top-most drawn node down, then fixed positive priorities.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    // The listener lives while the node does and waits while the node is off stage.
    void addListenerWithSceneGraphPriority(const TouchListenerPtr& l, Node* node);
    // priority must not be 0; such listeners receive touches whatever their node's visibility.
    void addListenerWithFixedPriority(const TouchListenerPtr& l, int priority);
    void removeListener(const TouchListenerPtr& l);
    void removeListenersForNode(const Node* node);

    void addKeyListener(const KeyListenerPtr& l, Node* node);
    void addKeyListenerWithFixedPriority(const KeyListenerPtr& l, int priority);
    void removeKeyListener(const KeyListenerPtr& l);

    void dispatchTouch(TouchPhase phase, Touch& touch);
    // Delivers the back key to the first listener in priority order.
    void dispatchBack();

    // Touch bookkeeping for the platform: one call per SDL or injected event, in design points.
    void touchDown(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchUp(int id, Vec2 p);
    void touchCancel(int id);

    void setTextInputTarget(TextInputTarget* t) { textTarget_ = t; }
    TextInputTarget* textInputTarget() const { return textTarget_; }

    void removeAll();
    size_t listenerCount() const { return touch_.size(); }

private:
    // The delivery order, sorted again only after listeners or the tree changed.
    const std::vector<TouchListenerPtr>& ordered(Node* root);
    void drop(const TouchListenerPtr& l);
    void add(const TouchListenerPtr& l);
    std::vector<TouchListenerPtr> touch_;
    std::unordered_map<const Node*, std::vector<TouchListenerPtr>> byNode_;
    std::vector<TouchListenerPtr> order_;
    std::vector<TouchListenerPtr> added_;  // since the order was last made
    // The delivery order cut into runs: plain runs of listeners, and blocks of listeners under
    // the children of a node that keeps its children's touches inside their boxes. A touch is
    // offered only to the children of a block whose box holds it.
    struct Block {
        std::weak_ptr<Node> container;
        struct Child {
            const Node* node;
            size_t begin, end;  // in order_
            Rect box;           // in the container's space
            bool prunable;
        };
        std::vector<Child> children;
        std::vector<size_t> byBottom;  // prunable children, lowest box first
        std::vector<size_t> always;    // children offered every touch
        float tallest = 0;
        unsigned long geometry = 0;
        bool read = false;
    };
    struct Run {
        size_t begin, end;
        int block;  // -1: a plain run
    };
    void cutIntoRuns();
    void offer(Block& b, Vec2 world, std::vector<TouchListenerPtr>& out);
    std::vector<Run> runs_;
    std::vector<Block> blocks_;
    std::vector<size_t> picked_;
    bool orderValid_ = false;
    bool orderBuilt_ = false;  // order_ holds an order to start from
    const Node* orderRoot_ = nullptr;
    unsigned long orderTreeVersion_ = 0;
    // Per touch id, the listeners that claimed it: later phases go to these only.
    std::unordered_map<int, std::vector<TouchListenerPtr>> claims_;
    std::vector<KeyListenerPtr> keys_;
    std::vector<Touch> active_;
    unsigned nextOrder_ = 0;
    TextInputTarget* textTarget_ = nullptr;
};

}  // namespace engine
