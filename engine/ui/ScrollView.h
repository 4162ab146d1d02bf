// A clipping panel whose inner container the player drags: vertical, horizontal or both, with
// inertia, optional bounce, timed scrolls to an edge or a percent, and edge events. A drag that
// passes a small threshold takes the touch from the child it began on, so that child never clicks.
#pragma once

#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType { ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, Scrolling, AutoscrollEnded };
    using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

    // Drags shorter than this (in points) still count as taps.
    static constexpr float kTapThreshold = 8;

    static std::shared_ptr<ScrollView> create();
    ScrollView();
    const char* typeName() const override { return "ScrollView"; }

    virtual void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view; for vertical views the content's top edge stays where it was.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void addEventListener(EventCallback cb) { eventCb_ = std::move(cb); }

    // Percent 0 is the top (or left) edge, 100 the bottom (or right).
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    // Over `time` seconds; attenuated slows down towards the end.
    void scrollToTop(float time, bool attenuated = true);
    void scrollToBottom(float time, bool attenuated = true);
    void scrollToLeft(float time, bool attenuated = true);
    void scrollToRight(float time, bool attenuated = true);
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
    void scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated = true);
    void stopAutoScroll();
    bool isAutoScrolling() const { return auto_.active; }
    bool isDragging() const { return dragging_; }

    // Children live in the inner container.
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZ);
    void addChild(const NodePtr& child, int localZ, int tag);
    void addChild(const NodePtr& child, int localZ, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    NodePtr getChildByTag(int tag) const;
    NodePtr getChildByName(const std::string& name) const;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

protected:
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onSizeChanged() override;

    virtual void handlePress(Touch& touch);
    virtual void handleMove(Touch& touch);
    virtual void handleRelease(Touch& touch);
    // A press released without a drag (table cells use this).
    virtual void onTap(Vec2 /*world*/) {}
    // The inner container moved (tables lay out their cells here).
    virtual void onInnerMoved() {}
    virtual void onAutoScrollEnded() {}

    // Lowest inner container position on each axis (the highest is 0).
    Vec2 minPosition() const;
    Vec2 clampPosition(Vec2 p) const;
    void moveInnerTo(Vec2 p);
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    bool scrollsX() const { return direction_ == Direction::Horizontal || direction_ == Direction::Both; }
    bool scrollsY() const { return direction_ == Direction::Vertical || direction_ == Direction::Both; }
    Vec2 percentPosition(Vec2 percent) const;
    void emitEvent(EventType t);

    Vec2 pressInnerPos_;
    bool dragged_ = false;

private:
    void updateEdges(bool fire);
    void cancelRelease(Touch& touch);
    struct Sample {
        Vec2 delta;
        double time;
    };
    struct AutoScroll {
        bool active = false;
        Vec2 from, to;
        float duration = 0, elapsed = 0;
        bool attenuated = false;
    };
    LayoutPtr inner_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool inertia_ = true;
    bool dragging_ = false;
    bool pressed_ = false;
    bool cancelling_ = false;  // the release is a cancel: no tap
    std::deque<Sample> samples_;
    AutoScroll auto_;
    EventCallback eventCb_;
    bool atTop_ = true, atBottom_ = true, atLeft_ = true, atRight_ = true;
};
using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine::ui
