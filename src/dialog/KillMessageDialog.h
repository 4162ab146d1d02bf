// KillMessageDialog: the touch blocker under every modal dialog and most screens. It swallows
// every touch that reaches it; whatever is drawn above it is asked first, whatever lies below
// is never asked. Optionally it dims the screen with a near-black veil.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

class KillMessageDialog : public engine::Layer {
public:
    static constexpr int kTag = 9876;  // the blocker and its veil
    static constexpr uint8_t kDefaultAlpha = 136;

    static std::shared_ptr<KillMessageDialog> create(bool noVeil = false, uint8_t alpha = kDefaultAlpha);
    const char* typeName() const override { return "KillMessageDialog"; }

    engine::LayerColor* veil() const { return veil_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    void init(bool noVeil, uint8_t alpha);

    std::shared_ptr<engine::LayerColor> veil_;
    engine::TouchListenerPtr listener_;
};
