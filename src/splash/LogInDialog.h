// LogInDialog: the account login form, with the ways to the registration form and the guest
// confirmation.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "tool/JsonRead.h"

class LogInDialog : public engine::Layer {
public:
    static std::shared_ptr<LogInDialog> create();
    const char* typeName() const override { return "LogInDialog"; }

    // Sends an account-server request under the wait spinner. `onSignedIn` runs on status 1
    // while `form` is still up; a refusal shows the reply's message and keeps the form.
    static void sendSignIn(const std::shared_ptr<engine::Node>& form, const std::string& c, const std::string& m,
                           json fields, std::function<void(const json& reply)> onSignedIn);
    // A login or registration went through: the session takes the account, the pair is saved
    // and the server panel built with the reply takes the form's place.
    static void accountSignedIn(engine::Node* form, const std::string& account, const std::string& password,
                                const json& reply);

private:
    void init();
    void onLogin();

    engine::ui::EditBox* account_ = nullptr;
    engine::ui::EditBox* password_ = nullptr;
};
