// The goods shop over the hub: the five rows and their VIP gate, the confirmation that buys the
// place it asked about, the purchase moving the hub on, and every refusal leaving it open.
#include "oversea/OverSeaFixture.h"

namespace {

using namespace overseaTest;

// Name of the popup's root node; it serves both as the check that the shop is open and as the
// start of each path inside it.
const std::string kShop = "OverTradeBuyLayer";

class Shop : public OverSeaFixture {
protected:
    // The item_list reply has to be set before the tap, since tapping buy_btn is what loads the
    // list. Requests made while opening are cleared, so later checks see only what the test itself
    // caused.
    void openShop(const json& goods = world("oversea/item_list.json")) {
        open(opening({{"btn_status", 0}}));
        answer("oversea", "item_list", goods.dump());
        tapPath(kSea + "/buy_btn");
        server->clearRequests();
    }
    // Rows count from 1, so row("btn_", 4) is "OverTradeBuyLayer/btn_4", while the same record
    // sits at index 3 of the list.
    std::string row(const char* part, int i) const { return kShop + "/" + part + std::to_string(i); }
};

TEST_F(Shop, RowsShowYieldPriceAndTheVipGate) {
    openShop();
    ASSERT_NE(node(kShop), nullptr);
    EXPECT_EQ(text(row("get_", 1)), "10000");
    // From ten thousand units up a yield may be shortened: row 1 shows all its digits, row 2 a
    // count followed by the unit's text.
    EXPECT_EQ(text(row("get_", 2)), "1" + STRING.text("ten_thousand"));
    EXPECT_EQ(text(row("price_", 3)), "20");
    EXPECT_TRUE(showsFrame(row("price_type_", 1), "silver.png"));
    EXPECT_TRUE(showsFrame(row("price_type_", 3), "diamond.png"));
    EXPECT_TRUE(lit(row("btn_", 4)));  // open as text
    EXPECT_EQ(node(row("btn_", 4))->getTag(), 4);
    EXPECT_FALSE(lit(row("btn_", 5)));
    EXPECT_EQ(text(row("btn_", 5) + "/text"), "VIP5" + STRING.text("open"));
    EXPECT_EQ(text(row("btn_", 1) + "/text"), STRING.text("oversea_buy_goods"));
    // The closed row is tapped as well as looked at: a dimmed button that still raised the
    // question would pass the checks above.
    tapPath(row("btn_", 5));
    EXPECT_EQ(confirmation("oversea_buy_confirm"), nullptr);
}

TEST_F(Shop, PlacesWithoutGoodsAreHidden) {
    json goods = world("oversea/item_list.json");
    // Erasing from index 3 leaves three records, so places 1 to 3 stay and the widgets of places 4
    // and 5 must be hidden, not left with old content.
    goods["list"].erase(goods["list"].begin() + 3, goods["list"].end());
    openShop(goods);
    EXPECT_TRUE(shown(row("btn_", 3)));
    EXPECT_FALSE(shown(row("btn_", 4)));
    EXPECT_FALSE(shown(row("get_", 5)));
}

TEST_F(Shop, AConfirmedPurchaseBuysThePlaceAndMovesTheHubOn) {
    json goods = world("oversea/item_list.json");
    goods["list"][1]["id"] = 99;  // whatever the record holds, the place is sent
    openShop(goods);
    // The silver total comes as text and the gold total as a number; both events must carry
    // numbers, because the json text "5000" would not equal 5000.
    answer("ovesea_buy_item", "index", R"({"status":1,"all_silver":"5000","all_gold":70})");
    tapPath(row("btn_", 2));
    ASSERT_NE(confirmation("oversea_buy_confirm"), nullptr);
    EXPECT_EQ(label("oversea_buy_confirm/confirm_bg/content"), STRING.text("whether_buy") + "茶叶?");
    confirm("oversea_buy_confirm");
    EXPECT_EQ(lastField("ovesea_buy_item", "index", "id"), "2");
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{5000});
    EXPECT_EQ(fired["updataGold"], std::vector<json>{70});
    EXPECT_TRUE(hinted("oversea_buy_success"));
    EXPECT_EQ(node(kShop), nullptr);
    EXPECT_EQ(sea()->data()["btn_status"], 1);
    EXPECT_FALSE(lit(kSea + "/buy_btn"));
    EXPECT_TRUE(lit(kSea + "/zudui_btn"));
    // The hub moves from btn_status 0 to 1 on the purchase reply alone, without asking the server
    // for its index again.
    EXPECT_EQ(server->requestsFor("overseastrade", "index").size(), 0u);
    EXPECT_EQ(text(kSea + "/trade_times"), "2");
}

