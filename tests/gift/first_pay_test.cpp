// The first top-up gifts: rows from the cached reply and then from each claim's, a claim's
// scroll, drop list and totals, its refusals, the slots that open the equipment popup, and the
// ways to the top-up screen and the hero wheel.
#include "gift/GiftFixture.h"

#include "ui/gift/FirstPayLayer.h"
#include "ui/gift/GiftRows.h"
#include "ui/hero/HeroWheel.h"

namespace {

// Drives the first top-up screen through real taps, or a direct claim call, against canned server
// replies. Each test sets the server's reply first, then opens the screen from a cached one, acts,
// settles, and reads the nodes, the recorded router calls and the sent requests. The cached and
// the claimed replies name their rows differently, which shows where a caption came from. The
// router stays in recording mode, so a key in its list means the screen asked for that popup, not
// that one was built.
json payRow(const std::string& name, int status) {
    return {{"name", name}, {"status", status}, {"gettype1", 1}, {"getvalue1", 5000}, {"gettype2", 3}, {"getvalue2", 2101},
            {"gettype3", 2}, {"getvalue3", 50}, {"gettype4", 5}, {"getvalue4", 8},
            {"equip", {{"2", {{"id", 2101}, {"name", "青龙偃月刀"}, {"quality", 5}, {"type", 1}, {"power", 260}, {"needlevel", 30}}}}}};
}

// Builds six rows, claimable with status 1 except the claimed one, which gets 2. The default of 0
// matches no row, since rows count from 1, and so leaves all six claimable.
json payReply(const std::string& prefix, int claimedRow = 0) {
    json list = json::array();
    for (int i = 1; i <= 6; ++i) list.push_back(payRow(prefix + std::to_string(i), i == claimedRow ? 2 : 1));
    return {{"status", 1}, {"list", list}};
}

class FirstPay : public GiftFixture {
protected:
    // Caches captions such as "cached 1", so a later "claimed 2" can only come from the claim's
    // reply. The pointer is kept in the fixture for tests that call the screen directly.
    std::shared_ptr<FirstPayLayer> open() { return screen = openWith<FirstPayLayer>("first_recharge", payReply("cached ")); }
    std::shared_ptr<FirstPayLayer> screen;
};

struct Claim {
    int row;
    float offsetAfter;
};

class FirstPayClaim : public FirstPay, public ::testing::WithParamInterface<Claim> {};

// Calls the claim directly, so the row needs no tap. The extra 0.4 seconds after settling give the
// scroll time to run before the offset is read, to within one point.
TEST_P(FirstPayClaim, ScrollsOneRowOnOnlyBelowRowFour) {
    const Claim& c = GetParam();
    json reply = payReply("claimed ", c.row);
    reply.update({{"all_act", 99}, {"all_silver", "12345"}, {"all_gold", 700}});
    server->setReply("first_recharge", "get", reply.dump());
    open();
    screen->get_reward(c.row);
    settle();
    harness->run(0.4f, 1.0f / 30);
    EXPECT_EQ(lastField("first_recharge", "get", "id"), std::to_string(c.row));
    EXPECT_NEAR(gift::offset(*table("FirstPayLayer")), c.offsetAfter, 1.0f);
}

// The two rows straddle the limit: claiming row 3 moves the list by one row height, claiming row 4
// leaves it at 0.
INSTANTIATE_TEST_SUITE_P(Rows, FirstPayClaim, ::testing::Values(Claim{3, gift::kRowHeight}, Claim{4, 0}),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// The reply marks row 1 as claimed, carries the silver total as text and leaves out the gold
// total. The events must be recorded before the tap, or the totals would fire unseen.
TEST_F(FirstPay, AClaimRedrawsFromItsReplyDropsTheRowAndFiresTheTotals) {
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    json reply = payReply("claimed ", 1);
    reply.update({{"all_act", 99}, {"all_silver", "12345"}});
    server->setReply("first_recharge", "get", reply.dump());
    open();
    ASSERT_TRUE(harness->tap("FirstPayLayer/gift_row_1/claim_btn"));
    settle();
    // The claim also asks the router for the hero panel; nothing else may be opened.
    EXPECT_EQ(keys(), std::vector<std::string>{"hero_info"});
    EXPECT_EQ(fired["updataPower"], std::vector<json>{99});
    // The text "12345" from the reply reaches listeners as a number.
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{12345});
    EXPECT_TRUE(fired["updataGold"].empty()) << "a total the reply leaves out is not fired";
    EXPECT_EQ(labelText("FirstPayLayer/gift_row_2/caption"), "claimed 2");
    EXPECT_EQ(title("FirstPayLayer/gift_row_1/claim_btn"), STRING.text("already_complete"));
    EXPECT_FALSE(live("FirstPayLayer/gift_row_1/claim_btn"));
    // The screen keeps the whole reply as its data, totals included, not just the list.
    EXPECT_EQ(screen->data(), reply);
    // The equipment by its name at 0.55, the rest "x" and the amount at 0.7.
    ASSERT_NE(node("DropHintLayer"), nullptr);
    const std::pair<const char*, float> drops[] = {{"x5000", 0.7f}, {"青龙偃月刀", 0.55f}, {"x50", 0.7f}, {"x8", 0.7f}};
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(labelText("DropHintLayer/value_" + n), drops[i].first);
        EXPECT_FLOAT_EQ(node("DropHintLayer/icon_" + n)->getScale(), drops[i].second);
    }
    // The equipment's icon is named after its id, here 2101 from slot 2.
    EXPECT_TRUE(showsFrame("DropHintLayer/icon_2", "2101.png"));
    // The drop list is registered while it shows. Two seconds later it must have gone by itself,
    // with the gift screen still in place.
    EXPECT_TRUE(Global::baseMgr->isRegistered("drop_hint_function"));
    harness->run(2.0f, 1.0f / 30);
    EXPECT_EQ(node("DropHintLayer"), nullptr);
    EXPECT_NE(node("FirstPayLayer"), nullptr);
}

struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;  // empty: no hint of this screen
};

class FirstPayRefused : public FirstPay, public ::testing::WithParamInterface<Refused> {};

// After a refusal the data, drop list and router must show no trace of the claim, and the button
// must work again. A second tap proves that: the server has to count two requests, which a button
// left locked would not send.
TEST_P(FirstPayRefused, ChangesNothingAndFreesTheButton) {
    const Refused& c = GetParam();
    answer("first_recharge", "get", c.reply, c.fault);
    open();
    // Taken as a copy before the tap, so a change to the screen's own data would show in the
    // comparison.
    const json before = screen->data();
    ASSERT_TRUE(harness->tap("FirstPayLayer/gift_row_1/claim_btn"));
    settle();
    // Cases with an empty hint skip this check, so they say nothing about which hint, if any, is
    // on show.
    if (*c.hint) {
        EXPECT_EQ(hint(), STRING.text(c.hint));
    }
    EXPECT_EQ(screen->data(), before);
    EXPECT_EQ(node("DropHintLayer"), nullptr);
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(live("FirstPayLayer/gift_row_1/claim_btn"));
    ASSERT_TRUE(harness->tap("FirstPayLayer/gift_row_1/claim_btn"));
    settle();
    EXPECT_EQ(sent("first_recharge", "get"), 2u);
}

// Statuses -1 and 0 have texts of their own, while -7 and a reply that is an array share the
// general one. The last two cases fail before a usable reply exists, so their reply text is empty
// and the fault does the work.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FirstPayRefused,
    ::testing::Values(Refused{"Empty", R"({"status":-1})", standin::Fault::None, "firstpaypop_reward_info_empty"},
                      Refused{"Failed", R"({"status":0})", standin::Fault::None, "activity_info_get_fail"},
                      Refused{"Other", R"({"status":-7,"list":[]})", standin::Fault::None, "undefined_error"},
                      Refused{"NotARecord", R"(["x"])", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 holds equipment in slot 2 alone, so the other three taps must leave the router untouched.
// The popup is handed the equipment's own record, checked here by its name.
TEST_F(FirstPay, OnlyTheEquipmentSlotOpensThePopup) {
    open();
    for (int k : {1, 3, 4}) ASSERT_TRUE(harness->tap("FirstPayLayer/gift_row_1/reward_" + std::to_string(k)));
    EXPECT_TRUE(router->calls.empty()) << "silver, diamonds and runes open nothing";
    ASSERT_TRUE(harness->tap("FirstPayLayer/gift_row_1/reward_2"));
    ASSERT_EQ(router->calls.size(), 1u);
    EXPECT_EQ(router->calls[0].first, "look_item");
    EXPECT_EQ(jsonStr(router->calls[0].second, "name"), "青龙偃月刀");
}

// No settling between the tap and the check: a screen still fading out would be found and fail the
// test.
TEST_F(FirstPay, TopUpLeavesNoScreenBehind) {
    open();
    ASSERT_TRUE(harness->tap("FirstPayLayer/pay_btn"));
    EXPECT_EQ(node("FirstPayLayer"), nullptr) << "removed at once, without the fade";
    EXPECT_EQ(keys(), std::vector<std::string>{"vippay"});
}

// The list reply must be set before the tap, as the wheel is opened from it. A screen asked for
// through the recording router would not appear, so finding the wheel by its tag shows it was put
// on the scene itself.
TEST_F(FirstPay, TheWheelOpensAtTag900OverTheScreen) {
    server->setReply("first_recharge", "list", fixtures::read("world/first_recharge/list.json"));
    open();
    ASSERT_TRUE(harness->tap("FirstPayLayer/wheel_btn"));
    settle();
    engine::NodePtr wheel = harness->scene()->getChildByTag(HeroWheel::kTag);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getName(), "HeroRotateLayer");
    EXPECT_EQ(wheel->getLocalZOrder(), 10);
    EXPECT_NE(node("FirstPayLayer"), nullptr);
}

struct WheelRefusal {
    const char* name;
    std::string reply;
    std::string hint;  // empty: the general failure text
};

class FirstPayWheelRefused : public FirstPay, public ::testing::WithParamInterface<WheelRefusal> {};

TEST_P(FirstPayWheelRefused, ShowsItsMessageAndOpensNoWheel) {
    server->setReply("first_recharge", "list", GetParam().reply);
    open();
    ASSERT_TRUE(harness->tap("FirstPayLayer/wheel_btn"));
    settle();
    // A message in the reply is shown word for word; without one the general text stands in.
    EXPECT_EQ(hint(), GetParam().hint.empty() ? STRING.text("undefined_error") : GetParam().hint);
    EXPECT_EQ(harness->scene()->getChildByTag(HeroWheel::kTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FirstPayWheelRefused,
    ::testing::Values(WheelRefusal{"WithMsg", R"({"status":0,"msg":"活动已结束"})", "活动已结束"},
                      WheelRefusal{"WithoutMsg", R"({"status":-1})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
