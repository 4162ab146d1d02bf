// The training hall as the player meets it: opening through the router, the frames and places,
// selecting by frame or by place row, the durations, starting and stopping, paging the places,
// levelling and unlocking them, the refusals, and the countdowns on the virtual clock.
#include "training/TrainingFixture.h"

#include "commonData/GameData.h"
#include "ui/mainMap/TrainingRules.h"

namespace {

using namespace trainingTest;
namespace tr = trainingRules;

// Puts a practice record in front of the training hall, taps its controls and compares what the
// screen, the cached record, the sent requests and the fired events say afterwards. A test builds
// its record with hallWith or world, sets any answer it needs with reply, opens the hall and then
// taps. The hall changes the cached record in place, so hero, place and cache read the very data
// the screen is drawn from. Answers must be set before the tap that sends the request, and count
// and notices must be taken before the tap they measure. Table tests call runMainScene each round,
// so no round inherits an open hall.
class Hall : public TrainingFixture {};

// Level 6 is refused before any request goes out, so the refusal costs the server nothing; level 7
// sends exactly one index request. Both sides of the limit stand in one test so that moving it by
// one in either direction fails.
TEST_F(Hall, OpensFromLevelSevenOnTheCachedReply) {
    setLevel(6);
    ui().openui("fu_48");
    settle();
    EXPECT_EQ(sent("practice", "index"), 0u);
    EXPECT_EQ(lastHint(), STRING.text("jiaochang_5_open"));
    EXPECT_EQ(hall(), nullptr);

    setLevel(7);
    // Taken before open, because the opening itself reports twice and those two are what is
    // measured; the closing further down takes its own starting value for the same reason.
    const long long before = notices();
    TrainingHallLayer* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(sent("practice", "index"), 1u);
    // The hall works on the cached record itself; a leap's price starts at 0 whatever came.
    EXPECT_EQ(&h->data(), cached("practice"));
    EXPECT_EQ(cache()["leap"], 0);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::TrainingHall});
    // The router's report, then the training panel chosen for hero 1.
    EXPECT_EQ(notices() - before, 2);
    EXPECT_TRUE(shown(std::string(H) + "train_panel"));
    EXPECT_FALSE(shown(std::string(H) + "rule_panel"));
    EXPECT_EQ(text(std::string(H) + "train_name"), "赵云");
    EXPECT_EQ(text(std::string(H) + "train_lv"), "Lv.30");
    EXPECT_EQ(text(std::string(H) + "train_exp"), "800/1000");
    // The bar is experience over the level's need: 800 of 1000 gives 0.8, the same pair that
    // train_exp shows as text.
    EXPECT_FLOAT_EQ(barScale(), 0.8f);
    EXPECT_EQ(text(std::string(H) + "leap_count"), "3");
    EXPECT_EQ(text(std::string(H) + "leap_caption"), STRING.text("free_train"));
    EXPECT_TRUE(shown(std::string(H) + "flag_1"));
    EXPECT_FALSE(shown(std::string(H) + "flag_2"));
    EXPECT_TRUE(shown(std::string(H) + "name_5"));
    EXPECT_FALSE(shown(std::string(H) + "name_6"));
    EXPECT_FALSE(shown(std::string(H) + "head_6"));

    const long long opened = notices();
    tapHall("close");
    // Closing takes time on the virtual clock, so the hall is looked for only after these 0.3 s;
    // the single closing report and the emptied window stack are checked at the same point.
    harness->run(0.3f);
    EXPECT_EQ(hall(), nullptr);
    EXPECT_EQ(notices() - opened, 1);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// With freetimes at 0 the caption changes from the free text to the cost text, and the number
