// The capsule machine and its double screen: the pending result at opening, a buy and its status
// 2, doubling to success, to 1024, to failure and its refusals, banking one kind, the window
// stack, the countdown's days, and nothing reaching a machine that has closed.
#include "capsule/CapsuleFixture.h"

#include "dialog/ConfirmDialog.h"
#include "engine/ui/TextAtlas.h"
#include "ui/twist_egg/TwistEggDoubleLayer.h"
#include "ui/twist_egg/TwistEggLayer.h"

namespace {

// The values are json rather than int so that a test can send a number either as a number or as
// text ("15" or 15) and check that both read alike.
json info(int type, json num, json multiple, json next = 40, json price = 10) {
    return {{"status", 1}, {"type", type}, {"num", std::move(num)}, {"multiple", std::move(multiple)}, {"next", std::move(next)},
            {"price", std::move(price)}};
}

// An opening reply whose info has status 0, which stands for no waiting result, unless the caller
// passes one. Stocks begin at 5, 6 and 7 for kinds 1 to 3, and many expectations below repeat
// those values, so the two must change together. Prices and stocks mix numbers with text.
json machineReply(json pendingInfo = {{"status", 0}}, long long cd = 3600) {
    return {{"status", 1},
            {"cd", cd},
            {"list", {{{"id", 11}, {"price", 20}}, {{"id", 12}, {"price", "100"}}, {{"id", 13}, {"price", 300}}}},
            {"jade", {{"1", 5}, {"2", "6"}, {"3", 7}}},
            {"info", std::move(pendingInfo)}};
}

class Capsules : public CapsuleFixture {
protected:
    void SetUp() override {
        CapsuleFixture::SetUp();
        recordEvents({"updataGold", "twist_egg_end"});
    }
    std::shared_ptr<TwistEggLayer> open(json reply = machineReply()) {
        return machine = openWith<TwistEggLayer>("niudan", std::move(reply));
    }
    TwistDoubleLayer* dbl() const { return dynamic_cast<TwistDoubleLayer*>(node("TwistDoubleLayer")); }
    std::string atlas(const std::string& path) const {
        auto* a = dynamic_cast<engine::ui::TextAtlas*>(node(path));
        return a ? a->getString() : "<none>";
    }
    // Reads the three kinds together, in order, so a test that expects one to change also notices
    // a write to the other two.
    std::vector<std::string> stocks() const {
        return {labelText("TwistEggLayer/rune1"), labelText("TwistEggLayer/rune2"), labelText("TwistEggLayer/rune3")};
    }
    // Button i (1 to 3) stands for the list entry with id 10 + i. The reply has to be in place
    // before the tap sends the request. ASSERT_TRUE needs a void function, and a failure leaves
    // this helper alone, not the calling test.
    void buy(int i, const json& reply) {
        server->setReply("jadegacha", "act", reply.dump());
        ASSERT_TRUE(harness->tap("TwistEggLayer/btn" + std::to_string(i)));
        settle();
    }
    // Shares ownership of the machine, which therefore outlives its removal from the scene until
    // this handle is reset.
    std::shared_ptr<TwistEggLayer> machine;
};

TEST_F(Capsules, APendingResultOpensTheDoubleScreenAboveTheMachineOnItsOwnRecord) {
    open(machineReply(info(3, "15", 2, "30", 40)));
    ASSERT_NE(dbl(), nullptr);
    EXPECT_EQ(dbl()->getLocalZOrder(), TwistEggLayer::kPendingZ);
    EXPECT_GT(dbl()->getLocalZOrder(), machine->getLocalZOrder());
    // Same pointer, not equal contents: a pending result is worked on in the machine's record, so
    // what doubling changes there is seen by the machine.
    EXPECT_EQ(dbl()->recordPtr().get(), machine->recordPtr().get());
    EXPECT_EQ(labelText("TwistDoubleLayer/num_lbl"), "15");
    EXPECT_EQ(atlas("TwistDoubleLayer/next_num"), "30");
    EXPECT_EQ(labelText("TwistDoubleLayer/diamond"), "40");
    EXPECT_TRUE(frameIs("TwistDoubleLayer/rune_pic", "rune3.png"));
    EXPECT_TRUE(frameIs("TwistDoubleLayer/panel", "znd.png"));
    EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_EQ(labelText("TwistEggLayer/btn2/diamond"), "100");
}

TEST_F(Capsules, NoPendingResultOpensTheMachineAlone) {
    open(machineReply({{"status", "0"}}));
    EXPECT_EQ(dbl(), nullptr);
    EXPECT_EQ(winStack(), std::vector<int>{WinID::Astrology_12});
}

TEST_F(Capsules, ABuyOpensTheDoubleScreenOnItsReply) {
    open();
    buy(2, {{"status", 1}, {"gold", 480}, {"info", info(1, 10, 1, 20, 5)}});
    EXPECT_EQ(field("jadegacha", "act", "id"), "12");
    EXPECT_EQ(fired["updataGold"], std::vector<json>{480});
    ASSERT_NE(dbl(), nullptr);
    EXPECT_EQ(dbl()->getLocalZOrder(), TwistEggLayer::kDoubleZ);
    // Unlike a pending result, a fresh buy is shown from its own reply, so the two screens hold
    // different records.
    EXPECT_NE(dbl()->recordPtr().get(), machine->recordPtr().get());
    EXPECT_EQ(labelText("TwistDoubleLayer/num_lbl"), "10");
    // The double screen enters the stack under the machine's own id, hence the same value twice.
    EXPECT_EQ(winStack(), (std::vector<int>{WinID::Astrology_12, WinID::Astrology_12}));
}

TEST_F(Capsules, ABuyAnsweredTwoReopensTheDoubleScreenOnTheMachinesOwnRecord) {
    open();
    // Status 2 says that an earlier result is still unclaimed. The reply has no info to draw from,
    // so the screen works on the machine's record; it has no gold either, so no update may be
    // fired.
    buy(1, {{"status", "2"}, {"msg", "还有未领取的奖励"}});
    EXPECT_EQ(hint(), "还有未领取的奖励");
    ASSERT_NE(dbl(), nullptr);
    EXPECT_EQ(dbl()->getLocalZOrder(), TwistEggLayer::kReopenZ);
    EXPECT_EQ(dbl()->recordPtr().get(), machine->recordPtr().get());
    EXPECT_TRUE(fired["updataGold"].empty());
}

TEST_F(Capsules, ARefusedBuyOpensNothing) {
    open();
    buy(3, {{"status", -1}, {"msg", "扭蛋已售罄"}});
    EXPECT_EQ(hint(), "扭蛋已售罄");
    EXPECT_EQ(dbl(), nullptr);
    harness->run(3.0f, 1.0f / 30);
    buy(3, {{"status", -4}});
    EXPECT_EQ(hint(), STRING.text("undefined_error"));
    EXPECT_EQ(dbl(), nullptr);
}

// The two flags give three outcomes: the chain goes on (stays), it ends with stock and
// confirmation (ends), or a refusal closes the screen with neither.
struct Double {
    const char* name;
    json reply;
    bool stays;         // the screen is there after the landing time
    bool ends;          // stock written, the fail picture and the confirmation
    // Empty rather than null when no hint is checked, because the test dereferences it.
    const char* hint;   // a hint with this text, when any
};

class Doubling : public Capsules, public ::testing::WithParamInterface<Double> {};

TEST_P(Doubling, FollowsTheReply) {
    const Double& c = GetParam();
    open(machineReply(info(2, 10, 1, 20, 5)));
    server->setReply("jadegacha", "double", c.reply.dump());
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/double_btn"));
    settle();
    if (jsonInt(c.reply, "status") == 1) {
        EXPECT_EQ(fired["updataGold"], std::vector<json>{jsonGet(c.reply, "gold")});
    }
    // This is the state after the reply but before the picture has landed. Kind 2 already reads
    // 99, while kinds 1 and 3 keep 5 and 7 although the reply lists them as 0. Both buttons are
    // dead, so an ended chain can't be doubled or banked again.
    if (c.ends) {
        EXPECT_FALSE(live("TwistDoubleLayer/get_btn"));
        EXPECT_FALSE(live("TwistDoubleLayer/double_btn"));
        EXPECT_TRUE(shown("TwistDoubleLayer/fail_pic"));
        EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "99", "7"})) << "only the chain's kind";
        EXPECT_EQ(node("ConfirmDialog"), nullptr) << "not before the picture lands";
    }
    harness->run(0.6f, 1.0f / 30);
    EXPECT_EQ(dbl() != nullptr, c.stays);
    if (*c.hint) {
        EXPECT_EQ(hint(), c.hint);
    }
    if (!c.ends) {
        EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "6", "7"}));
        EXPECT_EQ(node("ConfirmDialog"), nullptr);
        return;
    }
    ASSERT_NE(node("ConfirmDialog"), nullptr);
    EXPECT_EQ(node("ConfirmDialog")->getLocalZOrder(), TwistDoubleLayer::kConfirmZ);
    // The text is filled from the reply, so the multiple reads 1024 in one row and 1 in the
    // failure row.
    EXPECT_EQ(labelText("ConfirmDialog/content"),
              StringTable::fill(STRING.text("fanbei_fail"), {jsonStr(jsonGet(c.reply, "info"), "multiple"), "40", STRING.text("rune", 2)}));
    // The screen's own handler does nothing; this one sees the event fired.
    recordEvents({"twist_egg_end"});
    ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
    harness->run(0.5f, 1.0f / 30);
    EXPECT_EQ(node("ConfirmDialog"), nullptr);
    EXPECT_EQ(fired["twist_egg_end"].size(), 1u);
}

