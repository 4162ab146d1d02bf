// A running scene on the virtual clock, with the kit's named events and router recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/HarnessWait.h"
#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "dialog/DialogServices.h"
#include "engine/director/Director.h"
#include "engine/render/Placeholder.h"
#include "engine/testing/Harness.h"
#include "manager/BaseManager.h"

// Gives each dialog test a running scene, and points the kit's services at members of the fixture,
// so named events go through events and opened screens and sounds are only written down. The guard
// is set up first and released last, around everything else. A test adds its dialog to scene(),
// lets the harness run time or tap, and then reads the records.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        guard = std::make_unique<ProcessGuard>();
        // The manifest is shared by the whole process, so TearDown loads the usual one again for
        // later tests.
        engine::Placeholder::loadManifest(std::string(HG_SOURCE_DIR) + "/tests/dialog/placeholders.json");
        harness = std::make_unique<engine::Harness>();
        harness->runScene(engine::Scene::create());
        dialogServices().events = &events;
        dialogServices().openui = [this](const std::string& key) { opened.push_back(key); };
        dialogServices().playEffect = [this](const std::string& file) { sounds.push_back(file); };
    }
    void TearDown() override {
        harness.reset();
        guard.reset();
        engine::Placeholder::loadManifest(std::string(HG_SOURCE_DIR) + "/res/placeholders.json");
    }

    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }

    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        return childrenOfType<T>(parent);
    }
    // Looks at direct children only and compares addresses without following n.
    bool onScene(const engine::Node* n) const {
        for (const auto& c : scene()->getChildren())
            if (c.get() == n) return true;
        return false;
    }

    std::unique_ptr<ProcessGuard> guard;
    std::unique_ptr<engine::Harness> harness;
    BaseManager events;
    std::vector<std::string> opened;
    std::vector<std::string> sounds;
};
