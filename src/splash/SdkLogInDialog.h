// SdkLogInDialog: the login form of the distribution-SDK editions. It opens the SDK's sign-in
// and waits; the sign-in poll brings the next sign-in scene. No boxes, no buttons.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"

class SdkLogInDialog : public kit::Screen<SdkLogInDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "login/sdk_login_form.json"};
    static inline const std::vector<std::string> kWidgets = {"logining"};

    const char* typeName() const override { return "SdkLogInDialog"; }

private:
    friend class kit::Screen<SdkLogInDialog>;
    void init();
};
