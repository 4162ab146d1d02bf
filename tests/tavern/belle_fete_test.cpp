// The rune trade as the player meets it: opened through the router on the sample world, picking
// a site, the four trades with their gates, what a trade changes on screen, the day's task, the
// refusals and the ways out.
#include "hero/HeroFixture.h"

#include "commonData/GameData.h"
#include "guide/GuideTables.h"
#include "ui/mainMap/BelleFeteLayer.h"
#include "ui/mainMap/BelleFeteRules.h"

namespace {

// Path prefix of the screen's nodes. The fixture's own tap() adds it itself, while text(), shown()
// and node() need it spelled out.
constexpr const char* B = "BelleFeteLayer/";

// Opens the screen through the router and reads results from the node tree, the recorded requests
// and the events. The player set up here passes both trade gates, so a test lowers the VIP level
// or the silver only where a gate is its subject.
class RuneTrade : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        playerIs(15, 98000000);
    }
    // The player record the gates read: its VIP level, its silver and its day's task.
    void playerIs(long long vip, double silver, json task = json::object()) {
        // Replaces the whole player record. Tests call this after open() as well, because the
        // gates and the day's task go by the record as it stands when a button is tapped. Without
        // a task the player has an empty one.
        gameData.HERO_INFO = std::make_shared<json>(
            json{{"status", 1}, {"uid", 50001}, {"level", 200}, {"vip", vip}, {"silver", silver}, {"daily_task", task}});
    }
    // `first` replaces the opening reply; without it the sample world answers. The result is null
    // when the screen did not come up, so callers assert on it before using it.
    BelleFeteLayer* open(std::optional<json> first = std::nullopt) {
        if (first) reply("tavern", "index", *first);
        ui().openui("fu_51");
        settle();
        harness->run(0.4f);
        return trade();
    }
    // Looked up afresh each time, so it turns null once the screen has left. A pointer kept from
    // open() must not be used after that.
    BelleFeteLayer* trade() const { return dynamic_cast<BelleFeteLayer*>(node("BelleFeteLayer")); }
    json world() const { return worldReply("tavern", "index"); }
    void tap(const std::string& name) {
        // A failed assertion here ends this helper and not the test that called it. The test is
        // still marked as failed, with the button's name.
        ASSERT_TRUE(harness->tap(std::string(B) + name)) << name;
        settle();
    }
    size_t sent(const char* m) const { return server->requestsFor("tavern", m).size(); }
    std::string lastSent(const char* m, const char* name) const { return lastSentField("tavern", m, name); }
    std::string money(int rune) const { return text(std::string(B) + "money_" + std::to_string(rune)); }
    // The last hint and the z it stands at.
    std::pair<std::string, int> lastHint() const {
        // The loop does not stop at the first match, so of several hints the last child wins. With
        // no hint the pair is "<no hint>" and -1, which matches no expectation.
        std::pair<std::string, int> out{"<no hint>", -1};
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label) out = {h->label->getString(), c->getLocalZOrder()};
        return out;
    }
    // Where a node of the screen stands on the design area.
    engine::Vec2 world(const std::string& name) const {
        engine::Node* n = node(std::string(B) + name);
        // A node's position is relative to its parent, so the parent does the conversion. A
        // missing node gives (-1, -1).
        return n && n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : engine::Vec2{-1, -1};
    }
    // The events the HUD would get, in order, as "name=value".
    std::vector<std::string> events;
    // The object the handlers are registered under. They receive it as their int& and make no use
    // of it.
    std::shared_ptr<int> listener = std::make_shared<int>(0);
    // An event without an argument is noted as "name=none". Tests that loop over cases call this
    // again in each round and still expect one entry per trade, so handlers of earlier rounds must
    // not add their own.
    void listenFor(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string n = name;
            Global::baseMgr->registerFn(name, listener, [this, n](int&, const json* a) {
                events.push_back(n + "=" + (a ? a->dump() : std::string("none")));
            });
        }
    }
};

