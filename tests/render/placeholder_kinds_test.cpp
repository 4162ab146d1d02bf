// What each kind of placeholder draws for a missing picture, over a real picture below it, and
// that real pictures whose names a kind rule matches draw exactly as before.
#include <functional>
#include <vector>

#include "ArtFixture.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace rtest {
namespace {

// Stages one node at a time in the middle of a full-screen blue picture, draws it and judges the
// result by a sampled colour, a count of bright pixels or the whole frame. A manifest made for the
// tests gives picture names their sizes and kinds, so a sprite created under such a name without a
// file becomes a placeholder of that kind. Those rules are shared by the whole process, so they
// are loaded before a test's sprites are created and replaced after it. The blue has no red or
// green, which lets ink and fills be told from it.
constexpr Color4B kUnder{0, 0, 200, 255};  // the real picture every case lies on

// star_off.png fits both star rules and is expected grey, so its own rule has to stay ahead of
// star_*.png, which would light it. Patterns are matched without the directory: nums*.png must
// catch fight/nums_red.png.
const char* kManifest = R"({
  "default": [64, 64],
  "sizes": {"ok_btn.png": [200, 70], "star_on.png": [90, 90], "star_off.png": [90, 90], "ring.png": [160, 160],
            "hand.png": [90, 100], "veil.png": [1, 1], "hole.png": [200, 200], "hp.png": [120, 20],
            "shine.png": [200, 200], "ground.jpg": [300, 300], "text_bg.png": [300, 120], "plain.png": [200, 80],
            "shut.png": [60, 60]},
  "kinds": [
    {"match": "ok_*.png", "kind": "button", "caption": "OK"},
    {"match": "shut.png", "kind": "button", "caption": "关闭"},
    {"match": "star_off.png", "kind": "star", "lit": false},
    {"match": "star_*.png", "kind": "star"},
    {"match": "ring.png", "kind": "outline", "shape": "ring"},
    {"match": "hand.png", "kind": "outline", "shape": "arrow"},
    {"match": "veil.png", "kind": "mask"},
    {"match": "hole.png", "kind": "mask", "shape": "ring"},
    {"match": "hp.png", "kind": "bar", "color": "#20E020"},
    {"match": "shine.png", "kind": "decoration"},
    {"match": "ground.jpg", "kind": "ground", "color": "#806040"},
    {"match": "text_bg.png", "kind": "panel"},
    {"match": "nums*.png", "kind": "digits", "chars": "0123456789-", "color": "#FFFFFF"}
  ]
})";

class PlaceholderKindsTest : public ArtFixture {
protected:
    void SetUp() override {
        ArtFixture::SetUp();
        solid("under.png", 1136, 768, kUnder);
        // A fatal failure here makes gtest skip the test body, so no case is judged under other
        // rules.
        ASSERT_TRUE(Placeholder::loadManifest(path(text("kinds.json", kManifest))));
    }
    void TearDown() override {
        // gtest runs this even after a failed body, so the rules above do not reach later tests in
        // the same process.
        Placeholder::loadManifest(std::string(HG_SOURCE_DIR) + "/res/placeholders.json");
        ArtFixture::TearDown();
    }
    // The node centred at (568, 384) on the real picture.
    void stage(const NodePtr& node) {
        auto scene = Scene::create();
        auto under = Sprite::create("under.png");
        under->setPosition(568, 384);
        scene->addChild(under);
        // This centres the node only if its anchor is its middle; a node with another anchor must
        // have it changed before it is staged.
        node->setPosition(568, 384);
        scene->addChild(node);
        h_.runScene(scene);
    }
    // Pixels brighter than `threshold` in a design-point area.
    int litIn(Rect area, int threshold = 150) {
        // The colour is dropped: the call is here to get the frame drawn before readPixel looks at
        // it.
        h_.pixelAt({0, 0});
        int lit = 0;
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
                // Design points count up from the bottom and device rows down from the top of 768,
                // so point 0 is row 767 and point 384 is row 383.
                Color4B c = h_.renderer().readPixel(x, 767 - y);
                // Both red and green must reach the threshold. Blue is left out, so the picture
                // below, with 0 in both, never counts however bright its blue is.
                lit += std::min({int(c.r), int(c.g)}) >= threshold;
            }
        return lit;
    }
    Harness h_;
};

