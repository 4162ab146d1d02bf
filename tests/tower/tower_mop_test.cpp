// The tower's sweep and daily reward dialogs over the floor list: prices and their confirmation,
// the result rows, the attempts handed back to the floor list, the choice by its mark's box, the
// three claims, and the sweep confirmation's event shared with the stage sweep dialog.
#include "tower/TowerFixture.h"

#include "dialog/GkMopLayer.h"
#include "engine/ui/ListView.h"
#include "ui/tower/TowerMopLayer.h"
#include "ui/tower/TowerRewardLayer.h"

namespace {

// The lookups return null when the dialog isn't on the scene, which lets tests use them to check
// that it closed as well as that it opened.
class TowerMop : public TowerFixture {
protected:
    TowerMopLayer* mop() const { return dynamic_cast<TowerMopLayer*>(node("TowerMopLayer")); }
    TowerRewardLayer* reward() const { return dynamic_cast<TowerRewardLayer*>(node("TowerRewardLayer")); }
    // Goes the player's way, through the map and the floor list, then runs half a second of frames
    // before handing back the dialog. Returns null if the floor list didn't open, so callers
    // assert on the result.
    TowerMopLayer* openMop() {
        if (!openFloors()) return nullptr;
        harness->tap("tower_mission/mop_btn");
        settle();
        harness->run(0.5f);
        return mop();
    }
    TowerRewardLayer* openReward(std::optional<json> info = std::nullopt) {
        // The reply has to be in place before the button is tapped, because opening the dialog is
        // what asks for it.
        if (info) reply("tower", "reward_info", *info);
        if (!openFloors()) return nullptr;
        harness->tap("tower_mission/reward_btn");
        settle();
        harness->run(0.5f);
        return reward();
    }
    void tapMark(const std::string& layer, int n) {
        // Taps the position of the mark's centre instead of the named node, as tests also choose
        // marks that are hidden at that moment.
        harness->tap(engine::Harness::centerOf(node(layer + "/check_" + std::to_string(n))));
        settle();
    }
    size_t resultRows() const {
        auto* list = dynamic_cast<engine::ui::ListView*>(node("TowerMopLayer/train_list"));
        // Zero also stands for a dialog that isn't open.
        return list ? list->getItems().size() : 0;
    }
};

TEST_F(TowerMop, OpensWithTheFloorsPricesAndTheFirstChoice) {
    TowerMopLayer* m = openMop();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(lastField("tower", "get_mopup_price", "id"), "2004");
    EXPECT_EQ(m->check(), 1);
    EXPECT_TRUE(shown("TowerMopLayer/check_1"));
    EXPECT_FALSE(shown("TowerMopLayer/check_2"));
    EXPECT_EQ(text("TowerMopLayer/use3"), "50" + STRING.text("ID_21"));
    EXPECT_EQ(text("TowerMopLayer/num_3"), "50" + STRING.text("gold"));
    EXPECT_FALSE(shown("TowerMopLayer/remain_label"));
    EXPECT_TRUE(shown("TowerMopLayer/train_list"));
}

TEST_F(TowerMop, AFreeChoiceSweepsAtOnceAPricedOneAsksFirst) {
    ASSERT_NE(openMop(), nullptr);
    int golds = 0;
    // Counts the gold updates, so that a sweep is seen to announce its new gold exactly once.
    Global::baseMgr->registerFn("updataGold", [&](const json&) { ++golds; });
    // Choice 1 costs 0.
    ASSERT_TRUE(harness->tap("TowerMopLayer/btn"));
    settle();
    EXPECT_EQ(confirmation("mop_price"), nullptr);
    EXPECT_EQ(lastField("tower", "mop_up", "times"), "5");
    EXPECT_EQ(lastField("tower", "mop_up", "id"), "2004");
    EXPECT_EQ(golds, 1);
    // The floor list shows the attempts the sweep left.
    EXPECT_EQ(text("tower_mission/last_times"), "3");
    EXPECT_EQ(resultRows(), 1u);
    // The reply's prices from now on: choice 1 costs 5.
    EXPECT_EQ(text("TowerMopLayer/num_1"), "5" + STRING.text("gold"));
    // Choice 2, priced, is asked first, showing its price.
    tapMark("TowerMopLayer", 2);
    EXPECT_EQ(mop()->check(), 2);
    ASSERT_TRUE(harness->tap("TowerMopLayer/btn"));
    settle();
    ASSERT_NE(confirmation("mop_price"), nullptr);
    EXPECT_EQ(confirmLabel("mop_price", "mop_cost"), "15" + STRING.text("gold") + STRING.text("go_mop"));
    // Still the one request from the free sweep: nothing is sent while the confirmation waits for
    // an answer.
    EXPECT_EQ(sent("tower", "mop_up"), 1u);
    // The open confirmation keeps the choice it priced.
    tapMark("TowerMopLayer", 3);
    EXPECT_EQ(mop()->check(), 2);
    // The button is tried by its full path and then by its bare name. The second tap happens only
    // if the first found nothing, so the confirmation is answered once.
    ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn") || harness->tap("right_btn"));
    settle();
    EXPECT_EQ(confirmation("mop_price"), nullptr);
    EXPECT_EQ(lastField("tower", "mop_up", "times"), "10");
    // Results add up over sweeps instead of replacing each other.
    EXPECT_EQ(resultRows(), 2u);
    harness->run(0.6f);
    screenshot("tower_mop_two_rows", "tower-screens");
}

TEST_F(TowerMop, AResultRowShowsTheHeroSoulOnlyWhenOneWasGained) {
    ASSERT_NE(openMop(), nullptr);
    json gained = worldReply("tower", "mop_up");
    json none = gained;
    // Only the copy is changed: a soul entry with the amount 0 must hide the line just as if
    // nothing had been gained.
    none["info"]["hero_soul"] = json::object({{"num", 0}});
    for (const json& r : {gained, none}) {
        reply("tower", "mop_up", r);
        ASSERT_TRUE(harness->tap("TowerMopLayer/btn"));
        settle();
        // Whether a confirmation appears depends on the price at that moment. The first sweep is
        // free, but its reply raises choice 1 to 5, so the second one has to be confirmed.
        if (confirmation("mop_price")) {
            ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn") || harness->tap("right_btn"));
            settle();
        }
    }
    auto* list = dynamic_cast<engine::ui::ListView*>(node("TowerMopLayer/train_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    auto item = [&](size_t i) { return dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(list->getItems()[i].get(), "mop_item")); };
    EXPECT_TRUE(item(0)->isVisible());
    EXPECT_EQ(item(0)->getString(), "Lv.3 白虎魂*2");
    EXPECT_FALSE(item(1)->isVisible());
    auto* amount = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(list->getItems()[0].get(), "mop_player_amount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "+120");
    // This 120 is the green part of the text colour, not the amount checked above.
    EXPECT_EQ(amount->getTextColor().g, 120);
    // A third row overflows the list: the newest is scrolled into view at its bottom.
    ASSERT_TRUE(harness->tap("TowerMopLayer/btn"));
    settle();
    if (confirmation("mop_price")) {
        ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn") || harness->tap("right_btn"));
        settle();
    }
    ASSERT_EQ(list->getItems().size(), 3u);
    // Gives the scroll time to finish before the position is read.
    harness->run(0.6f);
    EXPECT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
    EXPECT_NEAR(list->getInnerContainerPosition().y, 0, 0.5f);
}

TEST_F(TowerMop, AHiddenMarksBoxChoosesIt) {
    ASSERT_NE(openMop(), nullptr);
    // The dialog opens on choice 1, so this order makes each tap land on a mark that is hidden at
    // the time, and the last one returns to the start. After each tap exactly one of the four
    // marks may be visible.
    for (int n : {4, 3, 1}) {
        EXPECT_FALSE(shown("TowerMopLayer/check_" + std::to_string(n)) && n != mop()->check());
        tapMark("TowerMopLayer", n);
        EXPECT_EQ(mop()->check(), n);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(shown("TowerMopLayer/check_" + std::to_string(k)), k == n) << n << " " << k;
    }
}

TEST_F(TowerMop, SweepRefusalsKeepTheDialogAndItsChoice) {
    struct Case {
        json reply;
        const char* hint;
    };
    // The first four statuses each have their own hint, while 42 stands for any status without one
    // and gets the general error.
    const Case cases[] = {{json{{"status", 2}}, "bag_is_full"},          {json{{"status", -5}}, "checkpoints_close"},
                          {json{{"status", -9}}, "deduct_gold_fail"},    {json{{"status", -12}}, "towerworld_get_price_fail"},
                          {json{{"status", 42}}, "undefined_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        runMainScene();
        ASSERT_NE(openMop(), nullptr);
        reply("tower", "mop_up", c.reply);
        // Choice 1 is free in the sample world, so this tap sends the request without a
        // confirmation in between. After the refusal the attempts are still 5, no row is added and
        // the choice stays.
        ASSERT_TRUE(harness->tap("TowerMopLayer/btn"));
        settle();
        EXPECT_TRUE(hinted(c.hint));
        ASSERT_NE(mop(), nullptr);
        EXPECT_EQ(resultRows(), 0u);
        EXPECT_EQ(text("tower_mission/last_times"), "5");
        EXPECT_EQ(mop()->check(), 1);
    }
}

TEST_F(TowerMop, TheSweepConfirmationOpenedLastOwnsItsEvent) {
    TowerMopLayer* tower = openMop();
    ASSERT_NE(tower, nullptr);
    // A priced choice is needed, because the free one would sweep at once and never open the
    // confirmation.
    tapMark("TowerMopLayer", 2);
    auto stage = GkMopLayer::create(json{{"id", 7}, {"s", 1}, {"l", 1}, {"mop_times", 1000}, {"diamond", {3, 3, 3, 3}}});
    scene()->addChild(stage, 10);
    settle();
    // Each dialog asks about its price in turn, the other one out of the taps' way; the last asked sweeps.
    auto ask = [&](const char* button, size_t towerSweeps, size_t stageSweeps) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(harness->tap(button));
        settle();
        ASSERT_TRUE(harness->tap("close_btn"));
        harness->run(0.5f);
        server->clearRequests();
        Global::baseMgr->applyFn("gk_mop");
        settle();
        EXPECT_EQ(sent("tower", "mop_up"), towerSweeps);
        EXPECT_EQ(sent("map_action", "index"), stageSweeps);
    };
    // The stage's sweeps leave it attempts enough to ask again.
    reply("map_action", "index", json{{"status", 1}, {"info", {{"mop_times", 1000}}}});
    // Hidden, the tower dialog stays on the scene, so a handler it left behind could still answer
    // the event; the expected 0 rules that out.
    tower->setVisible(false);
    ask("GkMopLayer/btn", 0, 1);
    tower->setVisible(true);
    // The test's handle keeps the stage dialog alive while it is off the scene, so the same object
    // can be added back below and must be able to take the event over again.
    stage->removeFromParent();
    ask("TowerMopLayer/btn", 1, 0);
    scene()->addChild(stage, 10);
    settle();
    ask("GkMopLayer/btn", 0, 1);
}

TEST_F(TowerMop, ClaimsByTheTickedOption) {
    struct Case {
        const char* what;
        std::vector<int> taps;  // marks tapped in order
        int type;
        const char* souls;
    };
    // At most one mark is ticked. Tapping another moves the tick, so {1, 2} ends as type 2, and
    // tapping the ticked one clears it, so {2, 2} ends as type 3, the claim without a tick. With a
    // base of 100, types 3, 1 and 2 pay one, two and three times that amount.
    const Case cases[] = {
        {"none ticked", {}, 3, "100"},
        {"normal", {1}, 1, "200"},
        {"best", {2}, 2, "300"},
        {"the tick moved", {1, 2}, 2, "300"},
        {"ticked then unticked", {2, 2}, 3, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearRequests();
        int golds = 0;
        json gold;
        // Registered again for each case, since the handler refers to counters that live only for
        // one turn of the loop.
        Global::baseMgr->registerFn("updataGold", [&](const json& g) {
            ++golds;
            gold = g;
        });
        TowerRewardLayer* r = openReward();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(text("TowerRewardLayer/name"), "青龙殿");
        EXPECT_EQ(text("TowerRewardLayer/base_reward"), "x100");
        EXPECT_EQ(text("TowerRewardLayer/best_times"), "3");
        for (int t : c.taps) tapMark("TowerRewardLayer", t);
        EXPECT_EQ(r->type(), c.type);
        EXPECT_EQ(shown("TowerRewardLayer/check_1"), c.type == 1);
        EXPECT_EQ(shown("TowerRewardLayer/check_2"), c.type == 2);
        if (c.type == 1) screenshot("tower_reward", "tower-screens");
        ASSERT_TRUE(harness->tap("TowerRewardLayer/get_btn"));
        settle();
        EXPECT_EQ(lastField("tower", "get_reward", "type"), std::to_string(c.type));
        EXPECT_EQ(golds, 1);
        EXPECT_EQ(jsonToInt(gold), 930);
        bool announced = false;
        // Looks through all the hints shown, because the soul message need not be the only one or
        // the last.
        for (const std::string& h : hintTexts()) announced |= h == StringTable::fill(STRING.text("get_soul"), {c.souls});
        EXPECT_TRUE(announced);
        EXPECT_EQ(reward(), nullptr);
    }
}

TEST_F(TowerMop, ARefusedClaimKeepsTheDialogAndItsTick) {
    // Status 2 has a hint of its own, for a reward already taken today; -1 falls to the general
    // error. Either way the dialog stays open with mark 2 ticked, so the player can try again
    // without choosing anew.
    for (const json& refusal : {json{{"status", 2}}, json{{"status", -1}}}) {
        runMainScene();
        ASSERT_NE(openReward(), nullptr);
        tapMark("TowerRewardLayer", 2);
        reply("tower", "get_reward", refusal);
        ASSERT_TRUE(harness->tap("TowerRewardLayer/get_btn"));
        settle();
        EXPECT_TRUE(hinted(jsonInt(refusal, "status") == 2 ? "today_had_receive" : "undefined_error"));
        ASSERT_NE(reward(), nullptr);
        EXPECT_EQ(reward()->type(), 2);
        EXPECT_TRUE(shown("TowerRewardLayer/check_2"));
    }
}

}  // namespace
