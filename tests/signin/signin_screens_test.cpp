// Every sign-in screen built on the harness at 16:9 and 4:3 with the widgets it binds, the
// screenshots people look at, and the sample world played through as a newcomer would.
#include "SignInFixture.h"

#include "engine/ui/LayoutLoader.h"
#include "menu/MainCityScene.h"
#include "splash/LogInDialog.h"
#include "splash/MainLoginLayer.h"
#include "splash/RegisterDialog.h"
#include "splash/SelcetServerDialog.h"
#include "splash/TryPlayDialog.h"

namespace {

struct Screen {
    const char* name;
    std::function<engine::NodePtr(SharedJson reply)> build;
    std::vector<std::string> widgets;
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> table = {
        {"LogInDialog", [](SharedJson) { return LogInDialog::create(); },
         {"input_box", "account_lbl", "account", "password_lbl", "password", "register_btn", "guest_btn", "login_btn"}},
        {"RegisterDialog", [](SharedJson) { return RegisterDialog::create(); },
         {"input_box", "close_btn", "account_lbl", "account", "password_lbl", "password", "mobile_lbl", "mobile",
          "register_btn"}},
        {"TryPlayDialog", [](SharedJson) { return TryPlayDialog::create(); },
         {"tishi_bg", "close_btn", "tip_text", "try_btn"}},
        {"MainLoginLayer", [](SharedJson r) { return MainLoginLayer::create(r); },
         {"login_bg", "server_btn", "area_lbl", "name_lbl", "state_lbl", "select_lbl", "enter_btn", "enter_lbl"}},
        {"SelcetServerDialog", [](SharedJson r) { return SelcetServerDialog::create(r); },
         {"back_btn", "top_bar", "current_lbl", "current_name", "current_state", "all_server_lbl", "page_list",
          "server_panel", "page_title", "server_grid"}},
    };
    return table;
}

struct Device {
    const char* name;
    int width, height;
};
const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};

class SignInScreens : public SignInFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override { setUpWith(GetParam().width, GetParam().height); }
};

TEST_P(SignInScreens, EachScreenBuildsWithItsWidgets) {
    SharedJson reply = replyFrom("signin/servers_23.json");
    for (const Screen& s : screens()) {
        auto scene = LogInScene::create();
        scene->removeChildByName("LogInDialog");
        engine::NodePtr node = s.build(reply);
        scene->addChild(node, LogInScene::kFormZ);
        harness->runScene(scene);
        harness->step(1.0f / 60);
        EXPECT_EQ(engine::ui::missingWidgets(node.get(), s.widgets), std::vector<std::string>{}) << s.name;
        const std::string shot = (dir / (std::string(s.name) + "_" + GetParam().name + ".png")).string();
        EXPECT_TRUE(harness->screenshot(shot)) << s.name;
    }
    EXPECT_NE(harness->find("version"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, SignInScreens, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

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