// One sampled point of one picture. A null dress leaves the sprite as created; expected is only
// wording for the failure message, while expect decides.
struct KindCase {
    const char* what;
    const char* picture;
    std::function<void(Sprite&)> dress;
    Vec2 at;  // from the box's centre
    std::function<bool(Color4B)> expect;
    const char* expected;
};

// The tolerance absorbs small blending differences. Cases that need a visible fill use the
// negation, so that a box drawing nothing cannot pass as blue.
bool isUnder(Color4B c) { return sameRgb(c, kUnder, 12); }

TEST_F(PlaceholderKindsTest, EachKindDrawsWhatItStandsFor) {
    // Offsets are chosen against the manifest sizes: ok_btn.png is 200 by 70, so (-99, -34) lies
    // one point inside its corner, and the ring's -76 lies four inside its edge at -80. Button and
    // plain box are sampled well left of the centre, clear of their text.
    const KindCase cases[] = {
        {"a button's rounded corner shows what lies below", "ok_btn.png", nullptr, {-99, -34}, isUnder, "below"},
        {"a button's body is its colour", "ok_btn.png", nullptr, {-80, 0}, [](Color4B c) { return c.b > c.r + 60 && !isUnder(c); }, "button blue"},
        {"a lit star is gold", "star_on.png", nullptr, {0, 0}, [](Color4B c) { return c.r > 200 && c.g > 150 && c.b < 100; }, "gold"},
        {"an unlit star is grey", "star_off.png", nullptr, {0, 0}, [](Color4B c) { return c.r < 100 && std::abs(c.r - c.b) < 20; }, "grey"},
        {"a star's corner shows what lies below", "star_on.png", nullptr, {-43, 43}, isUnder, "below"},
        {"a ring leaves its centre clear", "ring.png", nullptr, {0, 0}, isUnder, "below"},
        {"a ring is drawn on its edge", "ring.png", nullptr, {-76, 0}, [](Color4B c) { return c.r > 200 && c.g > 180; }, "yellow"},
        {"an arrow is hollow", "hand.png", nullptr, {-10, 12}, isUnder, "below"},
        {"an arrow leaves the far corner clear", "hand.png", nullptr, {-40, -45}, isUnder, "below"},
        {"a mask darkens and is not tinted", "veil.png",
         [](Sprite& s) {
             // The manifest makes this picture 1 by 1, so it is enlarged to give the sample point
             // some area around it.
             s.setContentSize({400, 300});
             s.setColor({255, 0, 255});
             // Half black over blue 200 leaves 200 * 127 / 255, about 100, inside the 80 to 120
             // asked for. Had the magenta tint been applied, red would be near 128 and fail the
             // check.
             s.setOpacity(128);
         },
         {0, 0}, [](Color4B c) { return c.r < 10 && c.g < 10 && c.b > 80 && c.b < 120; }, "half dark blue"},
        {"a mask with a hole leaves the hole clear", "hole.png", nullptr, {0, 0}, isUnder, "below"},
        {"a mask with a hole is dark around it", "hole.png", nullptr, {-97, -97}, [](Color4B c) { return c.b < 10; }, "black"},
        {"a bar shows its fill", "hp.png", nullptr, {0, 0}, [](Color4B c) { return sameRgb(c, {32, 224, 32, 255}); }, "green"},
        {"a decoration is faint", "shine.png", nullptr, {0, 0}, [](Color4B c) { return sameRgb(c, kUnder, 30); }, "near below"},
        {"a ground is its scene's colour", "ground.jpg", nullptr, {0, 0}, [](Color4B c) { return sameRgb(c, {128, 96, 64, 255}); }, "brown"},
        {"a panel lets what lies below show", "text_bg.png", nullptr, {0, 0}, [](Color4B c) { return c.b > 80 && !isUnder(c); }, "dimmed blue"},
        {"a plain box stays opaque", "plain.png", nullptr, {-60, 0}, [](Color4B c) { return sameRgb(c, Placeholder::kFillColor); }, "box fill"},
    };
    for (const KindCase& c : cases) {
        auto s = Sprite::create(c.picture);
        ASSERT_TRUE(s->isPlaceholder()) << c.what;
        if (c.dress) c.dress(*s);
        stage(s);
        Color4B got = h_.pixelAt({568 + c.at.x, 384 + c.at.y});
        EXPECT_TRUE(c.expect(got)) << c.what << ": " << rgb(got) << ", expected " << c.expected;
    }
}

