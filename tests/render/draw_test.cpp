// Drawing nodes checked by sampled pixels: a small scene, progress timers, clipping, shapes.
#include <functional>

#include "ArtFixture.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace rtest {
namespace {

// A point in scene coordinates (y up, the same numbers setPosition takes) and the colour expected
// there.
struct Probe {
    Vec2 at;
    Color4B want;
};

// Uses EXPECT, so one wrong point does not hide the others; the message carries the case name, the
// point and both colours, since the failing line is shared by several callers.
void expectPixels(Harness& h, const std::string& what, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        Color4B got = h.pixelAt(p.at);
        EXPECT_TRUE(sameRgb(got, p.want)) << what << " at (" << p.at.x << "," << p.at.y << "): got " << rgb(got)
                                          << " want " << rgb(p.want);
    }
}

class DrawTest : public ArtFixture {};

// One frame holds all the features, placed apart so that no probe of one lands on another. The
// pictures are made before the sprites that name them.
TEST_F(DrawTest, SmallSceneOfSpritesNineSliceClipAndChineseLabel) {
    solid("block.png", 40, 40, kBlue);
    // A panel: 10-pixel red frame around a green centre.
    picture("panel.png", 30, 30, {{{0, 0, 30, 30}, kRed}, {{10, 10, 10, 10}, kGreen}});

    auto scene = Scene::create();
    auto plain = Sprite::create("block.png");
    plain->setPosition(100, 600);
    plain->setColor(Color3B(255, 255, 128));  // the tint multiplies: blue becomes half blue
    scene->addChild(plain);
    auto faded = Sprite::create("block.png");
    faded->setPosition(200, 600);
    faded->setOpacity(128);
    scene->addChild(faded);

    auto panel = Sprite::create("panel.png");
    panel->setScale9Enabled(true);
    // The rect marks the stretchable centre, 10..20 of 30 each way, which leaves a 10-pixel cap on
    // every side.
    panel->setCapInsets(Rect(10, 10, 10, 10));
    panel->setPreferredSize(Size(200, 60));
    panel->setPosition(568, 384);  // covers 468..668 x 354..414
    scene->addChild(panel);
    auto tiny = Sprite::create("panel.png");
    tiny->setScale9Enabled(true);
    tiny->setCapInsets(Rect(10, 10, 10, 10));
    tiny->setPreferredSize(Size(12, 12));  // smaller than both caps: caps shrink, no centre
    tiny->setPosition(800, 384);
    scene->addChild(tiny);

    // Nested clips: outer 0..50 at (300, 150), inner 25..75 inside it; only 25..50 shows.
    auto outer = ClippingNode::create(Rect(0, 0, 50, 50));
    outer->setPosition(300, 150);
    auto inner = ClippingNode::create(Rect(25, 25, 50, 50));
    auto big = Sprite::create("block.png");
    big->setScale(3);  // 120 x 120 around (50, 50): fills both clips
    big->setPosition(50, 50);
    inner->addChild(big);
    outer->addChild(inner);
    scene->addChild(outer);
    auto after = Sprite::create("block.png");  // drawn after the clips: not clipped
    after->setPosition(450, 170);
    scene->addChild(after);

    auto label = Label::createWithSystemFont("英雄集结", "", 40);
    label->setPosition(568, 120);
    // Centred on its position; the glyph count below takes its box as 568 and 120 plus or minus
    // half the size.
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    scene->addChild(label);

    Harness h;
    h.runScene(scene);
    h.step(1.0f / 60);
    // Left in the working folder for people to look at; the checks below sample pixels.
    ASSERT_TRUE(h.screenshot("render_small_scene.png"));

    expectPixels(h, "tinted sprite", {{{100, 600}, Color4B(0, 0, 128, 255)}});
    Color4B half = h.pixelAt({200, 600});
    // Opacity 128 over black gives 255 * 128 / 255 = 128 blue; the tolerance of 3 leaves room for
    // rounding in the blend.
    EXPECT_NEAR(half.b, 128, 3) << rgb(half);
    // The caps must stay 10 points wide while the centre stretches. 473 is 5 in from the left edge
    // at 468, so red; 483 is 15 in, so green. Stretched plainly, the frame would be 200 / 3, about
    // 67 points wide, and 483 would be red. 466 lies just outside.
    expectPixels(h, "nine-slice", {{{473, 384}, kRed}, {{483, 384}, kGreen}, {{663, 384}, kRed}, {{653, 384}, kGreen},
                                   {{568, 409}, kRed}, {{568, 399}, kGreen}, {{568, 359}, kRed}, {{466, 384}, kBlack}});
    // The 12-point panel covers 794..806: its middle is still frame colour, and 807 shows that the
    // caps did not spill past the preferred size.
    expectPixels(h, "small nine-slice", {{{800, 384}, kRed}, {{807, 384}, kBlack}});
    // The clips overlap in 325..350 x 175..200. (340, 190) is inside both, (310, 160) only in the
    // outer, (360, 200) and (340, 210) only in the inner. The big sprite reaches all four, so
    // black there comes from clipping. (450, 170) would be black too if a clip outlived its node.
    expectPixels(h, "clipped",
                 {{{340, 190}, kBlue}, {{310, 160}, kBlack}, {{360, 200}, kBlack}, {{340, 210}, kBlack},
                  {{450, 170}, kBlue}});

    // The label drew glyphs inside its box.
    Size box = label->getContentSize();
    // Stops the test here on an empty or collapsed box, over which the loop below would count next
    // to nothing.
    ASSERT_GT(box.width, 60);
    Director::instance().drawScene();
    Renderer& r = h.renderer();
    int lit = 0;
    // readPixel counts rows from the top while the scene counts up from the bottom, hence 768 -
    // 120 for the label's middle row. Every second row is enough for a count.
    for (int x = int(568 - box.width / 2); x < int(568 + box.width / 2); ++x)
        for (int y = int(768 - 120 - box.height / 2); y < int(768 - 120 + box.height / 2); y += 2)
            lit += r.readPixel(x, y).r > 200;
    // A low bar on purpose: it proves that glyphs were drawn without depending on the exact shapes
    // of a font.
    EXPECT_GT(lit, 20);
}

