// The binding gift: typed values reach the account server as typed, the confirmation names the
// account and never the password, the gift claim closes the screen with its totals; refusals
// of either request change nothing.
#include "bindgift/BindGiftFixture.h"

#include "dialog/ConfirmDialog.h"
#include "engine/base/Log.h"
#include "engine/ui/EditBox.h"
#include "ui/gift/RegisterGiftLayer.h"
#include "splash/LogInScene.h"
#include "ui/setting/SettingLayer.h"

namespace {

// Every case starts on an unbound account with the gift screen up at z-order 10. The cases fill
// the boxes, tap the button, then compare three things: what the scripted server received, what
// the client now holds, and which nodes are left on screen.
class RegisterGift : public BindGiftFixture {
protected:
    void SetUp() override {
        BindGiftFixture::SetUp();
        // Set before the layer is created, so the screen comes up for an account that is still
        // unbound. The refusal cases compare against this same text to show that nothing was
        // written.
        gameData.UserName = STRING.text("unbind_account");
        add(RegisterGiftLayer::create(), 10);
    }
    // Writes the three boxes, and a phone left out empties its box. A failed ASSERT in here
    // returns from this helper only; the calling test goes on.
    void type(const std::string& account, const std::string& password, const std::string& phone = "") {
        for (const auto& [name, text] : {std::pair{"account_box", account}, {"password_box", password}, {"phone_box", phone}}) {
            auto* box = dynamic_cast<engine::ui::EditBox*>(node(std::string("RegisterGiftLayer/") + name));
            ASSERT_NE(box, nullptr) << name;
            box->setText(text);
        }
    }
    engine::ui::EditBox* box(const char* name) const {
        return dynamic_cast<engine::ui::EditBox*>(node(std::string("RegisterGiftLayer/") + name));
    }
    // Reads the last binding request, so after a second tap it answers for the second request and
    // not the first.
    std::string field(const char* name) const { return lastField("register", "binding", name); }
};

TEST_F(RegisterGift, ThreeBoxesStandInPlaceOfTheMarkersWithTheirHints) {
    for (const char* marker : {"account", "password", "phone"}) {
        EXPECT_FALSE(shown(std::string("RegisterGiftLayer/") + marker)) << marker;
        ASSERT_NE(box((std::string(marker) + "_box").c_str()), nullptr) << marker;
    }
    // One tip text serves both boxes and only the limits filled in differ: 4 to 16 for the
    // account, 6 to 16 for the password.
    EXPECT_EQ(box("account_box")->getPlaceHolder(), StringTable::fill(STRING.text("account_input_tip"), {"4", "16"}));
    EXPECT_EQ(box("password_box")->getPlaceHolder(), StringTable::fill(STRING.text("account_input_tip"), {"6", "16"}));
    EXPECT_EQ(box("phone_box")->getPlaceHolder(), STRING.text("find_password"));
    EXPECT_EQ(box("password_box")->getInputFlag(), engine::ui::EditBox::InputFlag::Password);
    EXPECT_EQ(box("account_box")->getInputFlag(), engine::ui::EditBox::InputFlag::Normal);
}

TEST_F(RegisterGift, TypedValuesArriveAsTypedAndTheConfirmationNamesOnlyTheAccount) {
    server->setReply("register", "binding", R"({"status":1})");
    // Unchecked on this side: a short account goes out all the same.
    type("a&b=c", "密 码");
    tapOn("RegisterGiftLayer/register_btn");
    ASSERT_EQ(sent("register", "binding"), 1u);
    // An & and an = separate the fields of a form body. Sent unescaped, this account would arrive
    // as u=a plus a stray field b=c, so equality here shows that the value was escaped on its way
    // out.
    EXPECT_EQ(field("u"), "a&b=c");
    // The space and the non-ASCII characters have to survive the same encoding.
    EXPECT_EQ(field("p"), "密 码");
    EXPECT_EQ(field("mobile"), "");
    EXPECT_EQ(field("uid"), "60001");
    // The name changes on the binding's own success, before the gift has been asked for.
    EXPECT_EQ(gameData.UserName, "a&b=c");

    // The dialog is found by its own name and not below RegisterGiftLayer. Its z-order of 20 puts
    // it above the layer's 10.
    auto* dialog = dynamic_cast<ConfirmDialog*>(node("register_bound"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 20);
    const std::string content = labelText("register_bound/content");
    EXPECT_NE(content.find(STRING.text("register_binding_succeess")), std::string::npos) << content;
    EXPECT_NE(content.find(STRING.text("ID_0") + "a&b=c"), std::string::npos) << content;
    EXPECT_NE(content.find(STRING.text("remember_password")), std::string::npos) << content;
    EXPECT_EQ(content.find("密 码"), std::string::npos) << content;
    // The handler exists once the binding has succeeded; the refusal cases check that it is
    // absent.
    EXPECT_TRUE(Global::baseMgr->isRegistered("get_register_gift"));
}

TEST_F(RegisterGift, TheConfirmationClaimsTheGiftWhichClosesTheScreen) {
    recordEvents({"updataGold"});
    server->setReply("register", "binding", R"({"status":1})");
    // The total comes as text and the added amount as a number. The two go different ways: 608
    // into the updataGold event, 88 into the toast.
    server->setReply("register_gift", "index", R"({"status":1,"allgold":"608","add_gold":88})");
    type("zhaoyun", "secret12", "13800000000");
    tapOn("RegisterGiftLayer/register_btn");
    EXPECT_EQ(field("mobile"), "13800000000");
    // Nothing has asked for the gift up to here; this button is what sends register_gift/index.
    ASSERT_TRUE(harness->tap("register_bound/right_btn"));
    settle();
    EXPECT_EQ(node("register_bound"), nullptr);
    EXPECT_EQ(sent("register_gift", "index"), 1u);
    EXPECT_EQ(node("RegisterGiftLayer"), nullptr);
    // Comparing the whole list checks the count as well: one event, carrying the number 608
    // although the reply held the text "608".
    EXPECT_EQ(fired["updataGold"], std::vector<json>{608});
    EXPECT_NE(toasts().find(STRING.text("congratulation") + STRING.text("gold") + "|x88|"), std::string::npos) << toasts();

    // Bound now: the settings screen's change of account leads to sign-in, not back here.
    add(SettingLayer::create());
    // UserName is now zhaoyun and no longer the unbound text, and that is what the settings screen
    // goes by.
    ASSERT_TRUE(harness->tap("SettingLayer/change_btn"));
    harness->step(1.0f / 60);
    EXPECT_TRUE(opened().empty());
    EXPECT_NE(dynamic_cast<LogInScene*>(harness->scene()), nullptr);
}

TEST_F(RegisterGift, ARefusedGiftKeepsTheBindingAndTheScreen) {
    recordEvents({"updataGold"});
    server->setReply("register", "binding", R"({"status":1})");
    // The refusal carries a total on purpose. A client that read allgold without looking at the
    // status would fire updataGold with 999, which the check for an empty list would catch.
    server->setReply("register_gift", "index", R"({"status":-1,"allgold":999})");
    type("zhaoyun", "secret12");
    tapOn("RegisterGiftLayer/register_btn");
    ASSERT_TRUE(harness->tap("register_bound/right_btn"));
    settle();
    EXPECT_NE(node("RegisterGiftLayer"), nullptr);
    // The binding was a request of its own and had already succeeded, so a refused gift does not
    // take the new name back.
    EXPECT_EQ(gameData.UserName, "zhaoyun");
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_NE(toasts().find(STRING.text("undefined_error")), std::string::npos) << toasts();
}

TEST_F(RegisterGift, TheGiftEventAfterTheScreenIsGoneDoesNothing) {
    server->setReply("register", "binding", R"({"status":1})");
    type("zhaoyun", "secret12");
    tapOn("RegisterGiftLayer/register_btn");
    // The layer goes after the binding has succeeded, when the gift event already has its handler.
    // The frame that follows lets the removal finish before the event is fired by hand.
    harness->find("RegisterGiftLayer")->removeFromParent();
    harness->step(1.0f / 60);
    Global::baseMgr->applyFn("get_register_gift");
    settle();
    EXPECT_EQ(sent("register_gift", "index"), 0u);
}

TEST_F(RegisterGift, TheConsoleNeverShowsThePassword) {
    // The real transport prints its exchanges: over loopback.
    harness->find("RegisterGiftLayer")->removeFromParent();
    stopServer();
    ASSERT_TRUE(startServer(true));
    // The server was stopped and started again, so the manager gets its events and timer before
    // the new layer posts through it.
    Global::httpMgr->setEvents(Global::baseMgr.get());
    Global::httpMgr->setTimer(Global::timerMgr.get());
    APP_DATA.UC_URL = APP_DATA.T2_URL;
    add(RegisterGiftLayer::create(), 10);
    std::vector<std::string> lines;
    // The sink holds a reference to the local list of lines. It has to be taken out before this
    // function returns, which is why it is cleared ahead of the next ASSERT: a failure there would
    // leave early with the sink still pointing at a dead list.
    engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    server->setReply("register", "binding", R"({"status":1})");
    type("zhaoyun", "Pw0rdXyz");
    tapOn("RegisterGiftLayer/register_btn");
    engine::setLogSink(nullptr);
    ASSERT_EQ(sent("register", "binding"), 1u);
    // The mask belongs to the printed line only; the request itself carries the real password.
    EXPECT_EQ(field("p"), "Pw0rdXyz");
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    // Shows that the exchange was printed at all. Without this line and the masked one, an empty
    // log would pass the last check too.
    EXPECT_NE(all.find("u=zhaoyun"), std::string::npos) << all;
    EXPECT_NE(all.find("p=***"), std::string::npos) << all;
    EXPECT_EQ(all.find("Pw0rdXyz"), std::string::npos) << all;
}

// Runs one body per refused answer. Each case gives a name, the reply, a transport fault and the
// key of the expected hint.
class RegisterGiftRefused : public RegisterGift, public ::testing::WithParamInterface<Refused> {};

TEST_P(RegisterGiftRefused, ChangesNothingAndKeepsTheFieldsForAnotherTry) {
    const Refused& c = GetParam();
    answer("register", "binding", c.reply, c.fault);
    type("abc", "12345");
    tapOn("RegisterGiftLayer/register_btn");
    // The hint is a C string, and an empty one means the case expects no particular text, as with
    // the two faults at the end of the table.
    if (*c.hint) EXPECT_NE(toasts().find(STRING.text(c.hint)), std::string::npos) << toasts();
    EXPECT_EQ(gameData.UserName, STRING.text("unbind_account"));
    EXPECT_EQ(node("register_bound"), nullptr);
    EXPECT_FALSE(Global::baseMgr->isRegistered("get_register_gift"));
    EXPECT_EQ(box("account_box")->getText(), "abc");
    // Both are set because the first answer may have been a fault; the second tap then gets a
    // plain refusal in every case.
    server->setFault("register", "binding", {});
    server->setReply("register", "binding", R"({"status":-2})");
    tapOn("RegisterGiftLayer/register_btn");
    // The second request shows that a refusal or a failed exchange leaves the button working.
    EXPECT_EQ(sent("register", "binding"), 2u);
}

// Statuses -1 to -5 each have a hint of their own. A number outside that range, such as -9, and a
// status that is no number both end in undefined_error. The case name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RegisterGiftRefused,
    ::testing::Values(Refused{"BindFailed", R"({"status":-1})", standin::Fault::None, "bind_fail"},
                      Refused{"AlreadyBound", R"({"status":-2})", standin::Fault::None, "you_had_bind_account"},
                      Refused{"AccountFormat", R"({"status":-3})", standin::Fault::None, "account_mate_error"},
                      Refused{"PasswordFormat", R"({"status":-4})", standin::Fault::None, "psw_mate_error"},
                      Refused{"AccountTaken", R"({"status":-5})", standin::Fault::None, "account_is_exist"},
                      Refused{"Other", R"({"status":-9,"message":"x"})", standin::Fault::None, "undefined_error"},
                      Refused{"StatusAsText", R"({"status":"ok"})", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
