// The general task's checkpoint list over the entry screen: the rows of a page, the wager marks,
// the attack with and without a wager, both attempt counters after a fight, the past fights,
// paging and its guards, the refresh after a fight, buying, the rules page and closing.
#include "generaltask/GeneralTaskFixture.h"

#include "combat/CombatScene.h"
#include "dialog/CommonDialog.h"
#include "dialog/StrategyDialog.h"
#include "ui/generalTask/GeneralTaskBetLayer.h"

namespace {

class GeneralTaskList : public GeneralTaskFixture {
protected:
    engine::Vec2 mark(int m) const { return generalTask::markPoint(m); }
    CommonDialog* wager() const { return dynamic_cast<CommonDialog*>(node("CommonDialog")); }
    // Builds a page reply whose ids and names carry the page: page 7, row 1 has id 71 and the name
    // 关71. Row 1 is marked as passed, and rows above openRows are locked.
    json page(int p, int rows, int openRows, long long perpage = 4) const {
        json list = json::array();
        for (int r = 1; r <= rows; ++r)
            list.push_back({{"id", p * 10 + r}, {"name", "关" + std::to_string(p * 10 + r)}, {"soul", 10 * r}, {"avatar", 20 + r},
                            {"level", 40 + r}, {"open", r <= openRows ? 1 : 0}, {"pass", r == 1 ? 1 : 0}});
        return {{"status", 1}, {"page", p}, {"perpage", perpage}, {"price", {{"1", 10}, {"2", 30}}}, {"list", list}};
    }
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on, so its own
    // checks still have to hold up.
    void fight(int row) {
        ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/atk_btn_" + std::to_string(row)));
        settle();
    }
};

TEST_F(GeneralTaskList, DrawsThePageItWasGiven) {
    GeneralTaskSelectDialog* l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(entry()->Dialog);
    // The opening request asked for page 0, and the world's reply says 2; the list takes its
    // number from that reply.
    EXPECT_EQ(l->page(), 2);
    EXPECT_EQ(text("GeneralTaskSelectDialog/page_lbl"), "2");
    EXPECT_EQ(text("GeneralTaskSelectDialog/tims_ch"), "5");
    EXPECT_EQ(text("GeneralTaskSelectDialog/cp_title_1"), STRING.text("guanqia") + "31" + STRING.text("colon") + "华容道");
    EXPECT_EQ(text("GeneralTaskSelectDialog/cp_price2_2"), STRING.text("ID_87") + "30");
    EXPECT_EQ(text("GeneralTaskSelectDialog/cp_soul_2"), STRING.text("soul") + "+30");
    EXPECT_NE(node("GeneralTaskSelectDialog/row_1/cp_avatar_1/cp_done_1"), nullptr);
    // Row 3 is locked: no buttons, the grey cover, its marks not choosable.
    EXPECT_FALSE(shown("GeneralTaskSelectDialog/atk_btn_3"));
    EXPECT_FALSE(shown("GeneralTaskSelectDialog/report_btn_3"));
    EXPECT_NE(node("GeneralTaskSelectDialog/row_3/cover_grey_3"), nullptr);
    EXPECT_NE(node("GeneralTaskSelectDialog/row_3/cp_avatar_3/cp_lock_3"), nullptr);
    // Marks come in pairs, 2r - 1 and 2r for row r, so mark 5 is the upper one of locked row 3.
    tapAt(mark(5));
    EXPECT_EQ(l->markID(), 0);
    EXPECT_FALSE(shown("GeneralTaskSelectDialog/mark_sp"));
    // The tap is 20 and 10 points off the centre and still chooses mark 3, but the marker sprite
    // is placed on the mark's own point.
    tapAt(mark(3) + engine::Vec2{20, 10});
    EXPECT_EQ(l->markID(), 3);
    EXPECT_TRUE(shown("GeneralTaskSelectDialog/mark_sp"));
    EXPECT_EQ(at("GeneralTaskSelectDialog/mark_sp"), mark(3));
    screenshot("generaltask_list_with_mark", "generaltask-screens");
    // The entry takes no touch while the list is up.
    drag(slot(3), kTarget);
    // Hero 1, chosen by openList, is still the choice: the drag of hero 3 did not get through the
    // list.
    EXPECT_EQ(entry()->selectedSlot(), 1);
}

TEST_F(GeneralTaskList, ShortPagesHideTheirRowsAndMarks) {
    for (int rows : {0, 1, 2}) {
        SCOPED_TRACE(rows);
        runMainScene();
        GeneralTaskSelectDialog* l = openList(1, page(1, rows, rows));
        ASSERT_NE(l, nullptr);
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(shown("GeneralTaskSelectDialog/row_" + std::to_string(r)), r <= rows) << r;
        for (int m = 1; m <= 6; ++m) {
            tapAt(mark(m));
            // Tapping a mark of a hidden row leaves the last choice standing. With one row, marks
            // 1 and 2 can be chosen, and taps on 3 to 6 leave the id at 2.
            EXPECT_EQ(l->markID() == m, m <= 2 * rows) << m;
        }
    }
    // A keyed list stops at its first gap.
    runMainScene();
    json keyed = page(1, 3, 3);
    // With keys "1" and "3" the reading ends at the absent "2", so the entry under "3" is not
    // shown although it is there.
    keyed["list"] = json{{"1", keyed["list"][0]}, {"3", keyed["list"][2]}};
    ASSERT_NE(openList(1, keyed), nullptr);
    EXPECT_TRUE(shown("GeneralTaskSelectDialog/row_1"));
    EXPECT_FALSE(shown("GeneralTaskSelectDialog/row_2"));
    EXPECT_FALSE(shown("GeneralTaskSelectDialog/row_3"));
}

TEST_F(GeneralTaskList, AttackCarriesTheWagerOfItsOwnRow) {
    struct Case {
        const char* what;
        int mark;  // 0: none chosen
        int row;
        int type;
    };
    // The type is 1 for a row's upper mark, 2 for its lower one and 0 for no wager. Mark 4 is the
    // lower mark of row 2, hence type 2; mark 1 belongs to row 1, so attacking row 2 with it
    // carries no wager.
    const Case cases[] = {
        {"no mark", 0, 1, 0},
        {"the row's upper mark", 1, 1, 1},
        {"the row's lower mark", 4, 2, 2},
        {"a mark on another row", 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // The request log would otherwise still hold the earlier case's attack and spoil the exact
        // count below.
        server->clearRequests();
        // Hero 2 is chosen here, which is why the attack is expected to carry gid 102.
        ASSERT_NE(openList(2), nullptr);
        if (c.mark) tapAt(mark(c.mark));
        fight(c.row);
        if (c.type) {
            ASSERT_NE(wager(), nullptr);
            EXPECT_EQ(wager()->getLocalZOrder(), 100);
            // The question names the price of the chosen type, 10 for the upper mark and 30 for
            // the lower, and the attack is not sent until it is answered.
            EXPECT_EQ(wager()->text->getString(),
                      StringTable::fill(STRING.text("cost_diamond_confirm"), {c.type == 1 ? "10" : "30"}));
            EXPECT_EQ(sent("generaltask", "action"), 0u);
            // Cancel first: nothing is sent.
            ASSERT_TRUE(harness->tap("CommonDialog/left_btn") || harness->tap("left_btn"));
            settle();
            EXPECT_EQ(wager(), nullptr);
            EXPECT_EQ(sent("generaltask", "action"), 0u);
            // Cancelling keeps the mark, so the second attack asks the same question again and can
            // be confirmed this time.
            fight(c.row);
            ASSERT_TRUE(harness->tap("CommonDialog/right_btn") || harness->tap("right_btn"));
            settle();
        } else {
            EXPECT_EQ(wager(), nullptr);
        }
        // One request in all: the cancelled attempt sent none and the confirmed one was not
        // doubled.
        ASSERT_EQ(sent("generaltask", "action"), 1u);
        EXPECT_EQ(sentField("generaltask", "action", "type"), std::to_string(c.type));
        EXPECT_EQ(sentField("generaltask", "action", "gid"), "102");
        EXPECT_EQ(sentField("generaltask", "action", "id"), std::to_string(30 + c.row));
        EXPECT_EQ(sentField("generaltask", "action", "mybattle_type"), "generaltask_action");
    }
}

TEST_F(GeneralTaskList, AFightUpdatesBothCountersAndComesBackToTheSamePage) {
    GeneralTaskSelectDialog* l = openList();
    ASSERT_NE(l, nullptr);
    int hud = 0;
    // Takes over the general gold event just to count it; the entry must learn of the new gold by
    // another way.
    Global::baseMgr->registerFn("updataGold", [&hud] { ++hud; });
    tapAt(mark(3));
    server->clearRequests();
    fight(2);
    ASSERT_TRUE(harness->tap("CommonDialog/right_btn") || harness->tap("right_btn"));
    settle();
    EXPECT_NE(dynamic_cast<CombatScene*>(scene()), nullptr);
    // The list leaves itself here before the fight, so that the result can find the screen to
    // refresh. The field is a weak pointer and does not keep the list alive.
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock().get(), l);
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ(jsonStr(jsonGet(*gameData.COMBAT_INFO, "info"), "battle_type"), "generaltask_action");
    // The HUD's diamonds are not told; the entry's counters are.
    EXPECT_EQ(hud, 0);
    // Popping the combat scene brings back the one beneath, with the list and the entry still
    // open.
    engine::Director::instance().popScene();
    harness->step(1.0f / 60);
    // One attempt is spent, 5 to 4, and the list's label, the entry's label and the entry's data
    // all have to agree on it.
    EXPECT_EQ(text("GeneralTaskSelectDialog/tims_ch"), "4");
    EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), "4");
    EXPECT_EQ(jsonInt(entry()->data(), "number"), 4);
    EXPECT_EQ(text("GeneralTaskEnterLayer/gold_str"), "880");
    EXPECT_EQ(text("GeneralTaskEnterLayer/soul_str"), "1520");
    // Back from the result: the same page, fresh.
    reply("generaltask", "get_list", page(7, 3, 3));
    // Locking gives a shared pointer that holds the list through the refresh, so the field can be
    // cleared before the call.
    auto mark2 = gameData.COMBAT_UPDATA_LAYER.lock();
    gameData.COMBAT_UPDATA_LAYER.reset();
    ASSERT_NE(dynamic_cast<RefreshableScreen*>(mark2.get()), nullptr);
    dynamic_cast<RefreshableScreen*>(mark2.get())->updataLayer(json());
    settle();
    // The refresh asks again for the page being shown. The number 7 in the reply is ignored and
    // page() stays 2, while the new title with 71 proves that the rows were replaced.
    EXPECT_EQ(sentField("generaltask", "get_list", "p"), "2");
    EXPECT_EQ(l->page(), 2);
    EXPECT_EQ(text("GeneralTaskSelectDialog/cp_title_1"), STRING.text("guanqia") + "71" + STRING.text("colon") + "关71");
    // The mark chosen before the fight survives the refresh.
    EXPECT_EQ(l->markID(), 3);
    EXPECT_TRUE(entry()->Dialog);
}

