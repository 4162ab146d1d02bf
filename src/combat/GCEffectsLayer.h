// The team battle's effects layer, above the battle layer. Nothing draws on it yet.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"

class GCEffectsLayer : public engine::Layer {
public:
    static std::shared_ptr<GCEffectsLayer> create() {
        auto layer = std::make_shared<GCEffectsLayer>();
        layer->setName("GCEffectsLayer");
        return layer;
    }
    const char* typeName() const override { return "GCEffectsLayer"; }
};
