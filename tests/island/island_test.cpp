// The island chain: which islands are drawn and where the next-target marker stands, taps and
// drags on the map, the island pop-up with its attack and report list, and the redraw after a
// battle.
#include "stage/StageFixture.h"

#include "dialog/IsLandInfoDialog.h"
#include "dialog/StrategyDialog.h"
#include "manager/RouterScreens.h"
#include "manager/ScreenAdapterManager.h"
#include "map/IsLandMapLayer.h"

namespace {

// The open state is passed as JSON so that a case can give it as a number or as text, as the
// server may. The position has a default because the plan cases do not check it.
json isle(int id, json open, float x = 100, float y = 100) {
    return {{"id", id}, {"icon", "island_a"}, {"name", "岛" + std::to_string(id)}, {"killed", 0},
            {"openstatus", open}, {"x", x}, {"y", y}};
}

// One entry per character: 'o' open, 'l' locked.
json chainOf(const std::string& pattern) {
    // Ids start at 1 and follow the order of the pattern, and a character other than 'o' counts as
    // locked. "ol" gives island 1 open and island 2 locked.
    json list = json::array();
    for (size_t i = 0; i < pattern.size(); ++i) list.push_back(isle(static_cast<int>(i) + 1, pattern[i] == 'o' ? 1 : 0));
    return list;
}

// One chain with the plan expected from it. Both drawn and marker count from 1, and an empty
// marker means that none is placed.
struct MarkerCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique within the suite and
    // made of letters, digits and underscores. The other case tables use their names in the same
    // way.
    const char* name;
    json list;
    std::vector<size_t> drawn;
    std::optional<size_t> marker;
};

std::vector<size_t> upTo(size_t n) {
    std::vector<size_t> v;
    for (size_t i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

}  // namespace

// Has no screen or server behind it, because the plan is worked out from the JSON list alone.
class IslandMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(IslandMarker, DrawsTheOpenIslandsAndMarksTheNextTarget) {
    const island::Plan p = island::plan(GetParam().list);
    EXPECT_EQ(p.drawn, GetParam().drawn);
    EXPECT_EQ(p.marker, GetParam().marker);
}

// The marker goes to the last open island before the chain stops. In "oolo" the lock at 3 ends it,
// so 1 and 2 are drawn, 2 is marked and the open 4 is ignored. A lock before the first open island
// does not stop it, and with nothing open the last entry is marked though not drawn. A missing key
// ends a keyed list like a lock. No more than 21 are drawn: 22 open islands leave no marker, while
// 21 followed by a lock mark 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, IslandMarker,
    ::testing::Values(
        MarkerCase{"empty", json::array(), {}, std::nullopt},
        MarkerCase{"not_a_list", json("x"), {}, std::nullopt},
        MarkerCase{"all_open", chainOf("ooo"), {1, 2, 3}, 3},
        MarkerCase{"open_open_locked_open", chainOf("oolo"), {1, 2}, 2},
        MarkerCase{"locked_first_does_not_stop", chainOf("loo"), {2, 3}, 3},
        MarkerCase{"last_locked_entry_marked_undrawn", chainOf("ll"), {}, 2},
        MarkerCase{"numbers_as_text", json::array({isle(1, "1"), isle(2, "0")}), {1}, 1},
        MarkerCase{"keyed_object_with_a_gap", json{{"1", isle(1, 1)}, {"2", isle(2, 1)}, {"4", isle(4, 1)}}, {1, 2}, 2},
        MarkerCase{"twenty_two_open", chainOf(std::string(22, 'o')), upTo(21), std::nullopt},
        MarkerCase{"twenty_one_open_then_locked", chainOf(std::string(21, 'o') + "l"), upTo(21), 21}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts a real map built from the fixture's chain into the main scene. The tests then touch it and
// look at the requests sent, the pop-up and the hints.
class IslandMap : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        chain = fixture("world/island/index.json");
        map = IsLandMapLayer::create(chain);
        // The map takes the place and the tag of the background layer. Without the removal two
        // children would carry the same tag, and a lookup by tag could find the old one.
        main->removeChildByTag(APP_DATA.BACKGROUND_LAYER_TAG);
        main->addChild(map, 0, APP_DATA.BACKGROUND_LAYER_TAG);
        settle(2);
        // Forgets what was sent while setting up, so that the request counts in the tests cover
        // their own actions.
        server->clearRequests();
    }
    // The steps put press, move and release in separate frames, as a real finger would. The settle
    // then lets a resulting request and its pop-up finish.
    void touch(engine::Vec2 from, engine::Vec2 to) {
        harness->touchDown(from);
        harness->step(1.0f / 60);
        harness->touchMove(to);
        harness->step(1.0f / 60);
        harness->touchUp(to);
        settle();
    }
    // The ring on the island's point, the arrow bobbing between 80 and 100 points above it.
    void expectMarkerAt(engine::Vec2 at) const {
        // A failed ASSERT leaves this helper but not the test that called it. It keeps the lines
        // below from reading a missing node.
        ASSERT_TRUE(node("IsLandMapLayer/marker_ring"));
        EXPECT_EQ(node("IsLandMapLayer/marker_ring")->getPosition(), at);
        const engine::Vec2 arrow = node("IsLandMapLayer/marker_arrow")->getPosition();
        EXPECT_EQ(arrow.x, at.x);
        // The arrow moves all the time, so its height is checked as a range, with a hundredth of a
        // point for rounding. Its x must match exactly.
        EXPECT_GE(arrow.y, at.y + 80 - 0.01f);
        EXPECT_LE(arrow.y, at.y + 100 + 0.01f);
    }
    // The position is relative to the map. It equals the point on screen while the map stands at
    // the origin; once dragged, the map's own position has to be added.
    engine::Vec2 islandAt(int tag) const { return map->getChildByTag(tag)->getPosition(); }
    IsLandInfoDialog* dialog() const { return dynamic_cast<IsLandInfoDialog*>(node("IsLandInfoDialog")); }

    json chain;
    std::shared_ptr<IsLandMapLayer> map;
};

