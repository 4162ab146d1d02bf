// Pages side by side, each the size of the view; a swipe turns one page, and every change of the
// current page is reported as a page turn.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class PageView : public ScrollView {
public:
    enum class EventType { Turning };
    using PageCallback = std::function<void(PageView* sender, EventType type)>;

    // A horizontal swipe at least this long (in points) turns the page.
    static constexpr float kTurnDistance = 30;
    static constexpr float kTurnTime = 0.3f;

    static std::shared_ptr<PageView> create();
    PageView();
    const char* typeName() const override { return "PageView"; }

    void addPage(const WidgetPtr& page);
    void insertPage(const WidgetPtr& page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<WidgetPtr>& getPages() const { return pages_; }
    const std::vector<WidgetPtr>& getItems() const { return pages_; }
    WidgetPtr getPage(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

    // Counted from 0.
    long getCurPageIndex() const { return cur_; }
    long getCurrentPageIndex() const { return cur_; }
    void setCurPageIndex(long index);
    void setCurrentPageIndex(long index) { setCurPageIndex(index); }
    void scrollToPage(long index, float time = kTurnTime);
    void scrollToItem(long index, float time = kTurnTime) { scrollToPage(index, time); }

    void addEventListener(PageCallback cb) { pageCb_ = std::move(cb); }

protected:
    void handleRelease(Touch& touch) override;
    void onSizeChanged() override;

private:
    void layoutPages();
    void setCurrent(long index);
    long clampIndex(long index) const;
    std::vector<WidgetPtr> pages_;
    long cur_ = 0;
    PageCallback pageCb_;
};
using PageViewPtr = std::shared_ptr<PageView>;

}  // namespace engine::ui
