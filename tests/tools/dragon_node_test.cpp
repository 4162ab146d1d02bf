/*
 * Checks a figure whose actions last as long as a table of lengths says, divided by a global play
 * speed. Table and speed are static state shared by all figures, so the fixture resets both around
 * each test. Tests create a model under the running scene, start an action, move time on with the
 * harness, and then look at the current action, the tree or a pixel.
 */
#include <gtest/gtest.h>

#include "platform/TestUtil.h"
#include "tool/DragonNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"

using engine::DragonNode;
using testutil::TempDir;

namespace {

class Dragon : public ::testing::Test {
protected:
    TempDir install;
    engine::Harness harness;
    engine::ScenePtr scene = engine::Scene::create();
    void SetUp() override {
        // The new root holds no action table until a test writes one, so the built-in lengths
        // apply by default.
        engine::FileUtils::instance().setResourceRoot(install / "res");
        DragonNode::clean();
        DragonNode::setPalyTime(1);
        harness.runScene(scene);
        harness.step(0.03f);
    }
    // This runs before the members are destroyed, so the resource root no longer points into
    // install when that object goes.
    void TearDown() override {
        DragonNode::clean();
        DragonNode::setPalyTime(1);
        engine::FileUtils::instance().reset();
    }
};

TEST_F(Dragon, BuildsUnderItsParentAndComesOffAgain) {
    auto model = DragonNode::create(1001, scene, 3);
    EXPECT_EQ(model->getParent(), scene.get());
    EXPECT_EQ(model->modelId(), 1001);
    EXPECT_EQ(model->colourType(), 3);
    model->setScaleX(-1);  // right-hand fighters face left
    EXPECT_EQ(model->getScaleX(), -1);
    model->remove();
    EXPECT_EQ(model->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Dragon, ActionLengthsComeFromTheTableAndFollowTheSpeed) {
    auto model = DragonNode::create(7, scene);
    for (int a = 0; a < DragonNode::ActionCount; ++a) {
        EXPECT_GT(model->playActionByID(a), 0) << a;
        EXPECT_FLOAT_EQ(model->playActionByID(a), DragonNode::actionLength(7, a));
    }
    DragonNode::setPalyTime(2);
    // The returned length is halved by speed 2, while actionLength itself stays unscaled.
    EXPECT_FLOAT_EQ(model->playActionByID(DragonNode::Attack), DragonNode::actionLength(7, 1) / 2);
    DragonNode::setPalyTime(0);  // ignored: it would freeze every figure
    EXPECT_FLOAT_EQ(DragonNode::playTime(), 2);
    // An unknown id returns 0 and puts the figure back to Stand, although Attack was playing just
    // before.
    EXPECT_EQ(model->playActionByID(9), 0);
    EXPECT_EQ(model->currentAction(), DragonNode::Stand);
}

TEST_F(Dragon, OneShotActionsReturnToStandingAndDeathHolds) {
    auto model = DragonNode::create(7, scene);
    float attack = model->playActionByID(DragonNode::Attack);
    harness.run(attack / 2);
    EXPECT_EQ(model->currentAction(), DragonNode::Attack);
    // That makes one and a half attack lengths in all, so the action has ended.
    harness.run(attack);
    EXPECT_EQ(model->currentAction(), DragonNode::Stand);

    float death = model->playActionByID(DragonNode::Death);
    harness.run(death * 3);
    EXPECT_EQ(model->currentAction(), DragonNode::Death);
    model->playActionByID(DragonNode::Walk);
    harness.run(5);
    EXPECT_EQ(model->currentAction(), DragonNode::Walk);
}

TEST_F(Dragon, ADataFileOverridesLengthsPerModelAndCleanRereadsIt) {
    // Lengths are listed by action number, and Hurt is number 3: 0.4 for model 42, 4 by default.
    // Model 43 has no list and model 1 no entry, so both use the default row.
    testutil::writeFile(install / "res/skeleton/dragon_actions.json",
                        R"({"default":[1,2,3,4,5,6],"models":{"42":[0.1,0.2,0.3,0.4,0.5,0.6],"x":[1],"43":"bad"}})");
    EXPECT_FLOAT_EQ(DragonNode::actionLength(42, DragonNode::Hurt), 0.4f);
    EXPECT_FLOAT_EQ(DragonNode::actionLength(43, DragonNode::Hurt), 4);
    EXPECT_FLOAT_EQ(DragonNode::actionLength(1, DragonNode::Walk), 6);

    // The table read earlier stays in use until clean drops it; the next query then reads the
    // broken file and logs its name.
    testutil::writeFile(install / "res/skeleton/dragon_actions.json", "{ not json");
    EXPECT_FLOAT_EQ(DragonNode::actionLength(42, DragonNode::Hurt), 0.4f);  // still cached
    testutil::LogCapture logs;
    DragonNode::clean();
    EXPECT_GT(DragonNode::actionLength(42, DragonNode::Hurt), 0);  // built-in lengths, no crash
    EXPECT_TRUE(logs.contains("dragon_actions.json")) << logs.all();
}

TEST_F(Dragon, DrawsSomethingVisible) {
    auto model = DragonNode::create(5, scene);
    model->setPosition(568, 200);
    harness.step(0.03f);
    EXPECT_NE(harness.dumpTree().find("DragonNode"), std::string::npos);
    // The figure's neck line passes the middle of its box.
    engine::Color4B px = harness.pixelAt({568, 200 + 70});
    // This point is far from the figure and gives the background; one differing channel is enough
    // to pass.
    engine::Color4B bg = harness.pixelAt({100, 700});
    EXPECT_FALSE(px.r == bg.r && px.g == bg.g && px.b == bg.b);
}

}  // namespace
