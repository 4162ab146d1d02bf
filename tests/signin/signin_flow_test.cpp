// The account forms against the stand-in account server: what is checked, sent, kept and
// shown, from the login form to the server panel.
#include "SignInFixture.h"

#include "commonData/StringTable.h"
#include "splash/LogInDialog.h"
#include "splash/MainLoginLayer.h"
#include "splash/RegisterDialog.h"
#include "splash/TryPlayDialog.h"

namespace {

using SignInFlow = SignInFixture;

// Nothing here may reach the server: each row is stopped by the form's own check. One scene serves
// all the rows, which works because typeInto empties a box before typing, so nothing is left over
// from the row before.
TEST_F(SignInFlow, CheckFailureShowsOnlyTheFirstHintAndSendsNothing) {
    runLogIn();
    struct Case {
        const char* account;
        const char* password;
        const char* hint;
    };
    // The account is checked before the password. With both empty the hint is ID_5, about the
    // account, and not ID_7, which the empty password gives once the account passes. "ab_cd" has a
    // good length next to "abcd", so the underscore is what earns it ID_6.
    const Case cases[] = {
        {"", "", "ID_5"},
        {"ab", "x", "ID_6"},
        {"ab_cd", "pass1234", "ID_6"},
        {"abcd", "", "ID_7"},
        {"abcd", "p@ss", "ID_8"},
    };
    for (const Case& c : cases) {
        logInWith(c.account, c.password);
        harness->step(1.0f / 60);
        EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text(c.hint)}) << c.account << "/" << c.password;
        EXPECT_EQ(hintZ(), signin::kCheckHintZ);
        // The form keeps what was typed.
        EXPECT_EQ(dynamic_cast<engine::ui::EditBox*>(harness->find("account"))->getText(), c.account);
        // hintTexts() is compared with a list of exactly one, so a toast left from this row would
        // make the next row fail.
        harness->run(4);  // the toast leaves
    }
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_NE(child<LogInDialog>(), nullptr);
}

// Seventeen letters go in and the closing "q" is dropped, so the limit acts while typing and not
// when the form is sent.
TEST_F(SignInFlow, BoxesStopAtSixteenCharacters) {
    runLogIn();
    typeInto("account", "abcdefghijklmnopq");
    EXPECT_EQ(dynamic_cast<engine::ui::EditBox*>(harness->find("account"))->getText(), "abcdefghijklmnop");
    auto* password = dynamic_cast<engine::ui::EditBox*>(harness->find("password"));
    typeInto("password", "secret12");
    // displayedText() is what the box draws, as opposed to getText(), so this shows that the
    // password is masked on the screen.
    EXPECT_EQ(password->displayedText().find("secret"), std::string::npos);
}

TEST_F(SignInFlow, LoginOpensThePanelAndKeepsThePasswordOutOfTheStore) {
    runLogIn();
    logInWith("alice1", "pw123456");
    // settle() waits for the request and then for the spinner to close. Looking for the panel
    // before that could find the form still waiting for its reply.
    ASSERT_TRUE(settle(1));

    auto req = server->lastRequest();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->c, "user");
    EXPECT_EQ(req->m, "login");
    EXPECT_EQ(req->form.at("u"), "alice1");
    EXPECT_EQ(req->form.at("p"), "pw123456");
    EXPECT_EQ(req->form.at("channel"), "1000");

    EXPECT_EQ(child<LogInDialog>(), nullptr);
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    EXPECT_EQ(gameData.UserName, "alice1");
    EXPECT_EQ(gameData.PASSWORD, "pw123456");
    EXPECT_FALSE(gameData.IS_TRY_PLAY);
    ASSERT_TRUE(sdkData.SERVER_DATA);
    EXPECT_EQ(child<MainLoginLayer>()->table_data, sdkData.SERVER_DATA);  // shared, not copied
    EXPECT_EQ(jsonToStr(gameData.TOKEN_UID), "50001");

    EXPECT_EQ(store->getString("vindata_account_1"), "alice1");
    // The vault and the store share slot numbers: the account name lies under vindata_account_1
    // and its password in vault slot 1. The loop below shows that no slot has the password in
    // plain storage.
    EXPECT_EQ(vault->read(1), "pw123456");
    for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(store->has("vindata_password_" + std::to_string(slot)));
}

