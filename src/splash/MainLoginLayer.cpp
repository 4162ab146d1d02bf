/*
 * Shows the chosen server and carries the player into it. enterGame checks the server record,
 * writes the session's endpoints and posts the login; onLoginReply keeps the token and asks for
 * the player record; onPlayerRecord fills gameData and opens the main city, or hero selection when
 * there is no role. A refusal leaves the panel in place with a hint or a dialog. Both requests
 * hold only weak references to the layer and share one spinner, which the reply handlers close.
 */
#include "splash/MainLoginLayer.h"

#include <limits>
#include <string_view>

#include "base/Global.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/GKManager.h"
#include "manager/LocalDataManager.h"
#include "manager/TimerManager.h"
#include "menu/MainCityScene.h"
#include "net/HttpManager.h"
#include "splash/SelectHeroScene.h"
#include "splash/LogInScene.h"
#include "splash/SdkData.h"
#include "splash/SelcetServerDialog.h"
#include "splash/ServerEndpoint.h"
#include "splash/ServerRecord.h"
#include "tool/ExTool.h"

using engine::ui::Text;

namespace {
// A number past int's range reads as missing, as the tolerant readers treat one past theirs,
// rather than wrapping round to some other region or stage.
int intField(const json& reply, std::string_view key) {
    // Read as long long so that the range test sees the whole value: 4294967297 gives 0, where a
    // bare cast to a 32-bit int would give 1.
    const long long n = jsonInt(reply, key);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(n);
}
}  // namespace

json* MainLoginLayer::select_server_name() { return ServerRecord::chosen(*table_data); }

void MainLoginLayer::init(SharedJson reply) {
    // A null reply becomes an empty object, so later code can dereference table_data without a
    // test.
    table_data = reply ? std::move(reply) : std::make_shared<json>(json::object());
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + LogInScene::kFiles.sheet);
    // Set before bind, so the id is kept even when the layout fails; the guest login and the
    // member request send it.
    gameData.TOKEN_UID = signin::replyUid(*table_data);
    if (!bind(kFiles.layout, kWidgets)) return;

    if (const json* server = select_server_name()) {
        ServerRecord::StateLabel state = ServerRecord::stateLabel(*server);
        if (auto* t = widget<Text>("area_lbl")) t->setString(ServerRecord::areaText(*server));
        if (auto* t = widget<Text>("name_lbl")) t->setString(jsonStr(*server, "name"));
        if (auto* t = widget<Text>("state_lbl")) {
            t->setString(state.text);
            t->setTextColor(engine::Color4B(state.colour));
        }
    }

    // While the refused-server notice is up the panel takes no taps, and makes no sound.
    onClick(
        "server_btn",
        [](MainLoginLayer& me) {
            if (me.Dialog) return;
            // The button is registered as Quiet, so the click is played here, after the dialog
            // test; enterGame plays its own.
            kit::playClick();
            me.openServerList();
        },
        kit::Quiet);
    onClick(
        "enter_btn",
        [](MainLoginLayer& me) {
            if (!me.Dialog) me.enterGame();
        },
        kit::Quiet);
}

void MainLoginLayer::openServerList() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    // The list is added to the running scene and not to this panel, so it outlives the panel's
    // removal on the next line.
    scene->addChild(SelcetServerDialog::create(table_data), kListZ);
    removeFromParent();
}

