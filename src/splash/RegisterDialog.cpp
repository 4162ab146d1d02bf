/*
 * Takes three texts, checks them with AccountRules and posts them to the account server. An
 * accepted reply follows the same acceptSignIn and accountSignedIn path as a login, so a new
 * account goes straight to the server panel. The close button brings the login form back.
 */
#include "splash/RegisterDialog.h"

#include "commonData/StringTable.h"
#include "splash/AccountRules.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"

using engine::ui::EditBox;

void RegisterDialog::init() {
    if (!bind(kFiles.layout, kWidgets)) return;
    account_ = widget<EditBox>("account");
    password_ = widget<EditBox>("password");
    mobile_ = widget<EditBox>("mobile");
    if (account_) {
        account_->setPlaceHolder(STRING.text("ID_3"));
        account_->setFontName(kAccountFont);
    }
    if (password_) {
        password_->setPlaceHolder(STRING.text("ID_3"));
        password_->setFontName(STRING.TYPE());
        password_->setInputFlag(EditBox::InputFlag::Password);
    }
    if (mobile_) {
        mobile_->setPlaceHolder(STRING.text("ID_4"));
        mobile_->setFontName(STRING.TYPE());
    }

    onClick("register_btn", [](RegisterDialog& me) { me.onRegister(); });
    onClick("close_btn", [](RegisterDialog& me) { kit::replaceWith(&me, LogInDialog::create(), LogInScene::kFormZ); });
}

void RegisterDialog::onRegister() {
    // A layout that lacks one of the boxes leaves its pointer null, and the form then sends
    // nothing.
    if (!account_ || !password_ || !mobile_) return;
    const std::string account = account_->getText();
    const std::string password = password_->getText();
    const std::string mobile = mobile_->getText();
    // Passing an address turns the mobile rule on. An empty box still passes it, and the request
    // then carries an empty mobile text.
    const std::string failed = AccountRules::firstFailure(account, password, &mobile);
    if (!failed.empty()) {
        kit::showHint(STRING.text(failed), signin::kCheckHintZ);
        return;
    }
    request(signin::accountRequest("register", "reg", json{{"u", account}, {"p", password}, {"mobile", mobile}}),
            [account, password](RegisterDialog& me, const json& reply) {
                if (signin::acceptSignIn(reply)) signin::accountSignedIn(&me, account, password, reply);
            });
}
