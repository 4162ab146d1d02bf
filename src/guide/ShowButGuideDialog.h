// The button-bar step: the mask and a mirrored hand over the HUD's bar toggle; a tap within
// 40 points of it ends the step on the same gesture that flips the bar.
#pragma once

#include "engine/input/Touch.h"
#include "guide/GuideManager.h"

class ShowButGuideDialog : public GuideStepLayer {
public:
    static constexpr float kReach = 40;

    static GuideStepLayerPtr create(const json& step);
    const char* typeName() const override { return "ShowButGuideDialog"; }

    engine::Vec2 aim() const { return aim_; }
    // Where the HUD puts its bar toggle on this screen.
    static engine::Vec2 togglePoint();

    void onEnter() override;
    void onExit() override;

    explicit ShowButGuideDialog(json step) : step_(std::move(step)) {}

private:
    void succeed();

    json step_;
    engine::Vec2 aim_, press_;
    bool ended_ = false;
    engine::TouchListenerPtr listener_;
};
