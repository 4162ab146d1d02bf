// The arena as the player meets it over the real router and the sample world: the ladder, the
// attack and its battle, the reward countdown and claim, buying attempts in one confirmation,
// player cards, and every refusal, unreadable reply and transport failure.
#include "hero/HeroFixture.h"

#include "combat/CombatScene.h"
#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"
#include "tool/CommonTool.h"
#include "ui/arena/ArenaLayer.h"

namespace {

using engine::Vec2;

// Fixture for the arena tests. A test scripts server replies, opens the layer with open(), then
// drives it by taps or global events and checks three sides: the widgets drawn, the requests the
// server received and the events the layer raised. Widget paths start at the layer's name, such as
// ArenaLayer/own_rank.
class Arena : public HeroFixture {
protected:
    // The default daily task has type 2 and status 1, so an attack does not advance it. Tests that
    // need a task event call own() with another one.
    void SetUp() override {
        HeroFixture::SetUp();
        own(json{{"status", 1}, {"type", 2}, {"plan", 1}, {"value", 5}, {"name", "x"}});
    }
    // The player record: the veteran's uid as text, with this daily task.
    void own(const json& task) {
        // Replaces the whole player record, so the uid and level are written again with each task.
        // The uid is text here, as the replies carry uids.
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", "60001"}, {"level", 200}, {"daily_task", task}});
    }
    // Opens the arena through its router key. Given data becomes the scripted arena index reply
    // and must be in place before openui sends the request; without it the sample world answers.
    // The extra half second is too short to change a fresh countdown's label. Returns null when
    // the layer did not come up, so callers assert on the result.
    ArenaLayer* open(std::optional<json> data = std::nullopt) {
        if (data) reply("arena", "index", *data);
        ui().openui("fu_64");
        settle();
        harness->run(0.5f);
        return screen();
    }
    // Null when the layer is absent from the place node() searches, which tests use to prove that
    // it closed or came back after a battle.
    ArenaLayer* screen() const { return dynamic_cast<ArenaLayer*>(node("ArenaLayer")); }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    std::string rewardLabel() const { return text("ArenaLayer/reward_lbl"); }
    // True only for a widget that exists, is enabled and is visible. A false result therefore does
    // not tell a disabled button from a hidden or missing one.
    bool enabled(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isEnabled() && w->isVisible();
    }
    // Finds the attempt-buying dialog among the scene's direct children. A ConfirmDialog counts
    // only if it holds a buy_times widget, so confirmations for other purposes are passed over.
    ConfirmDialog* confirmation() const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get()); d && engine::ui::findWidget(d, "buy_times")) return d;
        return nullptr;
    }
    std::string confirmText(const char* name) const {
        auto* d = confirmation();
        auto* l = d ? dynamic_cast<engine::Label*>(engine::ui::findWidget(d, name)) : nullptr;
        return l ? l->getString() : "<none>";
    }
    // The offer to buy diamonds is a HintDialog marked isBuyPrompt, so it is told from plain hints
    // by that flag and not by its text.
    bool buyPromptShown() const {
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->isBuyPrompt) return true;
        return false;
    }
    // Counts calls of a global event and keeps its last argument, or a null json when the event
    // carries none. Both variables are captured by reference, so they must still exist whenever
    // the event fires.
    void count(const char* event, int& n, json& last) {
        Global::baseMgr->registerFn(event, [&n, &last](const json* a) {
            ++n;
            last = a ? *a : json();
        });
    }
    // Presses a point and not a named widget, so whatever lies on top there gets the touch. The
    // tests of overlapping areas depend on that.
    void tapAt(Vec2 p) {
        press(p);
        release(p);
        settle();
    }
    // A failure of each kind for a request: refused with a status, unreadable, or lost on the way.
    struct Outcome {
        const char* what;
        json reply;  // null: the fault below
        standin::Fault fault = standin::Fault::None;
        std::string hint;  // the text key shown; "" none
    };
    // Sets up exactly one outcome for a request. It drops every scripted reply, including one
    // given to open(), and any earlier fault on this request, so call it after the layer has
    // opened. With a null reply and a fault, only the fault is in force.
    void answer(const char* c, const char* m, const Outcome& o) {
        server->clearReplies();
        server->setFault(c, m, {});
        if (!o.reply.is_null()) reply(c, m, o.reply);
        if (o.fault != standin::Fault::None) server->setFault(c, m, {o.fault, 500});
    }
    // Compares the whole text of each hint with the string table's entry for the key; a hint that
    // merely contains the text does not count.
    bool hinted(const std::string& key) const {
        for (const std::string& h : hintTexts())
            if (h == STRING.text(key)) return true;
        return false;
    }
};

