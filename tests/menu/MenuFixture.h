// The main scene and its HUD on the headless harness at the design size (no crop, so fitted
// points are design points), with the services they reach: named events, the one-second timer,
// the stand-in router recording the keys it is asked for, the recording native side, and the
// game server answering in-process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/HarnessWait.h"
#include "common/ProcessGuard.h"
#include "common/RecordingRouter.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/DialogServices.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/GKManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "menu/HeroInfoLayer.h"
#include "menu/MainCityScene.h"
#include "menu/MainSceneParts.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "net/HttpTransport.h"
#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"

class MenuFixture : public ::testing::Test, protected TestServices {
protected:
    // The guard comes first so that it covers the changes below. The router, stage manager and
    // tool are replaced after startServices(), and the closing empty record means HERO_INFO is not
    // null when a test builds the HUD.
    void SetUp() override {
        guard = std::make_unique<ProcessGuard>();
        resetMainSceneParts();
        GiftBagCP.clear();
        harness = std::make_unique<engine::Harness>(1136, 768);
        ASSERT_TRUE(startServer());
        APP_DATA.IS_OPEN_SDK = false;
        // Analytics start off; a test that counts reports turns them on itself.
        APP_DATA.IS_OPEN_DATAEYE = false;
        APP_DATA.IS_XOCDE = false;
        APP_DATA.CHANNEL = 1000;
        APP_DATA.ANY_CHANNEL = 0;
        startServices({.catalogue = true, .timer = true});
        Global::uiMgr = std::make_shared<RecordingRouter>();
        Global::gkManager = std::make_shared<GKManager>();
        // Stage 0 keeps stage-gated elements such as the activity icons away until a test raises
        // it.
        Global::gkManager->MAX_GK = 0;
        Global::exTool = std::make_shared<ExTool>(native, host, APP_DATA);
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
        record(json::object());
    }

    void TearDown() override {
        // The scene goes first, while the services and the server its nodes may still use exist;
        // the guard goes last, after the shared state has been cleared.
        harness.reset();
        Global::reset();
        server.reset();
        resetMainSceneParts();
        GiftBagCP.clear();
        guard.reset();
    }

    // Puts a new object in place instead of editing the old one, so call it before runMain() to
    // have the HUD drawn from it.
    void record(json hero) { gameData.HERO_INFO = std::make_shared<json>(std::move(hero)); }

    // The main scene running, one frame in.
    MainCityScene* runMain(std::optional<int> where = std::nullopt, SharedJson arg = nullptr) {
        harness->runScene(MainCityScene::create(where, std::move(arg)));
        harness->step(1.0f / 60);
        // Null if the running scene is of another type.
        return dynamic_cast<MainCityScene*>(harness->scene());
    }
    HeroInfoLayer* hud() const {
        return dynamic_cast<HeroInfoLayer*>(harness->find("HeroInfoLayer"));
    }
    engine::Node* node(const std::string& path) const { return harness->find(path); }
    bool shown(const std::string& path) const {
        // A missing node counts as not shown, so a false result does not prove that the node
        // exists.
        engine::Node* n = node(path);
        return n && n->isVisible();
    }
    const std::vector<std::string>& opened() const {
        // The function returns a reference, so the empty list has to outlive the call. The router
        // is looked up anew each time because tests swap in a fresh one to restart the count.
        static const std::vector<std::string> none;
        auto* router = dynamic_cast<RecordingRouter*>(Global::uiMgr.get());
        return router ? router->opened : none;
    }
    size_t openedCount(const std::string& key) const {
        return static_cast<size_t>(std::count(opened().begin(), opened().end(), key));
    }
    engine::Vec2 centre(const std::string& path) const { return engine::Harness::centerOf(node(path)); }

    std::unique_ptr<ProcessGuard> guard;
    std::unique_ptr<engine::Harness> harness;
    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
    int clicks = 0;
};
