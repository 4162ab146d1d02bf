/*
 * Builds the sign-in scene and holds the helpers its forms share. init adds one panel: the server
 * panel when a reply is given, else the SDK form or the account form, by edition. A form's reply
 * passes through acceptSignIn and then accountSignedIn, which fills gameData and sdkData and puts
 * the server panel in the form's place.
 */
#include "splash/LogInScene.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"
#include "splash/LogInDialog.h"
#include "splash/MainLoginLayer.h"
#include "splash/SdkData.h"
#include "splash/SdkLogInDialog.h"

namespace signin {

json replyUid(const json& reply) {
    const json& uid = jsonGet(reply, "uid");
    // The is_string test has to come before get_ref, which throws on a value of another type.
    if (uid.is_number() || (uid.is_string() && !uid.get_ref<const std::string&>().empty())) return uid;
    return json();
}

kit::Request accountRequest(const std::string& c, const std::string& m, json fields) {
    kit::Request r;
    r.base = APP_DATA.UC_URL;
    r.c = c;
    r.m = m;
    r.fields = std::move(fields);
    r.refusalField = "message";
    r.refusalZ = kRefusalHintZ;
    return r;
}

bool acceptSignIn(const json& reply) {
    if (!replyUid(reply).is_null()) return true;
    engine::log("sign-in: a reply without a usable uid is refused");
    kit::showHint(kit::refusalText(reply, "message"), kRefusalHintZ);
    return false;
}

std::string textOr(const char* key, const char* fallbackKey) {
    return STRING.has(key) ? STRING.text(key) : STRING.text(fallbackKey);
}

void accountSignedIn(engine::Node* form, const std::string& account, const std::string& password, const json& reply) {
    gameData.UserName = account;
    if (Global::localData)
        Global::localData->saveLoginRecord(account, password);
    else
        engine::log("sign-in: no local storage; the account is not saved");
    // MainLoginLayer::loginKind reads this flag: without the SDK, false makes it send the account
    // and password instead of the guest fields.
    gameData.IS_TRY_PLAY = false;
    // The panel below gets this same shared json, so a server choice written into it is seen
    // through sdkData too.
    sdkData.SERVER_DATA = std::make_shared<json>(reply);
    gameData.PASSWORD = password;
    kit::replaceWith(form, MainLoginLayer::create(sdkData.SERVER_DATA), LogInScene::kFormZ);
}

}  // namespace signin

void LogInScene::init(SharedJson reply) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    if (bind(kFiles.layout, kWidgets)) {
        if (auto* version = widget<engine::ui::Text>("version")) version->setString(APP_DATA.SHOW_VERSION);
    }
    auto effect = engine::ParticleSystem::create(APP_DATA.COMBAT_PATH + "effects/1.plist");
    effect->setPosition(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT);
    addChild(effect, 1, "login_effect");

    // The pointer can be set and still hold a JSON null; both cases lead to a form.
    if (reply && !reply->is_null()) {
        addChild(MainLoginLayer::create(std::move(reply)), kFormZ);
    } else if (APP_DATA.IS_OPEN_SDK) {
        addChild(SdkLogInDialog::create(), kFormZ);
    } else {
        addChild(LogInDialog::create(), kFormZ);
    }
}

void LogInScene::onEnter() {
    if (Global::musicManager) Global::musicManager->stopAllMusic();
    // Per-role key names are built afresh from the next role's server and name.
    if (Global::localData) Global::localData->cleanAllKey();
}
