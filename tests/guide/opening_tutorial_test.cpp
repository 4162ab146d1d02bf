// The opening tutorial played as a new role on the sample world: signed in and created through
// the real panels, from the first battle's result to the last step, by touches at each step's own
// point. Steps over screens that are still stand-ins are passed here: the test makes the gesture,
// sends the report the screen would send and closes the stand-in. Two restarts in the middle
// resume where the tables say.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameInit.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "common/FixtureReplies.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestNames.h"
#include "common/TestServices.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"
#include "guide/ClickGuideLayer.h"
#include "guide/GuideManager.h"
#include "guide/ShowButGuideDialog.h"
#include "manager/GKManager.h"
#include "manager/UIManager.h"
#include "splash/MainLoginLayer.h"
#include "tool/NativeSide.h"
#include "ui/standin/StandInLayer.h"

namespace {

namespace fs = std::filesystem;

struct Device {
    const char* name;
    int width, height;
};
const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};

// The new role's record as the world gives it once the role is made.
const std::string kRole = "accounts/60002/member/index/sex=1.json";

// What the test does for a step whose screen is still a stand-in, after the step's gesture: the
// report its screen would send, the router key its control would open, or closing the stand-in.
struct Pass {
    const char* open = nullptr;  // opened in the step's stead (its opener reports)
    bool close = false;          // the stand-in on top is closed after the report
    bool gesture = true;         // false: nothing of the screen is there to take it
};
const std::map<long long, Pass> kPassed = {};

// The opening chest gives the VIP-1 card: its celebration takes a tap after 3 s, and closing it
// gives back the pause the flip cards took for their reward, so the back button's step shows.
const std::set<long long> kCelebrationAfter = {57};

std::string ended(long long id) { return "{id = " + std::to_string(id) + ",bCom = true,mark = -1}"; }
std::string counting(long long id, long long mark) {
    return "{id = " + std::to_string(id) + ",bCom = false,mark = " + std::to_string(mark) + "}";
}

