// The HUD's answers to the update events and its live elements on the harness: the record
// fields stored, the texts redrawn, the analytics sent, the trackers over time, the notice
// bubbles, the chat ticker, the world-boss prompt, the activity icons and the gift button.
#include "menu/MenuFixture.h"
#include "common/GuideSteps.h"

#include <chrono>

#include "commonData/StringTable.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/ListView.h"
#include "manager/ScreenAdapterManager.h"
#include <filesystem>
#include "menu/HudTexts.h"

namespace {

using engine::Vec2;

class HudEvents : public MenuFixture {
protected:
    // The expected differences in the tests start from these values: silver 23800, gold 520,
    // stamina 86, experience 340 of 1200.
    json baseRecord() const {
        return {{"level", 30},   {"silver", 23800}, {"gold", 520},  {"act", 86},      {"act_limit", 100},
                {"vip", 2},      {"combat", 5120},  {"exp", 340},   {"levelupexp", 1200},
                {"levy", {{"times", 3}, {"alltimes", 10}}}, {"rank", 0}};
    }
    std::string text(const std::string& path) const {
        auto* t = dynamic_cast<engine::ui::Text*>(node(path));
        // A missing or differently typed element gives a text that no expectation matches, so the
        // test fails with a readable message instead of crashing.
        return t ? t->getString() : "<none>";
    }
    // A null pointer fires the event with no argument at all, which handlers treat as a plain
    // redraw; that differs from passing a JSON value.
    void fire(const std::string& event, const json* arg) {
        if (arg) Global::baseMgr->applyFn(event, *arg);
        else Global::baseMgr->applyFn(event);
    }
    void pump(const std::function<bool()>& done) { pumpHarnessUntil(*harness, done, 120); }
    // Dialogs are added to the scene at z 10, so counting children at that depth tells whether one
    // opened.
    int sceneChildrenAtZ(int z) const {
        int n = 0;
        for (auto& c : harness->scene()->getChildren()) n += c->getLocalZOrder() == z;
        return n;
    }
};

// The table covers three results of one event: what is stored, what is drawn and what is reported.
// A payload is stored in the type it came in, so the text "999999" stays text, while the reported
// difference is computed as a number.
TEST_F(HudEvents, EachEventStoresItsFieldRedrawsItsElementAndReportsTheChange) {
    const std::string wan = STRING.text("ten_thousand");
    struct Case {
        const char* event;
        json payload;
        bool absent;
        const char* field;
        json stored;
        const char* element;
        std::string shown;
        std::vector<std::string> analytics;  // op then args; empty: nothing sent
    };
    // Silver is shortened from 1000000 on: that shows as 100 plus the ten-thousand sign, while
    // 999999 is written out. Differences count from the record: 1000000 - 23800 = 976200 gained,
    // and gold going from 520 to 500 is 20 lost. An unreadable amount leaves the record alone, and
    // an unchanged one sends nothing. Experience turns into a percentage when the need reaches
    // 10000, so 2500 of 10000 reads 25% but 9000 of 9999 is written out.
    const Case cases[] = {
        {"updataSilver", 1000000, false, "silver", 1000000, "silver_lbl", "100" + wan,
         {"dataEyeGain", "hero_buy", "金币", "976200", "1000000"}},
        {"updataSilver", "999999", false, "silver", "999999", "silver_lbl", "999999",
         {"dataEyeGain", "hero_buy", "金币", "976199", "999999"}},
        {"updataSilver", 2500000, false, "silver", 2500000, "silver_lbl", "250" + wan,
         {"dataEyeGain", "hero_buy", "金币", "2476200", "2500000"}},
        {"updataSilver", "lots", false, "silver", 23800, "silver_lbl", "23800", {}},
        {"updataGold", 500, false, "gold", 500, "gold_lbl", "500", {"dataEyeLost", "hero_buy", "钻石", "20", "500"}},
        {"updataGold", 520, false, "gold", 520, "gold_lbl", "520", {}},
        {"updataPower", "90", false, "act", "90", "power_lbl", "90/100", {"dataEyeGain", "hero_buy", "体力", "4", "90"}},
        {"updataGrade", "13", false, "level", "13", "level_lbl", "13", {}},
        {"updataExp", json::array({2500, 10000}), false, "levelupexp", 10000, "exp_lbl", "25%", {}},
        {"updataExp", json::array({9000, 9999}), false, "exp", 9000, "exp_lbl", "9000/9999", {}},
        {"updataExp", 600, false, "exp", 600, "exp_lbl", "600/1200", {}},
        {"updataExp", nullptr, true, "exp", 340, "exp_lbl", "340/1200", {}},
        {"updataLevy", 0, false, "levy", json{{"times", 0}, {"alltimes", 10}}, "ZS_text", STRING.text("ID_113"), {}},
        {"updataLevy", nullptr, true, "levy", json{{"times", 3}, {"alltimes", 10}}, "ZS_text", "3/10", {}},
        {"updataRank", "5", false, "rank", "5", "YXB_text", StringTable::fill(STRING.text("ID_112"), {"5"}), {}},
        {"updataRank", 0, false, "rank", 0, "YXB_text", STRING.text("no_rank"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.payload.dump());
        APP_DATA.IS_OPEN_DATAEYE = true;
        // This value comes back as the first argument of the gain and loss reports.
        gameData.UP_REQUEST = "hero_buy";
        // A fresh record and a fresh scene for each case, so one case's difference does not start
        // from another's result.
        record(baseRecord());
        runMain();
        // Drops whatever building the scene reported, leaving only the calls made by the event.
        native.clear();
        fire(c.event, c.absent ? nullptr : &c.payload);
        EXPECT_EQ((*gameData.HERO_INFO)[c.field], c.stored);
        EXPECT_EQ(text(c.element), c.shown);
        std::vector<std::string> sent;
        // Other reports can come with the same event, such as the balances sent with stamina, so
        // only gains and losses are collected.
        for (const auto& call : native.calls())
            if (call.op == "dataEyeGain" || call.op == "dataEyeLost") {
                sent.push_back(call.op);
                sent.insert(sent.end(), call.args.begin(), call.args.end());
            }
        EXPECT_EQ(sent, c.analytics);
    }
}

TEST_F(HudEvents, StaminaReportsTheFourBalancesAndNothingWithAnalyticsOff) {
    record(baseRecord());
    runMain();
    APP_DATA.IS_OPEN_DATAEYE = true;
    native.clear();
    // The temporary lives until the end of the full expression, so the pointer stays valid while
    // the event is handled.
    fire("updataPower", std::make_unique<json>(80).get());
    std::vector<std::string> coins;
    for (const auto& call : native.callsOf("dataEyeSetCoinNum")) coins.push_back(call.args.at(0) + "=" + call.args.at(1));
    // The stamina balance already carries the new 80, not the 86 of the record the HUD was built
    // from.
    EXPECT_EQ(coins, (std::vector<std::string>{"act=80", "silver=23800", "vip=2", "gold=520"}));
    APP_DATA.IS_OPEN_DATAEYE = false;
    native.clear();
    // The amount really changes, from 23800 to 1, so the silence comes from the switch and not
    // from an equal value.
    fire("updataSilver", std::make_unique<json>(1).get());
    EXPECT_TRUE(native.calls().empty());
}

TEST_F(HudEvents, DigitStripsAreRebuiltOnEachUpdate) {
    record(baseRecord());
    runMain();
    fire("zlupdataCombatNumber", std::make_unique<json>("9000").get());
    fire("updataVip", std::make_unique<json>(7).get());
    // Without an argument the strip is redrawn from the record, so the 7 stored just before must
    // survive.
    fire("updataVip", nullptr);
    int strips = 0;
    for (auto& c : hud()->getChildren()) strips += c->getName() == "combat_digits";
    // A new strip has to replace the old one; if it were merely added, the HUD would hold two
    // after this update.
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(node("combat_digits"))->getString(), "9000");
    EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(node("vip_digits"))->getString(), "7");
    EXPECT_EQ((*gameData.HERO_INFO)["vip"], 7);
}