TEST_F(RuneTrade, OpensOnTheServersSiteWithItsTexts) {
    const long long before = notices();
    BelleFeteLayer* t = open();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(notices() - before, 1);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::VestalVirgin});
    EXPECT_EQ(t->INDEX(), 2);
    EXPECT_EQ(money(1), "1200");
    EXPECT_EQ(money(2), "300");
    EXPECT_EQ(money(3), "50");
    // Sites 1 to 4 are open on the sample world, while site 5 has a node that is not shown.
    for (int site = 1; site <= 5; ++site) EXPECT_EQ(shown(std::string(B) + "site_" + std::to_string(site)), site != 5) << site;
    EXPECT_EQ(text(std::string(B) + "site_name"), "碧玉祭坛" + STRING.text("colon"));
    EXPECT_EQ(text(std::string(B) + "site_desc"), "以银币祭祀，可得一阶或二阶符文");
    EXPECT_EQ(text(std::string(B) + "gold_price"), "钻石 40");
    EXPECT_EQ(text(std::string(B) + "silver_price"), "银币 20000");
    EXPECT_TRUE(shown(std::string(B) + "silver_btn"));
    EXPECT_FALSE(shown(std::string(B) + "free_btn"));
    EXPECT_NEAR(world("marker").x, world("site_2").x, 0.5f);
    EXPECT_GT(world("marker").y, world("site_2").y);

    // The marker bobs 10 points up and back in 0.6 s.
    float low = world("marker").y, high = low;
    // 40 steps of 1/60 s make about 0.67 s, a little more than one full bob, so both the lowest
    // and the highest point are met. They are sampled frame by frame, hence the tolerance of one
    // point.
    for (int i = 0; i < 40; ++i) {
        harness->step(1.0f / 60);
        low = std::min(low, world("marker").y);
        high = std::max(high, world("marker").y);
    }
    EXPECT_NEAR(high - low, 10, 1);
    EXPECT_EQ(node(std::string(B) + "marker")->getOpacity(), 255);
}

TEST_F(RuneTrade, AFreeTradeStandsInTheSilverTradesPlace) {
    json first = world();
    first["isfree"] = 1;
    ASSERT_NE(open(first), nullptr);
    EXPECT_TRUE(shown(std::string(B) + "free_btn"));
    EXPECT_FALSE(shown(std::string(B) + "silver_btn"));
    // The two buttons share one place, so the free one also has to stand above the other.
    EXPECT_GT(node(std::string(B) + "free_btn")->getLocalZOrder(), node(std::string(B) + "silver_btn")->getLocalZOrder());

    // The free trade counts for neither the day's task nor the tutorial.
    playerIs(15, 98000000, {{"status", 2}, {"type", 11}, {"plan", 1}, {"value", 5}, {"name", "祭祀"}});
    // This task is of the kind that a silver trade would move on, so the empty event list below
    // shows that the free trade is left out and not that there was nothing to count.
    listenFor({"updataDailyTask"});
    const long long before = notices();
    tap("free_btn");
    EXPECT_EQ(lastSent("trade", "s"), "2");
    // The gold trade sends type 1. The free trade is sent without the field.
    EXPECT_EQ(lastSent("trade", "type"), "<absent>");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(notices() - before, 0);
    // The reply's isfree 0 brings the silver trade back.
    EXPECT_TRUE(shown(std::string(B) + "silver_btn"));
    EXPECT_FALSE(shown(std::string(B) + "free_btn"));
}

