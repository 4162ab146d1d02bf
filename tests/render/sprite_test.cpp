// Sprites and placeholder art: what a sprite shows, at which size, and what a missing picture does.
#include <functional>

#include "ArtFixture.h"
#include "engine/render/Placeholder.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace rtest {
namespace {

// Builds sprites from small pictures written by the test, or from names with no picture behind
// them, and compares what they report and draw with the expected size, colour and log count. Most
// checks read the sprite straight after building or changing it; the pixel checks put it in a
// scene, run that in a Harness and sample one point. Placeholder tests load the source tree's
// manifest first, because some expected sizes come from there. The manifest sizes, the frame cache
// and the texture cache are reached statically rather than through a sprite.
class PlaceholderTest : public ArtFixture {
protected:
    void SetUp() override {
        ArtFixture::SetUp();
        // The 1000 by 600 expected for beibao_bg.png comes from this manifest, so changing that
        // entry changes the test's result.
        Placeholder::loadManifest(std::string(HG_SOURCE_DIR) + "/res/placeholders.json");
    }
};

TEST_F(PlaceholderTest, MissingArtShowsAFramedBoxLoggedOnce) {
    solid("real.png", 20, 20, kGreen);
    // make builds a new sprite on every call, so the loop can ask for the same missing name twice.
    // size is 64 by 64 where nothing better is known, otherwise the requested part or the manifest
    // entry.
    struct Case {
        const char* what;
        std::string name;
        std::function<SpritePtr()> make;
        Size size;
    } cases[] = {
        {"missing picture", "nowhere_a.png", [] { return Sprite::create("nowhere_a.png"); }, {64, 64}},
        {"missing frame", "nowhere_b.png", [] { return Sprite::createWithSpriteFrameName("nowhere_b.png"); }, {64, 64}},
        {"part of a missing picture", "nowhere_c.png",
         [] { return Sprite::create("nowhere_c.png", Rect(0, 0, 8, 8)); }, {8, 8}},
        {"frame changed to a missing one", "nowhere_d.png",
         [] {
             // Starting from a real 20 by 20 picture makes the frame change, not the creation,
             // responsible for the 64 by 64 placeholder.
             auto s = Sprite::create("real.png");
             s->setSpriteFrame("nowhere_d.png");
             return s;
         },
         {64, 64}},
        {"size from the manifest", "beibao_bg.png", [] { return Sprite::create("beibao_bg.png"); }, {1000, 600}},
        {"manifest entry by file name", "image/pack/beibao_bg.png",
         [] { return Sprite::create("image/pack/beibao_bg.png"); }, {1000, 600}},
    };
    for (const Case& c : cases) {
        logged_.clear();
        SpritePtr s = c.make();
        // The second sprite is thrown away: it asks for the same missing art again, and the count
        // below must still be 1.
        c.make();
        ASSERT_TRUE(s) << c.what;
        EXPECT_TRUE(s->isPlaceholder()) << c.what;
        EXPECT_EQ(s->getContentSize(), c.size) << c.what;
        EXPECT_NE(s->describe().find(c.name), std::string::npos) << c.what << ": " << s->describe();
        EXPECT_EQ(loggedWith(c.name), 1) << c.what;

        Harness h;
        auto scene = Scene::create();
        s->setPosition(568, 384);
        scene->addChild(s);
        h.runScene(scene);
        // The sprite is centred on x = 568, so a 64 wide box starts at 536. The sample at 537 lies
        // on the frame and the one at 534 lies outside it.
        Vec2 edge(568 - c.size.width / 2 + 1, 384);
        Color4B got = h.pixelAt(edge);
        EXPECT_TRUE(sameRgb(got, Placeholder::kFrameColor)) << c.what << ": " << rgb(got);
        Color4B outside = h.pixelAt({edge.x - 3, 384});
        // A box 1136 wide would put the outside sample at x = -2, so the check is limited to
        // narrower ones.
        if (c.size.width < 1136) {
            EXPECT_TRUE(sameRgb(outside, kBlack)) << c.what << ": " << rgb(outside);
        }
    }
}

TEST_F(PlaceholderTest, ManifestSizesAndBadManifests) {
    // One good entry, one of the wrong type and one with a negative width. The bad two take the
    // manifest's default of 32 by 16 and do not fail the load.
    text("sizes.json", R"({"default": [32, 16], "sizes": {"a.png": [10, 20], "b.png": "big", "c.png": [-1, 5]}})");
    text("broken.json", "{ not json");
    ASSERT_TRUE(Placeholder::loadManifest(path("sizes.json")));
    EXPECT_EQ(Placeholder::sizeFor("a.png"), Size(10, 20));
    EXPECT_EQ(Placeholder::sizeFor("ui/a.png"), Size(10, 20));
    EXPECT_EQ(Placeholder::sizeFor("b.png"), Size(32, 16));
    EXPECT_EQ(Placeholder::sizeFor("c.png"), Size(32, 16));
    EXPECT_EQ(Placeholder::sizeFor("a.png", Size(7, 9)), Size(7, 9));  // a known frame size wins
    for (const char* bad : {"broken.json", "absent.json"}) {
        EXPECT_FALSE(Placeholder::loadManifest(path(bad))) << bad;
        // A failed load also drops the sizes read before it: a.png goes from 10 by 20 to the
        // built-in 64 by 64, not to the earlier manifest's 32 by 16.
        EXPECT_EQ(Placeholder::sizeFor("a.png"), Size(64, 64)) << bad;
    }
}

TEST_F(PlaceholderTest, AnimationFramesByNameKeepMissingOnesAsPlaceholders) {
    solid("one.png", 8, 8, kRed);
    // The frame must be in the cache under "one" before the animation looks that name up.
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::create(TextureCache::instance().addImage("one.png"), Rect(0, 0, 8, 8), "one"), "one");
    auto anim = Animation::create();
    anim->addSpriteFrameWithName("one");
    anim->addSpriteFrameWithName("nowhere_anim_2");
    anim->addSpriteFrameWithFile("one.png");
    anim->setDelayPerUnit(0.1f);
    // The missing frame keeps its place, so the timing holds: 3 frames at 0.1 give 0.3 seconds.
    ASSERT_EQ(anim->frameCount(), 3u);
    EXPECT_FALSE(anim->getFrames()[0]->placeholder);
    EXPECT_TRUE(anim->getFrames()[1]->placeholder);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
    // What the Animate action does with each frame.
    auto s = Sprite::create();
    // Going from the placeholder to the real frame must bring the size from 64 by 64 down to 8 by
    // 8.
    s->setSpriteFrame(anim->getFrames()[1]);
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    s->setSpriteFrame(anim->getFrames()[0]);
    EXPECT_TRUE(s->isFrameDisplayed(anim->getFrames()[0]));
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
}

