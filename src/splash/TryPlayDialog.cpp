/*
 * Offers guest play: the try button sends a guest registration and, once the reply is accepted,
 * swaps the dialog for MainLoginLayer, while the close button goes back to LogInDialog.
 */
#include "splash/TryPlayDialog.h"

#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/ui/Button.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/SdkData.h"

void TryPlayDialog::init() {
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* b = widget<engine::ui::Button>("try_btn")) {
        b->setTitleText(STRING.text("ID_17"));
        b->setTitleFontSize(30);
    }
    onClick("try_btn", [](TryPlayDialog& me) { me.onTryPlay(); });
    onClick("close_btn", [](TryPlayDialog& me) { kit::replaceWith(&me, LogInDialog::create(), LogInScene::kFormZ); });
}

void TryPlayDialog::onTryPlay() {
    request(signin::accountRequest("register", "guest", json::object()), [](TryPlayDialog& me, const json& reply) {
        // A reply that is not accepted changes nothing here and leaves this dialog in place.
        if (!signin::acceptSignIn(reply)) return;
        // Nothing is kept on the device for a guest, and the password stays.
        gameData.UserName = STRING.text("unbind_account");
        // The layer and sdkData.SERVER_DATA share this one copy, so a change made through either
        // shows in both.
        auto shared = std::make_shared<json>(reply);
        kit::replaceWith(&me, MainLoginLayer::create(shared), LogInScene::kFormZ);
        gameData.IS_TRY_PLAY = true;
        sdkData.SERVER_DATA = shared;
    });
}
