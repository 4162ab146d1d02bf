/*
 * Turns dots, lines, polygons and circles into plain triangle lists, three points each, in the
 * node's own space. The draw methods build their triangles through the helpers and hand them to
 * add, which stores them in drawing order. draw later tints each stored shape, moves its points to
 * world space and passes them to the renderer, so shapes stay until clear.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Larger circles get more sides: radius 10 gives 7 + 12 = 19, and from radius 112 on the count
// stays at 96.
unsigned segmentsFor(float radius) { return std::clamp(unsigned(radius * 0.75f) + 12, 12u, 96u); }

void fan(const std::vector<Vec2>& ring, Vec2 centre, std::vector<Vec2>& into) {
    for (size_t i = 0; i < ring.size(); ++i) {
        into.push_back(centre);
        into.push_back(ring[i]);
        // The modulo joins the last ring point back to the first, closing the disc.
        into.push_back(ring[(i + 1) % ring.size()]);
    }
}

std::vector<Vec2> ringOf(Vec2 c, float radius, float angle, unsigned segments) {
    std::vector<Vec2> ring;
    // Fewer than three points would enclose no area.
    segments = std::max(3u, segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + 2 * kPi * float(i) / float(segments);
        ring.emplace_back(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
    }
    return ring;
}
}  // namespace

std::shared_ptr<DrawNode> DrawNode::create() { return std::make_shared<DrawNode>(); }

void DrawNode::add(std::vector<Vec2> tris, Color4B color) {
    if (tris.size() < 3 || color.a == 0) return;
    // Consecutive shapes of one colour draw in one call.
    if (!shapes_.empty() && shapes_.back().color == color) {
        auto& t = shapes_.back().tris;
        t.insert(t.end(), tris.begin(), tris.end());
        return;
    }
    shapes_.push_back({std::move(tris), color});
}

void DrawNode::addLine(Vec2 a, Vec2 b, float halfWidth, std::vector<Vec2>& into) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0 || halfWidth <= 0) return;
    // The normal of the line, scaled to halfWidth. From (0,0) to (10,0) with halfWidth 2 it is
    // (0,2), so the quad spans y from -2 to 2. The length check above keeps this from dividing by
    // zero.
    Vec2 n = Vec2(-d.y, d.x) * (halfWidth / len);
    into.insert(into.end(), {a - n, b - n, a + n, a + n, b - n, b + n});
}

void DrawNode::drawDot(Vec2 pos, float radius, Color4B color) {
    if (!(radius > 0)) return;
    std::vector<Vec2> tris;
    fan(ringOf(pos, radius, 0, segmentsFor(radius)), pos, tris);
    add(std::move(tris), color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color) {
    if (!(radius > 0)) return;
    std::vector<Vec2> tris;
    // Adds nothing when both ends coincide; the two round caps then still draw a dot.
    addLine(from, to, radius, tris);
    fan(ringOf(from, radius, 0, segmentsFor(radius)), from, tris);
    fan(ringOf(to, radius, 0, segmentsFor(radius)), to, tris);
    add(std::move(tris), color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4B color) {
    std::vector<Vec2> tris;
    addLine(from, to, 0.5f, tris);
    add(std::move(tris), color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& verts, Color4B fill, float borderWidth, Color4B border) {
    if (verts.size() < 3) return;
    std::vector<Vec2> tris;
    // A fan from the first vertex, so four vertices give two triangles. It matches the outline
    // when the polygon is convex.
    for (size_t i = 1; i + 1 < verts.size(); ++i) tris.insert(tris.end(), {verts[0], verts[i], verts[i + 1]});
    add(std::move(tris), fill);
    if (borderWidth > 0) {
        std::vector<Vec2> edges;
        for (size_t i = 0; i < verts.size(); ++i) addLine(verts[i], verts[(i + 1) % verts.size()], borderWidth / 2, edges);
        add(std::move(edges), border);
    }
}

void DrawNode::drawPoly(const std::vector<Vec2>& verts, bool closed, Color4B color) {
    if (verts.size() < 2) return;
    std::vector<Vec2> tris;
    // An open path has one edge fewer, leaving out the one from the last vertex to the first.
    size_t n = closed ? verts.size() : verts.size() - 1;
    for (size_t i = 0; i < n; ++i) addLine(verts[i], verts[(i + 1) % verts.size()], 0.5f, tris);
    add(std::move(tris), color);
}

void DrawNode::drawRect(Vec2 o, Vec2 d, Color4B color) { drawPoly({o, {d.x, o.y}, d, {o.x, d.y}}, true, color); }

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4B color) {
    add({o, {d.x, o.y}, {o.x, d.y}, {o.x, d.y}, {d.x, o.y}, d}, color);
}

void DrawNode::drawCircle(Vec2 c, float radius, float angle, unsigned segments, bool lineToCenter, Color4B color) {
    if (!(radius > 0)) return;
    auto ring = ringOf(c, radius, angle, segments);
    // With the centre in front, the closed path runs out to the first ring point, round, and back
    // from the last one.
    if (lineToCenter) ring.insert(ring.begin(), c);
    drawPoly(ring, true, color);
}

void DrawNode::drawSolidCircle(Vec2 c, float radius, float angle, unsigned segments, Color4B color) {
    if (!(radius > 0)) return;
    std::vector<Vec2> tris;
    fan(ringOf(c, radius, angle, segments), c, tris);
    add(std::move(tris), color);
}

void DrawNode::clear() { shapes_.clear(); }

void DrawNode::draw(Renderer& r, const Affine& world) {
    uint8_t o = drawOpacity();
    Color3B c = drawColor();
    for (const Shape& s : shapes_) {
        // Products are computed as int before the division, so they don't overflow a byte: 200 *
        // 128 / 255 = 100.
        Color4B tint(uint8_t(s.color.r * c.r / 255), uint8_t(s.color.g * c.g / 255), uint8_t(s.color.b * c.b / 255),
                     uint8_t(s.color.a * o / 255));
        if (tint.a == 0) continue;
        // One buffer serves every shape and keeps its capacity between frames, while the stored
        // points stay untransformed.
        scratch_.resize(s.tris.size());
        std::transform(s.tris.begin(), s.tris.end(), scratch_.begin(), [&](Vec2 p) { return world.apply(p); });
        r.fillTriangles(scratch_, tint);
    }
}

}  // namespace engine
