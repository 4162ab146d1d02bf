// The result screens: what each shows, its share, and where confirm and replay lead.
#include "FinishFixture.h"
#include "common/GuideSteps.h"

#include "combat/CombatScene.h"
#include "combatFinish/ItemDropPVELayer.h"
#include "combatFinish/OtherFinishLayers.h"
#include "combatFinish/PvEFinishLayer.h"
#include "engine/ui/ImageView.h"

namespace {

// Gives the widget's own description, in which tests look for the frame name. A null node or
// another kind of widget gives the marker.
std::string pictureOf(engine::Node* n) {
    auto* view = dynamic_cast<engine::ui::ImageView*>(n);
    return view ? view->describe() : "<none>";
}
std::string S(const char* key) { return STRING.text(key); }

}  // namespace

// --- screen x outcome: title, share control, share request ---

struct ShareCase {
    const char* fixture;
    std::string title;  // empty: rows, not a title line
    // True expects share_btn to show, false expects share_off in its place; the two are never up
    // together.
    bool offered;
    // The server controller whose send_to_chat should receive the share. It stays empty where
    // nothing is offered, since the loop stops before using it.
    const char* controller;
    // Fields the request must carry with these values. Further fields are not an error.
    std::map<std::string, std::string> body;
    // Fields that must not be in the form at all, not even empty.
    std::vector<std::string> absent;
};

