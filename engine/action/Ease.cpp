/*
 * Bends the progress of an inner action along a curve. ActionEase passes start and stop on to the
 * inner action and sends each update through ease(), which pins the endpoints, settles the elastic
 * period and leaves the formula to curve().
 */
#include "engine/action/Ease.h"

#include <cmath>
#include <numbers>


namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Four parabolas of equal steepness that meet at height 1, where the bounces hit; the added
// constants are the low points between hits. At t = 1 / 2.75 the first piece reaches 1, and the
// second starts from 0.25 + 0.75.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double elasticIn(double t, double p) {
    // A quarter period of shift puts the sine at -1 when t is 1, so the curve arrives at 1.
    double s = p / 4;
    t -= 1;
    return -std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p);
}

double elasticOut(double t, double p) {
    double s = p / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double curve(EaseKind kind, double t, double param) {
    switch (kind) {
        case EaseKind::In: return std::pow(t, param);
        case EaseKind::Out: return std::pow(t, 1 / param);
        case EaseKind::InOut:
            t *= 2;
            // Two mirrored halves: with param 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 1 ? 0.5 * std::pow(t, param) : 1 - 0.5 * std::pow(2 - t, param);
        case EaseKind::ExponentialIn: return std::pow(2.0, 10 * (t - 1));
        case EaseKind::ExponentialOut: return 1 - std::pow(2.0, -10 * t);
        case EaseKind::ExponentialInOut:
            return t < 0.5 ? 0.5 * std::pow(2.0, 10 * (2 * t - 1)) : 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
        case EaseKind::SineIn: return 1 - std::cos(t * kPi / 2);
        case EaseKind::SineOut: return std::sin(t * kPi / 2);
        case EaseKind::SineInOut: return -0.5 * (std::cos(kPi * t) - 1);
        // Goes below 0 first, to about -0.1 near t = 0.42, so the inner action briefly runs
        // backwards past its start.
        case EaseKind::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case EaseKind::BackOut:
            t -= 1;
            return t * t * ((kBack + 1) * t + kBack) + 1;
        case EaseKind::BackInOut: {
            const double s = kBack * 1.525;
            t *= 2;
            if (t < 1) return t * t * ((s + 1) * t - s) / 2;
            t -= 2;
            return t * t * ((s + 1) * t + s) / 2 + 1;
        }
        case EaseKind::ElasticIn: return elasticIn(t, param);
        case EaseKind::ElasticOut: return elasticOut(t, param);
        case EaseKind::ElasticInOut: {
            double s = param / 4;
            t = 2 * t - 1;
            double w = std::sin((t - s) * 2 * kPi / param);
            return t < 0 ? -0.5 * std::pow(2.0, 10 * t) * w : 0.5 * std::pow(2.0, -10 * t) * w + 1;
        }
        case EaseKind::BounceIn: return 1 - bounceOut(1 - t);
        case EaseKind::BounceOut: return bounceOut(t);
        case EaseKind::BounceInOut: return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
    }
    return t;
}

}  // namespace

float ease(EaseKind kind, float t, float param) {
    // The formulas land near, not on, the endpoints (cos(pi/2) is not 0 in floating point).
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // Written as a negation so that NaN gets the default too, along with zero and negatives; the
    // elastic formulas divide by the period.
    if (easeTakesPeriod(kind) && !(param > 0)) param = kDefaultElasticPeriod;
    return float(curve(kind, double(t), double(param)));
}

void ActionEase::init(FiniteTimeActionPtr inner, EaseKind kind, float param) {
    inner_ = std::move(inner);
    kind_ = kind;
    param_ = param;
    // The ease keeps time for both: the inner action is never stepped, only updated with a
    // fraction.
    duration_ = inner_->getDuration();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The eased value can leave 0..1 with the back and elastic kinds, so the inner action must
    // accept that.
    if (target_) inner_->update(ease(kind_, t, param_));
}

}  // namespace engine