TEST_F(DrawTest, ProgressTimerShowsItsShare) {
    solid("white.png", 100, 100, kWhite);
    using T = ProgressTimer::Type;
    // Midpoint is the point the bar grows from and rate the axis it grows along: {0, 0.5} with {1,
    // 0} fills from the left at full height. The radial cases start at the top and go clockwise,
    // so 25 shows the top right quadrant, and reversed the top left.
    struct Case {
        const char* what;
        T type;
        float percent;
        Vec2 midpoint, rate;
        bool reverse;
        bool tl, tr, bl, br;  // which quadrants show
    } cases[] = {
        {"bar left to right 50", T::Bar, 50, {0, 0.5f}, {1, 0}, false, true, false, true, false},
        {"bar right to left 50", T::Bar, 50, {1, 0.5f}, {1, 0}, false, false, true, false, true},
        {"bar bottom to top 50", T::Bar, 50, {0.5f, 0}, {0, 1}, false, false, false, true, true},
        {"bar empty", T::Bar, 0, {0, 0.5f}, {1, 0}, false, false, false, false, false},
        {"bar over full", T::Bar, 250, {0, 0.5f}, {1, 0}, false, true, true, true, true},
        {"radial 25", T::Radial, 25, {0.5f, 0.5f}, {1, 1}, false, false, true, false, false},
        {"radial 50", T::Radial, 50, {0.5f, 0.5f}, {1, 1}, false, false, true, false, true},
        {"radial 75", T::Radial, 75, {0.5f, 0.5f}, {1, 1}, false, false, true, true, true},
        {"radial 25 reversed", T::Radial, 25, {0.5f, 0.5f}, {1, 1}, true, true, false, false, false},
        {"radial 100", T::Radial, 100, {0.5f, 0.5f}, {1, 1}, false, true, true, true, true},
    };
    // One harness serves all the cases; each runs a new scene in place of the last.
    Harness h;
    for (const Case& c : cases) {
        auto p = ProgressTimer::create(Sprite::create("white.png"));
        p->setType(c.type);
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        p->setReverseDirection(c.reverse);
        p->setPercentage(c.percent);
        p->setPosition(568, 384);  // covers 518..618 x 334..434
        auto scene = Scene::create();
        scene->addChild(p);
        h.runScene(scene);
        auto want = [](bool on) { return on ? kWhite : kBlack; };
        // Each probe is 25 points from the centre both ways, the middle of its quadrant, well
        // clear of the edges that a half bar or a quarter sweep leaves.
        expectPixels(h, c.what,
                     {{{543, 409}, want(c.tl)}, {{593, 409}, want(c.tr)}, {{543, 359}, want(c.bl)},
                      {{593, 359}, want(c.br)}});
    }
    // From the middle, half a bar covers the middle half.
    auto p = ProgressTimer::create(Sprite::create("white.png"));
    p->setType(T::Bar);
    p->setMidpoint({0.5f, 0.5f});
    p->setBarChangeRate({1, 0});
    p->setPercentage(50);
    p->setPosition(568, 384);
    auto scene = Scene::create();
    scene->addChild(p);
    h.runScene(scene);
    // Half of 100 points around 568 is 543..593, so 610 and 526, both 42 from the centre, fall
    // outside although the full picture would cover them.
    expectPixels(h, "bar from the middle", {{{568, 384}, kWhite}, {{610, 384}, kBlack}, {{526, 384}, kBlack}});
}