TEST_F(FinishTest, EachScreenShowsItsTitleAndSharesWhereItMay) {
    // For example, the won arena report expects the rank 12 between two table strings as its
    // title, and a share to the arena controller with the opponent's touid 5507 but no id. The
    // tower is the reverse: it sends id 8 and no touid.
    const ShareCase cases[] = {
        {"finish_stage_first_clear.json", "", true, "map",
         {{"win", "3"}, {"l", "1"}, {"s", "2"}, {"id", "102"}, {"report", "9001"}}, {}},
        {"finish_stage_repeat.json", "", false, "", {}, {}},
        {"finish_stage_lost.json", "", false, "", {}, {}},
        {"finish_arena_won.json", S("ID_33") + "12" + S("ID_34"), true, "arena",
         {{"win", "1"}, {"touid", "5507"}, {"report", "9101"}}, {"id"}},
        {"finish_arena_lost.json", S("ID_35"), false, "", {}, {}},
        {"finish_challenge_won.json", S("ID_45"), true, "arena", {{"win", "2"}, {"touid", "6611"}, {"report", "9201"}}, {}},
        {"finish_challenge_lost.json", S("ID_46"), false, "", {}, {}},
        {"finish_worldboss_won.json", S("ID_45"), false, "", {}, {}},
        {"finish_mine_won.json", S("ID_36") + "铁矿" + S("ID_37") + "3500", true, "mine",
         {{"win", "1"}, {"touid", "7788"}, {"report", "9301"}}, {}},
        {"finish_tower_soul.json", "", true, "tower", {{"win", "3"}, {"id", "8"}, {"report", "9401"}}, {"touid"}},
        {"finish_island_won.json", "", true, "island", {{"win", "1"}, {"id", "4"}, {"report", "9501"}}, {}},
        {"finish_generaltask_bet1.json", "", false, "", {}, {}},
        {"finish_advancement_won.json", "", false, "", {}, {}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        // One server serves all the cases, so the requests of the case before are dropped to keep
        // the count at one.
        server->clearRequests();
        ASSERT_TRUE(show(c.fixture));
        if (!c.title.empty()) {
            EXPECT_TRUE(visible("title_line"));
            EXPECT_EQ(textOf("title_line"), c.title);
        }
        EXPECT_EQ(visible("share_btn"), c.offered);
        EXPECT_EQ(visible("share_off"), !c.offered);
        EXPECT_TRUE(visible("diamond"));
        EXPECT_EQ(textOf("x2"), "X2");
        if (!c.offered) continue;
        ASSERT_TRUE(tap("share_btn"));
        settle();
        auto sent = server->requestsFor(c.controller, "send_to_chat");
        ASSERT_EQ(sent.size(), 1u);
        // Indexing the form adds an empty entry for a missing field, which then fails the
        // comparison. The absent fields are checked with count instead, so that looking does not
        // create them.
        for (const auto& [field, value] : c.body) EXPECT_EQ(sent[0].form[field], value) << field;
        for (const std::string& field : c.absent) EXPECT_EQ(sent[0].form.count(field), 0u) << field;
        EXPECT_FALSE(spinnerUp());
        EXPECT_FALSE(visible("share_btn")) << "a screen shares once";
        EXPECT_TRUE(visible("share_off"));
        EXPECT_EQ(hints(), std::vector<std::string>{S("share_combatInfo_scssce")});
    }
}

TEST_F(FinishTest, ShareRefusedOrFailedAndTheWebShare) {
    // Refused: no hint, the share is spent all the same.
    server->setReply("map", "send_to_chat", R"({"status": 0})");
    show("finish_stage_first_clear.json");
    tap("share_btn");
    settle();
    EXPECT_TRUE(hints().empty());
    EXPECT_FALSE(visible("share_btn"));

    // A transport failure: the transport's own hint, the button stays for another try.
    server->setFault("map", "send_to_chat", {standin::Fault::HttpError});
    // A new screen for each part, because the share spent on the one before has hidden its button.
    show("finish_stage_first_clear.json");
    tap("share_btn");
    settle();
    EXPECT_FALSE(spinnerUp());
    EXPECT_TRUE(visible("share_btn"));

    // The web build without a share address sends nothing and leaves no spinner.
    APP_DATA.IS_H5 = true;
    server->clearRequests();
    show("finish_stage_first_clear.json");
    tap("share_btn");
    settle();
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_FALSE(spinnerUp());
    EXPECT_TRUE(visible("share_btn"));

    // With a share address it posts there, never to the game server's controller.
    json report = json::parse(fixtures::read("battle/finish_stage_first_clear.json"));
    // The address points at the same test server, so the path tells the two routes apart.
    report["shareUrl"] = server->baseUrl() + "share.php";
    showReport(report);
    tap("share_btn");
    settle();
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_NE(server->lastRequest()->path.find("share.php"), std::string::npos);
    EXPECT_TRUE(server->requestsFor("map", "send_to_chat").empty());
    EXPECT_FALSE(spinnerUp());
}

// --- replay ---

TEST_F(FinishTest, ReplayResetsTheFirstClearOnTheStageResultOnly) {
    show("finish_stage_first_clear.json");
    // Set to true beforehand so that the false below can only come from the replay.
    gameData.COMBAT_CLEAN = true;
    ASSERT_TRUE(tap("replay_btn"));
    settle(1);
    EXPECT_FALSE(gameData.COMBAT_CLEAN) << "no march-in";
    // The replay writes into the stored report itself, which is why a result screen built from it
    // later no longer counts as a first clear.
    EXPECT_EQ(jsonInt(jsonGet(*gameData.COMBAT_INFO, "info"), "first"), 0);
    ASSERT_TRUE(running());
    EXPECT_STREQ(running()->typeName(), "CombatScene");
    EXPECT_TRUE(traced("replay"));
    // The new result of the same report offers no share.
    auto again = createFinishLayer("PvEFinishLayer");
    ASSERT_TRUE(again);
    auto* share = engine::ui::findWidget(again.get(), "share_btn");
    ASSERT_TRUE(share);
    EXPECT_FALSE(share->isVisible());

    json mine = json::parse(fixtures::read("battle/finish_mine_won.json"));
    // The mine report is given a first of 1 by hand, so there is a value that a replay could
    // wrongly clear.
    mine["info"]["first"] = 1;
    showReport(mine);
    tap("replay_btn");
    settle(1);
    EXPECT_EQ(jsonInt(jsonGet(*gameData.COMBAT_INFO, "info"), "first"), 1) << "other results keep first";
}

// --- confirm ---

TEST_F(FinishTest, StageConfirmUpdatesTheStageCacheAndPopsToTheMainScene) {
    // Confirm works on the cached stage list and Attack_GK names the entry in it, here "1".
    // Without the list it is refused, as the next test shows.
    stages().gkData = std::make_shared<json>(json::parse(fixtures::read("world/map/get_mission_list.json")));
    gameData.Attack_GK = "1";
    show("finish_stage_first_clear.json");  // win 3
    gameData.COMBAT_CLEAN = false;
    // Puts up a tutorial step, so that confirm has one to report as done; the count of 1 below
    // depends on it.
    guidesteps::show(json::array({753, 258}), json::array({150, 60}));
    ASSERT_TRUE(tap("confirm_btn"));
    settle(1);
    EXPECT_TRUE(gameData.COMBAT_CLEAN);
    EXPECT_EQ(Global::guide->pauseCount(), 1);
    EXPECT_EQ(guidesteps::reports(), 1);
    ASSERT_TRUE(gameData.GK_DATA);
    EXPECT_EQ(gameData.GK_DATA, stages().gkData) << "the cache's own scene, not a copy";
    // The report's win of 3 becomes the star of entry 1, and the list's own count in star.now is
    // brought up to 3 with it.
    EXPECT_EQ(jsonInt(jsonPath(*gameData.GK_DATA, {"list", "1"}), "star"), 3);
    EXPECT_EQ(jsonInt(jsonGet(*gameData.GK_DATA, "star"), "now"), 3);
    EXPECT_EQ(running(), root.get());
    // Back on the root scene, the stage confirm also opens the record.
    EXPECT_EQ(ui->opened, std::vector<std::string>{"hero_info"});
}

TEST_F(FinishTest, StageConfirmRefusedStaysAndPausesOnce) {
    show("finish_stage_repeat.json");  // no stage list in the cache
    // Two taps on the same screen: each gives its own hint, but the tutorial is paused only by the
    // first.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tap("confirm_btn"));
        settle(1);
    }
    EXPECT_EQ(hints(), (std::vector<std::string>{S("have_not_open_checkpoint"), S("have_not_open_checkpoint")}));
    EXPECT_EQ(Global::guide->pauseCount(), 1);
    EXPECT_EQ(running(), battle.get());
    EXPECT_TRUE(ui->opened.empty());
}

