// VipLayerEffects: the celebration of reaching VIP level 1. It swallows every touch ahead of all
// node-bound listeners; for its first 3 s touches do nothing, after that the first one fades it
// out. Built through EffectsInfo::getVip1Effects.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

class VipLayerEffects : public engine::Layer {
public:
    static std::shared_ptr<VipLayerEffects> create();
    const char* typeName() const override { return "VipLayerEffects"; }
    static constexpr int kTouchPriority = -128;

    bool REMOVE = false;

    void onEnter() override;
    void onExit() override;

private:
    void init();
    void showPicture();
    engine::TouchListenerPtr listener_;
    bool fading_ = false;
};
