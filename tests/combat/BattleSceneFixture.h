// A battle played on the harness: a root scene below, the report stored as a caller stores it,
// the battle scene pushed over it; the playback's trace lines are collected for the checks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "combat/BattleTrace.h"
#include "combat/CombatLoop.h"
#include "combat/CombatScene.h"
#include "combat/LoadHerosLayer.h"
#include "combat/RoleLayer.h"
#include "combat/RoleNode.h"
#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "tool/JsManager.h"

// One trace line split at its first three spaces: tick, clock and event are single words, and the
// rest, such as "n=1 actor=5", is the detail.
struct TraceLine {
    long long tick = 0;
    std::string clock, event, detail;
};

class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCombatLoop();
        // The sink holds this fixture, so TearDown clears it before anything else is destroyed.
        setBattleTraceSink([this](const std::string& line) { lines.push_back(line); });
        harness = std::make_unique<engine::Harness>(1136, 768);
        // Most cases watch the loop, not the march-in.
        APP_DATA.IS_XOCDE = false;
        setPlayer(5, 0);
        js = std::make_shared<engine::RecordingJsManager>();
        engine::setJsManager(js);
        // A fixed seed makes the battle's random choices the same on each run, so exact ticks can
        // be expected.
        setCombatRandom(seededBattleRandom(7));
    }
    void TearDown() override {
        setBattleTraceSink(nullptr);
        harness.reset();
        engine::setJsManager(nullptr);
        // The skeleton speed is static, and a test that taps the fast button leaves it at 2.
        engine::DragonNode::setPalyTime(1);
        resetCombatLoop();
    }

    static void setPlayer(int level, int vip) {
        gameData.HERO_INFO = std::make_shared<json>(json{{"level", level}, {"vip", vip}, {"gender", 1}});
    }

    // Stores the report and pushes a battle scene for it over a root scene.
    std::shared_ptr<CombatScene> play(const char* fixture) { return playReport(battleFixture(fixture)); }
    // The report must be in gameData before the scene is created. The root scene beneath gives the
    // battle something to pop back to, and the step of 0 seconds lets the pushed scene come up
    // without moving the clock.
    std::shared_ptr<CombatScene> playReport(json report) {
        gameData.COMBAT_INFO = std::make_shared<json>(std::move(report));
        root = engine::Scene::create();
        root->setName("root");
        harness->runScene(root);
        auto scene = CombatScene::create();
        engine::Director::instance().pushScene(scene);
        harness->step(0);
        return scene;
    }

    // One frame of 0.03 s counts as one tick, so a wait of 0.2 s takes 7 of them.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) harness->step(0.03f);
    }
    // Ticks until a line of the event appears (and its detail starts so); false after `most`.
    bool until(const std::string& event, const std::string& detail = {}, int most = 600) {
        // Looks before it steps, so an event already traced costs no tick. The search starts at
        // the first line, which is why tests that play twice clear the lines in between.
        for (int i = 0; i < most; ++i) {
            if (find(event, detail)) return true;
            harness->step(0.03f);
        }
        return find(event, detail) != nullptr;
    }

    std::vector<TraceLine> parsed() const {
        std::vector<TraceLine> out;
        for (const std::string& l : lines) {
            std::istringstream in(l);
            TraceLine t;
            in >> t.tick >> t.clock >> t.event;
            std::getline(in, t.detail);
            if (!t.detail.empty() && t.detail[0] == ' ') t.detail.erase(0, 1);
            out.push_back(t);
        }
        return out;
    }
    // Returns the first match. The detail is compared as a prefix, and an empty one fits any line
    // of the event; "n=1" would also fit "n=10".
    std::unique_ptr<TraceLine> find(const std::string& event, const std::string& detail = {}) const {
        for (const TraceLine& t : parsed())
            if (t.event == event && t.detail.rfind(detail, 0) == 0) return std::make_unique<TraceLine>(t);
        return nullptr;
    }
    long long tickOf(const std::string& event, const std::string& detail = {}) const {
        auto t = find(event, detail);
        return t ? t->tick : -1;
    }
    std::string joined() const {
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    RoleLayer* fighters(CombatScene& scene) const { return scene.roleLayer(); }
    // One tap in the middle of the 1136 by 768 screen moves the story on by one line.
    void tapStory() {
        engine::Node* story = harness->find("PlotDialogueLayer");
        ASSERT_TRUE(story) << joined();
        harness->tap(engine::Vec2(568, 384));
    }

    // Declared first, so it is destroyed after the harness and the root scene.
    ProcessGuard guard;
    std::unique_ptr<engine::Harness> harness;
    engine::ScenePtr root;
    std::vector<std::string> lines;
    std::shared_ptr<engine::RecordingJsManager> js;
};