class SpriteTest : public ArtFixture {};

// quad.png, upright: red top-left, blue top-right, green bottom-left, yellow bottom-right.
TEST_F(SpriteTest, FlipsAndPartsShowTheRightCorner) {
    quadrants("quad.png", 20, 20, kRed, kBlue, kGreen, kYellow);
    // part is measured from the picture's top-left corner with y going down, so {0, 10, 20, 10} is
    // the bottom half. upperLeft is the colour seen on screen after flipping.
    struct Case {
        const char* what;
        bool flipX, flipY;
        Rect part;  // empty: the whole picture
        Color4B upperLeft;
        Size size;
    } cases[] = {
        {"plain", false, false, {}, kRed, {20, 20}},
        {"flipped x", true, false, {}, kBlue, {20, 20}},
        {"flipped y", false, true, {}, kGreen, {20, 20}},
        {"flipped both", true, true, {}, kYellow, {20, 20}},
        {"top-right part", false, false, {10, 0, 10, 10}, kBlue, {10, 10}},
        {"bottom half, flipped x", true, false, {0, 10, 20, 10}, kYellow, {20, 10}},
    };
    Harness h;
    for (const Case& c : cases) {
        SpritePtr s = c.part.size.width > 0 ? Sprite::create("quad.png", c.part) : Sprite::create("quad.png");
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        EXPECT_EQ(s->getContentSize(), c.size) << c.what;
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
        s->setPosition(100, 100);
        auto scene = Scene::create();
        scene->addChild(s);
        h.runScene(scene);
        // In the scene y grows upwards, so the upper left corner is at minus half the width and
        // plus half the height, then 2 inwards. A 20 by 10 part is sampled at (92, 103).
        Color4B got = h.pixelAt({100 - c.size.width / 2 + 2, 100 + c.size.height / 2 - 2});
        EXPECT_TRUE(sameRgb(got, c.upperLeft)) << c.what << ": " << rgb(got);
    }
}

TEST_F(SpriteTest, ChangingFramesAtRunTime) {
    solid("small.png", 10, 30, kBlue);
    quadrants("quad.png", 20, 20, kRed, kBlue, kGreen, kYellow);
    auto s = Sprite::create("quad.png");
    s->setTexture("small.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 30));
    EXPECT_EQ(s->describe(), "file=\"small.png\"");
    auto frame = SpriteFrame::create(TextureCache::instance().addImage("quad.png"), Rect(0, 10, 10, 10), "corner");
    s->setSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 10, 10, 10));
    EXPECT_EQ(s->describe(), "frame=\"corner\"");

    // A nine-slice keeps the size it was given when its frame changes.
    s->setScale9Enabled(true);
    s->setPreferredSize(Size(100, 40));
    // Without the nine-slice this call would set the size to the picture's own 20 by 20, as it did
    // with small.png above.
    s->setTexture("quad.png");
    EXPECT_EQ(s->getContentSize(), Size(100, 40));

    s->setSpriteFrame(SpriteFramePtr());
    EXPECT_FALSE(s->getTexture());
    Harness h;  // an empty sprite draws nothing and does not fail
    auto scene = Scene::create();
    scene->addChild(s);
    h.runScene(scene);
    h.step(1.0f / 60);
}

}  // namespace
}  // namespace rtest
