// The drag step: two holes, a hand sliding from the first to the second; a drag pressed in the
// first box reaches the screen, and its release in the second box completes the gesture.
#pragma once

#include "guide/GestureGuideLayer.h"

class DragGuideLayer : public GestureGuideLayer {
public:
    // Null when the step's two places or its size do not read.
    static GuideStepLayerPtr create(const json& step);
    const char* typeName() const override { return "DragGuideLayer"; }

    explicit DragGuideLayer(json step) : GestureGuideLayer(std::move(step)) {}

protected:
    bool pressPasses(engine::Vec2 at) override;
    bool gestureDone(engine::Vec2 at) override;

private:
    engine::Vec2 from_, to_;
    engine::Size size_;
    bool pressedInside_ = false;
};