// beside it is the cached leap price instead of the free count. Opening sets that price to 0, so
// the 35 sent here must not appear.
TEST_F(Hall, WithoutFreeLeapsTheFirstLeapOfAVisitShowsPriceZero) {
    json w = world();
    w["freetimes"] = 0;
    w["leap"] = 35;  // whatever came, the hall starts from 0
    ASSERT_NE(open(w), nullptr);
    EXPECT_EQ(text(std::string(H) + "leap_count"), "0");
    EXPECT_EQ(text(std::string(H) + "leap_caption"), STRING.text("cost") + "：");
    EXPECT_TRUE(showsFrame(std::string(H) + "leap_icon", "diamond.png"));
}

// Places are counted from key 1 upwards until a key is missing, and the row after the last counted
// one offers the unlock. With keys 1, 2 and 4 the count is 2, so row 3 offers the unlock and row 4
// stays disabled although the record has an entry for it.
TEST_F(Hall, PlaceRowsFollowThePlacesCountedToTheFirstGap) {
    struct Case {
        const char* what;
        json place;
        int unlockRow;  // 0: none
        int open;       // rows with a place
        int topLevelRow;  // a row whose place is at level 6, 0: none
    };
    // Eight places fill all eight rows, so no row is left to carry the unlock button; this is the
    // upper edge, as the empty object is the lower one, where row 1 carries it.
    json eight = json::object();
    for (int k = 1; k <= 8; ++k) eight[std::to_string(k)] = placeEntry(100 + k, 0, 0, 2);
    const Case cases[] = {
        {"keys 1, 2 and 4", {{"1", placeEntry(1, 0, 0)}, {"2", placeEntry(2, 0, 0)}, {"4", placeEntry(4, 0, 0)}}, 3, 2, 0},
        {"a place at level 6", {{"1", placeEntry(1, 0, 0, 6)}, {"2", placeEntry(2, 0, 0, 5)}}, 3, 2, 1},
        {"eight places", eight, 0, 8, 0},
        {"no place", json::object(), 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        ASSERT_NE(open(hallWith(world(), nullptr, c.place)), nullptr);
        ASSERT_NE(places(), nullptr);
        EXPECT_EQ(places()->getItems().size(), 8u);
        for (int r = 1; r <= 8; ++r) {
            SCOPED_TRACE(r);
            // The three checks cover every row, not just the interesting one: beyond the counted
            // places a row is disabled, just one disabled row may offer the unlock, and a counted
            // row offers a level-up unless its place is at level 6.
            EXPECT_EQ(shown(row(r) + "disable"), r > c.open);
            EXPECT_EQ(shown(row(r) + "unlock_btn"), r == c.unlockRow);
            EXPECT_EQ(shown(row(r) + "lv_up_btn"), r <= c.open && r != c.topLevelRow);
        }
    }
}

// After a start the hall looks for another free place. If one is left, updataTrainHero stays
// silent; if none is, it fires once with the shortest time still running. In the second round
// place 1 gets 3600 s while place 2 has 500 s, so the value is 500.
TEST_F(Hall, AStartTakesTheFirstFreePlaceAndTellsTheHudOnlyWhenNoneIsLeft) {
    struct Case {
        const char* what;
        json place;
        json info;          // the start's reply
        int trainFires;     // updataTrainHero
        json trainValue;
    };
    const json oneLeft = {{"1", placeEntry(9, 0, 0)}, {"2", placeEntry(3, 0, 0)}};
    const json lastFree = {{"1", placeEntry(9, 0, 0)}, {"2", placeEntry(3, 77, 500)}};
    const Case cases[] = {
        // The later place has the smaller id: list order decides, and the reply's squence lands.
        {"one left after", oneLeft, {{"silver", 10}, {"gold", 20}, {"id", 9}, {"squence", 1}, {"cd", 3600}, {"gid", 21}}, 0, nullptr},
        {"the last one", lastFree, {{"silver", 10}, {"gold", 20}, {"id", 9}, {"squence", 1}, {"cd", 3600}, {"gid", 21}}, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // Forgets the requests of the previous round, so that the lastField checks below can only
        // be met by the start sent in this one.
        server->clearRequests();
        reply("practice", "start", {{"status", 1}, {"info", c.info}});
        TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, 0, 0)}, {"2", heroEntry(77, 1, 3)}}, c.place));
        ASSERT_NE(h, nullptr);
        Fired train, silver, gold;
        count("updataTrainHero", train);
        count("updataSilver", silver);
        count("updataGold", gold);
        // Duration 2 is picked because 1 is the choice on opening: the type field then proves that
        // the tapped row is sent and not the default.
        tapRule(2);
        const long long before = notices();
        tapHall("start_btn");
        EXPECT_EQ(lastField("practice", "start", "pid"), "9");
        EXPECT_EQ(lastField("practice", "start", "gid"), "21");
        EXPECT_EQ(lastField("practice", "start", "type"), "2");
        EXPECT_EQ(notices() - before, 1);
        EXPECT_EQ(silver.last, 10);
        EXPECT_EQ(gold.last, 20);
        // A start has to write both sides of the link: the hero gets ispractice and the place's
        // id, the place gets the hero's id and the time. If one side were left out, the frame's
        // flag and the row's portrait would disagree.
        EXPECT_EQ(hero(1)["ispractice"], 1);
        EXPECT_EQ(hero(1)["pid"], 9);
        EXPECT_EQ(place(1)["gid"], 21);
        EXPECT_EQ(place(1)["cd"], 3600);
        EXPECT_TRUE(shown(std::string(H) + "train_panel"));
        EXPECT_FALSE(h->ruleShown());
        EXPECT_TRUE(shown(std::string(H) + "flag_1"));
        EXPECT_TRUE(shown(row(1) + "portrait"));
        EXPECT_EQ(train.n, c.trainFires);
        if (c.trainFires) {
            EXPECT_EQ(train.last, c.trainValue);
        }
        EXPECT_EQ(h->chosenRule(), 2);
    }
}

