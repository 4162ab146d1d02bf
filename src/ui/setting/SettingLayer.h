// SettingLayer: the settings screen behind the player's head picture: account and server, the
// gift code and help screens, the sound switch, change of account and exit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"

class SettingLayer : public kit::Screen<SettingLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "setting/setting_1.json", .sheet = "pop/setting.plist",
                                       .texture = "pop/setting.png"};
    static constexpr int kConfirmZ = 20;
    static constexpr int kExitConfirmTag = 2060;
    static inline const std::vector<std::string> kWidgets = {"close", "change_btn", "btn1", "btn2", "btn3",
                                                             "btn4", "accout_lbl ", "server_lbl"};
    const char* typeName() const override { return "SettingLayer"; }

    void onExit() override;

    bool soundOn() const { return sound_; }

private:
    friend class kit::Screen<SettingLayer>;
    void init();
    void setCaption(const std::string& button, const std::string& text);
    void toggleSound();
    void changeAccount();
    void askExit();
    void exitGame();
    void close();

    bool sound_ = true;
    std::shared_ptr<DialogOwner> dialogs_ = std::make_shared<DialogOwner>();
};
