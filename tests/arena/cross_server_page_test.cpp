// The cross-server ladder page as the player meets it: its rows, paging, the challenge, the
// one bet, buying attempts, the fight reports with their replays, and every refusal.
#include "arena/CrossFixture.h"

#include "combat/CombatScene.h"
#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "ui/cross_server/CorssServerRankLayer.h"

namespace {

class Page : public CrossFixture {
protected:
    CrossServerRankLayer* openPage(std::optional<json> data = std::nullopt) {
        open("cross_server_main", "worldarena", "arena", std::move(data));
        return screen();
    }
    CrossServerRankLayer* screen() const { return dynamic_cast<CrossServerRankLayer*>(node("CrossServerRankLayer")); }
    // Rows count from 1, as the widget names do, while the json list counts from 0: row 2 draws
    // list[1].
    std::string row(const char* part, int i) const { return "CrossServerRankLayer/" + std::string(part) + std::to_string(i); }
    // Looks only at direct children of the scene, by type and name, so a dialog nested deeper is
    // not found. Null means that none is open.
    ConfirmDialog* dialog(const char* name) const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get()); d && d->getName() == name) return d;
        return nullptr;
    }
    std::string confirmText(const char* name) const {
        auto* d = dialog("ConfirmDialog");
        auto* l = d ? dynamic_cast<engine::Label*>(engine::ui::findWidget(d, name)) : nullptr;
        return l ? l->getString() : "<none>";
    }
    // Shapes a get_rank_list reply. The defaults, page 2 of 3, fit a single tap on next from page
    // 1, and no info record is included.
    json pageOf(const json& rows, long long page = 2, long long pages = 3) const {
        return json{{"status", 1}, {"rank", {{"page", page}, {"pages", pages}, {"list", rows}}}, {"top", json::array()}};
    }
};

