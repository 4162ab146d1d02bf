#include "engine/ui/PageView.h"

#include <algorithm>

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

void PageView::addPage(const WidgetPtr& page) { insertPage(page, pages_.size()); }

void PageView::insertPage(const WidgetPtr& page, size_t index) {
    if (!page || page->getParent()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + long(index), page);
    getInnerContainer()->addChild(page);
    layoutPages();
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
    page->removeFromParent();
    layoutPages();
    setCurPageIndex(cur_);
}

void PageView::removeAllPages() {
    auto old = std::move(pages_);
    pages_.clear();
    for (auto& p : old) p->removeFromParent();
    layoutPages();
    setCurPageIndex(0);
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    Size view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget& p = *pages_[i];
        p.setContentSize(view);
        Vec2 a = p.getAnchorPoint();
        p.setPosition(float(i) * view.width + a.x * view.width, a.y * view.height);
    }
    setInnerContainerSize(Size(view.width * float(pages_.size()), view.height));
    setInnerContainerPosition({-float(clampIndex(cur_)) * view.width, 0});
}

void PageView::setCurrent(long index) {
    index = clampIndex(index);
    if (index == cur_) return;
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
    ScrollView::handleRelease(touch);
    // Which way the container moved since the press: to the left shows the next page.
    float moved = pressInnerPos_.x - getInnerContainerPosition().x;
    long target = cur_;
    if (moved >= kTurnDistance) target = cur_ + 1;
    else if (moved <= -kTurnDistance) target = cur_ - 1;
    scrollToPage(target, kTurnTime);
}

}  // namespace engine::ui
