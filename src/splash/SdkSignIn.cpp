/*
 * Turns messages from the native SDK into a new sign-in scene. startSignIn installs the callbacks
 * and a repeating poll; java_callBackServerData either takes a message as the finished reply or
 * has sendCheck put it to the account server. Both ways meet in sdkData: SERVER_DATA holds the
 * result, and IS_INTO_SERVER tells poll to build a LogInScene with it. A generation number drops
 * replies and resends that a newer message has overtaken.
 */
#include "splash/SdkSignIn.h"

#include <cstdio>
#include <memory>

#include "base/Global.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "net/HttpManager.h"
#include "splash/LogInScene.h"
#include "splash/SdkData.h"
#include "tool/ExTool.h"
#include "tool/NativeSide.h"

namespace sdksignin {
namespace {

// A newer callback makes every check still out or waiting to be resent stale.
unsigned& generation() {
    static unsigned g = 0;
    return g;
}

// Numbers and texts both come back as text, and an empty text counts as present; a value of
// another type gives nullopt.
std::optional<std::string> field(const json& msg, const char* key) {
    const json& v = jsonGet(msg, key);
    if (!v.is_string() && !v.is_number()) return std::nullopt;
    return jsonToStr(v);
}

void onCheckReply(const json& reply) {
    if (jsonNum(reply, "status") == 1 && !signin::replyUid(reply).is_null()) {
        sdkData.SERVER_DATA = std::make_shared<json>(reply);
        sdkData.IS_INTO_SERVER = true;
        return;
    }
    if (jsonNum(reply, "status") == 1) engine::log("sdk sign-in: a check reply without a usable uid is refused");
    sdkData.SERVER_DATA = nullptr;
    sdkData.IS_INTO_SERVER = false;
}

// One attempt at a check. attempt starts at 0 and indexes kRetryDelays, so n delays allow n
// resends after the first send. The generation is tested on entry because a resend may have waited
// while a newer message came in.
void sendCheck(std::shared_ptr<const Check> check, unsigned gen, size_t attempt) {
    if (gen != generation()) return;
    if (!Global::httpMgr) {
        engine::log("sdk sign-in: no transport; " + check->c + "/" + check->m + " not sent");
        return;
    }
    std::weak_ptr<engine::Node> wait;
    if (check->spinner) wait = kit::openWait();
    // Every reply is read: any status but 1 clears the server data. A failure comes as null (the
    // quiet form) and is retried.
    kit::post(
        {.base = APP_DATA.UC_URL, .c = check->c, .m = check->m, .fields = check->fields, .quiet = true},
        [check, gen, attempt, wait](const json& reply) {
            if (!reply.is_null()) {
                // Closed before the generation test, since even an outdated reply has to take down
                // the spinner its own request opened.
                if (check->spinner) kit::closeWait(wait);
                if (gen == generation()) onCheckReply(reply);
                return;
            }
            // Failed or unreadable; the transport has taken the spinner down.
            if (gen != generation()) return;
            if (!check->retries) {
                engine::log("sdk sign-in: " + check->c + "/" + check->m + " failed; waiting for the SDK");
                return;
            }
            if (attempt >= kRetryDelays.size()) {
                engine::log("sdk sign-in: " + check->c + "/" + check->m + " failed after every retry");
                kit::showHint(STRING.text("error_hit", std::string_view("http_timeOut")), HttpManager::kHintZ);
                return;
            }
            // A repeat count of 0 makes this a single call after the delay, and kRetryKey lets a
            // newer message cancel it.
            engine::Director::instance().scheduler().schedule(
                [check, gen, attempt](float) { sendCheck(check, gen, attempt + 1); }, nullptr, 0, 0,
                kRetryDelays[attempt], kRetryKey);
        });
}

void poll() {
    if (!sdkData.IS_INTO_SERVER) return;
    // Lowered before the scene changes, so one result builds one scene. SERVER_DATA may be null
    // here, as after a sign-out, and the new scene then shows a form.
    sdkData.IS_INTO_SERVER = false;
    engine::Director::instance().replaceScene(LogInScene::create(sdkData.SERVER_DATA));
}

}  // namespace

// Lists the same channels as the cases of checkFor. Keep the two in step: a channel missing here
// has its message ignored before checkFor is reached.
bool hasCheck(int channel) {
    return channel == 1001 || channel == 1003 || channel == 1006 || channel == 1011 ||
           (channel >= 1300 && channel <= 1302);
}

// Gives nullopt when a needed field is missing or the channel has no check. Channel 1011 with u
// "7" and as "x", for example, gives userquibra/login with quibra_uid "7" and quibra_token "x",
// user id "7", a spinner and no retries.
std::optional<Check> checkFor(int channel, const json& msg) {
    Check check;
    auto set = [&check](const char* c, const char* m, json fields, bool spinner, bool retries) {
        check.c = c;
        check.m = m;
        check.fields = std::move(fields);
        check.spinner = spinner;
        check.retries = retries;
    };
    // Has to pass before the *field(...) calls below, because dereferencing an empty optional is
    // undefined.
    auto need = [&](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (!field(msg, k)) return false;
        return true;
    };
    switch (channel) {
        case 1011:
            if (!need({"u", "as"})) return std::nullopt;
            set("userquibra", "login", {{"quibra_uid", *field(msg, "u")}, {"quibra_token", *field(msg, "as")}}, true, false);
            check.userId = field(msg, "u");
            return check;
        case 1006:
            if (!need({"token_secret", "token"})) return std::nullopt;
            set("userfalvie", "login", {{"token_secret", *field(msg, "token_secret")}, {"token", *field(msg, "token")}}, true, false);
            return check;
        case 1001:
            if (!need({"sid"})) return std::nullopt;
            set("usertessik", "login", {{"sid", *field(msg, "sid")}}, true, false);
            check.userId = check.sid = field(msg, "sid");
            return check;
        case 1003:
            if (!need({"uid", "token", "user_id"})) return std::nullopt;
            set("mornaksdk", "login_check", {{"sdkuid", *field(msg, "uid")}, {"access_token", *field(msg, "token")}},
                false, true);
            check.userId = field(msg, "user_id");
            return check;
        case 1300:
        case 1301:
        case 1302: {
            if (!need({"uid", "token"})) return std::nullopt;
            // The converted token goes into both the check and grToken, so the later game login
            // sends the same text that was checked.
            const std::string token = crlfToken(*field(msg, "token"));
            set("usergrenlo", "login", {{"grenlo_uid", *field(msg, "uid")}, {"grenlo_token", token}}, false, true);
            check.userId = field(msg, "uid");
            check.grToken = token;
            return check;
        }
        default:
            return std::nullopt;
    }
}

// Each LF gets a CR before it without a look at the preceding byte, so it is meant for a token not
// yet converted: "a", LF, "b" becomes "a", CR, LF, "b".
std::string crlfToken(const std::string& token) {
    std::string out;
    out.reserve(token.size());
    for (char c : token) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Converts line feeds first and then encodes, so "a b" followed by LF gives a+b%0D%0A. An absent
// token stays absent instead of becoming empty text.
std::optional<std::string> formEncodeToken(const std::optional<std::string>& token) {
    if (!token) return std::nullopt;
    std::string out;
    for (char ch : crlfToken(*token)) {
        // As unsigned char the byte 0xE9 prints as %E9; a negative char would widen to a negative
        // int and print more digits than hex can hold.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void startSignIn() {
    // A filled RUN_LOGIC means that the handlers and the poll are installed, so opening the form
    // again only calls the SDK's login.
    if (sdkData.RUN_LOGIC.empty()) {
        engine::NativeSide& native = engine::nativeSide();
        native.setServerDataHandler(java_callBackServerData);
        native.setBuyDataHandler(java_callBackBuyData);
        // Never stopped: a sign-out or a change of account in the SDK comes at any time of the run.
        engine::Director::instance().scheduler().schedule([](float) { poll(); }, nullptr,
                                                          static_cast<float>(APP_DATA.UPTATA_TIME),
                                                          engine::Scheduler::kRepeatForever, 0, kPollKey);
        sdkData.RUN_LOGIC = kPollKey;
    }
    if (Global::exTool)
        Global::exTool->login();
    else
        engine::log("sdk sign-in: no native bridge; the SDK's sign-in is not opened");
}

}  // namespace sdksignin

void java_callBackServerData(const std::string& msg, const std::string& userId) {
    using namespace sdksignin;
    // Neither the message nor its tokens are logged.
    if (msg == "null") {
        // A raised flag over null data makes poll build a scene without a reply, while the new
        // generation drops checks still out.
        ++generation();
        sdkData.SERVER_DATA = nullptr;
        sdkData.USER_ID.clear();
        sdkData.IS_INTO_SERVER = true;
        return;
    }
    if (userId == "usermeg" && !hasCheck(APP_DATA.CHANNEL)) {
        engine::log("sdk sign-in: channel " + std::to_string(APP_DATA.CHANNEL) + " has no check; message ignored");
        return;
    }
    // The false argument turns exceptions off, so malformed text comes back as a discarded value.
    const json decoded = json::parse(msg, nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object()) {
        engine::log("sdk sign-in: the native message is not a JSON record; still waiting");
        return;
    }
    // A userId other than "usermeg" is itself the user id, and the message is taken as the
    // finished reply without a check.
    if (userId != "usermeg") {
        ++generation();
        sdkData.SERVER_DATA = std::make_shared<json>(decoded);
        sdkData.USER_ID = userId;
        sdkData.IS_INTO_SERVER = true;
        return;
    }
    std::optional<Check> check = checkFor(APP_DATA.CHANNEL, decoded);
    if (!check) {
        engine::log("sdk sign-in: the native message lacks a field of channel " + std::to_string(APP_DATA.CHANNEL) +
                    "'s check; still waiting");
        return;
    }
    // Raised only once the message has proved usable, so an unusable one leaves an earlier check
    // running.
    const unsigned gen = ++generation();
    if (check->userId) sdkData.USER_ID = *check->userId;
    if (check->sid) sdkData.sid = *check->sid;
    if (check->grToken) sdkData.GR_TOKEN = *check->grToken;
    engine::Director::instance().scheduler().unschedule(kRetryKey, nullptr);
    sendCheck(std::make_shared<const Check>(std::move(*check)), gen, 0);
}
