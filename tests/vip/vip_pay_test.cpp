// The top-up screen: what each product button shows for each bonus form and currency, and what a
// tap does on each edition (the prepay request at the server, the ten texts the native side gets);
// one payment a tap, the prepay's failures, the payment callback, and the record fetched on close.
#include "vip/VipFixture.h"

#include "engine/base/Log.h"
#include "manager/UIManager.h"
#include "ui/vip/VipPayLayer.h"

namespace {

using Texts = std::vector<std::string>;

// One build of the client: the three settings that choose the payment route, and what that route
// is expected to send.
struct Edition {
    const char* name;
    int channel;
    bool sdk, native;
    const char* controller;  // the prepay controller; empty: no prepay
    Texts texts;             // what the native side gets; empty: nothing
};

// The amount is "6.50" while the product list says "6.5", so the paid texts reveal which of the
// two a route used.
const char* const kOrder = R"({"status":1,"info":{"orderid":"O-77","amount":"6.50","submit_time":"1767000000"}})";

// Other tests pick entries by position: 0 and 3 go through a prepay and 4 pays directly. Add new
// editions at the end or change those indexes as well.
const Edition kEditions[] = {
    {"Mk1003", 1003, true, true, "paymk", {"O-77", "钻石", "6.50", "10", "", "", "", "", "", "s7"}},
    {"Falvie1006", 1006, true, true, "payfalvie", {"O-77", "钻石", "6.50", "10", "", "", "", "", "s7", ""}},
    {"Tessik1001", 1001, true, true, "paytessik", {"O-77", "钻石", "6.50", "10", "", "", "", "", "s7", "60001"}},
    {"Quibra1011", 1011, true, true, "payquibra", {"O-77", "钻石", "6.50", "10", "", "", "", "", "", "1767000000"}},
    {"Direct1300", 1300, true, true, "",
     {"p6", "60钻石", "7", "1", R"({"uid":"60001","token":"tok\"x"})", "青龙阿九", "12", "钻石", "#s7", "tok\"x"}},
    {"Debug", 1000, false, true, "", {}},
    {"NoNative", 1003, true, false, "", {}},
};

// The prepay body each edition sends, with what the transport adds.
std::map<std::string, std::string> bodyOf(int channel) {
    // These three fields go with every edition; the rest depends on the channel. The result is
    // compared as a whole, so an extra field in the request fails as surely as a missing one.
    std::map<std::string, std::string> b = {{"channel", std::to_string(channel)}, {"lang", APP_DATA.LANG},
                                            {"mac", gameData.MAC}};
    // Channel 1003 calls the product "id" and sends no server. The others send product_id and
    // serverid, and 1011 adds the player's id on top.
    if (channel == 1003) b["id"] = "p6";
    if (channel != 1003) b["product_id"] = "p6", b["serverid"] = "s7";
    if (channel == 1011) b["quibra_uid"] = "60001";
    return b;
}

// The first product differs from the rest in id, name and price, so a button wired to the wrong
// entry is noticed. The amounts follow the position: the third has 180 gold and 18 extra.
std::string productList(int first, const std::string& currency, size_t count = 6) {
    json list = json::array();
    for (size_t k = 1; k <= count; ++k)
        list.push_back({{"id", k == 1 ? "p6" : "p" + std::to_string(k)}, {"name", k == 1 ? "60钻石" : "钻石"},
                        {"price", k == 1 ? "6.5" : "30"}, {"currency", currency}, {"gold", 60 * k},
                        {"add_gold", 6 * k}});
    return json{{"status", 1}, {"first", first}, {"list", list}}.dump();
}

class VipPay : public VipFixture {
protected:
    void SetUp() override {
        VipFixture::SetUp();
        // Connects the recording native side to the game's payment callback; deliverBuyData
        // reaches the game through this.
        native.setBuyDataHandler(java_callBackBuyData);
    }
    // Writes to shared application data, so it must come before the tap whose route it should
    // decide.
    void edition(const Edition& e) {
        APP_DATA.CHANNEL = e.channel;
        APP_DATA.IS_OPEN_SDK = e.sdk;
        APP_DATA.IS_XOCDE = e.native;
    }
    void open(const std::string& list) {
        // The list is put in place before the screen is created, which reads it from there.
        cache("buylist", list);
        add(VipPayLayer::create(), 30);
    }
    // Waits until the request and its reply are through, so the counts can be read straight after.
    // Tests of a double tap therefore tap through the harness instead.
    void tapProduct(int k = 1) {
        ASSERT_TRUE(harness->tap("VipPayLayer/btn" + std::to_string(k)));
        settle();
    }
    std::vector<Texts> paid() const {
        std::vector<Texts> out;
        for (const auto& c : native.callsOf("topUpByAnySDK")) out.push_back(c.args);
        return out;
    }
    // Adds up all four prepay controllers, so a request sent to the wrong one still counts.
    size_t prepays() const {
        size_t n = 0;
        for (const char* c : {"paymk", "payfalvie", "paytessik", "payquibra"}) n += server->requestsFor(c, "prepay").size();
        return n;
    }
    // Null when the screen is not open, so call it only while one is.
    VipPayLayer* screen() const { return dynamic_cast<VipPayLayer*>(node("VipPayLayer")); }
};

using Case = std::tuple<Edition, int, const char*>;

class VipPayTable : public VipPay, public ::testing::WithParamInterface<Case> {};

TEST_P(VipPayTable, ShowsTheBonusFormAndPaysByTheEditionsRoute) {
    const auto& [e, first, currency] = GetParam();
    edition(e);
    // Editions without a prepay get a working answer at paymk as well, so a request sent by
    // mistake would succeed and appear in the counts.
    server->setReply(e.controller[0] ? e.controller : "paymk", "prepay", kOrder);
    open(productList(first, currency));

    // The text belongs to form 1 alone, while the badges below appear for forms 1 and 2.
    EXPECT_EQ(visible("VipPayLayer/text"), first == 1);
    // A currency without a sign of its own, such as EUR in this table, falls back to the dollar
    // sign.
    const std::string sign = std::string(currency) == "CNY" ? "￥" : std::string(currency) == "TWD" ? "NT$" : "$";
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_TRUE(visible("VipPayLayer/btn" + n));
        EXPECT_EQ(visible("VipPayLayer/badge_" + n), first != 0) << k;
        EXPECT_EQ(labelText("VipPayLayer/price_" + n), sign + "  " + (k == 1 ? "6.5" : "30"));
        EXPECT_EQ(labelText("VipPayLayer/gold_" + n), std::to_string(60 * k));
        EXPECT_EQ(labelText("VipPayLayer/add_gold_" + n), std::to_string(6 * k));
    }

