// The world, region and stage maps driven like a player would: what each draws from its reply,
// where taps and drags lead, and what each asks the cache for.
#include "MapFixture.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include "commonData/MapInfo.h"
#include "commonData/StringTable.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "GameInit.h"
#include "guide/PlotDialogueLayer.h"
#include "manager/ScreenAdapterManager.h"
#include "map/ForceMapLayer.h"
#include "map/GkMapLayer.h"
#include "map/WorldMapLayer.h"

namespace {

// Draws the world, region and stage maps from hand-built replies and checks the nodes on screen,
// the requests sent and the hints shown after taps, drags and flings. worldOf, regionThree and
// sceneOf make the JSON, and a small fixture for each map wraps it and puts the layer in the
// background through show. Where a tap led is read from the server's request log and the name of
// the new background. Cases in one test share the server, the cache and the scene, so a loop
// clears whatever its checks depend on. The closing tests work on stored fixture replies instead.
std::string S(const char* key) { return STRING.text(key); }

// Searches every depth below the node but leaves out the node itself. The match is by prefix, so
// "star_" counts star_on and star_off alike.
int countNamed(const engine::Node* under, const std::string& prefix) {
    int n = 0;
    for (const auto& c : under->getChildren()) {
        // rfind from position 0 can match only at the start of the name.
        if (std::string(c->getName()).rfind(prefix, 0) == 0) ++n;
        n += countNamed(c.get(), prefix);
    }
    return n;
}

// Builds all 11 regions closed and opens the listed ones, so gaps are possible, as with 1, 3, 6
// and 9.
json worldOf(std::initializer_list<int> open) {
    json w = json::object();
    for (int i = 1; i <= 11; ++i) w[std::to_string(i)] = {{"id", i}, {"status", 0}};
    for (int i : open) w[std::to_string(i)]["status"] = 1;
    return w;
}
// Opens regions 1 to n without gaps. n has to stay within 0 and 11, as a larger one would add
// entries without an id.
json worldOpenTo(int n) {
    json w = worldOf({});
    for (int i = 1; i <= n; ++i) w[std::to_string(i)]["status"] = 1;
    return w;
}

// --- the world map ---

class WorldMap : public MapFixture {
protected:
    WorldMapLayer* world(json w) { return show(WorldMapLayer::create(std::make_shared<json>(std::move(w)))); }
};

TEST_F(WorldMap, CloudsClearFromTheWestAndTheArrowMarksTheFrontier) {
    struct Case {
        int open;
        int clouds;
        int arrowAt;  // 0: none
    };
    // One open region clears no cloud yet, four leave 10 of the 14, and all 11 leave none. The
    // arrow stands on the last open region and is gone when there is nothing left to open.
    const Case cases[] = {{0, 14, 0}, {1, 14, 1}, {4, 10, 4}, {11, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        auto* map = world(worldOpenTo(c.open));
        EXPECT_EQ(countNamed(map->front(), "cloud_"), c.clouds);
        EXPECT_EQ(countNamed(map->front(), "region_arrow_"), c.arrowAt ? 1 : 0);
        if (c.arrowAt) {
            auto* arrow = map->front()->getChildByName("region_arrow_" + std::to_string(c.arrowAt)).get();
            ASSERT_NE(arrow, nullptr);
            const engine::Vec2 cp = mapInfo().map_world_ini.at(c.arrowAt).cp;
            EXPECT_NEAR(arrow->getPosition().x, cp.x - 30, 0.01);
            EXPECT_NEAR(arrow->getPosition().y, cp.y + 80, 20.01);  // it bounces 20 down
        }
        // The first number tells the map: 1 here, 2 on a region map, 3 on a stage map. The other
        // two stay 0 because no region is entered.
        EXPECT_EQ(gameData.LOCATION, (std::array<int, 3>{1, 0, 0}));
    }
}

TEST_F(WorldMap, ATapOpensTheRegionWithinItsRadius) {
    struct Case {
        const char* name;
        float frontX;
        engine::Vec2 at;  // on the screen
        const char* asks;  // the region asked for, "" none
        const char* hint;
    };
    // Region 3 lies at 845, 317, and the first two taps fall on either side of the edge of its
    // radius. A scrolled map moves the target: region 6 at 1586 with the front at -800 is tapped
    // at 786.
    const Case cases[] = {
        {"90 points from region 3", 0, {845 + 90, 317}, "3", ""},
        {"110 points from region 3", 0, {845 + 110, 317}, "", ""},
        {"open region 6, above the highest enterable", -800, {1586 - 800, 464}, "", "not_opened_prompt"},
        {"open region 9, never tapped", -1800, {2362 - 1800, 363}, "", ""},
        {"closed region 2", 0, {513, 507}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // Empties the cache, so a tap that opens a region has to show up as a request.
        maps().initGkDataManager();
        // Regions 6 and 9 are open in the reply, so what stops a tap on them is the map's own rule
        // and not their status.
        auto* map = world(worldOf({1, 3, 6, 9}));
        map->front()->setPosition(c.frontX, 0);
        // Hints from earlier cases may still be up, so only an added one counts.
        const int before = static_cast<int>(hints().size());
        tapAt(c.at);
        auto sent = server->requestsFor("map", "get_scene_list");
        ASSERT_EQ(sent.size(), *c.asks ? 1u : 0u);
        if (*c.asks) {
            EXPECT_EQ(sent[0].form.at("l"), c.asks);
            EXPECT_EQ(backgroundName(), "ForceMapLayer");
        }
        if (*c.hint) {
            ASSERT_EQ(hints().size(), static_cast<size_t>(before + 1));
            EXPECT_EQ(hints().back(), S(c.hint));
        }
    }
}

TEST_F(WorldMap, ARefusedRegionStaysOnTheWorld) {
    server->setReply("map", "get_scene_list", R"({"status":-1})");
    world(worldOf({1}));
    // Lands on region 1, the only open one; the refusal comes from the server's reply.
    tapAt({320, 341});
    EXPECT_EQ(backgroundName(), "WorldMapLayer");
    EXPECT_EQ(hints(), std::vector<std::string>{S("you_have_no_shili")});
}

TEST_F(WorldMap, AFlingIsTimedByTheClock) {
    struct Case {
        const char* name;
        float dx;
        std::vector<float> frames;  // seconds between the touch's moves
        float endX;
    };
    // The lowest x of the front layer, where its right edge meets the right edge of the screen.
    const float east = APP_DATA.APP_WIDTH - worldmap::kWidth;
    // The distance is the same, the speed is not: 300 points in 0.2 s is 1500 a second and carries
    // to the end, while about 300 a second coasts some 150 further. To the right of x 0 there is
    // no room at all.
    const Case cases[] = {
        {"300 left in 0.2 s: thrown to the east end", -300, {0.1f, 0.1f}, east},
        {"300 left over 1.0001 s: about 150 more", -300, {0.5f, 0.5001f}, -300 - 150},
        {"300 right from the west end: held there", 300, {0.1f, 0.1f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* map = world(worldOpenTo(2));
        const engine::Vec2 from{600, 384};
        harness->touchDown(from);
        float moved = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Time passes before each move, so the touch lasts exactly the sum of the frames. With
            // two frames and dx -300 the finger stands at -150 and then at -300.
            harness->step(c.frames[i]);
            moved = c.dx * static_cast<float>(i + 1) / static_cast<float>(c.frames.size());
            harness->touchMove({from.x + moved, from.y});
        }
        harness->touchUp({from.x + c.dx, from.y});
        // Twenty seconds in all, enough for the throw to run out.
        for (int i = 0; i < 40; ++i) harness->step(0.5f);
        EXPECT_NEAR(map->front()->getPosition().x, c.endX, 1.0);
        // The back layer is checked against the front's actual place, so the two must agree
        // wherever the throw ended.
        EXPECT_NEAR(map->back()->getPosition().x, worldmap::backX(map->front()->getPosition().x), 0.01)
            << "the sky follows at its own pace";
    }
}

TEST_F(WorldMap, ATouchStopsAFling) {
    auto* map = world(worldOpenTo(2));
    harness->touchDown({600, 384});
    harness->step(0.1f);
    harness->touchMove({450, 384});
    harness->step(0.1f);
    harness->touchUp({300, 384});
    // Half a second into the throw, while the map is still moving.
    harness->step(0.5f);
    harness->touchDown({300, 384});
    const float held = map->front()->getPosition().x;
    // Without this check the last one would also pass for a map that had already reached its end
    // before the touch.
    EXPECT_GT(held, APP_DATA.APP_WIDTH - worldmap::kWidth + 1) << "still on its way";
    // Five more seconds, in which a throw that was not stopped would show.
    for (int i = 0; i < 10; ++i) harness->step(0.5f);
    EXPECT_FLOAT_EQ(map->front()->getPosition().x, held);
    harness->touchUp({300, 384});
}

TEST_F(WorldMap, LeavingUndoesTheWorldMapsEnterSteps) {
    world(worldOpenTo(1));
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::WorldMap});
    // Replacing the scene takes the map off the screen, and its entry must leave the window stack
    // with it.
    runMainScene();
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// --- the region map ---

// Region 3: scene keys 8 to 11, the first `open` open, the first `cleared` cleared.
json regionThree(int open, int cleared, int nextStatus = 0) {
    // Keys run on from the regions before, so k - 7 is the scene's number within region 3: key 9
    // is scene 2. regionThree(2, 1) opens 8 and 9 and clears 8.
    json list = json::object();
    for (int k = 8; k <= 11; ++k)
        list[std::to_string(k)] = {{"level", 3}, {"stage", k - 7}, {"status", k - 8 < cleared ? 1 : 0},
                                   {"openstatus", k - 8 < open ? 1 : 0}};
    return {{"status", 1}, {"id", 3}, {"list", list}, {"next_status", nextStatus},
            {"info", {{"rewardstatus", -1}, {"item", {{"id", 1}, {"name", "青龙偃月刀"}}}}}};
}

class RegionMap : public MapFixture {
protected:
    ForceMapLayer* region(json r) { return show(ForceMapLayer::create(std::make_shared<json>(std::move(r)))); }
    // A missing button and a hidden one both give false, so the tables only say whether the player
    // sees it.
    bool shown(const std::string& name) {
        auto* n = node("ForceMapLayer/" + name);
        return n && n->isVisible();
    }
};

TEST_F(RegionMap, DrawsTheOpenScenesAndATapAsksForItsStageMap) {
    auto* map = region(regionThree(2, 1));
    const MapInfo& info = mapInfo();
    ASSERT_TRUE(node("ForceMapLayer/scene_icon_8"));
    ASSERT_TRUE(node("ForceMapLayer/scene_icon_9"));
    // A closed scene gets no icon at all, not a greyed one.
    EXPECT_FALSE(node("ForceMapLayer/scene_icon_10"));
    EXPECT_FALSE(node("ForceMapLayer/scene_icon_11"));
    EXPECT_EQ(node("ForceMapLayer/scene_icon_8")->getPosition(), info.map_force_ini.at(8));
    EXPECT_EQ(node("ForceMapLayer/scene_icon_9")->getPosition(), info.map_force_ini.at(9));
    EXPECT_TRUE(node("ForceMapLayer/scene_icon_8/cleared_flag"));
    EXPECT_FALSE(node("ForceMapLayer/scene_icon_9/cleared_flag"));
    // The arrow stands on scene 9, the last open one, which is not cleared yet.
    ASSERT_EQ(countNamed(map->fmLayer(), "frontier_arrow"), 1);
    EXPECT_NEAR(node("ForceMapLayer/frontier_arrow")->getPosition().x, info.map_force_ini.at(9).x, 0.01);
    EXPECT_EQ(gameData.LOCATION, (std::array<int, 3>{2, 3, 0}));

    // Key 9 is sent as region 3, scene 2. The 1 in a asks for the normal stage map; elite scenes
    // use 2.
    tapAt(info.map_force_ini.at(9));
    auto sent = server->requestsFor("map", "get_mission_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form.at("l"), "3");
    EXPECT_EQ(sent[0].form.at("s"), "2");
    EXPECT_EQ(sent[0].form.at("a"), "1");
    EXPECT_EQ(backgroundName(), "GkMapLayer");
    EXPECT_EQ(guidesteps::reports(), 1);
}

TEST_F(RegionMap, ARefusedSceneLeavesTheRegionWithAToast) {
    server->setReply("map", "get_mission_list", R"({"status":0})");
    region(regionThree(2, 1));
    tapAt(mapInfo().map_force_ini.at(8));
    EXPECT_EQ(backgroundName(), "ForceMapLayer");
    EXPECT_EQ(hints(), std::vector<std::string>{S("have_not_open_checkpoint")});
}

TEST_F(RegionMap, ButtonsByRegion) {
    struct Case {
        int region, nextStatus;
        bool prev, next, back, grey;
        std::string prevLabel, nextLabel;
    };
    const MapInfo& info = mapInfo();
    // Region 1 has nothing before it. In region 4 a next_status of 0 puts the grey button in place
    // of the next one. Region 5 shows the back button instead, although its next_status is 1. The
    // same label serves all three of these buttons.
    const Case cases[] = {
        {1, 1, false, true, false, false, "", info.forceName(2)},
        {4, 0, true, false, false, true, info.forceName(3), info.forceName(5)},
        {5, 1, true, false, true, false, info.forceName(4), "返回上一级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        json r = regionThree(1, 0, c.nextStatus);
        // Only the id is changed; the scenes stay those of region 3, since the buttons go by the
        // id and next_status.
        r["id"] = c.region;
        region(r);
        EXPECT_EQ(shown("prev_btn"), c.prev);
        EXPECT_EQ(shown("next_btn"), c.next);
        EXPECT_EQ(shown("back_btn"), c.back);
        EXPECT_EQ(shown("grey_btn"), c.grey);
        auto* next = dynamic_cast<engine::ui::Text*>(node("ForceMapLayer/next_lbl"));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getString(), c.nextLabel);
        if (c.prev) {
            EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node("ForceMapLayer/prev_lbl"))->getString(), c.prevLabel);
        }
    }
}

TEST_F(RegionMap, AHiddenHudLeavesTheButtonsTransparentAndDeadUntilShown) {
    gameData.IS_XBUT = false;
    json r = regionThree(1, 0);
    // Region 4 has a previous button to tap.
    r["id"] = 4;
    region(r);
    auto* layer = node("ForceMapLayer/buLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FALSE(node("ForceMapLayer/prev_lbl")->isVisible());
    // The button is transparent but still in the tree, so a tap can reach its place and must do
    // nothing.
    harness->tap("ForceMapLayer/prev_btn");
    settle();
    EXPECT_EQ(server->requestsFor("map", "get_scene_list").size(), 0u);

    gameData.IS_XBUT = true;
    // Calls the function the region map registered under this name, which is how the HUD is
    // switched while a map is up.
    Global::baseMgr->applyFn("ZLhideOrShowButton", json(true));
    // A third of a second, for the fade to finish.
    for (int i = 0; i < 20; ++i) harness->step(1.0f / 60);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_TRUE(node("ForceMapLayer/prev_lbl")->isVisible());
    harness->tap("ForceMapLayer/prev_btn");
    settle();
    auto sent = server->requestsFor("map", "get_scene_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form.at("l"), "3");
}

TEST_F(RegionMap, DuringATutorialStepItCannotBeDraggedButIconsTakeTaps) {
    // The margins limit the drag: a move of 100, 50 is cut to 40, 20.
    Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
    Global::scrAdapter->DX = 40;
    Global::scrAdapter->DY = 20;
    auto* map = region(regionThree(2, 1));
    harness->drag(engine::Vec2{600, 300}, engine::Vec2{700, 350});
    settle();
    EXPECT_EQ(map->fmLayer()->getPosition(), (engine::Vec2{40, 20})) << "held within the margins";
    // Back to the middle, since from the margin the next drag couldn't move the map further and
    // its check would prove nothing.
    map->fmLayer()->setPosition(0, 0);

    guidesteps::show(json::array({302, 291}), json::array({100, 100}));
    harness->drag(engine::Vec2{600, 300}, engine::Vec2{700, 350});
    settle();
    EXPECT_EQ(map->fmLayer()->getPosition(), (engine::Vec2{0, 0}));
    // The step blocks dragging only, so a tap on a scene must still send its request.
    tapAt(mapInfo().map_force_ini.at(8));
    EXPECT_EQ(server->requestsFor("map", "get_mission_list").size(), 1u);
}

TEST_F(RegionMap, LeavingUndoesTheRegionMapsEnterSteps) {
    region(regionThree(1, 0));
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::ForcedMap});
    EXPECT_TRUE(Global::baseMgr->isRegistered("ZLhideOrShowButton"));
    runMainScene();
    EXPECT_TRUE(Global::guide->winStack().empty());
    // The registered function belongs to the layer, so it must not stay callable after the layer
    // has gone.
    EXPECT_FALSE(Global::baseMgr->isRegistered("ZLhideOrShowButton"));
}

// --- the stage map ---

// A scene of `n` stages from `first`, 100 points apart on one row; the first `open` are open and
// the first `cleared` of those won with 3 stars.
json sceneOf(int n, int open, int cleared, long long first = 1) {
    // The list is keyed by stage id, while missionid is 1000 more: stage 2000 has mission 3000.
    json list = json::object();
    for (int i = 0; i < n; ++i)
        list[std::to_string(first + i)] = {{"missionid", 1000 + first + i}, {"missionlevel", 2}, {"missionstage", 2},
                                           {"status", i < cleared ? 1 : 0}, {"openstatus", i < open ? 1 : 0},
                                           {"star", i < cleared ? 3 : 0}, {"type", 1},
                                           {"x", 50 + 100 * i}, {"y", 418}, {"heroimage", "gk_hero_1"}, {"name", ""}};
    // Three stars for each cleared stage: sceneOf(10, 4, 3) has 9. The door's advanced field is
    // left out for the tests to add.
    return {{"status", 1}, {"first", first}, {"list", list}, {"star", {{"now", 3 * cleared}, {"reward", json::array()}}},
            {"next_status", 0}, {"sceneid", 6}, {"id", 2}, {"ID", 2}};
}
// The map adds 50 to a reply's x and takes its y from 718: the first stage's 50, 418 is drawn at
// 100, 300.
engine::Vec2 at(int i) { return {static_cast<float>(100 + 100 * i), 300}; }  // stage i (from 0) on the screen

class StageMap : public MapFixture {
protected:
    GkMapLayer* stages(json s) {
        data = std::make_shared<json>(std::move(s));
        return show(GkMapLayer::create(data));
    }
    bool shown(const std::string& name) {
        auto* n = node("GkMapLayer/" + name);
        return n && n->isVisible();
    }
    SharedJson data;
};

TEST_F(StageMap, TheStageWindowAndItsFrontier) {
    struct Case {
        const char* name;
        json scene;
        int markers;
        long long circleOn, arrowOn;  // stage ids; 0: none
        bool elite;
    };
    // Nine of ten are won, so the last stage is still to be played and must carry the circle as
    // well as the arrow.
    json tenOpenUnwon = sceneOf(10, 10, 9);
    json elite = sceneOf(10, 2, 1, 2000);
    // Some closed stages past the frontier are drawn too: 2 open give 4 markers, 4 give 7, and 7
    // reach the scene's full 10. Once the last stage is won the circle goes, but the arrow stays
    // on it.
    const Case cases[] = {
        {"2 of 10 open", sceneOf(10, 2, 1), 4, 2, 2, false},
        {"4 of 10 open", sceneOf(10, 4, 3), 7, 4, 4, false},
        {"7 of 10 open", sceneOf(10, 7, 6), 10, 7, 7, false},
        {"all 10 cleared", sceneOf(10, 10, 10), 10, 0, 10, false},
        {"the last open and never won", tenOpenUnwon, 10, 10, 10, false},
        {"an elite scene", elite, 4, 2001, 2001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to the wrong value first, so the map has to correct it from the scene's ids.
        gameData.IS_ELITE_GK = !c.elite;
        auto* map = stages(c.scene);
        EXPECT_EQ(countNamed(map->gkLayer(), "gk_marker_"), c.markers);
        EXPECT_EQ(gameData.IS_ELITE_GK, c.elite);
        const long long first = jsonInt(c.scene, "first");
        // Turns a stage id into its place in the row: 2001 in a scene from 2000 is index 1, drawn
        // at x 200.
        auto placeOf = [&](long long id) { return at(static_cast<int>(id - first)); };
        EXPECT_EQ(countNamed(map->gkLayer(), "frontier_circle"), c.circleOn ? 1 : 0);
        if (c.circleOn) {
            EXPECT_EQ(node("GkMapLayer/frontier_circle")->getPosition(), placeOf(c.circleOn));
        }
        ASSERT_EQ(countNamed(map->gkLayer(), "frontier_arrow"), c.arrowOn ? 1 : 0);
        EXPECT_NEAR(node("GkMapLayer/frontier_arrow")->getPosition().x, placeOf(c.arrowOn).x, 0.01);
        // 100 points apart: three dots on each path between markers.
        EXPECT_EQ(countNamed(map->gkLayer(), "gk_dot"), 3 * (c.markers - 1));
        // sceneOf leaves the field out, so reading 0 and not the default of -1 shows that the map
        // wrote it into the reply.
        EXPECT_EQ(jsonInt(*data, "advanced", -1), 0) << "an absent advanced reads as 0";
        EXPECT_EQ(gameData.LOCATION, (std::array<int, 3>{3, 2, 2}));
    }
}

TEST_F(StageMap, MarkersShowStarsDropsAndBoxes) {
    // Stage 1 is cleared, 2 and 3 are open, and 4 is closed but still drawn.
    json s = sceneOf(4, 3, 1);
    s["list"]["1"]["star"] = 2;
    s["list"]["2"]["name"] = "精铁";
    s["list"]["3"]["type"] = 4;
    s["list"]["2"]["box"] = {{"status", 2}, {"x", 150}, {"y", 300}};
    s["list"]["1"]["box"] = {{"status", 1}, {"x", 50}, {"y", 300}};
    stages(s);
    EXPECT_EQ(countNamed(node("GkMapLayer/gk_marker_1"), "star_on"), 2);
    EXPECT_EQ(countNamed(node("GkMapLayer/gk_marker_1"), "star_off"), 1);
    EXPECT_EQ(countNamed(node("GkMapLayer/gk_marker_4"), "star_"), 0) << "locked: no stars";
    EXPECT_TRUE(node("GkMapLayer/gk_marker_2/drop_mark"));
    // A stage of type 4 is drawn larger than the others.
    EXPECT_FLOAT_EQ(node("GkMapLayer/gk_marker_3")->getScaleX(), 1.2f);
    // The glow belongs to status 1, the one state in which a tap opens the box's cards.
    EXPECT_TRUE(node("GkMapLayer/gk_box_1/box_glow"));
    EXPECT_FALSE(node("GkMapLayer/gk_box_2/box_glow"));
    // The box stands at its own x and y, not at its marker, which is at 200, 300.
    EXPECT_EQ(node("GkMapLayer/gk_box_2")->getPosition(), (engine::Vec2{200, 418}));
}

TEST_F(StageMap, DotsEveryThirtyPointsTurnedAlongThePath) {
    // A dot for each full 30 points from the start: a path of 40 gets one at 30, a path of 29 gets
    // none, and the 100 between two markers gets three.
    EXPECT_EQ(gkmap::dots({0, 0}, {40, 0}).size(), 1u);
    EXPECT_TRUE(gkmap::dots({0, 0}, {29, 0}).empty());
    EXPECT_NEAR(gkmap::dots({0, 0}, {40, 0})[0].at.x, 30, 0.01);
    EXPECT_NEAR(gkmap::dots({0, 0}, {40, 0})[0].rotation, 0, 0.01);
    // Angles count clockwise, so a path straight up is -90 and not 90.
    EXPECT_NEAR(gkmap::dots({0, 0}, {0, 40})[0].rotation, -90, 0.01);
    EXPECT_NEAR(gkmap::dots({0, 0}, {-40, 0})[0].rotation, -180, 0.01);
    EXPECT_NEAR(gkmap::dots({0, 0}, {30, 30})[0].rotation, -45, 0.01);
}

TEST_F(StageMap, AStageTapSendsTheStageAndOpensItsInfo) {
    struct Case {
        const char* name;
        long long first;
        const char* reply;
        bool opens;
        const char* hint;
    };
    // Status 1 alone opens the dialog, even without an info part, as the elite reply shows.
    const Case cases[] = {
        {"normal scene", 1, R"({"status":1,"info":{"power":10}})", true, ""},
        {"elite scene", 2000, R"({"status":1})", true, ""},
        {"refused", 1, R"({"status":-2})", false, "have_not_open_checkpoint"},
        {"unreadable", 1, "<html>", false, "*"},  // the transport's own toast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->setReply("map", "mission", c.reply);
        guidesteps::listen();
        // A new scene drops the dialogs and toasts of the case before, so what is found below
        // belongs to this one.
        runMainScene();
        json s = sceneOf(4, 2, 1, c.first);
        stages(s);
        tapAt(at(0));
        auto sent = server->requestsFor("map", "mission");
        ASSERT_EQ(sent.size(), 1u);
        // The request carries the mission id, not the stage's key in the list: stage 1 sends 1001,
        // stage 2000 sends 3000.
        EXPECT_EQ(sent[0].form.at("id"), std::to_string(1000 + c.first));
        EXPECT_EQ(sent[0].form.at("l"), "2");
        EXPECT_EQ(sent[0].form.at("s"), "2");
        // A normal scene sends no a at all; an elite one sends 2.
        EXPECT_EQ(sent[0].form.count("a"), c.first >= 2000 ? 1u : 0u);
        if (c.first >= 2000) {
            EXPECT_EQ(sent[0].form.at("a"), "2");
        }
        auto* info = scene()->getChildByName("GKInfoDialog").get();
        EXPECT_EQ(info != nullptr, c.opens);
        if (info) {
            EXPECT_EQ(info->getLocalZOrder(), 10);
        }
        if (*c.hint) {
            ASSERT_FALSE(hints().empty());
            if (std::string(c.hint) != "*") {
                EXPECT_EQ(hints().back(), S(c.hint));
            }
        }
        for (const auto& child : scene()->getChildren())
            EXPECT_FALSE(dynamic_cast<HttpWaitDialog*>(child.get())) << "the spinner is gone on every outcome";
    }
}

TEST_F(StageMap, StoryLinesPlayBeforeTheStageInfo) {
    server->setReply("map", "mission",
                     R"({"status":1,"dialogue":{"1":{"id":1,"image":2,"content":"杀！"},"2":{"id":2,"image":0,"content":"走！"}}})");
    stages(sceneOf(4, 2, 1));
    tapAt(at(0));
    // Held as a shared pointer, so the loop can still ask for the parent after the layer has left
    // the scene.
    auto plot = std::dynamic_pointer_cast<PlotDialogueLayer>(scene()->getChildByName("PlotDialogueLayer"));
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->getLocalZOrder(), 1000);
    // The info has to wait until the story has been closed.
    EXPECT_FALSE(scene()->getChildByName("GKInfoDialog"));
    // One line a tap, then a tap closes it.
    for (int i = 0; i < 4 && plot->getParent(); ++i) {
        harness->run(0.5f);
        tapAt({568, 384});
    }
    settle();
    EXPECT_TRUE(scene()->getChildByName("GKInfoDialog"));
}

TEST_F(StageMap, ABossMarkerKeepsItsUnscaledHitBox) {
    json s = sceneOf(2, 2, 1);
    s["list"]["1"]["type"] = 4;
    s["list"]["1"]["heroimage"] = "gk_hero_5";
    stages(s);
    // The content size doesn't grow with the scale. The picture is drawn 1.2 times as large, so a
    // tap 5 points past this half still lies on it if the half is more than 25.
    const float half = node("GkMapLayer/gk_marker_1")->getContentSize().width / 2;
    tapAt(at(0) + engine::Vec2{0, half + 5});  // inside the drawn picture, outside its box
    EXPECT_EQ(server->requestsFor("map", "mission").size(), 0u);
    tapAt(at(0) + engine::Vec2{0, half - 5});
    EXPECT_EQ(server->requestsFor("map", "mission").size(), 1u);
}

TEST_F(StageMap, ABoxTapByItsStatus) {
    struct Case {
        int status;
        std::string hint;
        bool cards;
    };
    // Only status 1 opens the cards; 0 and 2 each answer with a hint of their own.
    const Case cases[] = {{0, STRING.text("gk_gift_carde", 4), false},
                          {1, "", true},
                          {2, STRING.text("gk_gift_carde", 5), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        runMainScene();
        json s = sceneOf(2, 2, 1);
        // A y of 218 is drawn at 500, 200 points above the marker at 300, so the tap can't reach
        // the stage instead.
        s["list"]["1"]["box"] = {{"status", c.status}, {"x", 50}, {"y", 218}, {"missionid", 7}};
        stages(s);
        // Counting starts after the map is up, so the one report is that of the tap.
        guidesteps::listen();
        tapAt({100, 500});
        EXPECT_EQ(guidesteps::reports(), 1);
        EXPECT_EQ(hints(), c.hint.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hint});
        auto* cards = scene()->getChildByName("GKFlipCardesDialog").get();
        EXPECT_EQ(cards != nullptr, c.cards);
        if (cards) {
            EXPECT_EQ(cards->getLocalZOrder(), 10);
        }
    }
}

TEST_F(StageMap, TheDoorLeadsToTheEliteSceneOnceItIsOpen) {
    // Scene 2-2 has a door place in the table.
    json s = sceneOf(4, 4, 4);
    stages(s);
    ASSERT_TRUE(node("GkMapLayer/gk_door"));
    const engine::Vec2 door = *mapInfo().doorPlace(2, 2);
    // Without an advanced field the door counts as shut: a hint and no request.
    tapAt(door);
    EXPECT_EQ(hints(), std::vector<std::string>{S("elite_notOpen_hint")});
    EXPECT_EQ(server->requestCount(), 0u);

    (*data)["advanced"] = 1;
    // A scene that starts at 2000 is what makes the next map an elite one. The door was opened by
    // writing into the reply the map itself holds.
    server->setReply("map", "get_mission_list", sceneOf(2, 1, 0, 2000).dump());
    tapAt(door);
    auto sent = server->requestsFor("map", "get_mission_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form.at("a"), "2");
    EXPECT_TRUE(gameData.IS_ELITE_GK);
    auto* elite = dynamic_cast<GkMapLayer*>(background());
    ASSERT_NE(elite, nullptr);
    // The elite map must hold its own reply, so the normal scene's data stays usable for the way
    // back.
    EXPECT_NE(elite->data(), data);
    EXPECT_EQ(jsonInt(*elite->data(), "id"), 2);
    EXPECT_EQ(jsonInt(*elite->data(), "ID"), 2);
    ASSERT_TRUE(node("GkMapLayer/gk_door/door_light"));
    EXPECT_TRUE(node("GkMapLayer/gk_marker_2000"));

    // And back: the normal scene, from the cache.
    maps().gkDataBuffer[GkDataManager::gkKey(2, 2, 1)] = data;
    // The normal scene was shown directly and never went through the cache, so it had to be stored
    // by hand before this tap.
    tapAt(door);
    EXPECT_EQ(background()->getName(), "GkMapLayer");
    EXPECT_FALSE(gameData.IS_ELITE_GK);
    // The same object as before, which shows that the cache answered and no new reply was parsed.
    EXPECT_EQ(dynamic_cast<GkMapLayer*>(background())->data(), data);
}

TEST_F(StageMap, ButtonsByScene) {
    struct Case {
        int region, scene, nextStatus;
        bool prev, next, back, grey;
        std::string nextLabel;
    };
    const MapInfo& info = mapInfo();
    // Scene 3 is the last of region 2, so it shows the back button even with a next_status of 0,
    // where scene 2 shows the grey one.
    const Case cases[] = {
        {2, 1, 1, false, true, false, false, info.sceneName(2, 2)},
        {2, 2, 0, true, false, false, true, info.sceneName(2, 3)},
        {2, 3, 0, true, false, true, false, "返回上一级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        json s = sceneOf(2, 1, 0);
        s["ID"] = c.region;
        s["id"] = c.scene;
        s["next_status"] = c.nextStatus;
        stages(s);
        EXPECT_EQ(shown("prev_btn"), c.prev);
        EXPECT_EQ(shown("next_btn"), c.next);
        EXPECT_EQ(shown("back_btn"), c.back);
        EXPECT_EQ(shown("grey_btn"), c.grey);
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node("GkMapLayer/next_lbl"))->getString(), c.nextLabel);
    }
    // The back button of the last scene: the region map from the cache.
    server->setReply("map", "get_scene_list", regionThree(1, 0).dump());
    // Works on the map the last case left on screen, region 2, scene 3.
    harness->tap("GkMapLayer/back_btn");
    settle();
    ASSERT_EQ(server->requestsFor("map", "get_scene_list").size(), 1u);
    // The region asked for comes from the stage map's ID; that the reply describes region 3 makes
    // no difference here.
    EXPECT_EQ(server->requestsFor("map", "get_scene_list")[0].form.at("l"), "2");
    EXPECT_EQ(backgroundName(), "ForceMapLayer");
}

TEST_F(StageMap, AHiddenHudParksTheButtonsAndAStepFreezesThem) {
    gameData.IS_XBUT = false;
    json s = sceneOf(2, 1, 0);
    // The next button must be there, or the tap on the hidden HUD would prove nothing.
    s["next_status"] = 1;
    s["id"] = 1;
    stages(s);
    auto* layer = node("GkMapLayer/buLayer");
    EXPECT_EQ(layer->getOpacity(), 0);
    harness->tap("GkMapLayer/next_btn");
    settle();
    EXPECT_EQ(server->requestsFor("map", "get_mission_list").size(), 0u);

    gameData.IS_XBUT = true;
    Global::baseMgr->applyFn("ZLhideOrShowButton", json(true));
    settle(20);
    EXPECT_EQ(layer->getOpacity(), 255);
    // The same registered function hides the buttons again, and the layer is moved away as well as
    // faded.
    Global::baseMgr->applyFn("ZLhideOrShowButton", json(false));
    settle(20);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_LT(layer->getPosition().y, -768) << "moved off the screen";
    EXPECT_FALSE(node("GkMapLayer/next_lbl")->isVisible());

    // The buttons are hidden when the step comes up, so the call to show them must change nothing.
    guidesteps::show(json::array({100, 300}), json::array({100, 100}));
    Global::baseMgr->applyFn("ZLhideOrShowButton", json(true));
    settle(20);
    EXPECT_EQ(layer->getOpacity(), 0) << "a step on screen keeps them as they are";
}

TEST_F(StageMap, TheNoticeOfSceneThreeWhileTheHighestStageIsTwenty) {
    // The notice needs both this record and scene 3 of region 1.
    Global::gkManager->MAX_GK = 20;
    json s = sceneOf(2, 1, 0);
    s["ID"] = 1;
    s["id"] = 3;
    stages(s);
    auto notice = scene()->getChildByName("AttackNandiHintDialog");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getLocalZOrder(), 40);
}

TEST_F(StageMap, LeavingUndoesTheStageMapsEnterSteps) {
    stages(sceneOf(2, 1, 0));
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::GKMap});
    EXPECT_TRUE(Global::baseMgr->isRegistered("ZLhideOrShowButton"));
    // Entering also stores the place in the local data: the stage map of region 2, scene 2.
    EXPECT_EQ(Global::localData->loadLocation(), (std::array<int, 3>{3, 2, 2}));
    runMainScene();
    EXPECT_TRUE(Global::guide->winStack().empty());
    EXPECT_FALSE(Global::baseMgr->isRegistered("ZLhideOrShowButton"));
}