// The only place is held by hero 5, so the start is turned down on the client with a hint and no
// request. The report is still made, so whatever waits for the tap on the start button hears of
// it.
TEST_F(Hall, WithEveryPlaceTakenTheStartSendsNothingAndStillReports) {
    TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, 0, 0)}}, {{"1", placeEntry(9, 5, 100)}}));
    ASSERT_NE(h, nullptr);
    const long long before = notices();
    tapHall("start_btn");
    EXPECT_EQ(sent("practice", "start"), 0u);
    EXPECT_EQ(lastHint(), STRING.text("no_train_place"));
    EXPECT_EQ(notices() - before, 1);
}

// Both actions leave a place free, so the value sent with updataTrainHero is 0 and not a remaining
// time. The counter runs through the whole test: 1 after the stop, 2 after the unlock.
TEST_F(Hall, StopAndUnlockTellTheHudZero) {
    TrainingHallLayer* h = open();
    ASSERT_NE(h, nullptr);
    Fired train, gold;
    count("updataTrainHero", train);
    count("updataGold", gold);
    tapHall("stop_btn");
    EXPECT_EQ(lastField("practice", "stop", "pid"), "101");
    EXPECT_EQ(lastHint(), STRING.text("stop_success"));
    EXPECT_EQ(train.n, 1);
    EXPECT_EQ(train.last, 0);
    // Stopping undoes both sides of the link between hero and place, and because the selected hero
    // now rests, the panel changes from training to durations.
    EXPECT_EQ(hero(1)["ispractice"], 0);
    EXPECT_EQ(place(1)["gid"], 0);
    EXPECT_EQ(place(1)["cd"], 0);
    EXPECT_TRUE(h->ruleShown());
    EXPECT_TRUE(shown(std::string(H) + "rule_panel"));
    EXPECT_FALSE(shown(std::string(H) + "flag_1"));

    // An unlock takes two requests: the price is asked for first and shown in the dialog, and only
    // the confirmation sends the unlock itself. The new place joins the record under key 4, which
    // moves the unlock button on to row 5.
    tapPath(row(4) + "unlock_btn");
    EXPECT_EQ(lastField("get_unlock_price", "index", "squence"), "4");
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(text("ConfirmDialog/price_amount"), "200");
    tapPath("ConfirmDialog/right_btn");
    EXPECT_EQ(sent("practice", "unlock"), 1u);
    EXPECT_EQ(lastHint(), STRING.text("unclock_success"));
    EXPECT_EQ(place(4)["id"], 104);
    EXPECT_EQ(gold.last, 300);
    EXPECT_EQ(train.n, 2);
    EXPECT_EQ(train.last, 0);
    EXPECT_FALSE(shown(row(4) + "disable"));
    EXPECT_TRUE(shown(row(5) + "unlock_btn"));
}

