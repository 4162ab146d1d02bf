// The cross-server entry as the player meets it: its first three and standing, the claim's
// cooldown and both claims with every refusal, the ways on, and the names that open player
// cards only while nothing lies over the screen.
#include "arena/CrossFixture.h"

#include "combat/CombatScene.h"
#include "ui/cross_server/CrossServerLayer.h"

namespace {

// Drives the entry layer through its widgets: each test opens it with the world's index reply or
// an edited copy, taps by path or by point, then reads labels, button states, hints and the
// requests the server recorded. The layer is looked up afresh by screen(), which gives null once
// it has left the scene. The table tests run the main scene again for each case, so no open layer
// carries over, and they clear the server's requests or replies where a case counts or overrides
// them.
class Entry : public CrossFixture {
protected:
    // Gives null when the layer did not come up, so callers assert on the result before they read
    // any widget.
    CrossServerLayer* openEntry(std::optional<json> data = std::nullopt) {
        open("cross_server", "worldarena", "index", std::move(data));
        return screen();
    }
    CrossServerLayer* screen() const { return dynamic_cast<CrossServerLayer*>(node("CrossServerLayer")); }
    std::string claimLabel() const { return text("CrossServerLayer/claim_lbl"); }
    // Replaces both records whole instead of merging, so a case whose bet names no support really
    // has none left over from the world's reply.
    json withBet(const json& bet, const json& reward) const {
        json data = worldReply("worldarena", "index");
        data["bet"] = bet;
        data["reward"] = reward;
        return data;
    }
};

// The reply is not edited here, so the expected names and numbers are the sample world's; changing
// that data changes this test.
TEST_F(Entry, DrawsTheFirstThreeAndTheSupportedStanding) {
    CrossServerLayer* s = openEntry();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text("CrossServerLayer/top_name_1"), "吕布");
    EXPECT_EQ(text("CrossServerLayer/top_name_3"), "张飞");
    EXPECT_EQ(text("CrossServerLayer/caption_lbl"), STRING.text("your_support") + "：");
    EXPECT_EQ(text("CrossServerLayer/name_lbl"), "吕布");
    // A smaller rank is the better one, so going from 5 to 2 is a rise and gets the upward mark.
    EXPECT_EQ(text("CrossServerLayer/rank_change_lbl"), "5 → 2");
    EXPECT_EQ(text("CrossServerLayer/rank_mark_lbl"), "↑");
    EXPECT_EQ(text("CrossServerLayer/silver_lbl"), "30000");
    EXPECT_EQ(text("CrossServerLayer/own_rank_lbl"), "36");
    EXPECT_EQ(text("CrossServerLayer/exploit_lbl"), "450");
    EXPECT_TRUE(shown("CrossServerLayer/exploit_img"));
    // The reward's own cd of 0 wins over the bet's.
    EXPECT_TRUE(enabled("CrossServerLayer/claim_btn"));
    EXPECT_EQ(claimLabel(), STRING.text("complete"));
    // Comparing the whole stack also proves that opening pushed its window id just once; closing
    // has to take it off again.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::DailyActivities});
    screenshot("cross_server_entry", "cross-screens");
    ASSERT_TRUE(harness->tap("CrossServerLayer/close_btn"));
    harness->run(1.0f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

TEST_F(Entry, TheStandingByBetOrNeither) {
    struct Case {
        const char* what;
        json bet;
        std::string caption, name, change, mark;
        bool exploit;
    };
    // The held bet mixes the text "4" with the number 4, so ranks must be compared as numbers for
    // the mark to stay empty. With an empty nickname the silver of 10 is not enough to draw a
    // standing.
    const Case cases[] = {
        {"a bet that fell", {{"nickname", "关羽"}, {"rank", {{"before", 2}, {"after", 6}}}, {"silver", 10}},
         STRING.text("bet_target"), "关羽", "2 → 6", "↓", false},
        {"a bet that held", {{"nickname", "关羽"}, {"rank", {{"before", "4"}, {"after", 4}}}, {"silver", 10}},
         STRING.text("bet_target"), "关羽", "4 → 4", "", false},
        {"neither", {{"nickname", ""}, {"silver", 10}}, "", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // The reward carries an exploit of 5 in every case, yet its picture must stay hidden,
        // because none of these bets names a support.
        ASSERT_NE(openEntry(withBet(c.bet, {{"rank", 9}, {"exploit", 5}})), nullptr);
        EXPECT_EQ(text("CrossServerLayer/caption_lbl"), c.caption);
        EXPECT_EQ(text("CrossServerLayer/name_lbl"), c.name);
        EXPECT_EQ(text("CrossServerLayer/rank_change_lbl"), c.change);
        EXPECT_EQ(text("CrossServerLayer/rank_mark_lbl"), c.mark);
        EXPECT_EQ(shown("CrossServerLayer/exploit_img"), c.exploit);
        // Only the fall from 2 to 6 has a mark here, and its arrow must be more red than green.
        if (!c.mark.empty()) {
            const engine::Color4B colour = textColor("CrossServerLayer/rank_mark_lbl");
            EXPECT_EQ(colour.r > colour.g, c.mark == "↓");
        }
    }
}

TEST_F(Entry, CooldownFromRewardElseBet) {
    struct Case {
        const char* what;
        json bet, reward;
        bool enabledAtOnce;
        std::string firstLabel;
    };
    // The reward's 3 must win over the bet's 100; the bet's "2", sent as text, counts only because
    // that reward has no cd. A cd of -5 or none at all leaves the claim open at once, just as 0
    // does.
    const Case cases[] = {
        {"reward's cd", {{"support", "a"}, {"cd", 100}}, {{"cd", 3}}, false, "00:00:03"},
        {"bet's cd when reward has none", {{"support", "a"}, {"cd", "2"}}, {{"rank", 1}}, false, "00:00:02"},
        {"below zero", {{"support", "a"}}, {{"cd", -5}}, true, ""},
        {"no cd anywhere", {{"support", "a"}}, json::object(), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        CrossServerLayer* s = openEntry(withBet(c.bet, c.reward));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(enabled("CrossServerLayer/claim_btn"), c.enabledAtOnce);
        if (c.enabledAtOnce) {
            EXPECT_EQ(claimLabel(), STRING.text("complete"));
            continue;
        }
        // Five seconds outlast the cooldowns of 3 and 2, but not the bet's 100, so picking the
        // wrong record would leave the button disabled.
        harness->run(5.0f);
        EXPECT_TRUE(enabled("CrossServerLayer/claim_btn"));
        EXPECT_EQ(claimLabel(), STRING.text("complete"));
    }
    // The clock of a positive cooldown, as it is first shown.
    runMainScene();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Only hours and minutes are compared, since
    // a tick may already have taken a second off.
    ASSERT_NE(openEntry(withBet({{"support", "a"}}, {{"cd", 3725}})), nullptr);
    EXPECT_EQ(claimLabel().substr(0, 5), "01:02");
}

TEST_F(Entry, ClaimsAndTheTickAfter) {
    struct Case {
        const char* what;
        json bet;
        const char* method;  // "" nothing sent
        std::string hint;
        int silverEvents;
    };
    // The first case has both a support and a nickname, and the support decides for the rank
    // reward. A nickname alone leads to the bet reward, and with neither the tap sends nothing.
    const Case cases[] = {
        {"rank reward", {{"support", "a"}, {"nickname", "b"}},
         "get_rank_reward", StringTable::fill(STRING.text("warena_reward_fetch_success"), {"450"}), 0},
        {"bet reward", {{"nickname", "b"}}, "get_bet_reward",
         STRING.text("congratulation") + "30000" + STRING.text("cross_name", 1), 1},
        {"no support, empty name", {{"nickname", ""}}, "", "", 0},
        {"no support, no name", json::object(), "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // The counts below expect exactly one request per case, so those of earlier cases must go
        // first.
        server->clearRequests();
        int silver = 0;
        json balance;
        count("updataSilver", silver, balance);
        CrossServerLayer* s = openEntry(withBet(c.bet, {{"cd", 0}}));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(harness->tap("CrossServerLayer/claim_btn"));
        settle();
        EXPECT_EQ(sent("worldarena", "get_rank_reward"), std::string(c.method) == "get_rank_reward" ? 1u : 0u);
        EXPECT_EQ(sent("worldarena", "get_bet_reward"), std::string(c.method) == "get_bet_reward" ? 1u : 0u);
        EXPECT_EQ(silver, c.silverEvents);
        // The event carries the new total, 98030000, not the 30000 that the hint names.
        if (c.silverEvents) EXPECT_EQ(jsonToInt(balance), 98030000);
        if (!c.hint.empty()) EXPECT_TRUE(hintedText(c.hint));
        if (!*c.method) continue;
        // The next tick disables it again and counts down from the reply's cd.
        harness->run(1.1f);
        EXPECT_FALSE(enabled("CrossServerLayer/claim_btn"));
        // A lower bound instead of an exact number, because the countdown has already begun when
        // it is read.
        EXPECT_GT(s->secondsLeft(), 86000);
    }
}

TEST_F(Entry, RefusedClaimsChangeNothing) {
    struct Case {
        Outcome outcome;
        bool support;  // the rank reward; else the bet reward
    };
    const Case cases[] = {
        {{"rank: level", json{{"status", 2}}, {}, "warena_level_not_enough"}, true},
        {{"rank: fetched", json{{"status", -1}}, {}, "warena_have_fetch_reward"}, true},
        {{"rank: record", json{{"status", -2}}, {}, "warena_reward_fail_get_record"}, true},
        {{"rank: top 300", json{{"status", -3}}, {}, "warena_reward_top300"}, true},
        {{"rank: failed", json{{"status", -4}}, {}, "warena_reward_fetch_fail"}, true},
        {{"rank: updating", json{{"status", -10}}, {}, "warena_rank_updating"}, true},
        {{"rank: other", json{{"status", 5}}, {}, "warena_fetch_reward_error"}, true},
        {{"rank: unreadable", nullptr, standin::Fault::NotJson, ""}, true},
        {{"rank: transport", nullptr, standin::Fault::HttpError, ""}, true},
        {{"bet: silver reward", json{{"status", -3}}, {}, "warena_reward_fail_get_silverreward"}, false},
        {{"bet: bet info", json{{"status", -4}}, {}, "warena_fail_get_yazhu_info"}, false},
        {{"bet: target", json{{"status", -5}}, {}, "warena_fail_get_yazhu_target"}, false},
        {{"bet: silver", json{{"status", -6}}, {}, "warena_bet_fail_to_add_silver"}, false},
        {{"bet: other", json{{"status", "x"}}, {}, "warena_fetch_reward_error"}, false},
        {{"bet: transport", nullptr, standin::Fault::HttpError, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.what);
        runMainScene();
        // A refusal set for the previous case would otherwise still answer this one.
        server->clearReplies();
        int silver = 0;
        json balance;
        count("updataSilver", silver, balance);
        json bet = {{"nickname", "b"}};
        // The support alone decides which of the two claims the tap sends, so it must agree with
        // the method refused below.
        if (c.support) bet["support"] = "a";
        CrossServerLayer* s = openEntry(withBet(bet, {{"cd", 0}}));
        ASSERT_NE(s, nullptr);
        answer("worldarena", c.support ? "get_rank_reward" : "get_bet_reward", c.outcome);
        ASSERT_TRUE(harness->tap("CrossServerLayer/claim_btn"));
        settle(20);
        // A granted claim disables the button only at the next tick, so one tick has to pass
        // before an enabled button proves that the refusal started no cooldown.
        harness->run(1.1f);
        if (!c.outcome.hint.empty()) EXPECT_TRUE(hinted(c.outcome.hint));
        EXPECT_EQ(silver, 0);
        EXPECT_TRUE(enabled("CrossServerLayer/claim_btn"));
        EXPECT_EQ(claimLabel(), STRING.text("complete"));
    }
}

TEST_F(Entry, WaysOnAndWhatStaysUnder) {
    ASSERT_NE(openEntry(), nullptr);
    ASSERT_TRUE(harness->tap("CrossServerLayer/enter_btn"));
    settle();
    harness->run(0.5f);
    EXPECT_NE(node("CrossServerRankLayer"), nullptr);
    EXPECT_NE(screen(), nullptr);
    // The page is taken off by hand so that the entry's next button can be reached again.
    node("CrossServerRankLayer")->removeFromParent();
    ASSERT_TRUE(harness->tap("CrossServerLayer/store_btn"));
    settle();
    harness->run(0.5f);
    EXPECT_NE(node("CrossServerStoreLayer"), nullptr);
    EXPECT_NE(screen(), nullptr);
    node("CrossServerStoreLayer")->removeFromParent();
    ASSERT_TRUE(harness->tap("CrossServerLayer/rules_btn"));
    settle();
    ASSERT_NE(node(CrossServerLayer::kRules), nullptr);
    EXPECT_NE(node("cross_rules/rules_picture"), nullptr);
    ASSERT_TRUE(harness->tap("cross_rules/rules_close_btn"));
    settle();
    EXPECT_EQ(node(CrossServerLayer::kRules), nullptr);
    ASSERT_TRUE(harness->tap("CrossServerLayer/arena_btn"));
    settle();
    harness->run(0.5f);
    // Unlike the ladder page and the store, the arena takes the entry's place: the layer is gone
    // and its window id has left the stack.
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(node("ArenaLayer"), nullptr);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroLadderList});
}

TEST_F(Entry, NamesOpenCardsOnlyWhileNothingLiesOver) {
    struct Case {
        const char* what;
        const char* over;  // the router key or piece opened over the entry first; "" none
        std::string uid;   // "" no card asked for
    };
    const Case cases[] = {
        {"nothing over it", "", "70002"},
        {"the page over it", "cross_server_main", ""},
        {"the store over it", "cross_server_store", ""},
        {"the rules over it", "rules", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        ASSERT_NE(openEntry(), nullptr);
        // Taken while the entry lies bare, so each case touches the same point whatever covers it
        // later.
        const engine::Vec2 name = centreOf("CrossServerLayer/top_name_2");
        // The rules are a piece of the entry with no router key in this test, so its own button
        // opens them.
        if (std::string(c.over) == "rules") {
            ASSERT_TRUE(harness->tap("CrossServerLayer/rules_btn"));
        } else if (*c.over) {
            ui().openui(c.over);
        }
        settle();
        harness->run(0.5f);
        // Opening the layers may send requests of its own; only what the tap on the name sends
        // should count.
        server->clearRequests();
        tapAt(name);
        EXPECT_EQ(lastField("information", "index", "uid"), c.uid.empty() ? "<none>" : c.uid);
        if (c.uid.empty()) continue;
        // The card lies over the entry now: the names rest.
        harness->run(0.5f);
        server->clearRequests();
        tapAt(name);
        EXPECT_EQ(lastField("information", "index", "uid"), "<none>");
    }
}

TEST_F(Entry, FewerThanThreeAndOddRecords) {
    json data = worldReply("worldarena", "index");
    data["top"] = {{{"uid", 1}, {"nickname", "独一"}}};
    data["bet"] = "none";
    // A bet that is plain text and a missing reward must read as empty records: no cooldown, hence
    // an enabled button, and no support or nickname, hence a tap that sends nothing.
    data.erase("reward");
    ASSERT_NE(openEntry(data), nullptr);
    EXPECT_EQ(text("CrossServerLayer/top_name_1"), "独一");
    EXPECT_EQ(text("CrossServerLayer/top_name_2"), "");
    EXPECT_TRUE(enabled("CrossServerLayer/claim_btn"));
    ASSERT_TRUE(harness->tap("CrossServerLayer/claim_btn"));
    settle();
    EXPECT_EQ(sent("worldarena", "get_rank_reward") + sent("worldarena", "get_bet_reward"), 0u);
    // The third place has no record, so touching its empty name must not ask for a card.
    tapAt(centreOf("CrossServerLayer/top_name_3"));
    EXPECT_EQ(lastField("information", "index", "uid"), "<none>");
}

// The opener is handed over as a function, so picturesOnDevices decides when the entry is opened.
TEST_F(Entry, PicturesAtBothShapes) {
    picturesOnDevices("cross-screens", "CrossServerLayer", [this] { ui().openui("cross_server"); });
}

}  // namespace