    tapProduct();
    EXPECT_EQ(clicks, 1);
    if (*e.controller) {
        auto sent = server->requestsFor(e.controller, "prepay");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].form, bodyOf(e.channel));
        EXPECT_EQ(sent[0].query.at("c"), e.controller);
        EXPECT_EQ(sent[0].query.at("m"), "prepay");
        EXPECT_EQ(sent[0].query.at("platform"), "android");
        // The quotation mark in the token shows that it is escaped on the way out and read back
        // unchanged.
        EXPECT_EQ(sent[0].query.at("token"), "tok\"x");
        EXPECT_EQ(sent[0].query.at("token_uid"), "60001");
        // Searches again from just after the first hit: the field may stand in the body only once.
        // The parsed form above can't show this, since a map keeps one entry for a repeated key.
        EXPECT_EQ(sent[0].body.find("channel=", sent[0].body.find("channel=") + 1), std::string::npos);
    } else {
        EXPECT_EQ(prepays(), 0u);
    }
    if (e.texts.empty()) {
        EXPECT_TRUE(paid().empty());
        // Editions that pay nothing must not contact the server at all, not just skip the prepay.
        EXPECT_EQ(server->requestCount(), 0u);
    } else {
        EXPECT_EQ(paid(), std::vector<Texts>{e.texts});
    }
    // Only the direct route leaves the product's id behind; the prepay routes leave it empty.
    EXPECT_EQ(sdkData.PRODUCT_ID, std::string(e.name) == "Direct1300" ? "p6" : "");
    EXPECT_EQ(node("HttpWaitDialog"), nullptr);
}

// Seven editions, three bonus forms and four currencies make 84 runs, with names such as
// Mk1003_first0_CNY.
INSTANTIATE_TEST_SUITE_P(
    Editions, VipPayTable,
    ::testing::Combine(::testing::ValuesIn(kEditions), ::testing::Values(0, 1, 2),
                       ::testing::Values("CNY", "USD", "TWD", "EUR")),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_first" + std::to_string(std::get<1>(info.param)) + "_" +
               std::get<2>(info.param);
    });

