/*
 * Turns elapsed time into changes on one node, and combines such actions into sequences, spawns
 * and repeats. create() stores settings and schedules without touching a node; startWithTarget()
 * reads the node's present state, and update() then sets the value for a given fraction.
 * Composites hand seconds down through seek() instead, so nested ones share one clock and only
 * leaf actions see a fraction. A child's update may remove the node or stop the whole tree, which
 * clears target_, so composites test it again after a child has run.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// A NaN also comes out as 0, because it fails the comparison.
float nonNegative(float d) { return d > 0 ? d : 0; }

// Ends exactly on b: a + (b - a) * 1 need not equal b in floats.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Eases that overshoot would otherwise wrap a byte round.
uint8_t toByte(float v) {
    // Written as a negation so that a NaN gives 0 too and never reaches lround.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return uint8_t(std::lround(v));
}

// Cubic Bezier on one axis, from a to d with b and c as control values. At t = 0.5 the weights are
// 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

template <class T>
FiniteTimeActionPtr cloneOf(const T& a) {
    return std::static_pointer_cast<FiniteTimeAction>(a.clone());
}

// The cast relies on a finite action's clone() returning a finite action; the argument must not be
// null.
FiniteTimeActionPtr cloneFinite(const FiniteTimeActionPtr& a) {
    return std::static_pointer_cast<FiniteTimeAction>(a->clone());
}

}  // namespace

// --- moves ---

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    auto a = std::make_shared<MoveTo>();
    a->duration_ = nonNegative(duration);
    a->end_ = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read here and not in create(), so inside a Sequence the move begins wherever
    // the earlier children left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

ActionPtr MoveTo::clone() const { return create(duration_, end_); }

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = std::make_shared<MoveBy>();
    a->duration_ = nonNegative(duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ is the position this action last set; update() compares the node against it to
    // find movement from elsewhere.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last update moves our path with it.
    start_ += target_->getPosition() - previous_;
    // With a delta of 100 the node stands at 50 when t = 0.5. If something else pushes it to 60,
    // start_ becomes 10 and the move ends at 110, so two relative moves on one node add up.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

ActionPtr MoveBy::clone() const { return create(duration_, delta_); }
FiniteTimeActionPtr MoveBy::reverse() const { return create(duration_, Vec2() - delta_); }

std::shared_ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    auto a = std::make_shared<BezierBy>();
    a->duration_ = nonNegative(duration);
    a->config_ = config;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The curve runs from zero, so the control points and the end are offsets from the start
    // position.
    Vec2 p(bezierAt(0, config_.control1.x, config_.control2.x, config_.end.x, t),
           bezierAt(0, config_.control1.y, config_.control2.y, config_.end.y, t));
    // Same drift correction as in MoveBy: outside movement shifts the whole curve.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + p;
    target_->setPosition(previous_);
}

ActionPtr BezierBy::clone() const { return create(duration_, config_); }

// Offsets are measured from the new start, which is the old end. Controls (20,50) and (80,50) with
// end (100,0) become (-20,50) and (-80,50) with end (-100,0).
FiniteTimeActionPtr BezierBy::reverse() const {
    // The same path walked back from its end.
    BezierConfig r{config_.control2 - config_.end, config_.control1 - config_.end, Vec2() - config_.end};
    return create(duration_, r);
}

std::shared_ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    auto a = std::make_shared<BezierTo>();
    a->duration_ = nonNegative(duration);
    // Kept apart from config_, which each start overwrites with offsets, so a restart or a clone
    // still has the original points.
    a->absolute_ = config;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Must follow the base start, which sets start_.
    config_ = {absolute_.control1 - start_, absolute_.control2 - start_, absolute_.end - start_};
}

void BezierTo::update(float t) {
    if (!target_) return;
    // Adding the offset back to start_ might miss the end by a rounding error, so the last update
    // places the node on it directly.
    if (t == 1.0f) {
        target_->setPosition(absolute_.end);
        return;
    }
    // Unlike BezierBy, this sets the position outright: movement from elsewhere is overwritten,
    // not added.
    target_->setPosition(start_ + Vec2(bezierAt(0, config_.control1.x, config_.control2.x, config_.end.x, t),
                                       bezierAt(0, config_.control1.y, config_.control2.y, config_.end.y, t)));
}

ActionPtr BezierTo::clone() const { return create(duration_, absolute_); }

std::shared_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto a = std::make_shared<JumpBy>();
    a->duration_ = nonNegative(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps;
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

namespace {
// Height above the straight path: one parabola per jump, zero at every landing.
float arc(float height, int jumps, float t) {
    // The fraction of the current jump. With height 40 and 2 jumps, t = 0.25 gives 0.5 and the
    // peak of 40, while t = 0.5 gives 0 and a landing. With zero jumps the path stays straight.
    float frac = std::fmod(t * float(jumps), 1.0f);
    return height * 4 * frac * (1 - frac);
}
}  // namespace

void JumpBy::update(float t) {
    if (!target_) return;
    Vec2 p(delta_.x * t, delta_.y * t + arc(height_, jumps_, t));
    // Outside movement since the last update is added to the start, as in MoveBy. previous_ must
    // include the arc, or the jump's own height would count as such movement.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + p;
    target_->setPosition(previous_);
}

ActionPtr JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// The height keeps its sign: the way back hops upwards as well.
FiniteTimeActionPtr JumpBy::reverse() const { return create(duration_, Vec2() - delta_, height_, jumps_); }

std::shared_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto a = std::make_shared<JumpTo>();
    a->duration_ = nonNegative(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = jumps;
    return a;
}

void JumpTo::update(float t) {
    if (!target_) return;
    Vec2 p = lerp(start_, end_, t);
    // The arc is left out on the last update, so the node lands on end_ itself.
    if (t != 1.0f) p.y += arc(height_, jumps_, t);
    target_->setPosition(p);
}

ActionPtr JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// --- scale and rotation ---

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto a = std::make_shared<ScaleTo>();
    a->duration_ = nonNegative(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Scaling starts from the node's present scale on each axis, so the two may differ at the
    // start and still meet their own ends together.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ActionPtr ScaleTo::clone() const { return create(duration_, endX_, endY_); }

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    auto a = std::make_shared<ScaleBy>();
    a->duration_ = nonNegative(duration);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is worked out at each start: a node at scale 0.5 with a factor of 2 ends at 1, and a
    // second run of the same action takes it to 2.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// Copies the factors and not the end scale, which belongs to one run on one node.
ActionPtr ScaleBy::clone() const { return create(duration_, byX_, byY_); }

// Undoes the scaling by the inverse factors, 2 becoming 0.5. The null for a zero factor also makes
// the reverse of a Sequence, Spawn or Repeat holding this action null.
FiniteTimeActionPtr ScaleBy::reverse() const {
    if (byX_ == 0 || byY_ == 0) return nullptr;  // a scale of zero can't be undone
    return create(duration_, 1 / byX_, 1 / byY_);
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = std::make_shared<RotateTo>();
    a->duration_ = nonNegative(duration);
    a->end_ = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the node turns through 360 instead of nearly a full circle back. A difference of exactly 180
    // keeps its sign.
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    // The short way may end a turn away from end_; the last update lands on end_ itself.
    if (target_) target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
}

ActionPtr RotateTo::clone() const { return create(duration_, end_); }

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = std::make_shared<RotateBy>();
    a->duration_ = nonNegative(duration);
    a->delta_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Turning done by others is kept, as in MoveBy. The delta is not wrapped, so 720 degrees makes
    // two full turns.
    start_ += target_->getRotation() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setRotation(previous_);
}

ActionPtr RotateBy::clone() const { return create(duration_, delta_); }
FiniteTimeActionPtr RotateBy::reverse() const { return create(duration_, -delta_); }

// --- opacity and colour ---

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = std::make_shared<FadeTo>();
    a->duration_ = nonNegative(duration);
    a->end_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Worked in float because the difference may be negative: from 200 to 100 at t = 0.25 gives
    // 175. The last update uses end_ without rounding.
    target_->setOpacity(t == 1.0f ? end_ : toByte(float(start_) + (float(end_) - float(start_)) * t));
}

ActionPtr FadeTo::clone() const { return create(duration_, end_); }

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    auto a = std::make_shared<FadeIn>();
    a->duration_ = nonNegative(duration);
    // Only the end is fixed. The fade begins at the node's present opacity, so a node that is
    // already opaque shows no change unless its opacity is lowered first.
    a->end_ = 255;
    return a;
}

ActionPtr FadeIn::clone() const { return create(duration_); }
// The reverse ends at 0, not at the opacity the node had before the fade in.
FiniteTimeActionPtr FadeIn::reverse() const { return FadeOut::create(duration_); }

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    auto a = std::make_shared<FadeOut>();
    a->duration_ = nonNegative(duration);
    a->end_ = 0;
    return a;
}

ActionPtr FadeOut::clone() const { return create(duration_); }
FiniteTimeActionPtr FadeOut::reverse() const { return FadeIn::create(duration_); }

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    auto a = std::make_shared<TintTo>();
    a->duration_ = nonNegative(duration);
    a->end_ = color;
    return a;
}

std::shared_ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The final colour is set as stored, with no rounding on the way.
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    // Each channel is mixed alone in float and clamped by toByte(), so a fraction outside 0..1
    // can't wrap it.
    auto mix = [t](uint8_t a, uint8_t b) { return toByte(float(a) + (float(b) - float(a)) * t); };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

ActionPtr TintTo::clone() const { return create(duration_, end_); }

std::shared_ptr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto a = std::make_shared<TintBy>();
    // The deltas are signed so that a channel can go down as well as up.
    a->duration_ = nonNegative(duration);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return a;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // Counts from the starting colour every time, so clamping in one update doesn't affect the
    // next. A channel at 200 with a delta of 100 reaches 250 at t = 0.5 and stays at 255 near the
    // end.
    auto add = [t](uint8_t a, int16_t d) { return toByte(float(a) + float(d) * t); };
    target_->setColor({add(start_.r, dr_), add(start_.g, dg_), add(start_.b, db_)});
}

ActionPtr TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

FiniteTimeActionPtr TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

std::shared_ptr<Blink> Blink::create(float duration, int times) {
    auto a = std::make_shared<Blink>();
    a->duration_ = nonNegative(duration);
    a->times_ = times;
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Remembered so that the node gets its own visibility back, even if it was hidden to begin
    // with.
    originalVisible_ = target->isVisible();
}

// An interrupted blink could leave the node hidden, so visibility is restored first; the base
// stop() then clears target_, after which that would be impossible.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // With no blinks there is nothing to show, and the guard also keeps the division below from
    // dividing by zero.
    if (!target_ || times_ <= 0) return;
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each slice is one blink, hidden in its first half and shown in its second. With 2 blinks a
    // slice is 0.5: hidden up to t = 0.25, shown until 0.5, then hidden again.
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

ActionPtr Blink::clone() const { return create(duration_, times_); }
// A blink looks alike both ways, so the reverse is a plain copy.
FiniteTimeActionPtr Blink::reverse() const { return cloneOf(*this); }

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    auto a = std::make_shared<DelayTime>();
    // No update() is needed: the duration alone holds back what follows in a Sequence.
    a->duration_ = nonNegative(duration);
    return a;
}

ActionPtr DelayTime::clone() const { return create(duration_); }
FiniteTimeActionPtr DelayTime::reverse() const { return create(duration_); }

// --- instant actions ---

std::shared_ptr<Place> Place::create(Vec2 position) {
    auto a = std::make_shared<Place>();
    a->position_ = position;
    return a;
}

// Instant actions do their work in update() and not in step(), because a composite calls only
// update() on its leaf children.
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

ActionPtr Place::clone() const { return create(position_); }

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
ActionPtr Show::clone() const { return create(); }
FiniteTimeActionPtr Show::reverse() const { return Hide::create(); }

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
ActionPtr Hide::clone() const { return create(); }
FiniteTimeActionPtr Hide::reverse() const { return Show::create(); }

std::shared_ptr<ToggleVisibility> ToggleVisibility::create() { return std::make_shared<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    // Each call flips the node, so it must run once per start. Composites ensure that by finishing
    // a child of no length in a single update and then stopping it.
    if (target_) target_->setVisible(!target_->isVisible());
}
ActionPtr ToggleVisibility::clone() const { return create(); }
FiniteTimeActionPtr ToggleVisibility::reverse() const { return create(); }

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }
void RemoveSelf::update(float) {
    // Removal may stop the action tree that is running this very call, so nothing here touches
    // target_ afterwards.
    if (target_) target_->removeFromParent(true);
}
ActionPtr RemoveSelf::clone() const { return create(); }
// A removal can't be undone here, so the reverse removes the node too.
FiniteTimeActionPtr RemoveSelf::reverse() const { return create(); }

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = std::make_shared<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::update(float) {
    // An action without a target doesn't call, and an empty function is skipped instead of
    // throwing.
    if (target_ && fn_) fn_();
}

// The copy holds its own std::function, but whatever the function captured by pointer or reference
// is shared.
ActionPtr CallFunc::clone() const { return create(fn_); }
FiniteTimeActionPtr CallFunc::reverse() const { return create(fn_); }

// --- composites ---

void CompositeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    time_ = 0;
}

void CompositeAction::step(float dt) {
    // Seconds in double: a long-running composite keeps its phase.
    time_ += dt;
    // elapsed_ is kept up to date for isDone() and getElapsed(), while the children are placed by
    // the double.
    elapsed_ = float(time_);
    // The time is not clamped to the total, so seek() must cope with times past the end.
    seek(time_);
}

// For callers that know only a fraction. At 1 the total itself is passed, so that rounding can't
// leave the last child unfinished.
void CompositeAction::update(float t) { seek(t >= 1.0f ? total_ : double(t) * total_); }

// Requires a non-null action. The length is read once, so changing the action's duration later
// doesn't move the schedule. The raw composite pointer stays valid because the same Child owns the
// action.
CompositeAction::Child CompositeAction::makeChild(FiniteTimeActionPtr action) {
    Child c;
    c.composite = dynamic_cast<CompositeAction*>(action.get());
    c.seconds = c.composite ? c.composite->total_ : double(nonNegative(action->getDuration()));
    // Moved last: the lines above still read it.
    c.action = std::move(action);
    return c;
}

// Places a started child at a time counted from its own start. A composite takes the seconds as
// they are; a leaf of 2 seconds at 0.5 gets the fraction 0.25, and one of no length gets 1 instead
// of a division by zero.
void CompositeAction::drive(const Child& c, double seconds) {
    if (c.composite)
        c.composite->seek(seconds);
    else
        c.action->update(c.seconds > 0 ? float(seconds / c.seconds) : 1.0f);
}

// Brings a child to its exact end without stopping it. The caller stops it afterwards, once it has
// checked that target_ is still set.
void CompositeAction::finish(const Child& c) {
    if (c.composite)
        c.composite->seek(c.composite->total_);
    else
        c.action->update(1.0f);
}

namespace {
// Drops null entries with a message instead of failing, so the callers can pass each remaining
// action to makeChild().
std::vector<FiniteTimeActionPtr> present(const std::vector<FiniteTimeActionPtr>& actions, const char* who) {
    std::vector<FiniteTimeActionPtr> out;
    out.reserve(actions.size());
    for (auto& a : actions)
        if (a)
            out.push_back(a);
        else
            logOnce(std::string(who) + ":null", std::string(who) + ": a null action was left out");
    return out;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::initializer_list<FiniteTimeActionPtr> actions) {
    return create(std::vector<FiniteTimeActionPtr>(actions));
}

std::shared_ptr<Sequence> Sequence::create(const std::vector<FiniteTimeActionPtr>& actions) {
    auto s = std::make_shared<Sequence>();
    double end = 0;
    // ends_ holds the running sum of lengths. Children of 0.5, 0 and 1 second end at 0.5, 0.5 and
    // 1.5; an empty list gives a sequence that is done at once.
    for (auto& a : present(actions, "Sequence")) {
        s->children_.push_back(makeChild(a));
        end += s->children_.back().seconds;
        s->ends_.push_back(end);
    }
    s->total_ = end;
    s->duration_ = float(end);
    return s;
}

// No child starts here. seek() starts each one when its turn comes, so that it reads the state the
// child before it left.
void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped as they ended and later
    // ones never began.
    if (started_ && current_ < children_.size()) children_[current_].action->stop();
    started_ = false;
    CompositeAction::stop();
}

void Sequence::seek(double seconds) {
    // Each check of target_ follows a child's update: a child that removed the node, or stopped
    // its actions, has stopped this sequence, and nothing after it may run.
    while (target_ && current_ < children_.size()) {
        const Child& c = children_[current_];
        if (!started_) {
            c.action->startWithTarget(target_);
            started_ = true;
        }
        // One long step may pass several children, and each must still be finished in order. With
        // ends at 0.5, 0.5 and 1.5, a seek to 0.6 finishes the first two, starts the third and
        // drives it at 0.1.
        if (seconds >= ends_[current_]) {
            finish(c);
            // Must come before the bookkeeping below: the sequence has been stopped, its running
            // child included.
            if (!target_) return;
            started_ = false;
            c.action->stop();
            ++current_;
            continue;
        }
        double local = seconds - (current_ ? ends_[current_ - 1] : 0.0);
        // Time that moves backwards doesn't reopen a finished child; the current one waits at its
        // beginning. The first child still receives a time below zero as it is.
        if (local < 0 && current_ > 0) local = 0;
        drive(c, local);
        return;
    }
}

ActionPtr Sequence::clone() const {
    std::vector<FiniteTimeActionPtr> copies;
    // The children are cloned as well, since an action holds the target and progress of a single
    // run and can't be shared.
    for (auto& c : children_) copies.push_back(cloneFinite(c.action));
    return create(copies);
}

// Reverses each child and their order: a move by 10 then a fade in becomes a fade out then a move
// by -10. One child without a reverse makes the whole result null, not a shorter sequence.
FiniteTimeActionPtr Sequence::reverse() const {
    std::vector<FiniteTimeActionPtr> back;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto r = it->action->reverse();
        if (!r) return nullptr;
        back.push_back(std::move(r));
    }
    return create(back);
}

std::shared_ptr<Spawn> Spawn::create(std::initializer_list<FiniteTimeActionPtr> actions) {
    return create(std::vector<FiniteTimeActionPtr>(actions));
}

std::shared_ptr<Spawn> Spawn::create(const std::vector<FiniteTimeActionPtr>& actions) {
    auto s = std::make_shared<Spawn>();
    double longest = 0;
    for (auto& a : present(actions, "Spawn")) {
        s->children_.push_back(makeChild(a));
        // The longest child sets the length: 0.5 and 2 seconds side by side take 2.
        longest = std::max(longest, s->children_.back().seconds);
    }
    s->done_.assign(s->children_.size(), false);
    s->total_ = longest;
    s->duration_ = float(longest);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    done_.assign(children_.size(), false);
    // All children start together, so each reads the node before any of them has changed it in
    // this run.
    for (auto& c : children_) c.action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < children_.size(); ++i)
        if (!done_[i]) {
            // Flagged before the call, so a second stop() arriving from inside it skips this
            // child. Those that ended earlier are flagged already.
            done_[i] = true;
            children_[i].action->stop();
        }
    CompositeAction::stop();
}

void Spawn::seek(double seconds) {
    for (size_t i = 0; i < children_.size() && target_; ++i) {
        if (done_[i]) continue;
        const Child& c = children_[i];
        // A shorter child is finished and stopped at its own end while the others run on, and
        // done_ keeps it from being updated again.
        if (seconds >= c.seconds) {
            finish(c);
            // The child's update ended the whole spawn, and stop() has already dealt with every
            // remaining child.
            if (!target_) return;
            done_[i] = true;
            c.action->stop();
        } else {
            drive(c, seconds);
        }
    }
}

ActionPtr Spawn::clone() const {
    std::vector<FiniteTimeActionPtr> copies;
    for (auto& c : children_) copies.push_back(cloneFinite(c.action));
    return create(copies);
}

FiniteTimeActionPtr Spawn::reverse() const {
    std::vector<FiniteTimeActionPtr> back;
    // Order is kept because the children run side by side. In the reverse they again all begin at
    // once, the shorter ones included.
    for (auto& c : children_) {
        auto r = c.action->reverse();
        if (!r) return nullptr;
        back.push_back(std::move(r));
    }
    return create(back);
}

std::shared_ptr<Repeat> Repeat::create(FiniteTimeActionPtr action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto r = std::make_shared<Repeat>();
    r->inner_ = makeChild(std::move(action));
    r->times_ = times;
    // The total is taken from the double length, so many short rounds add up with less rounding
    // than floats would.
    r->total_ = r->inner_.seconds * times;
    r->duration_ = float(r->total_);
    return r;
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    round_ = 0;
    started_ = false;
}

void Repeat::stop() {
    // The inner action is between rounds when started_ is false, and was then stopped already.
    if (started_) inner_.action->stop();
    started_ = false;
    CompositeAction::stop();
}

void Repeat::seek(double seconds) {
    // Zero repeats never start the inner action; with a total of 0 the repeat is done at its first
    // step.
    if (!target_ || times_ == 0) return;
    const double d = inner_.seconds;
    // Starts at the full count, which holds both for time past the end and for an inner action of
    // no length, whose rounds then all run in one call.
    unsigned reached = times_;  // rounds the time has passed
    if (d > 0 && seconds < total_) {
        // With 3 rounds of 0.5 seconds, a seek to 1.2 gives 2 rounds passed; the third is then
        // driven at 0.2, a fraction of 0.4. The limits are tested before the cast, since a double
        // out of range can't be converted to unsigned.
        double r = std::floor(seconds / d);
        reached = r <= 0 ? 0 : r >= double(times_) ? times_ : unsigned(r);
    }
    // Skipped rounds are played to their end and not jumped over, so relative moves add up and
    // calls are made once per round however long the frame was.
    while (round_ < reached) {
        if (!started_) {
            inner_.action->startWithTarget(target_);
            started_ = true;
        }
        finish(inner_);
        if (!target_) return;
        // Cleared before stop(), so each round starts the inner action afresh from the node's new
        // state.
        started_ = false;
        inner_.action->stop();
        ++round_;
    }
    if (round_ >= times_) return;
    if (!started_) {
        inner_.action->startWithTarget(target_);
        started_ = true;
    }
    double local = seconds - double(round_) * d;
    // Going back in time doesn't replay a finished round.
    if (local < 0 && round_ > 0) local = 0;
    drive(inner_, local);
}

ActionPtr Repeat::clone() const { return create(cloneFinite(inner_.action), times_); }

FiniteTimeActionPtr Repeat::reverse() const {
    auto r = inner_.action->reverse();
    // Reversing one round is enough, since all rounds are alike.
    return r ? create(std::move(r), times_) : nullptr;
}

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteTimeActionPtr action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto r = std::make_shared<RepeatForever>();
    // inner_ and child_ share one action, so this copy must be made before the pointer is moved
    // into child_.
    r->inner_ = action;
    r->child_ = CompositeAction::makeChild(std::move(action));
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    phase_ = 0;
    // The inner action starts at once, and step() relies on it being started whenever it drives or
    // finishes it.
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action stops first and through its own stop(), so one such as Blink can restore
    // the node.
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const double d = child_.seconds;
    if (d <= 0) {
        // Nothing to wait for: one round a frame rather than a loop without end.
        CompositeAction::finish(child_);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    // Only the time within the current round is kept, so the number stays small however long the
    // action runs.
    phase_ += dt;
    while (phase_ >= d) {
        CompositeAction::finish(child_);
        if (!target_) return;
        inner_->stop();
        // Subtracted, not reset to zero, so the rest of a long frame carries over. With rounds of
        // 0.5 seconds, a phase of 0.4 and a step of 0.7 make 1.1: two rounds end and the next is
        // driven at 0.1.
        phase_ -= d;
        inner_->startWithTarget(target_);
    }
    CompositeAction::drive(child_, phase_);
}

ActionPtr RepeatForever::clone() const { return create(cloneFinite(inner_)); }

// Takes any action and not only finite ones, so an endless repeat can be given here too.
std::shared_ptr<Speed> Speed::create(ActionPtr action, float speed) {
    if (!action) {
        log("Speed: no action to run");
        return nullptr;
    }
    auto s = std::make_shared<Speed>();
    s->inner_ = std::move(action);
    s->speed_ = speed;
    return s;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // The inner action keeps its own target and progress, so it has to be started, and later
    // stopped, along with the wrapper.
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

ActionPtr Speed::clone() const { return create(inner_->clone(), speed_); }

}  // namespace engine
