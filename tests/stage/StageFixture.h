// The stage dialogs on the headless harness at the design size, over a scene standing in for the
// main scene with the stage map as its background layer: the game server answering in-process
// from the sample world, named events, a device store in a temporary folder, a router that
// records the keys it is asked for, and battles pushed as plain scenes named "battle".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/GuideSteps.h"
#include "common/ProcessGuard.h"
#include "common/RecordingRouter.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "common/TestNames.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "net/HttpTransport.h"

class StageFixture : public ::testing::Test, protected TestServices {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        guard = std::make_unique<ProcessGuard>();
        dir = fs::temp_directory_path() / ("hg_stage_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir);
        fs::create_directories(dir);
        harness = std::make_unique<engine::Harness>(1136, 768);
        ASSERT_TRUE(startServer());
        APP_DATA.CHANNEL = 1000;
        APP_DATA.IS_OPEN_DATAEYE = false;
        gameData.TOKEN = "tok";
        gameData.TOKEN_UID = "60001";
        store = std::make_unique<engine::KeyValueStore>(dir / "store.db");
        Global::store = store.get();
        startServices({.catalogue = true});
        router = std::make_shared<RecordingRouter>();
        router->setBattleSceneFactory([] {
            auto battle = engine::Scene::create();
            battle->setName("battle");
            return battle;
        });
        Global::uiMgr = router;
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
        gameData.HERO_INFO = std::make_shared<json>(json{{"level", 50}, {"act", 100}, {"gold", 500}});

        main = engine::Scene::create();
        main->setName("main");
        auto map = engine::Layer::create();
        map->setName("stage_map");
        stageMap = map;
        main->addChild(map, 0, APP_DATA.BACKGROUND_LAYER_TAG);
        harness->runScene(main);
        harness->step(1.0f / 60);
    }

    // A device of this size in place of the design size: its harness and its screen adapter.
    void onDevice(int width, int height) {
        harness.reset();
        harness = harnessOnDevice(width, height);
    }
    void TearDown() override {
        harness.reset();
        Global::reset();
        server.reset();
        store.reset();
        guard.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static json fixture(const std::string& rel) { return json::parse(fixtures::read(rel)); }

    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }
    void add(const engine::NodePtr& node, int z = 10) {
        main->addChild(node, z);
        harness->step(1.0f / 60);
    }
    // Lets the in-process replies in.
    void settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) harness->step(1.0f / 60);
    }
    engine::Node* node(const std::string& path) const { return harness->find(path); }
    bool shown(const std::string& path) const {
        engine::Node* n = node(path);
        return n && n->isVisible();
    }
    std::string textOf(const std::string& path) const {
        auto* t = dynamic_cast<engine::ui::Text*>(node(path));
        return t ? t->getString() : "<none>";
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(node(path)) << path;
        harness->tap(path);
        harness->step(1.0f / 60);
    }
    std::vector<std::string> hints() const { return hintsOn(scene()); }
    static std::vector<std::string> hintsOn(const engine::Node* on) {
        std::vector<std::string> out;
        if (!on) return out;
        for (const auto& c : on->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get())) {
                if (h->isBuyPrompt) out.push_back(kBuyPrompt);
                else if (h->label) out.push_back(h->label->getString());
            }
        return out;
    }
    // What hints() reads for a refusal the toast turns into an offer to buy.
    static constexpr const char* kBuyPrompt = "<buy prompt>";
    // The hints and confirmations on the running scene, gone.
    void clearPopups() {
        if (!scene()) return;
        std::vector<engine::NodePtr> gone;
        for (const auto& c : scene()->getChildren())
            if (dynamic_cast<HintDialog*>(c.get()) || dynamic_cast<ConfirmDialog*>(c.get())) gone.push_back(c);
        for (auto& c : gone) c->removeFromParent();
        harness->step(1.0f / 60);
    }
    // The z-order of the first hint on the running scene; -1 without one.
    int hintZ() const {
        if (!scene()) return -1;
        for (const auto& c : scene()->getChildren())
            if (dynamic_cast<HintDialog*>(c.get())) return c->getLocalZOrder();
        return -1;
    }
    std::vector<standin::RecordedRequest> sent(const std::string& c, const std::string& m) const {
        return server->requestsFor(c, m);
    }
    static std::string field(const standin::RecordedRequest& r, const std::string& name) {
        if (auto it = r.form.find(name); it != r.form.end()) return it->second;
        if (auto it = r.query.find(name); it != r.query.end()) return it->second;
        return "<absent>";
    }
    static bool hasField(const standin::RecordedRequest& r, const std::string& name) {
        return r.form.count(name) || r.query.count(name);
    }
    bool battlePushed() const { return scene() && scene()->getName() == "battle"; }

    std::unique_ptr<ProcessGuard> guard;
    std::filesystem::path dir;
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::KeyValueStore> store;
    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<engine::Scene> main;
    std::shared_ptr<engine::Node> stageMap;
    int clicks = 0;
};
