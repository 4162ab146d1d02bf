// Putting the player back where the opening tutorial stopped when the main scene is built, and
// the stand-in over the main scene as a player sees it.
#include "RouterFixture.h"
#include "common/GuideSteps.h"

#include "manager/GKManager.h"
#include "map/GkMapLayer.h"
#include "menu/MainCityScene.h"

namespace {

class Page : public RouterFixture {
protected:
    void resumeAt(json location, int winId) {
        Global::guide->GK_INDEX = 3;
        Global::guide->UP_OPEN_GUIDE = true;
        Global::guide->LOCATION = std::move(location);
        gameData.GUIDE_INFO = {{"id", 4}, {"winId", winId}};
    }
};

TEST_F(Page, DoesNothingOnceTheOpeningTutorialIsOverOrNothingWaits) {
    struct Case {
        long long gkIndex;
        bool upOpen;
    };
    for (const Case& c : {Case{7, true}, Case{1048575, true}, Case{3, false}}) {
        resumeAt(json::array({1, 1, 1}), WinID::HeroEquip);
        Global::guide->GK_INDEX = c.gkIndex;
        Global::guide->UP_OPEN_GUIDE = c.upOpen;
        gameData.LOCATION = {0, 4, 2};
        ui().openui("initIntoPage");
        settle();
        EXPECT_EQ(server->requestCount(), 0u) << c.gkIndex;
        EXPECT_EQ(gameData.LOCATION, (std::array<int, 3>{0, 4, 2}));
        EXPECT_TRUE(screens().empty());
        EXPECT_EQ(backgroundName(), "home_city");
    }
}

TEST_F(Page, MapOfTheStoredLocationByKind) {
    struct Case {
        json location;
        const char* c;
        const char* m;
        std::map<std::string, std::string> fields;
        const char* background;
        long long notices;
    };
    const Case cases[] = {
        {json::array({0, 2, 3}), "", "", {}, "home_city", 0},
        {json::array({4, 2, 3}), "", "", {}, "home_city", 0},
        {json::array({9, 2, 3}), "", "", {}, "home_city", 0},
        {json::array({1, 2, 3}), "map", "index", {}, "WorldMapLayer", 1},
        {json::array({2, 2, 3}), "map", "get_scene_list", {{"l", "2"}}, "ForceMapLayer", 0},
        {json::array({3, 2, 3}), "map", "get_mission_list", {{"l", "2"}, {"s", "3"}, {"a", "1"}}, "GkMapLayer", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.dump());
        server->clearRequests();
        Global::dataManager->GkDataM->initGkDataManager();
        guidesteps::listen();
        runMainScene();
        resumeAt(c.location, WinID::MainTask);
        gameData.LOCATION = {0, 0, 0};
        ui().openui("initIntoPage");
        settle();
        // The location comes back from the store (nothing stored: the first stage map); a map
        // that opens then writes where it stands.
        const std::string bg = c.background;
        const std::array<int, 3> now = bg == "WorldMapLayer"   ? std::array<int, 3>{1, 0, 0}
                                       : bg == "ForceMapLayer" ? std::array<int, 3>{2, 2, 0}
                                       : bg == "GkMapLayer"    ? std::array<int, 3>{3, 2, 3}
                                                               : std::array<int, 3>{3, 1, 1};
        EXPECT_EQ(gameData.LOCATION, now);
        if (*c.c) {
            auto sent = server->requestsFor(c.c, c.m);
            ASSERT_EQ(sent.size(), 1u);
            for (const auto& [k, v] : c.fields) EXPECT_EQ(sent.front().form.at(k), v);
        } else {
            EXPECT_EQ(server->requestCount(), 0u);
        }
        EXPECT_EQ(backgroundName(), c.background);
        EXPECT_EQ(notices(), c.notices);
        if (std::string(c.background) == "GkMapLayer") {
            auto* map = dynamic_cast<GkMapLayer*>(background());
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(jsonInt(*map->data(), "id"), 3);
            EXPECT_EQ(jsonInt(*map->data(), "ID"), 2);
        }
    }
}

TEST_F(Page, ReopensTheScreenOfTheInterruptedStep) {
    struct Case {
        int winId;
        const char* opens;  // "" : nothing
    };
    const Case cases[] = {
        {WinID::HeroEquip, "HeroLayer"},       {WinID::HeroAltar, "HeroAltarLayer"},
        {WinID::HeroLineup, "BuZhenLayer"},    {WinID::TrainingHall, "TrainingHallLayer"},
        {WinID::StrengThen, "qianghua"},       {WinID::MainTask, ""},
        {WinID::DailyActivities, ""},          {WinID::LuckyDraw, ""},
        {WinID::GoldenEggs, ""},               {WinID::GEDialog, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winId);
        runMainScene();
        server->clearRequests();
        resumeAt(json::array({0, 1, 1}), c.winId);  // the home city stays
        ui().openui("initIntoPage");
        settle();
        EXPECT_EQ(backgroundName(), "home_city");
        if (*c.opens) {
            ASSERT_EQ(screens().size(), 1u);
            EXPECT_EQ(screens().front()->getName(), c.opens);
        } else {
            EXPECT_TRUE(screens().empty());
            EXPECT_EQ(server->requestCount(), 0u);
        }
    }
}

TEST_F(Page, WhatItOpensLandsOnTheMainSceneThatAskedWhileBeingBuilt) {
    resumeAt(json::array({2, 1, 1}), WinID::HeroLineup);
    // The main scene asks from its own build, while the scene before it still runs.
    auto main = MainCityScene::create();
    harness->runScene(main);
    settle();
    EXPECT_EQ(scene(), main.get());
    ASSERT_NE(main->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG), nullptr);
    EXPECT_EQ(main->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG)->getName(), "ForceMapLayer");
    EXPECT_NE(main->getChildByName("BuZhenLayer"), nullptr);
}