TEST_F(StageMap, ARedrawShowsTheCacheAsItIsNow) {
    auto* map = stages(sceneOf(10, 2, 1));
    // The cache gets the very object the map draws from, so the battle result written below is
    // what the redraw reads.
    maps().gkData = data;
    maps().gkPoint = {1, 2, 2};
    maps().updataByCombatResult(2, 3, {});
    map->updataLayer(*data);
    // Stage 2 was won but no further stage was opened in the reply, so the window keeps its 4
    // markers.
    EXPECT_EQ(countNamed(map->gkLayer(), "gk_marker_"), 4);
    EXPECT_EQ(countNamed(node("GkMapLayer/gk_marker_2"), "star_on"), 3);
    EXPECT_EQ(countNamed(map->gkLayer(), "buLayer"), 0) << "one button layer, not two";
    EXPECT_EQ(countNamed(map, "buLayer"), 1);
}

TEST_F(StageMap, OddRepliesDrawWhatTheyCan) {
    // Lists that are missing or arrays, numbers given as strings, and entries of the wrong type.
    // Nothing is compared in the loop; it is enough that drawing doesn't throw.
    const char* replies[] = {R"({"status":1})", R"({"status":"1","first":"1","list":[{"x":"10","y":"20","openstatus":"1"}]})",
                             R"({"status":1,"first":1,"list":{"1":5,"2":{"box":7}},"star":"x"})", "[]", "null"};
    for (const char* r : replies) {
        SCOPED_TRACE(r);
        show(GkMapLayer::create(std::make_shared<json>(json::parse(r))));
        // Taps are tried too, as their handlers read the same odd reply again.
        tapAt({100, 300});
        show(ForceMapLayer::create(std::make_shared<json>(json::parse(r))));
        tapAt({302, 291});
        show(WorldMapLayer::create(std::make_shared<json>(json::parse(r))));
        tapAt({320, 341});
    }
    const char* regions[] = {R"({"status":1,"id":"3","list":[{"openstatus":"1","level":3,"stage":1},{"openstatus":0}]})",
                             R"({"status":1,"id":1,"list":{"1":{"openstatus":1},"x":2,"3":null}})"};
    for (const char* r : regions) {
        SCOPED_TRACE(r);
        show(ForceMapLayer::create(std::make_shared<json>(json::parse(r))));
        // The prefix also matches scene_icon_10 and scene_icon_11, so the check asks for at least
        // one.
        EXPECT_GE(countNamed(background(), "scene_icon_1"), 1);
    }
    show(WorldMapLayer::create(std::make_shared<json>(json::parse(R"({"1":{"id":"1","status":"1"},"2":[]})"))));
    // Region 1 is read although its numbers are strings, and the empty array in place of region 2
    // is passed over.
    EXPECT_EQ(countNamed(background(), "region_arrow_1"), 1);
}

