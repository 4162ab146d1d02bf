// The stamina dialog: the price and stamina it opens with, a buy and a second buy in a row, the
// price query that never carries the buy's mark, and the refusals (lack of diamonds prompts a
// top-up instead of a toast).
#include "vip/VipFixture.h"

#include "dialog/ConfirmDialog.h"
#include "manager/UIManager.h"
#include "ui/buyact/BuyActLayer.h"

namespace {

class BuyAct : public VipFixture {
protected:
    // Hands the dialog a ready price, so opening it this way sends no query and the first request
    // a test sees is the buy.
    void open(const json& price) { add(BuyActLayer::create(price), 60); }
    void buy() {
        // A failed assertion in a helper ends only the helper, not the test that called it, so the
        // checks after a missed tap still run and fail too.
        ASSERT_TRUE(harness->tap("BuyActLayer/buy"));
        settle();
    }
    // Counts only direct children of the scene, which is where the top-up prompt is expected to be
    // put.
    size_t prompts() const {
        size_t n = 0;
        for (const auto& c : harness->scene()->getChildren())
            if (dynamic_cast<ConfirmDialog*>(c.get())) ++n;
        return n;
    }
};

// The first reply carries numbers and the second the same fields as text; labels and events must
// come out alike, with the events holding numbers. Stamina goes from the record's 86 to 206 and
// then 326.
TEST_F(BuyAct, TwoBuysInARowRedrawStaminaAndPriceAndFireTheTotals) {
    recordEvents({"updataPower", "updataGold"});
    server->queueReply("buy_act", "index", R"({"status":1,"act":206,"gold":470,"price":60})");
    server->queueReply("buy_act", "index", R"({"status":"1","act":"326","gold":"410","price":"80"})");
    open(50);
    EXPECT_EQ(labelText("BuyActLayer/price_lbl"), "50");
    EXPECT_EQ(labelText("BuyActLayer/act_lbl"), STRING.text("current_act") + "86");
    EXPECT_TRUE(visible("BuyActLayer/tip_lbl"));

    buy();
    EXPECT_EQ(labelText("BuyActLayer/act_lbl"), STRING.text("current_act") + "206");
    EXPECT_EQ(labelText("BuyActLayer/price_lbl"), "60");
    buy();
    EXPECT_EQ(labelText("BuyActLayer/act_lbl"), STRING.text("current_act") + "326");
    EXPECT_EQ(labelText("BuyActLayer/price_lbl"), "80");

    // The events carry the new totals, not the amounts added, and fire once for each buy.
    EXPECT_EQ(fired["updataPower"], (std::vector<json>{206, 326}));
    EXPECT_EQ(fired["updataGold"], (std::vector<json>{470, 410}));
    const auto sent = server->requestsFor("buy_act", "index");
    ASSERT_EQ(sent.size(), 2u);
    // A missing mark is turned into a readable word here, since at() would throw on an absent key.
    for (const auto& r : sent) EXPECT_EQ(r.query.count("t") ? r.query.at("t") : "<absent>", "1");
    EXPECT_EQ(clicks, 2);
}

// Three requests go to the same address: query, buy, query. The mark t tells a buy from a query,
// so a mark left over from the buy would turn the next opening into a purchase.
TEST_F(BuyAct, ThePriceQueryAfterABuyCarriesNoMark) {
    Global::uiMgr = std::make_shared<UIManager>();
    server->setReply("buy_act", "index", R"({"status":1,"act":206,"gold":470,"price":60})");
    Global::uiMgr->openui("add_power");
    settle();
    ASSERT_NE(node("BuyActLayer"), nullptr);
    buy();
    // Takes the first dialog away so that the second opening has to build its own from a new
    // query.
    node("BuyActLayer")->removeFromParent();
    Global::uiMgr->openui("add_power");
    settle();
    const auto sent = server->requestsFor("buy_act", "index");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].query.count("t"), 0u);
    EXPECT_EQ(sent[1].query.at("t"), "1");
    EXPECT_EQ(sent[2].query.count("t"), 0u);
    EXPECT_EQ(labelText("BuyActLayer/price_lbl"), "60");
}

// The price label depends on the field alone: status 0 with a price of 70 still shows "70", and a
// successful reply without a price shows nothing. In both cases the dialog opens.
TEST_F(BuyAct, ARefusedOrPricelessQueryOpensWithAnEmptyPrice) {
    Global::uiMgr = std::make_shared<UIManager>();
    for (const char* reply : {R"({"status":0,"price":70})", R"({"status":1})"}) {
        server->setReply("buy_act", "index", reply);
        Global::uiMgr->openui("add_power");
        settle();
        ASSERT_NE(node("BuyActLayer"), nullptr) << reply;
        EXPECT_EQ(labelText("BuyActLayer/price_lbl"), std::string(reply).find("price") != std::string::npos ? "70" : "")
            << reply;
        node("BuyActLayer")->removeFromParent();
        // Lets a frame pass after the removal so that the next round starts without the old
        // dialog.
        harness->step(1.0f / 60);
    }
}

struct Refusal {
    const char* name;
    // Sent only when the fault is None; with another fault the server gives the fault and this
    // text is not used.
    std::string reply;
    standin::Fault fault;
    const char* hint;  // empty: none of ours
    bool prompt;
};

class BuyActRefused : public BuyAct, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BuyActRefused, ChangesNothing) {
    const Refusal& c = GetParam();
    recordEvents({"updataPower", "updataGold"});
    // Some refusals carry data as well: the reply with status -2 brings act 1 and gold 1, so the
    // unchanged 86 and the silent events below show that a refused reply is not applied.
    answer("buy_act", "index", c.reply, c.fault);
    open(50);
    buy();
    // Only status -1, as a number or as text, asks the player to top up.
    EXPECT_EQ(prompts(), c.prompt ? 1u : 0u);
    // Cases without a hint of their own are not checked for one, as the prompt or the transport
    // answers there.
    if (*c.hint) {
        EXPECT_EQ(hint(), STRING.text(c.hint));
    }
    EXPECT_EQ(labelText("BuyActLayer/price_lbl"), "50");
    EXPECT_EQ(labelText("BuyActLayer/act_lbl"), STRING.text("current_act") + "86");
    EXPECT_TRUE(fired["updataPower"].empty());
    EXPECT_TRUE(fired["updataGold"].empty());
    // The dialog stays open after a refusal, so the player can try again.
    EXPECT_NE(node("BuyActLayer"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BuyActRefused,
    ::testing::Values(Refusal{"NoGold", R"({"status":-1})", standin::Fault::None, "", true},
                      Refusal{"NoGoldAsText", R"({"status":"-1"})", standin::Fault::None, "", true},
                      Refusal{"Other", R"({"status":-2,"act":1,"gold":1})", standin::Fault::None, "undefined_error", false},
                      Refusal{"NotARecord", R"([1])", standin::Fault::None, "undefined_error", false},
                      Refusal{"Unreadable", "", standin::Fault::NotJson, "", false},
                      Refusal{"TransportFailure", "", standin::Fault::HttpError, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyAct, CloseRemovesAtOnce) {
    open(50);
    ASSERT_TRUE(harness->tap("BuyActLayer/close"));
    // Checked right after the tap without running a frame, so the removal may not wait for an
    // animation or a later update.
    EXPECT_EQ(node("BuyActLayer"), nullptr);
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace
