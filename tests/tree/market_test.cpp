// The black market: prices and colours, the lock marks' touch, buying, refreshing and the
// refusals.
#include "tree/EventFixture.h"

#include "commonData/CombatInfo.h"
#include "dialog/ConfirmDialog.h"
#include "engine/ui/Text.h"
#include "ui/blackmarket/BlackMarketLayer.h"

namespace {

// The inputs are raw JSON because a price or discount can arrive as a number, as text or as null.
struct Price {
    json buyValue, discount;
    long long expected;
};

class MarketPrice : public ::testing::TestWithParam<Price> {};

// The full price is the buying price times ten divided by the discount, rounded up: 100 at 7 gives
// 142.86, so 143. A division that comes out even, such as 350 at 7 or 30 at 0.3, must give exactly
// 500 or 1000, and binary rounding error must not lift it by one.
TEST_P(MarketPrice, RoundsTheFullPriceUpOnTheDecimal) {
    EXPECT_EQ(market::listPrice(GetParam().buyValue, GetParam().discount), GetParam().expected);
}

// The last three cases have no usable discount (zero, negative, null) and return the buying price
// unchanged, which also avoids a division by zero.
INSTANTIATE_TEST_SUITE_P(Prices, MarketPrice,
                         ::testing::Values(Price{350, 7, 500}, Price{100, 7, 143}, Price{100, 6.5, 154},
                                           Price{"100", "6.5", 154}, Price{90, 9, 100}, Price{30, 0.3, 1000},
                                           Price{100, 0, 100}, Price{100, -2, 100}, Price{100, nullptr, 100}));

struct Colour {
    json discount;
    int quality;  // 0: white
};

class MarketColour : public ::testing::TestWithParam<Colour> {};

TEST_P(MarketColour, NameTakesTheQualityOfItsDiscount) {
    // Quality 0 stands for white in this table only, so it is never passed to `qualityColor`.
    const engine::Color3B expected =
        GetParam().quality ? CombatInfo().qualityColor(GetParam().quality) : engine::Color3B{255, 255, 255};
    EXPECT_EQ(market::nameColour(GetParam().discount), expected);
}

// From 9 down to 6 each half step raises the quality by one: 9 is 1, 8.5 is 2 and 6 is 7. A value
// outside that range (0, 10) or between the steps (7.2) stays white, so the discount is matched
// exactly and not rounded to the nearest step.
INSTANTIATE_TEST_SUITE_P(Discounts, MarketColour,
                         ::testing::Values(Colour{9, 1}, Colour{8.5, 2}, Colour{8, 3}, Colour{7.5, 4}, Colour{7, 5},
                                           Colour{"6.5", 6}, Colour{6, 7}, Colour{0, 0}, Colour{10, 0},
                                           Colour{7.2, 0}));

class Market : public EventFixture {
protected:
    std::shared_ptr<BlackMarketLayer> open(json reply) {
        return screen = openWith<BlackMarketLayer>("blackmarket", std::move(reply));
    }
    std::shared_ptr<BlackMarketLayer> openWorld() { return open(fixture("blackmarket/index.json")); }
    // The offers form an object with the slot numbers as text keys, "1" and up, not an array. Call
    // this again after each reply instead of keeping the reference, since a buy or refresh puts
    // new offers in.
    const json& offer(int slot) const { return jsonGet(jsonGet(screen->data(), "list"), std::to_string(slot)); }
    // A touch that ends `dx` points right of the mark's edge.
    void touchBeside(int slot, float dx) {
        engine::Node* mark = node("BlackMarketLayer/lock_" + std::to_string(slot));
        const engine::Vec2 c = engine::Harness::centerOf(mark);
        // Half the width leads from the centre to the right edge: a mark 40 wide touched with dx
        // 12 is hit 32 right of its centre. A dx of 0 is therefore the edge itself, not the
        // middle.
        harness->tap(engine::Vec2{c.x + mark->getContentSize().width / 2 + dx, c.y});
        settle();
    }
    std::shared_ptr<BlackMarketLayer> screen;
};

TEST_F(Market, DrawsOffersBalancesAndTheRefreshButton) {
    openWorld();
    EXPECT_EQ(labelText("BlackMarketLayer/old_price_1"), "500");
    EXPECT_EQ(labelText("BlackMarketLayer/old_price_2"), "154");
    EXPECT_EQ(labelText("BlackMarketLayer/name_1"), "银两x50" + STRING.text("ten_thousand"));
    EXPECT_EQ(labelText("BlackMarketLayer/name_2"), "赵云");
    EXPECT_NE(node("BlackMarketLayer/pic_2")->describe().find("b105.png"), std::string::npos);
    EXPECT_NE(node("BlackMarketLayer/price_icon_2")->describe().find("rune2.png"), std::string::npos);
    // The mark's visibility is the lock state: slot 1 starts unlocked and slot 3 locked. Later
    // tests build on these two.
    EXPECT_FALSE(visible("BlackMarketLayer/lock_1"));
    EXPECT_TRUE(visible("BlackMarketLayer/lock_3"));
    EXPECT_EQ(labelText("BlackMarketLayer/silver_lbl"), "12" + STRING.text("ten_thousand"));
    EXPECT_EQ(labelText("BlackMarketLayer/gold_lbl"), "520");
    EXPECT_EQ(labelText("BlackMarketLayer/rune1_lbl"), "12");
    // While free refreshes are left, the button shows their number and has no diamond picture.
    EXPECT_EQ(title("BlackMarketLayer/refresh_btn"), StringTable::fill(STRING.text("free_refresh"), {"2"}));
    EXPECT_EQ(node("BlackMarketLayer/refresh_diamond"), nullptr);
}

struct Touch {
    float dx;
    bool toggles;
};

class MarketLockTouch : public Market, public ::testing::WithParamInterface<Touch> {};

// A hidden mark has to take touches, since that is how an unlocked offer gets locked. 12 points
// beyond the edge still count and 14 do not, so the limit of the touch area lies between the two.
TEST_P(MarketLockTouch, AHiddenMarkTakesTouchesWithinItsGrownBox) {
    server->setReply("lock_blackmarket", "index", R"({"status":1})");
    openWorld();
    touchBeside(1, GetParam().dx);
    EXPECT_EQ(sent("lock_blackmarket", "index"), GetParam().toggles ? 1u : 0u);
    EXPECT_EQ(visible("BlackMarketLayer/lock_1"), GetParam().toggles);
    // A miss ends here: no request was sent, so there are no fields to look at.
    if (!GetParam().toggles) return;
    EXPECT_EQ(lastField("lock_blackmarket", "index", "site"), "1");
    // The request and the stored offer use different codes. 1 asks for a lock and 2 for its
    // removal, while the offer itself holds 1 for locked and 0 for unlocked.
    EXPECT_EQ(lastField("lock_blackmarket", "index", "status"), "1");
    EXPECT_EQ(jsonInt(offer(1), "status"), 1);
    touchBeside(1, 0);
    EXPECT_EQ(lastField("lock_blackmarket", "index", "status"), "2");
    EXPECT_FALSE(visible("BlackMarketLayer/lock_1"));
}

// The distance is cut to a whole number because a decimal point is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Distances, MarketLockTouch, ::testing::Values(Touch{12, true}, Touch{14, false}),
                         [](const auto& i) { return "Outside" + std::to_string(static_cast<int>(i.param.dx)); });

