#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Draw order of every running node: a higher index is drawn later, so it is on top.
void indexDrawOrder(const Node* n, std::unordered_map<const Node*, int>& out, int& next) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) indexDrawOrder(kids[i].get(), out, next);
    out[n] = next++;
    for (; i < kids.size(); ++i) indexDrawOrder(kids[i].get(), out, next);
}
}  // namespace

void EventDispatcher::add(const TouchListenerPtr& l) {
    l->order_ = nextOrder_++;
    l->registered_ = true;
    l->slot_ = touch_.size();
    touch_.push_back(l);
    added_.push_back(l);
    if (l->node_) {
        byNode_[l->node_].push_back(l);
        l->node_->hasListeners_ = true;
    }
    orderValid_ = false;
}

void EventDispatcher::drop(const TouchListenerPtr& l) {
    l->registered_ = false;
    l->claimed_.clear();  // a listener added again later must not get the end of an old touch
    size_t at = l->slot_;
    if (at < touch_.size() && touch_[at] == l) {
        if (at + 1 != touch_.size()) {
            touch_[at] = std::move(touch_.back());
            touch_[at]->slot_ = at;
        }
        touch_.pop_back();
    }
    orderValid_ = false;
}

void EventDispatcher::addListenerWithSceneGraphPriority(const TouchListenerPtr& l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->nodeRef_ = node->weak_from_this();
    l->fixedPriority_ = 0;
    add(l);
}

void EventDispatcher::addListenerWithFixedPriority(const TouchListenerPtr& l, int priority) {
    if (!l || l->registered_) return;
    l->node_ = nullptr;
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    add(l);
}

void EventDispatcher::removeListener(const TouchListenerPtr& l) {
    if (!l) return;
    if (!l->registered_) {
        l->claimed_.clear();
        return;
    }
    if (l->node_)
        if (auto it = byNode_.find(l->node_); it != byNode_.end()) {
            std::erase(it->second, l);
            if (it->second.empty()) byNode_.erase(it);
        }
    drop(l);
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    if (auto it = byNode_.find(node); it != byNode_.end()) {
        std::vector<TouchListenerPtr> mine = std::move(it->second);
        byNode_.erase(it);
        for (auto& l : mine)
            if (l->registered_) drop(l);
    }
    if (!keys_.empty()) std::erase_if(keys_, [&](const KeyListenerPtr& l) { return l->node_ == node; });
}

void EventDispatcher::addKeyListener(const KeyListenerPtr& l, Node* node) {
    if (!l || !node) return;
    node->hasListeners_ = true;
    l->node_ = node;
    l->nodeRef_ = node->weak_from_this();
    l->order_ = nextOrder_++;
    keys_.push_back(l);
}

void EventDispatcher::addKeyListenerWithFixedPriority(const KeyListenerPtr& l, int priority) {
    if (!l) return;
    l->node_ = nullptr;
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    l->order_ = nextOrder_++;
    keys_.push_back(l);
}

void EventDispatcher::removeKeyListener(const KeyListenerPtr& l) { std::erase(keys_, l); }

namespace {
// Where a node is drawn: the (z, arrival) of each node on the way down from the root, which is
// the order children are kept in.
struct DrawPath {
    std::vector<std::pair<int, unsigned>> steps;
};

// True when a is drawn after b (so it is on top).
bool drawnAfter(const DrawPath& a, const DrawPath& b) {
    size_t n = std::min(a.steps.size(), b.steps.size());
    for (size_t i = 0; i < n; ++i)
        if (a.steps[i] != b.steps[i]) return a.steps[i] > b.steps[i];
    if (a.steps.size() == b.steps.size()) return false;
    // One is the other's ancestor: a node draws after its negative-z children, before the rest.
    if (a.steps.size() < b.steps.size()) return b.steps[n].first < 0;
    return a.steps[n].first >= 0;
}

struct Keyed {
    TouchListenerPtr l;
    int band;  // fixed negative, scene graph, fixed positive
    DrawPath path;
};
}  // namespace

