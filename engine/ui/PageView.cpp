/*
 * Lays pages side by side in the scroll container and keeps one index as the current page. A lazy
 * page is an empty slot with a maker; fillView runs after each update and before drawing, makes
 * the pages in view and lets far ones go. pages_ and lazy_ run in parallel, so adding and removing
 * change both. The index changes in setCurrent, which reports the turn, while the container is
 * moved by a jump, a timed scroll or the end of a drag.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

#include "engine/ui/LayoutLoader.h"

namespace engine::ui {

std::shared_ptr<PageView> PageView::create() { return std::make_shared<PageView>(); }

PageView::PageView() {
    setDirection(Direction::Horizontal);
    setInertiaScrollEnabled(false);
    setBounceEnabled(true);
}

long PageView::clampIndex(long index) const {
    if (pages_.empty()) return 0;
    return std::clamp(index, 0L, long(pages_.size()) - 1);
}

namespace {
// In pages: the ones made for the view alone are let go beyond this.
constexpr float kKeep = 3;
// A view at rest on a page may sit a float's error off it; that shows no neighbour.
constexpr float kSlack = 1e-3f;
}  // namespace

void PageView::addPage(const WidgetPtr& page) { insertPage(page, pages_.size()); }

void PageView::insertPage(const WidgetPtr& page, size_t index) {
    if (!page || page->getParent()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + long(index), page);
    lazy_.insert(lazy_.begin() + long(index), Lazy{});
    // madeAfter looks past the new slot, so this comes after the insertion; null means no made
    // page follows.
    getInnerContainer()->addChildBefore(page, madeAfter(index));
    layoutPages();
}

Node* PageView::madeAfter(size_t index) const {
    for (size_t i = index + 1; i < pages_.size(); ++i)
        if (pages_[i]) return pages_[i].get();
    return nullptr;
}

void PageView::addLazyPage(Maker make) {
    if (!make) return;
    pages_.push_back(nullptr);
    lazy_.push_back(Lazy{std::move(make), false});
    // Counts the slots that have a maker, made or not; at 0 fillView and childOnDemand have
    // nothing to do.
    ++lazyCount_;
    // Nothing made moves: only the container grows, so adding many pages stays linear.
    Size view = getContentSize();
    setInnerContainerSize(Size(view.width * float(pages_.size()), view.height));
    setInnerContainerPosition({-float(clampIndex(cur_)) * view.width, 0});
    viewMoved_ = true;
}

const std::vector<WidgetPtr>& PageView::getPages() const {
    auto* me = const_cast<PageView*>(this);
    for (size_t i = 0; i < pages_.size(); ++i) me->make(i, true);
    return pages_;
}

WidgetPtr PageView::getPage(size_t index) const {
    if (index >= pages_.size()) return nullptr;
    const_cast<PageView*>(this)->make(index, true);
    return index < pages_.size() ? pages_[index] : nullptr;
}

// Fills one slot and returns its page, or null when nothing could be made. On a made page keep can
// be raised but not lowered, so a page once handed to a caller is not let go by fillView.
Widget* PageView::make(size_t index, bool keep) {
    Lazy& l = lazy_[index];
    if (pages_[index] || !l.make) {
        if (keep) l.kept = true;
        return pages_[index].get();
    }
    const size_t count = pages_.size();
    // A copy is run, since the maker may change lazy_ and so destroy the function being called; l
    // is not used after this for the same reason.
    Maker m = l.make;
    WidgetPtr page = m();
    // With another count, index may name another slot, so the new page is dropped.
    if (pages_.size() != count) return nullptr;
    if (!page || page->getParent()) {
        // Without its maker a failed page is not tried again each time the view moves.
        lazy_[index].make = nullptr;
        --lazyCount_;
        return nullptr;
    }
    pages_[index] = page;
    lazy_[index].kept = keep;
    getInnerContainer()->addChildBefore(page, madeAfter(index));
    placePage(index);
    return page.get();
}

void PageView::fillView() {
    if (lazyCount_ == 0 || !viewMoved_ || pages_.empty()) return;
    viewMoved_ = false;
    const float width = getContentSize().width;
    if (width <= 0) return;
    // The view's left edge, in pages.
    const float at = -getInnerContainerPosition().x / width;
    // With 320-point pages and the container at -480, at is 1.5 and pages 1 and 2 show. At rest on
    // page 5, page 0 may go (1 < 2) but page 1 stays (2 is not below 2); on the other side page 9
    // stays and page 10 may go.
    for (size_t i = 0; i < pages_.size(); ++i) {
        const float page = float(i);
        // Only what the view shows is made: a swipe makes the page it uncovers in the frame that
        // first shows it, and a long book opens and closes with its one page.
        if (page + 1 > at + kSlack && page < at + 1 - kSlack) {
            make(i, false);
        } else if (pages_[i] && lazy_[i].make && !lazy_[i].kept && !isDragging() &&
                   (page + 1 < at - kKeep || page > at + 1 + kKeep)) {
            WidgetPtr gone = std::move(pages_[i]);
            pages_[i] = nullptr;
            gone->removeFromParent();
        }
    }
    // Far pages are not let go during a drag, so look again afterwards even if the container stays
    // still.
    if (isDragging()) viewMoved_ = true;
}

void PageView::update(float dt) {
    ScrollView::update(dt);
    fillView();
}

void PageView::beforeChildren(Renderer& r, const Affine& world) {
    fillView();
    ScrollView::beforeChildren(r, world);
}

void PageView::revealChild(Node* page) {
    if (page->getParent() != getInnerContainer()) return;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].get() == page) {
            if (long(i) != cur_) setCurPageIndex(long(i));
            return;
        }
}

std::string PageView::describe() const { return ScrollView::describe() + " pages=" + std::to_string(pages_.size()); }

Node* PageView::childOnDemand(const std::string& name) {
    if (lazyCount_ == 0) return nullptr;
    if (!finder_) return nullptr;
    std::optional<size_t> at = finder_(name);
    // A page made already was searched before this was asked.
    if (at && (*at >= pages_.size() || pages_[*at] || !lazy_[*at].make)) at.reset();
    if (!at) return nullptr;
    Widget* page = make(*at, true);
    if (!page) return nullptr;
    if (page->getName() == name) return page;
    return findWidget(page, name);
}

void PageView::removePage(Widget* page) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].get() == page) {
            removePageAtIndex(i);
            return;
        }
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) return;
    WidgetPtr page = pages_[index];
    pages_.erase(pages_.begin() + long(index));
    if (lazy_[index].make) --lazyCount_;
    lazy_.erase(lazy_.begin() + long(index));
    if (page) page->removeFromParent();
    layoutPages();
    // Clamps the index again: with five pages and the last one current, removing a page takes cur_
    // from 4 to 3 and reports a turn.
    setCurPageIndex(cur_);
}

void PageView::removeAllPages() {
    auto old = std::move(pages_);
    pages_.clear();
    lazy_.clear();
    lazyCount_ = 0;
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (*it) (*it)->removeFromParent();
    layoutPages();
    setCurPageIndex(0);
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::placePage(size_t index) {
    Size view = getContentSize();
    Widget& p = *pages_[index];
    p.setContentSize(view);
    Vec2 a = p.getAnchorPoint();
    // The anchor's share is added so the page's left edge falls on its slot: page 2 in a 320-point
    // view with anchor 0.5 goes to 640 + 160 = 800.
    p.setPosition(float(index) * view.width + a.x * view.width, a.y * view.height);
}

void PageView::layoutPages() {
    Size view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]) placePage(i);
    setInnerContainerSize(Size(view.width * float(pages_.size()), view.height));
    setInnerContainerPosition({-float(clampIndex(cur_)) * view.width, 0});
    viewMoved_ = true;
}

void PageView::setCurrent(long index) {
    index = clampIndex(index);
    if (index == cur_) return;
    // Set before the call, so the listener reads the new index; the callback is copied because the
    // listener may replace it.
    cur_ = index;
    if (pageCb_) {
        PageCallback cb = pageCb_;
        cb(this, EventType::Turning);
    }
}

void PageView::setCurPageIndex(long index) {
    index = clampIndex(index);
    stopAutoScroll();
    setInnerContainerPosition({-float(index) * getContentSize().width, 0});
    setCurrent(index);
}

void PageView::scrollToPage(long index, float time) {
    index = clampIndex(index);
    startAutoScroll({-float(index) * getContentSize().width, 0}, time, true);
    setCurrent(index);
}

void PageView::handleRelease(Touch& touch) {
    if (!isDragging()) return;
    // The base ends the drag and may start a bounce back, which scrollToPage below replaces.
    ScrollView::handleRelease(touch);
    // Which way the container moved since the press: to the left shows the next page.
    float moved = pressInnerPos_.x - getInnerContainerPosition().x;
    // Pressed at -320 and let go at -355, moved is 35 and the next page comes; let go at -340, the
    // view slides back to cur_.
    long target = cur_;
    if (moved >= kTurnDistance) target = cur_ + 1;
    else if (moved <= -kTurnDistance) target = cur_ - 1;
    scrollToPage(target, kTurnTime);
}

}  // namespace engine::ui
