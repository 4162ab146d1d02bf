// Clips its children (and its own drawing) to a rectangle of its content space. Nested clips
// intersect. Under rotation the clip is the upright box around the rotated rectangle.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create();
    // clip: in the node's content space; without one, the node's content rectangle.
    static std::shared_ptr<ClippingNode> create(const Rect& clip);
    const char* typeName() const override { return "ClippingNode"; }

    void setClipRect(const Rect& clip);
    Rect getClipRect() const;
    void setClippingEnabled(bool on) { enabled_ = on; }
    bool isClippingEnabled() const { return enabled_; }
    std::string describe() const override;

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;
    void afterChildren(Renderer& r) override;

private:
    bool hasRect_ = false;
    Rect clip_;
    bool enabled_ = true;
    bool pushed_ = false;
};

}  // namespace engine
