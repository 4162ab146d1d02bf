// Shared effects and the CommonTool fades on the virtual clock: when they end, and what they
// leave behind. The art is missing here, so every effect runs on placeholder frames.
#include <gtest/gtest.h>

#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tool/CommonTool.h"

namespace {

// Puts effects and CommonTool fades into a fresh running scene, steps a virtual clock and watches
// for the result: a node that has lost its parent, a callback counter, an opacity or a scale.
// Effects that remove themselves go through one table that measures their lifetime, while endless
// ones and the fades have tests of their own. Time moves in steps, so an ending is checked from
// both sides, a little before and a little after the expected moment.
constexpr float kFrame = 0.01f;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        harness.runScene(scene);
    }
    // Seconds of clock until the node leaves the scene (or the limit).
    double lifetime(const engine::NodePtr& node, double limit = 5) {
        // The caller's pointer keeps the node alive after the scene drops it, so getParent() can
        // still be read once the effect has removed itself.
        scene->addChild(node);
        double t = 0;
        // The limit turns an effect that stays for good into a failed comparison at about 5 s
        // instead of an endless loop.
        while (node->getParent() && t < limit) {
            harness.step(kFrame);
            t += kFrame;
        }
        return t;
    }
    engine::Harness harness;
    engine::ScenePtr scene;
};

struct RemovalCase {
    const char* name;
    // A function rather than a finished node, because the table is built before a fixture has set
    // up its scene and harness.
    std::function<engine::NodePtr()> build;
    double seconds;  // when it has removed itself
};

class SelfRemoval : public EffectsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SelfRemoval, GoneOnTime) {
    const RemovalCase& c = GetParam();
    // Two frames of slack cover times that are no multiple of the step: 1.0 / 1.3 is about 0.769
    // s, and the removal is seen at 0.77 at the earliest.
    EXPECT_NEAR(lifetime(c.build()), c.seconds, 2 * kFrame) << c.name;
}