TEST_F(HudEvents, GoldCountsARunningKindFiveTaskOnce) {
    json hero = baseRecord();
    // Status 2 is a running task. It stands at 2 of 3, so one more spend completes it.
    hero["daily_task"] = {{"status", 2}, {"type", 5}, {"plan", 2}, {"value", 3}, {"name", "花费钻石"}};
    record(hero);
    runMain();
    // Going from 520 to 400 counts as one step, not as 120: the plan goes from 2 to 3, meets the
    // goal, and the status becomes 3.
    fire("updataGold", std::make_unique<json>(400).get());
    EXPECT_EQ(jsonInt((*gameData.HERO_INFO)["daily_task"], "status"), 3);
    EXPECT_EQ(text("RC_text"), "花费钻石3/3");
    auto* rc = dynamic_cast<engine::ui::Text*>(node("RC_text"));
    EXPECT_EQ(rc->getTextColor(), engine::Color4B(hud::kDone));
    // The task is no longer running, so a second spend must leave the plan at 3.
    fire("updataGold", std::make_unique<json>(300).get());
    EXPECT_EQ(jsonInt((*gameData.HERO_INFO)["daily_task"], "plan"), 3);
    EXPECT_EQ(text("RC_text"), "花费钻石3/3");
}

TEST_F(HudEvents, TrainingCountsDownOnTheClockAndEndsReady) {
    json hero = baseRecord();
    hero["practice"] = {{"timers", 25 * 3600}};
    record(hero);
    runMain();
    // 25 hours is 90000 seconds and is written as one day plus 01:00:00. One second later, at
    // 89999, the form is plain hours, 24:59:59, although more than a day is left.
    EXPECT_EQ(text("XL_text"), "1" + STRING.text("day_char") + "01:00:00");
    harness->step(1.0f);
    EXPECT_EQ(text("XL_text"), "24:59:59");
    fire("updataTrainHero", std::make_unique<json>("2").get());
    EXPECT_EQ(text("XL_text"), "00:00:02");
    // The countdown goes on while the HUD is hidden, but its redraw must not make the text visible
    // again.
    hud()->hideAllItems();
    harness->step(1.0f);
    EXPECT_EQ(node("XL_text")->getOpacity(), 0);
    harness->step(1.0f);
    EXPECT_EQ(text("XL_text"), STRING.text("ID_114"));
    // Three more seconds show that the timer stops at zero instead of running below it or
    // replacing the ready text.
    harness->step(3.0f);
    EXPECT_EQ(text("XL_text"), STRING.text("ID_114"));
    // The countdown never wrote back.
    EXPECT_EQ((*gameData.HERO_INFO)["practice"]["timers"], "2");
}