TEST_F(Page, DrawsRowsByRankAndState) {
    CrossServerRankLayer* s = openPage();
    ASSERT_NE(s, nullptr);
    // The reports are asked for while the page opens, not when their panel is shown, so a test
    // that wants the list refused must arrange it before openPage().
    EXPECT_EQ(sent("worldarena", "get_report_list"), 1u);
    EXPECT_EQ(text("CrossServerRankLayer/times_lbl"), "3");
    EXPECT_EQ(text("CrossServerRankLayer/exploit_lbl"), "1200");
    EXPECT_EQ(text("CrossServerRankLayer/page_lbl"), "1");
    EXPECT_TRUE(enabled("CrossServerRankLayer/buy_btn"));
    EXPECT_EQ(text(row("server_lbl_", 1)), "【白虎2" + STRING.text("fu") + "】");
    EXPECT_EQ(text(row("name_lbl_", 2)), "关羽");
    // Ranks 1 to 3 show their medals without a number; 4 its number on the plate.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(showsFrame(row("rank_btn_", i), "top" + std::to_string(i) + ".png")) << i;
        EXPECT_FALSE(shown(row("rank_num_", i))) << i;
    }
    EXPECT_TRUE(showsFrame(row("rank_btn_", 4), "cross_rank_bg.png"));
    EXPECT_EQ(text(row("rank_num_", 4)), "4");
    EXPECT_TRUE(shown(row("rank_num_", 4)));
    // Bet, challenge (over its bet), bet, no bet, the player himself.
    EXPECT_TRUE(showsFrame(row("action_btn_", 1), "yaya.png"));
    EXPECT_TRUE(showsFrame(row("action_btn_", 2), "gongji.png"));
    EXPECT_TRUE(enabled(row("action_btn_", 3)));
    EXPECT_FALSE(shown(row("action_btn_", 4)));
    EXPECT_FALSE(shown(row("action_btn_", 5)));
    // The report list has been fetched by now, yet its panel waits for the button.
    EXPECT_FALSE(shown("CrossServerRankLayer/report_bg"));
    // The rank picture opens the row's player card.
    ASSERT_TRUE(harness->tap(row("rank_btn_", 4)));
    settle();
    EXPECT_EQ(lastField("information", "index", "uid"), "70004");
    // The card would lie over the page, so it is removed before the close button is tapped.
    if (auto* card = node("FriendInfoLayer")) card->removeFromParent();
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::DailyActivities});
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/close_btn"));
    harness->run(1.0f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

TEST_F(Page, Paging) {
    // One tap, with the page number it should ask for and the number the page should show
    // afterwards.
    struct Step {
        const char* button;
        std::string sentPage;  // "" nothing sent (and no click)
        long long pageAfter;
    };
    struct Case {
        const char* what;
        json refusal;  // the page reply, when not the world's
        std::vector<Step> steps;
    };
    // The ends differ by button: previous on page 1 and next on page 3 send nothing, while first
    // and last ask again even for the page already shown. In the refused case both taps ask for
    // page 2, which proves that the number moves only with an accepted reply.
    const Case cases[] = {
        {"previous on page 1, first, next, last, next at the end", nullptr,
         {{"prev_btn", "", 1}, {"first_btn", "1", 1}, {"next_btn", "2", 2}, {"last_btn", "3", 3}, {"next_btn", "", 3},
          {"last_btn", "3", 3}, {"prev_btn", "2", 2}}},
        {"a refused page keeps the number", json{{"status", -1}}, {{"next_btn", "2", 1}, {"next_btn", "2", 1}}},
        {"a page reply without rows is refused too", json{{"status", 1}, {"rank", "x"}}, {{"last_btn", "3", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearReplies();
        CrossServerRankLayer* s = openPage();
        ASSERT_NE(s, nullptr);
        // Set only after the page is open, so the first rows are the world's and there is
        // something to keep.
        if (!c.refusal.is_null()) reply("worldarena", "get_rank_list", c.refusal);
        for (const Step& st : c.steps) {
            SCOPED_TRACE(st.button);
            server->clearRequests();
            // Cleared for each step, since a dead button must neither click nor send, and a live
            // one must do both exactly once.
            clicks = 0;
            ASSERT_TRUE(harness->tap("CrossServerRankLayer/" + std::string(st.button)));
            settle();
            EXPECT_EQ(lastField("worldarena", "get_rank_list", "page"), st.sentPage.empty() ? "<none>" : st.sentPage);
            EXPECT_EQ(clicks, st.sentPage.empty() ? 0 : 1);
            EXPECT_EQ(s->page(), st.pageAfter);
            EXPECT_EQ(text("CrossServerRankLayer/page_lbl"), std::to_string(st.pageAfter));
        }
        // The refused pages must leave the first page's rows drawn, not only its number.
        if (!c.refusal.is_null()) EXPECT_EQ(text(row("name_lbl_", 1)), "吕布");
    }
    runMainScene();
    server->clearReplies();
    ASSERT_NE(openPage(), nullptr);
    reply("worldarena", "get_rank_list", json{{"status", 2}});
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/next_btn"));
    settle();
    EXPECT_TRUE(hinted("warena_level_not_enough"));
}

TEST_F(Page, BuyButtonHiddenForLifeWithoutTimes) {
    json data = worldReply("worldarena", "arena");
    // Without times in the info record the label falls back to 0 and the buy button is hidden.
    data["info"].erase("times");
    CrossServerRankLayer* s = openPage(data);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(shown("CrossServerRankLayer/buy_btn"));
    EXPECT_EQ(text("CrossServerRankLayer/times_lbl"), "0");
    // Turning the page redraws the rows and must not bring the button back.
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/next_btn"));
    settle();
    EXPECT_EQ(s->page(), 2);
    EXPECT_FALSE(shown("CrossServerRankLayer/buy_btn"));
}

TEST_F(Page, ChallengeUpdatesTheAttemptsAndLeavesNoMark) {
    CrossServerRankLayer* s = openPage();
    ASSERT_NE(s, nullptr);
    // The check further down expects this weak reference to be expired, which proves something
    // only if nothing from before is left in it.
    gameData.COMBAT_UPDATA_LAYER.reset();
    ASSERT_TRUE(harness->tap(row("action_btn_", 2)));
    settle();
    EXPECT_EQ(lastField("worldarena", "pk", "touid"), "70002");
    EXPECT_EQ(lastField("worldarena", "pk", "serverid"), "102");
    EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ(jsonStr(jsonGet(*gameData.COMBAT_INFO, "info"), "battle_type"), "worldarena_pk");
    EXPECT_TRUE(gameData.COMBAT_UPDATA_LAYER.expired());
    // The sample player starts with 3 attempts; the fight's reply brings 2, and both the layer's
    // data and its label have to follow.
    EXPECT_EQ(jsonInt(jsonGet(s->data(), "info"), "times"), 2);
    // Searched from the layer itself, because scene() is the battle now and the page lies in the
    // scene beneath it.
    auto* times = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(s, "times_lbl"));
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->getString(), "2");
    engine::Director::instance().popScene();
    settle(2);
    // After the battle and a page turn the attempts stay the fight's.
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/next_btn"));
    settle();
    // The page turn must not bring back the 3 attempts the page was opened with.
    EXPECT_EQ(text("CrossServerRankLayer/times_lbl"), "2");
}

TEST_F(Page, OneBetOnAShortPage) {
    // Both rows can take a bet at first, so the test can see that placing one closes the other.
    // Two rows also leave three of the five row places empty.
    json page = pageOf(json::array({json{{"uid", 71}, {"serverid", 5}, {"rank", 11}, {"bet", 1}},
                                    json{{"uid", 72}, {"serverid", 6}, {"rank", 12}, {"bet", 1}}}));
    CrossServerRankLayer* s = openPage();
    ASSERT_NE(s, nullptr);
    reply("worldarena", "get_rank_list", page);
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/next_btn"));
    settle();
    for (int i = 3; i <= 5; ++i) {
        EXPECT_FALSE(shown(row("action_btn_", i))) << i;
        EXPECT_FALSE(shown(row("name_lbl_", i))) << i;
    }
    ASSERT_TRUE(harness->tap(row("action_btn_", 2)));
    settle();
    ASSERT_NE(dialog("bet_confirm"), nullptr);
    // The tap alone must not spend the bet; only the event fired next, standing for the player's
    // yes, sends it.
    EXPECT_EQ(sent("worldarena", "bet"), 0u);
    Global::baseMgr->applyFn(CrossServerRankLayer::kBetEvent);
    settle();
    // uid 72 and server 6 belong to the second row, so the page has remembered which row was
    // tapped while the dialog was open.
    EXPECT_EQ(lastField("worldarena", "bet", "touid"), "72");
    EXPECT_EQ(lastField("worldarena", "bet", "serverid"), "6");
    EXPECT_TRUE(showsFrame(row("action_btn_", 2), "yiya.png"));
    EXPECT_TRUE(shown(row("action_btn_", 2)));
    // The placed bet stays visible as a mark but can't be tapped again, while the other row loses
    // its button altogether.
    EXPECT_FALSE(enabled(row("action_btn_", 2)));
    EXPECT_FALSE(shown(row("action_btn_", 1)));
    const json& list = jsonPath(s->data(), {"rank", "list"});
    // Placing the bet rewrites the rows: the one not chosen goes from 1 to 0, the chosen one from
    // 1 to 2.
    EXPECT_EQ(jsonInt(list[0], "bet"), 0);
    EXPECT_EQ(jsonInt(list[1], "bet"), 2);
    // The page draws five places from two rows. Indexing a non-const json array past its end would
    // grow it, so the size shows that neither drawing nor betting added empty rows.
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(Page, AKeyedListOfRowsIsAPageToo) {
    json data = worldReply("worldarena", "arena");
    // Each element is a pair that begins with a string, so nlohmann json builds an object with the
    // keys 1 and 2 here, not an array. Both rows are copied before the assignment replaces the old
    // list.
    data["rank"]["list"] = {{"1", data["rank"]["list"][0]}, {"2", data["rank"]["list"][1]}};
    CrossServerRankLayer* s = openPage(data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(row("name_lbl_", 2)), "关羽");
    EXPECT_FALSE(shown(row("name_lbl_", 3)));
    // A bet has to find and rewrite its row in the keyed form as well, not only draw it.
    ASSERT_TRUE(harness->tap(row("action_btn_", 1)));
    settle();
    Global::baseMgr->applyFn(CrossServerRankLayer::kBetEvent);
    settle();
    EXPECT_TRUE(showsFrame(row("action_btn_", 1), "yiya.png"));
}

TEST_F(Page, ABetConfirmedAfterThePageClosedSendsNothing) {
    CrossServerRankLayer* s = openPage();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap(row("action_btn_", 1)));
    settle();
    ASSERT_NE(dialog("bet_confirm"), nullptr);
    // The dialog is a child of the scene, not of the page, so removing the page does not take it
    // along and the player could still say yes. The layer may be freed here, so s is not used
    // below.
    s->removeFromParent();
    settle();
    Global::baseMgr->applyFn(CrossServerRankLayer::kBetEvent);
    // The purchase event was never offered in this test, but a closed page must not react to it
    // either.
    Global::baseMgr->applyFn(CrossServerRankLayer::kBuyEvent);
    settle();
    EXPECT_EQ(sent("worldarena", "bet"), 0u);
    EXPECT_EQ(sent("worldarena", "buytimes"), 0u);
}

TEST_F(Page, BuyingAttemptsKeepsThePrice) {
    int golds = 0;
    json gold;
    count("updataGold", golds, gold);
    CrossServerRankLayer* s = openPage();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/buy_btn"));
    settle();
    ASSERT_NE(dialog("ConfirmDialog"), nullptr);
    // This flag follows the dialog: set while it is open, cleared at the end of the test when the
    // dialog is removed.
    EXPECT_TRUE(s->Dialog);
    EXPECT_EQ(confirmText("cost_gold"), "50");
    EXPECT_EQ(confirmText("buy_left"), StringTable::fill(STRING.text("today_last_times"), {"3"}));
    // Round 1 answers with 899 gold and 4 attempts, round 2 with 898 and 5. The dialog stays open
    // between them, so the second purchase needs no new tap on the buy button.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        reply("worldarena", "buytimes", json{{"status", 1}, {"gold", 900 - round}, {"times", 3 + round}});
        Global::baseMgr->applyFn(CrossServerRankLayer::kBuyEvent);
        settle();
        ASSERT_NE(dialog("ConfirmDialog"), nullptr);
        // One gold event for each purchase; a listener registered twice would show here as a
        // higher count.
        EXPECT_EQ(golds, round);
        EXPECT_EQ(jsonToInt(gold), 900 - round);
        EXPECT_EQ(text("CrossServerRankLayer/times_lbl"), std::to_string(3 + round));
        EXPECT_EQ(confirmText("buy_left"), StringTable::fill(STRING.text("today_last_times"), {std::to_string(3 + round)}));
        // The reply names no price, so the dialog must go on showing the one it was opened with.
        EXPECT_EQ(confirmText("cost_gold"), "50");
    }
    dialog("ConfirmDialog")->removeFromParent();
    EXPECT_FALSE(s->Dialog);
}

TEST_F(Page, Refusals) {
    struct Case {
        const char* method;  // of worldarena
        Outcome outcome;
    };
    // The same status means different things per method: 2 hints at the level for pk, but at
    // missing gold for buytimes. That is why each method has its own rows, each with one unlisted
    // status that must fall back to a general hint. An empty hint means that the test expects no
    // particular text.
    const Case cases[] = {
        {"pk", {"pk: level", json{{"status", 2}}, {}, "warena_level_not_enough"}},
        {"pk", {"pk: top 3", json{{"status", -1}}, {}, "warena_fail_get_top3"}},
        {"pk", {"pk: not listed", json{{"status", -2}}, {}, "warena_member_not_in_ranklist"}},
        {"pk", {"pk: no attempts", json{{"status", -3}}, {}, "warena_times_not_enough"}},
        {"pk", {"pk: user", json{{"status", -4}}, {}, "warena_cannot_get_userinfo"}},
        {"pk", {"pk: times", json{{"status", -5}}, {}, "warena_reduce_times_error"}},
        {"pk", {"pk: rank", json{{"status", -6}}, {}, "warena_update_rank_error"}},
        {"pk", {"pk: rank data", json{{"status", -7}}, {}, "warena_fail_get_rankdata"}},
        {"pk", {"pk: -10", json{{"status", -10}}, {}, "warena_level_not_enough_for_bet"}},
        {"pk", {"pk: other", json{{"status", 9}}, {}, "warena_not_open"}},
        {"pk", {"pk: unreadable", nullptr, standin::Fault::NotJson, ""}},
        {"pk", {"pk: transport", nullptr, standin::Fault::HttpError, ""}},
        {"bet", {"bet: level", json{{"status", 2}}, {}, "warena_level_not_enough_for_bet"}},
        {"bet", {"bet: placed", json{{"status", 3}}, {}, "warena_have_bet"}},
        {"bet", {"bet: not listed", json{{"status", -1}}, {}, "warena_member_not_in_ranklist_for_bet"}},
        {"bet", {"bet: cache", json{{"status", -2}}, {}, "warena_cache_is_not_cleaned"}},
        {"bet", {"bet: target", json{{"status", -3}}, {}, "warena_fail_get_yazhu_target"}},
        {"bet", {"bet: updating", json{{"status", -10}}, {}, "warena_rank_updating"}},
        {"bet", {"bet: other", json{{"status", 0}}, {}, "warena_bet_error"}},
        {"bet", {"bet: transport", nullptr, standin::Fault::HttpError, ""}},
        {"buytimes", {"buy: gold", json{{"status", 2}}, {}, "warena_no_gold_for_buy_times"}},
        {"buytimes", {"buy: top 3", json{{"status", -1}}, {}, "warena_not_in_top3_for_buy_times"}},
        {"buytimes", {"buy: reduce", json{{"status", -2}}, {}, "warena_reduce_gold_error"}},
        {"buytimes", {"buy: add", json{{"status", -3}}, {}, "warena_add_times_error"}},
        {"buytimes", {"buy: updating", json{{"status", -10}}, {}, "warena_rank_updating"}},
        {"buytimes", {"buy: other", json{{"status", 4}}, {}, "warena_buytimes_error"}},
        {"buytimes", {"buy: unreadable", nullptr, standin::Fault::NotJson, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.what);
        runMainScene();
        server->clearReplies();
        // Emptied first, so that an empty value after the refusal proves that no fight was stored.
        gameData.COMBAT_INFO.reset();
        int golds = 0;
        json gold;
        count("updataGold", golds, gold);
        CrossServerRankLayer* s = openPage();
        ASSERT_NE(s, nullptr);
        answer("worldarena", c.method, c.outcome);
        const std::string m = c.method;
        // A challenge goes out with the tap on row 2. The bet on row 1 and the purchase each need
        // their dialog opened first and then the event that confirms it.
        if (m == "pk") {
            ASSERT_TRUE(harness->tap(row("action_btn_", 2)));
        } else if (m == "bet") {
            ASSERT_TRUE(harness->tap(row("action_btn_", 1)));
            settle();
            Global::baseMgr->applyFn(CrossServerRankLayer::kBetEvent);
        } else {
            ASSERT_TRUE(harness->tap("CrossServerRankLayer/buy_btn"));
            settle();
            Global::baseMgr->applyFn(CrossServerRankLayer::kBuyEvent);
        }
        settle(20);
        // Comparing the pointer shows that the same layer is still up, neither closed nor opened
        // anew.
        EXPECT_EQ(screen(), s);
        EXPECT_FALSE(gameData.COMBAT_INFO);
        EXPECT_EQ(golds, 0);
        if (!c.outcome.hint.empty()) EXPECT_TRUE(hinted(c.outcome.hint));
        // The attempts must still be 3, even though the refused request was a challenge or a
        // purchase.
        EXPECT_EQ(jsonInt(jsonGet(s->data(), "info"), "times"), 3);
        // Row 1 still offers its bet, so a refused bet has not been marked as placed.
        EXPECT_TRUE(showsFrame(row("action_btn_", 1), "yaya.png"));
        if (m == "buytimes") EXPECT_NE(dialog("ConfirmDialog"), nullptr);  // stays open
        if (auto* d = dialog("ConfirmDialog")) d->removeFromParent();
    }
}

TEST_F(Page, ReportsAndTheirReplays) {
    CrossServerRankLayer* s = openPage();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(node("CrossServerRankLayer/report_5"), nullptr);
    // Dead while the panel is hidden.
    tapAt(centreOf("CrossServerRankLayer/report_1/replay_btn"));
    // The lines exist before the panel is shown, so a touch at a hidden button's place must not
    // start a replay.
    EXPECT_EQ(sent("worldarena", "get_report_info"), 0u);
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/report_btn"));
    settle();
    EXPECT_TRUE(s->reportsShown());
    // The button's picture tells the panel's state: sqzb.png while the reports are shown, txzb.png
    // while they are hidden.
    EXPECT_TRUE(showsFrame("CrossServerRankLayer/report_btn", "sqzb.png"));
    // The first lowest; a win in green, a loss in red.
    EXPECT_LT(node("CrossServerRankLayer/report_1")->getPosition().y, node("CrossServerRankLayer/report_2")->getPosition().y);
    // Each line is built from numbered pieces, of which the first is the server and the sixth the
    // result, which has its own colour.
    EXPECT_EQ(text("CrossServerRankLayer/report_1/line/piece_1"), "【白虎1" + STRING.text("fu") + "】");
    EXPECT_EQ(text("CrossServerRankLayer/report_1/line/piece_6"), STRING.text("win") + STRING.text("le") + "!");
    EXPECT_EQ(text("CrossServerRankLayer/report_2/line/piece_6"), STRING.text("fail") + STRING.text("le") + "!");
    EXPECT_GT(textColor("CrossServerRankLayer/report_1/line/piece_6").g, 150);
    EXPECT_GT(textColor("CrossServerRankLayer/report_2/line/piece_6").r, 150);
    harness->run(0.5f);
    screenshot("cross_server_reports", "cross-screens");
    // The button stays in reach over the shown panel.
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/report_btn"));
    settle();
    EXPECT_FALSE(s->reportsShown());
    EXPECT_TRUE(showsFrame("CrossServerRankLayer/report_btn", "txzb.png"));
    tapAt(centreOf("CrossServerRankLayer/report_btn"));
    EXPECT_TRUE(s->reportsShown());
    ASSERT_TRUE(harness->tap("CrossServerRankLayer/report_2/replay_btn"));
    settle();
    // 902 is the id of the second report in the list, so the request takes it from the report, not
    // from the line's number.
    EXPECT_EQ(lastField("worldarena", "get_report_info", "id"), "902");
    EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
}

TEST_F(Page, RefusedReportListsAndReplays) {
    struct Case {
        bool list;  // the list refused; else the replay
        Outcome outcome;
    };
    const Case cases[] = {
        {true, {"list: none", json{{"status", -1}}, {}, "warena_no_battle_log"}},
        {true, {"list: updating", json{{"status", -10}}, {}, "warena_rank_updating"}},
        {true, {"list: level", json{{"status", 2}}, {}, "warena_level_not_enough"}},
        {true, {"list: other", json{{"status", 0}}, {}, "warena_not_open"}},
        {false, {"replay: gone", json{{"status", -1}}, {}, "warena_battle_log_not_exist"}},
        {false, {"replay: updating", json{{"status", -10}}, {}, "warena_rank_updating"}},
        {false, {"replay: other", json{{"status", 3}}, {}, "warena_not_open"}},
        {false, {"replay: transport", nullptr, standin::Fault::HttpError, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.what);
        runMainScene();
        server->clearReplies();
        gameData.COMBAT_INFO.reset();
        // The list is requested during openPage(), so its refusal has to be in place before that
        // call.
        if (c.list) answer("worldarena", "get_report_list", c.outcome);
        CrossServerRankLayer* s = openPage();
        ASSERT_NE(s, nullptr);
        if (c.list) {
            EXPECT_TRUE(hinted(c.outcome.hint));
            // A refused list builds no lines at all, so there is nothing to replay and the case
            // ends here.
            EXPECT_EQ(node("CrossServerRankLayer/report_1"), nullptr);
            continue;
        }
        // The replay cases need a good list to tap on, so only the replay's own request is
        // refused, after the page has opened.
        answer("worldarena", "get_report_info", c.outcome);
        ASSERT_TRUE(harness->tap("CrossServerRankLayer/report_btn"));
        settle();
        ASSERT_TRUE(harness->tap("CrossServerRankLayer/report_1/replay_btn"));
        settle(20);
        if (!c.outcome.hint.empty()) EXPECT_TRUE(hinted(c.outcome.hint));
        EXPECT_EQ(screen(), s);
        EXPECT_FALSE(gameData.COMBAT_INFO);
    }
}

TEST_F(Page, StoreAndArenaCloseThePageFirst) {
    for (const char* button : {"store_btn", "arena_btn"}) {
        SCOPED_TRACE(button);
        runMainScene();
        ASSERT_NE(openPage(), nullptr);
        ASSERT_TRUE(harness->tap("CrossServerRankLayer/" + std::string(button)));
        settle();
        harness->run(0.5f);
        // The entry stays under the store, but this page must be gone in both cases before the
        // next layer is looked for.
        EXPECT_EQ(screen(), nullptr);
        EXPECT_NE(node(std::string(button) == "store_btn" ? "CrossServerStoreLayer" : "ArenaLayer"), nullptr);
    }
}

// No reply is overridden here, so the pictures need no data of their own.
TEST_F(Page, PicturesAtBothShapes) {
    picturesOnDevices("cross-screens", "CrossServerRankLayer", [this] { ui().openui("cross_server_main"); });
}

}  // namespace