TEST_F(GeneralTaskList, AttackRefusalsChangeNoCounter) {
    struct Case {
        json reply;
        const char* hint;
    };
    // A status of 2 has no hint of its own and shares the one of -8, so an unknown status is
    // treated as a refusal and opens no fight.
    const Case cases[] = {{json{{"status", -1}}, "hero_gate_close"},  {json{{"status", -4}}, "get_checkpoints_info_fail"},
                          {json{{"status", -7}}, "times_not_enough"}, {json{{"status", -8}}, "gold_bet_not_enough"},
                          {json{{"status", 2}}, "gold_bet_not_enough"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        runMainScene();
        ASSERT_NE(openList(), nullptr);
        reply("generaltask", "action", c.reply);
        // No mark has been tapped, so the attack goes out at once, without the wager question.
        fight(1);
        EXPECT_TRUE(hinted(c.hint));
        EXPECT_EQ(dynamic_cast<CombatScene*>(scene()), nullptr);
        EXPECT_EQ(text("GeneralTaskSelectDialog/tims_ch"), "5");
        EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), "5");
    }
}

TEST_F(GeneralTaskList, PagingAndItsGuards) {
    struct Case {
        const char* what;
        long long page, perpage;
        const char* button;
        const char* sends;  // the page asked for; nullptr: nothing sent
    };
    // perpage works as the number of pages here: with 4, Last on page 1 asks for page 4, and Next
    // on page 4 sends nothing.
    const Case cases[] = {
        {"previous on page 1", 1, 4, "prev_btn", nullptr},  {"first on page 1", 1, 4, "first_btn", nullptr},
        {"next on the last", 4, 4, "next_btn", nullptr},    {"last on the last", 4, 4, "last_btn", nullptr},
        {"previous", 3, 4, "prev_btn", "2"},                {"first", 3, 4, "first_btn", "1"},
        {"next", 1, 4, "next_btn", "2"},                    {"last", 1, 4, "last_btn", "4"},
        {"a page count sent as text", 4, 0, "next_btn", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        json first = page(int(c.page), 3, 3, c.perpage);
        // A perpage of 0 in the table is a signal to send the count as the text "4". Read as a
        // number it makes page 4 the last, so Next must stay silent.
        if (c.perpage == 0) first["perpage"] = "4";
        GeneralTaskSelectDialog* l = openList(1, first);
        ASSERT_NE(l, nullptr);
        tapAt(mark(3));
        server->clearRequests();
        // The reply calls itself page 9 on purpose, to show that the list keeps the number it
        // asked for. Its two rows keep row 2, where mark 3 sits, and hide row 3.
        reply("generaltask", "get_list", page(9, 2, 2));
        ASSERT_TRUE(harness->tap(std::string("GeneralTaskSelectDialog/") + c.button));
        settle();
        // At either end the guard works before the network: no request goes out and the page does
        // not change.
        if (!c.sends) {
            EXPECT_EQ(sent("generaltask", "get_list"), 0u);
            EXPECT_EQ(l->page(), c.page);
            continue;
        }
        EXPECT_EQ(sentField("generaltask", "get_list", "p"), c.sends);
        EXPECT_EQ(l->page(), std::stoll(c.sends));
        // The mark stays on row 2 of the new page.
        EXPECT_EQ(l->markID(), 3);
        EXPECT_TRUE(shown("GeneralTaskSelectDialog/mark_sp"));
        EXPECT_FALSE(shown("GeneralTaskSelectDialog/row_3"));
    }
}

TEST_F(GeneralTaskList, APageRefusalKeepsThePage) {
    for (const json& r : {json{{"status", -1}}, json{{"status", 5}}}) {
        runMainScene();
        // Drops the refusal set in the previous round, which would otherwise answer the opening
        // request and leave no list to test.
        server->clearReplies();
        GeneralTaskSelectDialog* l = openList();
        ASSERT_NE(l, nullptr);
        // A copy, not a reference, so the comparison after the refusal is with the data as it was
        // before the tap.
        const json before = l->data();
        reply("generaltask", "get_list", r);
        ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/next_btn"));
        settle();
        EXPECT_TRUE(hinted(jsonInt(r, "status") == -1 ? "lv_to_low_to_func" : "can_not_buy_times_yet"));
        EXPECT_EQ(l->page(), 2);
        EXPECT_EQ(l->data(), before);
    }
}

TEST_F(GeneralTaskList, ReportsOpenWhateverTheReply) {
    // The second reply is a refusal that still carries a list. The dialog opens all the same, but
    // Image_3 is shown only with status 1.
    for (const json& r : {worldReply("generaltask", "get_report_list"), json{{"status", -2}, {"list", {{{"id", 1}}}}}}) {
        runMainScene();
        ASSERT_NE(openList(), nullptr);
        reply("generaltask", "get_report_list", r);
        ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/report_btn_2"));
        settle();
        // The request names the checkpoint of the tapped row: row 2 of the world's page has id 32
        // and the name 长坂坡.
        EXPECT_EQ(sentField("generaltask", "get_report_list", "id"), "32");
        EXPECT_EQ(sentField("generaltask", "get_report_list", "name"), "长坂坡");
        auto* d = dynamic_cast<StrategyDialog*>(node("StrategyDialog"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getLocalZOrder(), 20);
        EXPECT_EQ(shown("StrategyDialog/Image_3"), jsonInt(r, "status") == 1);
    }
}

TEST_F(GeneralTaskList, BuyingUpdatesBothCounters) {
    ASSERT_NE(openList(), nullptr);
    int golds = 0;
    json gold;
    // The general gold event is counted here, since a purchase announces its total through it,
    // unlike a fight.
    count("updataGold", golds, gold);
    ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/buy_btn"));
    settle();
    ASSERT_NE(confirmation(), nullptr);
    for (int round = 1; round <= 2; ++round) {
        // Round 1 answers with price 21, 6 attempts and 899 gold, round 2 with 22, 7 and 898. The
        // labels checked afterwards are those of round 2.
        reply("general_buy", "index", json{{"status", 1}, {"price", 20 + round}, {"times", 5 + round}, {"all_gold", 900 - round}});
        ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
        settle();
    }
    EXPECT_EQ(golds, 2);
    EXPECT_EQ(text("GeneralTaskSelectDialog/tims_ch"), "7");
    EXPECT_EQ(text("GeneralTaskEnterLayer/tims_ch"), "7");
    EXPECT_EQ(text("GeneralTaskEnterLayer/gold_str"), "898");
    EXPECT_EQ(confirmLabel("cost_gold"), "22");
    // The list's buy_num goes with it, and only while it is still the list's.
    ASSERT_TRUE(harness->tap("ConfirmDialog/close_btn"));
    harness->run(0.5f);
    ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/close"));
    harness->run(0.5f);
    EXPECT_EQ(list(), nullptr);
    EXPECT_FALSE(Global::baseMgr->isRegistered("buy_num"));
    // The flag must fall with the list, or the entry would go on refusing touches.
    EXPECT_FALSE(entry()->Dialog);
}

TEST_F(GeneralTaskList, RulesPageAndClosing) {
    ASSERT_NE(openList(), nullptr);
    ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/rule_btn"));
    harness->run(0.5f);
    ASSERT_NE(node("GeneralTaskBetLayer"), nullptr);
    // A tap on a mark under the rules page leaves the mark alone.
    tapAt(mark(1));
    // The id is still 0 because no mark was chosen before, so a tap that slipped through the rules
    // page would show up as 1.
    EXPECT_EQ(list()->markID(), 0);
    ASSERT_TRUE(harness->tap("GeneralTaskBetLayer/close"));
    harness->run(0.5f);
    EXPECT_EQ(node("GeneralTaskBetLayer"), nullptr);
    ASSERT_TRUE(harness->tap("GeneralTaskSelectDialog/close"));
    harness->run(0.5f);
    EXPECT_EQ(list(), nullptr);
    EXPECT_FALSE(entry()->Dialog);
    // The entry takes touches again.
    drag(kTarget, slot(1) + engine::Vec2{300, -300});
    // openList had put hero 1 on the target, so 0 means that the entry took this drag and cleared
    // the choice.
    EXPECT_EQ(entry()->selectedSlot(), 0);
}

}  // namespace