// The zeros for kinds 1 and 3 are there to be ignored: copying the whole jade object would turn 5
// and 7 into 0.
json doubled(json success, json multiple) {
    return {{"status", 1}, {"gold", 470}, {"success", std::move(success)}, {"info", info(2, 20, std::move(multiple), 40, 10)},
            {"add_jade", {{"type", 2}, {"num", 40}}}, {"jade", {{"1", 0}, {"2", 99}, {"3", 0}}}};
}

// A success at 1024 ends the chain just as a failure does, so success 1 alone does not mean that
// the screen stays. Status -2 keeps the screen open for another try, whereas -3 and 0 close it. A
// refusal without a msg gets a fixed text.
INSTANTIATE_TEST_SUITE_P(
    Replies, Doubling,
    ::testing::Values(Double{"Success", doubled(1, 2), true, false, ""},
                      Double{"SuccessAsText", doubled("1", "512"), true, false, ""},
                      Double{"SuccessAt1024", doubled(1, "1024"), false, true, ""},
                      Double{"Failure", doubled(0, 1), false, true, ""},
                      Double{"RefusedShortOfDiamonds", {{"status", -2}, {"msg", "钻石不足，请充值"}}, true, false, ""},
                      Double{"Refused", {{"status", -3}, {"msg", "翻倍失败"}}, false, false, "翻倍失败"},
                      Double{"RefusedWithoutText", {{"status", 0}}, false, false, "操作失败，请稍后再试。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Capsules, ASuccessfulDoubleRedrawsFromTheNewResultAndKeepsItOnTheMachine) {
    open(machineReply(info(2, 10, 1, 20, 5)));
    EXPECT_FALSE(shown("TwistDoubleLayer/multiple")) << "hidden at 1";
    server->setReply("jadegacha", "double", doubled(1, 2).dump());
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/double_btn"));
    settle();
    EXPECT_TRUE(shown("TwistDoubleLayer/multiple"));
    EXPECT_TRUE(frameIs("TwistDoubleLayer/multiple", "2bei.png"));
    EXPECT_EQ(labelText("TwistDoubleLayer/num_lbl"), "20");
    EXPECT_EQ(jsonInt(jsonGet(machine->record(), "info"), "num"), 20) << "the machine's own record";
    // The reply already lists 99 for kind 2, but stock is written when the chain ends, not on a
    // step that goes on.
    EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "6", "7"}));
}

