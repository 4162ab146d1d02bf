// What the transport needs of an HTTP client: a POST whose completion runs later on the main
// thread, at most once. The engine's client plugs in through EngineHttpTransport; tests may
// answer in-process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/HttpClient.h"

class HttpTransport {
public:
    using Callback = std::function<void(const engine::HttpResult&)>;
    virtual ~HttpTransport() = default;
    // Never runs the callback inside post(). Returns a request id.
    virtual int post(const std::string& url, const std::string& body, Callback callback) = 0;
};

// The engine's libcurl client, with certificate checks on, the standing time-outs, a bound on
// a reply's size, and the console lines passed through the credential redaction.
class EngineHttpTransport : public HttpTransport {
public:
    static constexpr long kConnectTimeoutMs = 10000;
    static constexpr long kTotalTimeoutMs = 30000;
    // Far above any real reply (the 2000-server list is about 260 KB); a larger one is a
    // transport failure rather than gigabytes held in memory.
    static constexpr size_t kMaxReplyBytes = 16 * 1024 * 1024;

    EngineHttpTransport();
    int post(const std::string& url, const std::string& body, Callback callback) override;
    void setTimeouts(long connectMs, long totalMs) { client_.setTimeouts(connectMs, totalMs); }
    void setMaxReplyBytes(size_t bytes) { client_.setMaxReplyBytes(bytes); }
    engine::HttpClient& client() { return client_; }

private:
    engine::HttpClient client_;
};
