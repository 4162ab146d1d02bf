/*
 * Posts requests in four forms and sorts each result into one of four outcomes, which every form
 * then handles in its own way. All completions pass through answered(), which drops them once the
 * manager is gone and otherwise decodes and judges the reply. send() puts a shared catalogue row
 * into the query, while the two task forms build address and body with taskUrl() and taskBody().
 * In every form but http_h5() a reply with status 403 ends in sessionLost(), which registers the
 * "relogin" event that runs the restart handler.
 */
#include "net/HttpManager.h"

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/base/FreeAside.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"
#include "manager/TimerManager.h"
#include "tool/CommonTool.h"

namespace {

// A fresh number from 1 to 999999999, so two otherwise equal addresses seldom match.
std::string zlrand() { return std::to_string(CommonTool::random(1, 999999999)); }

std::string requestName(const std::string& c, const std::string& m) { return c + "_" + m; }

}  // namespace

HttpManager::HttpManager(HttpTransport& transport) : transport_(transport), alive_(std::make_shared<bool>(true)) {}

HttpManager::~HttpManager() { *alive_ = false; }

HttpTransport::Callback HttpManager::answered(Answer fn) {
    // The manager holds the only strong reference, so this one expires with it and the raw `this`
    // inside `fn` is not used afterwards.
    std::weak_ptr<bool> alive = alive_;
    // The threshold is copied now: a later setDecodeAside() affects only requests posted after it.
    return [alive, fn = std::move(fn), aside = decodeAsideBytes_](const engine::HttpResult& res) {
        if (alive.expired()) return;
        // With a threshold of 32768, a body of 32768 bytes goes to the worker and one of 32767 is
        // decoded below. Since `aside` is at least 1 here, an empty body cannot pass.
        if (aside > 0 && res.status == 200 && res.body.size() >= aside && engine::hasWorkerAside()) {
            // The worker gets its own copy, as `res` is only borrowed for this call. Both closures
            // share the two pointers, and the decoding step touches nothing of the manager.
            auto body = std::make_shared<std::string>(res.body);
            auto reply = std::make_shared<json>();
            engine::workAside([body, reply] { *reply = jsonDecode(*body); },
                              [alive, fn, reply] {
                                  // Checked a second time because the manager may have been
                                  // destroyed while the worker was decoding.
                                  if (alive.expired()) return;
                                  // HTTP status and emptiness were tested before the hand-over, so
                                  // judge() alone is enough. A short reply arriving meanwhile can
                                  // reach its caller before this one.
                                  const Outcome outcome = judge(*reply);
                                  fn(outcome, *reply);
                              });
            return;
        }
        json reply;
        const Outcome outcome = classify(res, reply);
        fn(outcome, reply);
    };
}

HttpManager::Outcome HttpManager::classify(const engine::HttpResult& res, json& reply) {
    // This is the HTTP status: a 403 here is a transport failure, while a lost session is a 200
    // whose JSON says 403. `reply` stays null on this path.
    if (res.status != 200 || res.body.empty()) return Outcome::TransportFailed;
    reply = jsonDecode(res.body);
    return judge(reply);
}

HttpManager::Outcome HttpManager::judge(json& reply) {
    // "null" decodes, but to no value: the same as text that does not decode.
    if (reply.is_discarded() || reply.is_null()) {
        reply = nullptr;
        return Outcome::Undecodable;
    }
    // Only a numeric status counts; "403" as text goes to the caller.
    const json& status = jsonGet(reply, "status");
    // Compared as a double, so 403 and 403.0 both count.
    if (status.is_number() && status.get<double>() == 403) return Outcome::SessionLost;
    return Outcome::Reply;
}

std::string HttpManager::sendUrl(const RequestRecord& row) {
    return CommonTool::tableToUrl(APP_DATA.T2_URL, "", row.fields());
}