const std::vector<TouchListenerPtr>& EventDispatcher::ordered(Node* root) {
    const bool sameTree = orderRoot_ == root && orderTreeVersion_ == Node::treeVersion();
    if (orderValid_ && sameTree) return order_;
    // Its place in the order; false for a listener on a node that is not on `root`.
    const auto keyOf = [root](const TouchListenerPtr& l, Keyed& k) {
        k = {l, 0, {}};
        if (!l->node_) {
            k.band = l->fixedPriority_ < 0 ? -1 : 1;
            return true;
        }
        const Node* n = l->node_;
        for (; n->getParent(); n = n->getParent()) k.path.steps.push_back({n->getLocalZOrder(), n->arrival_});
        if (n != root) return false;
        std::reverse(k.path.steps.begin(), k.path.steps.end());
        return true;
    };
    // Fixed negative, then scene graph (top-most first), then fixed positive; ties by arrival.
    const auto deliveredBefore = [](const Keyed& a, const Keyed& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.band != 0) {
            if (a.l->fixedPriority_ != b.l->fixedPriority_) return a.l->fixedPriority_ < b.l->fixedPriority_;
            return a.l->order_ < b.l->order_;
        }
        if (drawnAfter(a.path, b.path)) return true;
        if (drawnAfter(b.path, a.path)) return false;
        return a.l->order_ > b.l->order_;  // on one node, the newest listener first
    };
    std::vector<TouchListenerPtr> expired;
    for (auto& l : touch_)
        if (l->node_ && l->nodeRef_.expired()) expired.push_back(l);
    for (auto& l : expired) removeListener(l);
    if (sameTree && orderBuilt_) {
        // Only listeners came and went (a spinner's blocker, a pop-up's buttons): the rest keep
        // their order, and each new one is placed by a search, not by sorting them all again.
        std::unordered_set<const TouchListener*> fresh;
        for (auto& l : added_) fresh.insert(l.get());
        std::erase_if(order_, [&](const TouchListenerPtr& l) { return !l->registered_ || fresh.count(l.get()); });
        Keyed k, other;
        for (auto& l : added_) {
            if (!l->registered_ || !fresh.erase(l.get()) || !keyOf(l, k)) continue;
            auto at = std::upper_bound(order_.begin(), order_.end(), k, [&](const Keyed& a, const TouchListenerPtr& b) {
                keyOf(b, other);
                return deliveredBefore(a, other);
            });
            order_.insert(at, l);
        }
    } else {
        std::vector<Keyed> keyed;
        keyed.reserve(touch_.size());
        Keyed k;
        for (auto& l : touch_)
            if (keyOf(l, k)) keyed.push_back(std::move(k));
        std::sort(keyed.begin(), keyed.end(), deliveredBefore);
        order_.clear();
        for (auto& e : keyed) order_.push_back(e.l);
    }
    added_.clear();
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->rank_ = i;
    cutIntoRuns();
    orderValid_ = true;
    orderBuilt_ = true;
    orderRoot_ = root;
    orderTreeVersion_ = Node::treeVersion();
    return order_;
}

void EventDispatcher::cutIntoRuns() {
    runs_.clear();
    blocks_.clear();
    const Node* lastContainer = nullptr;
    for (size_t i = 0; i < order_.size(); ++i) {
        // The outermost ancestor that holds its children's touches in their boxes, and the child
        // of it on the way down: a child's listeners are neighbours in draw order.
        const Node* container = nullptr;
        const Node* child = nullptr;
        if (const Node* n = order_[i]->node_)
            for (const Node* p = n->getParent(); p; n = p, p = p->getParent())
                if (p->childrenContained_) {
                    container = p;
                    child = n;
                }
        if (!container) {
            if (runs_.empty() || runs_.back().block >= 0) runs_.push_back({i, i, -1});
            runs_.back().end = i + 1;
            lastContainer = nullptr;
            continue;
        }
        if (container != lastContainer || runs_.empty() || runs_.back().block < 0) {
            Block b;
            b.container = const_cast<Node*>(container)->weak_from_this();
            blocks_.push_back(std::move(b));
            runs_.push_back({i, i, int(blocks_.size() - 1)});
            lastContainer = container;
        }
        runs_.back().end = i + 1;
        auto& kids = blocks_.back().children;
        if (kids.empty() || kids.back().node != child) kids.push_back({child, i, i, {}, false});
        kids.back().end = i + 1;
    }
}