TEST_F(IslandMap, DrawsFromTheReplyWithTheMarkerAboveTheNextTarget) {
    // Islands 1 to 3 open, 4 locked: three tagged pictures, the marker on island 3.
    EXPECT_EQ(map->spriteIndex(), 4);
    EXPECT_EQ(islandAt(3), engine::Vec2(640, 718 - 420));
    // The island's y comes to 718 - 420 = 298, so the arrow has to be between 378 and 398.
    expectMarkerAt({640, 718 - 420});
    EXPECT_TRUE(node("IsLandMapLayer/island_1"));
    EXPECT_FALSE(map->getChildByTag(4));
}

struct TapCase {
    const char* name;
    float dx;
    bool opens;
};

class IslandTap : public IslandMap, public ::testing::WithParamInterface<TapCase> {};

TEST_P(IslandTap, OnlyATouchEndingWithinTenPointsTaps) {
    const engine::Vec2 at = islandAt(3);
    // Starts 5 points left of the centre so that both cases end close to it, at +4 and at +5. The
    // finger is over the island either way, and just the distance travelled decides.
    touch({at.x - 5, at.y}, {at.x - 5 + GetParam().dx, at.y});
    EXPECT_EQ(sent("island_mission", "index").size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(dialog() != nullptr, GetParam().opens);
}

// The limit itself is outside: 9 points still tap, 10 do not.
INSTANTIATE_TEST_SUITE_P(Cases, IslandTap,
                         ::testing::Values(TapCase{"nine_points", 9, true}, TapCase{"ten_points", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandMap, ADraggedMapStillHitsTheIslandUnderTheFinger) {
    Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
    // Margins of 60 and 20 give the map room to move. The drag of 200 by 100 points is longer than
    // both, so the map has to end at exactly (60, 20).
    Global::scrAdapter->DX = 60;
    Global::scrAdapter->DY = 20;
    // Dragged far past the margins: the map stops at them.
    harness->drag(engine::Vec2{500, 300}, engine::Vec2{700, 400});
    settle();
    EXPECT_EQ(map->getPosition(), engine::Vec2(60, 20));
    server->clearRequests();
    // Adds the drag to the island's place on the map. The tap then shows that hit testing follows
    // the moved map and does not use the old position.
    const engine::Vec2 island1 = islandAt(1) + map->getPosition();
    harness->tap(island1);
    settle();
    ASSERT_EQ(sent("island_mission", "index").size(), 1u);
    EXPECT_EQ(field(sent("island_mission", "index")[0], "id"), "1");
}

TEST_F(IslandMap, EachTapSetsTheIslandIdAfresh) {
    harness->tap(islandAt(3));
    settle();
    ASSERT_TRUE(dialog());
    // The pop-up is taken away by hand so that the next tap reaches the map below it.
    dialog()->removeFromParent();
    settle(1);
    harness->tap(islandAt(2));
    settle();
    const auto asks = sent("island_mission", "index");
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(field(asks[0], "id"), "3");
    // The second request must carry the id of the island tapped now, not the 3 left from the first
    // tap.
    EXPECT_EQ(field(asks[1], "id"), "2");
    EXPECT_EQ(dialog()->getLocalZOrder(), IsLandMapLayer::kDialogZ);
}

struct MissionRefusal {
    const char* name;
    const char* reply;
    const char* hint;
};

class IslandMissionRefused : public IslandMap, public ::testing::WithParamInterface<MissionRefusal> {};

TEST_P(IslandMissionRefused, ShowsItsHintAndNoPopUp) {
    server->setReply("island_mission", "index", GetParam().reply);
    harness->tap(islandAt(1));
    settle();
    EXPECT_FALSE(dialog());
    // Compares the whole list of hints, so a second hint fails the test as well as a wrong one.
    // Status 4 has to give the same hint as a number and as text.
    EXPECT_EQ(hints(), std::vector<std::string>{STRING.text(GetParam().hint)});
}

INSTANTIATE_TEST_SUITE_P(Cases, IslandMissionRefused,
                         ::testing::Values(MissionRefusal{"status_4", R"({"status":4})", "re_enter_jyd"},
                                           MissionRefusal{"status_0", R"({"status":"0"})", "can_not_get_hero_error"},
                                           MissionRefusal{"status_as_text_4", R"({"status":"4"})", "re_enter_jyd"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandMap, TheRedrawAfterABattleShowsTheNewChainAndKeepsTheDrag) {
    // Stands for a drag by the player; the redraw must not put the map back at the origin.
    map->setPosition(30, 0);
    json after = chain;
    // The list counts from 0: element 2 is island 3, now beaten, and element 3 is island 4, now
    // open.
    after["list"][2]["killed"] = 1;
    after["list"][3]["openstatus"] = 1;
    gameData.GK_DATA = std::make_shared<json>(after);
    // As the main scene's enter handler reaches whatever started the battle.
    auto* refresh = dynamic_cast<RefreshableScreen*>(map.get());
    ASSERT_TRUE(refresh);
    refresh->updataLayer(*gameData.GK_DATA);
    settle(1);
    EXPECT_EQ(map->spriteIndex(), 5);
    EXPECT_EQ(map->getPosition(), engine::Vec2(30, 0));
    // Island 4 is now the last open one, so ring and arrow leave island 3 and go to its point at y
    // 718 - 240 = 478.
    expectMarkerAt({860, 718 - 240});
    EXPECT_EQ(map->data(), after);
}

// --- the pop-up ---

class IslandDialog : public IslandMap {
protected:
    // Opens the pop-up of island 3 and then drops the request that filled it, so the tests count
    // just what the pop-up's own buttons send.
    IsLandInfoDialog* open() {
        harness->tap(islandAt(3));
        settle();
        server->clearRequests();
        return dialog();
    }
};

TEST_F(IslandDialog, ShowsTheIsland) {
    ASSERT_TRUE(open());
    EXPECT_EQ(textOf("IsLandInfoDialog/lv"), STRING.text("level") + "Lv.42");
    EXPECT_EQ(textOf("IsLandInfoDialog/silver"), "12000");
    EXPECT_EQ(textOf("IsLandInfoDialog/diamond"), "20");
    EXPECT_EQ(textOf("IsLandInfoDialog/tili"), "6" + STRING.text("act"));
    EXPECT_EQ(textOf("IsLandInfoDialog/name"), "白虎岛");
}

TEST_F(IslandDialog, AnAttackCountsTheDailyTaskStoresTheReportAndPushesTheBattle) {
    gameData.HERO_INFO = std::make_shared<json>(
        json{{"level", 50}, {"daily_task", {{"status", 2}, {"type", "9"}, {"plan", 2}, {"value", 5}, {"name", "夺宝"}}}});
    json counted;
    Global::baseMgr->registerFn("updataDailyTask", [&counted](const json& a) { counted = a; });
    ASSERT_TRUE(open());
    tap("IsLandInfoDialog/atk_btn");
    settle();
    const auto pk = sent("island", "pk");
    ASSERT_EQ(pk.size(), 1u);
    EXPECT_EQ(field(pk[0], "mybattle_type"), "island_pk");
    EXPECT_EQ(field(pk[0], "id"), "3");
    EXPECT_EQ(jsonNum(counted, "plan"), 3);
    // The handler gets the whole task back and not just the new count, so the name must still be
    // there.
    EXPECT_EQ(jsonStr(counted, "name"), "夺宝");
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ(jsonStr(jsonGet(*gameData.COMBAT_INFO, "info"), "battle_type"), "island_pk");
    // The battle holds the map through a weak pointer, so that it can redraw it afterwards without
    // keeping it alive. lock() must give this very map.
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock(), map);
    EXPECT_TRUE(battlePushed());
    EXPECT_FALSE(main->getChildByName("IsLandInfoDialog"));
}

TEST_F(IslandDialog, AnotherTaskIsNotCounted) {
    // The same task but of type 3. The attack goes through as usual and the daily task handler
    // must not be called.
    gameData.HERO_INFO = std::make_shared<json>(json{{"daily_task", {{"status", 2}, {"type", 3}, {"plan", 2}}}});
    bool counted = false;
    Global::baseMgr->registerFn("updataDailyTask", [&counted] { counted = true; });
    ASSERT_TRUE(open());
    tap("IsLandInfoDialog/atk_btn");
    settle();
    EXPECT_FALSE(counted);
    EXPECT_TRUE(battlePushed());
}

struct PkRefusal {
    const char* name;
    const char* reply;
    // Either a key of the string table or the buy prompt's marker, which is not a key and is
    // compared as it stands.
    std::string shown;
};

class IslandPkRefused : public IslandDialog, public ::testing::WithParamInterface<PkRefusal> {};

TEST_P(IslandPkRefused, KeepsThePopUpAndStoresNothing) {
    ASSERT_TRUE(open());
    // Cleared first, so that finding it empty afterwards shows that the refused attack stored
    // nothing.
    gameData.COMBAT_INFO.reset();
    server->setReply("island", "pk", GetParam().reply);
    tap("IsLandInfoDialog/atk_btn");
    settle();
    const std::string& want = GetParam().shown;
    EXPECT_EQ(hints(), std::vector<std::string>{want == kBuyPrompt ? want : STRING.text(want)});
    EXPECT_TRUE(dialog());
    EXPECT_FALSE(gameData.COMBAT_INFO);
    EXPECT_FALSE(battlePushed());
}

// Stamina is the odd one out: status 4 brings the offer to buy instead of a hint. The last reply
// is a plain array with no status in it and falls to the general error.
INSTANTIATE_TEST_SUITE_P(Cases, IslandPkRefused,
                         ::testing::Values(PkRefusal{"closed", R"({"status":2})", "hero_closed"},
                                           PkRefusal{"level", R"({"status":"3"})", "atk_fail_lv_not_match"},
                                           PkRefusal{"stamina_offer", R"({"status":4})", "<buy prompt>"},
                                           PkRefusal{"cooling", R"({"status":-1})", "please_clear_battle_cd"},
                                           PkRefusal{"other", R"({"status":9})", "undefined_error"},
                                           PkRefusal{"no_status", R"([1,2])", "undefined_error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandDialog, ATransportFailureLeavesThePopUpUsable) {
    ASSERT_TRUE(open());
    server->setFault("island", "pk", {standin::Fault::HttpError, 500});
    tap("IsLandInfoDialog/atk_btn");
    settle();
    EXPECT_FALSE(battlePushed());
    // An empty fault lets the request through again. The second tap then shows that the failure
    // did not leave the attack button blocked.
    server->setFault("island", "pk", {});
    tap("IsLandInfoDialog/atk_btn");
    settle();
    EXPECT_TRUE(battlePushed());
}

TEST_F(IslandDialog, TheReportListOpensOverThePopUp) {
    ASSERT_TRUE(open());
    tap("IsLandInfoDialog/strage_btn");
    settle();
    const auto asks = sent("island", "get_report_list");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(field(asks[0], "id"), "3");
    auto* list = node("StrategyDialog");
    ASSERT_TRUE(list);
    // The list lies over the pop-up at its own depth, and the pop-up must still be there beneath
    // it.
    EXPECT_EQ(list->getLocalZOrder(), IsLandInfoDialog::kReportsZ);
    EXPECT_TRUE(dialog());
    // Its replays go to the island's report request.
    tap("StrategyDialog/Image_3/Button_7");
    settle();
    EXPECT_EQ(sent("island", "get_report_info").size(), 1u);
}

TEST_F(IslandDialog, ARefusedReportListShowsItsHint) {
    ASSERT_TRUE(open());
    server->setReply("island", "get_report_list", R"({"status":0})");
    tap("IsLandInfoDialog/strage_btn");
    settle();
    EXPECT_FALSE(node("StrategyDialog"));
    EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("can_not_view_current_report")});
}

TEST_F(IslandDialog, CloseFadesOutAndRemovesIt) {
    ASSERT_TRUE(open());
    tap("IsLandInfoDialog/close");
    // The pop-up is removed at the end of its fade, so time has to pass before the check.
    harness->run(0.3f);
    EXPECT_FALSE(dialog());
}
