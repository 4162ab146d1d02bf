/*
 * Keeps the node tree sorted and linked, carries enter, exit and cleanup through it, works out
 * transforms, and draws it. Children sit in children_ by ascending z, and insertion, reordering
 * and drawing all lean on that order. Handlers run in the middle of tree changes, so the code
 * holds references, walks copies of child lists and checks parent_ and running_ again after each
 * call out. Size and transform are lazy: setters raise flags, and readers settle the content
 * before they use the cached matrix. Actions and callbacks are handed to the Director's managers
 * with the node as their target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
long gLiveNodes = 0;
// One counter for all nodes, so arrival numbers can be compared across parents.
unsigned gArrival = 0;
unsigned long gTreeVersion = 0;
constexpr float kPi = 3.14159265358979f;

// Runs fn over a copy of the children, so handlers may change the list; small lists are copied
// onto the stack (a screen's tree is mostly nodes with a few children).
template <typename Fn>
void forEachChildCopy(const std::vector<NodePtr>& children, Fn fn) {
    // Eight children still fit on the stack; nine go to a vector. Either copy owns a reference, so
    // a child dropped by fn lives until the walk ends. The copy can be out of date by then: an fn
    // that cares must check parent_ itself.
    constexpr size_t kInline = 8;
    if (children.empty()) return;
    if (children.size() > kInline) {
        std::vector<NodePtr> copy = children;
        for (auto& c : copy) fn(c);
        return;
    }
    std::array<NodePtr, kInline> copy;
    size_t n = children.size();
    std::copy(children.begin(), children.end(), copy.begin());
    for (size_t i = 0; i < n; ++i) fn(copy[i]);
}

// Whole numbers lose their decimals and near misses count as whole: 12.004 gives "12", 12.01 gives
// "12.01" and 2.5 gives "2.50".
std::string fmt(float v) {
    char buf[32];
    if (std::fabs(v - std::round(v)) < 0.005f)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() { ++gLiveNodes; }

Node::~Node() {
    --gLiveNodes;
    // Most nodes never had an action, a callback or a listener: a long list frees without lookups.
    if (bound_) {
        Director& d = Director::instance();
        d.scheduler().unscheduleAllFor(this);
        d.actionManager().forgetTarget(this);
    }
    if (hasListeners_) Director::instance().eventDispatcher().removeListenersForNode(this);
    // Someone else may still own a child; its bare parent_ pointer must not outlive this node. No
    // exit handlers run from here.
    for (auto& c : children_) c->parent_ = nullptr;
}

// Counts a node once, however many actions or callbacks follow. The walk starts at the node
// itself, so binding a leaf two levels below the root raises three counters.
void Node::noteBound() {
    if (bound_) return;
    bound_ = true;
    for (Node* n = this; n; n = n->parent_) ++n->boundBelow_;
}

void Node::settleNow() {
    // Cleared before the layout: layoutContent sets the content size, and setContentSize settles
    // first, so a flag still up would call back into here without end.
    contentStale_ = false;
    layoutContent();
}

long Node::liveCount() { return gLiveNodes; }
unsigned long Node::treeVersion() { return gTreeVersion; }

// --- tree ---

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->localZ_ : 0); }

// A refused child leaves the tree as it was. Entering comes last, because enter handlers expect
// the child to be in the list with parent_ set, and enterTree compares parent_ to notice a
// removal.
void Node::addChild(const NodePtr& child, int localZ) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("addChild: node already has a parent, ignored");
        return;
    }
    if (child.get() == this) return;
    insertChild(child, localZ);
    child->parent_ = this;
    if (child->boundBelow_)
        for (Node* n = this; n; n = n->parent_) n->boundBelow_ += child->boundBelow_;
    if (running_) child->enterTree();
}

void Node::addChild(const NodePtr& child, int localZ, int tag) {
    // Set before the add, so the child's enter handlers already see the tag.
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(const NodePtr& child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZ);
}

// Works from the innermost holder outwards. For a row in a content node in a list, n is the row
// and the list is its grandparent, which is asked to reveal it. Other grandparents are asked too,
// and the base revealChild does nothing.
void bringIntoView(Node* node) {
    for (Node* n = node; n && n->getParent(); n = n->getParent())
        if (Node* holder = n->getParent()->getParent()) holder->revealChild(n);
}

void Node::addChildBefore(const NodePtr& child, Node* sibling) {
    auto at = sibling ? std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == sibling; })
                      : children_.end();
    // Every case that cannot be placed before a sibling goes to addChild, which does the refusing
    // and logging; a valid child then lands by its own z.
    if (at == children_.end() || !child || child->parent_ || child.get() == this) {
        addChild(child);
        return;
    }
    // Taking the sibling's z keeps the list sorted, which the binary search in insertChild depends
    // on.
    child->localZ_ = sibling->localZ_;
    child->arrival_ = ++gArrival;
    if (getScene() && child->holdsListener()) ++gTreeVersion;
    children_.insert(at, child);
    child->parent_ = this;
    if (running_) child->enterTree();
}

void Node::insertChild(const NodePtr& child, int localZ) {
    child->localZ_ = localZ;
    child->arrival_ = ++gArrival;
    // Asked of this node, as the child has no link to the tree yet. Reordering also comes through
    // here, so a listening child that changes z changes the version too.
    if (getScene() && child->holdsListener()) ++gTreeVersion;
    // After every child of the same or lower z: ties keep their order of arrival.
    auto it = std::upper_bound(children_.begin(), children_.end(), localZ,
                               [](int z, const NodePtr& c) { return z < c->localZ_; });
    children_.insert(it, child);
}

// The index must be valid and counts only up to the exit handlers, which may shift the list. A
// child that is already gone by then is not erased twice.
void Node::detachChild(size_t index, bool cleanup) {
    NodePtr child = children_[index];  // keeps it alive through its exit handlers
    // Read before the exit handlers run, since they may change both the tree and what the child
    // holds.
    const bool listened = getScene() && child->holdsListener();
    // A node removed from inside its own exit handlers is already leaving.
    if (child->running_ && !child->exiting_) child->exitTree();
    if (cleanup) child->cleanup();
    // Exit handlers may have moved things: find it again, from the end, where a list being
    // emptied takes its children from.
    auto it = std::find(children_.rbegin(), children_.rend(), child);
    if (it != children_.rend()) {
        // A reverse iterator's base lies one past its element, so step on first: for the last of
        // three children, it.base() is end() and std::next(it).base() is the third child.
        children_.erase(std::next(it).base());
        if (child->boundBelow_)
            for (Node* n = this; n; n = n->parent_) n->boundBelow_ -= child->boundBelow_;
    }
    child->parent_ = nullptr;
    if (listened) ++gTreeVersion;
}

bool Node::holdsListener() const {
    if (hasListeners_) return true;
    for (const NodePtr& c : children_)
        if (c->holdsListener()) return true;
    return false;
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = children_.size(); i-- > 0;)
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (auto c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (auto c = getChildByName(name)) removeChild(c.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Exit handlers may remove siblings, so walk a copy; removeChild passes over those already
    // gone. Children that handlers add meanwhile stay.
    std::vector<NodePtr> kids = children_;
    for (auto& c : kids) removeChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (!parent_) return;
    // The parent may own the last reference; this one keeps the node alive until the call returns.
    // Locking the weak pointer gives null, where shared_from_this would throw, for a node no
    // shared_ptr owns.
    auto keep = weak_from_this().lock();
    parent_->removeChild(this, cleanup);
}

NodePtr Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

NodePtr Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Takes the child out and inserts it as a new arrival, so even an unchanged z moves it behind its
// equals: with A and B both at 0, reordering A to 0 gives B, A. It neither exits nor enters.
void Node::reorderChild(Node* child, int localZ) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    NodePtr keep = *it;
    children_.erase(it);
    insertChild(keep, localZ);
}

void Node::setLocalZOrder(int z) {
    // The parent must move it to keep its list sorted. Without a parent the value is stored, and
    // the one-argument addChild uses it later.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZ_ = z;
}

// Null when the topmost ancestor is not a Scene, as in a tree still being built.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- geometry ---

void Node::geometryChanged() {
    transformDirty_ = true;
    // Only a counter moves here; descendants' matrices stay valid, since each is relative to its
    // own parent.
    if (parent_ && parent_->childrenContained_) ++parent_->childGeometry_;
}

void Node::setCullingEnabled(bool on) {
    culling_ = on;
    if (parent_ && parent_->childrenContained_) ++parent_->childGeometry_;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    geometryChanged();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    geometryChanged();
}
void Node::setContentSize(Size s) {
    // What was changed before comes first: a size set after a change is the one that stays.
    settleContent();
    size_ = s;
    geometryChanged();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    geometryChanged();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    geometryChanged();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    geometryChanged();
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    geometryChanged();
}
void Node::setRotation(float d) {
    rotation_ = d;
    geometryChanged();
}
void Node::setSkewX(float d) {
    skewX_ = d;
    geometryChanged();
}
void Node::setSkewY(float d) {
    skewY_ = d;
    geometryChanged();
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned o = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // The first ancestor that does not cascade ends the walk, and those above it no longer
        // count. The node's own flag concerns its children only. Division truncates: 128 under a
        // parent of 128 gives 64.
        if (!p->cascadeOpacity_) break;
        o = o * p->opacity_ / 255;
    }
    return uint8_t(o);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeColor_) break;
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return Color3B(uint8_t(r), uint8_t(g), uint8_t(b));
}

const Affine& Node::getNodeToParentTransform() const {
    // Must precede the dirty check: a pending layout can change the size and so raise
    // transformDirty_.
    settleContent();
    if (!transformDirty_) return local_;
    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Moves the origin, not the anchor, onto the position, while rotation and scale still turn
    // about the anchor. For a 100 by 50 box anchored at its middle this adds (50, 25), which the
    // last step takes off again when nothing is turned or scaled.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Negated because angles are clockwise and y points up.
    float rad = -rotation_ * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    Affine m{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
    if (skewX_ != 0 || skewY_ != 0) {
        Affine skew{1, std::tan(skewY_ * kPi / 180.0f), std::tan(skewX_ * kPi / 180.0f), 1, 0, 0};
        m = m * skew;
    }
    // The rightmost factor applies first: the anchor moves to the origin, is skewed, scaled and
    // rotated there, and then lands on the position.
    if (ap.x != 0 || ap.y != 0) m = m * Affine::translate(-ap.x, -ap.y);
    local_ = m;
    transformDirty_ = false;
    return local_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

Rect Node::getBoundingBox() const {
    // Fetched before size_ is read, since this call settles the content.
    const Affine& local = getNodeToParentTransform();
    return local.hull(Rect(0, 0, size_.width, size_.height));
}
Rect Node::getWorldBoundingBox() const {
    const Affine world = getNodeToWorldTransform();
    return world.hull(Rect(0, 0, size_.width, size_.height));
}

bool Node::hitTest(Vec2 world) const {
    settleContent();
    Vec2 p = convertToNodeSpace(world);
    // Edges count as inside: a 100 by 40 node is hit at (100, 40), and one of no size only at its
    // origin.
    return p.x >= 0 && p.y >= 0 && p.x <= size_.width && p.y <= size_.height;
}

// --- lifecycle ---

void Node::enterTree() {
    auto keep = weak_from_this().lock();
    Node* parentAtStart = parent_;
    // A child's enter handler may take this node off stage (or put it back, entering it anew):
    // then the children that did enter must leave again, and this node must not enter.
    auto takenOff = [&] {
        if (running_) return true;
        if (parent_ == parentAtStart) return false;
        std::vector<NodePtr> entered = children_;
        for (auto& c : entered)
            if (c->parent_ == this && c->running_) c->exitTree();
        return true;
    };
    forEachChildCopy(children_, [this](const NodePtr& c) {
        // A handler may have moved a sibling away or already brought it on stage; such a child is
        // passed over.
        if (c->parent_ == this && !c->running_) c->enterTree();
    });
    if (takenOff()) return;
    // From here on addChild enters new children itself; those added earlier are picked up by the
    // loop below.
    running_ = true;
    // Children added while their siblings entered.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) {
            NodePtr c = children_[i];
            c->enterTree();
            // The handler may have changed the list, so start over: the loop's increment wraps
            // this to 0.
            i = size_t(-1);
        }
    if (onEnterCb_) onEnterCb_();
    // The callback may have taken the node off stage.
    if (running_) onEnter();
}

void Node::exitTree() {
    auto keep = weak_from_this().lock();
    exitHeld();
}

void Node::exitHeld() {
    // Handlers still see the node as running. This flag stops detachChild from starting a second
    // exit when one of them removes the node.
    exiting_ = true;
    onExit();
    if (onExitCb_) onExitCb_();
    running_ = false;
    exiting_ = false;
    // The copy holds each child while it exits.
    forEachChildCopy(children_, [this](const NodePtr& c) {
        if (c->parent_ == this && c->running_) c->exitHeld();
    });
}

void Node::cleanup() {
    // Nothing was ever bound in this subtree: nothing to stop, and a long list of plain rows is
    // not walked.
    if (!boundBelow_) return;
    if (bound_) {
        Director& d = Director::instance();
        d.actionManager().removeAllActionsFromTarget(this);
        d.scheduler().unscheduleAllFor(this);
    }
    // Left set, it would make a later scheduleUpdate return without scheduling anything.
    updateScheduled_ = false;
    forEachChildCopy(children_, [](const NodePtr& c) { c->cleanup(); });
}

// --- scheduling ---

void Node::scheduleUpdate() {
    if (updateScheduled_) return;
    updateScheduled_ = true;
    // The lambda holds a bare pointer, so it must be unscheduled before the node is gone. Take
    // this key off through unscheduleUpdate, which clears the flag as well.
    Director::instance().scheduler().schedule([this](float dt) { update(dt); }, this, 0,
                                              Scheduler::kRepeatForever, 0, "__update");
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    Director::instance().scheduler().unschedule("__update", this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().scheduler().schedule(std::move(fn), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::instance().scheduler().schedule(std::move(fn), this, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    updateScheduled_ = false;
    Director::instance().scheduler().unscheduleAllFor(this);
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- actions ---

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    // Taken before the move empties action. The returned pointer does not own it.
    Action* raw = action.get();
    Director::instance().actionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* a) { Director::instance().actionManager().removeAction(a); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

// --- drawing ---

void Node::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    visitNode(r, parentWorld, parentOpacity, parentColor, false);
}

void Node::visitNode(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor,
                     bool asContainedChild) {
    if (!visible_) return;
    Affine world = parentWorld * getNodeToParentTransform();
    // Children receive the shifted matrix too, so the whole subtree moves together.
    if (wholePixels_) world = r.onWholePixels(world);
    // A box of no size says nothing about where its children are.
    if (asContainedChild && culling_ && size_.width > 0 && size_.height > 0 &&
        r.outOfView(world.hull(Rect(0, 0, size_.width, size_.height))))
        return;
    // Truncating product, as in 200 under 128 giving 100. It is set before the hooks and draw,
    // which can read it through drawOpacity; a node skipped above keeps its previous value.
    drawOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255);
    drawColor_ = Color3B(uint8_t(unsigned(color_.r) * parentColor.r / 255),
                         uint8_t(unsigned(color_.g) * parentColor.g / 255),
                         uint8_t(unsigned(color_.b) * parentColor.b / 255));
    beforeChildren(r, world);
    visitChildren(r, world);
    afterChildren(r);
}

void Node::visitChildren(Renderer& r, const Affine& world) {
    // Without cascading, children start afresh from full opacity and white.
    uint8_t o = cascadeOpacity_ ? drawOpacity_ : 255;
    Color3B c = cascadeColor_ ? drawColor_ : Color3B::white();
    bool contained = childrenContained_ && culling_ && r.cullingEnabled();
    size_t i = 0;
    // Children below z 0 go behind this node's own content. The second loop carries on from the
    // same index, which works because the list is sorted.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visitNode(r, world, o, c, contained);
    drawInView(r, world);
    for (; i < children_.size(); ++i) children_[i]->visitNode(r, world, o, c, contained);
}

void Node::drawInView(Renderer& r, const Affine& world) {
    Rect box;
    // Concerns only the node's own content; its children are visited either way. Without known
    // bounds it is drawn.
    if (culling_ && r.cullingEnabled() && drawBounds(box) && r.outOfView(world.hull(box))) return;
    draw(r, world);
}

// One line per node, two spaces deeper per level, with children in drawing order. Type, z and
// position always show, other facts only when they differ from their defaults. The depth must not
// be negative, as it becomes a string length.
std::string Node::dumpTree(int depth) const {
    std::string out(size_t(depth) * 2, ' ');
    out += typeName();
    if (!name_.empty()) out += " name=\"" + name_ + "\"";
    if (tag_ != -1) out += " tag=" + std::to_string(tag_);
    out += " z=" + std::to_string(localZ_);
    out += " pos=(" + fmt(position_.x) + "," + fmt(position_.y) + ")";
    if (scaleX_ != 1 || scaleY_ != 1)
        out += scaleX_ == scaleY_ ? " scale=" + fmt(scaleX_) : " scale=(" + fmt(scaleX_) + "," + fmt(scaleY_) + ")";
    if (rotation_ != 0) out += " rot=" + fmt(rotation_);
    if (opacity_ != 255) out += " opacity=" + std::to_string(opacity_);
    if (!visible_) out += " visible=false";
    std::string extra = describe();
    if (!extra.empty()) out += " " + extra;
    out += "\n";
    for (auto& c : children_) out += c->dumpTree(depth + 1);
    return out;
}

}  // namespace engine