// What a box says over itself: a plain box its name, a button its caption; the rest nothing.
TEST_F(PlaceholderKindsTest, OnlyBoxesAndButtonsSayAnything) {
    struct Case {
        const char* picture;
        bool says;
    } cases[] = {{"plain.png", true}, {"ok_btn.png", true}, {"text_bg.png", false}, {"ground.jpg", false},
                 {"shine.png", false}, {"hp.png", false}};
    for (const Case& c : cases) {
        auto s = Sprite::create(c.picture);
        stage(s);
        Rect box = s->getWorldBoundingBox();
        // An 80 by 16 strip around the centre, where a name or caption is written; at threshold
        // 200 the bar's green (32, 224, 32) and the ground's brown do not count as text.
        Rect middle(box.midX() - 40, box.midY() - 8, 80, 16);
        EXPECT_EQ(litIn(middle, 200) > 0, c.says) << c.picture;
    }
    // A caption wider than its box narrows onto one line rather than wrapping.
    {
        auto s = Sprite::create("shut.png");
        stage(s);
        h_.pixelAt({0, 0});
        // Each limit starts beyond the scanned area on its far side, so the first bright pixel
        // sets all four. Here y grows upwards, so top is the largest.
        int top = -1, bottom = 1 << 30, left = 1 << 30, right = -1;
        // The box is 60 wide, from 538 to 598; scanning 20 points further on every side catches
        // text that spills out of it.
        for (int y = 334; y < 434; ++y)
            for (int x = 518; x < 618; ++x) {
                Color4B c = h_.renderer().readPixel(x, 767 - y);
                if (std::min({int(c.r), int(c.g), int(c.b)}) < 200) continue;
                top = std::max(top, y), bottom = std::min(bottom, y), left = std::min(left, x), right = std::max(right, x);
            }
        // With no bright pixel found the starting values would satisfy all the checks below, so an
        // absent caption has to stop the test here.
        ASSERT_GE(top, 0);
        EXPECT_LT(top - bottom, 24) << "one line";
        EXPECT_GE(left, 538);
        EXPECT_LE(right, 598);
    }
    // The caption goes with the widget's own text as the name does.
    auto s = Sprite::create("ok_btn.png");
    s->setPlaceholderNameShown(false);
    stage(s);
    // The same strip as in the loop above, 568 - 40 and 384 - 8, where this button's caption was
    // found when shown.
    EXPECT_EQ(litIn(Rect(528, 376, 80, 16), 200), 0);
}

TEST_F(PlaceholderKindsTest, AMissingDigitStripDrawsItsCellsFromTheFont) {
    // A character picks its cell by its distance from '0': ':' is 58 - 48 = 10, the eleventh of
    // the rule's chars, which is "-"; '1' and '2' are cells 1 and 2.
    auto label = LabelAtlas::create(":12", "fight/nums_red.png", 30, 40, '0');
    ASSERT_TRUE(label->isPlaceholder());
    label->setAnchorPoint({0.5f, 0.5f});
    stage(label);
    const Rect box = label->getWorldBoundingBox();
    // Three cells of 30 make a box from 508 to 628, so the cells start at 508, 538 and 568. Each
    // needs its own ink; one total could hide an empty cell.
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_GT(litIn(Rect(box.minX() + 30 * cell, box.minY(), 30, 40)), 10) << "cell " << cell;
    // The first cell is the strip's "-", one stroke across the middle: no ink high or low in it.
    EXPECT_EQ(litIn(Rect(box.minX(), box.minY(), 30, 12)) + litIn(Rect(box.minX(), box.maxY() - 12, 30, 12)), 0);
}