TEST_F(Arena, DrawsTheLadderFromTheCachedReply) {
    ArenaLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text("ArenaLayer/top_name_1"), "赵云");
    EXPECT_EQ(text("ArenaLayer/top_name_5"), "司马懿");
    EXPECT_EQ(text("ArenaLayer/rival_name_2"), "小乔");
    EXPECT_EQ(text("ArenaLayer/rival_level_2"), "Lv.85");
    EXPECT_EQ(text("ArenaLayer/rival_rank_2"), "6");
    EXPECT_TRUE(showsFrame("ArenaLayer/rival_2", "girl.png"));
    EXPECT_TRUE(showsFrame("ArenaLayer/rival_1", "boy.png"));
    // Ranks 5, 6, 7 stand better than 8; 8 is the player, 9 worse.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(enabled("ArenaLayer/attack_btn_" + std::to_string(i)), i <= 3) << i;
    // The sample player starts at rank 8 with 5 attempts; the attack and purchase tests measure
    // their changes from these values.
    EXPECT_EQ(text("ArenaLayer/own_rank"), "8");
    EXPECT_EQ(text("ArenaLayer/times_lbl"), "5" + STRING.text("ID_21"));
    EXPECT_EQ(text("ArenaLayer/reward_runes"), "30");
    EXPECT_EQ(text("ArenaLayer/reward_silver"), "20000");
    EXPECT_TRUE(showsFrame("ArenaLayer/reward_rune", "rune2.png"));
    // 3725 seconds left: 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(rewardLabel(), "01:02:05");
    EXPECT_FALSE(enabled("ArenaLayer/reward_btn"));
    // Opening puts one window id on the guide's stack and closing must take it off again, which
    // the end of this test checks.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroLadderList});
    EXPECT_NE(node("ArenaLayer/cloud_band_1"), nullptr);
    EXPECT_NE(node("ArenaLayer/cloud_band_2"), nullptr);
    screenshot("arena_layer", "arena-screens");
    ASSERT_TRUE(harness->tap("ArenaLayer/close_btn"));
    harness->run(1.0f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

TEST_F(Arena, ShortListsHideTheirEmptyRows) {
    json data = worldReply("arena", "index");
    // Both lists are objects keyed by row number as text, starting at "1". Here one rival and two
    // top names remain, so rival rows from 2 and top rows from 3 have no data.
    data["list"] = {{"1", data["list"]["1"]}};
    data["top_list"] = {{"1", data["top_list"]["1"]}, {"2", data["top_list"]["2"]}};
    ASSERT_NE(open(data), nullptr);
    EXPECT_TRUE(shown("ArenaLayer/rival_1"));
    EXPECT_FALSE(shown("ArenaLayer/rival_2"));
    EXPECT_FALSE(shown("ArenaLayer/rival_5"));
    EXPECT_TRUE(shown("ArenaLayer/top_star_2"));
    EXPECT_FALSE(shown("ArenaLayer/top_star_3"));
    EXPECT_EQ(text("ArenaLayer/top_name_3"), "");
}

TEST_F(Arena, SeededStarDelays) {
    std::vector<float> first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        runMainScene();
        // The seed is set after the main scene is built and right before the arena opens. Random
        // numbers drawn in between would shift the sequence and the two runs would no longer
        // match.
        CommonTool::randomEngine().seed(11);
        ArenaLayer* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->starDelays().size(), 5u);
        // The upper bound grows by 0.75 s per star: 0.75 for the first, 1.5 for the second, up to
        // 3.75 for the fifth. The small addition allows for float rounding.
        for (size_t i = 0; i < 5; ++i) EXPECT_LE(s->starDelays()[i], 0.05f * 15 * float(i + 1) + 1e-4f);
        if (run == 1) first = s->starDelays();
        else EXPECT_EQ(s->starDelays(), first);
    }
}