TEST_F(Market, ARefusedLockKeepsTheMark) {
    server->setReply("lock_blackmarket", "index", R"({"status":-1})");
    openWorld();
    // Slot 3 is locked at the start, so this touch asks to unlock it. The mark may change only
    // once the server agrees.
    touchBeside(3, 0);
    EXPECT_TRUE(visible("BlackMarketLayer/lock_3"));
    EXPECT_NE(hints().find(STRING.text("blackmarket_lock")), std::string::npos);
}

TEST_F(Market, ABuyKeepsTheSlotsLockAndFiresTheTotalsBeforeTheBalances) {
    storeTotals();
    server->setReply("buy_blackmarket", "index", fixtures::read("world/buy_blackmarket/index.json"));
    openWorld();
    ASSERT_TRUE(harness->tap("BlackMarketLayer/buy_3"));
    settle();
    // The request names the offer's id, 103, and not the slot it lies in.
    EXPECT_EQ(lastField("buy_blackmarket", "index", "id"), "103");
    EXPECT_EQ(jsonInt(offer(3), "id"), 106);
    // Offer 106 replaces 103, but the lock belongs to the slot and passes on to the new offer.
    EXPECT_EQ(jsonInt(offer(3), "status"), 1);
    EXPECT_TRUE(visible("BlackMarketLayer/lock_3"));
    EXPECT_EQ(jsonInt(offer(1), "id"), 101) << "only the bought slot changes";
    // The balances are drawn from the stored totals, so the totals have to be updated first. In
    // the other order these labels would keep the amounts from before the buy.
    EXPECT_EQ(labelText("BlackMarketLayer/gold_lbl"), "1249650");
    EXPECT_EQ(labelText("BlackMarketLayer/silver_lbl"), "9800" + STRING.text("ten_thousand"));
    EXPECT_NE(node("bought/bought_icon"), nullptr);
}

