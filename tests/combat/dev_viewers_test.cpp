// The two developer viewers: stepping through the models with wrap-around, colour variants and
// actions; the walking figures following a touch.
#include <gtest/gtest.h>

#include "combat/HeroTestLayer.h"
#include "combat/TouchTestLayer.h"
#include "common/ProcessGuard.h"
#include "engine/testing/Harness.h"

namespace {

// Drives HeroTestLayer and TouchTestLayer inside a 1136 by 768 harness scene and checks the
// figures they hold. Each test adds its layer to the fixture's scene and steps once with zero time
// before it reads a figure. The first test goes by named buttons and reads model, colour and
// action after the taps; the second sends one touch and follows two walkers frame by frame.
class DevViewers : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<engine::Harness>(1136, 768);
        scene = engine::Scene::create();
        harness->runScene(scene);
    }
    void tap(const char* name) {
        // A failed ASSERT leaves only this helper, so the test goes on after a missing button.
        ASSERT_TRUE(harness->tap(name)) << name;
        harness->step(0);
    }
    // Declared first and so destroyed last, after the scene and the harness.
    ProcessGuard guard;
    std::unique_ptr<engine::Harness> harness;
    engine::ScenePtr scene;
};

}  // namespace

TEST_F(DevViewers, HeroModelsWrapAtBothEndsAndColoursCycle) {
    auto viewer = HeroTestLayer::create();
    scene->addChild(viewer);
    harness->step(0);
    ASSERT_TRUE(viewer->figure());
    EXPECT_EQ(viewer->figure()->modelId(), 1);
    tap("prev_btn");
    EXPECT_EQ(viewer->model(), 61) << "back from the first model shows the last";
    EXPECT_EQ(viewer->figure()->modelId(), 61);
    tap("next_btn");
    tap("next_btn");
    EXPECT_EQ(viewer->figure()->modelId(), 2);
    // Colours run 1 to 5 and then back to 0 on the sixth tap, while the model stays 2.
    for (int i = 1; i <= 6; ++i) {
        tap("colour_btn");
        EXPECT_EQ(viewer->figure()->colourType(), i % 6);
    }
    EXPECT_EQ(viewer->figure()->modelId(), 2);
    const std::pair<const char*, int> actions[] = {{"attack_btn", 1}, {"skill_btn", 2}, {"hit_btn", 3}};
    for (const auto& [button, action] : actions) {
        tap(button);
        EXPECT_EQ(viewer->figure()->currentAction(), action) << button;
        // At most 600 frames, 10 s, so an action that never ends fails the next check instead of
        // hanging.
        for (int i = 0; i < 600 && viewer->figure()->currentAction() != 0; ++i) harness->step(1.0f / 60);
        EXPECT_EQ(viewer->figure()->currentAction(), 0) << button << " stands again";
    }
    int models = 0;
    for (const auto& c : viewer->getChildren()) models += c->getName() == "hero_model";
    EXPECT_EQ(models, 1) << "a rebuild replaces the model";
}

TEST_F(DevViewers, TwoFiguresWalkToATouchInTheFirstOnesTime) {
    auto viewer = TouchTestLayer::create();
    scene->addChild(viewer);
    harness->step(0);
    ASSERT_TRUE(viewer->walker(0) && viewer->walker(1));
    // Leaves this walker 400 points to go against the other's 800, so equal arrival means half the
    // speed.
    viewer->walker(1)->setPositionX(600);
    harness->tap(engine::Vec2(1000, 384));
    harness->step(0);
    EXPECT_EQ(viewer->walker(0)->currentAction(), engine::DragonNode::Walk);
    EXPECT_EQ(viewer->walker(1)->currentAction(), engine::DragonNode::Walk);
    // 800 points at 800 per second: both arrive after one second.
    for (int i = 0; i < 57; ++i) harness->step(1.0f / 60);
    EXPECT_LT(viewer->walker(1)->getPosition().x, 1000);
    for (int i = 0; i < 6; ++i) harness->step(1.0f / 60);
    for (int i : {0, 1}) {
        EXPECT_EQ(viewer->walker(i)->getPosition().x, 1000);
        EXPECT_EQ(viewer->walker(i)->currentAction(), engine::DragonNode::Stand);
    }
    // The touch was at height 384, yet each walker keeps its own height.
    EXPECT_EQ(viewer->walker(0)->getPosition().y, 500);
    EXPECT_EQ(viewer->walker(1)->getPosition().y, 200);
}