TEST_F(FinishTest, AfterTheOpeningBattlesConfirmOpensTheStageMap) {
    gameData.IS_FIRST_COMBAT = true;
    // The player record is supplied here because confirm goes on to build the main city scene.
    gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"level", 1}, {"vip", 0}});
    show("finish_stage_first_clear.json");
    // Checked before any tap, so the pause comes from the screen entering and not from confirm.
    EXPECT_EQ(Global::guide->pauseCount(), 1) << "entering pauses the tutorial";
    EXPECT_EQ(Global::guide->GK_INDEX, 0);
    guidesteps::show(json::array({753, 258}), json::array({150, 60}));
    ASSERT_TRUE(tap("confirm_btn"));
    settle();
    auto asked = server->requestsFor("map", "get_mission_list");
    ASSERT_EQ(asked.size(), 1u);
    // The first stage list is asked for, with l, s and a all 1.
    EXPECT_EQ(asked[0].form["l"], "1");
    EXPECT_EQ(asked[0].form["s"], "1");
    EXPECT_EQ(asked[0].form["a"], "1");
    ASSERT_TRUE(running());
    EXPECT_STREQ(running()->typeName(), "MainCityScene");
    EXPECT_EQ(guidesteps::reports(), 1);
    // Root plus the new scene make two. A push would have left three and a pop one.
    EXPECT_EQ(engine::Director::instance().sceneCount(), 2u) << "the battle scene is replaced, not popped";
}