TEST_F(RuneTrade, PickingASite) {
    BelleFeteLayer* t = open();
    ASSERT_NE(t, nullptr);
    const size_t trades = sent("trade");
    struct Case {
        const char* what;
        int site;
        // How far the finger travels sideways, in points, between touching down and lifting.
        float moved;
        int current;  // after the touch
    };
    // The cases build on one another, as the screen is not reopened. The first three leave site 2
    // current, the fourth moves to 4, and the last goes from there to 1. A touch that travels 9
    // points still picks a site, and one that travels 10 does not.
    const Case cases[] = {
        {"a hidden site", 5, 0, 2},
        {"the current site", 2, 0, 2},
        {"moved 10 points", 4, 10, 2},
        {"moved 9 points", 4, 9, 4},
        {"another open site", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 at = world("site_" + std::to_string(c.site));
        harness->touchDown(at);
        harness->step(1.0f / 60);
        harness->touchMove({at.x + c.moved, at.y});
        harness->step(1.0f / 60);
        harness->touchUp({at.x + c.moved, at.y});
        settle();
        EXPECT_EQ(t->INDEX(), c.current);
        EXPECT_NEAR(world("marker").x, world("site_" + std::to_string(c.current)).x, 0.5f);
    }
    EXPECT_EQ(text(std::string(B) + "site_name"), "青石祭坛" + STRING.text("colon"));
    EXPECT_EQ(text(std::string(B) + "silver_price"), "银币 10000");
    // Picking changes the marker, the texts and the prices on the screen without asking the
    // server.
    EXPECT_EQ(sent("trade"), trades);

    // The pick goes out with the next trade; the reply's site becomes current, with the opening
    // reply's texts whatever site_info the trade reply carries.
    json r = worldReply("tavern", "trade");
    // The reply names site 4 and also brings other texts for it. The site must be taken over and
    // the texts ignored.
    r["site"] = 4;
    r["site_info"] = {{"4", {{"name", "别处"}, {"description", "别处"}, {"trading", "x"}, {"cost", "y"}}}};
    reply("tavern", "trade", r);
    tap("silver_btn");
    EXPECT_EQ(lastSent("trade", "s"), "1");
    EXPECT_EQ(t->INDEX(), 4);
    EXPECT_EQ(text(std::string(B) + "site_name"), "紫霞祭坛" + STRING.text("colon"));
    EXPECT_EQ(text(std::string(B) + "gold_price"), "钻石 80");
    EXPECT_NEAR(world("marker").x, world("site_4").x, 0.5f);
}

TEST_F(RuneTrade, SitesOutsideTheFiveReadAsTheFirst) {
    // Zero, numbers past either end, text that is no number and null all fall back to site 1. The
    // text "5" is still read as 5.
    for (const json& site : {json(0), json(6), json(-1), json("x"), json(nullptr)})
        EXPECT_EQ(belleFeteRules::currentSite({{"site", site}}), 1) << site.dump();
    EXPECT_EQ(belleFeteRules::currentSite({{"site", "5"}}), 5);
    // A site missing from the texts reads nothing past them.
    json first = world();
    first["site"] = 0;
    // Here the texts come as a list with a single entry instead of an object keyed by site number.
    // Site 1 reads the first entry, and the other four have none.
    first["site_info"] = json::array({{{"name", "甲"}, {"description", "一"}}});
    BelleFeteLayer* t = open(first);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->INDEX(), 1);
    EXPECT_EQ(text(std::string(B) + "site_name"), "甲" + STRING.text("colon"));
}