TEST_F(Arena, CountdownRunsToZeroAndStaysDisabled) {
    json data = worldReply("arena", "index");
    // The seconds arrive as text here, and the layer has to read them as a number.
    data["end_time"] = "3";
    ArenaLayer* s = open(data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rewardLabel(), "00:00:03");
    // Runs well past the 3 seconds, so that a counter going below zero would show.
    harness->run(10.0f);
    EXPECT_EQ(s->secondsLeft(), 0);
    // The label keeps the last second it drew: the counter stands at 0, but no 00:00:00 is
    // written.
    EXPECT_EQ(rewardLabel(), "00:00:01");
    EXPECT_FALSE(enabled("ArenaLayer/reward_btn"));
    // The tap itself reports success even on a disabled button, so the proof that nothing was
    // claimed is the request count below.
    ASSERT_TRUE(harness->tap("ArenaLayer/reward_btn"));
    settle();
    EXPECT_EQ(sent("arena", "get_reward"), 0u);
}

TEST_F(Arena, AttackSendsTheRivalAndRedrawsBeforeTheBattle) {
    struct Case {
        const char* what;
        json task;
        // How often updataDailyTask must fire. Of these cases only type 10 with status 2 counts
        // the attack; either value alone is not enough.
        int taskEvents;
    };
    const Case cases[] = {
        {"arena task under way", {{"status", 2}, {"type", 10}, {"plan", 1}, {"value", 5}, {"name", "竞技"}}, 1},
        {"arena task not under way", {{"status", 1}, {"type", 10}, {"plan", 1}, {"value", 5}, {"name", "竞技"}}, 0},
        {"another task under way", {{"status", 2}, {"type", 9}, {"plan", 1}, {"value", 5}, {"name", "x"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended in the battle scene, so each case starts again from a new main
        // scene with an empty request log.
        runMainScene();
        server->clearRequests();
        own(c.task);
        int tasks = 0, ranks = 0;
        json task, rank;
        // The counters are registered before the arena opens, so an event raised too early, on
        // opening, would also be counted and fail the test.
        count("updataDailyTask", tasks, task);
        count("updataRank", ranks, rank);
        ArenaLayer* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(harness->tap("ArenaLayer/attack_btn_2"));
        settle();
        // The second row's button must send the second rival's uid, not the row number.
        EXPECT_EQ(lastField("arena", "action", "t"), "50106");
        EXPECT_EQ(tasks, c.taskEvents);
        // The task's plan goes from 1 to 2 with this one attack.
        if (c.taskEvents) EXPECT_EQ(jsonInt(task, "plan"), 2);
        ASSERT_TRUE(gameData.COMBAT_INFO);
        EXPECT_EQ(jsonStr(*gameData.COMBAT_INFO, "touid"), "50106");
        // The battle keeps only a weak reference to the arena, hence the lock(). It must lead to
        // the same layer that started the fight.
        EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock().get(), s);
        EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
        EXPECT_EQ(ranks, 1);
        // The player takes the beaten rival's place: row 2 stood at rank 6, so rank 8 becomes 6.
        EXPECT_EQ(jsonToInt(rank), 6);
        // The ladder behind the battle is the fight's.
        EXPECT_EQ(jsonInt(jsonGet(s->data(), "log"), "rank"), 6);
        // One attempt is used up, 5 to 4.
        EXPECT_EQ(jsonInt(jsonGet(s->data(), "log"), "times"), 4);
        // The running scene is now the battle, so the widgets are searched from the layer itself
        // and not by a path through the scene.
        auto* r = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(s, "own_rank"));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getString(), "6");
        auto* top = dynamic_cast<engine::ui::Widget*>(engine::ui::findWidget(s, "attack_btn_3"));
        ASSERT_NE(top, nullptr);
        EXPECT_FALSE(top->isVisible());  // row 3 is the player now
    }
}

