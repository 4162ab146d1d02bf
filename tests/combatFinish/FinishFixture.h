// A result screen on the harness: a root scene below, a battle-like scene over it with its main
// layer under the shaken tag, the report in COMBAT_INFO, the in-process stand-in server behind
// the transport and a router that records the keys it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Global.h"
#include "combat/BattleTrace.h"
#include "combat/FinishLayers.h"
#include "combatFinish/BasicFinishLayer.h"
#include "common/FixtureReplies.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dataManager/GkDataManager.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "tool/JsManager.h"

// Stands in for the router by keeping the key and opening nothing, so a test can tell where a
// confirm would have led without building that screen.
class RecordingUI : public UIManager {
public:
    std::vector<std::string> opened;

protected:
    void open(const std::string& key, const RouterArg&) override { opened.push_back(key); }
};

// Base of the result screen tests. SetUp puts test services behind the globals, show builds the
// scenes and the screen from a report, and tests then tap widgets by name and read back texts,
// hints, trace lines, opened keys and server requests. show may be called again within a test: it
// builds new scenes and a new screen, while the services, the trace and the opened keys carry
// over.
class FinishTest : public ::testing::Test, protected TestServices {
protected:
    void SetUp() override {
        // Made first and released last, so it spans everything the other steps set up.
        guard = std::make_unique<ProcessGuard>();
        setBattleTraceSink([this](const std::string& line) { trace.push_back(line); });
        harness = std::make_unique<engine::Harness>(1136, 768);
        // A failure here skips the rest of SetUp and the test body, but TearDown still runs and so
        // has to cope with members that were never set.
        ASSERT_TRUE(startServer());
        gameData.TOKEN = "tok";
        Global::guide = std::make_shared<GuideManager>();
        ui = std::make_shared<RecordingUI>();
        Global::uiMgr = ui;
        Global::dataManager = std::make_shared<DataManagerRecord>();
        Global::dataManager->GkDataM = std::make_shared<GkDataManager>();
        js = std::make_shared<engine::RecordingJsManager>();
        engine::setJsManager(js);
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be cleared before the fixture is
        // destroyed.
        setBattleTraceSink(nullptr);
        engine::setJsManager(nullptr);
        stopServer();
        harness.reset();
        guard.reset();
    }

    GkDataManager& stages() { return *Global::dataManager->GkDataM; }

    // The root scene, and over it a scene like the battle's (with or without the shaken layer)
    // carrying the result screen of the report.
    engine::Node* show(const std::string& fixture, bool withMainLayer = true) {
        return showReport(json::parse(fixtures::read("battle/" + fixture)), withMainLayer);
    }
    // The report is stored first because the screen is built from COMBAT_INFO. The root runs and
    // the battle is pushed over it, which leaves two scenes on the stack and gives a confirm
    // something to pop back to. The first step makes the battle the running scene, the second lets
    // the new screen enter.
    engine::Node* showReport(json report, bool withMainLayer = true) {
        gameData.COMBAT_INFO = std::make_shared<json>(std::move(report));
        root = engine::Scene::create();
        root->setName("root");
        harness->runScene(root);
        battle = engine::Scene::create();
        battle->setName("battle");
        if (withMainLayer) {
            main = engine::Layer::create();
            main->setName("main");
            battle->addChild(main, 0, APP_DATA.BACKGROUND_LAYER_TAG);
        }
        engine::Director::instance().pushScene(battle);
        harness->step(0);
        const std::string cls = resultClassOf(jsonStr(jsonGet(*gameData.COMBAT_INFO, "info"), "battle_type"));
        screen = createFinishLayer(cls);
        // A null screen is simply not added; the caller then gets null and its assertion reports
        // it.
        if (screen) battle->addChild(screen, 10);
        harness->step(0);
        return screen.get();
    }
    // Maps info.battle_type to the class name createFinishLayer takes. A type outside the table
    // gives an empty name.
    static std::string resultClassOf(const std::string& type) {
        static const std::map<std::string, std::string> classes = {
            {"map_action", "PvEFinishLayer"},           {"arena_action", "PvPFinishLayer"},
            {"challenge_action", "TryPkFinishLayer"},   {"worldboss_battle", "WorldBossFinishLayer"},
            {"mine_zhanling", "MineFinishLayer"},       {"tower_pk", "TowerFinishLayer"},
            {"island_pk", "IsLandFinishLayer"},         {"generaltask_action", "GeneralTaskFinishLayer"},
            {"country_usurp", "AdvancementFinishLayer"}};
        auto it = classes.find(type);
        return it == classes.end() ? std::string() : it->second;
    }

    // The default of six frames moves the clock by 0.1 s, which the tests use to let a request and
    // its reply go through.
    void settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) harness->step(1.0f / 60);
    }
    // Searches below the current screen only, and gives null before the first show or once screen
    // has been reset.
    engine::Node* node(const std::string& name) const {
        return screen ? engine::ui::findWidget(screen.get(), name) : nullptr;
    }
    bool visible(const std::string& name) const {
        engine::Node* n = node(name);
        return n && n->isVisible();
    }
    // A missing widget, or one that is not a Text, gives a marker string, so the comparison fails
    // with a readable message instead of a null access.
    std::string textOf(const std::string& name) const {
        auto* t = dynamic_cast<engine::ui::Text*>(node(name));
        return t ? t->getString() : "<none>";
    }
    // False means the widget does not exist. A hidden one is still tapped at its place, so check
    // visible first where that matters.
    bool tap(const std::string& name) {
        engine::Node* n = node(name);
        if (!n) return false;
        harness->tap(n);
        harness->step(0);
        return true;
    }
    // Reads the running scene, so hints left on a scene that was popped or replaced are not
    // counted. They come in child order.
    std::vector<std::string> hints() const {
        std::vector<std::string> out;
        engine::Scene* s = engine::Director::instance().getRunningScene();
        if (!s) return out;
        for (const auto& c : s->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label) out.push_back(h->label->getString());
        return out;
    }
    bool spinnerUp() const {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        if (!s) return false;
        for (const auto& c : s->getChildren())
            if (dynamic_cast<HttpWaitDialog*>(c.get())) return true;
        return false;
    }
    // The event must follow a space: "root" is found in " root" but not inside "pop-to-root". What
    // comes after it is not checked, so a prefix also matches.
    bool traced(const std::string& event) const {
        for (const std::string& l : trace)
            if (l.find(" " + event) != std::string::npos) return true;
        return false;
    }
    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }

    std::unique_ptr<ProcessGuard> guard;
    std::unique_ptr<engine::Harness> harness;
    std::shared_ptr<RecordingUI> ui;
    std::shared_ptr<engine::RecordingJsManager> js;
    // Owning references keep both scenes alive after a pop, so comparing running() with their
    // addresses stays meaningful.
    std::shared_ptr<engine::Scene> root, battle;
    std::shared_ptr<engine::Layer> main;
    // Also an owning reference: a screen taken off its parent lives on until this is reset.
    engine::NodePtr screen;
    std::vector<std::string> trace;
};
