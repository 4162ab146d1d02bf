// The team battle's background: one picture centred on the screen.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"

class GCBackGroundLayer : public engine::Layer {
public:
    static constexpr const char* kPicture = "battle/battle_elite.jpg";
    static std::shared_ptr<GCBackGroundLayer> create();
    const char* typeName() const override { return "GCBackGroundLayer"; }
};