class OpeningTutorial : public ::testing::TestWithParam<Device>, protected TestServices {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hg_opening_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        start(false);
    }
    void TearDown() override {
        stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A client start on the data folder kept across restarts; `hasRole`: the account's record
    // names the role made before.
    void start(bool hasRole) {
        guard_ = std::make_unique<ProcessGuard>();
        engine::setNativeSide(std::make_shared<engine::RecordingNativeSide>());
        engine::FileUtils::instance().setWritablePath(dir_);
        ASSERT_TRUE(startServer({.manager = false}));
        // The world's replies chosen by account and fields, which the in-process server does not
        // choose by itself: the role's own (<c>/<m>.json under its folder), the record once the
        // role is made, and the first stage map.
        const fs::path own = fixtures::path("world/accounts/60002");
        for (const auto& c : fs::directory_iterator(own))
            for (const auto& m : fs::directory_iterator(c.path()))
                if (m.path().extension() == ".json")
                    server->setReply(c.path().filename().string(), m.path().stem().string(), *fixtures::readFile(m.path()));
        if (!hasRole) server->queueReply("member", "index", fixtures::read("world/accounts/60002/member/index.json"));
        server->setReply("member", "index", fixtures::read("world/" + kRole));
        stagesWon(won_);
        ASSERT_TRUE(applyEndpointOverride(server->baseUrl()));
        harness_ = std::make_unique<engine::Harness>(GetParam().width, GetParam().height);
        registerClientModules();
        ASSERT_TRUE(PATH::LoadingModule(ModuleName::GameInit) && game_login_pre_init() && game_enter_init());
    }
    // The first stage map of the sample world as the server tells it after `won` stages: those
    // won, the next one open, and the sixth stage's box ready once it is won.
    void stagesWon(int won) {
        json list = json::parse(fixtures::read("world/map/get_mission_list/l=1,s=1,a=1.json"));
        for (auto& [key, stage] : list["list"].items()) {
            const int id = std::stoi(key);
            stage["status"] = id <= won ? 1 : 0;
            stage["star"] = id <= won ? 3 : 0;
            stage["openstatus"] = id <= won + 1 ? 1 : 0;
            if (stage.contains("box")) stage["box"]["status"] = id <= won ? 1 : 0;
        }
        server->setReply("map", "get_mission_list", list.dump());
    }
    // A tap on a stage of the map asks for that stage: the server answers with the role's own
    // reply for it (chosen by the stage's id, which the in-process server does not look at).
    void askedStage(engine::Vec2 aim) {
        engine::Node* map = harness_->find("GkMapLayer");
        if (!map || !sceneIs("MainCityScene")) return;
        for (int k = 1; k <= 10; ++k) {
            engine::Node* marker = harness_->find("gk_marker_" + std::to_string(k), map);
            if (!marker || !marker->getWorldBoundingBox().containsPoint(aim)) continue;
            const auto reply = fixtures::readFile(fixtures::path("world/accounts/60002/map/mission/id=" + std::to_string(10000 + k) + ".json"));
            if (reply) server->setReply("map", "mission", *reply);
            return;
        }
    }
    void stop() {
        harness_.reset();
        stopServer();
        guard_.reset();
    }
    // Quits and starts the client again; the role signs in.
    void restart() {
        stop();
        start(true);
        signIn();
    }

    GuideManager& g() { return *Global::guide; }
    static bool sceneIs(const char* type) {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return s && std::string(s->typeName()) == type;
    }
    std::string record() const { return Global::store ? Global::store->getString(GuideManager::kMarkKey, "(none)") : "(none)"; }
    GuideStepLayerPtr shown() { return Global::guide ? Global::guide->shownLayer() : nullptr; }
    long long shownId() { return shown() ? jsonInt(gameData.GUIDE_INFO, "id") : 0; }
    std::string shownType() { return shown() ? jsonStr(gameData.GUIDE_INFO, "type") : ""; }
    int topWin() const { return Global::guide && !Global::guide->WinINN.empty() ? Global::guide->WinINN.back() : 0; }

    // Frames until `done`, tapping away the story lines a stage or battle tells while no step is
    // up; false after `seconds` of clock time.
    template <class Done>
    bool until(Done done, float seconds = 120) {
        for (float t = 0; t < seconds; t += 0.03f) {
            if (done()) return true;
            if (!shown() && harness_->find("PlotDialogueLayer")) harness_->tap(engine::Vec2(568, 384));
            harness_->step(0.03f);
        }
        return done();
    }

    // The account panel's enter button, with the account server's sign-in reply of the newcomer.
    void signIn() {
        auto reply = std::make_shared<json>(json::parse(fixtures::read("world/accounts/newcomer1/user/login.json")));
        auto scene = engine::Scene::create();
        harness_->runScene(scene);
        scene->addChild(MainLoginLayer::create(reply));
        harness_->run(0.5f, 0.03f);
        ASSERT_TRUE(harness_->tap("enter_btn"));
        ASSERT_TRUE(until([&] { return sceneIs("SelectHeroScene") || sceneIs("MainCityScene"); }, 10));
    }

    // A new role: the account has none, the role panel makes one and the first battles play to
    // their result.
    void createRoleAndFightTheFirstBattles() {
        signIn();
        ASSERT_TRUE(sceneIs("SelectHeroScene")) << harness_->dumpTree().substr(0, 600);
        ASSERT_TRUE(harness_->tap("create_btn"));
        ASSERT_TRUE(until([&] { return harness_->find("PvEFinishLayer") && shown(); }, 600))
            << harness_->dumpTree().substr(0, 800);
    }

    // What was asked since `from` requests, polls left out.
    std::string requestsSince(size_t from) const {
        std::string out;
        const auto all = server->requests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].c != "chat" && !(all[i].c == "member" && all[i].m == "index")) out += all[i].c + "/" + all[i].m + " ";
        return out;
    }

    engine::Node* standInOnTop() {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) return nullptr;
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (const auto& c : n->getChildren()) {
                if (auto* s = dynamic_cast<StandInLayer*>(c.get()); s && s->spec().windowId == topWin()) found = s;
                walk(c.get());
            }
        };
        walk(scene);
        return found;
    }

    // Does the step now shown, checks the record it leaves, and returns its id (0: none shown).
    long long playStep() {
        const long long id = shownId();
        if (!id) return 0;
        const json step = gameData.GUIDE_INFO;
        const size_t asked = server->requestCount();
        const std::string type = jsonStr(step, "type");
        SCOPED_TRACE("step " + std::to_string(id) + " " + type + " at " + GetParam().name);
        // A stage's result: the server counts it won from here on (the first battle is no stage).
        if (jsonInt(step, "winId") == WinID::CombatFinish && id > 1) stagesWon(++won_);
        // As a player would: the screen under the step and the pop-ups slide and scale in first.
        harness_->run(1.0f, 0.03f);
        if (type == GuideType::DIALOGUE) {
            const GuideStepLayerPtr layer = shown();
            for (int line = 2; shown() == layer; ++line) {
                harness_->tap(engine::Vec2(568, 200));
                harness_->step(0.03f);
                if (shown() == layer) {
                    EXPECT_EQ(record(), counting(id, line));
                }
                if (line > 20) {
                    ADD_FAILURE() << "the dialogue does not end";
                    return 0;
                }
            }
        } else if (type == GuideType::GOTO) {
            EXPECT_TRUE(harness_->tap("GoToGuideDialog/go_btn"));
        } else if (type == GuideType::ShowBut) {
            harness_->tap(static_cast<ShowButGuideDialog&>(*shown()).aim());
        } else if (type == GuideType::DRAG) {
            const json& place = jsonGet(step, "place");
            auto point = [&](size_t i) {
                const json& p = jsonGet(place, i);
                return engine::Vec2(float(jsonToNum(jsonGet(p, size_t{0}))), float(jsonToNum(jsonGet(p, size_t{1}))));
            };
            harness_->drag(point(0), point(1));
        } else if (type == GuideType::CLICK && kPassed.count(id) && !kPassed.at(id).gesture) {
            // Reported below, untouched.
        } else if (type == GuideType::CLICK) {
            const std::optional<engine::Vec2> aim = ClickGuideLayer::aimOf(step);
            if (!aim) {
                ADD_FAILURE() << "no point";
                return 0;
            }
            EXPECT_EQ(record(), counting(id, 0)) << "a tap step is recorded when shown";
            askedStage(*aim);
            harness_->tap(*aim);
        }
        if (auto pass = kPassed.find(id); pass != kPassed.end()) {
            harness_->step(0.03f);
            if (pass->second.gesture) {
                EXPECT_FALSE(shown() && shown()->isVisible()) << "the gesture was not taken";
            }
            if (pass->second.open)
                Global::uiMgr->openui(pass->second.open);
            else
                g().stateMonitoring();
            harness_->step(0.03f);
            if (pass->second.close) {
                engine::Node* standIn = standInOnTop();
                EXPECT_TRUE(standIn) << "no stand-in on top";
                if (engine::Node* close = standIn ? engine::findNodeByPath(standIn, "close_btn") : nullptr) harness_->tap(close);
            }
        }
        // The step ends once its screen's request is answered (or a battle is over).
        // A tap that found no control yet (the HUD shows some buttons only once the record's poll
        // says so) leaves the step waiting; it shows again after the wait and is tapped again.
        const GuideStepLayerPtr layer = shown();
        bool hidden = layer && !layer->isVisible();
        int again = 0;
        const bool moved = until([&] {
            if (shownId() != id || !g().bGuide) return true;
            if (type == GuideType::CLICK && layer && shown() == layer) {
                if (!layer->isVisible()) hidden = true;
                if (hidden && layer->isVisible() && again < 8) {
                    hidden = false;
                    ++again;
                    harness_->tap(*ClickGuideLayer::aimOf(step));
                }
            }
            return false;
        }, 300);
        EXPECT_TRUE(moved) << "step " << id << " stays; record " << record() << "; asked " << requestsSince(asked) << "; MAX_GK " << (Global::gkManager ? Global::gkManager->MAX_GK : -2)
                           << "\n" << harness_->dumpTree();
        if (!moved) return 0;
        if (kCelebrationAfter.count(id)) {
            harness_->run(3.1f);
            harness_->tap(engine::Vec2(568, 384));
            harness_->run(0.5f);
        }
        // A tap step coming up writes its own record at once (a bar step already done in between
        // writes none); otherwise the one that ended stands.
        if (shownId() > id && shownType() == GuideType::CLICK)
            EXPECT_EQ(record(), counting(shownId(), 0));
        else
            EXPECT_EQ(record(), ended(id));
        return id;
    }

    // Plays steps until `last` is done (or nothing more comes up), waiting for each to show.
    void playThrough(long long last) {
        for (long long done = 0; done < last;) {
            if (!until([&] { return shown() != nullptr || !g().bGuide; }, 300)) {
                ADD_FAILURE() << "no step comes after " << done << "; windows on top " << topWin() << "\n"
                              << harness_->dumpTree().substr(0, 1500);
                return;
            }
            if (!g().bGuide) return;
            const long long id = playStep();
            if (!id || ::testing::Test::HasFailure()) return;
            done = id;
        }
    }

    std::unique_ptr<ProcessGuard> guard_;
    int won_ = 0;
    fs::path dir_;
    std::unique_ptr<engine::Harness> harness_;
};

