/*
 * Reads two edit boxes, checks their texts locally and sends them to the account server; an
 * accepted reply goes to signin::accountSignedIn, which puts the server panel in this form's
 * place. The other two buttons swap the form for another one at the same depth.
 */
#include "splash/LogInDialog.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "manager/LocalDataManager.h"
#include "splash/AccountRules.h"
#include "splash/LogInScene.h"
#include "splash/RegisterDialog.h"
#include "splash/TryPlayDialog.h"

using engine::ui::EditBox;

void LogInDialog::init() {
    if (!bind(kFiles.layout, kWidgets)) return;
    account_ = widget<EditBox>("account");
    password_ = widget<EditBox>("password");
    if (account_) {
        account_->setPlaceHolder(STRING.text("please_enter_account"));
        account_->setFontName(STRING.TYPE());
    }
    if (password_) {
        password_->setPlaceHolder(STRING.text("please_enter_password"));
        password_->setFontName(STRING.TYPE());
        password_->setInputFlag(EditBox::InputFlag::Password);
    }
    // Both boxes are needed for the prefill, so a saved password is not shown without its account.
    if (Global::localData && account_ && password_) {
        if (auto last = Global::localData->loadLastLoginRecord()) {
            account_->setText(last->account);
            password_->setText(last->password);
        }
    }

    onClick("register_btn",
            [](LogInDialog& me) { kit::replaceWith(&me, RegisterDialog::create(), LogInScene::kFormZ); });
    onClick("guest_btn", [](LogInDialog& me) { kit::replaceWith(&me, TryPlayDialog::create(), LogInScene::kFormZ); });
    onClick("login_btn", [](LogInDialog& me) { me.onLogin(); });
}

void LogInDialog::onLogin() {
    if (!account_ || !password_) return;
    const std::string account = account_->getText();
    const std::string password = password_->getText();
    const std::string failed = AccountRules::firstFailure(account, password);
    if (!failed.empty()) {
        kit::showHint(STRING.text(failed), signin::kCheckHintZ);
        return;
    }
    // The handler captures copies of both texts, so the pair that is saved is the pair that was
    // sent, even if the boxes are edited while the request is out.
    request(signin::accountRequest("user", "login", json{{"u", account}, {"p", password}}),
            [account, password](LogInDialog& me, const json& reply) {
                if (signin::acceptSignIn(reply)) signin::accountSignedIn(&me, account, password, reply);
            });
}