// The expected times also fix how speed is treated: it divides the duration, and a speed of 0
// gives the 0.72 s of speed 1, so it must be replaced before the division. The last argument makes
// the case name part of the test name, so names must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfRemoval,
    ::testing::Values(
        RemovalCase{"upgrade", [] { return EffectsInfo::upgradeEffects(); }, 1.01},
        RemovalCase{"gift", [] { return EffectsInfo::getGiftEffects(); }, 1.2},
        RemovalCase{"inherit", [] { return EffectsInfo::heroInheriEffects(); }, 2.08},
        // Ten frames of 0.05 s, twice, divided by the speed.
        RemovalCase{"healSpeed1", [] { return EffectsInfo::combatAddBloodEffects(1); }, 1.0},
        RemovalCase{"healSpeed2", [] { return EffectsInfo::combatAddBloodEffects(2); }, 0.5},
        RemovalCase{"healSpeedNormal", [] { return EffectsInfo::combatAddBloodEffects(1.3); }, 1.0 / 1.3},
        // Nine frames of 0.08 s.
        RemovalCase{"dieSpeed1", [] { return EffectsInfo::heroDieEffects(1); }, 0.72},
        RemovalCase{"dieSpeed2", [] { return EffectsInfo::heroDieEffects(2); }, 0.36},
        RemovalCase{"dieBadSpeed", [] { return EffectsInfo::heroDieEffects(0); }, 0.72},
        // Eight frames of 0.04 s over PLAY_TIME (1.3 at start).
        RemovalCase{"finishStars", [] { return EffectsInfo::combatFinishSterEffects(); }, 0.32 / 1.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, UpgradeBadgeStartsInvisible) {
    auto badge = EffectsInfo::upgradeEffects();
    // Checked before the badge enters a scene: the zero scale is set while building, not by the
    // first step of an action.
    EXPECT_EQ(badge->getScale(), 0);
}

TEST_F(EffectsTest, EndlessEffectsKeepRunning) {
    std::vector<engine::NodePtr> endless = {
        EffectsInfo::equipEffects(json("4")), EffectsInfo::gkBoxEffects(),
        EffectsInfo::pveGuideEffects(), EffectsInfo::starPointEffects({{10, 20}}),
        EffectsInfo::fallBoxEffects(1, 1.3), EffectsInfo::colourBarEffects()};
    for (auto& n : endless) scene->addChild(n);
    // Ten seconds is well past the longest self-removing effect in the table, 2.08 s.
    harness.run(10, 0.05f);
    for (auto& n : endless) EXPECT_EQ(n->getParent(), scene.get());
    // Having a parent only shows that the node was not removed; this shows that the glow of
    // quality 4 is still animating.
    EXPECT_GT(endless[0]->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectsTest, EquipGlowOnlyForQualitiesTwoToSix) {
    // The quality may arrive as a number or as numeric text; 2 and 6 are the ends of the accepted
    // range.
    for (json q : {json(2), json("4"), json(6)}) {
        auto glow = EffectsInfo::equipEffects(q);
        EXPECT_NE(dynamic_cast<engine::Sprite*>(glow.get()), nullptr) << q.dump();
        EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
    }
    // Just outside the range on both sides, then zero, text that is no number, and null. The
    // result is still a node, only not a Sprite.
    for (json q : {json(1), json(7), json(0), json("x"), json(nullptr)}) {
        auto none = EffectsInfo::equipEffects(q);
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(none.get()), nullptr) << q.dump();
        scene->addChild(none);  // can be added like the others
    }
}

TEST_F(EffectsTest, StarPointWithOnePointStaysThere) {
    auto light = EffectsInfo::starPointEffects({{100, 200}});
    scene->addChild(light);
    // 50 steps of 0.07 s make 3.5 s. The position is compared after each one, so a brief jump away
    // and back would be noticed too.
    for (int i = 0; i < 50; ++i) {
        harness.step(0.07f);
        EXPECT_EQ(light->getPosition(), engine::Vec2(100, 200));
    }
}

TEST_F(EffectsTest, DropBoxOpensAfterItsMoveAndShakeScaledBySpeed) {
    for (double speed : {1.0, 2.0}) {
        auto box = EffectsInfo::fallBoxEffects(2, speed);
        scene->addChild(box);
        // Move 0.2 s and shake 4 x 0.07 s, over the speed.
        double opensAt = 0.48 / speed;
        // Checks 0.03 s before and after the opening: at speed 1 that is 0.45 and 0.51 s, at speed
        // 2 it is 0.21 and 0.27 s. By the first check the move is over and the box is still
        // shaking.
        harness.run(float(opensAt - 0.03), kFrame);
        EXPECT_NE(box->getChildByTag(EffectsInfo::kClosedChestTag), nullptr) << speed;
        EXPECT_NEAR(box->getPositionY(), -60, 0.01) << speed;
        harness.run(0.06f, kFrame);
        EXPECT_EQ(box->getChildByTag(EffectsInfo::kClosedChestTag), nullptr) << speed;
        EXPECT_NE(box->getChildByTag(EffectsInfo::kOpenChestTag), nullptr) << speed;
        harness.run(5, 0.05f);
        EXPECT_EQ(box->getParent(), scene.get());  // stays until its holder removes it
        box->removeFromParent();
    }
}

TEST_F(EffectsTest, FadeOutCallsDoneAfterItsFadeAndNeverAfterTheNodeIsGone) {
    auto dialog = engine::Layer::create();
    auto child = engine::Node::create();
    dialog->addChild(child);
    scene->addChild(dialog);
    int done = 0;
    // The callback removes the very node whose action is calling it, as a closing dialog would, so
    // the fade must survive losing its node at that point.
    CommonTool::FadeOut(dialog.get(), [&] { ++done; dialog->removeFromParent(); });
    harness.run(0.19f, kFrame);
    EXPECT_EQ(done, 0);
    harness.run(0.03f, kFrame);
    EXPECT_EQ(done, 1);
    // The fade reaches the children as well; the local pointers keep both nodes readable after the
    // removal.
    EXPECT_EQ(child->getOpacity(), 0);

    // A dialog closed by other means before its fade ends: the callback never runs.
    auto other = engine::Layer::create();
    scene->addChild(other);
    CommonTool::FadeOut(other.get(), [&] { ++done; });
    // Halfway through the 0.2 s fade. Leaving the scene must end the action together with its
    // callback.
    harness.step(0.1f);
    other->removeFromParent();
    harness.run(0.5f, kFrame);
    EXPECT_EQ(done, 1);
}

TEST_F(EffectsTest, FadeInScaleShowScaleExitAndTheVeil) {
    auto layer = engine::Layer::create();
    auto inner = engine::Node::create();
    auto deep = engine::Node::create();
    inner->addChild(deep);
    layer->addChild(inner);
    auto veil = engine::Layer::create();
    layer->addChild(veil, 0, CommonTool::kKillVeilTag);
    scene->addChild(layer);

    CommonTool::FadeIn(layer.get());
    // The start value is set at once, before a step, and it reaches grandchildren and not only
    // direct children.
    EXPECT_EQ(deep->getOpacity(), 0);
    EXPECT_EQ(layer->getOpacity(), 255);  // not the node itself
    CommonTool::KillFadeIn(layer.get());
    CommonTool::ScaleShow(layer.get());
    EXPECT_EQ(layer->getScale(), 0);
    harness.run(0.2f, kFrame);
    EXPECT_GT(layer->getScale(), 1.0f);  // overshoots on the way in
    harness.run(0.31f, kFrame);
    EXPECT_EQ(deep->getOpacity(), 255);
    // The child with the veil tag ends at 136 while the others return to 255, so the tag has to be
    // set before the fade begins.
    EXPECT_EQ(veil->getOpacity(), 136);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);

    int exited = 0;
    CommonTool::ScaleExit(layer.get(), [&] { ++exited; });
    harness.run(0.19f, kFrame);
    EXPECT_EQ(exited, 0);
    harness.run(0.03f, kFrame);
    EXPECT_EQ(exited, 1);
    EXPECT_FLOAT_EQ(layer->getScale(), 0);
}