// Gold opens at VIP 4 itself, so 3 is refused and 4 passes. The batch needs more than 10000000
// silver, so exactly that amount is refused and one more passes. A closed gate shows its hint
// without sending a request.
TEST_F(RuneTrade, TheGoldAndBatchGates) {
    struct Case {
        const char* what;
        long long vip;
        double silver;
        const char* button;
        const char* method;
        bool sends;
    };
    const Case cases[] = {
        {"gold at VIP 3", 3, 98000000, "gold_btn", "trade", false},
        {"gold at VIP 4", 4, 98000000, "gold_btn", "trade", true},
        {"batch at 10000000 silver", 15, 10000000, "batch_btn", "trade_batch", false},
        {"batch at 10000001 silver", 15, 10000001, "batch_btn", "trade_batch", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts on a new main scene with the request list emptied, so a hint or a
        // request from the round before cannot be mistaken for this one's.
        runMainScene();
        server->clearRequests();
        ASSERT_NE(open(), nullptr);
        // Set after opening, which also shows that the gate is judged at the tap and not when the
        // screen opens.
        playerIs(c.vip, c.silver);
        tap(c.button);
        EXPECT_EQ(sent(c.method), c.sends ? 1u : 0u);
        if (!c.sends) {
            const std::string hint = std::string(c.method) == "trade" ? "zhizun_vip4_open" : "no_silver_to_trade";
            EXPECT_EQ(lastHint(), std::make_pair(STRING.text(hint), BelleFeteLayer::kHintZ));
        } else if (std::string(c.method) == "trade") {
            EXPECT_EQ(lastSent("trade", "type"), "1");
            EXPECT_EQ(lastSent("trade", "s"), "2");
        }
    }
}

// A single trade adds 1 to the plan, from 3 to 4, and a batch adds 100, from 3 to 103. The task
// moves only while its type is 11 and its status 2. The tutorial is told of the silver trade
// alone, whether or not a task moved.
TEST_F(RuneTrade, TheDaysTaskAndTheTutorialByTrade) {
    struct Case {
        const char* button;
        json task;
        const char* fired;  // the plan sent, or none
        long long reports;
    };
    const json trading = {{"status", 2}, {"type", 11}, {"plan", 3}, {"value", 200}, {"name", "祭祀"}};
    json otherKind = trading;
    otherKind["type"] = 5;
    json done = trading;
    done["status"] = 3;
    const Case cases[] = {
        {"silver_btn", trading, "4", 1}, {"gold_btn", trading, "4", 0},  {"batch_btn", trading, "103", 0},
        {"silver_btn", otherKind, nullptr, 1}, {"batch_btn", done, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.task.dump());
        runMainScene();
        ASSERT_NE(open(), nullptr);
        playerIs(15, 98000000, c.task);
        events.clear();
        listenFor({"updataDailyTask"});
        const long long before = notices();
        tap(c.button);
        if (c.fired) {
            ASSERT_EQ(events.size(), 1u);
            // The entry has the form "name=value", so what follows the first '=' is the task as
            // JSON. Its other fields must go out unchanged beside the new plan.
            const json sentTask = json::parse(events[0].substr(events[0].find('=') + 1));
            EXPECT_EQ(jsonToStr(jsonGet(sentTask, "plan")), c.fired);
            EXPECT_EQ(jsonInt(sentTask, "status"), 2);
            EXPECT_EQ(jsonInt(sentTask, "value"), 200);
            EXPECT_EQ(jsonStr(sentTask, "name"), "祭祀");
        } else {
            EXPECT_TRUE(events.empty());
        }
        // Measured from just before the tap, so the report made by opening the screen is not in
        // it.
        EXPECT_EQ(notices() - before, c.reports);
    }
}

TEST_F(RuneTrade, ASingleTradesRowFallsOverTheSiteTradedAt) {
    BelleFeteLayer* t = open();
    ASSERT_NE(t, nullptr);
    listenFor({"updataSilver", "updataGold"});
    tap("silver_btn");
    // Over site 2, where the trade was made, though site 3 is current next.
    EXPECT_EQ(t->INDEX(), 3);
    engine::Node* row = node(std::string(B) + "fall_row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getChildrenCount(), 3u);
    EXPECT_TRUE(showsFrame(std::string(B) + "fall_row/fall_rune_1", "rune2.png"));
    const float width = row->getContentSize().width;
    // With three icons the row is set a quarter of its width to the left of the site. A single
    // icon is not shifted, as the next test shows.
    EXPECT_NEAR(row->getPosition().x, world("site_2").x - width / 4, 0.5f);
    const float startY = row->getPosition().y;
    harness->run(0.15f);
    EXPECT_LT(row->getPosition().y, startY);
    screenshot("BelleFeteLayer_falling", "tavern-screens");
    // 0.15 s and 0.5 s after the tap has settled the row must be gone, so it removes itself when
    // the fall ends.
    harness->run(0.5f);
    EXPECT_EQ(node(std::string(B) + "fall_row"), nullptr);

    EXPECT_EQ(money(2), "303");
    EXPECT_EQ(money(1), "1200");
    // The new balance is kept in the screen's data as well as in the label: 300 and the 3 runes
    // gained make 303.
    EXPECT_EQ(jsonInt(t->data(), "get2"), 303);
    // The events carry the new totals and not the differences, silver before gold.
    EXPECT_EQ(events, (std::vector<std::string>{"updataSilver=97980000", "updataGold=1250000"}));
    EXPECT_EQ(text(std::string(B) + "site_name"), "赤焰祭坛" + STRING.text("colon"));
}

TEST_F(RuneTrade, OneIconFallsOverTheSiteItself) {
    ASSERT_NE(open(), nullptr);
    json r = worldReply("tavern", "trade");
    // One icon in place of three. The row's x must then be that of the site itself.
    r["addnum"] = 1;
    r.erase("silver");  // a total the reply leaves out is not sent on
    reply("tavern", "trade", r);
    listenFor({"updataSilver", "updataGold"});
    tap("silver_btn");
    engine::Node* row = node(std::string(B) + "fall_row");
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->getPosition().x, world("site_2").x, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"updataGold=1250000"}));
}