TEST_F(Market, AnUnlockedSlotStaysUnlockedWhateverTheNewOfferSays) {
    json reply = json::parse(fixtures::read("world/buy_blackmarket/index.json"));
    // The reply claims that the new offer is locked. The slot was unlocked before the buy, and
    // that state wins, the reverse of the locked slot 3 above.
    reply["list"]["1"]["status"] = 1;
    server->setReply("buy_blackmarket", "index", reply.dump());
    openWorld();
    ASSERT_TRUE(harness->tap("BlackMarketLayer/buy_1"));
    settle();
    EXPECT_EQ(jsonInt(offer(1), "status"), 0);
    EXPECT_FALSE(visible("BlackMarketLayer/lock_1"));
}

TEST_F(Market, BuyingWithRunesShowsTheirSurplus) {
    json reply = json::parse(fixtures::read("world/buy_blackmarket/index.json"));
    reply["sub_type"] = 4;
    // The remaining runes come as text. With sub_type 4 they belong to the second rune label, and
    // the first must keep its 12.
    reply["surplus"] = "3";
    server->setReply("buy_blackmarket", "index", reply.dump());
    openWorld();
    ASSERT_TRUE(harness->tap("BlackMarketLayer/buy_1"));
    settle();
    EXPECT_EQ(labelText("BlackMarketLayer/rune2_lbl"), "3");
    EXPECT_EQ(labelText("BlackMarketLayer/rune1_lbl"), "12");
}

TEST_F(Market, AHeroWaitsForItsConfirmationWhichBuysTheOfferItNamed) {
    server->setReply("buy_blackmarket", "index", fixtures::read("world/buy_blackmarket/index/id=102.json"));
    server->setReply("lock_blackmarket", "index", R"({"status":1})");
    openWorld();
    ASSERT_TRUE(harness->tap("BlackMarketLayer/buy_2"));
    settle();
    // Tapping a hero's buy button only asks. The request goes out after the dialog's right button,
    // with the id of the offer the question was about.
    EXPECT_EQ(sent("buy_blackmarket", "index"), 0u);
    ASSERT_NE(node("black_buy_confirm"), nullptr);
    EXPECT_EQ(sceneZ("black_buy_confirm"), 15);
    EXPECT_NE(labelText("black_buy_confirm/ask_price").find("赵云"), std::string::npos);
    // the locks stay put under the confirmation
    touchBeside(2, 0);
    EXPECT_EQ(sent("lock_blackmarket", "index"), 0u);
    // The cast is needed to reach `right_btn`, which is a member of the dialog.
    auto* dialog = dynamic_cast<ConfirmDialog*>(node("black_buy_confirm"));
    harness->tap(dialog->right_btn.get());
    settle();
    EXPECT_EQ(lastField("buy_blackmarket", "index", "id"), "102");
    harness->run(0.3f, 1.0f / 30);
    EXPECT_NE(node("GainHeroDialog"), nullptr);
    EXPECT_EQ(labelText("BlackMarketLayer/rune2_lbl"), "4");
    touchBeside(2, 0);
    EXPECT_EQ(sent("lock_blackmarket", "index"), 0u) << "the gained hero's dialog lies over the market";
}

