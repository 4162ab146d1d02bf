// An HTTP POST answered in-process from scripted replies, for scenario tests: no socket, no
// thread, no real time. Replies are chosen by the controller `c` and method `m` of the request
// (from the query, else from the form body) and arrive on a later frame, never inside post().
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

// Fields of "a=1&b=two" with percent and '+' decoding; a name without '=' has an empty value.
std::map<std::string, std::string> parseFormFields(std::string_view text);

class FakeHttp {
public:
    // What the fake answers: a body with a status, or no reply at all.
    struct Answer {
        enum class Kind { Reply, TransportFailure, Held };
        Kind kind = Kind::Reply;
        long status = 200;
        std::string body;

        static Answer text(std::string body) { return {Kind::Reply, 200, std::move(body)}; }
        static Answer withStatus(long code, std::string body = {}) { return {Kind::Reply, code, std::move(body)}; }
        static Answer empty() { return {Kind::Reply, 200, {}}; }
        // Decodes as nothing: the page a proxy or a broken server sends instead of JSON.
        static Answer unreadable() { return {Kind::Reply, 200, "<html>not json</html>"}; }
        // The connection failed: no status, no body.
        static Answer transportFailure() { return {Kind::TransportFailure, 0, {}}; }
        // Never answered: a server that hangs, on a clock that never runs out.
        static Answer held() { return {Kind::Held, 0, {}}; }
    };

    struct Request {
        std::string url;
        std::string path;    // of the address, from the first '/' after the host, without the query
        std::string target;  // path and query as sent
        std::string c, m;
        std::map<std::string, std::string> query;  // decoded
        std::map<std::string, std::string> form;   // the body's fields, decoded
        std::string body;                          // as sent
    };

    // The answer for a request nothing else answers; nullopt gives a 404.
    using DefaultFn = std::function<std::optional<Answer>(const std::string& c, const std::string& m)>;

    FakeHttp();
    ~FakeHttp();
    FakeHttp(const FakeHttp&) = delete;
    FakeHttp& operator=(const FakeHttp&) = delete;

    // Same contract as HttpClient::post: the callback runs at most once, on a later frame.
    int post(const std::string& url, const std::string& body, HttpClient::Callback callback);

    // Order of choice: the fault for (c, m), the fault for all, the queue for (c, m), the
    // standing reply for (c, m), the default, 404.
    void setReply(const std::string& c, const std::string& m, Answer answer);
    void queueReply(const std::string& c, const std::string& m, Answer answer);
    // A fault wins over every reply; nullopt lifts it.
    void setFault(const std::string& c, const std::string& m, std::optional<Answer> answer);
    void setFaultForAll(std::optional<Answer> answer);
    void setDefault(DefaultFn fn) { default_ = std::move(fn); }
    // Drops replies, queues and faults; keeps the default.
    void clearReplies();

    std::vector<Request> requests() const { return log_; }
    std::vector<Request> requestsFor(const std::string& c, const std::string& m) const;
    std::optional<Request> lastRequest() const;
    size_t requestCount() const { return log_.size(); }
    void clearRequests() { log_.clear(); }
    // Requests posted whose callback has not run yet (held ones included).
    size_t pending() const { return inFlight_.size(); }

private:
    using Key = std::pair<std::string, std::string>;
    Answer choose(const Request& r);
    void deliver(int id, const Answer& answer);

    std::map<Key, Answer> replies_, faults_;
    std::map<Key, std::deque<Answer>> queues_;
    std::optional<Answer> faultForAll_;
    DefaultFn default_;
    std::vector<Request> log_;
    std::map<int, HttpClient::Callback> inFlight_;
    int nextId_ = 1;
    // Deliveries queued on the main loop find the fake gone through this.
    std::shared_ptr<FakeHttp*> self_;
};

}  // namespace engine
