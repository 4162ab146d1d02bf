// my_invitation: the dialog in which the player enters another player's invitation code for a
// reward of diamonds and silver.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"

class my_invitation : public kit::Screen<my_invitation> {
public:
    static constexpr kit::Files kFiles{.layout = "invitation/my_invitation.json"};
    static inline const std::vector<std::string> kWidgets = {"code_box", "confirm_btn", "close"};
    const char* typeName() const override { return "my_invitation"; }

    // The reward line of the toast: the text, the diamond icon, the diamonds and ",", the silver
    // icon and the silver, left to right; it begins 30 points plus the text's width left of the
    // toast's centre.
    static engine::NodePtr rewardLine(const json& reward);

private:
    friend class kit::Screen<my_invitation>;
    void init();
    void confirm();
    void answer(const json& reply);

    bool asking_ = false;  // one code at a time: the next tap waits for this one's answer
};
