/*
 * Pushes a clip rectangle before the children are drawn and pops it afterwards, with pushed_ tying
 * the two calls together.
 */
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
    // Read at each call, so without a rectangle of its own the clip follows later changes of
    // content size.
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
    // Remembered so that switching clipping off between the two calls still pops exactly what was
    // pushed.
    pushed_ = enabled_;
    if (!pushed_) return;
    r.pushClip(world.hull(getClipRect()));
}

void ClippingNode::afterChildren(Renderer& r) {
    if (pushed_) r.popClip();
    pushed_ = false;
}

}  // namespace engine