TEST_F(HudEvents, MainTaskWindowScrollsOneRowEveryThreeSecondsBackAndForth) {
    json hero = baseRecord();
    // One entry of status 1 is enough for the task dot; the single-row list further down has none
    // and shows no dot.
    hero["mainquest"] = json::array({{{"name", "一"}, {"status", 0}}, {{"name", "二"}, {"status", 1}},
                                     {{"name", "三"}, {"status", 0}}});
    record(hero);
    runMain();
    auto* list = dynamic_cast<engine::ui::ListView*>(node("ZX_window"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(node("task_dot"));
    // The inner container's y: `top` shows the first row, half of it the second, 0 the last.
    const float top = list->getInnerContainerPosition().y;
    // The window is smaller than its content, or there would be nothing to scroll and the
    // positions below would coincide.
    ASSERT_LT(top, 0);
    const struct {
        int tenths;
        float y;
    } marks[] = {{29, top}, {36, top / 2}, {66, 0}, {96, top / 2}, {100, top / 2}};
    int tenths = 0;
    for (const auto& m : marks) {
        // `tenths` runs on from one mark to the next, so the marks are times since the start and
        // must be in rising order.
        for (; tenths < m.tenths; ++tenths) harness->step(0.1f);
        EXPECT_NEAR(list->getInnerContainerPosition().y, m.y, 0.5f) << m.tenths;
    }
    Global::baseMgr->applyFn("remove_maintask_pop");
    EXPECT_FALSE(node("task_dot"));

    hero["mainquest"] = json::array({{{"name", "一"}, {"status", 0}}});
    record(hero);
    runMain();
    list = dynamic_cast<engine::ui::ListView*>(node("ZX_window"));
    const float y = list->getInnerContainerPosition().y;
    // With a single row there is nowhere to go, so even ten seconds must leave the position as it
    // was.
    harness->step(10);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, y);
    EXPECT_FALSE(node("task_dot"));
}

TEST_F(HudEvents, NoticeBubblesForThreeKindsAndAfterTheMiddleOneIsOpened) {
    // Four kinds come back and three bubbles stand: the two ids under kind 1 share one bubble, and
    // kind 5 gets none.
    server->setReply("message", "index", R"({"status":1,"list":{"1":[11,12],"4":[41],"5":[51],"7":[71]}})");
    json hero = baseRecord();
    hero["newpm"] = 1;
    record(hero);
    runMain();
    pump([&] { return hud()->bubbles().size() == 3; });
    ASSERT_EQ(hud()->bubbles().size(), 3u);
    auto xs = [&] {
        std::vector<float> out;
        for (const auto& b : hud()->bubbles()) out.push_back(b.node->getPositionX());
        return out;
    };
    // Bubbles stand 110 apart, centred on x 568, the middle of the 1136-wide design. With one
    // gone, the remaining two close up to 568 - 55 = 513 and 568 + 55 = 623.
    EXPECT_EQ(xs(), (std::vector<float>{458, 568, 678}));
    EXPECT_EQ(hud()->bubbles()[1].kind, 4);

    // A failed open leaves every bubble as it was.
    server->setFault("message", "index", {standin::Fault::HttpError});
    harness->tap(Vec2(568, 170));
    // Waits until the failed reply has been handed over, since checking earlier would pass without
    // testing anything.
    pump([&] { return server->pending() == 0; });
    harness->step(0.1f);
    EXPECT_EQ(hud()->bubbles().size(), 3u);
    EXPECT_FALSE(hud()->bubbles()[1].used);

    server->clearReplies();
    server->setReply("message", "index", R"({"status":1,"title":"战报","id":41})");
    // Forgets the list request and the failed attempt, so the count below holds only this tap.
    server->clearRequests();
    harness->tap(Vec2(568, 170));
    pump([&] { return hud()->bubbles().size() == 2; });
    ASSERT_EQ(server->requestsFor("message", "index").size(), 1u);
    // The tap sends the id listed under the bubble's kind, here 41 for kind 4.
    EXPECT_EQ(server->requestsFor("message", "index")[0].form.at("id"), "41");
    EXPECT_EQ(xs(), (std::vector<float>{513, 623}));
    EXPECT_EQ(sceneChildrenAtZ(10), 1);
    EXPECT_TRUE(node("CircleDialog"));
}

TEST_F(HudEvents, ABubbleReplyAfterTheHudIsGoneDoesNothing) {
    server->setFault("message", "index", {standin::Fault::Stall});
    json hero = baseRecord();
    hero["newpm"] = 1;
    record(hero);
    runMain();
    // Replacing the scene removes the HUD while its request is still stalled. The test has no
    // value to compare: it passes if the steps that follow do not crash.
    harness->runScene(engine::Scene::create());
    harness->step(0.1f);
    server->clearReplies();
    harness->step(0.1f);
    SUCCEED();
}

TEST_F(HudEvents, ChatTickerShowsTheLastThreeRecords) {
    record(baseRecord());
    runMain();
    gameData.ALL_CHAT_MEG = json::array();
    for (int i = 1; i <= 4; ++i)
        gameData.ALL_CHAT_MEG.push_back(
            {{"type", 0}, {"nickname", "p" + std::to_string(i)}, {"message", json::array({{{"str", "m"}}})}});
    // A fifth record, so the first two fall out of the ticker: the lines hold p3, p4 and this
    // private one, oldest on top.
    gameData.ALL_CHAT_MEG.push_back({{"type", 101}, {"nickname", "me"}, {"message", json::array({{{"str", "私"}}})}});
    fire("updataMegBox", nullptr);
    EXPECT_EQ(text("megbox_line_1/piece_2"), "p3");
    EXPECT_EQ(text("megbox_line_2/piece_2"), "p4");
    // For type 101 the first piece is the private-channel label and the second is the message
    // itself; in the lines above, the second piece is the sender's name.
    EXPECT_EQ(text("megbox_line_3/piece_1"), jsonStr(STRING.get("meg_type"), "2"));
    EXPECT_EQ(text("megbox_line_3/piece_2"), "私");
    // Drawing must not rewrite the stored record to get its label, as the same list is drawn again
    // on the next update.
    EXPECT_EQ(gameData.ALL_CHAT_MEG[4]["type"], 101);
    EXPECT_FLOAT_EQ(node("megbox_line_3")->getPositionY(), 13);
}

TEST_F(HudEvents, WorldBossPromptsOncePerHourAndNeverDuringTheTutorial) {
    auto& store = engine::KeyValueStore::shared();
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    json hero = baseRecord();
    hero["openboss"] = 1;
    auto prompts = [&] {
        int n = 0;
        for (auto& c : hud()->getChildren()) n += c->getName() == "boss_prompt" && c->getLocalZOrder() == 50;
        return n;
    };

    // The store is shared by the process, so a key left by an earlier run within the same hour
    // would suppress the prompt.
    store.remove("openboss_time");
    guidesteps::show(json::array({568, 384}), json::array({100, 100}));
    record(hero);
    runMain();
    EXPECT_EQ(prompts(), 0);
    // The hour is not recorded either; otherwise a tutorial would use up the prompt due after it.
    EXPECT_FALSE(store.has("openboss_time"));

    guidesteps::clear();
    runMain();
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(store.getString("openboss_time"), hud::hourKey(now));
    // A redraw in the same hour finds its own key stored and adds no second prompt.
    hud()->updataUIData();
    EXPECT_EQ(prompts(), 1);
    Global::baseMgr->applyFn("openboss");
    EXPECT_EQ(openedCount("fu_40"), 1u);
    // Leaves no hour behind that would suppress the prompt in a later test.
    store.remove("openboss_time");
}

json everyActivity() {
    json r = json::object();
    for (const char* f : {"exercise", "springlottery", "race", "blackmarket", "hero_onsale", "jadegacha", "sacredtree",
                          "anniversary", "flop", "beatengod", "pay_rebate", "red_packet"})
        r[f] = 1;
    // Gives the race icon its dot; the other icons have no such field here and stay without one.
    r["race_popo"] = 1;
    return r;
}

TEST_F(HudEvents, ActivityIconsFollowTheHighestStage) {
    // 39 and 40 lie on either side of the limit: the same record gives no icons at the first and
    // twelve at the second.
    for (long long stage : {39LL, 40LL}) {
        SCOPED_TRACE(stage);
        Global::uiMgr = std::make_shared<RecordingRouter>();
        Global::gkManager->MAX_GK = stage;
        record(everyActivity());
        runMain();
        EXPECT_EQ(node("activityLayer")->getChildren().size(), stage >= 40 ? 12u : 0u);
        EXPECT_EQ(node("activityLayer")->getLocalZOrder(), 100);
    }
    // The checks from here on read the HUD of the last pass, stage 40.
    EXPECT_EQ(node("activity_red_packet")->getPosition(), Vec2(1083, 386));
    EXPECT_TRUE(node("activity_race/dot"));
    EXPECT_FALSE(node("activity_exercise/dot"));
    // The router key is not the icon's name: beatengod opens under "beat".
    harness->tap(centre("activity_beatengod"));
    EXPECT_EQ(openedCount("beat"), 1u);
}

TEST_F(HudEvents, RedPacketOpensByItselfOnlyWhenNotUpAndNoTutorialRuns) {
    Global::gkManager->MAX_GK = 50;
    record({{"race", 1}, {"race_popo", 1}, {"red_packet", 1}});
    runMain();
    EXPECT_EQ(openedCount("redpacket"), 1u);
    // Only two of the twelve activities are on, and their icons close up into one column, 85
    // apart: 641 and 556.
    EXPECT_EQ(node("activity_race")->getPosition(), Vec2(995, 641));
    EXPECT_EQ(node("activity_red_packet")->getPosition(), Vec2(995, 556));
    const struct {
        const char* name;
        bool up, tutorial;
        size_t opens;
    } cases[] = {{"AlreadyUp", true, false, 0}, {"Tutorial", false, true, 0}, {"Free", false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Global::uiMgr = std::make_shared<RecordingRouter>();
        if (c.tutorial)
            guidesteps::show(json::array({568, 384}), json::array({100, 100}));
        else
            guidesteps::clear();
        auto screen = engine::Layer::create();
        // Tag 333 at z 10 stands for a red packet screen already in the scene, which must keep the
        // HUD from opening another.
        if (c.up) harness->scene()->addChild(screen, 10, 333);
        // Past the self-open gap of the case before.
        harness->step(60);
        hud()->updataUIData();
        EXPECT_EQ(openedCount("redpacket"), c.opens);
        // The next case has to start with no such screen, or its result would depend on this one.
        screen->removeFromParent();
    }
    // A second redraw within a poll period does not open it again; a tap always does.
    Global::uiMgr = std::make_shared<RecordingRouter>();
    // The last case has just opened the packet by itself, so this redraw falls within the gap. The
    // new router starts from zero, which makes the 0 and the 1 below exact.
    hud()->updataUIData();
    EXPECT_EQ(openedCount("redpacket"), 0u);
    harness->tap(centre("activity_red_packet"));
    EXPECT_EQ(openedCount("redpacket"), 1u);
}

TEST_F(HudEvents, GiftSlotDotsAndTheirRemovalEvents) {
    for (long long stage : {35LL, 36LL}) {
        SCOPED_TRACE(stage);
        Global::gkManager->MAX_GK = stage;
        // newgift_popo is on and levelgift_popo is off, and menus_23 has no dot. Running at stages
        // 35 and 36 shows that the dots do not depend on crossing that step.
        record({{"level", 30}, {"guest", 1}, {"newgift_popo", 1}, {"levelgift_popo", 0}});
        runMain();
        EXPECT_TRUE(node("menus_21/gift_dot"));
        EXPECT_TRUE(node("menus_22/gift_dot"));
        EXPECT_FALSE(node("menus_23/gift_dot"));
    }
    EXPECT_TRUE(shown("menus_21"));
    // The event names are lookup keys and must match the registered spelling exactly, or nothing
    // is removed.
    Global::baseMgr->applyFn("remove_reigstergift_pop");
    Global::baseMgr->applyFn("remove_levelgift_pop");
    EXPECT_FALSE(node("menus_21/gift_dot"));
    // Neither of the two events clears this dot.
    EXPECT_TRUE(node("menus_22/gift_dot"));
}

TEST_F(HudEvents, GiftButtonFollowsTheMapsRecord) {
    record(baseRecord());
    runMain();
    EXPECT_FALSE(shown("cleanGk_Gift"));
    // With a tutorial step showing, opening the gift counts as a guide report; the tally is taken
    // now and compared at the end.
    guidesteps::show(json::array({568, 384}), json::array({100, 100}));
    const long long before = guidesteps::reports();

    // Type 4 with no button builds a star-chest button.
    hud()->giftButton({{"type", 4}, {"star", {{"n", 1}}}});
    EXPECT_TRUE(shown("cleanGk_Gift"));
    // The record is turned into type 3, since a type 4 on its own has no button to update.
    EXPECT_EQ(jsonInt(hud()->giftRecord(), "type"), 3);

    // The region sends type 2, then its stage map type 3 replaces it; a type 4 update only
    // changes what the next tap opens.
    hud()->giftButton({{"type", 2}, {"star", {{"n", 2}}}});
    EXPECT_EQ(jsonInt(hud()->giftRecord(), "type"), 2);
    hud()->giftButton({{"type", 3}, {"star", {{"n", 3}}}});
    hud()->giftButton({{"type", 4}, {"star", {{"n", 4}}}});
    EXPECT_EQ(node("cleanGk_Gift")->getPosition(), Vec2(1083, 641));

    // A hidden button must not take the tap, so no dialog opens and no guide step is reported. The
    // 0.3 s steps let the hiding and showing finish first.
    hud()->hideAllItems();
    harness->step(0.3f);
    harness->tap(Vec2(1083, 641));
    EXPECT_EQ(sceneChildrenAtZ(10), 0);
    hud()->hideOrShow(true);
    gameData.IS_XBUT = true;
    harness->step(0.3f);
    harness->tap(Vec2(1083, 641));
    harness->step(0.1f);
    EXPECT_EQ(sceneChildrenAtZ(10), 1);
    // Exactly one report for two taps: only the one on the visible button counted.
    EXPECT_EQ(guidesteps::reports(), before + 1);

    // Called without a record, it takes the button away and clears what a tap would open.
    hud()->giftButton();
    EXPECT_FALSE(shown("cleanGk_Gift"));
    EXPECT_TRUE(hud()->giftRecord().is_null());
}

}  // namespace

namespace {

// Pictures of a HUD with every live element shown, at the two device shapes, for people to look at.
TEST_F(HudEvents, ScreenshotsWithBubblesTickerTrackersAndTwelveIcons) {
    std::filesystem::create_directories("screenshots");
    server->setReply("message", "index", R"({"status":1,"list":{"1":[11],"4":[41],"7":[71]}})");
    const struct {
        const char* name;
        int w, h;
    } devices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};
    for (const auto& d : devices) {
        SCOPED_TRACE(d.name);
        // The old harness is destroyed before the new one is built; assigning directly would have
        // both alive for a moment.
        harness.reset();
        harness = std::make_unique<engine::Harness>(d.w, d.h);
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        // The adapter is set up again for each device because the visible size comes from the
        // harness just built.
        Global::scrAdapter->initScreenAdapterManager(engine::Director::instance().getVisibleSize());
        Global::gkManager->MAX_GK = 200;
        guidesteps::show(json::array({568, 384}), json::array({100, 100}));  // keeps the boss prompt and the red packet out of the picture
        json hero = everyActivity();
        // Merges into the activity record, so the twelve icon fields stay beside the hero's own.
        hero.update({{"nickname", "白虎老将"}, {"level", 80}, {"vip", 9}, {"combat", 987654}, {"silver", 98000000},
                     {"gold", 1250000}, {"act", 120}, {"act_limit", 150}, {"exp", 2500}, {"levelupexp", 10000},
                     {"rank", 3}, {"newpm", 1}, {"newmail", 1}, {"newgift_popo", 1},
                     {"levy", {{"times", 3}, {"alltimes", 10}}}, {"practice", {{"timers", 90000}}},
                     {"daily_task", {{"status", 2}, {"plan", 4}, {"value", 5}, {"name", "征收银币"}, {"type", 2}}},
                     {"mainquest", json::array({{{"name", "攻克虎牢关"}, {"status", 1}}, {{"name", "收复洛阳"}, {"status", 0}}})}});
        record(hero);
        gameData.ALL_CHAT_MEG = json::array(
            {{{"type", 0}, {"nickname", "青龙"}, {"message", json::array({{{"str", "今晚国战！"}, {"num_1", 1}}})}},
             {{"type", 3}, {"message", json::array({{{"str", "系统："}, {"num_1", 9}}, {{"str", "维护完成"}, {"num_1", 2}}})}},
             {{"type", 101}, {"nickname", "我"}, {"message", json::array({{{"str", "你对白虎说：好"}, {"num_1", 1}}})}}});
        runMain();
        // The bubbles depend on a server reply, so the picture has to wait for them.
        pump([&] { return hud()->bubbles().size() == 3; });
        Global::baseMgr->applyFn("updataMegBox");
        harness->step(0.5f);
        EXPECT_EQ(hud()->bubbles().size(), 3u);
        EXPECT_EQ(node("activityLayer")->getChildren().size(), 12u);
        const std::string file = std::string("screenshots/hud_live_") + d.name + ".png";
        ASSERT_TRUE(harness->screenshot(file));
    }
}

}  // namespace
