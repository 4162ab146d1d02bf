// The sweep dialog: the local check of sweeps left, priced rows behind a confirmation, the
// request's five fields, the seven steps of a success in order, and the refusals.
#include "StageFixture.h"
#include "base/SceneKit.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/GkMopLayer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

json record(const json& patch = json::object()) {
    json r = json::parse(fixtures::read("stage/sweep_record.json"));
    r.merge_patch(patch);
    return r;
}

// The patch goes into "info", so the status of the fixture stays as it is; record, by contrast,
// patches the top level.
json success(const json& infoPatch = json::object()) {
    json r = json::parse(fixtures::read("world/map_action/index.json"));
    r["info"].merge_patch(infoPatch);
    return r;
}

}  // namespace

class Sweep : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        for (const char* name : {"updataPower", "updataGold", "updataDailyTask", "zlupdataCombatNumber"})
            Global::baseMgr->registerFn(name, [this, name](const json* arg) {
                // The payload is copied at the moment of firing, and a call without an argument is
                // kept as a JSON null, so the tests can compare both order and content.
                events.push_back({name, arg ? *arg : json()});
            });
    }
    // Opening again replaces the pointer in mop but doesn't take the earlier dialog off the
    // screen. Tests that open one per round therefore call removeFromParent first, so that paths
    // such as "GkMopLayer/btn" lead to the new one.
    GkMopLayer* open(const json& r = record(), std::shared_ptr<DialogOwner> opener = nullptr) {
        mop = GkMopLayer::create(r, std::move(opener));
        add(mop);
        return mop.get();
    }
    // Rows count from 1 and ask for 5, 10, 50 and 100 sweeps. The tap goes to a point on the
    // screen, not to a node, so a dialog lying over the row can take it.
    void pick(int row) {
        harness->tap(engine::Harness::centerOf(node("GkMopLayer/check_" + std::to_string(row))));
        harness->step(1.0f / 60);
    }
    // For a free row the reply has been handled on return; for a priced one nothing has been sent
    // yet and the confirmation is waiting.
    void sweep() {
        tap("GkMopLayer/btn");
        settle();
    }
    // Looks among the direct children of main, since the confirmation is a sibling of the sweep
    // dialog and not inside it. The pointer isn't owned: fetch it anew after each settle.
    ConfirmDialog* confirmation() const {
        for (const auto& c : main->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get())) return d;
        return nullptr;
    }
    // A failed ASSERT leaves just this helper; the calling test carries on.
    void confirm() {
        ASSERT_TRUE(confirmation());
        harness->tap(confirmation()->right_btn.get());
        settle();
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }
    // A list that can't be found counts as 0, the same as an empty one.
    size_t entries() const {
        auto* list = dynamic_cast<engine::ui::ListView*>(node("GkMopLayer/result_list"));
        return list ? list->getItems().size() : 0;
    }

    // Shared ownership keeps check(), remainTimes() and record() usable even after the dialog has
    // left the scene.
    std::shared_ptr<GkMopLayer> mop;
    std::vector<std::pair<std::string, json>> events;
};

TEST_F(Sweep, SevenLeftSendsFiveRefusesTheRestThenTwoLeftRefusesFive) {
    open();
    EXPECT_EQ(textOf("GkMopLayer/remain_label"), StringTable::fill(STRING.text("remain_sweeping_times"), {"7"}));
    for (int row : {2, 3, 4}) {
        pick(row);
        EXPECT_EQ(mop->check(), row);
        sweep();
        EXPECT_EQ(hints().size(), 1u);
        EXPECT_EQ(hints().front(), STRING.text("sweeping_times_not"));
        EXPECT_EQ(hintZ(), GkMopLayer::kTooManyZ);
        // Rows 2 and 3 have a price in this record, so the absence of a confirmation shows that
        // the count is checked before the price.
        EXPECT_EQ(confirmation(), nullptr);
        clearPopups();
    }
    EXPECT_TRUE(sent("map_action", "index").empty());
    pick(1);
    sweep();
    ASSERT_EQ(sent("map_action", "index").size(), 1u);
    EXPECT_EQ(mop->remainTimes(), 2);
    EXPECT_EQ(textOf("GkMopLayer/remain_label"), StringTable::fill(STRING.text("remain_sweeping_times"), {"2"}));
    // Row 1 is still picked. It asks for 5 while 7 - 5 = 2 are left, so the request count stays at
    // 1.
    sweep();
    EXPECT_EQ(sent("map_action", "index").size(), 1u);
    EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("sweeping_times_not")});
}

