// invitation_playmethod: the invitation rules page, a picture in its layout.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"

class invitation_playmethod : public kit::Screen<invitation_playmethod> {
public:
    static constexpr kit::Files kFiles{.layout = "invitation/invitation_playmethod.json"};
    // init() fails to bind without the layout; of these names only "close" gets a handler.
    static inline const std::vector<std::string> kWidgets = {"rules_picture", "close"};
    const char* typeName() const override { return "invitation_playmethod"; }

private:
    // Lets the base template reach the private init().
    friend class kit::Screen<invitation_playmethod>;
    void init();
};