TEST_F(Arena, BackFromTheBattleTheCountdownGoesOnOnce) {
    ArenaLayer* s = open();
    ASSERT_NE(s, nullptr);
    harness->run(3.0f);
    // Taken just before the attack. The sample countdown starts at 3725 and has run for about 3
    // seconds.
    const long long before = s->secondsLeft();
    EXPECT_LT(before, 3725);
    ASSERT_TRUE(harness->tap("ArenaLayer/attack_btn_1"));
    settle();
    ASSERT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
    harness->run(5.0f);
    EXPECT_EQ(s->secondsLeft(), before);  // stopped while the battle runs
    engine::Director::instance().popScene();
    settle(2);
    ASSERT_EQ(screen(), s);
    // A refresh with no data, on top of the return from the battle. Each could start a countdown
    // of its own, and the two must not add up.
    s->updataLayer(json());
    harness->run(4.0f);
    const long long gone = before - s->secondsLeft();
    // One countdown loses about 4 in these 4 seconds, give or take a tick at either end; two would
    // lose about 8.
    EXPECT_GE(gone, 3);
    EXPECT_LE(gone, 5);  // one countdown, not two
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroLadderList});
}

TEST_F(Arena, AttackFailures) {
    const Outcome cases[] = {
        {"no attempts", json{{"status", -1}}, {}, "no_times_arena"},
        {"rival's rank moved", json{{"status", -3}}, {}, "hava_ont_rankings"},
        {"other refusal", json{{"status", 0}}, {}, "undefined_error"},
        {"unreadable", nullptr, standin::Fault::NotJson, ""},
        {"transport failure", nullptr, standin::Fault::HttpError, ""},
    };
    for (const Outcome& o : cases) {
        SCOPED_TRACE(o.what);
        runMainScene();
        // Left over from an earlier fight, this record would hide whether the failed attack set
        // it, so it is emptied first.
        gameData.COMBAT_INFO.reset();
        server->clearReplies();
        ArenaLayer* s = open();
        ASSERT_NE(s, nullptr);
        answer("arena", "action", o);
        ASSERT_TRUE(harness->tap("ArenaLayer/attack_btn_1"));
        settle(20);
        EXPECT_EQ(screen(), s);
        EXPECT_FALSE(gameData.COMBAT_INFO);
        // Still the rank from the opening reply: a failed attack must not touch the ladder data.
        EXPECT_EQ(jsonInt(jsonGet(s->data(), "log"), "rank"), 8);
        // An empty hint means that none is looked for, not that none may appear.
        if (!o.hint.empty()) EXPECT_TRUE(hinted(o.hint));
        // The button is free again for the next tap.
        server->setFault("arena", "action", {});
        // With the fault and the scripted refusal gone, the sample world answers again, so the
        // second tap must succeed. It would send nothing if the failure had left the button
        // locked.
        server->clearReplies();
        ASSERT_TRUE(harness->tap("ArenaLayer/attack_btn_1"));
        settle();
        EXPECT_TRUE(gameData.COMBAT_INFO);
    }
}

TEST_F(Arena, ClaimShowsTheNextRewardAndCountsDown) {
    json data = worldReply("arena", "index");
    // Status 2 means a reward is ready: the label shows the text for "complete" in place of a
    // time, and the button is enabled.
    data["status"] = 2;
    int silver = 0;
    json balance;
    count("updataSilver", silver, balance);
    ArenaLayer* s = open(data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rewardLabel(), STRING.text("complete"));
    EXPECT_TRUE(enabled("ArenaLayer/reward_btn"));
    harness->run(2.0f);  // status 2: the ticks show nothing
    EXPECT_EQ(rewardLabel(), STRING.text("complete"));
    ASSERT_TRUE(harness->tap("ArenaLayer/reward_btn"));
    settle();
    EXPECT_EQ(sent("arena", "get_reward"), 1u);
    EXPECT_EQ(silver, 1);
    // The event carries the new silver balance as its argument, not the amount gained.
    EXPECT_EQ(jsonToInt(balance), 520000);
    EXPECT_TRUE(hinted("complete_success"));
    EXPECT_FALSE(enabled("ArenaLayer/reward_btn"));
    // A claim starts the next full day, 86400 seconds, and the button is disabled again until that
    // reward is ready.
    EXPECT_EQ(rewardLabel(), "24:00:00");
    EXPECT_EQ(text("ArenaLayer/reward_runes"), "40");
    EXPECT_TRUE(showsFrame("ArenaLayer/reward_rune", "rune3.png"));
    harness->run(3.0f);
    EXPECT_LT(s->secondsLeft(), 86400);
}

