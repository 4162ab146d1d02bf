// TryPlayDialog: the guest confirmation, which asks the account server for a guest account.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"

class TryPlayDialog : public kit::Screen<TryPlayDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "login/try_play.json"};
    static inline const std::vector<std::string> kWidgets = {"tishi_bg", "close_btn", "tip_text", "try_btn"};

    const char* typeName() const override { return "TryPlayDialog"; }

private:
    friend class kit::Screen<TryPlayDialog>;
    void init();
    void onTryPlay();
};
