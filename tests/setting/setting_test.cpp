// The settings screen: labels, the buttons that open other screens, the sound switch over a
// restart, the change of account for guests and signed-in accounts, and the exit per edition.
#include "setting/SettingFixture.h"

#include "splash/LogInScene.h"
#include "splash/SdkData.h"
#include "splash/ServerRecord.h"
#include "ui/setting/SettingLayer.h"

namespace {

using Settings = SettingFixture;

TEST_F(Settings, ShowsAccountAndServerAndOpensGiftCodeAndHelpOverItself) {
    gameData.UserName = "zhao_yun";
    gameData.ServerName = "青龙一区";
    add(SettingLayer::create());
    EXPECT_EQ(labelText("SettingLayer/accout_lbl "), STRING.text("ID_0") + "zhao_yun");
    EXPECT_EQ(labelText("SettingLayer/server_lbl"), STRING.text("server") + "青龙一区");
    EXPECT_EQ(labelText("SettingLayer/btn1/text"), STRING.text("cd_key"));
    EXPECT_EQ(labelText("SettingLayer/btn4/text"), STRING.text("exit_game"));

    ASSERT_TRUE(harness->tap("SettingLayer/btn1"));
    ASSERT_TRUE(harness->tap("SettingLayer/btn2"));
    // The requests stand in tap order: btn1 asks for fu_30 and btn2 for fu_29.
    EXPECT_EQ(opened(), (std::vector<std::string>{"fu_30", "fu_29"}));
    EXPECT_NE(node("SettingLayer"), nullptr);
    EXPECT_EQ(clicks, 2);
}

// The layer must still be there after 0.1 seconds and gone by 0.4, so removal waits for the fade
// instead of happening on the tap.
TEST_F(Settings, CloseFadesOutThenRemoves) {
    add(SettingLayer::create());
    ASSERT_TRUE(harness->tap("SettingLayer/close"));
    harness->step(0.1f);
    EXPECT_NE(node("SettingLayer"), nullptr);
    harness->run(0.3f);
    EXPECT_EQ(node("SettingLayer"), nullptr);
}

// With both keys false the button reads music_on, and with both true it reads music_off.
TEST_F(Settings, SoundSwitchFlipsBothKeysAndSurvivesARestart) {
    Global::musicManager->setPlayType(false);
    add(SettingLayer::create());
    EXPECT_EQ(labelText("SettingLayer/btn3/text"), STRING.text("music_on"));

    ASSERT_TRUE(harness->tap("SettingLayer/btn3"));
    EXPECT_EQ(labelText("SettingLayer/btn3/text"), STRING.text("music_off"));
    // The default passed is the opposite of the expected value, here and below, so a key that was
    // never written fails the check.
    EXPECT_TRUE(store->getBool("bBACK_MUSIC", false));
    EXPECT_TRUE(store->getBool("bSOUND_EFF", false));

    ASSERT_TRUE(harness->tap("SettingLayer/btn3"));
    EXPECT_EQ(labelText("SettingLayer/btn3/text"), STRING.text("music_on"));
    EXPECT_FALSE(store->getBool("bBACK_MUSIC", true));
    EXPECT_FALSE(store->getBool("bSOUND_EFF", true));

    // Memory is set against the stored values first. Only a real load from the reopened file can
    // turn both flags back to false.
    gameData.bBACK_MUSIC = true;
    gameData.bSOUND_EFF = true;
    openStore();
    Global::musicManager->initMusicManager();
    EXPECT_FALSE(gameData.bBACK_MUSIC);
    EXPECT_FALSE(gameData.bSOUND_EFF);
}

// A user name that starts with the unbind_account text marks a guest. Such a player stays in the
// session, so the timer must keep running while the settings screen gives way to fu_21.
TEST_F(Settings, GuestChangeOfAccountOpensTheBindingGiftAndKeepsTheTimer) {
    gameData.UserName = STRING.text("unbind_account") + "8812";
    Global::timerMgr->start();
    add(SettingLayer::create());
    ASSERT_TRUE(harness->tap("SettingLayer/change_btn"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"fu_21"}));
    EXPECT_EQ(node("SettingLayer"), nullptr);
    EXPECT_TRUE(Global::timerMgr->isRunning());
}

