#include "splash/TryPlayDialog.h"

#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/SdkData.h"

using engine::ui::Button;
using engine::ui::findWidgetAs;

std::shared_ptr<TryPlayDialog> TryPlayDialog::create() {
    auto dialog = std::make_shared<TryPlayDialog>();
    dialog->init();
    return dialog;
}

void TryPlayDialog::init() {
    setName("TryPlayDialog");
    engine::Node* root = signin::loadInto(*this, "try_play.json");
    if (!root) return;
    if (auto* t = findWidgetAs<engine::ui::Text>(root, "tip_text")) t->setString(STRING.text("ID_16"));
    std::weak_ptr<TryPlayDialog> weak = std::static_pointer_cast<TryPlayDialog>(self());
    if (auto* b = findWidgetAs<Button>(root, "try_btn")) {
        b->setTitleText(STRING.text("ID_17"));
        b->setTitleFontSize(30);
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) me->onTryPlay();
        });
    }
    if (auto* b = findWidgetAs<Button>(root, "close_btn"))
        b->addClickEventListener([weak](engine::ui::Widget*) {
            dialogkit::playClick();
            if (auto me = weak.lock()) signin::replaceWith(me.get(), LogInDialog::create(), LogInScene::kFormZ);
        });
}

void TryPlayDialog::onTryPlay() {
    LogInDialog::sendSignIn(self(), "register", "guest", json::object(),
                            [weak = std::weak_ptr<engine::Node>(self())](const json& reply) {
                                auto me = weak.lock();
                                if (!me) return;
                                // Nothing is kept on the device for a guest, and the password stays.
                                gameData.UserName = STRING.text("unbind_account");
                                auto shared = std::make_shared<json>(reply);
                                signin::replaceWith(me.get(), MainLoginLayer::create(shared), LogInScene::kFormZ);
                                gameData.IS_TRY_PLAY = true;
                                sdkData.SERVER_DATA = shared;
                            });
}
