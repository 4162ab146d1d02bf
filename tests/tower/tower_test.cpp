// The tower's scene map and floor list as the player meets them: the scenes that are open and
// cleared, the floor table and its selection, the fight and the way back, buying attempts in one
// confirmation, the past battles, the ways out, and each request's refusals and failures.
#include "tower/TowerFixture.h"

#include "dialog/HintDialog.h"
#include "dialog/StrategyDialog.h"
#include "engine/ui/Widget.h"

namespace {

using engine::Vec2;

// Adds nothing to the fixture; it only gives the tests below the suite name Tower.
class Tower : public TowerFixture {};

// Every scene has its button node, open or not. What differs is whether it is visible and
// touchable, and whether the name and flag nodes exist beneath it.
TEST_F(Tower, SceneMapShowsOpenScenesAndClearedFlags) {
    tower_scene* map = openMap();
    ASSERT_NE(map, nullptr);
    // The map counts as one window for the guide while it is open. The stack must be empty again
    // after the close button, or the guide would still take the map for the current window.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HolySoulMap});
    // Scene 1 open and cleared, scene 2 open (as text), 3 to 5 closed.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const std::string b = "tower_scene/starway_" + std::to_string(i);
        EXPECT_EQ(shown(b), i <= 2);
        auto* w = dynamic_cast<engine::ui::Widget*>(node(b));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->isTouchEnabled(), i <= 2);
        EXPECT_EQ(node(b + "/tower_name_" + std::to_string(i)) != nullptr, i <= 2);
        // Only scene 1 is cleared. Scene 2 is open without a flag, which shows that the flag
        // doesn't simply follow from being open.
        EXPECT_EQ(node(b + "/done_flag_" + std::to_string(i)) != nullptr, i == 1);
    }
    EXPECT_EQ(at("tower_scene/close"), (engine::Vec2{1065, 715}));
    screenshot("tower_scene", "tower-screens");
    // A closed scene cannot be tapped.
    harness->tap(Vec2{568, 560});
    // The tap goes to a screen point and not to a node name, so it takes the same way as a finger
    // would. The missing floor list request below is the proof that nothing reacted.
    settle();
    EXPECT_EQ(sent("tower", "misson_list"), 0u);
    ASSERT_TRUE(harness->tap("tower_scene/close"));
    settle();
    EXPECT_EQ(sceneMap(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// The map and the floor list are never up together: the map must be gone once the list has opened.
// The reply is also kept in the cache under the window's name.
TEST_F(Tower, OpeningAScenePutsItsFloorListInTheMapsPlace) {
    tower_mission* list = openFloors();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(sceneMap(), nullptr);
    EXPECT_EQ(lastField("tower", "misson_list", "s"), "1");
    EXPECT_EQ(list->scene(), 1);
    EXPECT_NE(cached("tower_mission"), nullptr);
    // Floors 1 to 4 open: the fourth is preselected in row 4 of the window, the list at its top.
    EXPECT_EQ(list->selected(), 3u);
    // Rows are 125 high and the window 510, so 25 rows make 3125 and the offset runs from -2615 at
    // the top to 0 at the end. The fourth row ends at 500, still inside the window, so no
    // scrolling is needed.
    EXPECT_FLOAT_EQ(list->offset(), -2615);
    EXPECT_EQ(rowBackground(3), "selected");
    EXPECT_EQ(rowBackground(2), "normal");
    // Only the rows in view are built.
    EXPECT_LE(table()->usedCells().size(), 6u);
    // Row 10 starts 1250 below the top of the list, far outside a window of 510. A window of that
    // height can touch six rows at most: four whole ones and a sliver at either end.
    EXPECT_EQ(rowBackground(10), "<not built>");
    // Rows count from 0 while floor ids here start at 2001, so row 0 is floor 2001 and the
    // selected row 3 is floor 2004.
    EXPECT_EQ(rowText(0, "floor_guanqia"), STRING.text("guanqia") + "2001:青龙殿1层");
    EXPECT_TRUE(rowShows(0, "done_flag"));
    // Row 3 is open but not yet won, so it has neither flag nor lock. Row 4 is the first one
    // locked.
    EXPECT_FALSE(rowShows(3, "done_flag"));
    EXPECT_TRUE(rowShows(4, "floor_lock"));
    // The details of the preselected floor.
    EXPECT_EQ(lastField("tower", "misson_info", "id"), "2004");
    // These values come with the second request, the one for the floor's details, which the list
    // sends by itself for the preselected floor.
    EXPECT_EQ(text("tower_mission/name_lable"), STRING.text("guanqia") + "2004:玄武殿4层");
    EXPECT_EQ(text("tower_mission/last_times"), "5");
    EXPECT_EQ(text("tower_mission/soul_add"), "+1");
    EXPECT_TRUE(shown("tower_mission/mop_btn"));
    EXPECT_TRUE(shown("tower_mission/soul_bg"));
    EXPECT_EQ(text("tower_mission/soul_name"), "青龙魂");
    EXPECT_EQ(text("tower_mission/soul_attri"), STRING.text("soul_type", 1) + "+30");
    screenshot("tower_mission", "tower-screens");
}

TEST_F(Tower, APreselectedFloorIsInViewWhateverTheSceneLength) {
    struct Case {
        int floors, open;
        float offset;
    };
    // With none open the first row is chosen and the list stays at its top. With all 25 open, row
    // 24 is held at the end, 0. Nine open of ten choose row 8: 1250 - 510 gives a top of -740, and
    // five rows further is -740 + 625 = -115. Three rows make 375, less than the window, so
    // nothing scrolls.
    for (const Case& c : {Case{25, 0, -2615}, Case{25, 25, 0}, Case{10, 9, -115}, Case{3, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.floors) + " floors, " + std::to_string(c.open) + " open");
        // Each case starts from a fresh main scene, so that no list or offset of the case before
        // is carried over.
        runMainScene();
        tower_mission* list = openFloors(floors(c.floors, c.open, 0));
        ASSERT_NE(list, nullptr);
        // The last open floor has index open - 1. With none open that subtraction must be avoided,
        // since the result is an unsigned index.
        const size_t chosen = c.open ? size_t(c.open - 1) : 0;
        EXPECT_EQ(list->selected(), chosen);
        EXPECT_FLOAT_EQ(list->offset(), c.offset);
        EXPECT_EQ(rowBackground(chosen), "selected");
    }
}

TEST_F(Tower, TappingAFloorMovesTheSelectionOnlyWhenItIsOpen) {
    ASSERT_NE(openFloors(), nullptr);
    // Opening the list has already asked for the details of floor 2004. Without clearing, the
    // count of 0 after the tap on the closed row could not hold.
    server->clearRequests();
    tapRow(4);  // closed
    EXPECT_EQ(floorList()->selected(), 3u);
    EXPECT_EQ(sent("tower", "misson_info"), 0u);
    json info = worldReply("tower", "misson_info");
    // A floor without a sweep and without a soul: "0" as text must count as off, and an empty soul
    // list must hide the soul box. The reply has to be in place before the tap that fetches it.
    info["mop_up"] = "0";
    info["mission"]["hero_soul"] = json::array();
    reply("tower", "misson_info", info);
    tapRow(1);
    EXPECT_EQ(floorList()->selected(), 1u);
    EXPECT_EQ(rowBackground(1), "selected");
    EXPECT_EQ(rowBackground(3), "normal");
    EXPECT_EQ(lastField("tower", "misson_info", "id"), "2002");
    EXPECT_FALSE(shown("tower_mission/mop_btn"));
    EXPECT_FALSE(shown("tower_mission/soul_bg"));
    // A refused info keeps the selection the tap made.
    reply("tower", "misson_info", json{{"status", -5}});
    tapRow(0);
    EXPECT_EQ(floorList()->selected(), 0u);
    // The hint tells the player about the refusal, yet the selection has already moved. The tap on
    // the attack button below therefore sends floor 2001, the selected one, and not 2002, whose
    // details were the last to arrive.
    EXPECT_TRUE(hinted("checkpoints_close"));
    ASSERT_TRUE(harness->tap("tower_mission/atk_btn"));
    settle();
    EXPECT_EQ(sentField("tower", "pk", "id"), "2001");
    EXPECT_EQ(sentField("tower", "pk", "mybattle_type"), "tower_pk");
}

// The attempts arrive as the text "2" and must still be shown. Marks, selection and offset are
// compared with copies taken before the fight.
TEST_F(Tower, ALossChangesOnlyTheAttempts) {
    ASSERT_NE(openFloors(), nullptr);
    const json before = floorList()->data()["list"];
    const float offset = floorList()->offset();
    fightAndReturn({{"win", 0}, {"times", "2"}});
    EXPECT_EQ(text("tower_mission/last_times"), "2");
    // Compares the whole list, so a mark changed on any floor would show up, not only one on the
    // floor that was fought.
    EXPECT_EQ(floorList()->data()["list"], before);
    EXPECT_EQ(floorList()->selected(), 3u);
    EXPECT_FLOAT_EQ(floorList()->offset(), offset);
}

// Both cases start with four floors open, so row 3 is the one fought. In the first it is still to
// be cleared, in the second it already is. The outcome must be the same: row 3 cleared, row 4 open
// and selected, its details fetched.
TEST_F(Tower, AWinMovesOnToTheNextFloor) {
    struct Case {
        const char* what;
        int open, cleared;
    };
    for (const Case& c : {Case{"a new floor won", 4, 3}, Case{"a cleared floor won again", 4, 4}}) {
        SCOPED_TRACE(c.what);
        runMainScene();
        ASSERT_NE(openFloors(floors(25, c.open, c.cleared)), nullptr);
        // Drops the requests made while opening, so that the id read further down can only come
        // from after the fight.
        server->clearRequests();
        fightAndReturn({{"win", 1}, {"times", 3}});
        // The list is looked up again after the fight, not kept from before it, as the fight leads
        // through another screen.
        tower_mission* list = floorList();
        ASSERT_NE(list, nullptr);
        const json& marks = list->data()["list"];
        EXPECT_EQ(jsonInt(marks[3], "killed"), 1);
        EXPECT_EQ(jsonInt(marks[4], "openstatus"), 1);
        EXPECT_EQ(list->selected(), 4u);
        EXPECT_EQ(lastField("tower", "misson_info", "id"), "2005");
        EXPECT_EQ(text("tower_mission/name_lable"), STRING.text("guanqia") + "2005:层5");
        // One row further down from the top: -2615 + 125 = -2490.
        EXPECT_FLOAT_EQ(list->offset(), -2615 + 125);
        EXPECT_EQ(text("tower_mission/last_times"), "3");
        // Reloaded rows carry the new marks, and only the new selection is marked.
        EXPECT_TRUE(rowShows(3, "done_flag"));
        EXPECT_FALSE(rowShows(4, "floor_lock"));
        EXPECT_EQ(rowBackground(4), "selected");
        EXPECT_EQ(rowBackground(3), "normal");
        // Rows recycled by scrolling are drawn for their own floors.
        list->table()->setInnerContainerPosition({0, -1000});
        // Each jump is followed by a frame, which gives the table the chance to recycle its cells.
        // Going away and back makes cells that were drawn for other floors serve the rows checked
        // below.
        harness->step(1.0f / 60);
        list->table()->setInnerContainerPosition({0, list->offset()});
        harness->step(1.0f / 60);
        for (const auto& cell : list->table()->usedCells()) {
            // The index comes from the cell itself, so each cell is compared with the floor it now
            // stands for, whatever floor it showed before.
            const size_t i = size_t(cell->getIdx());
            EXPECT_EQ(rowText(i, "floor_name"), "层" + std::to_string(i + 1)) << i;
            // Rows 0 to 3 were open from the start and the win opened row 4, so the lock begins at
            // row 5.
            EXPECT_EQ(rowShows(i, "floor_lock"), i > 4) << i;
            EXPECT_EQ(rowBackground(i), i == 4 ? "selected" : "normal") << i;
        }
    }
}

// A win does two things at different moments: the marks change at once, the selection moves only
// when the next floor's details are accepted. With status -3 the first has happened and the second
// has not.
TEST_F(Tower, ARefusedInfoAfterAWinKeepsTheWonFloorSelected) {
    ASSERT_NE(openFloors(), nullptr);
    reply("tower", "misson_info", json{{"status", -3}});
    fightAndReturn({{"win", 1}, {"times", 3}});
    EXPECT_TRUE(hinted("get_guan_info_fail"));
    EXPECT_EQ(floorList()->selected(), 3u);
    // The fifth floor stays open in the data, so it is not lost by the refusal, even though row 3
    // is still the selected one.
    EXPECT_EQ(jsonInt(floorList()->data()["list"][4], "openstatus"), 1);
}

// All five floors are open and four cleared, so the fifth is preselected and there is no next row
// to move to. A win of 2 asks for the scene map again and closes the list.
TEST_F(Tower, WinningTheLastFloorReturnsToTheSceneMap) {
    ASSERT_NE(openFloors(floors(5, 5, 4)), nullptr);
    server->clearRequests();
    fightAndReturn({{"win", 2}, {"times", 1}});
    EXPECT_EQ(sent("tower", "scene"), 1u);
    EXPECT_EQ(floorList(), nullptr);
    ASSERT_NE(sceneMap(), nullptr);
    // Other hint dialogs may be on the scene too. The one that names the completion picture is
    // preferred; if none does, the last hint dialog found is taken.
    HintDialog* complete = nullptr;
    for (const auto& c : scene()->getChildren())
        if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->describe().find("towerpop_complete") != std::string::npos) complete = h;
    if (!complete)
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get())) complete = h;
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->getLocalZOrder(), 20);
    // Stops a quarter of a second in, so that the picture shows the dialog at that fixed moment.
    harness->run(0.25f);
    screenshot("tower_complete_0_25s", "tower-screens");
}

