// The screenshots people look at, and the sample world played through as a newcomer would.
// (Each screen at 16:9 and 4:3 is in tests/screens.)
#include "SignInFixture.h"

#include "menu/MainCityScene.h"
#include "splash/MainLoginLayer.h"

namespace {

// Pictures for people, left in the build folder: the login form, the registration form and
// the server list's last page.
TEST_F(SignInFixture, Screenshots) {
    const std::string out = std::string(HG_SOURCE_DIR) + "/build/signin-screens";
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
    ASSERT_TRUE(harness->tap("register_btn"));
    harness->step(1.0f / 60);
    typeInto("account", "newbie7");
    typeInto("password", "pw765432");
    ASSERT_TRUE(harness->tap("RegisterDialog/register_btn"));
    ASSERT_TRUE(settle(1));
    ASSERT_NE(child<MainLoginLayer>(), nullptr);
    ASSERT_TRUE(harness->tap("enter_btn"));
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<MainCityScene*>(scene()) != nullptr; }));
    EXPECT_EQ(gameData.ServerID, "1001");
    EXPECT_EQ(APP_DATA.T2_URL, endpointFromBase(server->baseUrl()));
    EXPECT_EQ(server->requestsFor("login", "user").size(), 1u);
    EXPECT_EQ(server->requestsFor("member", "index").size(), 1u);
    harness->step(1.0f / 60);
    EXPECT_TRUE(harness->screenshot(std::string(HG_SOURCE_DIR) + "/build/signin-screens/main_city.png"));
}

}  // namespace