// The third login repeats the first account with a new password. It must take over alice1's entry,
// ending as alice1 with pwA3333 in slot 1 and bobby2 in slot 2, and not open a third slot.
TEST_F(SignInFlow, SavedAccountsAfterLoginsABA) {
    const std::pair<const char*, const char*> logins[] = {{"alice1", "pwA1111"}, {"bobby2", "pwB2222"}, {"alice1", "pwA3333"}};
    // The request count is not cleared between rounds, so the target grows 1, 2, 3. A fixed
    // settle(1) would find its count already reached in the second round and could return before
    // the new login was sent.
    size_t sent = 0;
    for (auto [account, password] : logins) {
        runLogIn();
        logInWith(account, password);
        ASSERT_TRUE(settle(++sent));
        ASSERT_NE(child<MainLoginLayer>(), nullptr);
    }
    EXPECT_EQ(store->getString("vindata_account_1"), "alice1");
    EXPECT_EQ(store->getString("vindata_account_2"), "bobby2");
    // The default "NO" comes back when the key is absent, which tells a slot never written from
    // one holding an empty name.
    EXPECT_EQ(store->getString("vindata_account_3", "NO"), "NO");
    EXPECT_EQ(vault->read(1), "pwA3333");
    EXPECT_EQ(vault->read(2), "pwB2222");

    // The next form offers slot 1.
    runLogIn();
    EXPECT_EQ(dynamic_cast<engine::ui::EditBox*>(harness->find("account"))->getText(), "alice1");
    EXPECT_EQ(dynamic_cast<engine::ui::EditBox*>(harness->find("password"))->getText(), "pwA3333");
}

TEST_F(SignInFlow, LegacyPasswordSignsInOnceAndLeavesTheStore) {
    store->setString("vindata_account_1", "carol3");
    store->setString("vindata_password_1", "legacy99");
    // The manager has to be built after the two keys are written, because its construction is what
    // moves the old password.
    Global::localData = std::make_shared<LocalDataManager>(*store, *vault);  // moves it, as at start-up
    runLogIn();
    // Nothing is typed here, so the password in the request can only come from what the form
    // filled in from the saved slot.
    ASSERT_TRUE(harness->tap("login_btn"));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server->lastRequest()->form.at("p"), "legacy99");
    EXPECT_FALSE(store->has("vindata_password_1"));
    EXPECT_EQ(vault->read(1), "legacy99");
}

TEST_F(SignInFlow, RefusedLoginStaysOnTheFormAndSavesNothing) {
    // The swap has to come before the tap, since the reply is chosen by the server when the
    // request arrives.
    replyWith("user", "login", "signin/account_refused.json");
    runLogIn();
    logInWith("alice1", "pw123456");
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(hintTexts(), std::vector<std::string>{"账号或密码错误"});
    EXPECT_EQ(hintZ(), signin::kRefusalHintZ);
    EXPECT_NE(child<LogInDialog>(), nullptr);
    EXPECT_EQ(child<MainLoginLayer>(), nullptr);
    EXPECT_FALSE(store->has("vindata_account_1"));
    // A refusal must leave no trace in shared state either: a SERVER_DATA set here would be taken
    // for a signed-in reply, as LogInScene builds the server panel over it.
    EXPECT_FALSE(sdkData.SERVER_DATA);
    EXPECT_TRUE(gameData.PASSWORD.empty());
}

// Two kinds of bad reply are told apart by who shows the hint. A body that is not JSON is reported
// by HttpManager at its own z order, while "[1,2]" parses and reaches the form, which treats it as
// a refusal with undefined_error.
TEST_F(SignInFlow, UnreadableReplyIsTheTransportsAndTheFormStays) {
    server->setFault("user", "login", {standin::Fault::NotJson});
    runLogIn();
    logInWith("alice1", "pw123456");
    ASSERT_TRUE(settle(1));
    EXPECT_NE(child<LogInDialog>(), nullptr);
    EXPECT_EQ(hintTexts().size(), 1u);
    EXPECT_EQ(hintZ(), HttpManager::kHintZ);
    EXPECT_FALSE(store->has("vindata_account_1"));

    // A reply that decodes but is no record at all is a refusal.
    server->clearReplies();
    server->setReply("user", "login", "[1,2]");
    // The first toast has to leave, or the exact list below would hold two hints.
    harness->run(4);
    ASSERT_TRUE(harness->tap("login_btn"));
    // The count runs on from the first attempt, so the second request makes it 2.
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("undefined_error")});
    EXPECT_NE(child<LogInDialog>(), nullptr);
}