TEST_F(Shop, ALaterQuestionBuysItsOwnPlace) {
    openShop();
    tapPath(row("btn_", 1));
    // Declining sends nothing and keeps the shop open. The next question is for place 3 and must
    // send 3, which fails if the place of the first question is still remembered.
    dismiss("oversea_buy_confirm");
    EXPECT_TRUE(server->requestsFor("ovesea_buy_item", "index").empty());
    EXPECT_NE(node(kShop), nullptr);
    tapPath(row("btn_", 3));
    confirm("oversea_buy_confirm");
    EXPECT_EQ(lastField("ovesea_buy_item", "index", "id"), "3");
}

// One refused purchase: the reply and the fault it is delivered with, and the text key expected as
// a hint. The name becomes the end of the test's name.
struct Refusal {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;  // empty: the transport's own
};

class ShopRefused : public Shop, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ShopRefused, KeepsThePopupAndTheHub) {
    const Refusal& c = GetParam();
    openShop();
    // Set after openShop, so the shop itself loads normally and only the purchase is refused.
    answer("ovesea_buy_item", "index", c.reply, c.fault);
    tapPath(row("btn_", 1));
    confirm("oversea_buy_confirm");
    // An empty hint skips this check, leaving just the unchanged state to be tested. Where a hint
    // is named, a buy prompt is accepted in its place.
    if (*c.hint) {
        EXPECT_TRUE(hinted(c.hint) || buyPrompt()) << lastHint();
    }
    EXPECT_NE(node(kShop), nullptr);
    EXPECT_EQ(sea()->data()["btn_status"], 0);
    EXPECT_TRUE(fired["updataSilver"].empty());
    EXPECT_TRUE(lit(row("btn_", 1)));  // free again
}

// Bought sends its status as text and the others as numbers, so both forms must be understood. A
// status without its own message, -9, and a reply that is valid JSON but no object, [1], both end
// in undefined_error.
INSTANTIATE_TEST_SUITE_P(
    Replies, ShopRefused,
    ::testing::Values(Refusal{"NoNation", R"({"status":2})", standin::Fault::None, "no_country_no_func"},
                      Refusal{"Level", R"({"status":3})", standin::Fault::None, "lv_not_enough"},
                      Refusal{"User", R"({"status":-1})", standin::Fault::None, "get_user_info_fail"},
                      Refusal{"Bought", R"({"status":"-2"})", standin::Fault::None, "you_had_buy_goods"},
                      Refusal{"Goods", R"({"status":-3})", standin::Fault::None, "get_goods_info_fail"},
                      Refusal{"Vip", R"({"status":-4})", standin::Fault::None, "vip_lv_too_low"},
                      Refusal{"Silver", R"({"status":-5})", standin::Fault::None, "silver_not_enough"},
                      Refusal{"Gold", R"({"status":-6})", standin::Fault::None, "no_gold"},
                      Refusal{"Times", R"({"status":-7})", standin::Fault::None, "no_enough_trade_times"},
                      Refusal{"Other", R"({"status":-9})", standin::Fault::None, "undefined_error"},
                      Refusal{"NotARecord", R"([1])", standin::Fault::None, "undefined_error"},
                      Refusal{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refusal{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
