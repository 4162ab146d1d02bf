// HTTP POST over libcurl's multi interface, polled once a frame from the main loop, so every
// completion runs on the main thread between frames, at most once per request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpResult {
    // True only for a reply that arrived with status 200 and a non-empty body.
    bool ok = false;
    // HTTP status; 0 when no reply arrived (refused, timed out, bad address).
    long status = 0;
    std::string body;
    // Why ok is false: the curl error, "HTTP <status>" or "empty reply".
    std::string error;
};

class HttpClient {
public:
    // Unless setMaxReplyBytes says otherwise.
    static constexpr size_t kDefaultMaxReplyBytes = 16 * 1024 * 1024;
    // A console line past this many bytes is cut (at a character boundary) and given its length.
    static constexpr size_t kMaxShownBytes = 300;

    using Callback = std::function<void(const HttpResult&)>;
    // Gets each request and reply line before it goes to the console; returns what to print
    // (empty prints nothing). Unset: nothing is printed.
    using LogHook = std::function<std::string(const std::string&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POSTs body (form text, may be empty) to a full http or https address. Returns the
    // request id (> 0). The callback never runs inside post().
    int post(const std::string& url, const std::string& body, Callback callback);
    // Drops a request; its callback will not run.
    void cancel(int id);
    size_t pending() const;
    // Whether any client has a request out.
    static bool anyPending();

    // Milliseconds; 10 s to connect and 30 s for the whole request by default.
    void setTimeouts(long connectMs, long totalMs);
    // A reply body past this many bytes fails the request as a transport failure (status 0).
    void setMaxReplyBytes(size_t bytes) { maxReplyBytes_ = bytes; }
    void setLogHook(LogHook hook) { logHook_ = std::move(hook); }

    // Runs one round of transfers and delivers what completed. The main loop calls it each frame.
    void poll();

private:
    struct Request;
    // Numbered, with its line on the console before it goes out.
    std::unique_ptr<Request> newRequest(const std::string& url, const std::string& body, Callback callback);
    void ensurePoller();
    void logLine(const std::string& line, size_t bodySize = 0) const;

    // Listed while alive, for anyPending.
    struct Listed {
        explicit Listed(const HttpClient* c);
        ~Listed();
        const HttpClient* client;
    } listed_{this};
    void* multi_ = nullptr;
    std::map<int, std::unique_ptr<Request>> requests_;
    int nextId_ = 1;
    int pollerId_ = 0;
    long connectMs_ = 10000;
    long totalMs_ = 30000;
    size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
    LogHook logHook_;
    std::shared_ptr<bool> alive_;
};

// The line cut to at most maxBytes (never inside a UTF-8 character), followed by the whole
// length when it was cut; a line that fits comes back unchanged.
std::string cutForConsole(const std::string& line, size_t maxBytes, size_t wholeSize);

// Form encoding of one field name or value (RFC 3986 unreserved kept, everything else %XX).
std::string percentEncode(std::string_view text);

}  // namespace engine
