// RegisterGiftLayer: a guest binds the role to an account name and password of their own on the
// account server, then takes the one-time diamond gift for doing so.
#pragma once

#include <string>
#include <vector>

#include "base/PopScreen.h"

namespace engine::ui {
class EditBox;
}

class RegisterGiftLayer : public kit::PopScreen<RegisterGiftLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "gift/zhucedalibao_1.json", .sheet = "pop/zhucelibao"};
    static inline const std::vector<std::string> kWidgets = {"account", "password", "phone", "register_btn", "close"};
    // The edit boxes stand where the layout's markers are, named after them.
    static inline const std::vector<std::string> kBuilt = {"account_box", "password_box", "phone_box"};
    const char* typeName() const override { return "RegisterGiftLayer"; }

private:
    friend class kit::Screen<RegisterGiftLayer>;
    void init();
    void placeBox(const std::string& marker, const std::string& hint, bool masked);
    std::string typed(const std::string& marker) const;
    void sendBinding();
    void bound(const std::string& account);
    void claimGift();
    void granted(const json& reply);
};
