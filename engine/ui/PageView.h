// Pages side by side, each the size of the view; a swipe turns one page, and every change of the
// current page is reported as a page turn.
#pragma once

#include <functional>
#include <optional>
#include <string>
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

    // Makes an unmade page; null when it cannot be made (it stays empty).
    using Maker = std::function<WidgetPtr()>;

    void addPage(const WidgetPtr& page);
    // A page made when it is needed: when it comes into the view, or is asked for by its place
    // (getPage) or by a name the finder places on it (found by findWidget before it is made).
    // Pages made for the view alone are let go again when the view is far from them.
    void addLazyPage(Maker make);
    // Which lazy page (from 0) holds `name`, by rule; nullopt for a name no page holds.
    using Finder = std::function<std::optional<size_t>(const std::string& name)>;
    void setPageFinder(Finder find) { finder_ = std::move(find); }
    void insertPage(const WidgetPtr& page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    size_t pageCount() const { return pages_.size(); }
    // Every page, each made now and kept from then on (a caller may change it).
    const std::vector<WidgetPtr>& getPages() const;
    const std::vector<WidgetPtr>& getItems() const { return getPages(); }
    // The page at that place, made now if it was not, and kept.
    WidgetPtr getPage(size_t index) const;
    // The page if it is made, without making it.
    Widget* madePage(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

    // Counted from 0.
    long getCurPageIndex() const { return cur_; }
    long getCurrentPageIndex() const { return cur_; }
    void setCurPageIndex(long index);
    void setCurrentPageIndex(long index) { setCurPageIndex(index); }
    void scrollToPage(long index, float time = kTurnTime);
    void scrollToItem(long index, float time = kTurnTime) { scrollToPage(index, time); }

    void addEventListener(PageCallback cb) { pageCb_ = std::move(cb); }

    void update(float dt) override;
    std::string describe() const override;
    Node* childOnDemand(const std::string& name) override;
    void revealChild(Node* page) override;

protected:
    void handleRelease(Touch& touch) override;
    void onSizeChanged() override;
    void beforeChildren(Renderer& r, const Affine& world) override;
    void onInnerMoved() override { viewMoved_ = true; }

private:
    struct Lazy {
        Maker make;  // empty for a page added made
        bool kept = false;
    };
    Widget* make(size_t index, bool keep);
    // The first made page after that place, to keep the container's children in order.
    Node* madeAfter(size_t index) const;
    void placePage(size_t index);
    void fillView();
    std::vector<Lazy> lazy_;  // beside pages_, one for each
    Finder finder_;
    size_t lazyCount_ = 0;
    bool viewMoved_ = true;
    void layoutPages();
    void setCurrent(long index);
    long clampIndex(long index) const;
    std::vector<WidgetPtr> pages_;
    long cur_ = 0;
    PageCallback pageCb_;
};
using PageViewPtr = std::shared_ptr<PageView>;

}  // namespace engine::ui
