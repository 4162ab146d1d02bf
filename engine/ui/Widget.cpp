#include "engine/ui/Widget.h"

#include "engine/director/Director.h"

namespace engine::ui {

std::shared_ptr<Widget> Widget::create() { return std::make_shared<Widget>(); }

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() {
    if (listenerAdded_) Director::instance().eventDispatcher().removeListener(listener_);
}

void Widget::onEnter() {
    Node::onEnter();
    listen();
}

void Widget::listen() {
    // Only widgets that take touches listen: a long list of plain rows costs the dispatcher nothing.
    if (listenerAdded_ || !touchEnabled_ || !isRunning()) return;
    listenerAdded_ = true;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    // The dispatcher holds the node while it calls, so `this` is alive inside these.
    listener_->onTouchBegan = [this](Touch& t, TouchEvent&) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch& t, TouchEvent&) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch& t, TouchEvent&) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch& t, TouchEvent&) { onTouchCancelled(t); };
    Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onExit() {
    // A press that was under way when the widget left the stage must not end in a click later.
    highlighted_ = false;
    // Its later phases never reach an off-stage listener: containers watching it let go now.
    if (touching_) {
        touching_ = false;
        propagate(TouchEventType::Canceled, touch_);
    }
    Node::onExit();
}

void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    // Once listening, a widget keeps its listener: a press under way still gets its end.
    listen();
}

void Widget::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setBright(bool on) {
    if (bright_ == on) return;
    bright_ = on;
    if (!on) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}
bool Widget::isSwallowTouches() const { return swallow_; }

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch&) {}

void Widget::cancelPress() {
    pressCancelled_ = true;
    setHighlighted(false);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

void Widget::setContentSize(Size s) {
    ignoreSize_ = false;
    Node::setContentSize(s);
    onSizeChanged();
}

void Widget::setSizeFromContent(Size s) {
    // The caller lays its parts out next, so no size-change hook here.
    if (ignoreSize_) Node::setContentSize(s);
}

bool Widget::isShownAndEnabledInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::isPointInside(Vec2 world) const {
    if (!hitTest(world)) return false;
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<const Widget*>(n); w && w->clipsChildren() && !w->hitTest(world)) return false;
    return true;
}

bool Widget::onTouchBegan(Touch& touch) {
    if (!touchEnabled_ || !enabled_ || !bright_ || !isRunning()) return false;
    if (!isShownAndEnabledInTree() || !isPointInside(touch.location)) return false;
    auto keep = self();
    touchBegan_ = touchMoved_ = touch.location;
    touching_ = true;
    touch_ = touch;
    pressCancelled_ = false;
    setHighlighted(true);
    emit(TouchEventType::Began);
    propagate(TouchEventType::Began, touch);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    auto keep = self();
    touchMoved_ = touch.location;
    touch_ = touch;
    if (!pressCancelled_) setHighlighted(enabled_ && bright_ && isPointInside(touch.location));
    emit(TouchEventType::Moved);
    propagate(TouchEventType::Moved, touch);
}

void Widget::onTouchEnded(Touch& touch) {
    auto keep = self();
    touching_ = false;
    touchEnded_ = touch.location;
    propagate(TouchEventType::Ended, touch);
    bool click = highlighted_ && !pressCancelled_ && enabled_ && bright_ && isRunning();
    setHighlighted(false);
    if (click) {
        emit(TouchEventType::Ended);
        if (clickCb_) {
            ClickCallback cb = clickCb_;
            cb(this);
        }
    } else {
        emit(TouchEventType::Canceled);
    }
}

void Widget::onTouchCancelled(Touch& touch) {
    auto keep = self();
    touching_ = false;
    touchEnded_ = touch.location;
    setHighlighted(false);
    emit(TouchEventType::Canceled);
    propagate(TouchEventType::Canceled, touch);
}

void Widget::emit(TouchEventType type) {
    if (touchCb_) {
        // The callback may replace itself or drop the widget.
        TouchCallback cb = touchCb_;
        cb(this, type);
    }
}

void Widget::propagate(TouchEventType type, Touch& touch) {
    if (!propagate_) return;
    // Held until its parent has been read: a container's handler may free it (a cell tap that
    // closes the dialog around the table).
    NodePtr hold;
    for (Node* n = getParent(); n; n = n->getParent()) {
        hold = n->weak_from_this().lock();
        if (auto* w = dynamic_cast<Widget*>(n)) w->interceptTouchEvent(type, this, touch);
    }
}

std::string Widget::describe() const {
    std::string out;
    if (touchEnabled_) out += " touch";
    if (!enabled_) out += " disabled";
    if (!bright_) out += " dimmed";
    return out;
}

}  // namespace engine::ui
