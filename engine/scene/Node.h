// The scene-graph node: a tree with z-order, transforms, cascading opacity and colour,
// enter/exit hooks, actions and scheduled callbacks bound to the node's lifetime.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Action;
class Node;
class Renderer;
class Scene;
using NodePtr = std::shared_ptr<Node>;

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The class name as written in code; the tree dump shows it.
    virtual const char* typeName() const { return "Node"; }

    // --- tree ---
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZ);
    void addChild(const NodePtr& child, int localZ, int tag);
    void addChild(const NodePtr& child, int localZ, const std::string& name);
    // Just before `sibling` (a child of this node), at its z-order: a list keeps the rows it makes
    // late in their places. Without a sibling, as addChild.
    void addChildBefore(const NodePtr& child, Node* sibling);
    // A node whose children are made when they are needed (a long list) makes the one that will
    // carry `name` and returns it; null when it has none such. Name lookups ask it on a miss.
    virtual Node* childOnDemand(const std::string& /*name*/) { return nullptr; }
    // A node that scrolls what it holds (a list) scrolls so that `item`, a child of its content,
    // is in view.
    virtual void revealChild(Node* /*item*/) {}
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in drawing order: local z, then order of arrival.
    const std::vector<NodePtr>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    NodePtr getChildByTag(int tag) const;
    NodePtr getChildByName(const std::string& name) const;
    void reorderChild(Node* child, int localZ);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    Scene* getScene() const;
    bool isRunning() const { return running_; }
    NodePtr self() { return shared_from_this(); }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- geometry (parent space, y up) ---
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        settleContent();
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }
    virtual void setContentSize(Size s);
    Size getContentSize() const {
        settleContent();
        return size_;
    }
    // Scenes and layers sit with their origin at their position whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Opacity and colour multiply down the tree when cascading is on (the default).
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Relative to the anchor point rather than the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The node's box in its parent's space.
    Rect getBoundingBox() const;
    // The node's box in world space (the axis-aligned hull of its transformed corners).
    Rect getWorldBoundingBox() const;
    // True when the world point falls inside the node's own (transformed) content rectangle.
    bool hitTest(Vec2 world) const;

    // --- lifecycle ---
    // onEnter runs after the children have entered; onExit runs before they exit.
    virtual void onEnter() {}
    virtual void onExit() {}
    void setOnEnterCallback(std::function<void()> fn) { onEnterCb_ = std::move(fn); }
    void setOnExitCallback(std::function<void()> fn) { onExitCb_ = std::move(fn); }
    // Stops actions and scheduled callbacks of this node and its subtree.
    void cleanup();

    // --- scheduling, bound to this node: paused while off stage, gone with the node ---
    virtual void update(float /*dt*/) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Explicit pause of this node's actions and callbacks (also while off stage).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ---
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ---
    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor);
    // Draws this node's own content; `world` maps its content space to design space.
    virtual void draw(Renderer& /*r*/, const Affine& /*world*/) {}
    // Out-of-view culling. Off: this node is always drawn, and as the child of a container
    // below it is never skipped whole (for a child whose own children reach outside its box).
    void setCullingEnabled(bool on);
    bool isCullingEnabled() const { return culling_; }
    // The children keep their drawing and their touches inside their own boxes, so a child whose
    // box is out of view is skipped with all it holds (the content of scroll views), and a touch
    // outside a child's box is not offered to anything it holds.
    void setChildrenContained(bool on) { childrenContained_ = on; }
    bool areChildrenContained() const { return childrenContained_; }
    // Drawn with its origin on a whole device pixel (moved by less than one): a scrolled list's
    // content then moves by whole pixels, every part of it by the same number, and the renderer
    // can move the pixels it kept. Where it is and what it hits are unchanged.
    void setDrawnOnWholePixels(bool on) { wholePixels_ = on; }
    uint8_t drawOpacity() const { return drawOpacity_; }
    Color3B drawColor() const { return drawColor_; }

    // --- tree dump: one line of this node's extra facts (frame, text, ...) ---
    virtual std::string describe() const { return {}; }
    std::string dumpTree(int depth = 0) const;

    // Number of nodes that are alive (for leak checks in tests).
    static long liveCount();
    // Changes whenever a node that carries a touch listener, or holds one below it, joins, leaves
    // or moves within a scene's tree: what the touch order depends on. Other changes (a mark
    // moved from row to row, a picture replaced) leave it, so a long list of listening rows is
    // not sorted again after them.
    static unsigned long treeVersion();

protected:
    // Visits children in order; nodes that clip override visit-time hooks.
    virtual void visitChildren(Renderer& r, const Affine& world);
    virtual void beforeChildren(Renderer& /*r*/, const Affine& /*world*/) {}
    virtual void afterChildren(Renderer& /*r*/) {}
    // Where draw() puts pixels, in content space; false when that is not known (never culled).
    virtual bool drawBounds(Rect& /*out*/) const { return false; }
    void markTransformDirty() { geometryChanged(); }
    // The content changed in a way that decides its size (a text, its font): it is laid out once,
    // by layoutContent, before anything reads the size, the box or the transform, so a node set
    // many times in a row (built from a layout, then filled) lays out once.
    void contentChanged() { contentStale_ = true; }
    // Works the content out after changes and sets the content size.
    virtual void layoutContent() {}
    void settleContent() const {
        // Nodes are only ever made non-const (create), so laying out from a reader is sound.
        if (contentStale_) const_cast<Node*>(this)->settleNow();
    }

private:
    friend class Director;
    friend class EventDispatcher;
    friend class ActionManager;
    friend class Scheduler;
    void enterTree();
    void exitTree();
    // exitTree for a node its caller holds (a child, from its parent's copy of the children).
    void exitHeld();
    void settleNow();
    // An action or a scheduled callback is being bound to it: only such nodes, and the parts of the
    // tree that hold them, are looked up and walked when they go.
    void noteBound();
    void visitNode(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor,
                   bool asContainedChild);
    void drawInView(Renderer& r, const Affine& world);
    void insertChild(const NodePtr& child, int localZ);
    // A transform or size changed: the parent that holds its children in their boxes hears of it.
    void geometryChanged();
    void detachChild(size_t index, bool cleanup);
    // This node or one below it has a listener bound to it (or had one).
    bool holdsListener() const;

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    int localZ_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0, skewX_ = 0, skewY_ = 0;
    mutable Affine local_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    uint8_t drawOpacity_ = 255;
    Color3B drawColor_;

    bool culling_ = true;
    bool childrenContained_ = false;
    bool wholePixels_ = false;
    unsigned long childGeometry_ = 0;  // changes when a child's box changes (contained children only)
    bool hasListeners_ = false;  // the dispatcher holds a listener for it
    bool contentStale_ = false;
    bool bound_ = false;     // an action or a scheduled callback was bound to it once
    size_t boundBelow_ = 0;  // nodes with bound_ in this subtree, itself included

    bool running_ = false;
    bool exiting_ = false;  // inside its own exit handlers
    bool paused_ = false;
    bool updateScheduled_ = false;
    std::function<void()> onEnterCb_, onExitCb_;
};

// Casts a node to a derived type; null when it is something else.
template <typename T>
T* nodeAs(Node* n) {
    return dynamic_cast<T*>(n);
}

// Scrolls every list that holds the node so that it is in view, as a player would before
// touching it.
void bringIntoView(Node* node);

}  // namespace engine