// `discount` and `status` are written into slot 2, and `warns` tells whether the refresh has to
// ask first.
struct Refreshing {
    json discount;
    int status;
    bool warns;
};

class MarketWarning : public Market, public ::testing::WithParamInterface<Refreshing> {};

TEST_P(MarketWarning, OnlyAnUnlockedSevenWarns) {
    json reply = fixture("blackmarket/index.json");
    // All offers are first set to 8 and unlocked, so slot 2 alone decides whether the warning
    // appears.
    for (auto& [slot, o] : reply["list"].items()) {
        o["discount"] = 8;
        o["status"] = 0;
    }
    reply["list"]["2"]["discount"] = GetParam().discount;
    reply["list"]["2"]["status"] = GetParam().status;
    server->setReply("refresh_blackmarket", "index", fixtures::read("world/refresh_blackmarket/index.json"));
    open(reply);
    ASSERT_TRUE(harness->tap("BlackMarketLayer/refresh_btn"));
    settle();
    EXPECT_EQ(node("refresh_confirm") != nullptr, GetParam().warns);
    // The warning holds the request back, and it is sent once the right button is tapped below.
    // Without a warning it goes out at once.
    EXPECT_EQ(sent("refresh_blackmarket", "index"), GetParam().warns ? 0u : 1u);
    if (!GetParam().warns) return;
    EXPECT_EQ(sceneZ("refresh_confirm"), 20);
    touchBeside(1, 0);
    EXPECT_EQ(sent("lock_blackmarket", "index"), 0u) << "lock touches inert under the warning";
    harness->tap(dynamic_cast<ConfirmDialog*>(node("refresh_confirm"))->right_btn.get());
    settle();
    EXPECT_EQ(sent("refresh_blackmarket", "index"), 1u);
}

// Only exactly 7, as number or text, warns, and only while unlocked. 6.5 does not, so this is a
// test for equality and not for "7 or lower". The cases are named by index because their values
// contain dots and quotes.
INSTANTIATE_TEST_SUITE_P(Offers, MarketWarning,
                         ::testing::Values(Refreshing{7, 0, true}, Refreshing{"7", 0, true}, Refreshing{7, 1, false},
                                           Refreshing{6.5, 0, false}, Refreshing{7.5, 0, false}),
                         [](const auto& i) { return "Case" + std::to_string(i.index); });

TEST_F(Market, ARefreshReplacesOnlyUnlockedOffersAndRedrawsItsButton) {
    recordEvents({"updataGold"});
    json reply = fixture("blackmarket/index.json");
    // With no free refresh left, the button shows a price and the diamond picture instead of a
    // count. The reply brings one back, so both must change again on the redraw.
    reply["info"]["times"] = 0;
    // An unlocked offer at 7 would bring up the warning and hold the request back.
    reply["list"]["1"]["discount"] = 8;
    server->setReply("refresh_blackmarket", "index", fixtures::read("world/refresh_blackmarket/index.json"));
    open(reply);
    EXPECT_EQ(title("BlackMarketLayer/refresh_btn"), STRING.text("refresh") + "     x20");
    ASSERT_NE(node("BlackMarketLayer/refresh_diamond"), nullptr);
    ASSERT_TRUE(harness->tap("BlackMarketLayer/refresh_btn"));
    settle();
    EXPECT_EQ(jsonInt(offer(1), "id"), 111);
    EXPECT_EQ(jsonInt(offer(2), "id"), 112);
    EXPECT_EQ(jsonInt(offer(3), "id"), 103) << "the locked offer stays";
    ASSERT_EQ(fired["updataGold"].size(), 1u);
    EXPECT_EQ(title("BlackMarketLayer/refresh_btn"), StringTable::fill(STRING.text("free_refresh"), {"1"}));
    EXPECT_EQ(node("BlackMarketLayer/refresh_diamond"), nullptr);
}