TEST_F(Arena, ClaimFailuresChangeNothing) {
    // The third case is a success whose reply lacks the silver total and the next reward. It
    // counts as claimed, but raises no balance event and leaves the drawn reward as it was.
    const Outcome cases[] = {
        {"nothing to claim", json{{"status", -1}}, {}, "no_reward"},
        {"other refusal", json{{"status", 3}}, {}, "undefined_error"},
        {"success without totals", json{{"status", 1}, {"end_time", 60}}, {}, "complete_success"},
        {"unreadable", nullptr, standin::Fault::NotJson, ""},
        {"transport failure", nullptr, standin::Fault::HttpError, ""},
    };
    json data = worldReply("arena", "index");
    data["status"] = 2;
    for (const Outcome& o : cases) {
        SCOPED_TRACE(o.what);
        runMainScene();
        // Clears the refusal scripted for the previous case; open(data) then scripts the claimable
        // reply anew.
        server->clearReplies();
        int silver = 0;
        json balance;
        count("updataSilver", silver, balance);
        ArenaLayer* s = open(data);
        ASSERT_NE(s, nullptr);
        answer("arena", "get_reward", o);
        ASSERT_TRUE(harness->tap("ArenaLayer/reward_btn"));
        settle(20);
        EXPECT_EQ(silver, 0);
        if (!o.hint.empty()) EXPECT_TRUE(hinted(o.hint));
        // Only the success case disables the button. After a refusal or a fault it stays enabled
        // so the player can try again.
        const bool claimed = o.hint == "complete_success";
        EXPECT_EQ(enabled("ArenaLayer/reward_btn"), !claimed);
        EXPECT_EQ(text("ArenaLayer/reward_runes"), "30");  // a reward the reply lacks stays
    }
}

TEST_F(Arena, BuyingSeveralAttemptsInOneConfirmation) {
    int golds = 0;
    json gold;
    count("updataGold", golds, gold);
    ArenaLayer* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("ArenaLayer/buy_btn"));
    settle();
    // The same request serves two purposes: t "0" asks for the price, t "1" makes the purchase.
    EXPECT_EQ(lastField("buy_pk_num", "index", "t"), "0");
    ASSERT_NE(confirmation(), nullptr);
    // The flag is set while a dialog lies over the arena and is cleared when the dialog goes, even
    // if it is simply removed, as at the end of this test.
    EXPECT_TRUE(s->Dialog);
    EXPECT_EQ(confirmText("cost_gold"), "20");
    EXPECT_EQ(confirmText("buy_left"), StringTable::fill(STRING.text("today_last_times"), {"5"}));
    harness->run(0.5f);
    screenshot("arena_buy", "arena-screens");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Each reply carries the new totals and the price of the next attempt. Round 1 gives 980
        // gold, 6 attempts and price 30; round 2 gives 960, 7 and 40. The dialog must redraw from
        // it and stay open.
        reply("buy_pk_num", "index", json{{"status", 1}, {"gold", 1000 - 20 * round}, {"times", 5 + round}, {"price", 20 + 10 * round}});
        // Raises the purchase event directly instead of tapping the dialog's button. The reply has
        // to be scripted before this, since the event sends the request.
        Global::baseMgr->applyFn(ArenaLayer::kBuyEvent);
        settle();
        EXPECT_EQ(lastField("buy_pk_num", "index", "t"), "1");
        ASSERT_NE(confirmation(), nullptr);
        EXPECT_EQ(golds, round);
        EXPECT_EQ(jsonToInt(gold), 1000 - 20 * round);
        EXPECT_EQ(text("ArenaLayer/times_lbl"), std::to_string(5 + round) + STRING.text("ID_21"));
        EXPECT_EQ(confirmText("cost_gold"), std::to_string(20 + 10 * round));
        EXPECT_EQ(confirmText("buy_left"), StringTable::fill(STRING.text("today_last_times"), {std::to_string(5 + round)}));
    }
    confirmation()->removeFromParent();
    EXPECT_FALSE(s->Dialog);
}