TEST_F(FinishTest, IslandConfirmReloadsTheListOrStays) {
    struct Case {
        const char* reply;
        bool pops;
        std::string hint;
    };
    // Success pops. A status of -1 has a message of its own, while other failures append the code
    // to a general one. The last reply sends its status as a string, and -3 must still reach the
    // hint.
    const Case cases[] = {{R"({"status": 1, "list": [{"id": 4}]})", true, ""},
                          {R"({"status": -1})", false, S("lv_36")},
                          {R"({"status": "-3"})", false, S("enter_treasure_fail") + "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ui->opened.clear();
        // Cleared for each case, so data left by an earlier success cannot satisfy the check
        // below.
        gameData.GK_DATA = nullptr;
        server->setReply("island", "index", c.reply);
        show("finish_island_won.json");
        ASSERT_TRUE(tap("confirm_btn"));
        settle();
        EXPECT_FALSE(spinnerUp());
        EXPECT_EQ(running() == root.get(), c.pops);
        if (c.pops) {
            ASSERT_TRUE(gameData.GK_DATA);
            EXPECT_EQ(jsonInt(*gameData.GK_DATA, "status"), 1);
            EXPECT_EQ(ui->opened, std::vector<std::string>{"hero_info"});
        } else {
            EXPECT_EQ(hints(), std::vector<std::string>{c.hint});
            EXPECT_TRUE(ui->opened.empty());
        }
    }
}

TEST_F(FinishTest, TheOtherResultsPopWithTheRecordWhereTheyShould) {
    // The flag says whether the hero record opens after the pop, which here holds for the mine and
    // the advancement results only. All seven return to the root scene, won or lost.
    const std::pair<const char*, bool> cases[] = {
        {"finish_arena_won.json", false},       {"finish_challenge_lost.json", false},
        {"finish_worldboss_won.json", false},   {"finish_mine_won.json", true},
        {"finish_tower_soul.json", false},      {"finish_generaltask_bet1.json", false},
        {"finish_advancement_won.json", true}};
    for (const auto& [fixture, record] : cases) {
        SCOPED_TRACE(fixture);
        ui->opened.clear();
        show(fixture);
        ASSERT_TRUE(tap("confirm_btn"));
        settle(1);
        EXPECT_EQ(running(), root.get());
        EXPECT_EQ(ui->opened.size(), record ? 1u : 0u);
    }
}

TEST_F(FinishTest, TheWebConfirmOnlyTellsTheHost) {
    APP_DATA.IS_H5 = true;
    // The stage list is loaded so that an ordinary confirm would succeed. Staying on the battle
    // scene then comes from the web build and not from a refusal.
    stages().gkData = std::make_shared<json>(json::parse(fixtures::read("world/map/get_mission_list.json")));
    for (const char* fixture : {"finish_stage_first_clear.json", "finish_island_won.json"}) {
        SCOPED_TRACE(fixture);
        // A new recorder for each screen, so that each must make exactly one call of its own.
        js = std::make_shared<engine::RecordingJsManager>();
        engine::setJsManager(js);
        show(fixture);
        ASSERT_TRUE(tap("confirm_btn"));
        settle();
        EXPECT_EQ(js->calls(), std::vector<int>{1});
        // The host decides what comes next, so the scene stays up. The island result does not even
        // ask for its list.
        EXPECT_EQ(running(), battle.get());
        EXPECT_TRUE(ui->opened.empty());
        EXPECT_EQ(server->requestCount(), 0u);
        EXPECT_EQ(Global::guide->pauseCount(), 0);
    }
}

// --- rows ---

TEST_F(FinishTest, TheItemRowFollowsGettypeAndItemtype) {
    struct Case {
        long long gettype, itemtype;
        const char* name;
        bool row;
        const char* picture;  // empty: no item picture
        bool mark;
    };
    // With itemtype 1, gettype 1 is a fragment and carries the mark, while gettype 2 is the whole
    // item without it. Type 5/2 takes its picture from the talent frames, 6/3 shows a row with a
    // name but no picture, and gettypes 3 and 4 show no row although a name is given.
    const Case cases[] = {
        {1, 1, "青龙刀碎片", true, "frame=\"2001.png\"", true}, {2, 1, "青龙刀", true, "frame=\"2001.png\"", false},
        {5, 2, "天赋书", true, "frame=\"talent_item2001.png\"", false}, {6, 3, "杂物", true, "", false},
        {3, 1, "青龙刀", false, "", false}, {4, 1, "青龙刀", false, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gettype) + "/" + std::to_string(c.itemtype));
        json report = json::parse(fixtures::read("battle/finish_stage_first_clear.json"));
        report["info"]["gettype"] = c.gettype;
        report["info"]["itemtype"] = c.itemtype;
        report["info"]["itemname"] = c.name;
        showReport(report);
        EXPECT_EQ(visible("gain_icon"), c.row);
        EXPECT_EQ(visible("item_name"), c.row);
        // Tests the first character, so an empty string means that no picture is expected.
        EXPECT_EQ(visible("item_pic"), *c.picture != 0);
        if (*c.picture) {
            EXPECT_NE(pictureOf(node("item_pic")).find(c.picture), std::string::npos);
        }
        // The mark is not created at all when it does not apply, so the node is looked up rather
        // than its visibility.
        EXPECT_EQ(node("item_part") != nullptr, c.mark);
    }
    // Experience rows: the heroes' column only with add_type 1.
    show("finish_stage_first_clear.json");
    EXPECT_EQ(textOf("left_amount"), "+120");
    EXPECT_EQ(textOf("right_amount"), "+80");
    show("finish_stage_repeat.json");
    EXPECT_FALSE(visible("right_amount"));
    // The web build shows no fragment mark.
    APP_DATA.IS_H5 = true;
    show("finish_stage_first_clear.json");
    EXPECT_FALSE(node("item_part"));
}