std::string HttpManager::taskUrl(const std::string& base, const std::string& c, const std::string& m, bool withRand) {
    using CommonTool::urlEncode;
    std::string url = base + "c=" + urlEncode(c) + "&m=" + urlEncode(m);
    // Without a token the parameter is left out, not sent empty; the same goes for a null
    // TOKEN_UID.
    if (gameData.TOKEN) url += "&token=" + urlEncode(*gameData.TOKEN);
    if (!gameData.TOKEN_UID.is_null()) url += "&token_uid=" + urlEncode(jsonToStr(gameData.TOKEN_UID));
    url += "&platform=android";
    if (withRand) url += "&zlrand=" + zlrand();
    return url;
}

// Works on its own copy of the fields. Null means no fields and passes without a log line; any
// other non-object, such as a list, is logged and dropped, and the three common fields still go
// out.
std::string HttpManager::taskBody(json fields) {
    if (!fields.is_object()) {
        if (!fields.is_null()) engine::log("HttpManager: request fields are not a table; sent without them");
        fields = json::object();
    }
    fields["channel"] = APP_DATA.CHANNEL;
    fields["lang"] = APP_DATA.LANG;
    fields["mac"] = gameData.MAC;
    return CommonTool::tableToString(fields);
}

void HttpManager::createHttpDialog() { createHttpWaitDialog(); }

void HttpManager::removeHttpDialog() { removeHttpWaitDialog(); }

void HttpManager::showHint(const std::string& textKey) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("HttpManager: no running scene for the hint " + textKey);
        return;
    }
    scene->addChild(HintDialog::create(STRING.text("error_hit", std::string_view(textKey))), kHintZ);
}

void HttpManager::tellGuide() {
    if (guideFailed_) guideFailed_();
}

void HttpManager::send(RequestRecord& row, ReplyFn onReply, FailFn onFail, bool noWait, FailFn onNoReply) {
    if (!row.valid()) {
        // Refused before the spinner opens, so none is left behind. `onFail` runs inside send()
        // itself here, not later as after a transport failure.
        engine::log("HttpManager: send of an unknown catalogue key \"" + row.key() + "\" refused");
        if (onFail) onFail();
        return;
    }
    // The row outlives this request, so the session fields are rewritten on each send. A null
    // value clears its field, which keeps an earlier session's token from going out again.
    row.set("channel", APP_DATA.CHANNEL);
    row.set("token_uid", gameData.TOKEN_UID);
    row.set("token", gameData.TOKEN ? json(*gameData.TOKEN) : json());
    gameData.UP_REQUEST = requestName(row.c(), row.m());
    if (!noWait) createHttpDialog();
    row.set("zlrand", CommonTool::random(1, 999999999));

    // The row is turned into text here, so changing it after send() returns does not alter this
    // request.
    transport_.post(sendUrl(row), "", answered([this, onReply = std::move(onReply), onFail = std::move(onFail),
                                                onNoReply = std::move(onNoReply)](Outcome outcome, json& reply) {
        // Also without a spinner of its own: such a reply may close another request's spinner.
        removeHttpDialog();
        // The spinner is removed before any callback runs, so a callback that sends again keeps
        // the one it opens.
        switch (outcome) {
            // Only this case runs `onFail` and tells the guide; the next two run `onNoReply`. A
            // caller that must finish on every failure has to pass both.
            case Outcome::TransportFailed:
                showHint("http_timeOut");
                tellGuide();
                if (onFail) onFail();
                return;
            case Outcome::Undecodable:
                showHint("error_6");
                if (onNoReply) onNoReply();
                return;
            case Outcome::SessionLost:
                sessionLost();
                if (onNoReply) onNoReply();
                return;
            case Outcome::Reply:
                if (onReply) onReply(reply);
                return;
        }
    }));
}

