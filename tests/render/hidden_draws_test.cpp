// Draws hidden under later opaque ones are left out (or clipped to what still shows) and change
// no pixel: each scene is drawn with the shortcuts and without, and the frames compared pixel
// by pixel, in several positions, rounding included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Gradient.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

using rtest::gradient;

SpritePtr sprite(int w, int h, Vec2 at, Vec2 anchor = {0.5f, 0.5f}, float scale = 1, uint8_t alpha = 255) {
    auto s = Sprite::createWithTexture(gradient(w, h, alpha));
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// The home city's layering: a full-screen far picture, a strip wholly under the ground, and the
// ground, stretched so that it leaves the last row of pixels to the far picture, then a
// translucent piece and a faded one on top.
struct City {
    NodePtr root = Node::create();
    NodePtr ground;
    City() {
        root->addChild(sprite(1136, 768, {0, 768}, {0, 1}));
        root->addChild(sprite(1493, 260, {0, 570}, {0, 0.5f}, 1, 180));
        auto g = sprite(2000, 713, {0, 384}, {0, 0.5f}, 1.077f);
        ground = g;
        root->addChild(g);
        root->addChild(sprite(120, 90, {300, 300}, {0.5f, 0.5f}, 1, 120));
        auto faded = sprite(90, 90, {700, 400}, {0.5f, 0.5f}, 1.5f);
        faded->setOpacity(100);
        root->addChild(faded);
    }
};

struct Case {
    const char* name;
    std::function<NodePtr()> make;
    // Fractional positions of the first child, as a drag or a glide leaves them.
    std::vector<Vec2> offsets;
    bool someHidden;
    bool clearSkipped;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

NodePtr city() {
    City c;
    return c.root;
}

// An opaque picture inside a clip over full-screen ones: only the clip's part is covered.
NodePtr clippedCover() {
    auto root = Node::create();
    root->addChild(sprite(1136, 768, {568, 384}));
    root->addChild(sprite(300, 200, {200, 200}, {0.5f, 0.5f}, 1, 200));
    auto clip = ClippingNode::create(Rect(100, 100, 400, 300));
    clip->addChild(sprite(1136, 768, {568, 384}, {0.5f, 0.5f}, 1.2f));
    root->addChild(clip);
    return root;
}

// Rotated, faded, mirrored and translucent pictures over everything cover nothing.
NodePtr nonCovers() {
    auto root = Node::create();
    root->addChild(sprite(1136, 768, {568, 384}));
    auto turned = sprite(1400, 1000, {568, 384});
    turned->setRotation(7);
    root->addChild(turned);
    auto faded = sprite(1200, 800, {568, 384});
    faded->setOpacity(254);
    root->addChild(faded);
    auto mirrored = sprite(1200, 800, {568, 384});
    mirrored->setFlippedY(true);
    root->addChild(mirrored);
    root->addChild(sprite(1200, 800, {568, 384}, {0.5f, 0.5f}, 1, 250));
    return root;
}

// Scaled and unscaled pictures partly under a cover's edge, and an opaque fill over half.
NodePtr edges() {
    auto root = Node::create();
    root->addChild(sprite(1136, 768, {568, 384}));
    root->addChild(sprite(64, 48, {300, 310}, {0.5f, 0.5f}, 3.3f));  // scaled, half under the covers
    root->addChild(sprite(200, 150, {900, 310}));                    // unscaled, half under them
    root->addChild(sprite(64, 48, {600, 150}, {0.5f, 0.5f}, 1.7f));  // wholly under it
    root->addChild(sprite(1136, 300, {568, 150}, {0.5f, 0.5f}, 1.013f));
    auto fill = LayerColor::create(Color4B(20, 90, 160, 255), 1136, 384);
    root->addChild(fill);
    return root;
}

// A full-screen opaque fill last: everything before it, and the clear, goes.
NodePtr fillOverAll() {
    auto root = Node::create();
    root->addChild(sprite(400, 300, {300, 300}, {0.5f, 0.5f}, 1, 128));
    root->addChild(sprite(64, 64, {800, 400}, {0.5f, 0.5f}, 2.5f));
    root->addChild(LayerColor::create(Color4B(10, 200, 30, 255)));
    root->addChild(sprite(100, 100, {568, 384}, {0.5f, 0.5f}, 1, 90));
    return root;
}

// More large opaque pictures over a full-screen one than are looked for as covers: the
// full-screen one still hides what is under it, and the clear.
NodePtr manyCovers() {
    auto root = Node::create();
    root->addChild(sprite(300, 200, {400, 400}, {0.5f, 0.5f}, 1, 150));
    root->addChild(sprite(1136, 768, {568, 384}));
    for (int i = 0; i < 24; ++i) root->addChild(sprite(200, 150, {100.0f + 40 * i, 100.0f + 25 * i}));
    return root;
}

// Faded pictures at every kind of fade, over translucent and opaque ones, across the target's
// edge and inside a clip, one of them tinted as well.
NodePtr faded() {
    auto root = Node::create();
    root->addChild(sprite(100, 80, {568, 384}));  // always under the ground
    root->addChild(sprite(1136, 768, {568, 384}));
    root->addChild(sprite(500, 300, {400, 300}, {0.5f, 0.5f}, 1, 120));
    const uint8_t fades[] = {1, 37, 100, 128, 200, 254};
    for (size_t i = 0; i < std::size(fades); ++i) {
        auto s = sprite(160, 110, {120.0f + 170 * float(i), 280.0f + 20 * float(i % 2)}, {0.5f, 0.5f}, 1, i % 2 ? 255 : 170);
        s->setOpacity(fades[i]);
        root->addChild(s);
    }
    auto edge = sprite(200, 150, {1100, 740});
    edge->setOpacity(90);
    root->addChild(edge);
    auto clip = ClippingNode::create(Rect(200, 450, 300, 120));
    auto inside = sprite(400, 200, {330, 500});
    inside->setOpacity(160);
    clip->addChild(inside);
    root->addChild(clip);
    auto tinted = sprite(120, 90, {800, 600});
    tinted->setOpacity(150);
    tinted->setColor(Color3B(200, 90, 40));
    root->addChild(tinted);
    return root;
}

const Case kCases[] = {
    {"faded", faded, {{0, 0}, {0.4f, -0.3f}, {-30.5f, 12}}, true, true},
    {"home_city", city, {{0, 0}, {-0.4f, 0}, {-517.6f, 0}, {-1018, 0.7f}, {0.3f, -0.6f}}, true, true},
    {"clipped_cover", clippedCover, {{0, 0}, {0.5f, 0.5f}}, false, true},
    {"rotated_faded_mirrored", nonCovers, {{0, 0}}, false, true},
    {"cover_edges", edges, {{0, 0}, {0.6f, -0.3f}, {-0.5f, 0.5f}}, true, true},
    {"fill_over_all", fillOverAll, {{0, 0}}, true, true},
    {"many_covers", manyCovers, {{0, 0}, {0.5f, 0}}, true, true},
};

class HiddenDrawsTest : public ::testing::TestWithParam<Case> {
protected:
    // The frame's pixels as the renderer holds them.
    std::vector<uint32_t> frame(Harness& h) {
        std::vector<uint32_t> px;
        Director::instance().drawScene();
        EXPECT_TRUE(h.renderer().readFrame(px));
        return px;
    }
};

TEST_P(HiddenDrawsTest, LeaveEveryPixelAsTheFullDrawingMakesIt) {
    const Case& c = GetParam();
    Harness h;
    auto scene = Scene::create();
    NodePtr content = c.make();
    scene->addChild(content);
    h.runScene(scene);
    Renderer& r = h.renderer();
    Node* moved = content->getChildren().front().get();
    if (c.name == std::string("home_city")) moved = content->getChildren()[2].get();
    const Vec2 home = moved->getPosition();
    for (Vec2 offset : c.offsets) {
        moved->setPosition(home + offset);
        r.setOpaqueFastPath(false);
        std::vector<uint32_t> plain = frame(h);
        r.setOpaqueFastPath(true);
        std::vector<uint32_t> fast = frame(h);
        const unsigned long hidden = r.hiddenDraws();
        const bool skipped = r.clearSkipped();
        long differing = 0;
        int firstX = -1, firstY = -1;
        for (size_t i = 0; i < fast.size(); ++i)
            if ((fast[i] & 0xFFFFFF) != (plain[i] & 0xFFFFFF) && differing++ == 0) {
                firstX = int(i % 1136);
                firstY = int(i / 1136);
            }
        EXPECT_EQ(differing, 0) << c.name << " moved by (" << offset.x << "," << offset.y << "), first at " << firstX
                                << "," << firstY;
        EXPECT_EQ(hidden > 0, c.someHidden) << c.name << " moved by (" << offset.x << "," << offset.y << ")";
        EXPECT_EQ(skipped, c.clearSkipped) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenDrawsTest, ::testing::ValuesIn(kCases), caseName);

// A node that lets its picture go as soon as it has drawn it, as a label does when its text
// changes in the middle of a frame: the queued draw is made before the picture is freed.
class Fleeting : public Node {
public:
    TexturePtr picture = gradient(200, 100);
    void draw(Renderer& r, const Affine&) override {
        if (!picture) return;
        Vec2 q[4] = {{100, 100}, {300, 100}, {100, 200}, {300, 200}};
        r.drawTexture(*picture, PixelRect{0, 0, 200, 100}, q, Color4B(255, 255, 255, 255));
        picture.reset();
    }
};

// Blended by the renderer itself, pictures and fills give what SDL's blitters and fills give:
// over random pixels (translucent ones among them), a picture of random pixels (every alpha
// among them) at every fade and unfaded, at widths that leave every remainder of four, and
// translucent fills of every alpha class.
struct BlendCase {
    const char* name;
    std::function<void(Scene&, TexturePtr)> add;
};

const BlendCase kBlendCases[] = {
    {"every_fade", [](Scene& scene, TexturePtr picture) {
         for (int fade = 1; fade < 256; ++fade) {
             auto s = Sprite::createWithTexture(picture);
             s->setPosition(Vec2(30.0f + float(fade % 27) * 40, 30.0f + float(fade / 27) * 36));
             s->setOpacity(uint8_t(fade));
             scene.addChild(s);
         }
     }},
    {"own_alpha_every_width", [](Scene& scene, TexturePtr picture) {
         for (int w = 1; w <= 9; ++w)
             for (int row = 0; row < 3; ++row) {
                 auto s = Sprite::createWithTexture(picture, Rect(float(row), 0, float(w), 29));
                 s->setAnchorPoint(Vec2(0, 0));
                 s->setPosition(Vec2(float(40 * w + row * 400), float(100 + 60 * row)));
                 scene.addChild(s);
             }
         auto edge = Sprite::createWithTexture(picture);
         edge->setPosition(Vec2(1130, 5));
         scene.addChild(edge);
     }},
    {"stretched", [](Scene& scene, TexturePtr picture) {
         const float scales[] = {0.5f, 1.25f, 2.2f, 3};
         const uint8_t fades[] = {255, 254, 128, 9};
         for (size_t i = 0; i < std::size(scales); ++i)
             for (size_t j = 0; j < std::size(fades); ++j) {
                 auto s = Sprite::createWithTexture(picture);
                 s->setScale(scales[i], scales[(i + j) % std::size(scales)]);
                 s->setPosition(Vec2(80.0f + 250 * float(j), 90.0f + 180 * float(i)));
                 s->setOpacity(fades[j]);
                 scene.addChild(s);
             }
         // Across the target's edge SDL stretches apart first: left to SDL.
         auto edge = Sprite::createWithTexture(picture);
         edge->setScale(2.5f);
         edge->setPosition(Vec2(1130, 760));
         scene.addChild(edge);
     }},
    {"one_colour_pictures", [](Scene& scene, TexturePtr) {
         // Drawn as fills: at fractional places and scales, across the target's edge and in a clip.
         SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
         SDL_FillRect(one, nullptr, 0xFF336699u);
         TexturePtr plain = std::make_shared<Texture>(one, "one colour");
         const Vec2 places[] = {{100.3f, 200.7f}, {1100.5f, 20.2f}, {-10.6f, 700.4f}, {600, 400}};
         const float scales[] = {1, 2.37f, 33.6f, 0.41f};
         for (size_t i = 0; i < std::size(places); ++i) {
             auto s = Sprite::createWithTexture(plain);
             s->setScale(scales[i], scales[(i + 1) % std::size(scales)]);
             s->setPosition(places[i]);
             scene.addChild(s);
         }
         auto clip = ClippingNode::create(Rect(300.5f, 100.5f, 200, 90));
         auto inside = Sprite::createWithTexture(plain);
         inside->setScale(5.3f);
         inside->setPosition(Vec2(390.2f, 150.8f));
         clip->addChild(inside);
         scene.addChild(clip);
     }},
    {"triangles", [](Scene& scene, TexturePtr) {
         // Opaque ones drawn unblended, translucent ones blended, turned quads among them.
         auto shapes = DrawNode::create();
         const uint8_t alphas[] = {255, 254, 128, 3};
         for (size_t i = 0; i < std::size(alphas); ++i) {
             const float x = 100.0f + 250 * float(i);
             const Color4B c(uint8_t(60 * i), 200, uint8_t(255 - 50 * i), alphas[i]);
             shapes->drawSolidCircle(Vec2(x, 200.3f), 61.7f, 0.3f, 12, c);
             shapes->drawSegment(Vec2(x - 50.2f, 400), Vec2(x + 70, 470.6f), 9.5f, c);
             shapes->drawSolidPoly({{x, 600}, {x + 90.4f, 640}, {x + 30, 720.2f}}, c);
         }
         scene.addChild(shapes);
         auto turned = LayerColor::create(Color4B(250, 180, 10, 255), 120, 60);
         turned->setPosition(Vec2(900, 100));
         turned->setRotation(21);
         scene.addChild(turned);
         auto turnedGlass = LayerColor::create(Color4B(10, 180, 250, 100), 120, 60);
         turnedGlass->setPosition(Vec2(700, 500));
         turnedGlass->setRotation(-33);
         scene.addChild(turnedGlass);
     }},
    {"translucent_fills", [](Scene& scene, TexturePtr) {
         const uint8_t alphas[] = {1, 64, 127, 128, 200, 254};
         for (size_t i = 0; i < std::size(alphas); ++i)
             for (int w = 1; w <= 9; ++w) {
                 auto fill = LayerColor::create(Color4B(uint8_t(40 * i), uint8_t(255 - 20 * w), 77, alphas[i]), float(w), 13);
                 fill->setPosition(Vec2(float(60 * w), float(300 + 30 * i)));
                 scene.addChild(fill);
             }
         auto wide = LayerColor::create(Color4B(250, 10, 120, 90), 700, 40);
         wide->setPosition(Vec2(600, 740));
         scene.addChild(wide);
     }},
};

// Opaque pixels the renderer writes itself: fills at fractional places and sizes (under a pixel
// among them), from left of and above the target, wider than it and in a clip; and the opaque
// inside of a blended picture.
const BlendCase kOpaqueCases[] = {
    {"opaque_fills", [](Scene& scene, TexturePtr) {
         const Rect boxes[] = {{100.4f, 200.6f, 33.7f, 12.2f}, {-40.5f, -7.3f, 90.2f, 61.9f}, {500, 300, 0.4f, 0.6f},
                               {1100.8f, 740.1f, 80, 60}, {-300, 500, 2000, 17.5f}, {700.2f, 20.9f, 1.2f, 300}};
         for (size_t i = 0; i < std::size(boxes); ++i) {
             auto fill = LayerColor::create(Color4B(uint8_t(30 * i), uint8_t(200 - 20 * i), 90, 255), boxes[i].size.width,
                                            boxes[i].size.height);
             fill->setPosition(boxes[i].origin);
             scene.addChild(fill);
         }
         auto clip = ClippingNode::create(Rect(300.5f, 100.5f, 200, 90));
         auto inside = LayerColor::create(Color4B(240, 30, 60, 255), 400, 300);
         inside->setPosition(Vec2(250.3f, 60.7f));
         clip->addChild(inside);
         scene.addChild(clip);
     }},
    // An icon's kind of picture: opaque inside a translucent rim, stretched unfaded and faded.
    {"opaque_inside_stretched", [](Scene& scene, TexturePtr) {
         SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
         auto* px = static_cast<uint32_t*>(icon->pixels);
         for (int y = 0; y < 30; ++y)
             for (int x = 0; x < 40; ++x) {
                 const int rim = std::min({x, y, 39 - x, 29 - y});
                 const uint32_t alpha = rim >= 3 ? 255 : uint32_t(60 * rim + 40);
                 px[y * 40 + x] = alpha << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 0x40;
             }
         TexturePtr picture = std::make_shared<Texture>(icon, "icon");
         const float scales[] = {1, 1.5f, 2.2f, 0.8f};
         for (size_t i = 0; i < std::size(scales); ++i)
             for (uint8_t fade : {uint8_t(255), uint8_t(200)}) {
                 auto s = Sprite::createWithTexture(picture);
                 s->setScale(scales[i]);
                 s->setPosition(Vec2(100.0f + 200 * float(i), fade == 255 ? 200.0f : 500.0f));
                 s->setOpacity(fade);
                 scene.addChild(s);
             }
     }},
};

class BlendedDraws : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendedDraws, BlendAsSdlBlendsThem) {
    std::mt19937 rng(11);
    auto noise = [&rng](int w, int h, bool opaque) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int i = 0; i < w * h; ++i) px[i] = opaque ? rng() | 0xFF000000u : rng();
        return std::make_shared<Texture>(s, "noise");
    };
    Harness h;
    auto scene = Scene::create();
    auto ground = Sprite::createWithTexture(noise(1136, 768, true));
    ground->setPosition(Vec2(568, 384));
    scene->addChild(ground);
    // Translucent pixels under the blends, so the target's own alpha is read too.
    auto glass = Sprite::createWithTexture(noise(1136, 768, false));
    glass->setPosition(Vec2(568, 384));
    scene->addChild(glass);
    GetParam().add(*scene, noise(37, 29, false));
    h.runScene(scene);
    Renderer& r = h.renderer();
    std::vector<uint32_t> plain, fast;
    r.setOpaqueFastPath(false);
    Director::instance().drawScene();
    ASSERT_TRUE(r.readFrame(plain));
    r.setOpaqueFastPath(true);
    Director::instance().drawScene();
    ASSERT_TRUE(r.readFrame(fast));
    long differing = 0;
    for (size_t i = 0; i < fast.size(); ++i) differing += (fast[i] & 0xFFFFFF) != (plain[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlendedDraws, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Opaque, BlendedDraws, ::testing::ValuesIn(kOpaqueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenDrawsLifetime, APictureFreedAfterItsDrawIsStillDrawn) {
    Harness h;
    auto scene = Scene::create();
    auto node = std::make_shared<Fleeting>();
    scene->addChild(node);
    h.runScene(scene);
    Director::instance().drawScene();
    Renderer& r = h.renderer();
    // The picture's pixel at (10, 50) from its upper-left corner: device (110, 768 - 200 + 50).
    Color4B got = r.readPixel(110, 618);
    EXPECT_EQ(got.r, 10 * 255 / 200);
    EXPECT_EQ(got.g, 50 * 255 / 100);
    EXPECT_EQ(got.b, 60);
}

}  // namespace
