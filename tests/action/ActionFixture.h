// A scene on the headless harness with one node on stage, stepped on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"

// The harness is declared first, so it exists before the scene and node are made and outlives them
// when the test ends.
class ActionFixture : public ::testing::Test {
protected:
    engine::Harness h;
    engine::ScenePtr scene = engine::Scene::create();
    engine::NodePtr node = engine::Node::create();

    void SetUp() override {
        h.runScene(scene);
        scene->addChild(node);
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) h.step(dt);
    }
    // Asks the action manager for its total and not the node, so tests can still call it once
    // their node is freed.
    size_t running() const { return engine::Director::instance().actionManager().totalRunning(); }
};

// Copies `actual` into v_ so that the expression is evaluated once.
#define EXPECT_VEC2_NEAR(actual, ex, ey, eps)      \
    do {                                           \
        engine::Vec2 v_ = (actual);                \
        EXPECT_NEAR(v_.x, (ex), (eps)) << "x";     \
        EXPECT_NEAR(v_.y, (ey), (eps)) << "y";     \
    } while (0)