TEST_F(FinishTest, TowerGeneralTaskAndNationRows) {
    show("finish_tower_soul.json");
    EXPECT_EQ(textOf("left_amount"), "+45");
    EXPECT_TRUE(visible("item_pic"));
    EXPECT_NE(pictureOf(node("item_pic")).find("soul_31.png"), std::string::npos);
    // A soul reward without its id has no picture to show, so the icon of the row goes as well.
    show("finish_tower_no_soul_id.json");
    EXPECT_FALSE(visible("item_pic"));
    EXPECT_FALSE(visible("gain_icon"));

    // bet_type chooses the text after the same +60: one string for 1, another for 2, and nothing
    // for 3.
    for (const auto& [bet, suffix] : std::vector<std::pair<int, std::string>>{{1, S("ID_40")}, {2, S("ID_41")}, {3, ""}}) {
        json report = json::parse(fixtures::read("battle/finish_generaltask_bet1.json"));
        report["info"]["bet_type"] = bet;
        showReport(report);
        EXPECT_EQ(textOf("left_amount"), "+60" + suffix) << bet;
    }

    // Won or lost, rank 1 or other; the office goes in as plain text, "%d" and all.
    const std::string job = "%d丞相";
    auto entry = [](int i) { return STRING.text("country_combat_finish_strs", i); };
    // Puts the office in by replacing the two characters of "%s", so a "%d" inside the office
    // survives as it would not in a second round of formatting. The entry must contain "%s";
    // without it, replace throws.
    auto filled = [&](int i) {
        std::string line = entry(i);
        line.replace(line.find("%s"), 2, job);
        return line;
    };
    // The entries work out as won at rank 1: 4, won at another rank: 2, lost at rank 1: 3, lost at
    // another rank: 1. The two lost lines are compared as stored, with no office filled in.
    EXPECT_EQ(advancementTitle(true, 1, job), filled(4));
    EXPECT_EQ(advancementTitle(true, 2, job), filled(2));
    EXPECT_EQ(advancementTitle(false, 1, job), entry(3));
    EXPECT_EQ(advancementTitle(false, 7, job), entry(1));
    show("finish_advancement_won.json");
    EXPECT_EQ(textOf("title_line"), filled(2));
    json noJob = json::parse(fixtures::read("battle/finish_advancement_won.json"));
    // The office is a key of the report itself, not of its info.
    noJob.erase("job_name");
    showReport(noJob);
    EXPECT_EQ(textOf("title_line").find("%s"), std::string::npos) << "an absent office is empty";
}

// --- a reply after the screen has gone ---

TEST_F(FinishTest, AShareReplyAfterTheScreenHasGoneDoesNothing) {
    show("finish_stage_first_clear.json");
    // Release the touch by hand: the reply comes on the next frame, after the screen is gone.
    const engine::Rect box = node("share_btn")->getWorldBoundingBox();
    const engine::Vec2 at{box.midX(), box.midY()};
    harness->touchDown(at);
    harness->step(1.0f / 60);
    harness->touchUp(at);
    // The parent and the fixture each hold a reference, and the screen is destroyed only when both
    // have let go.
    screen->removeFromParent();
    screen.reset();
    settle();
    // The request had already left on the touch and arrives once. Its reply then finds no screen
    // to act on, so neither a hint nor a spinner may remain.
    EXPECT_EQ(server->requestsFor("map", "send_to_chat").size(), 1u);
    EXPECT_TRUE(hints().empty());
    EXPECT_FALSE(spinnerUp());
}

// --- the chest ---

TEST_F(FinishTest, TheChestFallsOpensOnATouchAndLeadsToTheStageResult) {
    show("finish_stage_repeat.json");
    // The first show is used for its scenes and report. Its screen has to leave the scene, or the
    // last check of this test would find it instead of the one the chest opens.
    screen->removeFromParent();
    auto chest = ItemDropPVELayer::create();
    battle->addChild(chest, 10);
    harness->step(0);
    EXPECT_EQ(chest->getTag(), ItemDropPVELayer::kTag);
    EXPECT_FALSE(chest->waitingForTouch());
    // 36 frames are 0.6 s, just short of the fall's 16 x 0.04 = 0.64 s. Six more make 0.7 s, which
    // is past it.
    settle(36);
    EXPECT_FALSE(chest->waitingForTouch()) << "still falling: sixteen frames of 0.04 s";
    settle(6);
    ASSERT_TRUE(chest->waitingForTouch());
    EXPECT_TRUE(harness->find("ItemDropPVELayer/chest_arrow"));
    harness->tap(engine::Vec2{100, 700});  // beside the chest: nothing
    harness->step(0);
    EXPECT_TRUE(chest->waitingForTouch());
    // A tap on the chest itself ends the wait at once and removes the arrow, before the opening
    // has played.
    harness->tap(harness->find("ItemDropPVELayer/chest"));
    harness->step(0);
    EXPECT_FALSE(chest->waitingForTouch());
    EXPECT_FALSE(harness->find("ItemDropPVELayer/chest_arrow"));
    // The opening lasts 35 x 0.04 = 1.4 s and 100 frames are about 1.67 s, so by then the chest
    // has removed itself and the stage result stands in its place.
    settle(100);  // thirty-five frames of 0.04 s
    EXPECT_FALSE(harness->find("ItemDropPVELayer"));
    EXPECT_TRUE(harness->find("PvEFinishLayer"));
}
