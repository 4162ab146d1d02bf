/*
 * Keeps slots that may each hold a node and a maker, and stacks them along one axis inside the
 * scroll container. Changes to the list only set dirty_; doLayout later turns the slot sizes into
 * starts_, sizes the container and places the made nodes. fillView then searches starts_ to make
 * the items near the view and let go the ones far from it, and does nothing until viewMoved_ is
 * set again. Code that reads starts_ has to lay out first, because it may not match slots_ while
 * dirty_ is set.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

namespace {
// The size after scaling: an item 100 wide at scale 0.5 takes 50 in the list.
Size itemSize(const Node& n) {
    Size s = n.getContentSize();
    return {s.width * n.getScaleX(), s.height * n.getScaleY()};
}

// In view lengths: unmade items are made this far ahead of the view on either side, and the ones
// made for the view alone are let go beyond this (far enough that a player turning back at a
// normal pace finds them still there).
constexpr float kReach = 0.5f;
// Being wider than kReach, this keeps a row at the edge from being made and dropped by turns. With
// a view 400 long, rows are made up to 200 beyond it and kept up to 800 beyond.
constexpr float kKeep = 2.0f;
}  // namespace

std::shared_ptr<ListView> ListView::create() { return std::make_shared<ListView>(); }

ListView::ListView() { setDirection(Direction::Vertical); }

void ListView::setDirection(Direction d) {
    if (d != Direction::Horizontal) d = Direction::Vertical;
    // The default gravity follows the axis. Left kept in a horizontal list would fall through to
    // the last case of slotBox and put the items at the bottom.
    if (d == Direction::Horizontal && gravity_ == Gravity::Left) gravity_ = Gravity::Top;
    if (d == Direction::Vertical && gravity_ == Gravity::Top) gravity_ = Gravity::Left;
    ScrollView::setDirection(d);
    dirty_ = true;
}

void ListView::slotsChanged() {
    // Laid out once for a whole batch of changes: a list built row by row stays linear.
    dirty_ = true;
    // Places may have shifted, so the name map is rebuilt at the next lookup, and lastMade_ is
    // raised to the slot count until doLayout finds the real last made item.
    namesStale_ = true;
    lastMade_ = slots_.size();
}

Node* ListView::madeAfter(size_t index) const {
    for (size_t i = index + 1; i < slots_.size() && i <= lastMade_; ++i)
        if (slots_[i].node) return slots_[i].node.get();
    return nullptr;
}

void ListView::pushBackCustomItem(const NodePtr& item) { insertCustomItem(item, slots_.size()); }

// An index past the end appends; a null item, or one that already has a parent, is ignored.
void ListView::insertCustomItem(const NodePtr& item, size_t index) {
    if (!item || item->getParent()) return;
    index = std::min(index, slots_.size());
    Slot s;
    s.node = item;
    s.name = item->getName();
    s.size = itemSize(*item);
    slots_.insert(slots_.begin() + long(index), std::move(s));
    // The container keeps its children in the list's order.
    getInnerContainer()->addChildBefore(item, madeAfter(index));
    slotsChanged();
}

void ListView::pushBackLazyItem(const std::string& name, Size size, Maker make, const NodePtr& made) {
    if (!make) return;
    if (made && made->getParent()) return;
    Slot s;
    s.make = std::move(make);
    // An item given ready made overrides the name and size passed in. Its slot still counts as
    // lazy, since it has a maker and may be let go.
    s.name = made ? made->getName() : name;
    s.size = made ? itemSize(*made) : size;
    s.node = made;
    slots_.push_back(std::move(s));
    ++lazy_;
    if (made) getInnerContainer()->addChild(made);
    slotsChanged();
}

void ListView::removeItem(size_t index) {
    if (index >= slots_.size()) return;
    // The slot is moved out first: the list has forgotten the node when it leaves its parent, and
    // this copy keeps it alive until then.
    Slot s = std::move(slots_[index]);
    slots_.erase(slots_.begin() + long(index));
    if (s.make) --lazy_;
    if (s.node) s.node->removeFromParent();
    slotsChanged();
}

void ListView::removeLastItem() {
    if (!slots_.empty()) removeItem(slots_.size() - 1);
}

void ListView::removeAllItems() {
    auto old = std::move(slots_);
    slots_.clear();
    lazy_ = 0;
    // Last first: each leaves from the end of the container's children, at no cost of shifting.
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (it->node) it->node->removeFromParent();
    slotsChanged();
}

NodePtr ListView::getItem(size_t index) const {
    layoutIfDirty();
    if (index >= slots_.size()) return nullptr;
    const_cast<ListView*>(this)->make(index, true);
    // The maker may have shortened the list, so the index is checked again.
    return index < slots_.size() ? slots_[index].node : nullptr;
}

const std::vector<NodePtr>& ListView::getItems() const {
    layoutIfDirty();
    auto* me = const_cast<ListView*>(this);
    for (size_t i = 0; i < slots_.size(); ++i) me->make(i, true);
    // Items just made may have come out another size than their slots held.
    layoutIfDirty();
    // The result is one shared vector, refilled by each call. Slots whose maker failed are left
    // out, so a position in it can differ from the item's index.
    all_.clear();
    for (const Slot& s : slots_)
        if (s.node) all_.push_back(s.node);
    return all_;
}

void ListView::remakeItem(size_t index) {
    if (index >= slots_.size() || !slots_[index].node || !slots_[index].make) return;
    // make overwrites the flag, so it is carried over; otherwise fillView could drop a row that
    // was asked for from outside.
    const bool kept = slots_[index].kept;
    letGo(index);
    make(index, kept);
}

long ListView::getIndex(const Node* item) const {
    layoutIfDirty();
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].node.get() == item) return long(i);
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

// The index must lie inside the list. Returns null when the slot has no node and no maker, when
// the maker fails, or when it changes the number of slots.
Node* ListView::make(size_t index, bool keep) {
    Slot& s = slots_[index];
    if (s.node || !s.make) {
        // A true keep is recorded on an item already made, but a false one does not undo an
        // earlier true.
        if (keep) s.kept = true;
        return s.node.get();
    }
    const size_t count = slots_.size();
    Maker m = s.make;  // the maker may reach the list; it must not run from a slot that moves
    NodePtr n = m();
    if (slots_.size() != count) return nullptr;  // the maker changed the list: nothing of it holds
    Slot& now = slots_[index];
    if (!n || n->getParent()) {
        // It cannot be made: an empty place from now on, not a maker tried every frame.
        now.make = nullptr;
        --lazy_;
        return nullptr;
    }
    now.node = n;
    now.kept = keep;
    now.name = n->getName();
    getInnerContainer()->addChildBefore(n, madeAfter(index));
    if (lastMade_ < slots_.size()) lastMade_ = std::max(lastMade_, index);
    if (!namesStale_) {
        // Of several unmade rows with one name the map holds the first, so making a later one must
        // not erase that entry.
        auto it = unmadeByName_.find(now.name);
        if (it != unmadeByName_.end() && it->second == index) unmadeByName_.erase(it);
    }
    // A row pushed as 80 high that comes out 100 moves all rows after it by 20, which takes a full
    // layout.
    const Size size = itemSize(*n);
    if (!(size == now.size)) {
        now.size = size;
        dirty_ = true;
    }
    // With a layout pending starts_ may be out of date, and doLayout places each made item anyway.
    if (!dirty_) place(index);
    return n.get();
}

// The slot must hold a node, and callers check for a maker, without which the item could not come
// back. Name and size stay in the slot, so it keeps its place and can be found by name.
void ListView::letGo(size_t index) {
    Slot& s = slots_[index];
    NodePtr n = std::move(s.node);
    s.node = nullptr;
    n->removeFromParent();
    if (!namesStale_) unmadeByName_.try_emplace(s.name, index);
}

void ListView::update(float dt) {
    // Items removed from outside (removeFromParent) leave the list too.
    const size_t before = slots_.size();
    // Runs backwards, so an erase does not shift the slots still to be checked.
    for (size_t i = slots_.size(); i-- > 0;) {
        const Slot& s = slots_[i];
        if (s.node && s.node->getParent() != getInnerContainer()) {
            if (s.make) --lazy_;
            slots_.erase(slots_.begin() + long(i));
        }
    }
    if (slots_.size() != before) slotsChanged();
    if (!dirty_) {
        for (const Slot& s : slots_)
            if (s.node && !(itemSize(*s.node) == s.size)) {
                dirty_ = true;
                break;
            }
    }
    // Layout comes before the scroll step, which then works with the current container size; the
    // fill comes last, as scrolling may have moved the view.
    if (dirty_) doLayout();
    ScrollView::update(dt);
    fillView();
}

void ListView::doLayout() {
    // Cleared first: fillView below returns at once while it is set, and a layoutIfDirty reached
    // from here would start the layout again.
    dirty_ = false;
    const bool vertical = getDirection() == Direction::Vertical;
    starts_.resize(slots_.size());
    float total = 0;
    lastMade_ = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.node) {
            s.size = itemSize(*s.node);
            lastMade_ = i;
        }
        // Heights 50 and 30 with a margin of 10 give starts 0 and 60 and a total of 90, once the
        // margin after the last item is taken off.
        starts_[i] = total;
        total += (vertical ? s.size.height : s.size.width) + margin_;
    }
    if (!slots_.empty()) total -= margin_;
    Size view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // A second pass, because slotBox measures from the container's height, known only once the
    // total is set.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].node) place(i);
    viewMoved_ = true;
    fillView();
}

Rect ListView::slotBox(size_t index) const {
    const Slot& s = slots_[index];
    // The base getter is used because the one in this class would start a layout when one is
    // pending.
    const Size in = ScrollView::getInnerContainerSize();
    if (getDirection() == Direction::Vertical) {
        float left = gravity_ == Gravity::Right              ? in.width - s.size.width
                     : gravity_ == Gravity::CenterHorizontal ? (in.width - s.size.width) / 2
                                                             : 0;
        // Starts count down from the top while y grows upwards: in a container 500 high, a row 30
        // high with start 60 has its bottom at 410.
        return Rect(left, in.height - starts_[index] - s.size.height, s.size.width, s.size.height);
    }
    float bottom = gravity_ == Gravity::Top              ? in.height - s.size.height
                   : gravity_ == Gravity::CenterVertical ? (in.height - s.size.height) / 2
                                                         : 0;
    return Rect(starts_[index], bottom, s.size.width, s.size.height);
}

void ListView::place(size_t index) {
    Node& it = *slots_[index].node;
    const Rect box = slotBox(index);
    Vec2 a = it.isIgnoreAnchorPointForPosition() ? Vec2() : it.getAnchorPoint();
    it.setPosition(box.minX() + a.x * box.size.width, box.minY() + a.y * box.size.height);
}

ListView::Span ListView::viewSpan() const {
    const bool vertical = getDirection() == Direction::Vertical;
    const Size view = getContentSize(), in = ScrollView::getInnerContainerSize();
    const Vec2 p = ScrollView::getInnerContainerPosition();
    // With a container 1000 high and a view of 400, a position y of -600 gives 0, the top of the
    // list, and y of 0 gives 600, its end.
    return {vertical ? in.height + p.y - view.height : -p.x, vertical ? view.height : view.width};
}

void ListView::fillView() {
    // filling_ stops a maker that reaches the list from starting a second fill inside this one.
    if (lazy_ == 0 || filling_ || dirty_ || !viewMoved_ || slots_.empty()) return;
    filling_ = true;
    viewMoved_ = false;
    const bool vertical = getDirection() == Direction::Vertical;
    const auto [from, length] = viewSpan();
    const auto extent = [&](size_t i) { return vertical ? slots_[i].size.height : slots_[i].size.width; };
    const float reachLo = from - kReach * length, reachHi = from + length + kReach * length;
    // Finds the first item starting past the near edge, then steps back one for the item that may
    // straddle it. With starts 0, 100, 200 and an edge at 150 that is the item at 100.
    size_t i = size_t(std::upper_bound(starts_.begin(), starts_.end(), reachLo) - starts_.begin());
    if (i > 0) --i;
    for (; i < slots_.size() && starts_[i] < reachHi && !dirty_; ++i)
        if (starts_[i] + extent(i) > reachLo) make(i, false);
    // Nothing is let go under a finger: the row it pressed may still be taking the touch.
    if (isDragging()) viewMoved_ = true;
    else if (!dirty_) {
        // During a drag this pass is skipped but viewMoved_ stays set, so a later frame tries it
        // again.
        const float keepLo = from - kKeep * length, keepHi = from + length + kKeep * length;
        for (size_t k = 0; k < slots_.size() && k <= lastMade_; ++k) {
            const Slot& s = slots_[k];
            if (s.node && s.make && !s.kept && (starts_[k] + extent(k) < keepLo || starts_[k] > keepHi)) letGo(k);
        }
    }
    // Cleared before the layout, whose own fillView would otherwise do nothing.
    filling_ = false;
    // A made item that came out another size moves the ones after it: once more, laid out.
    if (dirty_) doLayout();
}

void ListView::beforeChildren(Renderer& r, const Affine& world) {
    // Changes made after this frame's update are laid out before anything is drawn.
    layoutIfDirty();
    // A view moved since the update leaves dirty_ clear, so the layout above would not have filled
    // it.
    fillView();
    ScrollView::beforeChildren(r, world);
}

Vec2 ListView::itemTarget(size_t index, Vec2 ratio, Vec2 anchor) {
    if (dirty_) doLayout();
    bool vertical = getDirection() == Direction::Vertical;
    if (ratio.x < 0) ratio = vertical ? Vec2(0, 1) : Vec2(0, 0);
    if (anchor.x < 0) anchor = vertical ? Vec2(0, 1) : Vec2(0, 0);
    // Past the end the target is the current position, so nothing moves.
    if (index >= slots_.size()) return getInnerContainerPosition();
    Rect box = slots_[index].node ? slots_[index].node->getBoundingBox() : slotBox(index);
    Vec2 point(box.minX() + anchor.x * box.size.width, box.minY() + anchor.y * box.size.height);
    Size view = getContentSize();
    // In a container 1000 high with a view of 400, a row with start 200 has its top at 800, so the
    // default gives y = 400 - 800 = -400.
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

void ListView::revealItem(size_t index) {
    layoutIfDirty();
    if (index >= slots_.size()) return;
    const bool vertical = getDirection() == Direction::Vertical;
    const Size view = getContentSize(), in = ScrollView::getInnerContainerSize();
    const Vec2 p = ScrollView::getInnerContainerPosition();
    const auto [from, length] = viewSpan();
    const float a = starts_[index], b = a + (vertical ? slots_[index].size.height : slots_[index].size.width);
    float to = from;
    // With the view at 100 to 500, a row from 450 to 550 moves its start to 150. For a row longer
    // than the view the next test wins and its start edge is shown.
    if (b > from + length) to = b - length;
    if (a < to) to = a;
    if (to != from) {
        stopAutoScroll();
        moveInnerTo(clampPosition(vertical ? Vec2(p.x, to - in.height + view.height) : Vec2(-to, p.y)));
    }
    make(index, false);
    fillView();
}

void ListView::revealChild(Node* item) {
    if (item->getParent() != getInnerContainer()) return;
    if (long at = getIndex(item); at >= 0) revealItem(size_t(at));
}

std::string ListView::describe() const { return ScrollView::describe() + " rows=" + std::to_string(slots_.size()); }

Node* ListView::childOnDemand(const std::string& name) {
    if (lazy_ == 0) return nullptr;
    layoutIfDirty();
    if (namesStale_) {
        unmadeByName_.clear();
        for (size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i].node && slots_[i].make) unmadeByName_.try_emplace(slots_[i].name, i);
        namesStale_ = false;
    }
    auto it = unmadeByName_.find(name);
    if (it == unmadeByName_.end()) return nullptr;
    // Copied out, because make may erase this map entry.
    const size_t index = it->second;
    Node* made = make(index, true);
    layoutIfDirty();
    return made;
}

}  // namespace engine::ui
