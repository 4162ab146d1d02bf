// The mine field: its slot table, paging, the pictures of free and held mines, the pop-up's
// lines, countdown and button rule, and the three actions with their reloads and refusals.
#include "stage/StageFixture.h"

#include "commonData/MineMapInfo.h"
#include "dialog/MineDialog.h"
#include "map/MineMapLayer.h"

namespace {

std::string S(const char* key) { return STRING.text(key); }
// Builds a pop-up line the way the dialog must: label text, colon text, then the value. Both texts
// come from STRING, so the expectations follow the string table.
std::string line(const char* key, const std::string& value) { return S(key) + S("colon") + value; }

// The smallest mine entry these tests need. Status 0 makes it free, and its page together with its
// id selects the slot it is drawn on.
json freeMine(int id, int page = 1) { return {{"id", id}, {"page", page}, {"type", 1}, {"status", 0}, {"silver", 3000}}; }

// The router itself, where the recording one only records.
struct OpeningRouter : UIManager {
    using UIManager::open;
};

}  // namespace

// A page and slot with the point expected for them; nullopt means that the table has no such slot.
struct SlotCase {
    long long page, slot;
    std::optional<engine::Vec2> at;
};

class MineSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(MineSlots, StandWhereTheTableSays) {
    const MineMapInfo info = MineMapInfo::load();
    EXPECT_EQ(info.point(GetParam().page, GetParam().slot), GetParam().at);
}

// The cases probe both ends of the table. Page 1 has a slot 9 but no slot 10, page 2 has a slot 12
// but no slot 13, and pages 0 and 6 have no slot 1. A missing slot must give nullopt and not a
// default point.
INSTANTIATE_TEST_SUITE_P(Cases, MineSlots,
                         ::testing::Values(SlotCase{1, 1, engine::Vec2{317, 572}}, SlotCase{1, 4, engine::Vec2{317, 390}},
                                           SlotCase{1, 9, engine::Vec2{797, 208}}, SlotCase{1, 10, std::nullopt},
                                           SlotCase{2, 1, engine::Vec2{280, 500}}, SlotCase{2, 12, engine::Vec2{859, 200}},
                                           SlotCase{5, 6, engine::Vec2{473, 350}}, SlotCase{2, 13, std::nullopt},
                                           SlotCase{6, 1, std::nullopt}, SlotCase{0, 1, std::nullopt}));

// The strip grows as the time left shrinks: 156 * (1 - 7200 / 14400) = 78 at half time. Times
// outside 0 to 14400 are clamped, so 20000 gives 0 and -5 gives 156.
TEST(MineStrip, FactorStaysWithinZeroAnd156) {
    EXPECT_DOUBLE_EQ(mine::stripFactor(14400), 0);
    EXPECT_DOUBLE_EQ(mine::stripFactor(0), 156);
    EXPECT_DOUBLE_EQ(mine::stripFactor(7200), 78);
    EXPECT_DOUBLE_EQ(mine::stripFactor(20000), 0);
    EXPECT_DOUBLE_EQ(mine::stripFactor(-5), 156);
}

class MineField : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        page1 = fixture("world/mine/index.json");
        page2 = fixture("mine/page2.json");
    }
    // Puts a field built from the reply on the scene and then clears the recorded requests, so
    // sent() and requestCount() cover just what the test does afterwards. fieldLayer keeps shared
    // ownership, which keeps the returned raw pointer valid for the test.
    MineMapLayer* build(const json& reply) {
        fieldLayer = MineMapLayer::create(reply);
        add(fieldLayer, 10);
        server->clearRequests();
        return fieldLayer.get();
    }
    MineDialog* dialog() const { return dynamic_cast<MineDialog*>(node("MineDialog")); }
    // Taps where the mine stands, since a mine's child tag is its slot number. Returns null when
    // no pop-up came up, which some tests expect.
    MineDialog* openMine(int slot) {
        harness->tap(fieldLayer->getChildByTag(slot)->getPosition());
        settle(2);
        return dialog();
    }
    std::string counter() const {
        auto* l = dynamic_cast<engine::Label*>(node("MineMapLayer/page_badge/page_counter"));
        // A missing label gives a text no page number can equal, so the comparison fails with a
        // readable message and nothing is dereferenced.
        return l ? l->getString() : "<none>";
    }
    void tapNode(const std::string& path) {
        // ASSERT leaves just this helper, not the calling test, but it does so before a null node
        // is tapped.
        ASSERT_TRUE(node(path)) << path;
        harness->tap(node(path));
        settle();
    }

    json page1, page2;
    std::shared_ptr<MineMapLayer> fieldLayer;
};

