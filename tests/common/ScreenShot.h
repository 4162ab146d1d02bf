// Pictures of screens for people: a screen built on a fresh scene, its opening left to settle,
// then shot into a folder beside the test program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

inline void shootScreen(engine::Harness& harness, const std::string& folder, const std::string& file,
                        const std::function<engine::NodePtr()>& build, float settle = 0.7f) {
    auto scene = engine::Scene::create();
    harness.runScene(scene);
    scene->addChild(build(), 10);
    harness.run(settle, 0.03f);
    const auto dir = std::filesystem::current_path() / folder;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(harness.screenshot((dir / (file + ".png")).string())) << file;
}