TEST_F(Market, TheDiamondPictureIsAddedOnce) {
    json reply = fixture("blackmarket/index.json");
    reply["info"]["times"] = 0;
    reply["list"]["1"]["discount"] = 8;
    json refreshed = fixture("refresh_blackmarket/index.json");
    // The count stays at 0 across the refresh, so the button is redrawn while it already has its
    // diamond. Note that the refresh reply has `times` at the top level, while the opening reply
    // has it under `info`.
    refreshed["times"] = 0;
    refreshed["list"]["2"]["discount"] = 8;
    server->setReply("refresh_blackmarket", "index", refreshed.dump());
    open(reply);
    ASSERT_TRUE(harness->tap("BlackMarketLayer/refresh_btn"));
    settle();
    size_t pictures = 0;
    // Counts the children by name, because a lookup by path yields one node and would not reveal a
    // second picture.
    for (const engine::NodePtr& c : node("BlackMarketLayer/refresh_btn")->getChildren())
        pictures += c->getName() == "refresh_diamond";
    EXPECT_EQ(pictures, 1u);
}

// `text` is a string table key. The same status can mean different things for the two requests, so
// each case names its own.
struct MarketRefusal {
    const char* request;  // buy or refresh
    int status;
    const char* text;
};

class MarketRefused : public Market, public ::testing::WithParamInterface<MarketRefusal> {};

TEST_P(MarketRefused, ShowsItsTextAndChangesNothing) {
    recordEvents({"updataGold", "updataSilver", "updataPower"});
    json reply = fixture("blackmarket/index.json");
    for (auto& [slot, o] : reply["list"].items()) o["status"] = 1;  // every offer locked: the refresh still goes
    const bool buy = std::string(GetParam().request) == "buy";
    // The reply has a status and no list, so the offers on screen must survive without anything to
    // replace them.
    server->setReply(buy ? "buy_blackmarket" : "refresh_blackmarket", "index",
                     json{{"status", GetParam().status}}.dump());
    open(reply);
    ASSERT_TRUE(harness->tap(buy ? "BlackMarketLayer/buy_1" : "BlackMarketLayer/refresh_btn"));
    settle();
    EXPECT_NE(hints().find(STRING.text(GetParam().text)), std::string::npos) << hints();
    EXPECT_EQ(jsonInt(offer(1), "id"), 101);
    EXPECT_TRUE(fired["updataGold"].empty());
}

// Refusals are not always negative: a buy answered with 2 reports the end of the market. -12 shows
// the general text undefined_error.
INSTANTIATE_TEST_SUITE_P(
    Statuses, MarketRefused,
    ::testing::Values(MarketRefusal{"buy", 2, "blackmarket_end"}, MarketRefusal{"buy", -1, "blackmarket_buyerror_noinfo"},
                      MarketRefusal{"buy", -4, "blackmarket_buyerror_nosilver"},
                      MarketRefusal{"buy", -6, "blackmarket_buyerror_jade1"},
                      MarketRefusal{"buy", -9, "blackmarket_buyerror_general_is_own"},
                      MarketRefusal{"buy", -12, "undefined_error"},
                      MarketRefusal{"refresh", -2, "blackmarket_refresh_nogold"},
                      MarketRefusal{"refresh", -3, "blackmarket_refresh_alllock"},
                      MarketRefusal{"refresh", -7, "blackmarket_cannot_refresh"}),
    [](const auto& i) { return std::string(i.param.request) + "Case" + std::to_string(i.index); });

TEST_F(Market, AnUnreadableBuyChangesNothingAndFreesTheButton) {
    openWorld();
    // The server answers with something that is not JSON, so there is no status to act on at all.
    answer("buy_blackmarket", "index", "", standin::Fault::NotJson);
    ASSERT_TRUE(harness->tap("BlackMarketLayer/buy_1"));
    settle();
    EXPECT_EQ(jsonInt(offer(1), "id"), 101);
    heal("buy_blackmarket", "index", fixtures::read("world/buy_blackmarket/index.json"));
    // The second tap gets through only if the failed request released the button. Offer 104 in
    // slot 1 then proves that the healed reply was applied.
    ASSERT_TRUE(harness->tap("BlackMarketLayer/buy_1"));
    settle();
    EXPECT_EQ(jsonInt(offer(1), "id"), 104);
}

}  // namespace
