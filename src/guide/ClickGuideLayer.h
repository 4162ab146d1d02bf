// The tap step: a dim mask with a hole over the target, a pulsing circle and a hand; only a
// press inside the target box reaches the control under the hole.
#pragma once

#include "guide/GestureGuideLayer.h"

class ClickGuideLayer : public GestureGuideLayer {
public:
    // Null when the step names a gift button the HUD has not placed yet (the manager looks
    // again at the next window change), or when its place or size does not read.
    static GuideStepLayerPtr create(const json& step);
    const char* typeName() const override { return "ClickGuideLayer"; }

    engine::Vec2 aim() const { return aim_; }
    // The target point of a step as it is shown now; nothing when it cannot be resolved.
    static std::optional<engine::Vec2> aimOf(const json& step);

    explicit ClickGuideLayer(json step) : GestureGuideLayer(std::move(step)) {}

protected:
    bool pressPasses(engine::Vec2 at) override;
    bool gestureDone(engine::Vec2 at) override;

private:
    void init();
    engine::Vec2 aim_;
    engine::Size size_;
};
