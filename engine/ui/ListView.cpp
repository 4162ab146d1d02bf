#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

namespace {
Size itemSize(const Node& n) {
    Size s = n.getContentSize();
    return {s.width * n.getScaleX(), s.height * n.getScaleY()};
}
}  // namespace

std::shared_ptr<ListView> ListView::create() { return std::make_shared<ListView>(); }

ListView::ListView() { setDirection(Direction::Vertical); }

void ListView::setDirection(Direction d) {
    if (d != Direction::Horizontal) d = Direction::Vertical;
    if (d == Direction::Horizontal && gravity_ == Gravity::Left) gravity_ = Gravity::Top;
    if (d == Direction::Vertical && gravity_ == Gravity::Top) gravity_ = Gravity::Left;
    ScrollView::setDirection(d);
    dirty_ = true;
}

void ListView::pushBackCustomItem(const NodePtr& item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(const NodePtr& item, size_t index) {
    if (!item || item->getParent()) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + long(index), item);
    getInnerContainer()->addChild(item);
    // Laid out once for a whole batch of inserts: a list built row by row stays linear.
    dirty_ = true;
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    NodePtr item = items_[index];
    items_.erase(items_.begin() + long(index));
    item->removeFromParent();
    dirty_ = true;
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    auto old = std::move(items_);
    items_.clear();
    // Last first: each leaves from the end of the container's children, at no cost of shifting.
    for (auto it = old.rbegin(); it != old.rend(); ++it) (*it)->removeFromParent();
    dirty_ = true;
}

NodePtr ListView::getItem(size_t index) const {
    layoutIfDirty();
    return index < items_.size() ? items_[index] : nullptr;
}

long ListView::getIndex(const Node* item) const {
    layoutIfDirty();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return long(i);
    return -1;
}

void ListView::setItemsMargin(float m) {
    margin_ = m;
    dirty_ = true;
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    dirty_ = true;
}

void ListView::update(float dt) {
    // Items removed from outside (removeFromParent) leave the list too.
    size_t before = items_.size();
    std::erase_if(items_, [&](const NodePtr& n) { return n->getParent() != getInnerContainer(); });
    if (items_.size() != before) dirty_ = true;
    if (!dirty_) {
        for (size_t i = 0; i < items_.size() && !dirty_; ++i)
            if (i >= sizes_.size() || !(itemSize(*items_[i]) == sizes_[i])) dirty_ = true;
    }
    if (dirty_) doLayout();
    ScrollView::update(dt);
}

void ListView::doLayout() {
    dirty_ = false;
    sizes_.clear();
    bool vertical = getDirection() == Direction::Vertical;
    float total = 0;
    for (auto& it : items_) {
        sizes_.push_back(itemSize(*it));
        total += vertical ? sizes_.back().height : sizes_.back().width;
    }
    if (!items_.empty()) total += margin_ * float(items_.size() - 1);
    Size view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    Size in = getInnerContainerSize();
    float at = vertical ? in.height : 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Node& it = *items_[i];
        Size s = sizes_[i];
        Vec2 a = it.isIgnoreAnchorPointForPosition() ? Vec2() : it.getAnchorPoint();
        float x, y;
        if (vertical) {
            float left = gravity_ == Gravity::Right              ? in.width - s.width
                         : gravity_ == Gravity::CenterHorizontal ? (in.width - s.width) / 2
                                                                 : 0;
            x = left + a.x * s.width;
            y = at - s.height + a.y * s.height;
            at -= s.height + margin_;
        } else {
            float bottom = gravity_ == Gravity::Top              ? in.height - s.height
                           : gravity_ == Gravity::CenterVertical ? (in.height - s.height) / 2
                                                                 : 0;
            x = at + a.x * s.width;
            y = bottom + a.y * s.height;
            at += s.width + margin_;
        }
        it.setPosition(x, y);
    }
}

void ListView::beforeChildren(Renderer& r, const Affine& world) {
    // Changes made after this frame's update are laid out before anything is drawn.
    layoutIfDirty();
    ScrollView::beforeChildren(r, world);
}

Vec2 ListView::itemTarget(size_t index, Vec2 ratio, Vec2 anchor) {
    if (dirty_) doLayout();
    bool vertical = getDirection() == Direction::Vertical;
    if (ratio.x < 0) ratio = vertical ? Vec2(0, 1) : Vec2(0, 0);
    if (anchor.x < 0) anchor = vertical ? Vec2(0, 1) : Vec2(0, 0);
    if (index >= items_.size()) return getInnerContainerPosition();
    Node& it = *items_[index];
    Rect box = it.getBoundingBox();
    Vec2 point(box.minX() + anchor.x * box.size.width, box.minY() + anchor.y * box.size.height);
    Size view = getContentSize();
    Vec2 want(ratio.x * view.width - point.x, ratio.y * view.height - point.y);
    Vec2 cur = getInnerContainerPosition();
    if (vertical) want.x = cur.x;
    else want.y = cur.y;
    return clampPosition(want);
}

void ListView::jumpToItem(size_t index, Vec2 ratio, Vec2 anchor) {
    stopAutoScroll();
    moveInnerTo(itemTarget(index, ratio, anchor));
}

void ListView::scrollToItem(size_t index, float time, Vec2 ratio, Vec2 anchor) {
    startAutoScroll(itemTarget(index, ratio, anchor), time, true);
}

}  // namespace engine::ui
