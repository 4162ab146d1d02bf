/*
 * Moves an inner container behind a clipped view, by touch, by jump or by a timed scroll. The
 * container's position runs from minPosition, which is zero or negative, up to 0; y at its minimum
 * shows the top and y at 0 the bottom. Touches on the view itself and those that reach
 * interceptTouchEvent from other widgets share handlePress, handleMove and handleRelease. A
 * release may start an auto scroll, which update carries on frame by frame. These moves go through
 * moveInnerTo, which calls onInnerMoved, then the listener, then checks the edges.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace engine::ui {

namespace {
// How near to an edge, in points, counts as being at it.
constexpr float kEdgeEps = 0.5f;
// Constant slowing of a flung container, in points per second squared.
constexpr float kDeceleration = 3000;
// In points per second; after a slower release the container just stops.
constexpr float kMinFlingSpeed = 60;
constexpr float kMaxFlingTime = 1.5f;
constexpr float kBounceBackTime = 0.3f;
// Only the last moves before the release tell the fling speed.
constexpr double kSampleWindow = 0.12;
constexpr float kFrame = 1.0f / 60;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() : inner_(Layout::create()) {
    inner_->setName("");
    // Items out of the view's clip are skipped whole when drawing.
    inner_->setChildrenContained(true);
    inner_->setDrawnOnWholePixels(true);
    // The addChild of this class sends nodes into inner_, so the container itself has to go in
    // through the base.
    Node::addChild(inner_);
    setTouchEnabled(true);
    setClippingEnabled(true);
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    // Its own touch ends off stage, where no later phase reaches it: let go now.
    if (pressed_) {
        Touch none;
        cancelRelease(none);
    }
    Layout::onExit();
}

// Runs the normal release, a subclass's override included, with cancelling_ set so that it is not
// taken for a tap.
void ScrollView::cancelRelease(Touch& touch) {
    cancelling_ = true;
    handleRelease(touch);
    cancelling_ = false;
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    moveInnerTo(clampPosition(getInnerContainerPosition()));
}

// Adding, removing and looking up children is passed on to the container, so callers use the view
// as if it held them itself.
void ScrollView::addChild(const NodePtr& child) { inner_->addChild(child); }
void ScrollView::addChild(const NodePtr& child, int localZ) { inner_->addChild(child, localZ); }
void ScrollView::addChild(const NodePtr& child, int localZ, int tag) { inner_->addChild(child, localZ, tag); }
void ScrollView::addChild(const NodePtr& child, int localZ, const std::string& name) {
    inner_->addChild(child, localZ, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }
void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }
NodePtr ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
NodePtr ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }
Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerSize(Size s) {
    Size view = getContentSize();
    s.width = std::max(s.width, view.width);
    s.height = std::max(s.height, view.height);
    Size old = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // Keep the part shown at the top where it was: the container grows downwards.
    p.y -= s.height - old.height;
    // In a view 100 high, a container grown from 100 to 300 goes from y = 0 to y = -200, which
    // still shows its top.
    inner_->setContentSize(s);
    inner_->setPosition(clampPosition(p));
    onInnerMoved();
    // Resizing is no scroll: the edges are noted, but no event goes out.
    updateEdges(false);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerPosition(Vec2 p) { moveInnerTo(p); }

Vec2 ScrollView::minPosition() const {
    Size view = getContentSize(), in = inner_->getContentSize();
    return {std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    Vec2 lo = minPosition();
    // A locked axis ignores p and keeps the container where it is, brought into range if need be.
    if (!scrollsX()) p.x = std::clamp(inner_->getPositionX(), lo.x, 0.0f);
    if (!scrollsY()) p.y = std::clamp(inner_->getPositionY(), lo.y, 0.0f);
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

void ScrollView::emitEvent(EventType t) {
    if (!eventCb_) return;
    // A copy is called, as the listener may replace eventCb_ meanwhile.
    EventCallback cb = eventCb_;
    cb(this, t);
}

void ScrollView::moveInnerTo(Vec2 p) {
    Vec2 old = inner_->getPosition();
    inner_->setPosition(p);
    if (old == p) return;
    // The listener may let go of the view, so it is held until the last event is out.
    auto keep = self();
    onInnerMoved();
    emitEvent(EventType::Scrolling);
    updateEdges(true);
}

// Events go out on arrival at an edge, not while staying there, and a position past the edge
// counts as being at it. A container no larger than the view is at both ends at once.
void ScrollView::updateEdges(bool fire) {
    Vec2 p = inner_->getPosition(), lo = minPosition();
    bool top = p.y <= lo.y + kEdgeEps, bottom = p.y >= -kEdgeEps;
    bool left = p.x >= -kEdgeEps, right = p.x <= lo.x + kEdgeEps;
    bool newTop = top && !atTop_, newBottom = bottom && !atBottom_;
    bool newLeft = left && !atLeft_, newRight = right && !atRight_;
    // Stored before the events, so a listener that moves the container compares with the present
    // state.
    atTop_ = top;
    atBottom_ = bottom;
    atLeft_ = left;
    atRight_ = right;
    if (!fire) return;
    if (scrollsY() && newTop) emitEvent(EventType::ScrollToTop);
    if (scrollsY() && newBottom) emitEvent(EventType::ScrollToBottom);
    if (scrollsX() && newLeft) emitEvent(EventType::ScrollToLeft);
    if (scrollsX() && newRight) emitEvent(EventType::ScrollToRight);
}

Vec2 ScrollView::percentPosition(Vec2 percent) const {
    Vec2 lo = minPosition();
    float px = std::clamp(percent.x, 0.0f, 100.0f) / 100, py = std::clamp(percent.y, 0.0f, 100.0f) / 100;
    // y runs the other way round: with lo.y at -300, 25 percent gives -225 and 100 percent gives
    // 0, the bottom.
    return {lo.x * px, lo.y * (1 - py)};
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    moveInnerTo({getInnerContainerPosition().x, percentPosition({0, percent}).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    moveInnerTo({percentPosition({percent, 0}).x, getInnerContainerPosition().y});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    stopAutoScroll();
    moveInnerTo(percentPosition(percent));
}

void ScrollView::scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
void ScrollView::scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
void ScrollView::scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
void ScrollView::scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll({getInnerContainerPosition().x, percentPosition({0, percent}).y}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll({percentPosition({percent, 0}).x, getInnerContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(percent), time, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    // Without a duration above 0 the move is made at once and its end reported, as update divides
    // by the duration.
    if (!(time > 0)) {
        auto_.active = false;
        moveInnerTo(target);
        onAutoScrollEnded();
        emitEvent(EventType::AutoscrollEnded);
        return;
    }
    // A scroll already running is replaced without an end event.
    auto_ = AutoScroll{true, getInnerContainerPosition(), target, time, 0, attenuated};
}

void ScrollView::stopAutoScroll() { auto_.active = false; }

void ScrollView::update(float dt) {
    if (!auto_.active || dragging_) return;
    auto keep = self();
    auto_.elapsed += dt;
    float t = std::min(1.0f, auto_.elapsed / auto_.duration);
    // The attenuated curve starts fast and slows evenly: at half the time, 1 - 0.5 * 0.5 = 0.75 of
    // the way is done.
    float f = auto_.attenuated ? 1 - (1 - t) * (1 - t) : t;
    bool done = t >= 1;
    // Cleared before the events, so a scroll that a listener starts from them is not switched off
    // here.
    if (done) auto_.active = false;
    moveInnerTo(done ? auto_.to : auto_.from + (auto_.to - auto_.from) * f);
    if (done) {
        onAutoScrollEnded();
        emitEvent(EventType::AutoscrollEnded);
    }
}

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    Layout::onTouchMoved(touch);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch& touch) {
    Layout::onTouchEnded(touch);
    handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch& touch) {
    Layout::onTouchCancelled(touch);
    cancelRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    if (!isTouchEnabled() || !isEnabled()) return;
    switch (type) {
        case TouchEventType::Began:
            handlePress(touch);
            break;
        case TouchEventType::Moved: {
            if (!pressed_) break;
            // Distance counts along the axes that scroll, so a sideways slip on a button in a
            // vertical list leaves its press alone. Past the threshold the sender loses its press
            // and the container follows the finger; handleMove then sets dragged_, so the press is
            // cancelled once.
            Vec2 d = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.start);
            float along = scrollsX() && scrollsY() ? d.length()
                          : scrollsX()             ? std::fabs(d.x)
                          : scrollsY()             ? std::fabs(d.y)
                                                   : 0;
            if (!dragged_ && along > kTapThreshold) sender->cancelPress();
            if (dragged_ || along > kTapThreshold) handleMove(touch);
            break;
        }
        case TouchEventType::Ended:
            if (pressed_) handleRelease(touch);
            break;
        case TouchEventType::Canceled:
            if (pressed_) cancelRelease(touch);
            break;
    }
}

void ScrollView::handlePress(Touch&) {
    // A finger put down catches a running scroll where it is.
    stopAutoScroll();
    pressed_ = true;
    dragging_ = true;
    dragged_ = false;
    samples_.clear();
    pressInnerPos_ = getInnerContainerPosition();
}

void ScrollView::handleMove(Touch& touch) {
    if (!pressed_) return;
    // Both points are taken in the view's own space, so the container keeps up with the finger
    // when the view is scaled.
    Vec2 d = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previous);
    if (!scrollsX()) d.x = 0;
    if (!scrollsY()) d.y = 0;
    Vec2 total = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.start);
    if (total.length() > kTapThreshold) dragged_ = true;
    Vec2 p = getInnerContainerPosition() + d;
    if (bounce_) {
        // Past an edge the container follows the finger at half speed.
        Vec2 c = clampPosition(p);
        // At the left edge, where x is 0, a finger moving 20 to the right brings the container to
        // 10.
        if (c.x != p.x) p.x = getInnerContainerPosition().x + d.x * 0.5f;
        if (c.y != p.y) p.y = getInnerContainerPosition().y + d.y * 0.5f;
    } else {
        p = clampPosition(p);
    }
    samples_.push_back({d, Director::instance().clock()});
    while (samples_.size() > 6) samples_.pop_front();
    moveInnerTo(p);
}

void ScrollView::handleRelease(Touch& touch) {
    if (!pressed_) return;
    pressed_ = false;
    dragging_ = false;
    Vec2 pos = getInnerContainerPosition(), clamped = clampPosition(pos);
    if (!dragged_) {
        samples_.clear();
        // Needed without a drag too: the press may have caught a bounce back on its way.
        if (clamped != pos) startAutoScroll(clamped, kBounceBackTime, true);
        if (!cancelling_) onTap(touch.location);
        return;
    }
    // A release past an edge goes back to that edge and starts no fling.
    if (clamped != pos) {
        samples_.clear();
        startAutoScroll(clamped, kBounceBackTime, true);
        return;
    }
    if (!inertia_) return;
    double now = Director::instance().clock();
    Vec2 sum;
    double first = now;
    int n = 0;
    for (auto& s : samples_)
        if (now - s.time <= kSampleWindow) {
            sum += s.delta;
            first = std::min(first, s.time);
            ++n;
        }
    samples_.clear();
    // The finger rested before it was lifted, so there is no speed to carry on.
    if (n == 0) return;
    // Moves arrive once a frame; a span of n moves covers about n frames.
    float span = std::max(float(now - first), float(n) * kFrame);
    Vec2 v = sum / span;
    float speed = v.length();
    if (speed < kMinFlingSpeed) return;
    // At 600 points per second this gives 0.2 s and 600 * 0.2 / 2 = 60 points. The attenuated
    // curve starts at twice its mean speed, 2 * 60 / 0.2 = 600, so the container goes on at the
    // finger's pace.
    float time = std::min(speed / kDeceleration, kMaxFlingTime);
    Vec2 target = clampPosition(pos + v * (time / 2));
    if (target != pos) startAutoScroll(target, time, true);
}

std::string ScrollView::describe() const {
    Vec2 p = getInnerContainerPosition();
    return Layout::describe() + " inner=(" + std::to_string(int(std::lround(p.x))) + "," +
           std::to_string(int(std::lround(p.y))) + ")";
}

}  // namespace engine::ui
