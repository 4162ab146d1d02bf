// LogInDialog: the account login form, with the ways to the registration form and the guest
// confirmation.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/ui/EditBox.h"

class LogInDialog : public kit::Screen<LogInDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "login/login_form.json"};
    static inline const std::vector<std::string> kWidgets = {
        "input_box", "account_lbl", "account", "password_lbl", "password", "register_btn", "guest_btn", "login_btn"};

    const char* typeName() const override { return "LogInDialog"; }

private:
    friend class kit::Screen<LogInDialog>;
    void init();
    void onLogin();

    engine::ui::EditBox* account_ = nullptr;
    engine::ui::EditBox* password_ = nullptr;
};