void EventDispatcher::offer(Block& b, Vec2 world, std::vector<TouchListenerPtr>& out) {
    auto all = [&] {
        for (auto& c : b.children) out.insert(out.end(), order_.begin() + long(c.begin), order_.begin() + long(c.end));
    };
    std::shared_ptr<Node> container = b.container.lock();
    if (!container) return all();
    if (!b.read || b.geometry != container->childGeometry_) {
        // Boxes in the container's space do not move when it scrolls: read again only when a
        // child moved or changed size.
        b.byBottom.clear();
        b.always.clear();
        b.tallest = 0;
        for (size_t k = 0; k < b.children.size(); ++k) {
            auto& c = b.children[k];
            const Size size = c.node->getContentSize();
            // As in drawing: a box of no size says nothing about where its children are.
            c.prunable = c.node->culling_ && size.width > 0 && size.height > 0;
            if (!c.prunable) {
                b.always.push_back(k);
                continue;
            }
            c.box = c.node->getBoundingBox();
            b.tallest = std::max(b.tallest, c.box.size.height);
            b.byBottom.push_back(k);
        }
        std::sort(b.byBottom.begin(), b.byBottom.end(),
                  [&](size_t x, size_t y) { return b.children[x].box.minY() < b.children[y].box.minY(); });
        b.geometry = container->childGeometry_;
        b.read = true;
    }
    const Vec2 p = container->convertToNodeSpace(world);
    // A point of slack: a box's edge still takes the touch it would have taken.
    constexpr float kSlack = 1;
    picked_.assign(b.always.begin(), b.always.end());
    auto above = std::upper_bound(b.byBottom.begin(), b.byBottom.end(), p.y + kSlack,
                                  [&](float y, size_t k) { return y < b.children[k].box.minY(); });
    for (auto it = above; it != b.byBottom.begin();) {
        const Rect& box = b.children[*--it].box;
        if (box.minY() < p.y - b.tallest - kSlack) break;
        if (p.x >= box.minX() - kSlack && p.x <= box.maxX() + kSlack && p.y <= box.maxY() + kSlack) picked_.push_back(*it);
    }
    std::sort(picked_.begin(), picked_.end());
    for (size_t k : picked_) {
        const auto& c = b.children[k];
        out.insert(out.end(), order_.begin() + long(c.begin), order_.begin() + long(c.end));
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch& touch) {
    Scene* scene = Director::instance().getRunningScene();
    // Delivered from a copy: handlers may add and remove listeners while it runs.
    std::vector<TouchListenerPtr> list;
    if (phase == TouchPhase::Began) {
        ordered(scene);
        for (const Run& run : runs_) {
            if (run.block < 0)
                list.insert(list.end(), order_.begin() + long(run.begin), order_.begin() + long(run.end));
            else
                offer(blocks_[size_t(run.block)], touch.location, list);
        }
    } else {
        auto it = claims_.find(touch.id);
        if (it != claims_.end()) {
            const auto& order = ordered(scene);
            for (auto& l : it->second)
                if (l->registered_ && l->rank_ < order.size() && order[l->rank_] == l) list.push_back(l);
            std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a->rank_ < b->rank_; });
        }
    }
    TouchEvent event;
    for (auto& l : list) {
        if (!l->registered_) continue;
        std::shared_ptr<Node> hold = l->nodeRef_.lock();
        if (l->node_ && (!hold || !l->node_->isRunning())) continue;
        // Called through copies: a handler may replace or clear itself while it runs.
        if (phase == TouchPhase::Began) {
            if (!l->enabled || !l->onTouchBegan) continue;
            auto began = l->onTouchBegan;
            if (began(touch, event)) {
                if (l->claimed_.insert(touch.id).second) claims_[touch.id].push_back(l);
                if (l->swallow) break;
            }
        } else {
            if (!l->claimed_.count(touch.id)) continue;
            if (phase != TouchPhase::Moved) l->claimed_.erase(touch.id);
            auto fn = phase == TouchPhase::Moved ? l->onTouchMoved
                       : phase == TouchPhase::Ended ? l->onTouchEnded
                                                    : l->onTouchCancelled;
            if (fn) fn(touch, event);
            if (l->swallow) break;
        }
        if (event.isStopped()) break;
    }
    // Listeners that did not get this end (a swallowing one above them, or a stopped event) forget it.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        if (auto it = claims_.find(touch.id); it != claims_.end()) {
            std::vector<TouchListenerPtr> claimed = std::move(it->second);
            claims_.erase(it);
            for (auto& l : claimed) l->claimed_.erase(touch.id);
        }
    }
}