// Same two steps as an unlock, price and then confirmation, but addressed by the place's id (101)
// instead of its row number. The dialog's tip is filled with the percentage, and the new level
// must land in place 1, the row that was tapped.
TEST_F(Hall, ALevelUpIsPricedConfirmedAndLandsOnItsRow) {
    ASSERT_NE(open(), nullptr);
    Fired gold;
    count("updataGold", gold);
    tapPath(row(1) + "lv_up_btn");
    EXPECT_EQ(lastField("get_levelup_price", "index", "pid"), "101");
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(text("ConfirmDialog/price_amount"), "80");
    EXPECT_EQ(text("ConfirmDialog/price_tip"), StringTable::fill(STRING.text("lv_up_place_tip"), {"15%"}));
    tapPath("ConfirmDialog/right_btn");
    EXPECT_EQ(lastField("practice", "lv_up", "pid"), "101");
    EXPECT_EQ(lastHint(), STRING.text("practice_lv_up_success"));
    EXPECT_EQ(place(1)["level"], 4);
    EXPECT_EQ(gold.last, 400);
}

// The dialog stays on screen after the hall is removed, so its button can still be tapped when the
// layer that opened it is gone. The confirmation must notice this and send nothing instead of
// reaching into a destroyed hall.
TEST_F(Hall, ConfirmationsOutlivingTheHallDoNothing) {
    ASSERT_NE(open(), nullptr);
    tapPath(row(1) + "lv_up_btn");
    ASSERT_NE(confirmation(), nullptr);
    hall()->removeFromParent();
    tapPath("ConfirmDialog/right_btn");
    EXPECT_EQ(sent("practice", "lv_up"), 0u);
}

