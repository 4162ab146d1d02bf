#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

Vec2 clamp01(Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

// Where the ray from m at `angle` (radians clockwise from straight up) leaves the unit square.
Vec2 edgePoint(Vec2 m, float angle) {
    Vec2 d(std::sin(angle), std::cos(angle));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

// Clockwise angle from straight up of the direction m -> p, in [0, 2pi).
float angleOf(Vec2 m, Vec2 p) {
    float a = std::atan2(p.x - m.x, p.y - m.y);
    return a < 0 ? a + 2 * kPi : a;
}
}  // namespace

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite) {
    auto p = std::make_shared<ProgressTimer>();
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    p->setSprite(std::move(sprite));
    return p;
}

void ProgressTimer::setSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::isfinite(p) ? std::clamp(p, 0.0f, 100.0f) : 0.0f; }
void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = clamp01(m); }
void ProgressTimer::setBarChangeRate(Vec2 rate) { barChangeRate_ = clamp01(rate); }

void ProgressTimer::draw(Renderer& r, const Affine& world) {
    if (!sprite_ || percentage_ <= 0) return;
    Color3B sc = sprite_->getColor(), dc = drawColor();
    Color4B tint(uint8_t(sc.r * dc.r / 255), uint8_t(sc.g * dc.g / 255), uint8_t(sc.b * dc.b / 255),
                 uint8_t(sprite_->getOpacity() * drawOpacity() / 255));
    Size s = getContentSize();
    float alpha = percentage_ / 100;
    if (type_ == Type::Bar) {
        // Axes with no change rate stay full; the others span alpha, pushed back inside [0,1].
        Vec2 half((1 - barChangeRate_.x + alpha * barChangeRate_.x) / 2, (1 - barChangeRate_.y + alpha * barChangeRate_.y) / 2);
        Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
        if (lo.x < 0) hi.x -= lo.x, lo.x = 0;
        if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
        if (lo.y < 0) hi.y -= lo.y, lo.y = 0;
        if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
        sprite_->drawPart(r, world, Rect(lo.x * s.width, lo.y * s.height, (hi.x - lo.x) * s.width, (hi.y - lo.y) * s.height),
                          tint);
        return;
    }
    if (percentage_ >= 100) {
        sprite_->drawPart(r, world, Rect(0, 0, s.width, s.height), tint);
        return;
    }
    // The swept polygon in the unit square: centre, start on the edge, corners passed, end.
    // A counter-clockwise sweep is the clockwise one of the mirrored square, mirrored back.
    Vec2 m = reverse_ ? Vec2(1 - midpoint_.x, midpoint_.y) : midpoint_;
    float sweep = alpha * 2 * kPi;
    auto toContent = [&](Vec2 p) { return Vec2((reverse_ ? 1 - p.x : p.x) * s.width, p.y * s.height); };
    std::vector<Vec2> rim{edgePoint(m, 0)};
    std::vector<std::pair<float, Vec2>> passed;
    for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float a = angleOf(m, c);
        if (a > 1e-6f && a < sweep) passed.emplace_back(a, c);
    }
    std::sort(passed.begin(), passed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [a, c] : passed) rim.push_back(c);
    rim.push_back(edgePoint(m, sweep));
    std::vector<Vec2> tris;
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        tris.push_back(toContent(m));
        tris.push_back(toContent(rim[i]));
        tris.push_back(toContent(rim[i + 1]));
    }
    sprite_->drawTriangles(r, world, tris, tint);
}

std::string ProgressTimer::describe() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s %.0f%%", type_ == Type::Bar ? "bar" : "radial", percentage_);
    return buf;
}

}  // namespace engine
