// The stage cache and the highest-stage record: what is asked, what is kept, and how a stage
// battle's outcome reaches the scene, its region and the world, all as the one shared object.
#include "MapFixture.h"

#include "common/HarnessWait.h"

#include <functional>

#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"

namespace {

using StageCache = MapFixture;

// A scene of `n` stages from `first`, the first `won` of them won with `stars` each, one more
// open; star tiers of 9, 18 and 27; a box on every stage.
json sceneOf(long long first, int n, int won, int stars, long long sceneid) {
    json list = json::object();
    // Stages below index `won` are cleared and the one at index `won` is open, so with won == n
    // there is no further stage to open. sceneOf(1, 10, 5, 2, 1) gives stages 1 to 5 two stars
    // each, leaves 6 open with none, and keeps 7 to 10 closed.
    for (int i = 0; i < n; ++i) {
        list[std::to_string(first + i)] = {{"missionid", 100 + first + i}, {"status", i < won ? 1 : 0},
                                           {"openstatus", i <= won ? 1 : 0}, {"star", i < won ? stars : 0},
                                           {"box", {{"status", i < won ? 1 : 0}}}};
    }
    json tiers = json::array();
    // Tiers start at status 0 whatever the total: ten stars still leave the 9-star tier at 0, so a
    // case can see an update raise it.
    for (int need : {9, 18, 27}) tiers.push_back({{"star", need}, {"status", 0}});
    return {{"status", 1}, {"first", first}, {"list", list}, {"star", {{"now", won * stars}, {"reward", tiers}}},
            {"next_status", 0}, {"sceneid", sceneid}};
}

// Region 3: scene keys 8 to 11, all open, the last one not cleared yet.
json regionThree() {
    json list = json::object();
    for (int k = 8; k <= 11; ++k) list[std::to_string(k)] = {{"status", k < 11 ? 1 : 0}, {"openstatus", 1}};
    // With next_status at 0 and rewardstatus at -1, clearing scene 11 shows as a change in both.
    return {{"status", 1}, {"list", list}, {"next_status", 0}, {"info", {{"rewardstatus", -1}}}};
}
// Regions 1 to `open` have status 1 and the rest 0, so worldOf(3) leaves region 4 as the next to
// open.
json worldOf(int open) {
    json w = json::object();
    for (int i = 1; i <= 11; ++i) w[std::to_string(i)] = {{"id", i}, {"status", i <= open ? 1 : 0}};
    return w;
}

// The caches are filled by hand and no settle() runs, so whatever a case checks must have happened
// by the time the call returns. Each case chooses whether region and world are cached, which shows
// how far an outcome travels.
TEST_F(StageCache, ABattlesOutcomeReachesTheSceneItsRegionAndTheWorldInPlace) {
    struct Case {
        const char* name;
        json scene;
        bool regionCached, worldCached;
        // `win` is the star count of a win, 0 for a draw and negative for a loss.
        long long gk, win;
        bool answers;
        std::function<void(const json& scene, const json* region, const json* world)> check;
    };
    // The cache receives a copy, so this one stays untouched for comparison. Its ten stages hold
    // 30 stars.
    const json full = sceneOf(31, 10, 10, 3, 11);
    const Case cases[] = {
        {"2 stars on a stage holding 3", full, true, true, 35, 2, true,
         [&](const json& s, const json* r, const json* w) {
             // A weaker win must not lower a better one: 2 against the 3 held changes nothing at
             // any level.
             EXPECT_EQ(s, full);
             EXPECT_EQ(*r, regionThree());
             EXPECT_EQ(*w, worldOf(3));
         }},
        {"a first win of 3 reaching the 13-star tier",
         [] {
             json s = sceneOf(1, 10, 5, 2, 1);  // now 10
             // Stage 7 is closed beforehand, so an openstatus of 1 afterwards comes from the win
             // on stage 6.
             s["list"]["7"]["openstatus"] = 0;
             return s;
         }(),
         false, false, 6, 3, true,
         [](const json& s, const json*, const json*) {
             // 10 + 3 = 13, which passes the tier of 9 and falls short of 18, so only the first
             // reward changes status.
             EXPECT_EQ(jsonInt(s["star"], "now"), 13);
             EXPECT_EQ(s["star"]["reward"][0]["status"], 1);
             EXPECT_EQ(s["star"]["reward"][1]["status"], 0);
             EXPECT_EQ(s["list"]["6"]["star"], 3);
             EXPECT_EQ(s["list"]["6"]["status"], 1);
             EXPECT_EQ(s["list"]["6"]["box"]["status"], 1);
             EXPECT_EQ(s["list"]["7"]["openstatus"], 1);
             // Stage 6 is not the last of the ten, and then the key is absent rather than 0.
             EXPECT_FALSE(s.contains("advanced"));
         }},
        {"region 3's last stage, region and world cached", sceneOf(31, 10, 9, 3, 11), true, true, 40, 3, true,
         [](const json& s, const json* r, const json* w) {
             // Stage 40 ends scene 11 and scene 11 ends region 3, so one win climbs every level:
             // the scene advances, the region clears entry 11 and its rewardstatus goes from -1 to
             // 1, and the world opens region 4 but not 5.
             EXPECT_EQ(s["advanced"], 1);
             EXPECT_EQ(s["next_status"], 1);
             EXPECT_EQ((*r)["list"]["11"]["status"], 1);
             EXPECT_EQ((*r)["next_status"], 1);
             EXPECT_EQ((*r)["info"]["rewardstatus"], 1);
             EXPECT_EQ((*w)["4"]["status"], 1);
             EXPECT_EQ((*w)["5"]["status"], 0);
         }},
        {"region 3's last stage, nothing else cached", sceneOf(31, 10, 9, 3, 11), false, true, 40, 3, true,
         [](const json& s, const json*, const json* w) {
             // Here the world is cached but the region is not, and the world stays as it was: the
             // change reaches it by way of a cached region. The scene advances regardless.
             EXPECT_EQ(s["advanced"], 1);
             EXPECT_EQ(s["next_status"], 1);
             EXPECT_EQ(*w, worldOf(3));
         }},
        {"a loss", sceneOf(1, 10, 2, 3, 1), true, true, 3, -2, true,
         [](const json& s, const json* r, const json*) {
             EXPECT_EQ(s, sceneOf(1, 10, 2, 3, 1));
             EXPECT_EQ(*r, regionThree());
         }},
        {"a draw on a never-won stage", sceneOf(1, 10, 2, 3, 1), false, false, 3, 0, true,
         [](const json& s, const json*, const json*) {
             // A draw clears the stage without stars: stage 3 gets status 1 and stage 4 opens,
             // while the total stays at 2 * 3 = 6.
             EXPECT_EQ(s["list"]["3"]["star"], 0);
             EXPECT_EQ(s["list"]["3"]["status"], 1);
             EXPECT_EQ(s["list"]["4"]["openstatus"], 1);
             EXPECT_EQ(jsonInt(s["star"], "now"), 6);
         }},
        {"a stage the scene does not hold: answered, unchanged", sceneOf(1, 10, 2, 3, 1), false, false, 77, 3, true,
         [](const json& s, const json*, const json*) { EXPECT_EQ(s, sceneOf(1, 10, 2, 3, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so each starts from a reset; the case without a cached
        // region needs the region of the case before it to be gone.
        maps().initGkDataManager();
        auto scene = std::make_shared<json>(c.scene);
        maps().gkData = scene;
        // The current point, the scene's key and the region's key have to name the same place,
        // here region 3, scene 4, version 1. The point takes the version first, the key takes it
        // last.
        maps().gkPoint = {1, 3, 4};
        maps().gkDataBuffer[GkDataManager::gkKey(3, 4, 1)] = scene;
        auto region = std::make_shared<json>(regionThree());
        auto world = std::make_shared<json>(worldOf(3));
        if (c.regionCached) maps().forceDataBuffer[GkDataManager::forceKey(3)] = region;
        if (c.worldCached) maps().worldDataBuffer = world;

        int answers = 0;
        SharedJson answered;
        const SharedJson returned = maps().updataByCombatResult(c.gk, c.win, [&](const SharedJson& s) {
            ++answers;
            answered = s;
        });
        EXPECT_EQ(answers, c.answers ? 1 : 0);
        if (c.answers) {
            EXPECT_EQ(answered, scene) << "the cache's own scene, changed in place";
        }
        // These compare shared pointers, so they test identity: a copy with equal fields would
        // fail.
        EXPECT_EQ(returned, scene);
        EXPECT_EQ(maps().gkDataBuffer[GkDataManager::gkKey(3, 4, 1)], scene);
        // A region or world that was not cached is still passed, but the manager never saw that
        // object, so the checks of such cases leave it alone.
        c.check(*scene, region.get(), world.get());
    }
}

// Even without a scene the callback runs once and the returned pointer is set, so a caller can
// read the status without a null check.
TEST_F(StageCache, WithNoSceneSinceTheResetTheAnswerIsNoSuccess) {
    int answers = 0;
    auto got = maps().updataByCombatResult(1, 3, [&](const SharedJson& s) {
        ++answers;
        EXPECT_NE(jsonInt(*s, "status"), 1);
    });
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(got);
}

TEST_F(StageCache, ARegionIsAskedOnceAndServedAsOneObject) {
    // The status is the text "1", not a number, and must still count as success for the region to
    // be kept.
    server->setReply("map", "get_scene_list", R"({"status":"1","list":{"5":{"openstatus":1}}})");
    SharedJson first, second;
    maps().getForceData([&](const SharedJson& r) { first = r; }, 2);
    settle();
    bool atOnce = false;
    // No settle() follows this call, so `atOnce` can be true only if the callback ran inside the
    // getter.
    maps().getForceData([&](const SharedJson& r) { second = r, atOnce = true; }, 2);
    EXPECT_TRUE(atOnce) << "a hit answers before the getter returns";
    EXPECT_EQ(server->requestsFor("map", "get_scene_list").size(), 1u);
    EXPECT_EQ(server->requestsFor("map", "get_scene_list")[0].form.at("l"), "2");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(maps().dataNumber, 1);
}

TEST_F(StageCache, ARefusedRegionIsHandedOverButNotKept) {
    server->setReply("map", "get_scene_list", R"({"status":0})");
    int answers = 0;
    for (int i = 0; i < 2; ++i) {
        maps().getForceData([&](const SharedJson& r) {
            ++answers;
            EXPECT_EQ(jsonInt(*r, "status"), 0);
        }, 2);
        settle();
    }
    EXPECT_EQ(answers, 2);
    // Two requests for two calls show that the refusal was not cached: the second call asked the
    // server again.
    EXPECT_EQ(server->requestsFor("map", "get_scene_list").size(), 2u);
    EXPECT_TRUE(maps().forceDataBuffer.empty());
    EXPECT_EQ(maps().dataNumber, 0);
}

TEST_F(StageCache, VersionsOneTwoAndFiveKeepTwoScenes) {
    server->setReply("map", "get_mission_list", R"({"status":1,"first":21,"list":{}})");
    std::vector<SharedJson> got;
    auto keep = [&](const SharedJson& r) { got.push_back(r); };
    maps().getGkData(keep, 1, 3);
    settle();
    EXPECT_FALSE(gameData.IS_ELITE_GK);
    maps().getGkData(keep, 1, 3, 2);
    settle();
    EXPECT_TRUE(gameData.IS_ELITE_GK);
    EXPECT_EQ(maps().gkPoint.a, 2);
    // A hit must also restore the state around the scene: the elite flag set by version 2 goes off
    // again and the current scene returns to the first object.
    maps().getGkData(keep, 1, 3, 5);  // counts as the normal version: served from the cache
    EXPECT_FALSE(gameData.IS_ELITE_GK);
    auto sent = server->requestsFor("map", "get_mission_list");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form.at("a"), "1");
    EXPECT_EQ(sent[1].form.at("a"), "2");
    EXPECT_EQ(sent[1].form.at("l"), "1");
    EXPECT_EQ(sent[1].form.at("s"), "3");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
    EXPECT_NE(got[1], got[0]);
    EXPECT_EQ(maps().gkData, got[0]);
    EXPECT_EQ(maps().gkDataBuffer.size(), 2u);
    EXPECT_EQ(maps().dataNumber, 2);
}

TEST_F(StageCache, TheWorldIsKeptWhateverItHoldsAndAFailureKeepsNothing) {
    server->setFault("map", "index", {standin::Fault::HttpError, 500});
    int answers = 0;
    maps().getWorldData([&](const SharedJson&) { ++answers; });
    settle();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(maps().worldDataBuffer);
    server->clearReplies();
    // Unlike a region, the world is kept even with a status that is not 1, so the third call is
    // answered without a settle().
    server->setReply("map", "index", R"({"status":-1})");
    maps().getWorldData([&](const SharedJson&) { ++answers; });
    settle();
    maps().getWorldData([&](const SharedJson&) { ++answers; });
    EXPECT_EQ(answers, 2);
    // The failed request counts too: one for the error, one for the -1 reply, none for the cached
    // answer.
    EXPECT_EQ(server->requestsFor("map", "index").size(), 2u);
    ASSERT_TRUE(maps().worldDataBuffer);
}

class HighestStage : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        APP_DATA.IS_OPEN_DATAEYE = true;
        // Replaces the tool after the base set-up, with analytics on, so that the task reports
        // land in `native` and can be counted.
        Global::exTool = std::make_shared<ExTool>(native, host, APP_DATA);
        gameData.ServerID = "7";
        gameData.NAME = "青龙阿九";
    }
    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
};

TEST_F(HighestStage, CountsStagesFoughtAndReportsANewBossWin) {
    // Marks the role as created on this device; without the mark the saved 36 would not be the
    // highest stage, as the next test shows.
    Global::localData->saveCreateHero();
    Global::localData->saveMaxGK(36);
    GKManager& gk = *Global::gkManager;
    gk.initGKManager();
    ASSERT_EQ(gk.MAX_GK, 36);
    // The highest stage counts stages fought, not won: losing 37 raises it from 36 and reports a
    // begun and a failed task, while the pass flag stays 0.
    EXPECT_FALSE(gk.requestGk(37, 0, "1_4_137", true)) << "a lost boss stage";
    EXPECT_EQ(gk.MAX_GK, 37);
    EXPECT_EQ(gk.bPASS_MAX_GK, 0);
    EXPECT_EQ(native.count("dataEyeBeginTask"), 1u);
    EXPECT_EQ(native.count("dataEyeFailTask"), 1u);
    // Winning 37 now sets the pass flag, but the stage is no longer above the highest, so the
    // result is false and no new task begins.
    EXPECT_FALSE(gk.requestGk(37, 1, "1_4_137", true)) << "37 is not new";
    EXPECT_EQ(gk.bPASS_MAX_GK, 1);
    EXPECT_EQ(native.count("dataEyeBeginTask"), 1u);
    EXPECT_TRUE(gk.requestGk(38, 1, "1_4_138", true));
    EXPECT_EQ(native.count("dataEyeCompleteTask"), 1u);
    EXPECT_FALSE(gk.requestGk(std::nullopt, 1, "", true));
    gk.initGKManager();  // what the device kept
    EXPECT_EQ(gk.MAX_GK, 38);
    EXPECT_EQ(gk.bPASS_MAX_GK, 1);
}

TEST_F(HighestStage, ARoleMadeElsewhereIsPastEveryStage) {
    Global::localData->saveMaxGKBPass(1);
    GKManager& gk = *Global::gkManager;
    gk.initGKManager();
    EXPECT_EQ(gk.IS_LODER_CREATE, 0);
    // With no creation mark the highest stage becomes kAllStages, so stage 40 is not new and no
    // task is reported.
    EXPECT_EQ(gk.MAX_GK, GKManager::kAllStages);
    EXPECT_FALSE(gk.requestGk(40, 0, "1_4_140", true));
    EXPECT_EQ(gk.MAX_GK, GKManager::kAllStages);
    EXPECT_EQ(native.count("dataEyeBeginTask"), 0u);
    EXPECT_EQ(Global::localData->loadMaxGK(), -1) << "its highest-stage key is never written";
    // The flag was saved as 1 above, so reading 0 proves that the lost battle wrote it.
    EXPECT_EQ(Global::localData->loadMaxGKBPass(), 0) << "but the lost battle's flag is";
}

// The stand-in server over loopback picks each scene by its fields, the veteran's first.
class SampleWorldScenes : public ServicesTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(startServer(true));
        harness.runScene(engine::Scene::create());
    }

