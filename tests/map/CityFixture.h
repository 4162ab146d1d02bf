// The home city and the pop-ups on the headless harness at the design size, with the services
// they reach: named events, the tutorial, the dialog queue, a router that records the keys it is
// asked for, the recording native side and the game server answering in-process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/ProcessGuard.h"
#include "common/RecordingRouter.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/DialogServices.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DialogManager.h"
#include "manager/UIManager.h"
#include "map/MainCityMapLayer.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "net/HttpTransport.h"
#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"

// Stands up a simulated 1136 by 768 screen, a game server in the same process and the Global
// services before each test, and takes them down afterwards. SetUp points shared hooks at the
// fixture's own members, so clicks counts the played effects and second is what the city clock
// reads. showCity then puts the map on the running scene, after which node and opened tell what it
// drew and which keys it asked the router for.
class CityFixture : public ::testing::Test, protected TestServices {
protected:
    void SetUp() override {
        guard = std::make_unique<ProcessGuard>();
        harness = std::make_unique<engine::Harness>(1136, 768);
        // A server that fails to start ends SetUp here; gtest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(startServer());
        APP_DATA.IS_XOCDE = false;
        APP_DATA.ID_OPEN_SHARE = false;
        startServices({.catalogue = true});
        Global::dialogManager = std::make_shared<DialogManager>(Global::guide.get());
        Global::uiMgr = std::make_shared<RecordingRouter>();
        Global::exTool = std::make_shared<ExTool>(native, host, APP_DATA);
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
        city::clocks().seconds = [this] { return second; };
        city::clocks().today = [] { return std::string("2026_12_29"); };
        gameData.SHOW_TIGER_HERO_TIMES = 0;
        gameData.REGISTER_TIME.clear();
        record({{"level", 40}});
        harness->runScene(engine::Scene::create());
        harness->step(1.0f / 60);
    }

    void TearDown() override {
        // The harness goes before Global and the server, so the services are still there while the
        // screen is taken down.
        harness.reset();
        city::resetClocks();
        Global::reset();
        server.reset();
        guard.reset();
    }

    void record(json hero) { gameData.HERO_INFO = std::make_shared<json>(std::move(hero)); }

    MainCityMapLayer* showCity() {
        auto c = MainCityMapLayer::create();
        harness->scene()->addChild(c, 0);
        harness->step(1.0f / 60);
        // The local pointer ends here and the scene keeps the layer, so the result is good only
        // while the map stays on the scene.
        return c.get();
    }
    // The cast is unchecked and holds only while uiMgr is the RecordingRouter from SetUp.
    const std::vector<std::string>& opened() const { return static_cast<RecordingRouter&>(*Global::uiMgr).opened; }
    engine::Node* node(const std::string& path) const { return harness->find(path); }

    std::unique_ptr<ProcessGuard> guard;
    std::unique_ptr<engine::Harness> harness;
    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
    long long second = 1000;
    int clicks = 0;
};