TEST_F(EffectsTest, DropEffectCoinsFallAndRemoveThemselves) {
    auto layer = CommonTool::DropEffect("silver.png", 5);
    size_t coins = layer->getChildrenCount();
    EXPECT_GE(coins, 51u);
    // The number of coins varies from run to run, so only its range is fixed.
    EXPECT_LE(coins, 55u);
    for (auto& c : layer->getChildren()) EXPECT_GT(c->getPositionY(), 1200);
    scene->addChild(layer, 20);
    // Longest: 1 s wait, 0.8 s fall, 0.5 s rest.
    harness.run(2.35f, kFrame);
    // 1 + 0.8 + 0.5 is 2.3 s, so the run of 2.35 s leaves five frames to spare. The layer itself
    // is not expected to go, only its coins.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, FrameStripWithoutItsPictureStillTakesItsTimeAndCallsDone) {
    int done = 0;
    auto sprite = engine::Sprite::create();
    scene->addChild(sprite);
    // Twelve frames of 0.05 s take 0.6 s, checked at 0.58 and 0.62 s. The time must pass without a
    // picture too, or whatever waits for the callback would come early.
    sprite->runAction(CommonTool::PlayFrameAction("res/image/missing_strip.png", 4, 12, 0.05f, [&] { ++done; }));
    harness.run(0.58f, kFrame);
    EXPECT_EQ(done, 0);
    harness.run(0.04f, kFrame);
    EXPECT_EQ(done, 1);
    // No columns: no division by zero.
    sprite->runAction(CommonTool::PlayFrameAction("res/image/missing_strip.png", 0, 0, 0.05f, [&] { ++done; }));
    harness.step(kFrame);
    EXPECT_EQ(done, 2);
}

TEST_F(EffectsTest, MapNameBoxRemovesItselfAfterItsFades) {
    // Nothing is returned: the banner goes straight into the running scene, so it is looked up
    // among the scene's children.
    CommonTool::mapNameBox("洛阳");
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    // A copy of the pointer, so the banner can still be asked for its parent after the scene has
    // let it go.
    auto banner = scene->getChildren().front();
    EXPECT_EQ(banner->getLocalZOrder(), 40);
    harness.run(1.55f, kFrame);
    EXPECT_EQ(banner->getParent(), scene.get());
    harness.run(0.1f, kFrame);
    EXPECT_EQ(banner->getParent(), nullptr);
}

}  // namespace
