// InputNameDialog: finds a player by role name for the chat window's private channel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"

class ChitChatLayer;

class InputNameDialog : public kit::Screen<InputNameDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "message/input_name.json"};
    static inline const std::vector<std::string> kWidgets = {"chatpop_mini_bg", "close_btn", "name_title",
                                                             "name_box",        "confirm_btn", "clear_btn"};
    const char* typeName() const override { return "InputNameDialog"; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<InputNameDialog>;
    void init(std::weak_ptr<ChitChatLayer> super = {});
    void confirm();

    std::weak_ptr<ChitChatLayer> super_;
    bool asking_ = false;  // one getuid out at a time
};