// The confirmation stays open after a purchase and must show the new price and attempts each time.
// Every accepted purchase reports the gold left exactly once.
TEST_F(Tower, BuyingTwiceInOneConfirmation) {
    ASSERT_NE(openFloors(), nullptr);
    int golds = 0;
    json gold;
    // Both the number of calls and the last value are kept: the count catches a report sent twice
    // or sent on a refusal, which the value alone would not show.
    Global::baseMgr->registerFn("updataGold", [&](const json& g) {
        ++golds;
        gold = g;
    });
    ASSERT_TRUE(harness->tap("tower_mission/buy_btn"));
    settle();
    ASSERT_NE(confirmation("buy_times"), nullptr);
    EXPECT_EQ(confirmLabel("buy_times", "cost_gold"), "20");
    EXPECT_EQ(confirmLabel("buy_times", "buy_left"), StringTable::fill(STRING.text("tower_last_times"), {"5"}));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Round 1 answers with 980 gold, 6 attempts and a next price of 40, round 2 with 960, 7
        // and 60. All values differ between rounds, so a label left from the round before fails.
        reply("tower", "buy", json{{"status", 1}, {"gold", 1000 - 20 * round}, {"times", 5 + round}, {"next", 20 + 20 * round}});
        // The button is tried by its full path first and by its bare name only if that finds
        // nothing, so one purchase is made per round.
        ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn") || harness->tap("right_btn"));
        settle();
        ASSERT_NE(confirmation("buy_times"), nullptr);
        EXPECT_EQ(golds, round);
        EXPECT_EQ(jsonToInt(gold), 1000 - 20 * round);
        EXPECT_EQ(text("tower_mission/last_times"), std::to_string(5 + round));
        EXPECT_EQ(confirmLabel("buy_times", "cost_gold"), std::to_string(20 + 20 * round));
        EXPECT_EQ(confirmLabel("buy_times", "buy_left"), StringTable::fill(STRING.text("tower_last_times"), {std::to_string(5 + round)}));
    }
    EXPECT_EQ(sent("tower", "buy"), 2u);
    // A refusal changes nothing.
    reply("tower", "buy", json{{"status", 2}});
    ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn") || harness->tap("right_btn"));
    settle();
    EXPECT_TRUE(hinted("on_gold_buy_times"));
    // Five attempts and two purchases make 7. The refused third one adds none and reports no gold.
    EXPECT_EQ(text("tower_mission/last_times"), "7");
    EXPECT_EQ(golds, 2);
}

