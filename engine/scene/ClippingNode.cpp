#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create() { return std::make_shared<ClippingNode>(); }

std::shared_ptr<ClippingNode> ClippingNode::create(const Rect& clip) {
    auto n = create();
    n->setClipRect(clip);
    return n;
}

void ClippingNode::setClipRect(const Rect& clip) {
    clip_ = clip;
    hasRect_ = true;
}

Rect ClippingNode::getClipRect() const {
    if (hasRect_) return clip_;
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height);
}

std::string ClippingNode::describe() const {
    Rect c = getClipRect();
    auto n = [](float v) { return std::to_string(int(v)); };
    return "clip=(" + n(c.minX()) + "," + n(c.minY()) + "," + n(c.size.width) + "," + n(c.size.height) + ")" +
           (enabled_ ? "" : " off");
}

void ClippingNode::beforeChildren(Renderer& r, const Affine& world) {
    pushed_ = enabled_;
    if (!pushed_) return;
    Rect c = getClipRect();
    Vec2 p[4] = {world.apply(c.origin), world.apply({c.maxX(), c.minY()}), world.apply({c.minX(), c.maxY()}),
                 world.apply({c.maxX(), c.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    r.pushClip(Rect(x0, y0, x1 - x0, y1 - y0));
}

void ClippingNode::afterChildren(Renderer& r) {
    if (pushed_) r.popClip();
    pushed_ = false;
}

}  // namespace engine
