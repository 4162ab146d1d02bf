#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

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

void EventDispatcher::addListenerWithSceneGraphPriority(const TouchListenerPtr& l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->nodeRef_ = node->weak_from_this();
    l->fixedPriority_ = 0;
    l->order_ = nextOrder_++;
    l->registered_ = true;
    touch_.push_back(l);
}

void EventDispatcher::addListenerWithFixedPriority(const TouchListenerPtr& l, int priority) {
    if (!l || l->registered_) return;
    l->node_ = nullptr;
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    l->order_ = nextOrder_++;
    l->registered_ = true;
    touch_.push_back(l);
}

void EventDispatcher::removeListener(const TouchListenerPtr& l) {
    if (!l) return;
    l->registered_ = false;
    l->claimed_.clear();
    std::erase(touch_, l);
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    std::erase_if(touch_, [&](const TouchListenerPtr& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->claimed_.clear();  // a listener added again later must not get the end of an old touch
        return true;
    });
    std::erase_if(keys_, [&](const KeyListenerPtr& l) { return l->node_ == node; });
}

void EventDispatcher::addKeyListener(const KeyListenerPtr& l, Node* node) {
    if (!l || !node) return;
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

std::vector<TouchListenerPtr> EventDispatcher::ordered(Node* root) {
    std::unordered_map<const Node*, int> drawIndex;
    int next = 0;
    if (root) indexDrawOrder(root, drawIndex, next);
    std::erase_if(touch_, [](const TouchListenerPtr& l) { return l->node_ && l->nodeRef_.expired(); });
    std::vector<std::pair<long, TouchListenerPtr>> keyed;
    for (auto& l : touch_) {
        if (l->node_) {
            auto it = drawIndex.find(l->node_);
            if (it == drawIndex.end() || !l->node_->isRunning()) continue;
            keyed.push_back({-long(it->second), l});
        } else {
            keyed.push_back({0, l});
        }
    }
    // Fixed negative, then scene graph (top-most first), then fixed positive; ties by arrival.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
        auto band = [](const TouchListenerPtr& l) { return l->node_ ? 0 : (l->fixedPriority_ < 0 ? -1 : 1); };
        int ba = band(a.second), bb = band(b.second);
        if (ba != bb) return ba < bb;
        if (ba != 0) {
            if (a.second->fixedPriority_ != b.second->fixedPriority_)
                return a.second->fixedPriority_ < b.second->fixedPriority_;
            return a.second->order_ < b.second->order_;
        }
        if (a.first != b.first) return a.first < b.first;
        return a.second->order_ > b.second->order_;  // on one node, the newest listener first
    });
    std::vector<TouchListenerPtr> out;
    out.reserve(keyed.size());
    for (auto& [_, l] : keyed) out.push_back(l);
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch& touch) {
    Scene* scene = Director::instance().getRunningScene();
    std::vector<TouchListenerPtr> list = ordered(scene);
    TouchEvent event;
    for (auto& l : list) {
        if (!l->registered_) continue;
        std::shared_ptr<Node> hold = l->nodeRef_.lock();
        if (l->node_ && !hold) continue;
        // Called through copies: a handler may replace or clear itself while it runs.
        if (phase == TouchPhase::Began) {
            if (!l->enabled || !l->onTouchBegan) continue;
            auto began = l->onTouchBegan;
            if (began(touch, event)) {
                l->claimed_.insert(touch.id);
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
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (auto& l : touch_) l->claimed_.erase(touch.id);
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
    keys_.clear();
    active_.clear();
    textTarget_ = nullptr;
}

}  // namespace engine