TEST_P(OpeningTutorial, ANewRoleIsLedFromTheFirstResultToTheEnd) {
    createRoleAndFightTheFirstBattles();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(shownId(), 1);
    EXPECT_EQ(topWin(), WinID::CombatFinish);
    playThrough(62);
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(g().bGuide) << "the opening tutorial is over";
    EXPECT_EQ(record(), ended(62));
}

// Quitting after a step and starting again: the step the restart goes on at and its window.
struct Restart {
    long long after;
    long long resumesAt;
    int window;
    // What the player opens by hand after the resumed step: the router reopens only some
    // screens, and the line-up is reached from the HUD again.
    const char* opens;
};
class OpeningRestart : public OpeningTutorial {};

TEST_P(OpeningRestart, AQuitAfterAStepResumesWhereItsFailToSays) {
    // After step 4 the second battle plays and step 5 (FailTo 1) is past its result: the dialogue
    // over the stage map, which the restart opens again. After the drag, step 27 (FailTo -2) goes
    // back to the dialogue before it, over the home city, and the drag comes again.
    const Restart cases[] = {{4, 6, WinID::GKMap, nullptr}, {26, 25, WinID::MainCity, "menus_7"}};
    for (const Restart& c : cases) {
        SCOPED_TRACE("quit after step " + std::to_string(c.after));
        // A fresh device each time.
        stop();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        won_ = 0;
        start(false);
        createRoleAndFightTheFirstBattles();
        playThrough(c.after);
        ASSERT_FALSE(HasFailure());
        restart();
        ASSERT_TRUE(until([&] { return shown() != nullptr; }, 20)) << harness_->dumpTree().substr(0, 1500);
        EXPECT_EQ(shownId(), c.resumesAt);
        EXPECT_EQ(topWin(), c.window);
        if (c.opens) {
            playThrough(c.resumesAt);
            ASSERT_FALSE(HasFailure());
            harness_->run(1.0f, 0.03f);
            EXPECT_FALSE(shown()) << "the next step waits for its screen";
            ASSERT_TRUE(harness_->tap(c.opens));
        }
        playThrough(c.after + 1);
        ASSERT_FALSE(HasFailure());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, OpeningTutorial, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Devices, OpeningRestart, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
