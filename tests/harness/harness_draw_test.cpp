// The harness draws only when a test looks at the picture, unless a test asks for every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class CountingNode : public Node {
public:
    void draw(Renderer&, const Affine&) override { ++draws; }
    int draws = 0;
};

class HarnessDraw : public ::testing::Test {
protected:
    void SetUp() override {
        harness.runScene(scene);
        scene->addChild(counter);
    }
    Harness harness;
    ScenePtr scene = Scene::create();
    std::shared_ptr<CountingNode> counter = std::make_shared<CountingNode>();
};

TEST_F(HarnessDraw, FramesDrawNothingUntilThePictureIsLookedAt) {
    harness.run(0.5f);
    EXPECT_EQ(counter->draws, 0);
    // The frame's work still ran and the scene is shown again for what the test does next.
    EXPECT_NEAR(harness.clock(), 0.5, 1e-6);
    EXPECT_TRUE(scene->isVisible());

    harness.pixelAt({10, 10});
    EXPECT_EQ(counter->draws, 1);
    ASSERT_TRUE(harness.screenshot("harness_draw.png"));
    EXPECT_EQ(counter->draws, 2);
    EXPECT_GT(std::filesystem::file_size("harness_draw.png"), 0u);
}

TEST_F(HarnessDraw, EveryFrameDrawsWhenAsked) {
    harness.setDrawEveryFrame(true);
    for (int i = 0; i < 3; ++i) harness.step(1.0f / 60);
    EXPECT_EQ(counter->draws, 3);
    harness.setDrawEveryFrame(false);
    harness.step(1.0f / 60);
    EXPECT_EQ(counter->draws, 3);
}

TEST_F(HarnessDraw, AHiddenSceneStaysHidden) {
    scene->setVisible(false);
    harness.step(1.0f / 60);
    EXPECT_FALSE(scene->isVisible());
}

}  // namespace