// The pop-ups that sign-in's main scene asks for from its build (the first top-up offer) and the
// HUD's first draw (the red packet), while the sign-in scene still runs.
struct BuildPopUp {
    const char* name;
    json flags;
    const char* c;
    const char* m;
    const char* screen;
    const char* cacheKey;
};
const BuildPopUp kBuildPopUps[] = {
    {"FirstTopUpOffer", {{"first_recharge", 2}}, "first_recharge", "index", "FirstPayLayer", "first_recharge"},
    {"RedPacket", {{"red_packet", 1}}, "redpacket", "index", "RedPacketLayer", "redpacket"},
};

class BuildPopUps : public Page {
protected:
    void SetUp() override {
        Page::SetUp();
        Global::gkManager = std::make_shared<GKManager>();
        Global::gkManager->MAX_GK = 40;  // the activity icons show from here
    }
    // Sign-in's scene, with the record its sign-in fetched.
    void signIn(const json& flags) {
        json record = {{"status", 1}, {"uid", 50001}, {"level", 30}};
        record.update(flags);
        gameData.HERO_INFO = std::make_shared<json>(record);
        auto scene = engine::Scene::create();
        scene->setName("sign_in");
        harness->runScene(scene);
        server->clearRequests();
    }
    static std::vector<engine::Node*> named(const engine::Node* parent, const std::string& name) {
        std::vector<engine::Node*> out;
        for (const auto& c : parent->getChildren())
            if (c->getName() == name) out.push_back(c.get());
        return out;
    }
};

TEST_F(BuildPopUps, ComeUpAtSignInAboveTheHudOnce) {
    for (const BuildPopUp& c : kBuildPopUps) {
        SCOPED_TRACE(c.name);
        signIn(c.flags);
        auto main = MainCityScene::create();
        harness->runScene(main);
        settle();
        EXPECT_EQ(server->requestsFor(c.c, c.m).size(), 1u);
        auto shown = named(main.get(), c.screen);
        ASSERT_EQ(shown.size(), 1u);
        auto hud = main->getChildByTag(APP_DATA.MENU_LAYER_TAG);
        ASSERT_NE(hud, nullptr);
        EXPECT_GT(shown.front()->getLocalZOrder(), hud->getLocalZOrder());
        // Past the first record poll and its full redraw: still the one.
        harness->run(60);
        EXPECT_EQ(named(main.get(), c.screen).size(), 1u);
        EXPECT_EQ(server->requestsFor(c.c, c.m).size(), 1u);
    }
}