// For people: the three maps from the screens' fixtures at 16:9 and 4:3.
TEST_F(StageMap, ScreenshotsOfTheThreeMaps) {
    const std::string out = "campaign-screens";  // beside the test program
    std::filesystem::create_directories(out);
    auto load = [](const char* rel) { return std::make_shared<json>(json::parse(fixtures::read(rel))); };
    for (auto [shape, w, h] : {std::tuple{"16x9", 1366, 768}, std::tuple{"4x3", 1024, 768}}) {
        // The old harness is destroyed before the next is built, so the two never exist at once.
        harness.reset();
        harness = std::make_unique<engine::Harness>(w, h);
        // Pinned buttons keep to the visible bottom edge, as in the client.
        wireLayoutHooks();
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        Global::scrAdapter->setVisibleSizeSource([] { return engine::Director::instance().getVisibleSize(); });
        Global::scrAdapter->initScreenAdapterManager();
        // The table holds functions and not layers, so each map is made only after its own main
        // scene is running.
        const std::pair<const char*, std::function<engine::NodePtr()>> maps[] = {
            {"world", [&] { return WorldMapLayer::create(load("map/world_two_open.json")); }},
            {"region", [&] { return ForceMapLayer::create(load("map/force_region_1.json")); }},
            {"stage", [&] { return GkMapLayer::create(load("map/gk_scene_1_1.json")); }},
        };
        for (const auto& [name, make] : maps) {
            runMainScene();  // each map's name banner on its own scene
            show(make());
            // Half a second lets the entrance play out a little before the picture is taken.
            harness->run(0.5f);
            EXPECT_TRUE(harness->screenshot(out + "/" + name + "_" + shape + ".png"));
        }
    }
}

