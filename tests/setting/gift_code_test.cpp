// The gift-code screen against the game server: the code as typed, the totals and the drop list
// of a redeemed code, each refusal's hint, and replies that are no use.
#include "setting/SettingFixture.h"

#include "dialog/DropHintLayer.h"
#include "engine/ui/EditBox.h"
#include "ui/setting/CDKeyLayer.h"

namespace {

// Each test drives one CDKeyLayer through taps and typing and reads the outcome from the request
// log, the node tree and the recorded events. SetUp puts the screen on the fixture's plain scene;
// redeem() then types, confirms and waits until the server has nothing pending, so checks after it
// see the finished reply. A test must call recordEvents and set its reply or fault before
// redeem(), or the exchange is over before they apply. The drop list is also tested alone, without
// a scene.
class GiftCode : public SettingFixture {
protected:
    void SetUp() override {
        SettingFixture::SetUp();
        add(CDKeyLayer::create());
    }
    // The ASSERTs here end only this helper; the calling test records the failure and runs on.
    void redeem(const std::string& code) {
        ASSERT_TRUE(harness->type(code, "CDKeyLayer/code_box"));
        ASSERT_TRUE(harness->tap("CDKeyLayer/confirm_btn"));
        settle();
    }
    // Reads the query, not the form body. "<absent>" keeps a request without the field apart from
    // one that sent an empty code.
    std::vector<std::string> codesSent() const {
        std::vector<std::string> codes;
        for (const auto& r : server->requestsFor("activationcode", "get_reward"))
            codes.push_back(r.query.count("code") ? r.query.at("code") : "<absent>");
        return codes;
    }
    std::string box() const {
        auto* b = dynamic_cast<engine::ui::EditBox*>(node("CDKeyLayer/code_box"));
        return b ? b->getText() : "<none>";
    }
};

// The space, & and = would break an unescaped query: "code=VIP 8&a=1" would decode to the code
// "VIP 8" and a field a. Getting the whole text back shows it was escaped. The second tap types
// nothing, so the box must have kept the code.
TEST_F(GiftCode, SendsTheCodeAsTypedAgainAndEmpty) {
    redeem("VIP 8&a=1");
    ASSERT_TRUE(harness->tap("CDKeyLayer/confirm_btn"));
    settle();
    ASSERT_TRUE(harness->tap("CDKeyLayer/clear_btn"));
    EXPECT_EQ(box(), "");
    ASSERT_TRUE(harness->tap("CDKeyLayer/confirm_btn"));
    settle();
    EXPECT_EQ(codesSent(), (std::vector<std::string>{"VIP 8&a=1", "VIP 8&a=1", ""}));
}

TEST_F(GiftCode, RedeemedCodeFiresTheTotalsAndDropsTheFilledSlots) {
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    redeem("GIFT2026");
    // Exactly one event, and an ASSERT because indexing an empty vector below would be undefined.
    ASSERT_EQ(fired["updataPower"].size(), 1u);
    EXPECT_EQ(fired["updataPower"][0], 125);
    EXPECT_EQ(fired["updataSilver"].at(0), 33800);
    EXPECT_EQ(fired["updataGold"].at(0), 320);

    ASSERT_NE(node("DropHintLayer"), nullptr);
    EXPECT_EQ(labelText("DropHintLayer/value_1"), "x100");
    EXPECT_EQ(labelText("DropHintLayer/value_2"), "x20");
    // Two filled slots give two value labels, so a third would mean an empty slot got through.
    EXPECT_EQ(node("DropHintLayer/value_3"), nullptr);
    EXPECT_TRUE(Global::baseMgr->isRegistered("drop_hint_function"));
    EXPECT_NE(node("CDKeyLayer"), nullptr);
    EXPECT_EQ(box(), "GIFT2026");
}

// Slot 2 has a value of 9 but type 0, so it gives no entry. Slot 3 holds strings, which must count
// like numbers: "5" becomes "x5". Slots 4 and 5 add one entry between them.
TEST(GiftCodeDrops, OneEntryPerFilledSlotInSlotOrder) {
    const json reward = {{"gettype1", 1}, {"getvalue1", 50}, {"gettype2", 0},  {"getvalue2", 9},
                         {"gettype3", "3"}, {"getvalue3", "5"}, {"gettype4", 8}, {"getvalue4", 2},
                         {"gettype5", 12}, {"getvalue5", 7}};
    auto list = CDKeyLayer::dropList(reward);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].pic, "diamond.png");
    EXPECT_EQ(list[0].value, "x50");
    EXPECT_EQ(list[1].pic, "act.png");
    EXPECT_EQ(list[1].value, "x5");
    EXPECT_EQ(list[2].pic, "original_soul.png");
    EXPECT_FLOAT_EQ(list[2].scale, 0.7f);
    EXPECT_TRUE(CDKeyLayer::dropList(json("not a table")).empty());
}

// The hint is a key into STRING, not the text shown.
struct Refusal {
    const char* name;
    std::string reply;
    const char* hint;
};

class GiftCodeRefused : public GiftCode, public ::testing::WithParamInterface<Refusal> {};

TEST_P(GiftCodeRefused, ShowsItsHintAndStaysOpen) {
    const Refusal& c = GetParam();
    recordEvents({"updataGold"});
    server->setReply("activationcode", "get_reward", c.reply);
    redeem("USED-1");
    EXPECT_EQ(labelText("hint_label"), STRING.text(c.hint));
    EXPECT_EQ(node("DropHintLayer"), nullptr);
    // The NoStatus reply carries all_gold, yet without a status no gold event may follow.
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_NE(node("CDKeyLayer"), nullptr);
}

// The status "-3" is a string and must match like a number. An unlisted status, a missing one and
// an array instead of an object share the fallback hint.
INSTANTIATE_TEST_SUITE_P(
    Statuses, GiftCodeRefused,
    ::testing::Values(Refusal{"HadCode", R"({"status":-1})", "settingspop_you_had_code"},
                      Refusal{"Fault", R"({"status":-2})", "settingspop_code_fault"},
                      Refusal{"NotExist", R"({"status":"-3"})", "settingspop_code_not_exist"},
                      Refusal{"Used", R"({"status":-4})", "settingspop_code_is_used"},
                      Refusal{"Fail", R"({"status":-5})", "settingspop_code_fail"},
                      Refusal{"Handled", R"({"status":-6})", "settingspop_is_handle"},
                      Refusal{"TooQuick", R"({"status":-7})", "settingspop_try_too_quick"},
                      Refusal{"Other", R"({"status":5})", "undefined_error"},
                      Refusal{"NoStatus", R"({"all_gold":3})", "undefined_error"},
                      Refusal{"NotARecord", R"([1,2])", "undefined_error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftCode, UnreadableOrFailedReplyGrantsNothing) {
    recordEvents({"updataGold"});
    for (auto fault : {standin::Fault::NotJson, standin::Fault::HttpError}) {
        standin::FaultSpec spec;
        spec.kind = fault;
        server->setFault("activationcode", "get_reward", spec);
        redeem("X1");
        EXPECT_EQ(node("DropHintLayer"), nullptr);
        EXPECT_NE(node("CDKeyLayer"), nullptr);
    }
    EXPECT_TRUE(fired["updataGold"].empty());
    // A wait dialog left up by either failure would show here.
    EXPECT_EQ(node("HttpWaitDialog"), nullptr);
}

}  // namespace
