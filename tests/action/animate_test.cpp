// Frame animation on a sprite: which frame shows when, loops, and the original frame coming back.
#include <ostream>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/Animate.h"
#include "engine/render/Placeholder.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Adds a sprite with a known frame to the fixture's scene. Frames are placeholders told apart by
// name alone, so the tests compare names and need no picture files.
class AnimateTest : public ActionFixture {
protected:
    SpritePtr sprite = Sprite::create();
    SpriteFramePtr original = Placeholder::frame("original.png");
    std::vector<SpriteFramePtr> frames4;

    // The base set-up goes first because it puts the scene on stage before the sprite is added to
    // it.
    void SetUp() override {
        ActionFixture::SetUp();
        for (int i = 1; i <= 4; ++i) frames4.push_back(Placeholder::frame("f" + std::to_string(i) + ".png"));
        sprite->setSpriteFrame(original);
        scene->addChild(sprite);
    }
    std::string shown() const {
        auto f = sprite->getSpriteFrame();
        return f ? f->name : "";
    }
    // Steps to each clock time in turn and records the frame shown then.
    std::vector<std::string> shownAt(const std::vector<float>& times) {
        // The times must ascend; they count from this call, so a test calls it right after running
        // its action.
        std::vector<std::string> out;
        float now = 0;
        for (float t : times) {
            h.step(t - now);
            now = t;
            out.push_back(shown());
        }
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndStopsOnTheLast) {
    auto anim = Animation::create(frames4, 0.1f);
    auto a = Animate::create(anim);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.4f);
    sprite->runAction(a);
    EXPECT_EQ(shownAt({0.05f, 0.15f, 0.25f, 0.35f, 0.45f}), (Names{"f1.png", "f2.png", "f3.png", "f4.png", "f4.png"}));
    EXPECT_EQ(running(), 0u);
}

// Two loops last 0.8 s. 0.45 is 0.05 into the second loop and shows f1 again, while exactly 0.8 is
// the end and must show f4, not wrap round to f1.
TEST_F(AnimateTest, LoopsStartOverOnTheFirstFrame) {
    auto anim = Animation::create(frames4, 0.1f, 2);
    sprite->runAction(Animate::create(anim));
    EXPECT_EQ(shownAt({0.35f, 0.45f, 0.55f, 0.75f, 0.8f}), (Names{"f4.png", "f1.png", "f2.png", "f4.png", "f4.png"}));
    EXPECT_EQ(running(), 0u);
}

// The delay keeps the sequence running at 0.5 s, which shows that the frame comes back when the
// animation ends and not when the whole sequence does.
TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    auto anim = Animation::create(frames4, 0.1f);
    anim->setRestoreOriginalFrame(true);
    sprite->runAction(Sequence::create({Animate::create(anim), DelayTime::create(1)}));
    EXPECT_EQ(shownAt({0.15f, 0.5f}), (Names{"f2.png", "original.png"}));
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

// No frame is stepped between the stop and the check: stopping itself must put the frame back,
// even through the enclosing RepeatForever.
TEST_F(AnimateTest, StoppedEarlyItStillRestores) {
    auto anim = Animation::create(frames4, 0.1f);
    anim->setRestoreOriginalFrame(true);
    sprite->runAction(RepeatForever::create(Animate::create(anim)));
    EXPECT_EQ(shownAt({0.25f}), (Names{"f3.png"}));
    sprite->stopAllActions();
    EXPECT_EQ(shown(), "original.png");
}

// At 0.4 the reversed run is at its end and rests on f1.
TEST_F(AnimateTest, ReversePlaysTheFramesBackwards) {
    auto back = Animate::create(Animation::create(frames4, 0.1f))->reverse();
    ASSERT_TRUE(back);
    sprite->runAction(back);
    EXPECT_EQ(shownAt({0.05f, 0.15f, 0.4f}), (Names{"f4.png", "f3.png", "f1.png"}));
}

// After 0.3 s the 0.4 s animation still holds the sequence back; after 0.5 s the callback has
// fired. A null animation gives no action at all.
TEST_F(AnimateTest, OnANodeThatIsNoSpriteItJustTakesItsTime) {
    int done = 0;
    node->runAction(Sequence::create({Animate::create(Animation::create(frames4, 0.1f)), CallFunc::create([&] { ++done; })}));
    frames(3, 0.1f);
    EXPECT_EQ(done, 0);
    frames(2, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Animate::create(nullptr));
}

// A sprite freed while its animation runs (taken off without cleanup, or never on stage) must not
// have the animation put its frame back into the half-destroyed sprite.
TEST_F(AnimateTest, SpriteFreedMidAnimationIsNotTouchedAgain) {
    auto anim = Animation::create(frames4, 0.1f);
    anim->setRestoreOriginalFrame(true);
    for (bool onStage : {true, false}) {
        SCOPED_TRACE(onStage ? "taken off without cleanup" : "never on stage");
        auto s = Sprite::create();
        s->setSpriteFrame(original);
        // The test keeps its own reference to the action, so that its target can be looked at
        // after the sprite is gone.
        auto a = Animate::create(anim);
        s->runAction(a);
        if (onStage) {
            scene->addChild(s);
            h.step(0.15f);
            s->removeFromParent(false);
        }
        // Drops the last reference: the scene gave up its own when the sprite was removed. The
        // sprite's destruction must take the action out of the manager and clear its target.
        s.reset();
        EXPECT_EQ(running(), 0u);
        EXPECT_EQ(a->getTarget(), nullptr);
        // One more frame would reach the sprite through any action left behind.
        h.step(0.1f);
    }
}

}  // namespace
