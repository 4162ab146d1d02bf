// The timed actions: interval actions on a node's geometry, opacity, colour and visibility,
// instant actions, and the composites that put them in order, together, or round and round.
//
// Every `create` returns the concrete type; it converts to ActionPtr / FiniteTimeActionPtr.
// Time is exact on the clock: a composite drives its children by seconds, so a child that ends
// mid-frame hands the rest of the frame to the next child (or the next round).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

// --- moves ---

class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    Vec2 end_, start_;
};

// Adds the delta since its last update, so it composes with other moves of the same node.
class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

protected:
    Vec2 delta_, start_, previous_;
};

struct BezierConfig {
    Vec2 control1, control2, end;
};

// A cubic Bezier path relative to the start position; composes like MoveBy.
class BezierBy : public ActionInterval {
public:
    static std::shared_ptr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

protected:
    BezierConfig config_;  // relative to the start
    Vec2 start_, previous_;
};

// The points are absolute; the path is fixed when the action starts.
class BezierTo : public BezierBy {
public:
    static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override { return nullptr; }

private:
    BezierConfig absolute_;
};

// `jumps` arcs of `height` while travelling `delta`; composes like MoveBy.
class JumpBy : public ActionInterval {
public:
    static std::shared_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static std::shared_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

// --- scale and rotation ---

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float scale);
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    float byX_ = 1, byY_ = 1;
};

// Turns the short way round; ends on exactly the given angle.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    float end_ = 0, start_ = 0, diff_ = 0;
};

// Adds the turn since its last update, so it composes with other turns of the same node.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    float delta_ = 0, start_ = 0, previous_ = 0;
};

// --- opacity and colour (eases that overshoot are held to 0..255) ---

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    uint8_t end_ = 255, start_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B color);
    static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    Color3B end_, start_;
};

class TintBy : public ActionInterval {
public:
    static std::shared_ptr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

// Toggles visibility `times` times over the duration; the node's own visibility comes back
// when the blink stops.
class Blink : public ActionInterval {
public:
    static std::shared_ptr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

// --- instant actions ---

class Place : public ActionInstant {
public:
    static std::shared_ptr<Place> create(Vec2 position);
    void update(float t) override;
    ActionPtr clone() const override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create();
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create();
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static std::shared_ptr<ToggleVisibility> create();
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

// Removes the node from its parent with cleanup: every action of the node stops there, so
// nothing after it in a sequence runs.
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create();
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
};

// Runs a callback. The action manager holds the node while the callback runs; a callback that
// outlives its node can't run, since the node's actions die with it.
class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    std::function<void()> fn_;
};

// --- composites ---

// A composite sets its children by seconds rather than by fraction, so time handed from one
// composite to a nested one loses nothing at child boundaries.
class CompositeAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return time_ >= total_; }
    // Sets the action at `seconds` since its start; children the time has passed are completed
    // in order. A time behind the current child (an ease going back) holds at that child.
    virtual void seek(double seconds) = 0;
    double totalSeconds() const { return total_; }

protected:
    friend class RepeatForever;
    struct Child {
        FiniteTimeActionPtr action;
        CompositeAction* composite = nullptr;  // set when the child is itself a composite
        double seconds = 0;
    };
    static Child makeChild(FiniteTimeActionPtr action);
    // Sets a started child at `seconds` of its own time / at its end.
    static void drive(const Child& c, double seconds);
    static void finish(const Child& c);

    double total_ = 0;
    double time_ = 0;
};

class Sequence : public CompositeAction {
public:
    // Null entries are skipped.
    static std::shared_ptr<Sequence> create(std::initializer_list<FiniteTimeActionPtr> actions);
    static std::shared_ptr<Sequence> create(const std::vector<FiniteTimeActionPtr>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void seek(double seconds) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    std::vector<Child> children_;
    std::vector<double> ends_;  // end of each child, seconds from the start
    size_t current_ = 0;
    bool started_ = false;  // children_[current_] has been started
};

// Runs its children together; it lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    // Null entries are skipped.
    static std::shared_ptr<Spawn> create(std::initializer_list<FiniteTimeActionPtr> actions);
    static std::shared_ptr<Spawn> create(const std::vector<FiniteTimeActionPtr>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void seek(double seconds) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;

private:
    std::vector<Child> children_;
    std::vector<bool> done_;
};

// Runs its action `times` times; overshoot of a round goes into the next one.
class Repeat : public CompositeAction {
public:
    static std::shared_ptr<Repeat> create(FiniteTimeActionPtr action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void seek(double seconds) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr reverse() const override;
    unsigned getTimes() const { return times_; }

private:
    Child inner_;
    unsigned times_ = 0;
    unsigned round_ = 0;  // rounds completed
    bool started_ = false;
};

// Runs its action round after round, never done; the phase stays exact over any number of
// frames. An action of no duration runs once a frame.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(FiniteTimeActionPtr action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    ActionPtr clone() const override;
    FiniteTimeActionPtr getInnerAction() const { return inner_; }

private:
    FiniteTimeActionPtr inner_;
    CompositeAction::Child child_;
    double phase_ = 0;  // seconds into the current round
};

// Plays another action faster or slower; it is done when that action is.
class Speed : public Action {
public:
    static std::shared_ptr<Speed> create(ActionPtr action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return inner_->isDone(); }
    void step(float dt) override { inner_->step(dt * speed_); }
    ActionPtr clone() const override;
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    ActionPtr getInnerAction() const { return inner_; }

private:
    ActionPtr inner_;
    float speed_ = 1;
};

}  // namespace engine
