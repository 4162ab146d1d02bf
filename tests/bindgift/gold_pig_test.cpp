// The gold pig card, its rules page and the month-card promo: the badge only from the promo, the
// countdown hidden at zero and for good, the claim by `get` and each refusal, and the HUD's slot 25
// leading through the promo when the record asks for it.
#include "bindgift/BindGiftFixture.h"

#include "ui/goldpig/GoldPigLayer.h"
#include "ui/goldpig/GoldPigWanfaLayer.h"
#include "ui/goldpig/MonthCardLayer.h"

namespace {

// Opens the gold pig card on a prepared reply, taps its buttons and checks the labels, the
// button's state, the requests sent and the events fired. pigReply gives a claimable card with
// five seconds left, and a test changes `get` or `cd` to reach another state. The reply waits in
// the data manager under "gold_pig", while the layer's own argument tells how the player came in.
// The last tests start a step earlier, at the promo, and follow it through the router to the card.
json pigReply(json get = 1, json cd = 5) {
    return {{"status", 1}, {"cd", std::move(cd)}, {"gold", 100}, {"surplus", 2900}, {"day", "29"}, {"get", std::move(get)}};
}

class GoldPig : public BindGiftFixture {
protected:
    // The reply must be stored before create, which receives nothing but the entry argument. A
    // null argument is the plain opening, without the badge. The half second run here also counts
    // towards the countdown, but ends before its first tick, so a `cd` of 2 still reads two
    // seconds afterwards.
    void open(json reply, json arg = json()) {
        Global::dataMgr->put("gold_pig", std::make_shared<json>(std::move(reply)));
        add(GoldPigLayer::create(arg), 10);
        harness->run(0.5f, 1.0f / 30);
    }
    // Counts the claims that reached the server, so a tap the card ignores leaves it unchanged.
    size_t claims() const { return sent("gold_pig", "reward"); }
};

TEST_F(GoldPig, ShowsTheFiguresAndTheBadgeOnlyFromThePromo) {
    open(pigReply());
    EXPECT_EQ(labelText("GoldPigLayer/gold_lbl"), "100");
    EXPECT_EQ(labelText("GoldPigLayer/surplus_lbl"), "2900");
    EXPECT_EQ(labelText("GoldPigLayer/day_lbl"), "29");
    EXPECT_EQ(node("GoldPigLayer/badge"), nullptr);
    // The first card has to go, or the lookups by name below could find it instead of the one
    // opened from the promo.
    harness->find("GoldPigLayer")->removeFromParent();
    open(pigReply(), json(GoldPigLayer::kFromPromo));
    EXPECT_TRUE(showsFrame("GoldPigLayer/badge", "need6.png"));
}

// `cd` is json so that a row can hold a number, text or null, the forms tried below.
struct Count {
    const char* name;
    json cd;
    bool shownAtOnce;
};

class GoldPigCount : public GoldPig, public ::testing::WithParamInterface<Count> {};

// Text "2" counts as the number 2: it shows at first, is hidden after 3 more seconds, and is still
// hidden 2 seconds later, so a tick after the end must not bring the label back. Zero, -40 and a
// missing value are hidden from the first look.
TEST_P(GoldPigCount, HiddenOnceItRunsOutAndForGood) {
    open(pigReply(1, GetParam().cd));
    EXPECT_EQ(shown("GoldPigLayer/cd_lbl"), GetParam().shownAtOnce);
    // The day part stands even when it is zero, unlike on the bundle screen, whose clock has no
    // days.
    if (GetParam().shownAtOnce) EXPECT_EQ(labelText("GoldPigLayer/cd_lbl"), "0" + STRING.text("day_char") + " 00:00:02");
    harness->run(3.0f, 1.0f / 30);
    EXPECT_FALSE(shown("GoldPigLayer/cd_lbl"));
    harness->run(2.0f, 1.0f / 30);
    EXPECT_FALSE(shown("GoldPigLayer/cd_lbl"));
}

INSTANTIATE_TEST_SUITE_P(Counts, GoldPigCount,
                         ::testing::Values(Count{"Running", "2", true}, Count{"Zero", 0, false}, Count{"Negative", -40, false},
                                           Count{"Missing", json(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// `live` is how the button looks and takes touches, not whether a claim goes out: the rows with 7
// and null are live and still send nothing.
struct Get {
    const char* name;
    json get;
    const char* title;
    bool live;
};

class GoldPigGet : public GoldPig, public ::testing::WithParamInterface<Get> {};

// The tap's own result is left unchecked because greyed buttons are tapped here too; the number of
// claims sent decides.
TEST_P(GoldPigGet, TheClaimButtonByGet) {
    open(pigReply(GetParam().get));
    EXPECT_EQ(title("GoldPigLayer/get_btn"), STRING.text(GetParam().title));
    EXPECT_EQ(live("GoldPigLayer/get_btn"), GetParam().live);
    harness->tap("GoldPigLayer/get_btn");
    settle();
    // Number 1 and text "1" both claim, and the other values send nothing.
    EXPECT_EQ(claims(), GetParam().get == 1 || GetParam().get == "1" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GoldPigGet,
    ::testing::Values(Get{"NotYet", 0, "no_complete", false}, Get{"Claimable", "1", "complete", true},
                      Get{"Claimed", 2, "already_complete", false},
                      // Outside 0 to 2: the layout's button as it stands, and it claims nothing.
                      Get{"Odd", 7, "complete", true}, Get{"Missing", json(), "complete", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The reply's figures replace the ones on the card, 2900 by 2800 and 29 by 28, without reopening
// it. The button then turns to its claimed state, so the second tap sends nothing and the count
// stays at 1.
TEST_F(GoldPig, AClaimUpdatesTheFiguresAndGreysTheButton) {
    recordEvents({"updataGold"});
    server->setReply("gold_pig", "reward", R"({"status":1,"all_gold":"620","surplus":2800,"day":28})");
    open(pigReply());
    tapOn("GoldPigLayer/get_btn");
    EXPECT_NE(toasts().find(STRING.text("complete_success")), std::string::npos) << toasts();
    // The reply carries the total as text "620", yet listeners receive the number 620.
    EXPECT_EQ(fired["updataGold"], std::vector<json>{620});
    EXPECT_EQ(labelText("GoldPigLayer/surplus_lbl"), "2800");
    EXPECT_EQ(labelText("GoldPigLayer/day_lbl"), "28");
    EXPECT_EQ(title("GoldPigLayer/get_btn"), STRING.text("already_complete"));
    EXPECT_FALSE(live("GoldPigLayer/get_btn"));
    harness->tap("GoldPigLayer/get_btn");
    settle();
    EXPECT_EQ(claims(), 1u);
}

class GoldPigRefused : public GoldPig, public ::testing::WithParamInterface<Refused> {};

// The second tap is the real proof that the button was released: two claims must have reached the
// server. A card that stayed locked after a refusal or a transport fault would stop at one.
TEST_P(GoldPigRefused, ChangesNothing) {
    const Refused& c = GetParam();
    recordEvents({"updataGold"});
    answer("gold_pig", "reward", c.reply, c.fault);
    open(pigReply());
    tapOn("GoldPigLayer/get_btn");
    // An empty hint marks the transport faults, where the card itself adds no words to check.
    if (*c.hint) EXPECT_NE(toasts().find(STRING.text(c.hint)), std::string::npos) << toasts();
    EXPECT_TRUE(fired["updataGold"].empty());
    // The "Other" row sends a surplus of 1 with its refusal, so this also proves that figures in a
    // refused reply are not applied.
    EXPECT_EQ(labelText("GoldPigLayer/surplus_lbl"), "2900");
    EXPECT_TRUE(live("GoldPigLayer/get_btn"));
    tapOn("GoldPigLayer/get_btn");
    EXPECT_EQ(claims(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, GoldPigRefused,
    ::testing::Values(Refused{"Closed", R"({"status":-1})", standin::Fault::None, "activity_closed"},
                      Refused{"NoInfo", R"({"status":-2})", standin::Fault::None, "get_activity_info_fail"},
                      Refused{"NotBought", R"({"status":-3})", standin::Fault::None, "bearpop_not_reach"},
                      Refused{"AllTaken", R"({"status":-4})", standin::Fault::None, "bearpop_all_over"},
                      Refused{"TakenToday", R"({"status":-5})", standin::Fault::None, "bearpop_had_receive"},
                      Refused{"Failed", R"({"status":-6})", standin::Fault::None, "yuandan_error"},
                      Refused{"Other", R"({"status":3,"surplus":1})", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The two ways out differ. The rules page fades, so it is still found right after its close and
// gone 0.4 seconds later, while the card is gone as soon as the top-up tap has settled.
TEST_F(GoldPig, TopUpLeavesAtOnceAndRulesOpenAbove) {
    open(pigReply());
    tapOn("GoldPigLayer/rule_btn");
    auto* rules = harness->find("GoldPigWanfaLayer");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getLocalZOrder(), 10);
    // The card stays underneath the rules, which is why its top-up button can be tapped once they
    // have closed.
    EXPECT_NE(node("GoldPigLayer"), nullptr);
    tapOn("GoldPigWanfaLayer/close");
    EXPECT_NE(harness->find("GoldPigWanfaLayer"), nullptr) << "fading";
    harness->run(0.4f, 1.0f / 30);
    EXPECT_EQ(harness->find("GoldPigWanfaLayer"), nullptr);
    tapOn("GoldPigLayer/pay_btn");
    EXPECT_EQ(node("GoldPigLayer"), nullptr);
    EXPECT_EQ(keys(), std::vector<std::string>{"vippay"});
}

// The router only records here, so no card opens and the call itself is checked: `fu_15` with the
// argument 2. The second promo is closed instead, and the count staying at 1 shows that closing
// routes nowhere.
TEST_F(GoldPig, ThePromoLeadsToTheCardWithTheBadgeOrJustCloses) {
    add(MonthCardLayer::create(), 20);
    EXPECT_EQ(title("MonthCardLayer/go_btn"), STRING.text("liji_go"));
    tapOn("MonthCardLayer/go_btn");
    harness->run(0.3f, 1.0f / 30);
    EXPECT_EQ(node("MonthCardLayer"), nullptr);
    ASSERT_EQ(router->calls.size(), 1u);
    EXPECT_EQ(router->calls[0].first, "fu_15");
    EXPECT_EQ(router->calls[0].second, json(2));

    add(MonthCardLayer::create(), 20);
    tapOn("MonthCardLayer/close");
    harness->run(0.3f, 1.0f / 30);
    EXPECT_EQ(node("MonthCardLayer"), nullptr);
    EXPECT_EQ(router->calls.size(), 1u);
}

// The router is live here, so the promo's button opens the real card, which needs the index reply
// set beforehand. With `rebate_popo` at 1 in the record, the HUD slot opens the promo first.
TEST_F(GoldPig, SlotTwentyFiveGoesThroughThePromoWhenTheRecordAsks) {
    router->live = true;
    server->setReply("gold_pig", "index", pigReply().dump());
    Global::gkManager->MAX_GK = 10;
    record({{"level", 30}, {"rebate_popo", 1}, {"uid", 60001}});
    runMain();
    ASSERT_TRUE(harness->tap("menus_25"));
    harness->step(1.0f / 60);
    ASSERT_NE(harness->find("MonthCardLayer"), nullptr);
    // The promo comes up without asking for the card's data; that request belongs to the step
    // after its button.
    EXPECT_EQ(sent("gold_pig", "index"), 0u);
    ASSERT_TRUE(harness->tap("MonthCardLayer/go_btn"));
    harness->run(0.3f, 1.0f / 30);
    // The promo's fade, the index reply and the card's opening follow one another, so each gets
    // its time before the card is looked for.
    settle();
    harness->run(0.5f, 1.0f / 30);
    ASSERT_NE(harness->find("GoldPigLayer"), nullptr);
    EXPECT_TRUE(showsFrame("GoldPigLayer/badge", "need6.png"));
}

}  // namespace
