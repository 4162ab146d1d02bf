/*
 * Checks the geometry and the tree rules of nodes without a running stage. A table of transforms
 * is mapped from node to parent space and back, and further tests cover nesting, hit testing and
 * layers. The tree tests look at child order, at opacity and colour passed down from parents, and
 * at adding a node that already has a parent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;     // a point in the child's content space
    Vec2 world;     // where it lands in the parent
};
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }


class TransformTest : public ::testing::TestWithParam<TransformCase> {};

// The parent keeps its default transform, so world space here equals the parent's space. The way
// back starts from the expected world point, not from the computed one, so errors in the two
// directions cannot cancel out.
TEST_P(TransformTest, MapsPointsBothWays) {
    const auto& c = GetParam();
    auto parent = Node::create();
    auto n = Node::create();
    parent->addChild(n);
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    Vec2 w = n->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Vec2 back = n->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// A point lands at position + rotate(scale * (local - anchor * size)). Scaled about anchor: (0,0)
// - (50,25) is (-50,-25), times (2,3) is (-100,-75), plus (100,100) gives (0,25). Positive
// rotation is clockwise with y up: about the centre, the offset (10,0) becomes (0,-10), and
// (50,50) turns into (50,40).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"centred anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 25}, {100, 100}},
        TransformCase{"anchor corner", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {0, 0}, {50, 75}},
        TransformCase{"scaled about anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, {0, 0}, {0, 25}},
        TransformCase{"rotated 90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{"rotated about centre", {50, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, {20, 5}, {50, 40}},
        TransformCase{"mirrored", {50, 0}, {0, 0}, {10, 10}, -1, 1, 0, {10, 0}, {40, 0}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the spaces
        // are replaced. The cast is needed because isalnum is undefined for negative char values.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(Transform, NestedNodesCompose) {
    auto root = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    root->addChild(a);
    a->addChild(b);
    a->setPosition(100, 0);
    a->setScale(2);
    b->setPosition(10, 10);
    // The parent's scale applies to the child's position as well: 100 + 2 * 10 = 120 and 0 + 2 *
    // 10 = 20.
    Vec2 w = b->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(w.x, 120);
    EXPECT_FLOAT_EQ(w.y, 20);
    // Moving the parent moves the child: no stale cached transform.
    a->setPosition(0, 0);
    w = b->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(w.x, 20);
}

TEST(Transform, HitTestFollowsAnchorScaleAndRotation) {
    struct Probe {
        Vec2 p;
        bool inside;
    };
    auto root = Node::create();
    auto n = Node::create();
    root->addChild(n);
    n->setContentSize({100, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setRotation(90);  // now 20 wide and 100 tall around (200,200)
    // The rotated box spans x 190 to 210 and y 150 to 250, so (209,155) is just inside and
    // (212,200) just outside.
    for (auto pr : {Probe{{200, 200}, true}, Probe{{200, 245}, true}, Probe{{245, 200}, false},
                    Probe{{209, 155}, true}, Probe{{212, 200}, false}})
        EXPECT_EQ(n->hitTest(pr.p), pr.inside) << pr.p.x << "," << pr.p.y;
    // Scaling keeps the anchor in place: y now runs from 100 to 300, which takes in 295.
    n->setScale(2);
    EXPECT_TRUE(n->hitTest({200, 295}));
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

// A layer's own origin lands exactly on its position, with no shift by anchor times size.
TEST(Transform, LayersIgnoreAnchorForPosition) {
    auto layer = Layer::create();
    layer->setPosition(10, 10);
    Vec2 w = layer->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(w.x, 10);
    EXPECT_FLOAT_EQ(w.y, 10);
}

// Names are arrival numbers, so z values 5, -1, 5, 0, -1 sort to 1 and 4, then 3, then 0 and 2.
// Equal z keeps the order of arrival.
TEST(Tree, ChildrenOrderByZThenArrival) {
    auto root = Node::create();
    std::vector<NodePtr> kids;
    for (int z : {5, -1, 5, 0, -1}) {
        auto n = Node::create();
        n->setName(std::to_string(kids.size()));
        root->addChild(n, z);
        kids.push_back(n);
    }
    std::string order;
    for (auto& c : root->getChildren()) order += c->getName();
    EXPECT_EQ(order, "14302");
    root->reorderChild(kids[0].get(), -5);
    EXPECT_EQ(root->getChildren().front()->getName(), "0");
}

// Displayed values are products over 255: 128 * 128 / 255 is 64. Turning the cascade off on the
// root gives the child its own 128 back without touching the child.
TEST(Tree, OpacityAndColourCascade) {
    auto root = Node::create();
    auto child = Node::create();
    root->addChild(child);
    root->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    root->setColor({255, 0, 255});
    child->setColor({128, 128, 128});
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

// The second add leaves both parents as they were; a node has to be removed from its parent before
// it can move.
TEST(Tree, AddingANodeWithAParentIsRefused) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->addChild(c);
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}
}  // namespace