TEST_F(Capsules, BankingWritesOnlyTheChainsKind) {
    open(machineReply(info(3, 10, 4)));
    // The type in add_jade picks the one entry of jade to copy: here "3", so 17 is written and the
    // zeros for 1 and 2 are passed over.
    server->setReply("jadegacha", "harverst",
                     R"({"status":1,"add_jade":{"type":"3","num":10},"jade":{"1":0,"2":0,"3":"17"}})");
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/get_btn"));
    settle();
    EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "6", "17"}));
    EXPECT_EQ(dbl(), nullptr);
    EXPECT_EQ(labelText("harvest_hint/harvest_amount"), "x10");
    EXPECT_EQ(node("harvest_hint")->getLocalZOrder(), TwistDoubleLayer::kToastZ);
    EXPECT_EQ(winStack(), std::vector<int>{WinID::Astrology_12});
}

TEST_F(Capsules, ARefusedBankClosesTheDoubleScreenWithItsText) {
    open(machineReply(info(3, 10, 4)));
    server->setReply("jadegacha", "harverst", R"({"status":-1,"msg":"领取失败"})");
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/get_btn"));
    settle();
    EXPECT_EQ(dbl(), nullptr);
    EXPECT_EQ(hint(), "领取失败");
    EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "6", "7"}));
}

