// The router on the headless harness with the in-process stand-in server answering from the
// sample world: a running scene with a background layer, the services the openers reach, and
// readers for what a test asserts on (the requests, the cache, the scene's children, hints).
#pragma once

#include <gtest/gtest.h>
#include "common/GuideSteps.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/HarnessWait.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/ServedClientTest.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/LocalDataManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "ui/standin/StandInLayer.h"

class RouterFixture : public ServedClientTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(openClient("hg_router_", 1136, 768));
        APP_DATA.T2_URL = base;
        APP_DATA.CHAR_URL = server->baseUrl() + "chat.php?";
        APP_DATA.CHANNEL = 1000;
        APP_DATA.LANG = "zh-cn";

        startServices({.catalogue = true, .timer = true});
        Global::dataMgr = std::make_shared<DataManager>();
        // The openers' success reports are counted, with no step in the way of the screens.
        guidesteps::listen();
        Global::uiMgr = std::make_shared<UIManager>();
        auto caches = std::make_shared<DataManagerRecord>();
        caches->GkDataM = std::make_shared<GkDataManager>();
        caches->ActivityDataM = std::make_shared<ActivityDataManager>();
        Global::dataManager = caches;

        gameData.TOKEN = "tok";
        gameData.TOKEN_UID = "50001";
        setLevel(200);
        runMainScene();
    }

    void setLevel(long long level, long long country = 0) {
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", level}, {"country", country}});
    }

    // A scene standing in for the main scene: its background layer under the tag the maps swap.
    void runMainScene() {
        auto scene = engine::Scene::create();
        auto background = engine::LayerColor::create(engine::Color4B(30, 40, 30, 255));
        background->setName("home_city");
        scene->addChild(background, 1, APP_DATA.BACKGROUND_LAYER_TAG);
        harness->runScene(scene);
        harness->step(1.0f / 60);
    }

    UIManager& ui() { return *Global::uiMgr; }

    // Lets every reply in: the in-process server answers on the next frame.
    void settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) harness->step(1.0f / 60);
    }

    // The screens the router added (not the background, the hints or the spinner).
    std::vector<engine::Node*> screens() const {
        std::vector<engine::Node*> out;
        if (!scene()) return out;
        for (const auto& c : scene()->getChildren()) {
            if (c->getTag() == APP_DATA.BACKGROUND_LAYER_TAG) continue;
            if (dynamic_cast<HintDialog*>(c.get()) || dynamic_cast<HttpWaitDialog*>(c.get())) continue;
            // The golden eggs keep their touch blocker on the scene, beside the screen.
            if (dynamic_cast<KillMessageDialog*>(c.get())) continue;
            out.push_back(c.get());
        }
        return out;
    }
    engine::Node* background() const {
        return scene() ? scene()->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG).get() : nullptr;
    }
    std::string backgroundName() const { return background() ? background()->getName() : std::string("<none>"); }

    const json* cached(const std::string& key) const {
        auto v = Global::dataMgr->get(key);
        return v ? v.get() : nullptr;
    }
    long long notices() const { return guidesteps::reports(); }
};
