#include "splash/RegisterDialog.h"

#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "splash/AccountRules.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"

using engine::ui::Button;
using engine::ui::EditBox;
using engine::ui::findWidgetAs;

std::shared_ptr<RegisterDialog> RegisterDialog::create() {
    auto form = std::make_shared<RegisterDialog>();
    form->init();
    return form;
}

void RegisterDialog::init() {
    setName("RegisterDialog");
    engine::Node* root = signin::loadInto(*this, "register_form.json");
    if (!root) return;
    if (auto* t = findWidgetAs<engine::ui::Text>(root, "account_lbl")) t->setString(STRING.text("ID_0"));
    if (auto* t = findWidgetAs<engine::ui::Text>(root, "password_lbl")) t->setString(STRING.text("ID_1"));
    if (auto* t = findWidgetAs<engine::ui::Text>(root, "mobile_lbl")) t->setString(STRING.text("ID_2"));
    account_ = findWidgetAs<EditBox>(root, "account");
    password_ = findWidgetAs<EditBox>(root, "password");
    mobile_ = findWidgetAs<EditBox>(root, "mobile");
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

    std::weak_ptr<RegisterDialog> weak = std::static_pointer_cast<RegisterDialog>(self());
    if (auto* b = findWidgetAs<Button>(root, "register_btn"))
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) me->onRegister();
        });
    if (auto* b = findWidgetAs<Button>(root, "close_btn"))
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) signin::replaceWith(me.get(), LogInDialog::create(), LogInScene::kFormZ);
        });
}

void RegisterDialog::onRegister() {
    if (!account_ || !password_ || !mobile_) return;
    const std::string account = account_->getText();
    const std::string password = password_->getText();
    const std::string mobile = mobile_->getText();
    const std::string failed = AccountRules::firstFailure(account, password, &mobile);
    if (!failed.empty()) {
        signin::showHint(STRING.text(failed), signin::kCheckHintZ);
        return;
    }
    LogInDialog::sendSignIn(self(), "register", "reg", json{{"u", account}, {"p", password}, {"mobile", mobile}},
                            [weak = std::weak_ptr<engine::Node>(self()), account, password](const json& reply) {
                                if (auto me = weak.lock())
                                    LogInDialog::accountSignedIn(me.get(), account, password, reply);
                            });
}