void HttpManager::httpTask(const std::string& base, const std::string& c, const std::string& m, json fields,
                           ReplyFn onReply, bool quiet, FailFn onFail) {
    gameData.UP_REQUEST = requestName(c, m);
    std::string url = taskUrl(base, c, m, true);
    transport_.post(url, taskBody(std::move(fields)),
                    answered([this, onReply = std::move(onReply), quiet,
                              onFail = std::move(onFail)](Outcome outcome, json& reply) {
                        switch (outcome) {
                            case Outcome::TransportFailed:
                            case Outcome::Undecodable:
                                removeHttpDialog();
                                // Quiet replaces the hint with a null reply, and `onFail` still
                                // follows. A quiet caller passing both callbacks gets two calls
                                // for one failure.
                                if (!quiet)
                                    showHint("http_timeOut");
                                else if (onReply)
                                    onReply(reply = nullptr);
                                tellGuide();
                                if (onFail) onFail();
                                return;
                            case Outcome::SessionLost:
                                removeHttpDialog();
                                sessionLost();
                                // Even a quiet caller gets no null reply here; `onFail` is its
                                // only signal.
                                if (onFail) onFail();
                                return;
                            case Outcome::Reply:
                                // The spinner stays for the callback to remove.
                                if (onReply) onReply(reply);
                                return;
                        }
                    }));
}

// Leaves UP_REQUEST alone, so a poll does not overwrite the name that send() or httpTask() stored
// there. Its address also carries no `zlrand`.
void HttpManager::httpTaskReturnErrer(const std::string& base, const std::string& c, const std::string& m,
                                      json fields, ReplyFn onReply) {
    std::string url = taskUrl(base, c, m, false);
    transport_.post(url, taskBody(std::move(fields)),
                    answered([this, onReply = std::move(onReply)](Outcome outcome, json& reply) {
                        if (outcome != Outcome::Reply) {
                            // The caller gets its null first; after a 403 the shared lost-session
                            // reaction follows.
                            if (onReply) onReply(reply = nullptr);
                            if (outcome == Outcome::SessionLost) sessionLost();
                            return;
                        }
                        if (onReply) onReply(reply);
                    }));
}

void HttpManager::http_h5(const std::string& url, ReplyFn onReply) {
    // The reply case below calls `onReply` unguarded, so a request without a callback is not
    // posted at all.
    if (url.empty() || !onReply) return;
    transport_.post(url, "", answered([this, onReply = std::move(onReply)](Outcome outcome, json& reply) {
                        switch (outcome) {
                            case Outcome::TransportFailed:
                            case Outcome::Undecodable:
                                removeHttpDialog();
                                showHint("http_timeOut");
                                tellGuide();
                                return;
                            case Outcome::SessionLost:
                                // No dialog here: the web build has no splash scene to go back to.
                                removeHttpDialog();
                                return;
                            case Outcome::Reply:
                                onReply(reply);
                                return;
                        }
                    }));
}

void HttpManager::sessionLost() {
    if (timer_) timer_->unframe();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // With no scene the dialog is skipped, but the event is still registered below.
    if (!scene) {
        engine::log("HttpManager: session lost with no running scene");
    } else {
        auto dialog = ConfirmDialog::create(STRING.text("lost_login"));
        scene->addChild(dialog, kLostLoginZ);
        // The button only names the event. Its handler is registered later in this same call,
        // before a tap can be handled.
        dialog->setFunc(STRING.text("confirm"), "relogin");
        dialog->setOneBtn();
    }
    if (!events_) {
        engine::log("HttpManager: no named events; \"relogin\" is not registered");
        return;
    }
    // Each lost session registers again; the last registration wins and all do the same.
    events_->registerFn("relogin", [this, alive = std::weak_ptr<bool>(alive_)] {
        // The event table may outlive this manager, so the handler checks before touching `this`.
        if (alive.expired()) return;
        // Read when the event fires, so a restart handler set after the registration still counts.
        if (restart_)
            restart_();
        else
            engine::log("HttpManager: no splash scene to restart at");
    });
}
