// Scenes, layers and colour layers: full-screen containers positioned at their origin.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& world) override;
    bool drawBounds(Rect& out) const override;
    std::string describe() const override;
};

}  // namespace engine
