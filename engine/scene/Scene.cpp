/*
 * Sets up window-sized container nodes and draws the one kind that has a fill. Scenes and layers
 * take the window size once, on construction, so a later change of window size doesn't reach them
 * through this code. The colour layer keeps its fill in the node's colour and opacity instead of
 * fields of its own.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// --- scenes and layers ---

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) { return std::make_shared<LayerColor>(color); }

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    // The constructor first gives it the window size, which the next line replaces.
    auto l = std::make_shared<LayerColor>(color);
    l->setContentSize({width, height});
    return l;
}

LayerColor::LayerColor(Color4B color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

std::string LayerColor::describe() const {
    Color3B c = getColor();
    return "color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}


bool LayerColor::drawBounds(Rect& out) const {
    Size s = getContentSize();
    out = Rect(0, 0, s.width, s.height);
    return true;
}

void LayerColor::draw(Renderer& r, const Affine& world) {
    Size s = getContentSize();
    // Corners go lower left, lower right, upper left, upper right, the order the sprites also use.
    Vec2 q[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                 world.apply({s.width, s.height})};
    Color3B c = drawColor();
    r.fillQuad(q, Color4B(c.r, c.g, c.b, drawOpacity()));
}

}  // namespace engine
