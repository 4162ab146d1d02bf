// RegisterDialog: the registration form (account, password, optional mobile number).
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/ui/EditBox.h"

class RegisterDialog : public kit::Screen<RegisterDialog> {
public:
    // The account box's font on every platform but iOS.
    static constexpr const char* kAccountFont = "fonts/Paint Boy.ttf";
    static constexpr kit::Files kFiles{.layout = "login/register_form.json"};
    static inline const std::vector<std::string> kWidgets = {
        "input_box", "close_btn", "account_lbl", "account", "password_lbl", "password", "mobile_lbl", "mobile",
        "register_btn"};

    const char* typeName() const override { return "RegisterDialog"; }

private:
    friend class kit::Screen<RegisterDialog>;
    void init();
    void onRegister();

    engine::ui::EditBox* account_ = nullptr;
    engine::ui::EditBox* password_ = nullptr;
    engine::ui::EditBox* mobile_ = nullptr;
};
