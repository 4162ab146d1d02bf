// The decisions of the top-up and VIP screens as functions: prices, signs and bonus forms of the
// product list, the ten payment texts of each route, privilege rows, claim states, the bar, and
// the shared countdown text and totals.
#include <gtest/gtest.h>

#include "base/Global.h"
#include "base/PopScreen.h"
#include "commonData/StringTable.h"
#include "manager/BaseManager.h"
#include "ui/vip/VipPayRules.h"
#include "ui/vip/VipRules.h"
#include "ui/vip/vipwage.h"

namespace {

// Feeds plain values to the functions behind the screens and compares what comes back, with tables
// of cases whose failure message names the input. The vippay tests follow a purchase: price text,
// sign and bonus form, the prepay request chosen by channel, the check of its reply, then the ten
// payment texts. The vip tests cover what a page shows and where a claim leads. Only the last test
// sets shared state: it puts its own manager in Global::baseMgr and resets Global at the end.
TEST(VipPayRules, RoundsThePriceUpFromItsDecimalText) {
    // Rounding has to work on the digits, not on a double: "6.000000000000000001" would read as
    // exactly 6 and lose the fraction that makes it "7". Zeros after the point add nothing, so
    // "6.00" stays "6". A sign, a comma, an exponent, letters, empty text or null gives an empty
    // string.
    const std::pair<json, std::string> cases[] = {
        {"6.5", "7"},    {"30", "30"},   {"6.00", "6"},  {"6.01", "7"},   {29.99, "30"},  {30, "30"},
        {"9.5", "10"},   {"99.9", "100"}, {" 12 ", "12"}, {"0.4", "1"},    {".5", "1"},    {"007", "7"},
        {"6,5", ""},     {"abc", ""},     {"", ""},       {json(), ""},    {"-3", ""},     {"1e3", ""},
        {"6.000000000000000001", "7"}};
    for (const auto& [price, expected] : cases) EXPECT_EQ(vippay::roundUpPrice(price), expected) << price.dump();
}

TEST(VipPayRules, SignBonusAndPriceLabel) {
    EXPECT_EQ(vippay::currencySign("CNY"), "￥");
    EXPECT_EQ(vippay::currencySign("USD"), "$");
    EXPECT_EQ(vippay::currencySign("TWD"), "NT$");
    EXPECT_EQ(vippay::currencySign("EUR"), "$");
    // The label keeps the price text as it came, "6.00" and not "6"; rounding up belongs to the
    // direct route.
    EXPECT_EQ(vippay::priceLabel({{"currency", "TWD"}, {"price", "6.00"}}), "NT$  6.00");

    struct Case {
        json first;
        bool notice, badges;
    };
    // The notice needs exactly 1, as number or text. The badges vanish only for 0 or a missing
    // value, so 2, -1 and "x" still show them without the notice.
    const Case cases[] = {{1, true, true},  {"1", true, true},  {0, false, false}, {"0", false, false},
                          {2, false, true}, {-1, false, true}, {"x", false, true}, {json(), false, false}};
    for (const Case& c : cases) {
        // The null case leaves the key out altogether, so it tests a list without "first".
        const json list = c.first.is_null() ? json::object() : json{{"first", c.first}};
        const vippay::BonusForm f = vippay::bonusForm(list);
        EXPECT_EQ(f.notice, c.notice) << c.first.dump();
        EXPECT_EQ(f.badges, c.badges) << c.first.dump();
    }
}

TEST(VipPayRules, PrepayRequestOfEachEdition) {
    const json product = {{"id", "p6"}, {"price", "6"}};
    vippay::PaySession s{1003, "s7", "60001", "", "", ""};
    struct Case {
        int channel;
        const char* controller;
        json body;
    };
    const Case cases[] = {
        {1003, "paymk", {{"id", "p6"}}},
        {1006, "payfalvie", {{"channel", 1006}, {"product_id", "p6"}, {"serverid", "s7"}}},
        {1001, "paytessik", {{"channel", 1001}, {"product_id", "p6"}, {"serverid", "s7"}}},
        {1011, "payquibra", {{"channel", 1011}, {"product_id", "p6"}, {"serverid", "s7"}, {"quibra_uid", "60001"}}},
    };
    for (const Case& c : cases) {
        s.channel = c.channel;
        auto p = vippay::prepayFor(s, product);
        ASSERT_TRUE(p) << c.channel;
        EXPECT_EQ(p->controller, c.controller);
        EXPECT_EQ(p->body, c.body) << c.channel;
    }
    // These channels have no prepay step and get an empty result; 1300 goes through directTexts
    // below.
    for (int direct : {1000, 1300, 0}) {
        s.channel = direct;
        EXPECT_FALSE(vippay::prepayFor(s, product)) << direct;
    }
}

TEST(VipPayRules, OnlyASuccessWithAnOrderPays) {
    // An order needs status 1, as number or text, and an info object with an orderid; the amount
    // may be missing. Replies of another shape, such as info as text or an array at the top, must
    // give false and not throw.
    const std::pair<const char*, bool> cases[] = {
        {R"({"status":1,"info":{"orderid":"O1","amount":"6"}})", true},
        {R"({"status":"1","info":{"orderid":"O1"}})", true},
        {R"({"status":0,"info":{"orderid":"O1"}})", false},
        {R"({"info":{"orderid":"O1"}})", false},
        {R"({"status":1})", false},
        {R"({"status":1,"info":{"amount":"6"}})", false},
        {R"({"status":1,"info":"O1"})", false},
        {R"([1])", false}};
    for (const auto& [reply, pays] : cases) EXPECT_EQ(vippay::isOrder(json::parse(reply)), pays) << reply;
}

TEST(VipPayRules, TenTextsByRoute) {
    const json info = {{"orderid", "O-77"}, {"amount", "6.50"}, {"submit_time", 1767000000}};
    vippay::PaySession s{0, "s7", "60001", "tok\"x", "青龙阿九", "12"};
    using T = vippay::TopUpTexts;
    // The first four texts are the same on each prepay channel, and the amount stays "6.50",
    // unrounded. The channels differ in the last two: the server id moves between ninth and tenth
    // place, 1001 adds the uid, and 1011 sends submit_time turned from number into text.
    const std::pair<int, T> prepay[] = {
        {1003, T{"O-77", "钻石", "6.50", "10", "", "", "", "", "", "s7"}},
        {1006, T{"O-77", "钻石", "6.50", "10", "", "", "", "", "s7", ""}},
        {1001, T{"O-77", "钻石", "6.50", "10", "", "", "", "", "s7", "60001"}},
        {1011, T{"O-77", "钻石", "6.50", "10", "", "", "", "", "", "1767000000"}}};
    for (const auto& [channel, texts] : prepay) {
        s.channel = channel;
        EXPECT_EQ(vippay::prepayTexts(s, info), texts) << channel;
    }
    s.channel = 1300;
    const auto direct = vippay::directTexts(s, {{"id", "p6"}, {"name", "60钻石"}, {"price", "6.5"}});
    ASSERT_TRUE(direct);
    // Here the price is rounded, 6.5 to "7". The quote in the token is escaped inside the JSON of
    // the fifth text but stands raw in the tenth.
    EXPECT_EQ(*direct, (T{"p6", "60钻石", "7", "1", R"({"uid":"60001","token":"tok\"x"})", "青龙阿九", "12", "钻石",
                          "#s7", "tok\"x"}));
    EXPECT_FALSE(vippay::directTexts(s, {{"id", "p6"}, {"price", "free"}}));
    EXPECT_EQ(json::parse(vippay::uidTokenText("a\\b", "c\nd")), (json{{"uid", "a\\b"}, {"token", "c\nd"}}));
}