TEST_F(Arena, BuyFailures) {
    struct Case {
        Outcome outcome;
        bool atPurchase;  // the price query succeeds and the purchase gets the outcome
        bool prompt;      // the diamond purchase is offered
    };
    const Case cases[] = {
        {{"price: no diamonds", json{{"status", -1}}, {}, ""}, false, true},
        {{"price: other refusal", json{{"status", 2}}, {}, "undefined_error"}, false, false},
        {{"price: unreadable", nullptr, standin::Fault::NotJson, ""}, false, false},
        {{"price: transport failure", nullptr, standin::Fault::HttpError, ""}, false, false},
        {{"purchase: no diamonds", json{{"status", -1}}, {}, ""}, true, true},
        {{"purchase: other refusal", json{{"status", 2}}, {}, "undefined_error"}, true, false},
        {{"purchase: unreadable", nullptr, standin::Fault::NotJson, ""}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.what);
        runMainScene();
        server->clearReplies();
        server->setFault("buy_pk_num", "index", {});
        int golds = 0;
        json gold;
        count("updataGold", golds, gold);
        ArenaLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Both steps use the same request, so the time of answer() decides which one fails. For a
        // failed purchase the price query must first succeed from the sample world; for a failed
        // query the outcome is set before the tap.
        if (c.atPurchase) {
            ASSERT_TRUE(harness->tap("ArenaLayer/buy_btn"));
            settle();
            ASSERT_NE(confirmation(), nullptr);
            answer("buy_pk_num", "index", c.outcome);
            Global::baseMgr->applyFn(ArenaLayer::kBuyEvent);
        } else {
            answer("buy_pk_num", "index", c.outcome);
            ASSERT_TRUE(harness->tap("ArenaLayer/buy_btn"));
        }
        settle(20);
        EXPECT_EQ(confirmation() != nullptr, c.atPurchase);  // stays open after a refused purchase
        EXPECT_EQ(buyPromptShown(), c.prompt);
        if (!c.outcome.hint.empty()) EXPECT_TRUE(hinted(c.outcome.hint));
        EXPECT_EQ(golds, 0);
        // Neither failure may change the attempts held in the layer's data.
        EXPECT_EQ(jsonInt(jsonGet(s->data(), "log"), "times"), 5);
        if (auto* d = confirmation()) d->removeFromParent();
    }
}