// The player went back to the sign-in scene before the replies came: they land nowhere, and
// nothing of them is kept.
TEST_F(BuildPopUps, RepliesAfterGoingBackToSignInChangeNothing) {
    for (const BuildPopUp& c : kBuildPopUps) {
        SCOPED_TRACE(c.name);
        Global::dataMgr = std::make_shared<DataManager>();
        signIn(c.flags);
        auto main = MainCityScene::create();
        harness->runScene(main);
        std::weak_ptr<engine::Node> left = main;
        main.reset();
        auto back = engine::Scene::create();
        harness->runScene(back);
        ASSERT_TRUE(left.expired());
        settle();
        EXPECT_EQ(server->requestsFor(c.c, c.m).size(), 1u);
        EXPECT_TRUE(back->getChildren().empty()) << back->dumpTree();
        EXPECT_EQ(cached(c.cacheKey), nullptr);
    }
}

// For people: a stand-in screen over the main scene, left in the build folder.
TEST_F(Page, StandInOverTheMainScene) {
    gameData.NAME = "青龙阿九";
    harness->runScene(MainCityScene::create());
    settle();
    scene()->addChild(ui().buildScreen("unbuilt_key", "UnbuiltLayer", json{{"status", 1}}, {}, {}), 10);
    settle();
    harness->run(0.5f);
    const std::string out = "router-screens";  // beside the test program
    std::filesystem::create_directories(out);
    EXPECT_TRUE(harness->screenshot(out + "/standin_over_main.png"));
    // The stand-in's panel covers the middle of the screen.
    const engine::Color4B panel = harness->pixelAt({568, 250});
    EXPECT_EQ(panel.r, 44);
    EXPECT_EQ(panel.g, 38);
    EXPECT_EQ(panel.b, 58);
}

}  // namespace

#include "dialog/HornDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/base/Log.h"

namespace {

// A class with a row in the table of screens is built by that row; any other gets a stand-in
// and one line naming the key and the class.
TEST_F(Page, ScreensComeFromTheTableOfScreensElseAStandIn) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto registered = ui().buildScreen("k", "KillMessageDialog", nullptr);
    EXPECT_NE(dynamic_cast<KillMessageDialog*>(registered.get()), nullptr);
    EXPECT_TRUE(lines.empty());
    auto missing = ui().buildScreen("fu_99", "NoSuchLayer", json{{"a", 1}}, "nothing");
    engine::setLogSink(nullptr);
    auto* standIn = dynamic_cast<StandInLayer*>(missing.get());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->getName(), "NoSuchLayer");
    EXPECT_TRUE(standIn->cached().is_null());
    // (A missing picture may log its own line the first time it is drawn.)
    std::vector<std::string> named;
    for (const std::string& line : lines)
        if (line.find("NoSuchLayer") != std::string::npos) named.push_back(line);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("fu_99"), std::string::npos);
}

// For people: a stand-in map, a team dungeon and the horn ticker at 16:9 and 4:3.
TEST_F(Page, StandInsAtBothShapes) {
    const std::string out = "router-screens";  // beside the test program
    std::filesystem::create_directories(out);
    for (auto [name, w, h] : {std::tuple{"16x9", 1366, 768}, std::tuple{"4x3", 1024, 768}}) {
        harness.reset();
        harness = std::make_unique<engine::Harness>(w, h);
        runMainScene();
        gameData.LOCATION = {0, 2, 3};
        ui().openui("fu_3");
        ui().openui("into_team", json::array({3, 50002, 0}));
        gameData.HORN_MEGS.megs.push_back({{"type", 2}, {"nickname", "朱雀"}, {"message", "今晚八点国战，速来集合！"}});
        scene()->addChild(HornDialog::create(), 40);
        settle();
        harness->run(0.5f);
        EXPECT_EQ(backgroundName(), "GkMapLayer");
        EXPECT_NE(scene()->getChildByName("DungeonLayer"), nullptr);
        EXPECT_TRUE(harness->screenshot(out + "/standins_" + name + ".png"));
    }
}

}  // namespace