TEST(VipRules, PrivilegeRowsAndTheirHeights) {
    using V = std::vector<std::string>;
    const std::string line61(61, 'a'), line62(62, 'b');
    // Each line is followed by "<" and five more bytes; what follows the last "<" is not shown.
    EXPECT_EQ(vip::privilegeRows("one<br />two<br />three<br />"), (V{"one", "two", "three"}));
    EXPECT_EQ(vip::privilegeRows("one<br />two<br />tail not shown"), (V{"one", "two"}));
    EXPECT_EQ(vip::privilegeRows("no marks"), V{});
    EXPECT_EQ(vip::privilegeRows(""), V{});
    // The text is cut at every "<" first, and the five bytes are dropped from each later piece.
    // Here the pieces are "", "" and "br />", which gives two empty rows; counting the second "<"
    // among the five bytes would lose one.
    EXPECT_EQ(vip::privilegeRows("<<br />"), (V{"", ""}));
    EXPECT_EQ(vip::rowsOf(line61), 1);
    EXPECT_EQ(vip::rowsOf(line62), 2);
    // A multi-byte character across the five-byte cut stays whole.
    EXPECT_EQ(vip::privilegeRows("a<bcd体力x<br />"), (V{"a", "体力x"}));
    // The fifth byte is the first of a three-byte character, so the cut stops after four; in the
    // next line it falls exactly between characters.
    EXPECT_EQ(vip::dropFront("abcd体力", 5), "体力");
    EXPECT_EQ(vip::dropFront("abcde体力", 5), "体力");
    EXPECT_EQ(vip::dropFront("ab", 5), "");
}