TEST_F(Sweep, NoLimitShowsItsWordAndLetsEveryCountGo) {
    // -1 stands for no limit, and the zero prices let all four rows send without a confirmation.
    open(record({{"mop_times", -1}, {"diamond", {0, 0, 0, 0}}}));
    // ten_sub carries a new price for row 2; with the key removed, the zero prices hold for the
    // whole loop.
    server->setReply("map_action", "index", success({{"mop_times", -1}, {"ten_sub", nullptr}}).dump());
    EXPECT_EQ(textOf("GkMopLayer/remain_label"), StringTable::fill(STRING.text("remain_sweeping_times"), {STRING.text("ID_25")}));
    for (int row = 1; row <= 4; ++row) {
        pick(row);
        EXPECT_EQ(mop->check(), row);
        sweep();
        EXPECT_EQ(hints(), std::vector<std::string>{}) << row;
        EXPECT_EQ(mop->remainTimes(), -1);
    }
    const auto out = sent("map_action", "index");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(field(out[3], "times"), "100");
}

TEST_F(Sweep, AFreeRowSendsAtOnceAPricedRowOnlyAfterTheConfirmation) {
    open(record({{"mop_times", -1}}));
    server->setReply("map_action", "index", success({{"mop_times", -1}}).dump());
    sweep();
    ASSERT_EQ(sent("map_action", "index").size(), 1u);
    EXPECT_EQ(confirmation(), nullptr);

    pick(2);
    sweep();
    // Still the one request of the free row: the priced one waits for the answer.
    EXPECT_EQ(sent("map_action", "index").size(), 1u);
    ASSERT_TRUE(confirmation());
    EXPECT_EQ(confirmation()->getLocalZOrder(), GkMopLayer::kConfirmZ);
    confirm();
    ASSERT_EQ(sent("map_action", "index").size(), 2u);
    EXPECT_EQ(field(sent("map_action", "index")[1], "times"), "10");

    // Its close button sends nothing.
    sweep();
    ASSERT_TRUE(confirmation());
    harness->tap(confirmation()->close_btn.get());
    settle(30);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(sent("map_action", "index").size(), 2u);
}

TEST_F(Sweep, RowsTakeNoTapWhileTheConfirmationIsUp) {
    open(record({{"mop_times", -1}}));
    pick(3);
    sweep();
    ASSERT_TRUE(confirmation());
    // The tap lands on row 1 beneath the confirmation. If it got through, the player would agree
    // to the price of 50 sweeps and the request would ask for 5.
    pick(1);
    EXPECT_EQ(mop->check(), 3);
    EXPECT_TRUE(shown("GkMopLayer/check_3"));
    EXPECT_FALSE(shown("GkMopLayer/check_1"));
    confirm();
    ASSERT_EQ(sent("map_action", "index").size(), 1u);
    EXPECT_EQ(field(sent("map_action", "index")[0], "times"), "50");
    // Free again once it has gone.
    pick(1);
    EXPECT_EQ(mop->check(), 1);
}

