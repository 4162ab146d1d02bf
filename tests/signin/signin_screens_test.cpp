// The screenshots people look at, and the sample world played through as a newcomer would.
// (Each screen at 16:9 and 4:3 is in tests/screens.)
#include "SignInFixture.h"

#include "commonData/StringTable.h"

#include "menu/MainCityScene.h"
#include "splash/MainLoginLayer.h"

namespace {

// Pictures for people, left in the build folder: the login form, the registration form and
// the server list's last page.
TEST_F(SignInFixture, Screenshots) {
    const std::string out = "signin-screens";  // below the test program's own build folder
    std::filesystem::create_directories(out);
    runLogIn();
    typeInto("account", "alice1");
    typeInto("password", "pw123456");
    harness->run(0.5f);
    EXPECT_TRUE(harness->screenshot(out + "/login_form.png"));

    ASSERT_TRUE(harness->tap("register_btn"));
    harness->step(1.0f / 60);
    typeInto("account", "newbie7");
    harness->run(0.5f);
    EXPECT_TRUE(harness->screenshot(out + "/register_form.png"));

    runLogIn(replyFrom("signin/servers_23.json"));
    EXPECT_TRUE(harness->screenshot(out + "/server_panel.png"));
    ASSERT_TRUE(harness->tap("server_btn"));
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("page_2"));
    harness->run(0.5f);
    EXPECT_TRUE(harness->screenshot(out + "/server_list.png"));
}

// As scripts/run does it: one local server for every endpoint, the sample world's fixtures,
// a newcomer who registers, enters the chosen server and reaches the main scene.
TEST_F(SignInFixture, SampleWorldFromRegistrationToTheMainScene) {
    ASSERT_TRUE(applyEndpointOverride(server->baseUrl()));
    APP_DATA.UC_URL = endpointFromBase(server->baseUrl());
    runLogIn();
    ASSERT_NO_FATAL_FAILURE(registerWith("newbie7", "pw765432"));
    ASSERT_TRUE(settle(1));
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    ASSERT_TRUE(harness->tap("enter_btn"));
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<MainCityScene*>(scene()) != nullptr; }));
    EXPECT_EQ(gameData.ServerID, "1001");
    EXPECT_EQ(APP_DATA.T2_URL, endpointFromBase(server->baseUrl()));
    EXPECT_EQ(server->requestsFor("login", "user").size(), 1u);
    EXPECT_EQ(server->requestsFor("member", "index").size(), 1u);
    harness->step(1.0f / 60);
    std::filesystem::create_directories("signin-screens");
    EXPECT_TRUE(harness->screenshot("signin-screens/main_city.png"));
}

// Every way in takes an account reply only with an account id: a uid that is a list, a record,
// empty text or absent is refused with the reply's message (else the general text), the form
// stays, and nothing of the reply is kept.
TEST_F(SignInFixture, AccountRepliesWithoutAUsableUidAreRefused) {
    struct Way {
        const char* name;
        const char* c;
        const char* m;
        const char* form;
        std::function<void()> send;
    };
    const Way ways[] = {
        {"login", "user", "login", "LogInDialog", [&] { logInWith("alice1", "pw123456"); }},
        {"register", "register", "reg", "RegisterDialog", [&] { registerWith("newbie7", "pw765432"); }},
        {"guest", "register", "guest", "TryPlayDialog",
         [&] {
             ASSERT_TRUE(harness->tap("guest_btn"));
             harness->step(1.0f / 60);
             ASSERT_TRUE(harness->tap("try_btn"));
         }},
    };
    struct Kind {
        const char* name;
        json uid;  // discarded: no uid field
        const char* message;
        bool usable;
    };
    const Kind kinds[] = {
        {"text", "50001", nullptr, true},
        {"number", 50001, nullptr, true},
        {"list", json::array({50001}), "no account id", false},
        {"record", json{{"id", 50001}}, nullptr, false},
        {"empty text", "", "no account id", false},
        {"null", nullptr, nullptr, false},
        {"absent", json(json::value_t::discarded), nullptr, false},
    };
    for (const Way& way : ways) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(way.name) + " with a uid that is " + kind.name);
            json reply = {{"status", 1}, {"serverlist", json::array()}};
            if (!kind.uid.is_discarded()) reply["uid"] = kind.uid;
            if (kind.message) reply["message"] = kind.message;
            server->setReply(way.c, way.m, reply.dump());
            server->clearRequests();
            store->remove("vindata_account_1");
            gameData = GameData{};
            sdkData = SdkData{};
            runLogIn();
            way.send();
            ASSERT_TRUE(settle(1));
            if (kind.usable) {
                EXPECT_NE(child<MainLoginLayer>(), nullptr);
                EXPECT_EQ(gameData.TOKEN_UID, kind.uid);
                EXPECT_TRUE(sdkData.SERVER_DATA);
                continue;
            }
            EXPECT_EQ(hintTexts(), std::vector<std::string>{kind.message ? kind.message : STRING.text("undefined_error")});
            EXPECT_EQ(hintZ(), signin::kRefusalHintZ);
            EXPECT_NE(harness->find(way.form), nullptr) << "the form stays";
            EXPECT_EQ(child<MainLoginLayer>(), nullptr);
            EXPECT_FALSE(sdkData.SERVER_DATA);
            EXPECT_FALSE(store->has("vindata_account_1"));
            EXPECT_TRUE(gameData.UserName.empty());
            EXPECT_EQ(gameData.IS_TRY_PLAY, GameData{}.IS_TRY_PLAY);
            EXPECT_TRUE(gameData.TOKEN_UID.is_null());
        }
    }
}

}  // namespace
