// A fading ribbon along the path the node has moved: move the streak node itself and it leaves
// a trail in its parent's space, each point fading out over the fade time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class MotionStreak : public Node {
public:
    // minSegment: the distance the node must move before a new point is laid; stroke: the
    // ribbon's width. A missing picture draws the ribbon in plain colour (logged once).
    static std::shared_ptr<MotionStreak> create(float fadeTime, float minSegment, float stroke,
                                                Color3B color, const std::string& textureFile = {});
    static std::shared_ptr<MotionStreak> create(float fadeTime, float minSegment, float stroke,
                                                Color3B color, TexturePtr texture);
    MotionStreak();
    const char* typeName() const override { return "MotionStreak"; }

    void setStrokeColor(Color3B c) { strokeColor_ = c; }
    Color3B getStrokeColor() const { return strokeColor_; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); }
    TexturePtr getTexture() const { return texture_; }
    float getFadeTime() const { return fade_; }
    // Forgets the trail.
    void reset();
    size_t getPointCount() const { return points_.size(); }

    void update(float dt) override;
    void draw(Renderer& r, const Affine& world) override;
    std::string describe() const override;

private:
    struct Point {
        Vec2 pos;  // parent space
        float age;
    };
    float fade_ = 0.3f, minSeg_ = 1, stroke_ = 8;
    Color3B strokeColor_;
    TexturePtr texture_;
    std::vector<Point> points_;
};
using MotionStreakPtr = std::shared_ptr<MotionStreak>;

}  // namespace engine
