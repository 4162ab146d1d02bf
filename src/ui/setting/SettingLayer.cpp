/*
 * Fills the settings screen from a layout file and turns its button taps into actions: opening
 * another screen, flipping the sound, going to the login scene or ending the application. init
 * does all the wiring, sound_ holds the state of the switch, and the shared dialogs_ blocks the
 * two help buttons while its Dialog flag is set. Leaving takes two steps: askExit only puts up a
 * question, and its answer reaches exitGame through a function registered by name.
 */
#include "ui/setting/SettingLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/MusicManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "splash/LogInScene.h"
#include "splash/SdkData.h"
#include "tool/CommonTool.h"
#include "tool/ExTool.h"

void SettingLayer::init() {
    addChild(KillMessageDialog::create(), -1);
    CommonTool::KillFadeIn(this);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    // The widget name ends in a space here and in kWidgets; the two spellings have to stay the
    // same for the lookup to work.
    if (auto* t = widget<engine::ui::Text>("accout_lbl ")) t->setString(STRING.text("ID_0") + gameData.UserName);
    if (auto* t = widget<engine::ui::Text>("server_lbl"))
        t->setString(STRING.text("server") + gameData.ServerName.value_or(""));

    // The caption of btn3 names what a tap will do, not the present state: with sound_ true it
    // reads "music_off".
    sound_ = gameData.bBACK_MUSIC;
    setCaption("btn1", STRING.text("cd_key"));
    setCaption("btn2", STRING.text("game_help"));
    setCaption("btn3", STRING.text(sound_ ? "music_off" : "music_on"));
    setCaption("btn4", STRING.text("exit_game"));

    onClick("close", [](SettingLayer& me) { me.close(); });
    onClick("btn1", [](SettingLayer& me) {
        if (Global::uiMgr && !me.dialogs_->Dialog) Global::uiMgr->openui("fu_30");
    });
    onClick("btn2", [](SettingLayer& me) {
        if (Global::uiMgr && !me.dialogs_->Dialog) Global::uiMgr->openui("fu_29");
    });
    onClick("btn3", [](SettingLayer& me) { me.toggleSound(); });
    onClick("btn4", [](SettingLayer& me) { me.askExit(); }, kit::Quiet);
    onClick("change_btn", [](SettingLayer& me) { me.changeAccount(); });
}

// Sets the "text" child inside the button. A missing button or child is skipped, so a changed
// layout loses a caption but does not crash.
void SettingLayer::setCaption(const std::string& button, const std::string& text) {
    if (auto* b = widget(button))
        if (auto* t = engine::ui::findWidgetAs<engine::ui::Text>(b, "text")) t->setString(text);
}

void SettingLayer::toggleSound() {
    sound_ = !sound_;
    if (Global::musicManager) Global::musicManager->setPlayType(sound_);
    setCaption("btn3", STRING.text(sound_ ? "music_off" : "music_on"));
}

void SettingLayer::changeAccount() {
    if (gameData.UserName.find(STRING.text("unbind_account")) != std::string::npos) {
        // A guest keeps playing here, so the polls' timer keeps running.
        auto keep = shared();
        removeFromParent();
        if (Global::uiMgr) Global::uiMgr->openui("fu_21");
        return;
    }
    // The next game-server login starts the timer again.
    if (Global::timerMgr) Global::timerMgr->unframe();
    engine::Director::instance().replaceScene(LogInScene::create(sdkData.SERVER_DATA));
}

void SettingLayer::askExit() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // The question hangs on the running scene rather than on this layer, so its tag is looked up
    // there; a second tap finds it and adds no other.
    if (!scene || scene->getChildByTag(kExitConfirmTag)) return;
    auto confirm = ConfirmDialog::create(STRING.text("you_sure_exit_game"), dialogs_);
    confirm->setName("exit_confirm");
    confirm->setFunc(STRING.text("confirm"), "exit_game");
    scene->addChild(confirm, kConfirmZ, kExitConfirmTag);
    // The name must equal the one given to setFunc above, as it is what links the confirm button
    // to exitGame.
    if (Global::baseMgr) Global::baseMgr->registerFn("exit_game", shared(), [](SettingLayer& me) { me.exitGame(); });
}

void SettingLayer::exitGame() {
    // The native side and the SDK are told before the application ends.
    if (APP_DATA.IS_OPEN_SDK && Global::exTool) {
        if (APP_DATA.CHANNEL == 1003)
            Global::exTool->callJavaFunc(8);
        else
            Global::exTool->logout();
    }
    engine::Director::instance().end();
}

void SettingLayer::close() {
    // When beginClose refuses, no fade is started.
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void SettingLayer::onExit() {
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<SettingLayer>::onExit();
}
