// The web build's tap hand over a result screen: a pulsing circle on the confirm button and a
// hand pointing at it. Only a touch that begins near the button reaches the screen below.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

class GuideDialog : public engine::Layer {
public:
    static constexpr int kZ = 500;
    static constexpr int kPriority = -128;
    static constexpr float kReach = 100;
    static inline const engine::Vec2 kTarget{754, 259};  // where result screens put confirm

    static std::shared_ptr<GuideDialog> create();
    const char* typeName() const override { return "GuideDialog"; }

    // Whether a touch beginning there is passed on to the screen below.
    static bool passesThrough(engine::Vec2 at);

    void onEnter() override;
    void onExit() override;

private:
    void init();
    engine::TouchListenerPtr listener_;
};