void EventDispatcher::dispatchBack() {
    Scene* scene = Director::instance().getRunningScene();
    std::unordered_map<const Node*, int> drawIndex;
    int next = 0;
    if (scene) indexDrawOrder(scene, drawIndex, next);
    std::erase_if(keys_, [](const KeyListenerPtr& l) { return l->node_ && l->nodeRef_.expired(); });
    KeyListenerPtr best;
    long bestRank = 0;
    for (auto& l : keys_) {
        long rank;
        if (l->node_) {
            auto it = drawIndex.find(l->node_);
            if (it == drawIndex.end() || !l->node_->isRunning()) continue;
            rank = 1000000L - it->second;
        } else {
            rank = l->fixedPriority_ < 0 ? l->fixedPriority_ : 2000000L + l->fixedPriority_;
        }
        if (!best || rank < bestRank) {
            best = l;
            bestRank = rank;
        }
    }
    if (best && best->onBack) {
        auto hold = best->nodeRef_.lock();
        auto keep = best;
        keep->onBack();
    }
}

void EventDispatcher::touchDown(int id, Vec2 p) {
    std::erase_if(active_, [&](const Touch& t) { return t.id == id; });
    Touch t;
    t.id = id;
    t.location = t.previous = t.start = p;
    active_.push_back(t);
    Touch copy = t;
    dispatchTouch(TouchPhase::Began, copy);
}

void EventDispatcher::touchMove(int id, Vec2 p) {
    for (auto& t : active_)
        if (t.id == id) {
            t.previous = t.location;
            t.location = p;
            Touch copy = t;
            dispatchTouch(TouchPhase::Moved, copy);
            return;
        }
}

void EventDispatcher::touchUp(int id, Vec2 p) {
    for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i].id == id) {
            Touch t = active_[i];
            active_.erase(active_.begin() + i);
            t.previous = t.location;
            t.location = p;
            dispatchTouch(TouchPhase::Ended, t);
            return;
        }
}

void EventDispatcher::touchCancel(int id) {
    for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i].id == id) {
            Touch t = active_[i];
            active_.erase(active_.begin() + i);
            dispatchTouch(TouchPhase::Cancelled, t);
            return;
        }
}

void EventDispatcher::removeAll() {
    for (auto& l : touch_) l->registered_ = false;
    touch_.clear();
    byNode_.clear();
    order_.clear();
    added_.clear();
    orderBuilt_ = false;
    runs_.clear();
    blocks_.clear();
    orderValid_ = false;
    claims_.clear();
    keys_.clear();
    active_.clear();
    textTarget_ = nullptr;
}

}  // namespace engine