TEST_F(SignInFlow, RegistrationChecksTheMobileAndSignsIn) {
    runLogIn();
    ASSERT_TRUE(harness->tap("register_btn"));
    harness->step(1.0f / 60);
    ASSERT_NE(child<RegisterDialog>(), nullptr);
    EXPECT_EQ(child<LogInDialog>(), nullptr);

    typeInto("account", "newbie7");
    typeInto("password", "pw765432");
    // Ten digits, one short of the number that passes below. The check stops it before any request
    // goes out.
    typeInto("mobile", "1380013800");
    ASSERT_TRUE(harness->tap("RegisterDialog/register_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("ID_9")});
    EXPECT_EQ(server->requestCount(), 0u);

    // Just the mobile is typed again. The account and password in the request below therefore also
    // show that the form kept them after the failed check.
    typeInto("mobile", "13800138000");
    ASSERT_TRUE(harness->tap("RegisterDialog/register_btn"));
    ASSERT_TRUE(settle(1));
    auto req = server->lastRequest();
    EXPECT_EQ(req->c, "register");
    EXPECT_EQ(req->m, "reg");
    EXPECT_EQ(req->form.at("u"), "newbie7");
    EXPECT_EQ(req->form.at("p"), "pw765432");
    EXPECT_EQ(req->form.at("mobile"), "13800138000");
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    EXPECT_EQ(store->getString("vindata_account_1"), "newbie7");
    EXPECT_FALSE(gameData.IS_TRY_PLAY);
}

// The mobile is optional: left empty it passes the check that a ten-digit one fails, and the field
// is still sent, since at() would throw if it were missing.
TEST_F(SignInFlow, RegistrationSendsAnEmptyMobileAndClosesBackToLogin) {
    runLogIn();
    // A fatal assertion inside a helper returns from the helper alone. The wrapper makes the test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(registerWith("newbie7", "pw765432"));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server->lastRequest()->form.at("mobile"), "");

    runLogIn();
    ASSERT_TRUE(harness->tap("register_btn"));
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("RegisterDialog/close_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(child<RegisterDialog>(), nullptr);
    EXPECT_NE(child<LogInDialog>(), nullptr);
}

TEST_F(SignInFlow, GuestSavesNothingAndEntersAsGuest) {
    // A saved account and an earlier password are put in place first, so that the checks below can
    // tell "left alone" from "never set".
    store->setString("vindata_account_1", "bobby2");
    vault->save(1, "pwB2222");
    gameData.PASSWORD = "earlier";
    replyWith("register", "guest", "signin/servers_23.json");  // servers on the stand-in's port
    runLogIn();
    ASSERT_TRUE(harness->tap("guest_btn"));
    harness->step(1.0f / 60);
    ASSERT_NE(child<TryPlayDialog>(), nullptr);
    ASSERT_TRUE(harness->tap("try_btn"));
    ASSERT_TRUE(settle(1));

    auto req = server->lastRequest();
    EXPECT_EQ(req->c, "register");
    EXPECT_EQ(req->m, "guest");
    // A guest has no account name to send, so the field is absent and not just empty.
    EXPECT_EQ(req->form.count("u"), 0u);
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    EXPECT_EQ(gameData.UserName, STRING.text("unbind_account"));
    EXPECT_TRUE(gameData.IS_TRY_PLAY);
    EXPECT_EQ(gameData.PASSWORD, "earlier");
    EXPECT_EQ(child<MainLoginLayer>()->table_data, sdkData.SERVER_DATA);
    EXPECT_EQ(store->getString("vindata_account_1"), "bobby2");
    EXPECT_EQ(store->getString("vindata_account_2", "NO"), "NO");

    // The game-server login goes as a guest.
    ASSERT_TRUE(harness->tap("enter_btn"));
    // The guest registration was the first request, so entering the game has to add at least two
    // more before the checks go on.
    ASSERT_TRUE(settle(3));
    auto logins = server->requestsFor("login", "guest");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].form.at("uid"), "77001");
    EXPECT_EQ(logins[0].form.count("anyuid"), 0u);
    EXPECT_EQ(logins[0].form.at("anychannel"), "0");

    // The next form offers the saved account, not the guest.
    runLogIn();
    EXPECT_EQ(dynamic_cast<engine::ui::EditBox*>(harness->find("account"))->getText(), "bobby2");
}

// Opening the confirmation and closing it again must not register a guest: the request goes out on
// try_btn, not on guest_btn.
TEST_F(SignInFlow, GuestConfirmationClosesBackToLogin) {
    runLogIn();
    ASSERT_TRUE(harness->tap("guest_btn"));
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("TryPlayDialog/close_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(child<TryPlayDialog>(), nullptr);
    EXPECT_NE(child<LogInDialog>(), nullptr);
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace

namespace {

// The reply handed to create() picks the screen: with none the login form opens, with one the
// server panel opens directly and no request is needed.
TEST_F(SignInFlow, TheSceneIsBuiltOverTheStoredReply) {
    harness->runScene(LogInScene::create());
    harness->step(1.0f / 60);
    EXPECT_NE(child<LogInDialog>(), nullptr);

    sdkData.SERVER_DATA = replyFrom("signin/servers_23.json");
    harness->runScene(LogInScene::create(sdkData.SERVER_DATA));
    harness->step(1.0f / 60);
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    // This compares pointers, so an equal copy of the reply would fail.
    EXPECT_EQ(child<MainLoginLayer>()->table_data, sdkData.SERVER_DATA);
}

}  // namespace