    // Declared before the harness, so it is built first and destroyed last.
    ProcessGuard guard;
    engine::Harness harness{1136, 768};
};

TEST_F(SampleWorldScenes, AreChosenByRegionSceneAndVersion) {
    struct Case {
        const char* uid;
        long long region, scene, version, first;
    };
    const Case cases[] = {{"50001", 1, 1, 1, 1}, {"50001", 2, 3, 1, 61}, {"60001", 5, 5, 1, 191},
                          {"60001", 5, 5, 2, 2191}, {"60001", 1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " " + std::to_string(c.region) + "-" + std::to_string(c.scene));
        gameData.TOKEN_UID = c.uid;
        // The cache key holds region, scene and version but no account, so one manager kept across
        // the cases would answer the last account's 1-1 from the first account's scene.
        GkDataManager maps;
        SharedJson got;
        maps.getGkData([&](const SharedJson& r) { got = r; }, c.region, c.scene, c.version);
        // The reply crosses a real connection, so the harness is pumped until it arrives; the
        // assertion also keeps a null `got` from being read below.
        ASSERT_TRUE(pumpHarnessUntil(harness, [&] { return got != nullptr; }, 3000, true));
        EXPECT_EQ(jsonInt(*got, "first"), c.first);
    }
}

}  // namespace
