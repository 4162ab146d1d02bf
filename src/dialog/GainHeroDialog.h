// GainHeroDialog: a hero was gained. Holds one tutorial pause while it is on the scene and
// swallows every touch that its own buttons (and what lies above it) do not take.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class GainHeroDialog : public engine::Layer {
public:
    // The hero record: name and image (the picture number, number or numeric text).
    static std::shared_ptr<GainHeroDialog> create(const json& hero);
    const char* typeName() const override { return "GainHeroDialog"; }

    void onEnter() override;
    void onExit() override;

private:
    void init(const json& hero);
    void share();
    engine::TouchListenerPtr listener_;
};