TEST_F(Settings, ChangeOfAccountGoesToTheServerChoiceAndStopsTheTimer) {
    gameData.UserName = "zhao_yun";
    std::string servers = fixtures::read("signin/servers_23.json");
    // In-process, any port is answered.
    for (size_t at; (at = servers.find("{PORT}")) != std::string::npos;) servers.replace(at, 6, "8080");
    sdkData.SERVER_DATA = std::make_shared<json>(json::parse(servers));
    // The index counts from 0, so 22 picks the 23rd server.
    ServerRecord::choose(*sdkData.SERVER_DATA, 22);  // server 23, an open one
    Global::timerMgr->start();
    // Gives the timer an endless entry to lose: the size of 0 below then shows that the list was
    // emptied and not merely paused.
    Global::timerMgr->addFunc([] {}, 1, 1, -1);
    add(SettingLayer::create());
    ASSERT_TRUE(harness->tap("SettingLayer/change_btn"));
    harness->step(1.0f / 60);
    EXPECT_NE(dynamic_cast<LogInScene*>(harness->scene()), nullptr);
    EXPECT_NE(node("MainLoginLayer"), nullptr);
    EXPECT_FALSE(Global::timerMgr->isRunning());
    EXPECT_EQ(Global::timerMgr->size(), 0u);

    // Signing in again there brings the new session's polls back on a running timer.
    ASSERT_TRUE(harness->tap("enter_btn"));
    ASSERT_TRUE(pumpHarnessUntil(*harness, [this] { return dynamic_cast<MainCityScene*>(harness->scene()); }, 600));
    EXPECT_TRUE(Global::timerMgr->isRunning());
    // The list was empty after the change of account, so these entries can only come from the new
    // sign-in.
    EXPECT_GE(Global::timerMgr->size(), 2u);
}

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct ExitCase {
    const char* name;
    bool sdk;
    int channel;
    std::vector<std::string> native;  // what the native side is told before the end
};

// SettingFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class SettingsExit : public SettingFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SettingsExit, ConfirmedExitTellsTheNativeSideThenEnds) {
    const ExitCase& c = GetParam();
    APP_DATA.IS_OPEN_SDK = c.sdk;
    APP_DATA.IS_XOCDE = c.sdk;  // SDK editions run on a device
    APP_DATA.CHANNEL = c.channel;
    add(SettingLayer::create());
    ASSERT_TRUE(harness->tap("SettingLayer/btn4"));
    EXPECT_EQ(clicks, 0);
    ASSERT_NE(node("exit_confirm"), nullptr);
    EXPECT_EQ(node("exit_confirm")->getLocalZOrder(), SettingLayer::kConfirmZ);
    // Opening the dialog must not end the program; only the confirm button does.
    EXPECT_FALSE(engine::Director::instance().isEnded());
    // Drops the calls made so far, so the list below holds only what confirming causes.
    native.clear();

    ASSERT_TRUE(harness->tap("exit_confirm/right_btn"));
    EXPECT_TRUE(engine::Director::instance().isEnded());
    std::vector<std::string> ops;
    // Other native calls are ignored. An entry is the operation and its first argument, as in
    // "callJavaFunc 8", or the bare operation when it has none.
    for (const auto& call : native.calls())
        if (call.op == "callJavaFunc" || call.op == "logout")
            ops.push_back(call.op + (call.args.empty() ? "" : " " + call.args[0]));
    EXPECT_EQ(ops, c.native);
}

// Without the SDK nothing is sent, channel 1003 makes its own call, and the other SDK channel
// tried here logs out.
INSTANTIATE_TEST_SUITE_P(Editions, SettingsExit,
                         ::testing::Values(ExitCase{"NoSdk", false, 1000, {}},
                                           ExitCase{"Channel1003", true, 1003, {"callJavaFunc 8"}},
                                           ExitCase{"OtherSdk", true, 1300, {"logout"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
