// HttpManager: every exchange with a server. POSTs a request, decodes the JSON reply (a long one
// on the worker thread, where the client asks for it) and hands it to the caller on the main
// thread; owns the reactions shared by the whole client: the wait spinner, the network-failure
// hint and the loss of the session (status 403).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/HttpTransport.h"
#include "net/RequestRecord.h"
#include "tool/JsonRead.h"

class BaseManager;
class TimerManager;

class HttpManager {
public:
    // Gets the decoded reply; a null value means "nothing" (the quiet and silent forms). The reply
    // is the callback's to keep: it may move it away, for nothing reads it afterwards.
    using ReplyFn = std::function<void(json& reply)>;
    using FailFn = std::function<void()>;

    // The transport is the caller's and must outlive every request sent through it.
    explicit HttpManager(HttpTransport& transport);
    ~HttpManager();
    HttpManager(const HttpManager&) = delete;
    HttpManager& operator=(const HttpManager&) = delete;

    // Start-up's set-up call; nothing to do.
    void init() {}

    // Wiring of the services the transport reaches; any may be left unset.
    void setEvents(BaseManager* events) { events_ = events; }
    void setTimer(TimerManager* timer) { timer_ = timer; }
    // The tutorial's networkRequestFailed, called after a failed request when a tutorial exists.
    void setGuide(std::function<void()> networkRequestFailed) { guideFailed_ = std::move(networkRequestFailed); }
    // Replaces the running scene by a new splash scene; fired through "relogin" after a 403.
    void setRestartHandler(std::function<void()> restart) { restart_ = std::move(restart); }
    // Replies of at least this many bytes are decoded on the worker thread, and reach their caller
    // at the first frame after; 0 (the default) decodes every reply where it arrives.
    void setDecodeAside(size_t fromBytes) { decodeAsideBytes_ = fromBytes; }

    // The catalogue form to the game server: every field of the row in the query. `onFail` runs
    // after a transport failure; `onNoReply` after an unreadable reply or a lost session, once the
    // manager has shown its own notice, so that whatever waits on the reply can end there too.
    void send(RequestRecord& row, ReplyFn onReply, FailFn onFail = {}, bool noWait = false, FailFn onNoReply = {});
    // The explicit form to any endpoint base (ending with '?'): controller, method and session
    // in the query, the fields in the body. The spinner is the caller's to open and close.
    // `onFail` runs after the manager's own reaction to a failed, unreadable or lost request.
    void httpTask(const std::string& base, const std::string& c, const std::string& m, json fields,
                  ReplyFn onReply, bool quiet = false, FailFn onFail = {});
    // The polls' silent form: nothing shown, nothing told; any failure hands the callback null.
    void httpTaskReturnErrer(const std::string& base, const std::string& c, const std::string& m, json fields,
                             ReplyFn onReply);
    // An empty POST to a full address (the web build's report address).
    void http_h5(const std::string& url, ReplyFn onReply);

    void createHttpDialog();
    void removeHttpDialog();

    // The address and body each form builds (tests and the debug console see the same).
    static std::string sendUrl(const RequestRecord& row);
    static std::string taskUrl(const std::string& base, const std::string& c, const std::string& m, bool withRand);
    // The fields with `channel`, `lang` and `mac` written over whatever the caller put there.
    static std::string taskBody(json fields);

    static constexpr int kHintZ = 50;
    static constexpr int kLostLoginZ = 20;
    // The client's choice for setDecodeAside: a roster of a few hundred heroes and up, whose decode
    // would take a good part of a phone's frame.
    static constexpr size_t kClientDecodeAsideBytes = 32 * 1024;

private:
    enum class Outcome { TransportFailed, Undecodable, SessionLost, Reply };
    static Outcome classify(const engine::HttpResult& res, json& reply);
    // What a decoded reply is; an undecodable one is made null.
    static Outcome judge(json& reply);

    void showHint(const std::string& textKey);
    void tellGuide();
    void sessionLost();
    // Wraps a completion so that it does nothing once this manager is gone, and hands it the
    // reply decoded and classified.
    using Answer = std::function<void(Outcome, json& reply)>;
    HttpTransport::Callback answered(Answer fn);

    HttpTransport& transport_;
    BaseManager* events_ = nullptr;
    TimerManager* timer_ = nullptr;
    std::function<void()> guideFailed_;
    std::function<void()> restart_;
    std::shared_ptr<bool> alive_;
    size_t decodeAsideBytes_ = 0;
};