TEST_F(Arena, PlayerCardsOnlyWhileNothingLiesOver) {
    struct Case {
        const char* what;
        // Scene coordinates with y growing upwards. Row 1 covers x 380 to 1060 and y 562 to 642,
        // so (480, 625) hits the bare row, while (970, 612) is inside the row too but belongs to
        // the button. (230, 640) lies 90 above the top name's position and still counts as that
        // name.
        Vec2 at;
        bool dialog;
        std::string uid;  // "" no card
    };
    // Rival row 1 is 680 × 80 around (720, 602), its attack button at (970, 602); top name 1
    // stands at (65 + 165, 190 + 360).
    const Case cases[] = {
        {"a rival row", {480, 625}, false, "50105"},
        {"the row's attack button", {970, 612}, false, ""},
        {"a top name", {230, 550}, false, "50101"},
        {"above a top name, within its reach", {230, 640}, false, "50101"},
        {"a rival row under a confirmation", {480, 625}, true, ""},
        {"nowhere", {568, 20}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearRequests();
        ArenaLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Set by hand, the flag alone must block the cards; no dialog is really open in that case.
        s->Dialog = c.dialog;
        tapAt(c.at);
        settle();
        EXPECT_EQ(lastField("information", "index", "uid"), c.uid.empty() ? "<none>" : c.uid);
        if (c.uid.empty()) continue;
        // The card holds the arena's rows still while it is up.
        EXPECT_TRUE(s->Dialog);
        // Emptied again, so a second card request from the same point would be seen.
        server->clearRequests();
        tapAt(c.at);
        EXPECT_EQ(lastField("information", "index", "uid"), "<none>");
    }
}

TEST_F(Arena, LeavingKeepsANewerBuyHandler) {
    ArenaLayer* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("ArenaLayer/buy_btn"));
    settle();
    bool other = false;
    // Takes over the event name while the arena, which registered its own handler for the
    // purchase, is still open.
    Global::baseMgr->registerFn(ArenaLayer::kBuyEvent, [&other] { other = true; });
    s->removeFromParent();
    settle();
    // A layer that removed the handler by name alone on leaving would take away the newer one. The
    // call below proves that the remaining handler is the new one.
    EXPECT_TRUE(Global::baseMgr->isRegistered(ArenaLayer::kBuyEvent));
    Global::baseMgr->applyFn(ArenaLayer::kBuyEvent);
    EXPECT_TRUE(other);
}

TEST_F(Arena, PicturesAtBothShapes) { picturesAtBothShapes("arena-screens", {{"fu_64", "ArenaLayer"}}); }

}  // namespace

namespace {

TEST_F(Arena, RewardTableHoldsTheArenaStillUntilClosed) {
    ArenaLayer* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("ArenaLayer/rank_reward_btn"));
    settle();
    harness->run(0.5f);
    ASSERT_NE(node("RankRewarLayer"), nullptr);
    // The table sets the same flag as the buy dialog, so the arena's rows ignore touches until it
    // closes.
    EXPECT_TRUE(s->Dialog);
    EXPECT_EQ(text("RankRewarLayer/runes_1"), "100");
    EXPECT_EQ(text("RankRewarLayer/silver_10"), "10000");
    EXPECT_TRUE(showsFrame("RankRewarLayer/rune_4", "rune2.png"));
    screenshot("rank_reward", "arena-screens");
    ASSERT_TRUE(harness->tap("RankRewarLayer/close_btn"));
    // Gives the closing time to finish before the table is expected to be gone and the flag
    // cleared.
    harness->run(1.0f);
    EXPECT_EQ(node("RankRewarLayer"), nullptr);
    EXPECT_FALSE(s->Dialog);
}

TEST_F(Arena, RewardTableOfAShortOrOddList) {
    struct Case {
        const char* what;
        json list;
        // Text expected in the first row's rune count; "" when the reply has no usable rows. The
        // table must open in either case.
        std::string first;
    };
    // The list may also come as an object keyed from "1", with the count as text. An empty array
    // and a plain string both leave the rows blank.
    const Case cases[] = {
        {"empty", json::array(), ""},
        {"not a list", "x", ""},
        {"keyed", {{"1", {{"gettype", 1}, {"getnum", "7"}, {"silver", 9}}}}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        ArenaLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Scripted after the arena is open but before the tap, because the table's request goes
        // out on the tap.
        reply("get_reward_list", "index", json{{"status", 1}, {"list", c.list}});
        ASSERT_TRUE(harness->tap("ArenaLayer/rank_reward_btn"));
        settle();
        ASSERT_NE(node("RankRewarLayer"), nullptr);
        EXPECT_EQ(text("RankRewarLayer/runes_1"), c.first);
        // Removes this case's list so that the next one opens its arena with no scripted replies
        // left.
        server->clearReplies();
    }
}

TEST_F(Arena, PicturesOfTheRewardTable) {
    picturesAtBothShapes("arena-screens", {{"rank_reward", "RankRewarLayer"}});
}

}  // namespace
