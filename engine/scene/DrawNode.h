// Shapes drawn in the node's content space: dots, segments, polygons, rectangles, circles.
// Shapes stay until clear(); the node's opacity and colour tint them.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static std::shared_ptr<DrawNode> create();
    const char* typeName() const override { return "DrawNode"; }

    void drawDot(Vec2 pos, float radius, Color4B color);
    // A thick line with round ends; radius is half its width.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color);
    void drawLine(Vec2 from, Vec2 to, Color4B color);
    // A convex polygon: filled (alpha 0 for none) and outlined when borderWidth > 0.
    void drawPolygon(const std::vector<Vec2>& verts, Color4B fill, float borderWidth, Color4B border);
    void drawSolidPoly(const std::vector<Vec2>& verts, Color4B color) { drawPolygon(verts, color, 0, {}); }
    void drawPoly(const std::vector<Vec2>& verts, bool closed, Color4B color);
    // Rectangles by two opposite corners.
    void drawRect(Vec2 origin, Vec2 dest, Color4B color);
    void drawSolidRect(Vec2 origin, Vec2 dest, Color4B color);
    // angle (radians) turns the first segment, so few-sided circles can be rotated.
    void drawCircle(Vec2 center, float radius, float angle, unsigned segments, bool lineToCenter, Color4B color);
    void drawSolidCircle(Vec2 center, float radius, float angle, unsigned segments, Color4B color);
    void clear();
    size_t shapeCount() const { return shapes_.size(); }

    void draw(Renderer& r, const Affine& world) override;

private:
    struct Shape {
        std::vector<Vec2> tris;  // content space, consecutive triples
        Color4B color;
    };
    void add(std::vector<Vec2> tris, Color4B color);
    static void addLine(Vec2 a, Vec2 b, float halfWidth, std::vector<Vec2>& into);
    std::vector<Shape> shapes_;
    std::vector<Vec2> scratch_;
};

}  // namespace engine
