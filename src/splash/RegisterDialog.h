// RegisterDialog: the registration form (account, password, optional mobile number).
#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

class RegisterDialog : public engine::Layer {
public:
    // The account box's font on every platform but iOS.
    static constexpr const char* kAccountFont = "fonts/Paint Boy.ttf";

    static std::shared_ptr<RegisterDialog> create();
    const char* typeName() const override { return "RegisterDialog"; }

private:
    void init();
    void onRegister();

    engine::ui::EditBox* account_ = nullptr;
    engine::ui::EditBox* password_ = nullptr;
    engine::ui::EditBox* mobile_ = nullptr;
};