TEST_F(Hall, SelectingByFrameOrByPlaceRow) {
    TrainingHallLayer* h = open();
    ASSERT_NE(h, nullptr);
    // One tap and the state it must leave. The rows run in order on one open hall, so each starts
    // from the selection the row before it left: the row of hero 1 is tapped while frame 3 is
    // selected, and the three taps without effect must leave hero 1 selected.
    struct Case {
        const char* what;
        std::function<void()> tap;
        int selected;
        long long reports;
        const char* panel;
    };
    // The number of reports depends on what was tapped: a training hero's frame gives 2, a resting
    // or rebirth hero's frame 1, a row with a hero 1, and a free row, a locked row or an empty
    // frame none. Tapping the selected frame again still reports.
    const Case cases[] = {
        {"a resting hero's frame", [this] { tapFrame(2); }, 2, 1, "rule_panel"},
        {"the same frame again", [this] { tapFrame(2); }, 2, 1, "rule_panel"},
        {"a training hero's frame", [this] { tapFrame(1); }, 1, 2, "train_panel"},
        {"a rebirth hero's frame", [this] { tapFrame(3); }, 3, 1, "turn_panel"},
        {"the row of a training hero", [this] { tapPath(rowNode(1)); }, 1, 1, "train_panel"},
        {"a free row", [this] { tapPath(rowNode(2)); }, 1, 0, "train_panel"},
        {"a locked row", [this] { tapPath(rowNode(4)); }, 1, 0, "train_panel"},
        {"an empty frame", [this] { tapFrame(7); }, 1, 0, "train_panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = notices();
        c.tap();
        EXPECT_EQ(h->selected(), c.selected);
        EXPECT_EQ(notices() - before, c.reports);
        EXPECT_TRUE(shown(std::string(H) + c.panel));
        // The selection marker is a node of its own that is moved, so its position is compared
        // with that of the chosen frame.
        EXPECT_EQ(at(std::string(H) + "selected"), at(std::string(H) + "frame_" + std::to_string(c.selected)));
    }
    // A row tap gives the frame selected before it the plain big box.
    tapFrame(2);
    tapPath(rowNode(3));
    EXPECT_EQ(h->selected(), 3);
    EXPECT_TRUE(showsFrame(std::string(H) + "frame_2", "props_box_big_1.png"));
}

// The chosen duration belongs to the open hall and not to a hero: 3, picked for hero 2, still
// stands for hero 4. A new opening creates a new layer, which begins at 1 again; from the close
// on, only the new pointer may be used.
TEST_F(Hall, TheDurationIsKeptAcrossHeroesAndStartsAtOneEachOpening) {
    TrainingHallLayer* h = open();
    ASSERT_NE(h, nullptr);
    tapFrame(2);
    EXPECT_EQ(h->chosenRule(), 1);
    tapRule(3);
    EXPECT_EQ(h->chosenRule(), 3);
    EXPECT_TRUE(shown(std::string(H) + "check_3"));
    EXPECT_FALSE(shown(std::string(H) + "check_1"));
    tapFrame(4);
    EXPECT_EQ(h->chosenRule(), 3);
    EXPECT_TRUE(shown(std::string(H) + "check_3"));
    // Rows take no tap while another panel shows.
    tapFrame(1);
    tapRule(2);
    EXPECT_EQ(h->chosenRule(), 3);
    tapHall("close");
    harness->run(0.3f);
    TrainingHallLayer* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->chosenRule(), 1);
}

TEST_F(Hall, TheDurationRowsShowTheirRules) {
    json w = world();
    w["rule"]["2"]["paytype"] = 7;  // neither currency: icon and price stay as laid out
    open(hallWith(w, {{"1", heroEntry(21, 0, 0)}}, nullptr));
    EXPECT_EQ(text(std::string(H) + "hour_1"), "1" + STRING.text("hour"));
    EXPECT_TRUE(showsFrame(std::string(H) + "pay_1", "silver.png"));
    EXPECT_EQ(text(std::string(H) + "cost_1"), "2000");
    EXPECT_TRUE(showsFrame(std::string(H) + "pay_3", "diamond.png"));
    EXPECT_EQ(text(std::string(H) + "cost_2"), "");
}

// Down is tapped four times from row 1, which brings row 5 to the top as page 4, since pages count
// from 0. A fifth tap must change nothing, as must the up tap at the start.
TEST_F(Hall, PagingMovesOneRowAndStopsAtEitherEnd) {
    TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, 0, 0)}}, nullptr));
    ASSERT_NE(h, nullptr);
    // Finds the row at the top by geometry, not by the hall's own page number: the first row whose
    // centre lies inside the list's box. A result of 0 means no row is in view.
    auto firstShown = [this] {
        auto* list = places();
        const engine::Rect box = list->getWorldBoundingBox();
        for (int r = 1; r <= 8; ++r)
            if (box.containsPoint(centre(rowNode(r)))) return r;
        return 0;
    };
    // The list scrolls over time, so the row on top is only read after 0.6 s; an earlier look
    // could catch it between two rows.
    auto page = [this](const char* button) {
        tapHall(button);
        harness->run(0.6f);
    };
    EXPECT_EQ(firstShown(), 1);
    page("up_btn");
    EXPECT_EQ(firstShown(), 1);
    for (int k = 1; k <= 4; ++k) page("down_btn");
    EXPECT_EQ(firstShown(), 5);
    EXPECT_EQ(h->page(), 4);
    page("down_btn");
    EXPECT_EQ(firstShown(), 5);
    // A start brings the list back to row 1. The down tap that follows must then show row 2, which
    // proves that the page number was set back as well and not just the scroll position.
    tapHall("start_btn");
    EXPECT_EQ(firstShown(), 1);
    page("down_btn");
    EXPECT_EQ(firstShown(), 2);
}