TEST_F(VipPay, AShortListHidesItsSpareButtons) {
    open(productList(0, "CNY", 4));
    // Four products leave buttons 5 and 6 without an entry, and these must be hidden.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(visible("VipPayLayer/btn" + std::to_string(k)), k <= 4) << k;
}

TEST_F(VipPay, ADoubleTapStartsOnePaymentUntilTheCallbackOrTheBound) {
    // One edition with a prepay and one that pays directly, as the two start their payment at
    // different moments.
    for (const Edition& e : {kEditions[0], kEditions[4]}) {
        SCOPED_TRACE(e.name);
        // The counts below are totals, so each edition has to begin from zero.
        native.clear();
        server->clearRequests();
        edition(e);
        server->setReply("paymk", "prepay", kOrder);
        open(productList(1, "CNY"));
        ASSERT_TRUE(harness->tap("VipPayLayer/btn1"));
        // Tapped before anything has settled and on another product: the lock holds for the whole
        // screen, not for a single button.
        ASSERT_TRUE(harness->tap("VipPayLayer/btn2"));
        settle();
        // A third tap, after the first payment has reached the native side but before its
        // callback, is still ignored.
        tapProduct();
        EXPECT_EQ(paid().size(), 1u);
        // At most one, because the direct edition sends no prepay.
        EXPECT_LE(prepays(), 1u);

        // Any outcome ends the wait, so a failed payment also lets the next tap through.
        native.deliverBuyData("fail", "");
        harness->step(1.0f / 60);
        tapProduct();
        EXPECT_EQ(paid().size(), 2u);

        // No callback comes for the second payment; here the time limit alone has to release the
        // screen.
        harness->step(5.1f);
        tapProduct();
        EXPECT_EQ(paid().size(), 3u);
        screen()->removeFromParent();
        harness->step(1.0f / 60);
    }
}

struct Failure {
    const char* name;
    std::string reply;  // empty: a transport failure
    standin::Fault fault;
    const char* hint;  // empty: the transport's own
};

class VipPayFailed : public VipPay, public ::testing::WithParamInterface<Failure> {};