TEST_F(RuneTrade, ABatchTradesResultStandsOneAndAHalfSeconds) {
    BelleFeteLayer* t = open();
    ASSERT_NE(t, nullptr);
    tap("batch_btn");
    ASSERT_NE(node(std::string(B) + "batch_result_1"), nullptr);
    EXPECT_TRUE(showsFrame(std::string(B) + "batch_result_1/batch_backdrop", "fuwendi.png"));
    EXPECT_EQ(text(std::string(B) + "batch_count_1"), "X60");
    EXPECT_EQ(text(std::string(B) + "batch_count_3"), "X5");
    EXPECT_FLOAT_EQ(node(std::string(B) + "batch_rune_2")->getScaleX(), 0.8f);
    // The time adds up over the steps below. At 0.6 s the rows have landed, at 1.3 s the result is
    // still there, and at 1.6 s it is gone, which brackets the one and a half seconds.
    harness->run(0.6f);
    // Landed in three rows, top to bottom.
    EXPECT_GT(node(std::string(B) + "batch_row_1")->getPosition().y, node(std::string(B) + "batch_row_2")->getPosition().y);
    EXPECT_GT(node(std::string(B) + "batch_row_2")->getPosition().y, node(std::string(B) + "batch_row_3")->getPosition().y);
    screenshot("BelleFeteLayer_batch", "tavern-screens");
    harness->run(0.7f);
    EXPECT_NE(node(std::string(B) + "batch_result_1"), nullptr);
    harness->run(0.3f);
    EXPECT_EQ(node(std::string(B) + "batch_result_1"), nullptr);
    // The balances are the old ones plus the counts shown: 1200 and 60 make 1260, 50 and 5 make
    // 55.
    EXPECT_EQ(money(1), "1260");
    EXPECT_EQ(money(2), "325");
    EXPECT_EQ(money(3), "55");
    EXPECT_EQ(jsonInt(t->data(), "get3"), 55);
    EXPECT_EQ(t->INDEX(), 1);
}