// --- the sample world ---

TEST(SampleWorld, TheFirstSceneStandsWhereTheOpeningTutorialTaps) {
    // The tutorial taps fixed points, so moving a stage in this sample reply would make those taps
    // miss.
    const json scene = json::parse(fixtures::read("world/map/get_mission_list/l=1,s=1,a=1.json"));
    // The tutorial's tap targets, bottom-left origin, for stages 1 to 6 and the box of stage 6.
    const engine::Vec2 taps[] = {{240, 164}, {392, 185}, {543, 210}, {576, 338}, {438, 370}, {299, 389}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const json& stage = jsonPath(scene, {"list", std::to_string(i + 1)});
        // place turns the reply's coordinates into the screen's, and the result must match the tap
        // exactly.
        EXPECT_EQ(gkmap::place(stage), taps[i]);
    }
    EXPECT_EQ(gkmap::place(jsonPath(scene, {"list", "6", "box"})), (engine::Vec2{520, 478}));
}

TEST(SampleWorld, RepliesAreChosenByRequestFields) {
    struct Case {
        const char* folder;
        std::map<std::string, std::string> fields;
        const char* m;
        long long first;  // the scene's first stage, or -1 for a region reply
    };
    // A reply file carries its fields in its name, such as l=2,s=3,a=1. A field no file name
    // mentions, like zlrand, doesn't disturb the match, and a request that fits no such file gets
    // the general reply, whose first stage is 1.
    const Case cases[] = {
        {"world", {{"l", "1"}, {"s", "1"}, {"a", "1"}}, "get_mission_list", 1},
        {"world", {{"l", "2"}, {"s", "3"}, {"a", "1"}}, "get_mission_list", 61},
        {"world", {{"l", "2"}, {"s", "3"}, {"a", "1"}, {"zlrand", "5"}}, "get_mission_list", 61},
        {"world", {{"l", "2"}, {"s", "3"}}, "get_mission_list", 1},  // no a: the general reply
        {"world/accounts/60001", {{"l", "5"}, {"s", "5"}, {"a", "2"}}, "get_mission_list", 2191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + json(c.fields).dump());
        auto text = fixtures::replyFor(fixtures::path(c.folder), "map", c.m, [&](const std::string& name) -> const std::string* {
            auto it = c.fields.find(name);
            // Null tells the lookup that the request lacks the field. Otherwise the pointer leads
            // into the case's own map, which outlives the call.
            return it == c.fields.end() ? nullptr : &it->second;
        });
        ASSERT_TRUE(text);
        EXPECT_EQ(jsonInt(json::parse(*text), "first"), c.first);
    }
}

}  // namespace
