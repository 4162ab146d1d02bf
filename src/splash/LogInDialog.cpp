#include "splash/LogInDialog.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "manager/LocalDataManager.h"
#include "net/HttpManager.h"
#include "splash/AccountRules.h"
#include "splash/LogInScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/RegisterDialog.h"
#include "splash/SdkData.h"
#include "splash/TryPlayDialog.h"

using engine::ui::Button;
using engine::ui::EditBox;
using engine::ui::findWidgetAs;

std::shared_ptr<LogInDialog> LogInDialog::create() {
    auto form = std::make_shared<LogInDialog>();
    form->init();
    return form;
}

void LogInDialog::init() {
    setName("LogInDialog");
    engine::Node* root = signin::loadInto(*this, "login_form.json");
    if (!root) return;
    if (auto* t = findWidgetAs<engine::ui::Text>(root, "account_lbl")) t->setString(STRING.text("ID_0"));
    if (auto* t = findWidgetAs<engine::ui::Text>(root, "password_lbl")) t->setString(STRING.text("ID_1"));
    account_ = findWidgetAs<EditBox>(root, "account");
    password_ = findWidgetAs<EditBox>(root, "password");
    if (account_) {
        account_->setPlaceHolder(STRING.text("please_enter_account"));
        account_->setFontName(STRING.TYPE());
    }
    if (password_) {
        password_->setPlaceHolder(STRING.text("please_enter_password"));
        password_->setFontName(STRING.TYPE());
        password_->setInputFlag(EditBox::InputFlag::Password);
    }
    if (Global::localData && account_ && password_) {
        if (auto last = Global::localData->loadLastLoginRecord()) {
            account_->setText(last->account);
            password_->setText(last->password);
        }
    }

    std::weak_ptr<LogInDialog> weak = std::static_pointer_cast<LogInDialog>(self());
    if (auto* b = findWidgetAs<Button>(root, "register_btn"))
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) signin::replaceWith(me.get(), RegisterDialog::create(), LogInScene::kFormZ);
        });
    if (auto* b = findWidgetAs<Button>(root, "guest_btn"))
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) signin::replaceWith(me.get(), TryPlayDialog::create(), LogInScene::kFormZ);
        });
    if (auto* b = findWidgetAs<Button>(root, "login_btn"))
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) me->onLogin();
        });
}

void LogInDialog::onLogin() {
    if (!account_ || !password_) return;
    const std::string account = account_->getText();
    const std::string password = password_->getText();
    const std::string failed = AccountRules::firstFailure(account, password);
    if (!failed.empty()) {
        signin::showHint(STRING.text(failed), signin::kCheckHintZ);
        return;
    }
    sendSignIn(self(), "user", "login", json{{"u", account}, {"p", password}},
               [weak = std::weak_ptr<engine::Node>(self()), account, password](const json& reply) {
                   if (auto me = weak.lock()) accountSignedIn(me.get(), account, password, reply);
               });
}

void LogInDialog::sendSignIn(const std::shared_ptr<engine::Node>& form, const std::string& c, const std::string& m,
                             json fields, std::function<void(const json& reply)> onSignedIn) {
    if (!Global::httpMgr) {
        engine::log("LogInDialog: no transport; " + c + "/" + m + " not sent");
        return;
    }
    std::weak_ptr<engine::Node> wait = signin::openWait();
    std::weak_ptr<engine::Node> weak = form;
    Global::httpMgr->httpTask(APP_DATA.UC_URL, c, m, std::move(fields),
                              [weak, wait, onSignedIn = std::move(onSignedIn)](const json& reply) {
                                  signin::closeWait(wait);
                                  if (weak.expired()) return;
                                  if (jsonNum(reply, "status") != 1) {
                                      signin::showHint(signin::refusalText(reply, "message"), signin::kRefusalHintZ);
                                      return;
                                  }
                                  onSignedIn(reply);
                              });
}

void LogInDialog::accountSignedIn(engine::Node* form, const std::string& account, const std::string& password,
                                  const json& reply) {
    gameData.UserName = account;
    if (Global::localData)
        Global::localData->saveLoginRecord(account, password);
    else
        engine::log("LogInDialog: no local storage; the account is not saved");
    gameData.IS_TRY_PLAY = false;
    sdkData.SERVER_DATA = std::make_shared<json>(reply);
    gameData.PASSWORD = password;
    signin::replaceWith(form, MainLoginLayer::create(sdkData.SERVER_DATA), LogInScene::kFormZ);
}
