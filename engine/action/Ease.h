// Easing: the curves, and the actions that run another action along one of them.
// Every curve gives exactly 0 at 0 and exactly 1 at 1.
#pragma once

#include <memory>

#include "engine/action/Action.h"

namespace engine {

enum class EaseKind {
    // t^rate / t^(1/rate) / both halves; `param` is the rate.
    In,
    Out,
    InOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    // `param` is the period.
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

constexpr float kDefaultElasticPeriod = 0.3f;

// The eased fraction at t (0..1). `param` is the rate or the period, unused by other kinds.
float ease(EaseKind kind, float t, float param = 0);

// The kind that plays a reversed action the same way back: in and out swap, in-out stays.
constexpr EaseKind reversedEase(EaseKind k) {
    switch (k) {
        case EaseKind::In: return EaseKind::Out;
        case EaseKind::Out: return EaseKind::In;
        case EaseKind::ExponentialIn: return EaseKind::ExponentialOut;
        case EaseKind::ExponentialOut: return EaseKind::ExponentialIn;
        case EaseKind::SineIn: return EaseKind::SineOut;
        case EaseKind::SineOut: return EaseKind::SineIn;
        case EaseKind::BackIn: return EaseKind::BackOut;
        case EaseKind::BackOut: return EaseKind::BackIn;
        case EaseKind::ElasticIn: return EaseKind::ElasticOut;
        case EaseKind::ElasticOut: return EaseKind::ElasticIn;
        case EaseKind::BounceIn: return EaseKind::BounceOut;
        case EaseKind::BounceOut: return EaseKind::BounceIn;
        default: return k;
    }
}

constexpr bool easeTakesRate(EaseKind k) { return k == EaseKind::In || k == EaseKind::Out || k == EaseKind::InOut; }
constexpr bool easeTakesPeriod(EaseKind k) {
    return k == EaseKind::ElasticIn || k == EaseKind::ElasticOut || k == EaseKind::ElasticInOut;
}

// Runs an inner action with its fraction of time passed through a curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeActionPtr getInnerAction() const { return inner_; }
    EaseKind getKind() const { return kind_; }
    float getParam() const { return param_; }

protected:
    void init(FiniteTimeActionPtr inner, EaseKind kind, float param);
    FiniteTimeActionPtr inner_;
    EaseKind kind_ = EaseKind::In;
    float param_ = 0;
};

// An ease without parameters; see the names below.
template <EaseKind K>
class EaseCurve : public ActionEase {
    static_assert(!easeTakesRate(K) && !easeTakesPeriod(K));

public:
    // Null when there is no inner action.
    static std::shared_ptr<EaseCurve> create(FiniteTimeActionPtr inner) {
        if (!inner) return nullptr;
        auto a = std::make_shared<EaseCurve>();
        a->init(std::move(inner), K, 0);
        return a;
    }
    ActionPtr clone() const override {
        return create(std::static_pointer_cast<FiniteTimeAction>(inner_->clone()));
    }
    FiniteTimeActionPtr reverse() const override {
        auto r = inner_->reverse();
        return r ? EaseCurve<reversedEase(K)>::create(std::move(r)) : nullptr;
    }
};

// An ease with a rate (In, Out, InOut) or a period (the elastic kinds).
template <EaseKind K>
class EaseParamCurve : public ActionEase {
    static_assert(easeTakesRate(K) || easeTakesPeriod(K));

public:
    static std::shared_ptr<EaseParamCurve> create(FiniteTimeActionPtr inner, float param) {
        if (!inner) return nullptr;
        auto a = std::make_shared<EaseParamCurve>();
        a->init(std::move(inner), K, param);
        return a;
    }
    static std::shared_ptr<EaseParamCurve> create(FiniteTimeActionPtr inner)
        requires(easeTakesPeriod(K))
    {
        return create(std::move(inner), kDefaultElasticPeriod);
    }
    ActionPtr clone() const override {
        return create(std::static_pointer_cast<FiniteTimeAction>(inner_->clone()), param_);
    }
    FiniteTimeActionPtr reverse() const override {
        auto r = inner_->reverse();
        return r ? EaseParamCurve<reversedEase(K)>::create(std::move(r), param_) : nullptr;
    }
};

using EaseIn = EaseParamCurve<EaseKind::In>;
using EaseOut = EaseParamCurve<EaseKind::Out>;
using EaseInOut = EaseParamCurve<EaseKind::InOut>;
using EaseExponentialIn = EaseCurve<EaseKind::ExponentialIn>;
using EaseExponentialOut = EaseCurve<EaseKind::ExponentialOut>;
using EaseExponentialInOut = EaseCurve<EaseKind::ExponentialInOut>;
using EaseSineIn = EaseCurve<EaseKind::SineIn>;
using EaseSineOut = EaseCurve<EaseKind::SineOut>;
using EaseSineInOut = EaseCurve<EaseKind::SineInOut>;
using EaseBackIn = EaseCurve<EaseKind::BackIn>;
using EaseBackOut = EaseCurve<EaseKind::BackOut>;
using EaseBackInOut = EaseCurve<EaseKind::BackInOut>;
using EaseElasticIn = EaseParamCurve<EaseKind::ElasticIn>;
using EaseElasticOut = EaseParamCurve<EaseKind::ElasticOut>;
using EaseElasticInOut = EaseParamCurve<EaseKind::ElasticInOut>;
using EaseBounceIn = EaseCurve<EaseKind::BounceIn>;
using EaseBounceOut = EaseCurve<EaseKind::BounceOut>;
using EaseBounceInOut = EaseCurve<EaseKind::BounceInOut>;

}  // namespace engine