TEST_F(Tower, PastBattlesOpenWhateverTheReply) {
    struct Case {
        const char* what;
        json reply;
        size_t rows;
    };
    // The refusal carries a list with one entry on purpose: if the dialog looked at the list
    // without the status, a row would appear. In each case the dialog itself must still open.
    const Case cases[] = {
        {"two reports", worldReply("tower", "get_report_list"), 2},
        {"a refusal shows no row", json{{"status", -1}, {"list", {{{"id", 1}, {"nickname", "x"}, {"level", 1}}}}}, 0},
        {"no list", json{{"status", 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        ASSERT_NE(openFloors(), nullptr);
        reply("tower", "get_report_list", c.reply);
        ASSERT_TRUE(harness->tap("tower_mission/stratety_btn"));
        settle();
        // The request names the selected floor, here the preselected fourth one, by both id and
        // name.
        EXPECT_EQ(sentField("tower", "get_report_list", "id"), "2004");
        EXPECT_EQ(sentField("tower", "get_report_list", "name"), "玄武殿4层");
        auto* dialog = dynamic_cast<StrategyDialog*>(node("StrategyDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), 20);
        size_t shownRows = 0;
        // The dialog has a fixed set of slots, so the rows are counted by which of them are
        // visible.
        for (const std::string& slot : StrategyDialog::kSlotNames)
            if (shown("StrategyDialog/" + slot)) ++shownRows;
        EXPECT_EQ(shownRows, c.rows);
    }
}

// Either way out must take the floor list off the scene, not merely cover it.
TEST_F(Tower, WaysOutOfTheFloorList) {
    struct Case {
        const char* button;
        const char* opens;
    };
    for (const Case& c : {Case{"close", "tower_scene"}, Case{"shenghun_btn", "SoulLayer"}}) {
        SCOPED_TRACE(c.button);
        runMainScene();
        ASSERT_NE(openFloors(), nullptr);
        ASSERT_TRUE(harness->tap(std::string("tower_mission/") + c.button));
        settle();
        harness->run(0.5f);
        EXPECT_EQ(floorList(), nullptr);
        EXPECT_NE(node(c.opens), nullptr);
    }
}

// Each case opens its screen with good replies, then sets one refusal or fault and taps one
// button. Afterwards the same screen must still be there, with its data unchanged.
TEST_F(Tower, RefusalsAndFailuresLeaveTheScreenAsItWas) {
    struct Case {
        const char* button;  // on the floor list; empty: a scene button on the map
        const char* c;
        const char* m;
        json reply;  // null: the fault
        standin::Fault fault;
        const char* hint;  // "" none
    };
    // Statuses that the game has no text for, such as -9 or the text "odd", must end in the
    // general error. For broken transport no particular hint is asked for.
    const Case cases[] = {
        {"", "tower", "misson_list", json{{"status", -1}}, standin::Fault::None, "lv61_to_enter"},
        {"", "tower", "misson_list", json{{"status", -4}}, standin::Fault::None, "current_tower_not_open"},
        {"", "tower", "misson_list", json{{"status", -5}}, standin::Fault::None, "get_tower_info_fail"},
        {"", "tower", "misson_list", json{{"status", -9}, {"meg", "x"}}, standin::Fault::None, "undefined_error"},
        {"", "tower", "misson_list", json(), standin::Fault::NotJson, ""},
        {"atk_btn", "tower", "pk", json{{"status", 2}}, standin::Fault::None, "your_bag_is_full"},
        {"atk_btn", "tower", "pk", json{{"status", 3}}, standin::Fault::None, "you_have_no_tower_times"},
        {"atk_btn", "tower", "pk", json{{"status", -6}}, standin::Fault::None, "checkpoint_not_open"},
        {"atk_btn", "tower", "pk", json{{"status", "odd"}}, standin::Fault::None, "undefined_error"},
        {"atk_btn", "tower", "pk", json(), standin::Fault::HttpError, ""},
        {"buy_btn", "tower", "get_price", json{{"status", 5}}, standin::Fault::None, "can_not_buy_times_yet"},
        {"close", "tower", "scene", json{{"status", -1}}, standin::Fault::None, "lv51_to_open_tower"},
        {"close", "tower", "scene", json{{"status", 0}}, standin::Fault::None, "can_not_enter_tower"},
        {"shenghun_btn", "soul", "index", json{{"status", -2}}, standin::Fault::None, "have_no_hero_ready"},
        {"shenghun_btn", "soul", "index", json{{"status", -3}}, standin::Fault::None, "get_soul_bag_fail"},
        {"mop_btn", "tower", "get_mopup_price", json{{"status", -4}}, standin::Fault::None, "sanctumworld_unable_rush"},
        {"mop_btn", "tower", "get_mopup_price", json{{"status", -7}}, standin::Fault::None, "towerworld_get_price_fail"},
        {"reward_btn", "tower", "reward_info", json{{"status", 2}}, standin::Fault::None, "get_soul_already"},
        {"reward_btn", "tower", "reward_info", json{{"status", 3}}, standin::Fault::None, "undefined_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.c) + "/" + c.m + " " + c.reply.dump());
        runMainScene();
        server->clearReplies();
        // Clears a fault for this request before the screen opens. Replies set by the case before
        // are dropped as well, so that only this case's own reply counts.
        server->setFault(c.c, c.m, {});
        const bool onMap = std::string(c.button).empty();
        if (onMap) {
            ASSERT_NE(openMap(), nullptr);
        } else {
            ASSERT_NE(openFloors(), nullptr);
        }
        // Set only now, after the screen is up. Some cases refuse a request that opening a screen
        // may itself need, and would then fail before the tap.
        if (!c.reply.is_null()) reply(c.c, c.m, c.reply);
        if (c.fault != standin::Fault::None) server->setFault(c.c, c.m, {c.fault, 500});
        // A copy of the data from before the tap. On the map there is no floor list, so it stays
        // null and is not compared.
        const json before = floorList() ? floorList()->data() : json();
        ASSERT_TRUE(harness->tap(onMap ? std::string("tower_scene/starway_1") : std::string("tower_mission/") + c.button));
        settle();
        harness->run(0.3f);
        // An empty hint means that the case makes no claim about hints, not that none may appear.
        if (*c.hint) EXPECT_TRUE(hinted(c.hint));
        if (onMap) {
            EXPECT_NE(sceneMap(), nullptr);
            EXPECT_EQ(floorList(), nullptr);
        } else {
            ASSERT_NE(floorList(), nullptr);
            EXPECT_EQ(floorList()->data(), before);
            EXPECT_EQ(dynamic_cast<engine::Scene*>(scene()) != nullptr, true);
        }
        server->setFault(c.c, c.m, {});
    }
}

TEST_F(Tower, PicturesAtBothShapes) {
    picturesAtBothShapes("tower-screens", {{"fu_42", "tower_scene"}});
}

}  // namespace