TEST_F(DrawTest, DrawNodeShapes) {
    // Probes sit just either side of an edge where they can: the dot of radius 10 has (305, 305)
    // about 7.1 from its centre and (300, 313) 13 away; the segment of radius 4 reaches 484 with
    // its round end, so 482 is still green.
    struct Case {
        const char* what;
        std::function<void(DrawNode&)> draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"solid rect", [](DrawNode& d) { d.drawSolidRect({100, 100}, {140, 130}, kRed); },
         {{{120, 115}, kRed}, {{145, 115}, kBlack}}},
        // On half points, so the 1-point edges cover whole pixel rows.
        {"outlined rect", [](DrawNode& d) { d.drawRect({100.5f, 100.5f}, {140.5f, 130.5f}, kGreen); },
         {{{120, 100.5f}, kGreen}, {{100.5f, 115}, kGreen}, {{120, 115}, kBlack}}},
        {"dot", [](DrawNode& d) { d.drawDot({300, 300}, 10, kBlue); },
         {{{300, 300}, kBlue}, {{305, 305}, kBlue}, {{300, 313}, kBlack}}},
        {"segment with round ends", [](DrawNode& d) { d.drawSegment({400, 400}, {480, 400}, 4, kGreen); },
         {{{440, 401}, kGreen}, {{482, 400}, kGreen}, {{440, 406}, kBlack}}},
        {"filled polygon with border",
         [](DrawNode& d) { d.drawPolygon({{600, 100}, {700, 100}, {650, 180}}, kYellow, 4, kRed); },
         {{{650, 130}, kYellow}, {{650, 99}, kRed}, {{650, 95}, kBlack}}},
        {"solid circle", [](DrawNode& d) { d.drawSolidCircle({800, 300}, 20, 0, 32, kWhite); },
         {{{810, 300}, kWhite}, {{800, 322}, kBlack}}},
        {"circle outline", [](DrawNode& d) { d.drawCircle({800, 300}, 20, 0, 32, false, kWhite); },
         {{{800, 300}, kBlack}}},
        {"cleared", [](DrawNode& d) { d.drawSolidRect({100, 100}, {140, 130}, kRed), d.clear(); },
         {{{120, 115}, kBlack}}},
    };
    Harness h;
    for (const Case& c : cases) {
        auto d = DrawNode::create();
        c.draw(*d);
        auto scene = Scene::create();
        scene->addChild(d);
        h.runScene(scene);
        // Written out because expectPixels takes an initializer_list, which a vector does not
        // convert to.
        for (const Probe& p : c.probes) {
            Color4B got = h.pixelAt(p.at);
            EXPECT_TRUE(sameRgb(got, p.want)) << c.what << " at (" << p.at.x << "," << p.at.y << "): " << rgb(got);
        }
    }
    // The node's colour and opacity tint its shapes.
    auto d = DrawNode::create();
    // White, so that multiplying by the node's colour gives exactly that colour.
    d->drawSolidRect({100, 100}, {140, 130}, kWhite);
    d->setColor(Color3B(0, 255, 0));
    auto scene = Scene::create();
    scene->addChild(d);
    h.runScene(scene);
    expectPixels(h, "tinted", {{{120, 115}, kGreen}});
    // Changed on a node already in the running scene, with the shapes left as recorded: opacity
    // must take effect when drawn, not when the shape was added.
    d->setOpacity(0);
    expectPixels(h, "transparent", {{{120, 115}, kBlack}});
}

}  // namespace
}  // namespace rtest