TEST(VipRules, PagesClaimsAndBar) {
    const std::pair<int, vip::GiftKind> kinds[] = {
        {1, vip::GiftKind::Rewards},       {4, vip::GiftKind::Rewards}, {5, vip::GiftKind::Equipment},
        {6, vip::GiftKind::EquipmentSet},  {7, vip::GiftKind::Hero},    {8, vip::GiftKind::Rewards},
        {11, vip::GiftKind::Soul},         {12, vip::GiftKind::Rewards}, {13, vip::GiftKind::Hero},
        {14, vip::GiftKind::Hero}};
    for (const auto& [page, kind] : kinds) EXPECT_EQ(vip::giftKind(page), kind) << page;

    EXPECT_STREQ(vip::claimState(0).label, "no_open");
    EXPECT_FALSE(vip::claimState(0).enabled);
    EXPECT_STREQ(vip::claimState("1").label, "open");
    EXPECT_TRUE(vip::claimState(1).enabled);
    EXPECT_STREQ(vip::claimState(2).label, "already_open");
    EXPECT_FALSE(vip::claimState(json()).enabled);

    struct After {
        int page;
        long long level;
        int shown;
        bool openNext;
    };
    // A claim moves on one page however high the level is, and opens that page only if the level
    // is at least its number: page 1 at level 1 shows 2 unopened, at level 2 opened. Page 14 has
    // no next page and stays.
    const After after[] = {{1, 1, 2, false}, {1, 2, 2, true}, {1, 14, 2, true}, {13, 14, 14, true}, {14, 14, 14, false}};
    for (const After& a : after) {
        const vip::AfterClaim r = vip::afterClaim(a.page, a.level);
        EXPECT_EQ(r.page, a.shown) << a.page << " at " << a.level;
        EXPECT_EQ(r.openNext, a.openNext) << a.page << " at " << a.level;
    }

    EXPECT_FLOAT_EQ(vip::expPercent(80, 320), 25);
    EXPECT_FLOAT_EQ(vip::expPercent("80", "320"), 25);
    EXPECT_FLOAT_EQ(vip::expPercent(80, 0), 0);
    // A goal of zero or less gives 0 instead of a division, and 900 of 300 is held at 100.
    EXPECT_FLOAT_EQ(vip::expPercent(80, -5), 0);
    EXPECT_FLOAT_EQ(vip::expPercent(900, 300), 100);
}

TEST(VipWageRules, OnlySixCodesHaveIcons) {
    const std::pair<json, const char*> cases[] = {{1, "silver.png"},         {"2", "practicepop_ft.png"},
                                                  {3, "act.png"},            {6, "rune3.png"},
                                                  {7, "original_soul.png"}, {9, "prestige_icon.png"},
                                                  {4, ""}, {5, ""}, {8, ""}, {json(), ""}};
    for (const auto& [code, icon] : cases) EXPECT_EQ(vipwage::slotIcon(code), icon) << code.dump();
}

TEST(PopPattern, CountdownForms) {
    const std::string day = STRING.text("day_char");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Clock drops the day entirely, so it shows
    // the same text as 3661 without days.
    EXPECT_EQ(kit::countdownText(90061), "1" + day + " 01:01:01");
    EXPECT_EQ(kit::countdownText(3661), "0" + day + " 01:01:01");
    EXPECT_EQ(kit::countdownText(3661, kit::Countdown::DaysWhenAny), "01:01:01");
    EXPECT_EQ(kit::countdownText(90061, kit::Countdown::Clock), "01:01:01");
    EXPECT_EQ(kit::countdownText(-65, kit::Countdown::DaysWhenAny), "-00:01:05");
}

TEST(PopPattern, TotalsFireInOrderAndOnlyWhenCarried) {
    Global::baseMgr = std::make_shared<BaseManager>();
    std::vector<std::pair<std::string, json>> fired;
    for (const char* e : {"updataPower", "updataSilver", "updataGold"})
        Global::baseMgr->registerFn(e, [&fired, e](const json* v) { fired.push_back({e, v ? *v : json()}); });
    // The order fired is act, silver, gold, whatever the order in the record, and the text "30"
    // arrives as the number 30.
    kit::fireTotals(json{{"all_gold", "30"}, {"all_act", 12}, {"all_silver", 500}},
                    {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    EXPECT_EQ(fired, (std::vector<std::pair<std::string, json>>{{"updataPower", 12}, {"updataSilver", 500}, {"updataGold", 30}}));
    fired.clear();
    // Words, null and a boolean are not totals: none of them may fire, not even as 0.
    kit::fireTotals(json{{"all_act", "lots"}, {"all_silver", nullptr}, {"all_gold", true}},
                    {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    kit::fireTotals(json("no record"), {.act = "all_act"});
    EXPECT_TRUE(fired.empty());
    // The handlers hold a reference to the local list, so they must not be called once this test
    // has returned.
    Global::reset();
}

}  // namespace
