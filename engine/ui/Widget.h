// The base of every widget: a node that can take touches, be dimmed or disabled, and report
// began/moved/ended/canceled plus a click (released inside) to its listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine::ui {

// Where a picture comes from: a file under the resource root, or a frame of a loaded sheet.
enum class TextureResType { Local, Plist };

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;
    const char* typeName() const override { return "Widget"; }

    // A widget takes a touch only when it is touch enabled, enabled, bright, shown (with all its
    // ancestors) and the point is inside it and inside every clipping ancestor.
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Dimmed: drawn greyed (or with the disabled picture) and taking no touches.
    virtual void setBright(bool on);
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);

    void addTouchEventListener(TouchCallback cb) { touchCb_ = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { clickCb_ = std::move(cb); }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const;
    // Whether this widget's touches are offered to its ancestors (scroll containers watch them).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }

    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // A descendant's touch phase. Scroll containers override this to take over a drag.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);
    // Ends the current press without a click: the touch went to a container.
    void cancelPress();

    // Size follows the content (picture or text) when ignoring; a set size sticks otherwise.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(Size s) override;

    virtual void setFlippedX(bool f) { flippedX_ = f; }
    virtual void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // True when the world point lies inside this widget and inside all its clipping ancestors.
    bool isPointInside(Vec2 world) const;
    // Shown with every ancestor, and no disabled widget above it.
    bool isShownAndEnabledInTree() const;

    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

protected:
    // Touch phases of this widget's own listener; overrides call the base.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // Visual state changed (bright, enabled, highlighted).
    virtual void onPressStateChanged() {}
    // Content size was set from outside: lay out pictures and text again.
    virtual void onSizeChanged() {}
    // Content that decides the size when ignoring a set size.
    void setSizeFromContent(Size s);
    void emit(TouchEventType type);
    void propagate(TouchEventType type, Touch& touch);
    // A point visible inside this node when it clips; widgets that clip say so.
    virtual bool clipsChildren() const { return false; }

private:
    void listen();
    // Made when the widget first listens: most widgets never take a touch.
    TouchListenerPtr listener_;
    bool listenerAdded_ = false;
    bool swallow_ = true;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    bool propagate_ = true;
    bool ignoreSize_ = true;
    bool flippedX_ = false, flippedY_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    // The touch this widget claimed, until it ends: containers hear of it if the widget leaves.
    bool touching_ = false;
    Touch touch_;
    TouchCallback touchCb_;
    ClickCallback clickCb_;
};

}  // namespace engine::ui
