/*
 * Sets the engine client's time-outs, reply limit and log redaction once at construction, then
 * forwards each post to it.
 */
#include "net/HttpTransport.h"

#include "net/Redact.h"

EngineHttpTransport::EngineHttpTransport() {
    client_.setTimeouts(kConnectTimeoutMs, kTotalTimeoutMs);
    client_.setMaxReplyBytes(kMaxReplyBytes);
    client_.setLogHook([](const std::string& line) { return redactCredentials(line); });
}

int EngineHttpTransport::post(const std::string& url, const std::string& body, Callback callback) {
    return client_.post(url, body, std::move(callback));
}
