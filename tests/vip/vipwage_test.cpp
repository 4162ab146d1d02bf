// The VIP salary: the fourteen rows, the player's part by `get` (claimable, claimed, none due),
// a claim's drop list, totals and greyed button, each refusal leaving the button live, and the
// way to the VIP screen.
#include "vip/VipFixture.h"

#include "dialog/DropHintLayer.h"
#include "ui/vip/vipwage.h"

namespace {

// Row n carries n * 5000, 10 + n and n, so an amount tells which row it came from: row 3 holds
// 15000, 13 and 3. `type2` is text here and a number in `my_reward`, so both forms pass through
// the screen.
json wageReply(int get, bool withVip = true) {
    json list = json::array();
    for (int n = 1; n <= 14; ++n)
        list.push_back({{"type1", 1}, {"get1", n * 5000}, {"type2", "3"}, {"get2", 10 + n}, {"type3", n == 14 ? 8 : 6},
                        {"get3", n}});
    // The player's part has its own amounts, 5000, 12 and 2, which match no single row, so boxes
    // filled from a row would show: row 1 has 11 as its second amount, row 2 has 10000 as its
    // first.
    json mine = {{"type1", 1}, {"get1", 5000}, {"type2", 3}, {"get2", 12}, {"type3", 5}, {"get3", 2}};
    if (withVip) mine["vip"] = 3;
    return {{"status", 1}, {"list", list}, {"get", get}, {"my_reward", mine}};
}

class VipWage : public VipFixture {
protected:
    void open(json reply) {
        Global::dataMgr->put("vipwage", std::make_shared<json>(std::move(reply)));
        add(vipwage::create(), 10);
    }
    // A failed ASSERT leaves this helper only; the calling test goes on to its next line.
    void tapAction() {
        ASSERT_TRUE(harness->tap("vipwage/action_btn"));
        settle();
    }
    // Counts the claims that reached the server, refused ones included, which tells a dead button
    // from one that merely looks grey.
    size_t claims() const { return server->requestsFor("vipwage", "get_vip_wage").size(); }
};

TEST_F(VipWage, FourteenRowsOfThreePartsInLevelOrder) {
    open(wageReply(1));
    for (int n = 1; n <= 14; ++n) {
        const std::string row = "vipwage/wage_row_" + std::to_string(n) + "/";
        EXPECT_EQ(labelText(row + "part_num_1"), "x" + std::to_string(n * 5000));
        EXPECT_EQ(labelText(row + "part_num_3"), "x" + std::to_string(n));
    }
    EXPECT_EQ(node("vipwage/wage_row_15"), nullptr);
    // A code without an icon here: only "x" and the amount.
    EXPECT_FALSE(visible("vipwage/wage_row_14/part_icon_3"));
    // Row 13 has type 6 in the same place, so the hidden icon above is due to row 14's type 8.
    EXPECT_TRUE(visible("vipwage/wage_row_13/part_icon_3"));
}

struct Get {
    const char* name;
    int get;
    bool boxes;
    const char* label;
    bool live;
};

class VipWageGet : public VipWage, public ::testing::WithParamInterface<Get> {};

TEST_P(VipWageGet, ThePlayersPartByGet) {
    const Get& c = GetParam();
    open(wageReply(c.get));
    // The boxes and the text exclude each other: `get` 0 shows the text alone, 1 and 2 the three
    // boxes.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(visible("vipwage/box_" + std::to_string(k)), c.boxes);
    EXPECT_EQ(visible("vipwage/vip_wage_text"), !c.boxes);
    EXPECT_EQ(title("vipwage/action_btn"), c.label);
    EXPECT_EQ(live("vipwage/action_btn"), c.live);
    EXPECT_EQ(labelText("vipwage/vip_lbl"), "VIP3");
    EXPECT_TRUE(visible("vipwage/vip_lbl"));
    // 12 is `get2` of `my_reward`, and its third type, 5, is one without an icon here.
    if (c.boxes) {
        EXPECT_EQ(labelText("vipwage/box_num_2"), "x12");
        EXPECT_FALSE(visible("vipwage/box_icon_3"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, VipWageGet,
    ::testing::Values(Get{"NoneDue", 0, false, "成为VIP", true}, Get{"Claimable", 1, true, "领取", true},
                      Get{"Claimed", 2, true, "今日已领取", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VipWage, AClaimDropsThreeFiresTheTotalsInOrderAndGreysTheButton) {
    std::vector<std::string> order;
    // The three handlers append to one vector, because the order across events is under test. `e`
    // is captured by value, since the loop variable is gone when a handler fires.
    for (const char* e : {"updataPower", "updataSilver", "updataGold"})
        Global::baseMgr->registerFn(e, [&order, e](const json* v) { order.push_back(std::string(e) + "=" + (v ? v->dump() : "")); });
    server->setReply("vipwage", "get_vip_wage", R"({"status":1,"all_act":98,"all_silver":"28800","all_gold":520})");
    open(wageReply(1));
    tapAction();
    // The reply gives silver as text, and `dump` would keep the quotes of a string, so the event
    // has to carry a number.
    EXPECT_EQ(order, (std::vector<std::string>{"updataPower=98", "updataSilver=28800", "updataGold=520"}));
    ASSERT_NE(node("DropHintLayer"), nullptr);
    // The claim reply holds totals but no amounts; 5000 and 2 come from `my_reward`.
    EXPECT_EQ(labelText("DropHintLayer/value_1"), "x5000");
    EXPECT_EQ(labelText("DropHintLayer/value_3"), "x2");
    EXPECT_TRUE(Global::baseMgr->isRegistered("drop_hint_function"));
    EXPECT_EQ(title("vipwage/action_btn"), STRING.text("today_already") + STRING.text("complete"));
    EXPECT_FALSE(live("vipwage/action_btn"));
    harness->tap("vipwage/action_btn");
    settle();
    EXPECT_EQ(claims(), 1u);
}

TEST_F(VipWage, AClaimedDayTakesNoTap) {
    open(wageReply(2));
    harness->tap("vipwage/action_btn");
    settle();
    EXPECT_EQ(claims(), 0u);
}

struct Refusal {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class VipWageRefused : public VipWage, public ::testing::WithParamInterface<Refusal> {};

TEST_P(VipWageRefused, LeavesTheButtonLive) {
    const Refusal& c = GetParam();
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    answer("vipwage", "get_vip_wage", c.reply, c.fault);
    open(wageReply(1));
    tapAction();
    if (*c.hint) {
        EXPECT_EQ(hint(), STRING.text(c.hint));
    }
    EXPECT_TRUE(live("vipwage/action_btn"));
    EXPECT_EQ(title("vipwage/action_btn"), STRING.text("complete"));
    EXPECT_EQ(node("DropHintLayer"), nullptr);
    for (const char* e : {"updataPower", "updataSilver", "updataGold"}) EXPECT_TRUE(fired[e].empty()) << e;
    // The same button then claims with success on a bare status without totals. The count is 2
    // because the refused request reached the server too.
    server->setFault("vipwage", "get_vip_wage", {});
    server->setReply("vipwage", "get_vip_wage", R"({"status":1})");
    tapAction();
    EXPECT_EQ(claims(), 2u);
    EXPECT_FALSE(live("vipwage/action_btn"));
}

// The Other case sends `all_gold` along with its refusal, so a screen that applied totals before
// checking the status would fire `updataGold` and fail.
INSTANTIATE_TEST_SUITE_P(
    Statuses, VipWageRefused,
    ::testing::Values(Refusal{"NoSalary", R"({"status":-1})", standin::Fault::None, "vipreward_fetch_no_salary"},
                      Refusal{"Failed", R"({"status":-2})", standin::Fault::None, "undefined_error"},
                      Refusal{"Claimed", R"({"status":-3})", standin::Fault::None, "vipreward_fetch_ever"},
                      Refusal{"Closed", R"({"status":-5})", standin::Fault::None, "activity_closed"},
                      Refusal{"Other", R"({"status":-4,"all_gold":1})", standin::Fault::None, "undefined_error"},
                      Refusal{"NotARecord", R"([])", standin::Fault::None, "undefined_error"},
                      Refusal{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refusal{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With no `vip` in the reply the label stays hidden, and the button takes the player away without
// sending a claim.
TEST_F(VipWage, NoneDueLeadsToTheVipScreenAtOnce) {
    open(wageReply(0, false));
    EXPECT_FALSE(visible("vipwage/vip_lbl"));
    tapAction();
    EXPECT_EQ(node("vipwage"), nullptr);
    EXPECT_EQ(opened(), std::vector<std::string>{"fu_16"});
    EXPECT_EQ(claims(), 0u);
}

}  // namespace