// Without heroes there is nothing to select, so no panel, head or marker may show, and a tap on
// the first frame must not lead to a request for a hero that does not exist.
TEST_F(Hall, AnEmptyListShowsEmptyFramesAndNoPanel) {
    TrainingHallLayer* h = open(hallWith(world(), json::object(), nullptr));
    ASSERT_NE(h, nullptr);
    for (const char* p : {"rule_panel", "train_panel", "turn_panel"}) EXPECT_FALSE(shown(std::string(H) + p)) << p;
    EXPECT_FALSE(shown(std::string(H) + "head_1"));
    EXPECT_FALSE(shown(std::string(H) + "selected"));
    tapFrame(1);
    EXPECT_EQ(sent("practice", "start"), 0u);
}

TEST_F(Hall, RefusalsShowTheirHintAndChangeNothing) {
    struct Case {
        const char* c;
        const char* m;
        json reply;
        const char* what;  // the control that sends it
        std::string hint;
    };
    const auto T = [](const char* key) { return STRING.text(key); };
    // Negative and positive codes have their own hints, and an unknown code falls back to
    // undefined_error. So does status 1 with unusable info: a string, a number, a missing info, a
    // gold value that is text, or a squence of 9 that matches no place. Such a reply must be
    // rejected before anything is written to the record.
    const Case cases[] = {
        {"practice", "start", {{"status", 3}}, "start", T("practice_site_is_used")},
        {"practice", "start", {{"status", -7}}, "start", T("get_extend_info_fail")},
        {"practice", "start", {{"status", 12}}, "start", T("undefined_error")},
        {"practice", "start", {{"status", 1}, {"info", "x"}}, "start", T("undefined_error")},
        {"practice", "start", {{"status", 1}, {"info", {{"squence", 9}}}}, "start", T("undefined_error")},
        {"practice", "stop", {{"status", -1}}, "stop", T("stop_practice_fail")},
        {"practice", "stop", {{"status", 2}}, "stop", T("undefined_error")},
        {"get_levelup_price", "index", {{"status", 2}}, "level", T("vip_lv_not_enough")},
        {"get_levelup_price", "index", {{"status", 1}}, "level", T("undefined_error")},
        {"practice", "lv_up", {{"status", 2}}, "level confirmed", T("practice_site_is_full_lv")},
        {"practice", "lv_up", {{"status", -3}}, "level confirmed", T("deduct_gold_fail")},
        {"practice", "lv_up", {{"status", 1}, {"info", 5}}, "level confirmed", T("undefined_error")},
        {"get_levelup_price", "index", {{"status", 1}, {"info", {{"gold", "much"}}}}, "level", T("undefined_error")},
        {"get_unlock_price", "index", {{"status", -1}}, "unlock", T("get_practice_info_fail")},
        {"get_unlock_price", "index", {{"status", 1}}, "unlock", T("undefined_error")},
        {"practice", "unlock", {{"status", 3}}, "unlock confirmed", T("vip_lv_too_low")},
        {"practice", "unlock", {{"status", -4}}, "unlock confirmed", T("add_practice_fail")},
        {"practice", "unlock", {{"status", 1}}, "unlock confirmed", T("undefined_error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.c) + "/" + c.m + " " + c.reply.dump());
        runMainScene();
        // Drops the answer of the previous round. A refused get_levelup_price left in force would
        // keep the dialog from opening in the next round, which needs it to reach lv_up.
        server->clearReplies();
        reply(c.c, c.m, c.reply);
        const std::string action = c.what;
        ASSERT_NE(open(), nullptr);
        // Hero 1 is training when the hall opens and its panel has no start, so the resting hero 2
        // is selected first. The copy of the record is taken after that, so that only the refused
        // action is measured.
        if (action == "start") tapFrame(2);
        const json before = cache();
        Fired train;
        count("updataTrainHero", train);
        if (action == "start") tapHall("start_btn");
        if (action == "stop") tapHall("stop_btn");
        // Matches the beginning of the word, so "level" and "level confirmed" both tap the same
        // button; the second goes on through the dialog below.
        if (action.rfind("level", 0) == 0) tapPath(row(1) + "lv_up_btn");
        if (action.rfind("unlock", 0) == 0) tapPath(row(4) + "unlock_btn");
        if (action.find("confirmed") != std::string::npos) {
            ASSERT_NE(confirmation(), nullptr);
            tapPath("ConfirmDialog/right_btn");
        }
        EXPECT_EQ(lastHint(), c.hint);
        EXPECT_EQ(cache(), before);
        EXPECT_EQ(train.n, 0);
    }
}

// Each place counts from the clock value at which its time arrived, not from the opening. Place 2
// gets 3600 s at clock 5 and reads 00:59:59 at clock 6; counted from the opening it would read
// 00:59:54.
TEST_F(Hall, CountdownsRunOnTheClockFromWhenTheirTimeArrived) {
    TrainingHallLayer* h = open();
    ASSERT_NE(h, nullptr);
    // The extra 0.02 s carries the clock safely past the whole second: 5400 s less 1 is 01:29:59.
    harness->run(1.02f);
    ASSERT_EQ(h->clock(), 1);
    EXPECT_EQ(text(std::string(H) + "train_time"), "01:29:59");
    harness->run(4.0f);
    ASSERT_EQ(h->clock(), 5);
    tapFrame(2);
    tapHall("start_btn");  // place 2 filled at clock 5 with 3600 s
    harness->run(1.0f);
    ASSERT_EQ(h->clock(), 6);
    EXPECT_EQ(text(std::string(H) + "train_time"), "00:59:59");
    // Hero 1 still shows its own place, unchanged by the start.
    tapFrame(1);
    harness->run(1.0f);
    EXPECT_EQ(text(std::string(H) + "train_time"), tr::countdownText(5400 - h->clock()));
    // The shortest remaining time uses the same rule. At clock 7, for example, place 1 has 5393 s
    // left and place 2 has 3600 - 2 = 3598, so 3598 is returned.
    EXPECT_EQ(h->find_short_time(), 3600 - (h->clock() - 5));
}

// The place has 2 s left and the clock runs for 4, so the difference is negative; the text must
// stop at zero instead of showing a minus or wrapping round.
TEST_F(Hall, ACountdownPastZeroReadsZero) {
    TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, 1, 9)}}, {{"1", placeEntry(9, 21, 2)}}));
    ASSERT_NE(h, nullptr);
    harness->run(4.05f);
    EXPECT_EQ(text(std::string(H) + "train_time"), "00:00:00");
}

// One second after opening, 90001 has become 90000, which is 86400 + 3600: one day and one hour.
// The odd 1 in the input makes the text come out on the full hour.
TEST_F(Hall, ADayCountStandsBeforeTheClock) {
    TrainingHallLayer* h = open(hallWith(world(), {{"1", heroEntry(21, 1, 9)}}, {{"1", placeEntry(9, 21, 90001)}}));
    ASSERT_NE(h, nullptr);
    harness->run(1.02f);
    EXPECT_EQ(text(std::string(H) + "train_time"), "1" + STRING.text("day_char") + " 01:00:00");
}

}  // namespace