TEST_F(Capsules, AnUnreadableOrFailedBankLeavesBothScreensAndTakesTheNextTap) {
    open(machineReply(info(1, 10, 1)));
    // A fault is neither success nor refusal: the screen has to stay with its button live, so that
    // the second round can tap it. Two requests at the end prove that both taps were sent.
    for (standin::Fault f : {standin::Fault::NotJson, standin::Fault::HttpError}) {
        answer("jadegacha", "harverst", "", f);
        ASSERT_TRUE(harness->tap("TwistDoubleLayer/get_btn"));
        settle();
        ASSERT_NE(dbl(), nullptr);
        server->clearReplies();
    }
    EXPECT_EQ(sent("jadegacha", "harverst"), 2u);
    EXPECT_EQ(stocks(), (std::vector<std::string>{"5", "6", "7"}));
}

TEST_F(Capsules, TheWindowStackHoldsTheMachineTwiceAndEndsBalanced) {
    open(machineReply(info(1, 10, 1)));
    EXPECT_EQ(winStack(), (std::vector<int>{WinID::Astrology_12, WinID::Astrology_12}));
    server->setReply("jadegacha", "harverst", R"({"status":1,"add_jade":{"type":1,"num":10},"jade":{"1":15}})");
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/get_btn"));
    settle();
    EXPECT_EQ(winStack(), std::vector<int>{WinID::Astrology_12});
    ASSERT_TRUE(harness->tap("TwistEggLayer/close_btn"));
    harness->run(0.5f, 1.0f / 30);
    EXPECT_EQ(node("TwistEggLayer"), nullptr);
    EXPECT_TRUE(winStack().empty());
}

TEST_F(Capsules, TheDoubleScreenNeverReachesAClosedMachine) {
    open(machineReply(info(1, 10, 1)));
    // Watches the machine without keeping it alive. The scene's reference and the fixture's must
    // both go before it can expire.
    std::weak_ptr<TwistEggLayer> gone = machine;
    machine->removeFromParent();
    machine.reset();
    harness->step(1.0f / 60);
    ASSERT_TRUE(gone.expired());
    // A failed double is a reply that writes stock back to the machine, so it is the one to send
    // once the machine is gone.
    server->setReply("jadegacha", "double", doubled(0, 1).dump());
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/double_btn"));
    settle();
    harness->run(0.6f, 1.0f / 30);
    EXPECT_EQ(dbl(), nullptr);
}

struct Left {
    long long seconds;
    const char* days;
};

class CapsuleCountdown : public Capsules, public ::testing::WithParamInterface<Left> {};

TEST_P(CapsuleCountdown, SplitsOffWholeDaysAbove24Hours) {
    open(machineReply({{"status", 0}}, GetParam().seconds));
    const std::string text = labelText("TwistEggLayer/cd_lbl");
    // With position 0, rfind can match nowhere but at the start, which makes this a prefix check.
    EXPECT_EQ(text.rfind(std::string(GetParam().days) + STRING.text("day_char"), 0), 0u) << text;
    EXPECT_EQ(text, kit::countdownText(GetParam().seconds));
    harness->run(1.0f, 1.0f / 30);
    EXPECT_EQ(labelText("TwistEggLayer/cd_lbl"), kit::countdownText(GetParam().seconds - 1));
}

// The limit is exclusive: 24 * 3600 = 86400 seconds still shows 0 days, and 25 * 3600 = 90000
// shows 1.
INSTANTIATE_TEST_SUITE_P(Hours, CapsuleCountdown, ::testing::Values(Left{24 * 3600, "0"}, Left{25 * 3600, "1"}));

TEST_F(Capsules, ThePayButtonOpensTheTopUpScreen) {
    open(machineReply(info(1, 10, 1)));
    ASSERT_TRUE(harness->tap("TwistDoubleLayer/pay_btn"));
    EXPECT_EQ(keys(), std::vector<std::string>{"vippay"});
    EXPECT_NE(node("TwistDoubleLayer/pay_btn/pay_sparkle"), nullptr);
}

}  // namespace
