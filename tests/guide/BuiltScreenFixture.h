// A started client on the in-process sample world that builds screens as their rows in the table
// of screens do: each on a scene of its own, with the row's fixture reply, settled past its
// slide-ins. No step of the tables comes up over them.
#pragma once

#include <memory>
#include <string>

#include "base/Global.h"
#include "base/ScreenTable.h"
#include "common/FixtureReplies.h"
#include "common/ScenarioServer.h"
#include "common/StartedClient.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "guide/GuideManager.h"

class BuiltScreenTest : public StartedClientTest {
protected:
    void SetUp() override {
        startClient("hg_built_");
        if (HasFatalFailure()) return;
        Global::guide->bGuide = false;
    }
    void TearDown() override { stopClient(); }

    // The row's fixture reply, its server port filled in; null for a row without one.
    SharedJson fixtureOf(const ScreenRow& row) const {
        if (row.fixture.empty()) return nullptr;
        std::string text = fixtures::read(std::string(row.fixture));
        for (size_t at; (at = text.find("{PORT}")) != std::string::npos;) text.replace(at, 6, std::to_string(server->port()));
        return std::make_shared<json>(json::parse(text));
    }

    // The row's screen on a fresh scene, shown with `given` (its fixture when none).
    engine::NodePtr build(const ScreenRow& row, SharedJson given = nullptr) {
        harness_->runScene(engine::Scene::create());
        engine::NodePtr node = row.factory(given ? given : fixtureOf(row));
        if (auto scene = std::dynamic_pointer_cast<engine::Scene>(node))
            harness_->runScene(scene);
        else if (node && !node->getParent())
            harness_->scene()->addChild(node, 10);
        // Long enough for every slide-in and pop-in to settle.
        harness_->run(1.0f, 1.0f / 30);
        return node;
    }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
};