TEST_F(RuneTrade, RefusalsLeaveTheScreenAsItWas) {
    struct Case {
        const char* what;
        const char* button;
        const char* method;
        std::string reply;  // empty: a transport failure
        std::string hint;   // empty: none from the screen
    };
    // The same code means different things by button: -2 is too little silver for the silver and
    // batch trades, while for gold it is an undefined error and -1 is too little gold. The three
    // replies with status 1 lack a usable rune or balance and must be refused as a whole, before
    // anything on screen changes.
    const Case cases[] = {
        {"silver -2", "silver_btn", "trade", R"({"status":-2,"meg":"x"})", STRING.text("no_silver_to_trade")},
        {"silver other", "silver_btn", "trade", R"({"status":-1,"meg":"x"})", STRING.text("undefined_error")},
        {"gold -1", "gold_btn", "trade", R"({"status":-1})", STRING.text("no_gold_to_trade")},
        {"gold -2", "gold_btn", "trade", R"({"status":-2})", STRING.text("undefined_error")},
        {"batch -2", "batch_btn", "trade_batch", R"({"status":-2})", STRING.text("no_silver_to_trade")},
        {"batch other", "batch_btn", "trade_batch", R"({"status":0})", STRING.text("undefined_error")},
        {"no rune named", "silver_btn", "trade", R"({"status":1,"addtype":7,"addnum":1,"number":5,"site":4})",
         STRING.text("undefined_error")},
        {"balance not a number", "gold_btn", "trade", R"({"status":1,"addtype":1,"addnum":1,"number":[5],"site":4})",
         STRING.text("undefined_error")},
        {"batch without balances", "batch_btn", "trade_batch", R"({"status":1,"get":{"get1":1,"get2":1,"get3":1},"site":4})",
         STRING.text("undefined_error")},
        {"unreadable", "silver_btn", "trade", "{oops", ""},
        {"transport", "gold_btn", "trade", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        BelleFeteLayer* t = open();
        ASSERT_NE(t, nullptr);
        // This player passes the gates and has a task that a granted trade would move on, so the
        // silence checked below comes from the refusal.
        playerIs(15, 98000000, {{"status", 2}, {"type", 11}, {"plan", 3}, {"value", 200}, {"name", "祭祀"}});
        events.clear();
        listenFor({"updataDailyTask", "updataSilver", "updataGold"});
        if (c.reply.empty())
            server->setFault("tavern", c.method, {standin::Fault::HttpError, 500});
        else
            server->setReply("tavern", c.method, c.reply);
        const long long before = notices();
        tap(c.button);
        // The request must have left. Otherwise an unchanged screen would only show that a gate
        // had stopped the tap.
        EXPECT_GT(sent(c.method), 0u);
        // For the unreadable reply and the transport failure no hint is checked; the rest of the
        // expectations still hold for them.
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), std::make_pair(c.hint, BelleFeteLayer::kHintZ));
        }
        EXPECT_EQ(notices() - before, 0);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(t->INDEX(), 2);
        EXPECT_EQ(money(1), "1200");
        EXPECT_EQ(money(2), "300");
        EXPECT_EQ(node(std::string(B) + "fall_row"), nullptr);
        // A refusal must also end the wait for the reply, or the screen would stay in its waiting
        // state.
        EXPECT_FALSE(t->waiting());
        // Both are lifted before the next round, which has to open on the sample world's own
        // replies again.
        server->setFault("tavern", c.method, {});
        server->clearReplies();
    }
}

TEST_F(RuneTrade, LeavingByCloseAndByTheTavern) {
    // Taken before opening, so the 2 expected after the close is one report for opening and one
    // for closing.
    const long long before = notices();
    ASSERT_NE(open(), nullptr);
    tap("close");
    // The close reports at the tap, before the fade is over.
    EXPECT_EQ(notices() - before, 2);
    // The screen is still in the tree while it fades and is gone 0.5 s later, when the guide's
    // window stack must be empty too.
    EXPECT_NE(trade(), nullptr);
    harness->run(0.5f);
    EXPECT_EQ(trade(), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());

    ASSERT_NE(open(), nullptr);
    // Leaving this way has no fade to wait for: once the tap has settled the screen is gone, the
    // tavern's list has been asked for once and its layer stands in its place.
    tap("tavern_btn");
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(sent("get_list"), 1u);
    EXPECT_NE(node("TavernLayer"), nullptr);
}

TEST_F(RuneTrade, Pictures) { picturesAtBothShapes("tavern-screens", {{"fu_51", "BelleFeteLayer"}}); }

// The rune trade's tutorial over the real screen: its talk, the silver trade, then the close.
class RuneTradeGuide : public RuneTrade {};

TEST_F(RuneTradeGuide, StepsThreeToFiveEndOnTheSilverTradeAndTheClose) {
    // The guide is started at step 3 before the screen opens, so the steps find the real screen
    // and its buttons when they are walked.
    startGuide("ID_23", 3);
    ASSERT_NE(open(), nullptr);
    walkGuide(3, 5);
    EXPECT_EQ(trade(), nullptr);
    // The walk taps the silver trade once. A second request would mean that a step had been
    // answered twice.
    EXPECT_EQ(sent("trade"), 1u);
    EXPECT_EQ(Global::guide->guiPlan.id, 6);  // the next step waits for the city
}

}  // namespace