// Replaces the global router with one that really opens screens and follows fu_54 from the request
// to the layer on the scene. The first request carries no "p" at all, and the counter must still
// start at 1.
TEST_F(MineField, TheRouterAsksWithoutAPageAndShowsPageOne) {
    auto real = std::make_shared<OpeningRouter>();
    Global::uiMgr = real;
    real->open("fu_54", RouterArg{});
    settle();
    const auto asks = sent("mine", "index");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_FALSE(hasField(asks[0], "p"));
    auto* shown = dynamic_cast<MineMapLayer*>(node("MineMapLayer"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getLocalZOrder(), 10);
    EXPECT_EQ(counter(), "1");
    EXPECT_TRUE(node("MineMapLayer/prev_page_off"));
    EXPECT_TRUE(node("MineMapLayer/next_page_btn"));
    EXPECT_EQ(node("MineMapLayer/mine_4")->getPosition(), engine::Vec2(317, 390));
}

// The page number may change only when a reply is accepted. Going forward asks for page 2 and
// shows it; the refused way back asks for page 1 but leaves the counter at 2 and the old data in
// place. The first-page button then asks for page 1 and succeeds.
TEST_F(MineField, PagesForwardAndBackAndKeepsItsPageOnARefusal) {
    build(page1);
    server->setReply("mine", "index", page2.dump());
    tapNode("MineMapLayer/next_page_btn");
    ASSERT_EQ(sent("mine", "index").size(), 1u);
    EXPECT_EQ(field(sent("mine", "index")[0], "p"), "2");
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(node("MineMapLayer/mine_12")->getPosition(), engine::Vec2(859, 200));
    // Page 0 in the reply: no further page.
    EXPECT_TRUE(node("MineMapLayer/next_page_off"));
    EXPECT_TRUE(node("MineMapLayer/prev_page_btn"));

    // Status -2 is a refusal, so it must end in one hint and no redraw.
    server->setReply("mine", "index", R"({"status":-2})");
    tapNode("MineMapLayer/prev_page_btn");
    EXPECT_EQ(field(sent("mine", "index").back(), "p"), "1");
    EXPECT_EQ(hints(), std::vector<std::string>{S("page_error")});
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(fieldLayer->data(), page2);

    server->setReply("mine", "index", page1.dump());
    tapNode("MineMapLayer/first_page_btn");
    EXPECT_EQ(field(sent("mine", "index").back(), "p"), "1");
    EXPECT_EQ(counter(), "1");
}

TEST_F(MineField, AHeldMineCarriesItsHolderAndTimeStrip) {
    build(page1);
    // Slot 2: 7200 of 14400 seconds left; slot 1 is free.
    auto* strip = node("MineMapLayer/mine_2/name_plate/time_strip");
    ASSERT_TRUE(strip);
    // Half the time is left, so the strip is stretched to 156 * (1 - 7200 / 14400) = 78.
    EXPECT_FLOAT_EQ(strip->getScaleX(), 78);
    EXPECT_FALSE(node("MineMapLayer/mine_1/name_plate"));
}

// Drawing and touch treat a null entry differently. Drawing skips it and goes on, so mine_3 is on
// the field; the touch scan ends at it, so a tap on mine_3 opens nothing while mine_1, which comes
// before the hole, still opens.
TEST_F(MineField, AHoleInTheListStopsTheTouchScan) {
    build({{"status", 1}, {"level", 30}, {"page", 1}, {"log", json::object()},
           {"list", json::array({freeMine(1), nullptr, freeMine(3)})}});
    ASSERT_TRUE(node("MineMapLayer/mine_3"));
    EXPECT_FALSE(node("MineMapLayer/mine_2"));
    harness->tap(node("MineMapLayer/mine_3")->getPosition());
    settle(2);
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(openMine(1));
}

TEST_F(MineField, AMineWithoutASlotIsNotDrawn) {
    // The first mine names page 7, which has no slots, although the reply itself is page 1. It is
    // left out, and the valid mine after it is still drawn.
    build({{"status", 1}, {"page", 1}, {"list", json::array({freeMine(1, 7), freeMine(2, 1)})}});
    EXPECT_FALSE(node("MineMapLayer/mine_1"));
    EXPECT_TRUE(node("MineMapLayer/mine_2"));
}

// For a free mine the same ID_14 text fills both the ID_98 line and the king line, and the two
// time lines show a plain 0 instead of a clock.
TEST_F(MineField, AFreeMinesLines) {
    build(page1);
    ASSERT_TRUE(openMine(1));
    EXPECT_EQ(textOf("MineDialog/Label_9_0"), line("ID_97", "3000"));
    EXPECT_EQ(textOf("MineDialog/Label_9_1"), line("ID_98", S("ID_14")));
    EXPECT_EQ(textOf("MineDialog/Label_9_2"), line("king", S("ID_14")));
    EXPECT_EQ(textOf("MineDialog/Label_9_3"), line("ID_99", "0"));
    EXPECT_EQ(textOf("MineDialog/Label_9"), line("ID_100", "0"));
    EXPECT_EQ(textOf("MineDialog/Label_6_0"), S("ID_101"));
    EXPECT_EQ(textOf("MineDialog/Label_4"), S("ID_102"));
    EXPECT_EQ(dialog()->getLocalZOrder(), MineMapLayer::kDialogZ);
}

TEST_F(MineField, WhileThePopUpIsUpTheFieldTakesNoPick) {
    build(page1);
    ASSERT_TRUE(openMine(1));
    // The field's Dialog flag is what this test follows: set while a pop-up is up, and cleared
    // once it has closed so that mines can be picked again.
    EXPECT_TRUE(fieldLayer->Dialog);
    harness->tap(fieldLayer->getChildByTag(5)->getPosition());
    settle(2);
    size_t dialogs = 0;
    // Counts the pop-ups among the scene's children, because node() would return one of them even
    // if a second had opened.
    for (const auto& c : scene()->getChildren()) dialogs += dynamic_cast<MineDialog*>(c.get()) != nullptr;
    EXPECT_EQ(dialogs, 1u);
    tap("MineDialog/Button_18");
    // The pop-up is looked for after a further 0.3 seconds, which gives its closing time to
    // finish.
    harness->run(0.3f);
    EXPECT_FALSE(dialog());
    EXPECT_FALSE(fieldLayer->Dialog);
}

TEST_F(MineField, TheCountdownRunsToZeroAndStops) {
    json reply = page1;
    // list[1] is the mine in slot 2. Three seconds are short enough to watch the whole countdown.
    reply["list"][1]["time"] = 3;
    build(reply);
    ASSERT_TRUE(openMine(2));
    EXPECT_EQ(textOf("MineDialog/Label_9"), line("ID_100", "00:00:03"));
    harness->run(1.0f);
    EXPECT_EQ(textOf("MineDialog/Label_9"), line("ID_100", "00:00:02"));
    harness->run(2.0f);
    // At the end the line changes from the clock form to "0", not "00:00:00". Two more seconds
    // must neither change it nor take timeLeft() below zero.
    EXPECT_EQ(textOf("MineDialog/Label_9"), line("ID_100", "0"));
    harness->run(2.0f);
    EXPECT_EQ(textOf("MineDialog/Label_9"), line("ID_100", "0"));
    EXPECT_EQ(dialog()->timeLeft(), 0);
}

// log is the reply's record of the mine the player holds, slot is the mine that gets opened, and
// shown is whether its button may be used.
struct RuleCase {
    const char* name;
    json log;
    int slot;
    bool shown;
};

// A player who holds no mine may act on a free or a held one. A holder may act only where both
// page and site match their own: a log with page 2 and site 2 does not match slot 2 of page 1. An
// empty log and a log with page 0 both mean that nothing is held, and page and site may arrive as
// strings.
class MineButtonRule : public MineField, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(MineButtonRule, AHolderActsOnlyOnTheirOwnMine) {
    json reply = page1;
    reply["log"] = GetParam().log;
    build(reply);
    ASSERT_TRUE(openMine(GetParam().slot));
    EXPECT_EQ(node("MineDialog/Button_3")->isVisible(), GetParam().shown);
    // bClick must agree with the button's visibility, so both are checked.
    EXPECT_EQ(dialog()->bClick, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MineButtonRule,
    ::testing::Values(RuleCase{"holds_none_free", json::object(), 1, true},
                      RuleCase{"holds_none_held", {{"page", 0}}, 2, true},
                      RuleCase{"own_mine", {{"id", 9}, {"page", "1"}, {"site", "2"}}, 2, true},
                      RuleCase{"holder_on_a_free_mine", {{"id", 9}, {"page", 1}, {"site", 2}}, 1, false},
                      RuleCase{"holder_on_another_players", {{"id", 9}, {"page", 1}, {"site", 2}}, 4, false},
                      RuleCase{"same_site_other_page", {{"id", 9}, {"page", 2}, {"site", 2}}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

class MineOwn : public MineField {
protected:
    // Opens slot 2 as the player's own mine. For that the log must name page 1 and site 2, and the
    // mine gets status 2. The changes go into a copy, so page1 stays as loaded.
    MineDialog* openOwn(json time) {
        json reply = page1;
        reply["log"] = {{"id", 9}, {"page", 1}, {"site", 2}};
        reply["list"][1]["status"] = 2;
        reply["list"][1]["time"] = time;
        build(reply);
        return openMine(2);
    }
    // Finds the confirmation among the scene's direct children, or returns null when none is open.
    ConfirmDialog* confirm() const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get())) return d;
        return nullptr;
    }
};

// With time 0 the button has its own text, ID_108, and a tap must leave no trace: no confirmation,
// no request, and the pop-up stays open.
TEST_F(MineOwn, WithNoTimeLeftTheButtonDoesNothing) {
    ASSERT_TRUE(openOwn(0));
    EXPECT_EQ(textOf("MineDialog/Label_4"), S("ID_108"));
    EXPECT_EQ(textOf("MineDialog/Label_6_0"), S("ID_101"));
    tap("MineDialog/Button_3");
    settle();
    EXPECT_FALSE(confirm());
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_TRUE(dialog());
}

// The server's answer to giving up, the exact hint it must produce, and whether the page is loaded
// again.
struct GiveUpCase {
    const char* name;
    const char* reply;
    std::string hint;
    bool reloads;
};

class MineGiveUp : public MineOwn, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(MineGiveUp, AsksFirstThenGivesUp) {
    ASSERT_TRUE(openOwn(600));
    EXPECT_EQ(textOf("MineDialog/Label_4"), S("ID_103"));
    EXPECT_EQ(textOf("MineDialog/Label_6_0"), S("give_up_mine_hint"));
    // Starts as null, so the is_number() check below passes only if updataSilver was called with a
    // number.
    json silver;
    Global::baseMgr->registerFn("updataSilver", [&silver](const json& a) { silver = a; });
    tap("MineDialog/Button_3");
    ASSERT_TRUE(confirm());
    EXPECT_EQ(confirm()->getLocalZOrder(), MineDialog::kConfirmZ);
    EXPECT_TRUE(dialog());
    // The button by itself sends nothing; the request has to wait for the confirmation.
    EXPECT_EQ(sent("mine", "give_up").size(), 0u);

    server->setReply("mine", "give_up", GetParam().reply);
    // The index reply is set before the event, because a successful give-up goes straight on to
    // reload the page.
    server->setReply("mine", "index", page2.dump());
    // Fires the event by name instead of tapping the confirmation's button.
    Global::baseMgr->applyFn(MineDialog::kGiveUpEvent);
    settle();
    harness->run(0.3f);
    EXPECT_EQ(sent("mine", "give_up").size(), 1u);
    EXPECT_FALSE(dialog());
    EXPECT_EQ(hints(), std::vector<std::string>{GetParam().hint});
    const auto reloads = sent("mine", "index");
    EXPECT_EQ(reloads.size(), GetParam().reloads ? 1u : 0u);
    if (GetParam().reloads) {
        // The reload asks for the page that was open. It is answered with page2's data on purpose:
        // the data changes but the counter stays at 1, so the counter follows the page asked for
        // and not the reply.
        EXPECT_EQ(field(reloads[0], "p"), "1");
        EXPECT_TRUE(silver.is_number());
        EXPECT_EQ(fieldLayer->data(), page2);
        EXPECT_EQ(counter(), "1");
    }
}

// Status 1 and 2 both count as success and differ in the hint, which quotes silver (2400) and not
// all_silver (152400). The other statuses show a hint without a reload, and "-2" as a string must
// work like the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MineGiveUp,
    ::testing::Values(GiveUpCase{"with_silver", R"({"status":1,"silver":2400,"all_silver":152400})", "放弃矿山，获得银币2400", true},
                      GiveUpCase{"status_2_no_silver", R"({"status":2,"silver":0,"all_silver":150000})",
                                 "放弃矿山，没有获得银币", true},
                      GiveUpCase{"none_held", R"({"status":-1})", "没有可放弃的矿山", false},
                      GiveUpCase{"finished", R"({"status":"-2"})", "矿山已开采完成，无需放弃", false},
                      GiveUpCase{"other", R"({"status":5})", "操作失败，请稍后再试。", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both pop-ups register the same event name. When the older one leaves, it must not remove the
// registration that now belongs to the newer one, or giving up there would do nothing. Once the
// newer one leaves, the name must be free again.
TEST_F(MineOwn, TheGiveUpEventStaysWithTheNewerPopUp) {
    ASSERT_TRUE(openOwn(600));
    auto newer = MineDialog::create(fieldLayer, page1["list"][1]);
    add(newer, 15);
    // The first pop-up leaves; the name stays with the newer one.
    dialog()->removeFromParent();
    settle(1);
    EXPECT_TRUE(Global::baseMgr->isRegistered(MineDialog::kGiveUpEvent));
    newer->removeFromParent();
    settle(1);
    EXPECT_FALSE(Global::baseMgr->isRegistered(MineDialog::kGiveUpEvent));
}

TEST_F(MineField, MiningCountsTheTaskAndReloadsThePage) {
    // The daily task stands at plan 1, so one mining action must publish plan 2.
    gameData.HERO_INFO = std::make_shared<json>(
        json{{"daily_task", {{"status", "2"}, {"type", 3}, {"plan", 1}, {"value", 3}, {"name", "采矿"}}}});
    json counted;
    Global::baseMgr->registerFn("updataDailyTask", [&counted](const json& a) { counted = a; });
    build(page1);
    ASSERT_TRUE(openMine(3));
    tap("MineDialog/Button_3");
    // Checked before settle(), so the pop-up must close on the tap itself and not wait for the
    // reply.
    EXPECT_FALSE(dialog());
    settle(10);
    const auto asks = sent("mine", "caikuang");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(field(asks[0], "p"), "1");
    EXPECT_EQ(field(asks[0], "id"), "3");
    EXPECT_EQ(field(asks[0], "t"), "3");
    EXPECT_EQ(jsonNum(counted, "plan"), 2);
    // Exactly one reload is expected, and it asks for the page already on screen.
    ASSERT_EQ(sent("mine", "index").size(), 1u);
    EXPECT_EQ(field(sent("mine", "index")[0], "p"), "1");
}

TEST_F(MineField, SeizingCountsTheTaskBeforeTheBattle) {
    gameData.HERO_INFO = std::make_shared<json>(json{{"daily_task", {{"status", 2}, {"type", 3}, {"plan", 4}}}});
    // Starts as true so that the check below fails if the task is never counted. The callback
    // stores whether the battle was already pushed at that moment, and false proves the order.
    bool pushedWhenCounted = true;
    Global::baseMgr->registerFn("updataDailyTask", [this, &pushedWhenCounted] { pushedWhenCounted = battlePushed(); });
    build(page1);
    ASSERT_TRUE(openMine(2));
    tap("MineDialog/Button_3");
    settle();
    const auto asks = sent("mine", "zhanling");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(field(asks[0], "mybattle_type"), "mine_zhanling");
    EXPECT_EQ(field(asks[0], "id"), "2");
    EXPECT_FALSE(pushedWhenCounted);
    EXPECT_TRUE(battlePushed());
    ASSERT_TRUE(gameData.COMBAT_INFO);
    EXPECT_EQ(jsonInt(*gameData.COMBAT_INFO, "touid"), 70012);
    // The field is remembered through a weak pointer as the layer to refresh after the battle.
    EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock(), fieldLayer);
}

struct ActRefusal {
    const char* name;
    int slot;  // 1 free: mining; 2 held: seizing
    const char* method;
    const char* reply;
    std::string shown;
};

class MineActRefused : public MineField, public ::testing::WithParamInterface<ActRefusal> {};

// A refusal ends in one hint and nothing else: no battle data, no pushed battle, no reload and the
// same page.
TEST_P(MineActRefused, ShowsItsHintAndStoresNothing) {
    build(page1);
    // Cleared first, so battle data found later could come only from this action.
    gameData.COMBAT_INFO.reset();
    server->setReply("mine", GetParam().method, GetParam().reply);
    ASSERT_TRUE(openMine(GetParam().slot));
    tap("MineDialog/Button_3");
    settle();
    const std::string& want = GetParam().shown;
    // The buy prompt is compared as it stands; other expectations are string keys and are looked
    // up first.
    EXPECT_EQ(hints(), std::vector<std::string>{want == kBuyPrompt ? want : S(want.c_str())});
    EXPECT_FALSE(gameData.COMBAT_INFO);
    EXPECT_FALSE(battlePushed());
    EXPECT_EQ(sent("mine", "index").size(), 0u);
    EXPECT_EQ(fieldLayer->page(), 1);
}

// The same status means different things to the two methods: -3 brings the buy prompt when mining
// but the level hint when seizing, where the buy prompt is -4. A reply that is a bare JSON string
// must end in the general error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MineActRefused,
    ::testing::Values(ActRefusal{"mine_holds_one", 1, "caikuang", R"({"status":-1})", "had_one_mine"},
                      ActRefusal{"mine_later", 1, "caikuang", R"({"status":-2})", "can_not_mine_later"},
                      ActRefusal{"mine_stamina", 1, "caikuang", R"({"status":-3})", "<buy prompt>"},
                      ActRefusal{"mine_other", 1, "caikuang", R"({"status":7})", "undefined_error"},
                      ActRefusal{"seize_holds_one", 2, "zhanling", R"({"status":"-1"})", "had_one_mine"},
                      ActRefusal{"seize_later", 2, "zhanling", R"({"status":-2})", "can_not_mine_later"},
                      ActRefusal{"seize_level", 2, "zhanling", R"({"status":-3})", "mine_lv_not_fit"},
                      ActRefusal{"seize_stamina", 2, "zhanling", R"({"status":-4})", "<buy prompt>"},
                      ActRefusal{"seize_unreadable", 2, "zhanling", R"("x")", "undefined_error"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AfterBattle {
    const char* name;
    int win;
    bool badge;
};

class MineAfterBattle : public MineField, public ::testing::WithParamInterface<AfterBattle> {};

// Pages forward to 3 and then refreshes as after a battle. The field must ask for page 3 again
// instead of falling back to page 1, and the outcome decides just the badge.
TEST_P(MineAfterBattle, ShowsThePageItFoughtFromWithTheBadgeOnlyOnAWin) {
    build(page1);
    json more = page2;
    // page2 ends the paging with its page 0, so 4 is set here to keep the next button there for a
    // second tap.
    more["page"] = 4;
    server->setReply("mine", "index", more.dump());
    tapNode("MineMapLayer/next_page_btn");
    server->setReply("mine", "index", more.dump());
    tapNode("MineMapLayer/next_page_btn");
    ASSERT_EQ(counter(), "3");
    server->clearRequests();
    // The refresh takes the outcome from COMBAT_INFO: 2 brings the badge, while 0 and -1 do not.
    gameData.COMBAT_INFO = std::make_shared<json>(json{{"info", {{"win", GetParam().win}}}});
    fieldLayer->updataLayer(jsonNull());
    settle();
    ASSERT_EQ(sent("mine", "index").size(), 1u);
    EXPECT_EQ(field(sent("mine", "index")[0], "p"), "3");
    EXPECT_EQ(counter(), "3");
    EXPECT_EQ(node("MineMapLayer/win_badge") != nullptr, GetParam().badge);
    EXPECT_FALSE(node("MineMapLayer/tip_banner"));
    // The badge is temporary and must be gone after 0.8 seconds.
    harness->run(0.8f);
    EXPECT_FALSE(node("MineMapLayer/win_badge"));
}

INSTANTIATE_TEST_SUITE_P(Cases, MineAfterBattle,
                         ::testing::Values(AfterBattle{"won", 2, true}, AfterBattle{"lost", -1, false},
                                           AfterBattle{"drawn", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refresh can be refused like any other page request. Status -3 brings the buy prompt, and the
// field keeps the data it had.
TEST_F(MineField, ARefusedRefreshLeavesTheField) {
    build(page1);
    server->setReply("mine", "index", R"({"status":-3})");
    fieldLayer->updataLayer(jsonNull());
    settle();
    EXPECT_EQ(fieldLayer->data(), page1);
    EXPECT_EQ(hints(), std::vector<std::string>{kBuyPrompt});
}

// Counts the entries instead of asking whether one exists, so a window pushed twice fails as well
// as one left behind. The back button must remove both the layer and its entry.
TEST_F(MineField, EnteringPushesTheWindowAndLeavingPopsIt) {
    const auto count = [] {
        const auto& s = Global::guide->winStack();
        return std::count(s.begin(), s.end(), WinID::MineHole);
    };
    build(page1);
    EXPECT_EQ(count(), 1);
    tapNode("MineMapLayer/back_btn");
    EXPECT_FALSE(node("MineMapLayer"));
    EXPECT_EQ(count(), 0);
}