// Without the SDK the choice is between guest and account login; with it the channel number
// decides, and an unlisted channel falls to userany with the guest fields. Channel 1301, for
// example, gives usergrenlo with grenlo_uid from USER_ID, and grenlo_token only if a token is
// held.
MainLoginLayer::LoginKind MainLoginLayer::loginKind(const json& reply, const json& server) {
    LoginKind kind;
    json& f = kind.fields;
    auto guestFields = [&] {
        f["uid"] = gameData.TOKEN_UID;
        if (!sdkData.USER_ID.empty()) f["anyuid"] = sdkData.USER_ID;
        f["anychannel"] = APP_DATA.ANY_CHANNEL;
    };
    if (!APP_DATA.IS_OPEN_SDK) {
        if (gameData.IS_TRY_PLAY) {
            kind.method = "guest";
            guestFields();
        } else {
            kind.method = "user";
            f["u"] = gameData.UserName;
            f["p"] = gameData.PASSWORD;
        }
        return kind;
    }
    switch (APP_DATA.CHANNEL) {
        case 1003:
            kind.method = "usermornak";
            f["sdkuid"] = jsonGet(reply, "sdkuid");
            // Unlike sdkuid, this value comes from the chosen server's record, not from the
            // sign-in reply.
            f["sessionid"] = jsonGet(server, "id");
            break;
        case 1006:
            kind.method = "userfalvie";
            f["falvie_userid"] = jsonGet(reply, "falvie_userid");
            f["token"] = jsonGet(reply, "token");
            break;
        case 1001:
            kind.method = "usertessik";
            f["uid"] = jsonGet(reply, "tessikid");
            f["sid"] = sdkData.sid;
            break;
        case 1011:
            kind.method = "userquibra";
            f["quibra_uid"] = sdkData.USER_ID;
            f["quibra_token"] = jsonGet(reply, "quibra_token");
            break;
        case 1300:
        case 1301:
        case 1302:
            kind.method = "usergrenlo";
            f["grenlo_uid"] = sdkData.USER_ID;
            if (sdkData.GR_TOKEN) f["grenlo_token"] = *sdkData.GR_TOKEN;
            break;
        default:
            kind.method = "userany";
            guestFields();
            break;
    }
    return kind;
}

void MainLoginLayer::enterGame() {
    kit::playClick();
    const json* server = select_server_name();
    if (!server) {
        kit::showHint(STRING.text("undefined_error"), signin::kLoginRefusalZ);
        return;
    }
    // Built before the refusal test so that a refused server and a bad address end in the same
    // dialog; only the bad address is logged.
    auto endpoints = ServerEndpoint::build(*server, APP_DATA.CHANNEL);
    if (ServerRecord::isRefused(*server) || !endpoints) {
        if (!endpoints)
            engine::log("MainLoginLayer: server " + jsonStr(*server, "id") + " refused: bad " +
                        ServerEndpoint::addressProblem(*server, APP_DATA.CHANNEL));
        // The record's own message is preferred, then server_addr_error if the table has it, then
        // undefined_error.
        std::string text = jsonStr(*server, "message");
        if (text.empty()) text = signin::textOr("server_addr_error", "undefined_error");
        auto dialog = ConfirmDialog::create(text, shared());
        if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kRefusedDialogZ);
        dialog->setFunc(STRING.text("confirm"), "");
        dialog->setOneBtn();
        return;
    }
    // The session changes from here on: a refused server has already returned and leaves ServerID
    // and the endpoints as they were.
    gameData.ServerID = numText(jsonNum(*server, "id"));
    gameData.ServerName = jsonStr(*server, "name");
    gameData.PLAY_TIME = 1.3;

    APP_DATA.T2_URL = endpoints->game;
    APP_DATA.CHAR_URL = endpoints->chat;
    if (APP_DATA.CHANNEL == 1300 || APP_DATA.CHANNEL == 1301) {
        if (Global::exTool) Global::exTool->removeFile("", APP_DATA.T2_URL);
    }
    // The development option sends every request to the one local server.
    if (!endpointOverride().empty()) {
        // Done after the endpoints are written, so the override wins; game and chat then share one
        // address.
        APP_DATA.T2_URL = endpointFromBase(endpointOverride());
        APP_DATA.CHAR_URL = APP_DATA.T2_URL;
    }

    if (!Global::httpMgr) {
        engine::log("MainLoginLayer: no transport; login not sent");
        return;
    }
    LoginKind kind = loginKind(*table_data, *server);
    std::weak_ptr<engine::Node> wait = kit::openWait();
    std::weak_ptr<MainLoginLayer> weak = shared();
    // Every status is read: any but 100 opens the session when the reply has a token. One spinner
    // stands over the login and the player record that follows it.
    kit::post({.base = APP_DATA.T2_URL, .c = "login", .m = kind.method, .fields = std::move(kind.fields),
               .spinner = kit::Spinner::Kept},
              [weak, wait](const json& reply) {
                  auto me = weak.lock();
                  // Spinner::Kept leaves closing the wait to the handler, so it is closed here
                  // even when the layer has gone.
                  if (!me) {
                      kit::closeWait(wait);
                      return;
                  }
                  me->onLoginReply(reply, wait);
              });
}