// Whatever goes wrong in the prepay, nothing may reach the native side, the waiting dialog must
// go, and the screen must be ready for another try.
TEST_P(VipPayFailed, StartsNoPaymentAndTheNextTapStartsOver) {
    const Failure& f = GetParam();
    edition(kEditions[0]);
    answer("paymk", "prepay", f.reply, f.fault);
    open(productList(1, "CNY"));
    tapProduct();
    EXPECT_TRUE(paid().empty());
    if (*f.hint) {
        EXPECT_EQ(hint(), STRING.text(f.hint));
    }
    EXPECT_EQ(node("HttpWaitDialog"), nullptr);
    if (f.reply.find("403") != std::string::npos) return;  // the session is gone

    // Puts an empty fault in place of the one set for the case, so that the good reply set next is
    // what the server gives.
    server->setFault("paymk", "prepay", {});
    server->setReply("paymk", "prepay", kOrder);
    // Shorter than the 5.1 seconds the double-tap test waits, so the retry does not simply lean on
    // that limit.
    harness->step(2);
    tapProduct();
    // The failed request and the retry: the second tap asks for a new order instead of reusing
    // anything from the first.
    EXPECT_EQ(server->requestsFor("paymk", "prepay").size(), 2u);
    EXPECT_EQ(paid().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, VipPayFailed,
    ::testing::Values(Failure{"Refused", R"({"status":0,"msg":"订单创建失败"})", standin::Fault::None, ""},
                      Failure{"RefusedWithoutMsg", R"({"status":-1})", standin::Fault::None, "undefined_error"},
                      Failure{"NoInfo", R"({"status":1})", standin::Fault::None, "undefined_error"},
                      Failure{"InfoWithoutOrder", R"({"status":1,"info":{"amount":"6"}})", standin::Fault::None,
                              "undefined_error"},
                      Failure{"InfoButNoSuccess", R"({"info":{"orderid":"O1","amount":"6"}})", standin::Fault::None,
                              "undefined_error"},
                      Failure{"NotARecord", R"(["O1"])", standin::Fault::None, "undefined_error"},
                      Failure{"SessionLost", R"({"status":403})", standin::Fault::None, ""},
                      Failure{"Unreadable", "", standin::Fault::NotJson, ""},
                      Failure{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VipPay, ARefusalShowsItsOwnMessage) {
    edition(kEditions[0]);
    server->setReply("paymk", "prepay", R"({"status":0,"msg":"订单创建失败"})");
    open(productList(1, "CNY"));
    tapProduct();
    // The server's own words are shown as they came, not a text from the string table.
    EXPECT_EQ(hint(), "订单创建失败");
}

TEST_F(VipPay, TheCallbackMarksOnlyASuccess) {
    // The cases run in order on the same data, so each expects what the earlier ones left. The
    // cancel after a success still finds the mark set and "plug-1" kept: other outcomes change
    // nothing, not even to clear it. Both spellings of success count.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"fail", false, ""}, {"succss", true, "plug-1"}, {"cancel", true, "plug-1"}, {"SUCCSS", true, "plug-2"}};
    for (const auto& [outcome, marked, id] : cases) {
        native.deliverBuyData(outcome, std::string(outcome) == "SUCCSS" ? "plug-2" : "plug-1");
        // The result is read after a frame, so it need not be applied within the native call
        // itself.
        harness->step(1.0f / 60);
        EXPECT_EQ(sdkData.IS_BUY_SUCCSS, marked) << outcome;
        EXPECT_EQ(sdkData.BUY_ID, id) << outcome;
    }
}

// Closing the screen fetches the record, and that one reply feeds both the gold on the main
// screen, 1120, and a single top-up report to the native side.
TEST_F(VipPay, ClosingFetchesThePlayerRecordOnceAndTheHudShowsTheTopUp) {
    Global::uiMgr = std::make_shared<UIManager>();
    APP_DATA.IS_OPEN_DATAEYE = true;
    APP_DATA.IS_XOCDE = true;
    runMain();
    server->setReply("member", "index",
                     R"({"status":1,"nickname":"青龙阿九","level":12,"gold":1120,"vip":1,"recharge_info":{"status":1,"money":6}})");
    auto openAndClose = [this] {
        open(productList(1, "CNY"));
        ASSERT_TRUE(harness->tap("VipPayLayer/close"));
        // Half a second gives the closing time to finish before the screen is looked for.
        harness->step(0.5f);
        EXPECT_EQ(node("VipPayLayer"), nullptr);
    };
    openAndClose();
    settle();
    EXPECT_EQ(server->requestsFor("member", "index").size(), 1u);
    EXPECT_EQ(labelText("HeroInfoLayer/gold_lbl"), "1120");
    EXPECT_EQ(native.count("dataEyeTopUp"), 1u);

    // While one fetch is out, closing again sends none.
    server->clearRequests();
    standin::FaultSpec stall;
    // A stalled request gets no answer, so the first fetch is still out when the screen is opened
    // and closed a second time.
    stall.kind = standin::Fault::Stall;
    server->setFault("member", "index", stall);
    openAndClose();
    openAndClose();
    EXPECT_EQ(server->requestsFor("member", "index").size(), 1u);
}

// Tells the two ways a screen can end apart: replacing the scene takes the screen down with no
// fetch, while the close button asks for the record once.
TEST_F(VipPay, TheRecordIsFetchedWhenTheScreenClosesNotWhenItsSceneGoes) {
    open(productList(1, "CNY"));
    harness->runScene(engine::Scene::create());
    harness->step(1.0f / 60);
    EXPECT_EQ(openedCount("hero_info"), 0u);
    open(productList(1, "CNY"));
    ASSERT_TRUE(harness->tap("VipPayLayer/close"));
    harness->step(0.5f);
    EXPECT_EQ(openedCount("hero_info"), 1u);
}

TEST_F(VipPay, TheConsoleNeverShowsTheToken) {
    std::vector<std::string> lines;
    // The sink writes into a local list by reference, so it has to be taken out again before this
    // test returns.
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    for (const Edition& e : {kEditions[3], kEditions[4]}) {
        edition(e);
        server->setReply("payquibra", "prepay", kOrder);
        open(productList(1, "CNY"));
        tapProduct();
        screen()->removeFromParent();
        harness->step(1.0f / 60);
    }
    engine::setLogSink(nullptr);
    // Shows that both payments really ran; if neither had, a log without the token would prove
    // nothing.
    EXPECT_EQ(paid().size(), 2u);
    for (const std::string& l : lines) EXPECT_EQ(l.find("tok\"x"), std::string::npos) << l;
    // The same token as it looks inside a web address, where the quotation mark becomes %22;
    // searching for the plain form alone would miss a logged request.
    for (const std::string& l : lines) EXPECT_EQ(l.find("tok%22x"), std::string::npos) << l;
}

}  // namespace
