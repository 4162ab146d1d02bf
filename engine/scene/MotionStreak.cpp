/*
 * Draws a fading ribbon along the path a node has taken. create() schedules update(), which ages
 * the stored points, drops the expired ones and adds the node's position once it has moved far
 * enough. draw() widens the points into a strip with one quad per neighbouring pair. points_ runs
 * from oldest to newest, an order both methods depend on.
 */
#include "engine/scene/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

MotionStreak::MotionStreak() = default;

std::shared_ptr<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float stroke,
                                                   Color3B color, const std::string& textureFile) {
    TexturePtr t = textureFile.empty() ? nullptr : TextureCache::instance().addImage(textureFile);
    return create(fadeTime, minSegment, stroke, color, t);
}

std::shared_ptr<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float stroke,
                                                   Color3B color, TexturePtr texture) {
    auto s = std::make_shared<MotionStreak>();
    // Kept above zero because draw() divides by it.
    s->fade_ = std::max(1e-3f, fadeTime);
    s->minSeg_ = std::max(0.f, minSegment);
    s->stroke_ = std::max(0.f, stroke);
    s->strokeColor_ = color;
    s->texture_ = std::move(texture);
    s->scheduleUpdate();
    return s;
}

void MotionStreak::reset() { points_.clear(); }

void MotionStreak::update(float dt) {
    for (Point& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age >= fade_; });
    Vec2 here = getPosition();
    // The empty check must come first, since back() needs a point. With minSeg_ 0 a point is added
    // on each update, even at rest.
    if (points_.empty() || points_.back().pos.distance(here) >= minSeg_) points_.push_back({here, 0});
}

void MotionStreak::draw(Renderer& r, const Affine& world) {
    if (points_.size() < 2 || stroke_ <= 0) return;
    // The points are in parent space, so the node's own transform must not move them again.
    Affine parentWorld = world * getNodeToParentTransform().inverse();
    size_t n = points_.size();
    std::vector<Vec2> left(n), right(n);
    float half = stroke_ / 2;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, so adjoining
        // quads share an edge at bends. The two ends use themselves in place of the missing
        // neighbour.
        Vec2 a = points_[i == 0 ? 0 : i - 1].pos, b = points_[i + 1 < n ? i + 1 : n - 1].pos;
        Vec2 d = b - a;
        float len = d.length();
        // Neighbours at the same place have no direction; a fixed normal avoids dividing by zero.
        Vec2 normal = len > 0 ? Vec2(-d.y / len, d.x / len) : Vec2(0, 1);
        left[i] = parentWorld.apply(points_[i].pos + normal * half);
        right[i] = parentWorld.apply(points_[i].pos - normal * half);
    }
    Color3B nc = drawColor();
    float opacity = float(drawOpacity()) / 255.f;
    Color4B base{uint8_t(strokeColor_.r * nc.r / 255), uint8_t(strokeColor_.g * nc.g / 255),
                 uint8_t(strokeColor_.b * nc.b / 255), 255};
    for (size_t i = 0; i + 1 < n; ++i) {
        float age = (points_[i].age + points_[i + 1].age) / 2;
        // With fade_ 2 and ages 0.8 and 1.2, the mean age of 1 gives 0.5, which at full opacity
        // becomes an alpha of 128.
        float alpha = std::clamp(1 - age / fade_, 0.f, 1.f) * opacity;
        Color4B c = base;
        c.a = uint8_t(std::lround(alpha * 255));
        if (c.a == 0) continue;
        // Older end first: lower-left/upper-left at point i, the newer point on the right.
        Vec2 q[4] = {right[i], right[i + 1], left[i], left[i + 1]};
        // Each segment shows the whole texture, so the picture repeats along the ribbon instead of
        // stretching over it.
        if (texture_)
            r.drawTexture(*texture_, PixelRect{0, 0, texture_->width(), texture_->height()}, q, c);
        else
            r.fillQuad(q, c);
    }
}

std::string MotionStreak::describe() const { return "points=" + std::to_string(points_.size()); }

}  // namespace engine