void MainLoginLayer::onLoginReply(const json& reply, const std::weak_ptr<engine::Node>& wait) {
    // Status 1 with a token goes on; status 100 with a token, or status 1 without one, ends in the
    // refusal hint below.
    const std::string token = jsonStr(reply, "token");
    // A reply without a token opens no session, whatever its status says.
    if (jsonNum(reply, "status") == 100 || token.empty()) {
        kit::closeWait(wait);
        kit::showHint(kit::refusalText(reply, "meg"), signin::kLoginRefusalZ);
        return;
    }
    gameData.TOKEN = token;
    // After a change of account the timer was stopped; the new session's polls need it.
    if (Global::timerMgr && !Global::timerMgr->isRunning()) Global::timerMgr->start();
    std::weak_ptr<MainLoginLayer> weak = shared();
    // A record that names no role opens role creation whatever its status.
    kit::post({.base = APP_DATA.T2_URL, .c = "member", .m = "index", .fields = {{"uid", gameData.TOKEN_UID}},
               .spinner = kit::Spinner::Kept},
              [weak, wait](const json& record) {
                  // Closed before the layer is looked up, so the spinner ends whether or not the
                  // panel still exists.
                  kit::closeWait(wait);
                  if (auto me = weak.lock()) me->onPlayerRecord(record);
              });
}

void MainLoginLayer::onPlayerRecord(const json& reply) {
    const json& nickname = jsonGet(reply, "nickname");
    // A nickname that contains this text marks a missing role. The emptiness test matters because
    // a search for an empty string succeeds at position 0 of any text, which would send players
    // who have a role to hero selection.
    const std::string noRole = STRING.text("ID_18");
    if (nickname.is_string() && !noRole.empty() &&
        nickname.get_ref<const std::string&>().find(noRole) != std::string::npos) {
        engine::Director::instance().replaceScene(SelectHeroScene::create());
        return;
    }
    // A record that is refused or has no role name is no player record: the panel stays.
    if (!nickname.is_string() || jsonNum(reply, "status") != 1) {
        kit::showHint(kit::refusalText(reply, "meg"), signin::kLoginRefusalZ);
        return;
    }
    // The tests above have shown that nickname is text, so this conversion cannot throw on its
    // type.
    gameData.NAME = nickname.get<std::string>();
    // HERO_INFO gets its own copy, because reply is only a reference lent to this handler.
    gameData.HERO_INFO = std::make_shared<json>(reply);
    if (Global::guide) Global::guide->initGuideManager();
    if (Global::gkManager) Global::gkManager->initGKManager();
    if (Global::localData) gameData.REGISTER_TIME = Global::localData->loadRegisterTime();
    if (APP_DATA.IS_OPEN_DATAEYE && Global::exTool) {
        Global::exTool->dataEyeSetCoinNum("钻石", jsonNum(reply, "gold"));
        Global::exTool->dataEyeSetCoinNum("银币", jsonNum(reply, "silver"));
        Global::exTool->dataEyeSetCoinNum("体力", jsonNum(reply, "act"));
    }
    if (Global::dataManager) {
        if (Global::dataManager->GkDataM) Global::dataManager->GkDataM->initGkDataManager();
        if (Global::dataManager->ActivityDataM) Global::dataManager->ActivityDataM->initActivityDataManager();
    }
    // Set before the city scene is created, so the scene can already read it while it is being
    // built.
    gameData.LOCATION = {0, intField(reply, "missionlevel"), intField(reply, "missionstage")};
    engine::Director::instance().replaceScene(MainCityScene::create());
}