TEST_F(Sweep, SendsAllFiveFieldsWithTheEliteFlag) {
    for (bool elite : {false, true}) {
        // Requests add up over the rounds, so they are cleared to leave exactly one to look at.
        server->clearRequests();
        gameData.IS_ELITE_GK = elite;
        open(record({{"mop_times", -1}}));
        sweep();
        const auto out = sent("map_action", "index");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(field(out[0], "l"), "1");
        EXPECT_EQ(field(out[0], "s"), "1");
        EXPECT_EQ(field(out[0], "id"), "103");
        EXPECT_EQ(field(out[0], "times"), "5");
        EXPECT_EQ(field(out[0], "a"), elite ? "2" : "1");
        mop->removeFromParent();
    }
}

TEST_F(Sweep, ASuccessLowersStaminaAndDiamondsByTheOldPriceAndRedrawsOnlyTheNewPrices) {
    (*gameData.HERO_INFO)["daily_task"] = {{"status", 2}, {"type", 6}, {"plan", 3}, {"value", 20}, {"name", "扫荡关卡"}};
    open(record({{"mop_times", -1}}));
    server->setReply("map_action", "index", success({{"mop_times", -1}, {"ten_sub", "25"}}).dump());
    pick(2);
    sweep();
    confirm();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"zlupdataCombatNumber", "updataDailyTask", "updataPower", "updataGold"}));
    EXPECT_EQ(events[0].second, json(15800));
    // Row 2 adds its 10 sweeps to the plan of 3, giving 13. The "type" of the task is not part of
    // the event.
    EXPECT_EQ(events[1].second, (json{{"status", 2}, {"value", 20}, {"name", "扫荡关卡"}, {"plan", 13}}));
    EXPECT_EQ(events[2].second, json(100 - 10));
    // The charge is the 10 that row 2 cost when the player agreed, not the 25 that arrives with
    // the reply: 500 becomes 490.
    EXPECT_EQ(events[3].second, json(500 - 10));
    // The reply gives the price as the string "25", yet the record holds the number 25. Just the
    // entry of row 2 changes.
    EXPECT_EQ(mop->record()["diamond"], json({0, 25, 40, 80}));
    EXPECT_EQ(textOf("GkMopLayer/num_2"), "25" + STRING.text("gold"));
    EXPECT_EQ(textOf("GkMopLayer/num_3"), "40" + STRING.text("gold"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(Sweep, TheDailyTaskMovesOnlyWhileASweepTaskRuns) {
    // The first case has the wrong type, the second the wrong status, and the third is no task at
    // all. Status 2 and type 6 are needed together.
    const json tasks[] = {{{"status", 2}, {"type", 5}, {"plan", 3}},
                          {{"status", 1}, {"type", 6}, {"plan", 3}},
                          json()};
    for (const json& task : tasks) {
        // The list belongs to the fixture and would still hold the events of the round before.
        events.clear();
        (*gameData.HERO_INFO)["daily_task"] = task;
        open(record({{"mop_times", -1}}));
        sweep();
        EXPECT_EQ(eventNames(), (std::vector<std::string>{"zlupdataCombatNumber", "updataPower", "updataGold"})) << task;
        mop->removeFromParent();
    }
}

TEST_F(Sweep, EachSuccessAddsItsEntryWithTheItemLineOnlyForAnItem) {
    open(record({{"mop_times", -1}}));
    server->setReply("map_action", "index", success({{"mop_times", -1}}).dump());
    sweep();
    // An itemid of 0 means that no item was won.
    server->setReply("map_action", "index", success({{"itemid", 0}, {"mop_times", -1}}).dump());
    sweep();
    ASSERT_EQ(entries(), 2u);
    auto* list = dynamic_cast<engine::ui::ListView*>(node("GkMopLayer/result_list"));
    auto* first = list->getItem(0).get();
    auto* second = list->getItem(1).get();
    auto text = [this](engine::Node* entry, const std::string& name) {
        auto* l = dynamic_cast<engine::ui::Text*>(harness->find(name, entry));
        return l && l->isVisible() ? l->getString() : std::string("<none>");
    };
    EXPECT_EQ(text(first, "mop_title"), StringTable::fill(STRING.text("mop"), {"5"}));
    EXPECT_EQ(text(first, "mop_player_amount"), "300");
    EXPECT_EQ(text(first, "mop_hero_amount"), "200");
    EXPECT_EQ(text(first, "mop_item"), "青龙刀碎片x3");
    EXPECT_EQ(text(second, "mop_item"), "<none>");
    EXPECT_EQ(main->getChildByName("GainHeroDialog"), nullptr);
}

TEST_F(Sweep, AHeroGainedIsCelebratedOverTheDialog) {
    open(record({{"mop_times", -1}}));
    server->setReply("map_action", "index",
                     success({{"generalstatus", 1}, {"generalinfo", {{"image", 7}, {"name", "赵云"}}}}).dump());
    sweep();
    // The z-order is checked inside the loop, so without this flag the test would pass with no
    // hero dialog at all.
    bool found = false;
    for (const auto& c : main->getChildren())
        if (dynamic_cast<GainHeroDialog*>(c.get())) {
            found = true;
            EXPECT_EQ(c->getLocalZOrder(), GkMopLayer::kHeroZ);
        }
    EXPECT_TRUE(found);
}

TEST_F(Sweep, RefusalsShowTheirTextAndChangeNothing) {
    const std::pair<int, const char*> cases[] = {{-1, "no_act"},         {-2, "cd_not_clean"},     {-3, "no_map_log"},
                                                 {-4, "not_open_scene"}, {-5, "not_open_map"},     {-6, "not_find_map_log"},
                                                 {-7, "no_gold"},        {3, "undefined_error"}};
    // Each round sweeps row 1, which is free and asks for 5 of the 7 left. If a refusal took them
    // off, the next round would stop at the local check and show the wrong hint.
    open();
    for (const auto& [status, key] : cases) {
        server->setReply("map_action", "index", json{{"status", status}}.dump());
        sweep();
        // For -1 and -7 the key in the table isn't looked up: the hint is the offer to buy. Status
        // 3 stands for codes the dialog has no text for.
        const bool offer = status == -1 || status == -7;
        EXPECT_EQ(hints(), std::vector<std::string>{offer ? kBuyPrompt : STRING.text(key)}) << status;
        EXPECT_EQ(hintZ(), kit::kHintZ);
        clearPopups();
    }
    // A failed or unreadable reply leaves it as it was, ready to sweep again.
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::NotJson}) {
        server->setFault("map_action", "index", {fault});
        sweep();
        clearPopups();
    }
    EXPECT_EQ(mop->remainTimes(), 7);
    EXPECT_EQ(entries(), 0u);
    EXPECT_TRUE(events.empty());
    // With the fault lifted, a single entry proves that the failed replies left the button
    // working.
    server->setFault("map_action", "index", {standin::Fault::None});
    server->setReply("map_action", "index", success().dump());
    sweep();
    EXPECT_EQ(entries(), 1u);
}

TEST_F(Sweep, CloseFreesTheOpenerAndTheConfirmEventStaysWithItsNewOwner) {
    auto opener = std::make_shared<DialogOwner>();
    open(record({{"mop_times", -1}}), opener);
    EXPECT_TRUE(opener->Dialog);
    pick(2);
    sweep();
    ASSERT_TRUE(Global::baseMgr->isRegistered(GkMopLayer::kConfirmEvent));
    // The tower's sweep takes the name over for its own confirmation.
    int tower = 0;
    // Registering a name again replaces its handler, so from here on the event belongs to the
    // counter.
    Global::baseMgr->registerFn(GkMopLayer::kConfirmEvent, [&tower] { ++tower; });
    harness->tap(confirmation()->close_btn.get());
    settle(30);
    tap("GkMopLayer/close");
    settle(30);
    EXPECT_FALSE(opener->Dialog);
    EXPECT_EQ(node("GkMopLayer"), nullptr);
    // Had closing either dialog removed the event by its name, the counter would stay at 0.
    Global::baseMgr->applyFn(GkMopLayer::kConfirmEvent);
    EXPECT_EQ(tower, 1);
}
