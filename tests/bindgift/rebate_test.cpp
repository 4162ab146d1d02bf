// The top-up rebate: rows by status, the down button's quarters, a claim and each refusal, the
// countdown's day part and the tutorial window.
#include "bindgift/BindGiftFixture.h"

#include <optional>

#include "engine/ui/ListView.h"
#include "guide/GuideManager.h"
#include "ui/fanli/RebateLayer.h"

namespace {

// Builds rebate lists, opens the screen on them and follows a claim from the row's button to the
// request, the changed row, the fired totals and the shown gain. A row's status is 0 while still
// ahead, 1 when claimable and 2 once claimed. threshold derives its figures from the id, so id 3
// needs 300 and gives 30, which makes a mixed-up row easy to spot. The down button is tested
// twice: its pager alone as plain arithmetic, then through the real list.
json threshold(int id, int status, json type = 2) {
    return {{"id", id}, {"count", id * 100}, {"type", std::move(type)}, {"param", id * 10}, {"status", status}};
}

// The default `cd` of 90000 is one day and one hour.
json rebateReply(json list, json cd = 90000) {
    return {{"status", 1}, {"cd", std::move(cd)}, {"gold", 1280}, {"list", std::move(list)}};
}

// One expected result per press: a number is the percentage to scroll to, and nullopt is a press
// that scrolls nowhere and just resets the pager.
struct Presses {
    const char* name;
    size_t rows;
    std::vector<std::optional<float>> scrolls;
};

// Stands on the plain test base since the pager needs no scene or server.
class RebatePager : public ::testing::TestWithParam<Presses> {};

// One pager takes all the presses because its state carries over between them. Eight rows make
// 4.0, so four presses scroll, the fifth resets and the sixth returns to the top. One row makes
// 0.5, less than a whole press, so the first one already resets. Twelve rows make 6.0: six presses
// scroll, the last two still aiming at 100.
TEST_P(RebatePager, ScrollsByQuartersThenResets) {
    rebate::DownPager pager{static_cast<double>(GetParam().rows) / 2.0};
    for (size_t i = 0; i < GetParam().scrolls.size(); ++i) EXPECT_EQ(pager.press(), GetParam().scrolls[i]) << "press " << i + 1;
}

const auto none = std::nullopt;
INSTANTIATE_TEST_SUITE_P(
    Rows, RebatePager,
    ::testing::Values(Presses{"Eight", 8, {25.f, 50.f, 75.f, 100.f, none, 0.f, 25.f}},
                      Presses{"One", 1, {none, 0.f, none, 0.f}}, Presses{"Empty", 0, {none, 0.f, none, 0.f}},
                      Presses{"Nine", 9, {25.f, 50.f, 75.f, 100.f, none, 0.f}},
                      // Past four quarters the target stays at the bottom.
                      Presses{"Twelve", 12, {25.f, 50.f, 75.f, 100.f, 100.f, 100.f, none, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

class Rebate : public BindGiftFixture {
protected:
    // `screen` shares ownership of the layer, so the object can outlive its removal from the
    // scene. Tests of closing therefore look for the node in the scene, not at this pointer.
    void open(json reply) { screen = openWith<RebateLayer>("fanli", std::move(reply)); }
    // Places count from 1. The lists in these tests give each row an id equal to its place, so one
    // number serves for both.
    std::string rowPath(int place) const { return "RebateLayer/fanli_row_" + std::to_string(place); }
    // Gives null when the row is missing or holds no such button, so a direct use of the result
    // relies on the row being there.
    engine::ui::Button* button(int place) const {
        return dynamic_cast<engine::ui::Button*>(node(rowPath(place) + "/claim_btn"));
    }
    // A claimed row differs in four ways: its picture, its 0.6 scale, no title and no touch. The
    // scale is compared within a small margin because it is a float.
    bool showsClaimed(int place) const {
        auto* b = button(place);
        return b && framed(b, "rushpop_got.png") && std::abs(b->getScale() - 0.6f) < 1e-4f &&
               b->getTitleText().empty() && !b->isTouchEnabled();
    }
    std::shared_ptr<RebateLayer> screen;
};

// Row 1 has the figures 100 and 10 from its id. Row 2 gives its kind as text "7", which must work
// like a number. Kind 7 is the stone here but `rune3` in the bundle, so the two screens' tables
// cannot be swapped.
TEST_F(Rebate, RowsShowTheirThresholdRewardAndStatus) {
    open(rebateReply(json::array({threshold(1, 0, 1), threshold(2, 1, "7"), threshold(3, 2), threshold(4, 1, 9)})));
    EXPECT_EQ(labelText(rowPath(1) + "/need_num"), "100");
    EXPECT_EQ(labelText(rowPath(1) + "/give_num"), "10");
    EXPECT_TRUE(showsFrame(rowPath(1) + "/give_icon", "silver.png"));
    EXPECT_TRUE(showsFrame(rowPath(2) + "/give_icon", "stone.png"));
    EXPECT_TRUE(showsFrame(rowPath(4) + "/give_icon", "diamond.png")) << "an unknown kind shows the diamond";
    EXPECT_EQ(title(rowPath(1) + "/claim_btn"), STRING.text("complete"));
    // Brightness alone is checked, since this row is dull but still takes touches.
    EXPECT_FALSE(button(1)->isBright());
    EXPECT_TRUE(live(rowPath(2) + "/claim_btn"));
    EXPECT_TRUE(showsClaimed(3));
    // Four entries must give four rows, with no empty one after them.
    EXPECT_EQ(node(rowPath(5)), nullptr);
    EXPECT_EQ(labelText("RebateLayer/gold_lbl"), "1280" + STRING.text("gk_gift_carde_name", 2));
    // A row still ahead takes its tap and sends nothing.
    tapOn(rowPath(1) + "/claim_btn");
    EXPECT_EQ(sent("fanli", "get_reward"), 0u);
}

// The claim is made on the middle row, so a wrong id or a change to the wrong row would show: "2"
// is sent, row 2 turns and row 3 stays claimable.
TEST_F(Rebate, AClaimTurnsTheRowFiresTheTotalsAndShowsWhatCame) {
    std::vector<std::string> order;
    for (const char* e : {"updataSilver", "updataGold"})
        Global::baseMgr->registerFn(e, [&order, e](const json* v) { order.push_back(std::string(e) + "=" + (v ? v->dump() : "")); });
    server->setReply("fanli", "get_reward", R"({"status":1,"all_silver":"9100","all_gold":610,"type":"5","add":2})");
    open(rebateReply(json::array({threshold(1, 2), threshold(2, 1), threshold(3, 1)})));
    tapOn(rowPath(2) + "/claim_btn");
    EXPECT_EQ(lastField("fanli", "get_reward", "id"), "2");
    EXPECT_TRUE(showsClaimed(2));
    EXPECT_TRUE(live(rowPath(3) + "/claim_btn"));
    // Silver is announced before gold, and its text "9100" arrives as a number.
    EXPECT_EQ(order, (std::vector<std::string>{"updataSilver=9100", "updataGold=610"}));
    // toasts() ends each piece with a bar, so this finds the words directly followed by the amount
    // 2 from the reply's `add`.
    EXPECT_NE(toasts().find(STRING.text("rebate_suc_gain") + "|2|"), std::string::npos) << toasts();
    EXPECT_TRUE(showsFrame("rebate_gain/gain_icon", "rune2.png"));
    harness->tap(rowPath(2) + "/claim_btn");
    settle();
    EXPECT_EQ(sent("fanli", "get_reward"), 1u);
}

// The reply carries no totals either, and the gain is still shown.
TEST_F(Rebate, AGrantOfAnUnknownKindShowsTheDiamond) {
    server->setReply("fanli", "get_reward", R"({"status":1,"type":12,"add":5})");
    open(rebateReply(json::array({threshold(1, 1)})));
    tapOn(rowPath(1) + "/claim_btn");
    EXPECT_TRUE(showsFrame("rebate_gain/gain_icon", "diamond.png"));
}

class RebateRefused : public Rebate, public ::testing::WithParamInterface<Refused> {};

// The row must go back to exactly what it was, so the button's title is checked as well as its
// state, and a second tap must reach the server. "NotARecord" is readable JSON but an array, so
// the screen gives the general hint, whereas "Unreadable" is left to the transport.
TEST_P(RebateRefused, LeavesTheRowClaimableForAnotherPress) {
    const Refused& c = GetParam();
    recordEvents({"updataSilver", "updataGold"});
    answer("fanli", "get_reward", c.reply, c.fault);
    open(rebateReply(json::array({threshold(1, 1)})));
    tapOn(rowPath(1) + "/claim_btn");
    if (*c.hint) EXPECT_NE(toasts().find(STRING.text(c.hint)), std::string::npos) << toasts();
    EXPECT_TRUE(live(rowPath(1) + "/claim_btn"));
    EXPECT_EQ(title(rowPath(1) + "/claim_btn"), STRING.text("complete"));
    // One refused reply carries an `all_gold` of 1, which must not be announced.
    EXPECT_TRUE(fired["updataSilver"].empty());
    EXPECT_TRUE(fired["updataGold"].empty());
    tapOn(rowPath(1) + "/claim_btn");
    EXPECT_EQ(sent("fanli", "get_reward"), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, RebateRefused,
    ::testing::Values(Refused{"Over", R"({"status":2})", standin::Fault::None, "activity_over_and_gained"},
                      Refused{"Parameter", R"({"status":-1})", standin::Fault::None, "parameter_error"},
                      Refused{"NotToppedUp", R"({"status":-2})", standin::Fault::None, "not_recharge"},
                      Refused{"ToppedUpTooLittle", R"({"status":-3,"all_gold":1})", standin::Fault::None, "less_recharge"},
                      Refused{"Gained", R"({"status":-4})", standin::Fault::None, "rebate_gained"},
                      Refused{"NoList", R"({"status":-5})", standin::Fault::None, "get_recharge_list_fail"},
                      Refused{"Other", R"({"status":-7,"meg":"x"})", standin::Fault::None, "undefined_error"},
                      Refused{"NotARecord", R"([1])", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// `first` is the time part alone, and the test puts "1" and the day word before it; `next` is the
// whole label.
struct Clock {
    const char* name;
    json cd;
    const char* first;
    const char* next;
};

class RebateClock : public Rebate, public ::testing::WithParamInterface<Clock> {};

// 90001 seconds are 86400 and 3601, so 1 day 01:00:01, and one tick later 01:00:00. 90000, given
// as text, starts at 1 day 01:00:00; the next tick leaves 89999, which the label shows as 0 days
// and 24:59:59. The day thus changes below 25 hours, not below 24.
TEST_P(RebateClock, AlwaysShowsTheDayPart) {
    open(rebateReply(json::array(), GetParam().cd));
    const std::string day = STRING.text("day_char");
    EXPECT_EQ(labelText("RebateLayer/cd_lbl"), "1" + day + " " + GetParam().first);
    harness->run(1.05f, 1.0f / 30);
    EXPECT_EQ(labelText("RebateLayer/cd_lbl"), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Counts, RebateClock,
                         ::testing::Values(Clock{"TwentyFiveHours", 90001, "01:00:01", "1天 01:00:00"},
                                           Clock{"TwentyFourHoursAsText", "90000", "01:00:00", "0天 24:59:59"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight rows make exactly four scrolling presses, matching the pager's "Eight" case. Each press is
// followed by 0.6 seconds so that the scroll has ended before the position is read or the next
// press comes.
TEST_F(Rebate, TheDownButtonScrollsTheListAQuarterAtATime) {
    json list = json::array();
    for (int i = 1; i <= 8; ++i) list.push_back(threshold(i, 0));
    open(rebateReply(list));
    auto* view = dynamic_cast<engine::ui::ListView*>(node("RebateLayer/list"));
    ASSERT_NE(view, nullptr);
    const float top = view->getInnerContainerPosition().y;
    tapOn("RebateLayer/down_btn");
    harness->run(0.6f, 1.0f / 30);
    // The first step is measured with its sign and becomes the unit for the rest, so the test
    // depends on neither the row height nor the direction.
    const float quarter = view->getInnerContainerPosition().y - top;
    // Without this, a list that did not move at all would pass the comparisons below, as four
    // times zero is zero.
    EXPECT_GT(std::abs(quarter), 1.0f);
    for (int i = 0; i < 3; ++i) {
        tapOn("RebateLayer/down_btn");
        harness->run(0.6f, 1.0f / 30);
    }
    EXPECT_NEAR(view->getInnerContainerPosition().y - top, 4 * quarter, 1.0f);
    tapOn("RebateLayer/down_btn");  // resets only
    harness->run(0.6f, 1.0f / 30);
    EXPECT_NEAR(view->getInnerContainerPosition().y - top, 4 * quarter, 1.0f);
    // After the reset this press goes back to the top instead of moving a quarter further.
    tapOn("RebateLayer/down_btn");
    harness->run(0.6f, 1.0f / 30);
    EXPECT_NEAR(view->getInnerContainerPosition().y, top, 1.0f);
}

// The guide's stack must hold this window exactly once while the screen is open and be empty after
// it has gone. An entry left behind would make the guide count a closed screen as open.
TEST_F(Rebate, PushesItsWindowOnEnterAndPopsItOnExit) {
    open(rebateReply(json::array()));
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::LevySilver});
    tapOn("RebateLayer/close");
    harness->run(0.5f, 1.0f / 30);
    EXPECT_EQ(node("RebateLayer"), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// The top-up is requested while the rebate screen is still fading, so the two overlap for a
// moment. The gold pig card differs here: it is gone as soon as its top-up tap settles.
TEST_F(Rebate, TopUpFadesOutAndOpensTheTopUpAtOnce) {
    open(rebateReply(json::array()));
    tapOn("RebateLayer/pay_btn");
    EXPECT_EQ(keys(), std::vector<std::string>{"vippay"});
    EXPECT_NE(node("RebateLayer"), nullptr) << "still fading";
    harness->run(0.5f, 1.0f / 30);
    EXPECT_EQ(node("RebateLayer"), nullptr);
}

}  // namespace