// Real pictures whose names the rules match draw pixel for pixel as they do with no rules.
TEST_F(PlaceholderKindsTest, RealPicturesDrawAsWithoutKinds) {
    quadrants("ok_real.png", 120, 60, kRed, kGreen, kBlue, kYellow);
    quadrants("star_real.png", 60, 60, kWhite, kRed, kGreen, kBlack);
    solid("veil.png", 4, 4, Color4B(255, 0, 0, 128));
    // Ten cells of 11 fill the 110 pixels exactly: digits 0 to 4 are green and 5 to 9 red, so a
    // wrong cell shows in the frame.
    picture("nums_real.png", 110, 20, {{{0, 0, 55, 20}, kGreen}, {{55, 0, 55, 20}, kRed}});
    // Everything is created anew on each call, so the sprites and the label are made under
    // whichever manifest is loaded at that moment.
    auto frame = [&] {
        auto scene = Scene::create();
        auto under = Sprite::create("under.png");
        under->setPosition(568, 384);
        scene->addChild(under);
        int i = 0;
        for (const char* name : {"ok_real.png", "star_real.png", "veil.png"}) {
            auto s = Sprite::create(name);
            EXPECT_FALSE(s->isPlaceholder()) << name;
            s->setPosition(200 + 250 * i++, 400);
            // The mask kind ignores a tint, so a rule wrongly applied to the real veil.png would
            // change its colour here.
            s->setColor({255, 200, 100});
            scene->addChild(s);
        }
        auto digits = LabelAtlas::create("0123456789", "nums_real.png", 11, 20, '0');
        EXPECT_FALSE(digits->isPlaceholder());
        digits->setPosition(300, 200);
        scene->addChild(digits);
        h_.runScene(scene);
        h_.pixelAt({0, 0});
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(h_.renderer().readFrame(pixels));
        return pixels;
    };
    const std::vector<uint32_t> withKinds = frame();
    ASSERT_TRUE(Placeholder::loadManifest(path(text("no_kinds.json", R"({"default": [64, 64]})"))));
    const std::vector<uint32_t> without = frame();
    // Two empty frames would compare equal.
    ASSERT_FALSE(withKinds.empty());
    EXPECT_TRUE(withKinds == without);
}

TEST_F(PlaceholderKindsTest, BadRulesAreLoggedAndSkipped) {
    // In turn: no match, an unknown kind, an unknown key, a colour not written as hex, and a good
    // rule last, to show that reading goes on past the bad ones.
    text("rules.json", R"({"kinds": [
        {"kind": "button"},
        {"match": "a.png", "kind": "teapot"},
        {"match": "b.png", "kind": "star", "glow": true},
        {"match": "c.png", "kind": "bar", "color": "green"},
        {"match": "d.png", "kind": "button", "caption": "Go"}
    ]})");
    // Drops whatever was logged during set-up, so that the count below belongs to this load alone.
    logged_.clear();
    ASSERT_TRUE(Placeholder::loadManifest(path("rules.json")));
    EXPECT_EQ(loggedWith("placeholder manifest: kinds["), 4);
    // A skipped rule leaves its name with the plain box, as if no rule had been written for it.
    for (const char* name : {"a.png", "b.png", "c.png"}) EXPECT_EQ(Placeholder::lookFor(name).kind, Placeholder::Kind::Box) << name;
    const Placeholder::Look d = Placeholder::lookFor("ui/d.png");
    EXPECT_EQ(d.kind, Placeholder::Kind::Button);
    EXPECT_EQ(d.caption, "Go");
}

}  // namespace
}  // namespace rtest
