#include "engine/platform/HttpClient.h"

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <curl/curl.h>
#endif
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainLoop.h"

#ifdef __EMSCRIPTEN__
namespace engine {

namespace {

// In a page the browser makes the requests; its completions arrive between frames and wait here
// for the next poll, as curl's do, so the callers see the same order of events.
struct PendingFetch {
    bool done = false;
    HttpResult result;
};

// Fetches still in the browser, by serial: a cancelled or destroyed request is gone from here,
// and its late completion only frees the fetch.
std::map<uintptr_t, PendingFetch*>& inFlight() {
    static std::map<uintptr_t, PendingFetch*> m;
    return m;
}
uintptr_t nextSerial = 1;

void finish(emscripten_fetch_t* f, bool arrived) {
    auto& live = inFlight();
    auto it = live.find(reinterpret_cast<uintptr_t>(f->userData));
    if (it != live.end()) {
        HttpResult& res = it->second->result;
        res.status = arrived ? f->status : 0;
        if (arrived) res.body.assign(f->data ? f->data : "", size_t(f->numBytes));
        if (!arrived || res.status == 0) res.error = f->statusText[0] ? f->statusText : "no reply";
        else if (res.status != 200) res.error = "HTTP " + std::to_string(res.status);
        else if (res.body.empty()) res.error = "empty reply";
        else res.ok = true;
        it->second->done = true;
        live.erase(it);
    }
    emscripten_fetch_close(f);
}

void forget(PendingFetch* r) {
    auto& live = inFlight();
    for (auto it = live.begin(); it != live.end(); ++it)
        if (it->second == r) {
            live.erase(it);
            return;
        }
}

}  // namespace

struct HttpClient::Request : PendingFetch {
    int id = 0;
    std::string url, body;  // the browser reads the body while the fetch runs
    Callback callback;
};

HttpClient::HttpClient() : alive_(std::make_shared<bool>(true)) {}

HttpClient::~HttpClient() {
    *alive_ = false;
    if (pollerId_) removePoller(pollerId_);
    for (auto& [id, r] : requests_) forget(r.get());
}

int HttpClient::post(const std::string& url, const std::string& body, Callback callback) {
    auto r = newRequest(url, body, std::move(callback));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* const headers[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = r->body.data();
    attr.requestDataSize = r->body.size();
    attr.timeoutMSecs = unsigned(totalMs_);
    const uintptr_t serial = nextSerial++;
    attr.userData = reinterpret_cast<void*>(serial);
    attr.onsuccess = [](emscripten_fetch_t* f) { finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { finish(f, f->status != 0); };
    inFlight()[serial] = r.get();
    const int id = r->id;
    requests_.emplace(id, std::move(r));
    emscripten_fetch(&attr, url.c_str());
    ensurePoller();
    return id;
}

void HttpClient::cancel(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    forget(it->second.get());
    requests_.erase(it);
}

void HttpClient::poll() {
    std::vector<std::pair<Callback, HttpResult>> done;
    for (auto it = requests_.begin(); it != requests_.end();) {
        Request& r = *it->second;
        if (!r.done) {
            ++it;
            continue;
        }
        HttpResult& res = r.result;
        if (res.body.size() > maxReplyBytes_) {
            res = HttpResult{};
            res.error = "reply larger than " + std::to_string(maxReplyBytes_) + " bytes";
        }
        logLine("[http] #" + std::to_string(r.id) + (res.ok ? " reply " : " failed ") +
                    (res.status ? std::to_string(res.status) + " " : "") +
                    (res.ok ? res.body : res.error + " " + res.body),
                res.body.size());
        done.emplace_back(std::move(r.callback), std::move(res));
        it = requests_.erase(it);
    }
    if (requests_.empty() && pollerId_) {
        removePoller(pollerId_);
        pollerId_ = 0;
    }
    std::weak_ptr<bool> alive = alive_;
    for (auto& [cb, res] : done) {
        if (alive.expired()) return;
        if (cb) cb(res);
    }
}

#else
namespace engine {
namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ReplySink {
    std::string body;
    size_t max = 0;
    bool tooLarge = false;
};

constexpr int kSendRounds = 2;

size_t appendBody(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    size_t len = size * n;
    if (len > sink->max - std::min(sink->max, sink->body.size())) {
        // Returning short makes curl end the transfer with a write error.
        sink->tooLarge = true;
        return 0;
    }
    sink->body.append(data, len);
    return len;
}

}  // namespace

struct HttpClient::Request {
    int id = 0;
    CURL* easy = nullptr;
    std::string url;
    std::string body;  // curl reads the POST body from here for the whole transfer
    ReplySink reply;
    char errorBuf[CURL_ERROR_SIZE] = {};
    struct curl_slist* headers = nullptr;
    Callback callback;
    ~Request() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

HttpClient::HttpClient() : alive_(std::make_shared<bool>(true)) {
    globalInit();
    multi_ = curl_multi_init();
    // The stand-in server and the game servers both choke on bursts; queue beyond four.
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
}

HttpClient::~HttpClient() {
    *alive_ = false;
    if (pollerId_) removePoller(pollerId_);
    for (auto& [id, r] : requests_) curl_multi_remove_handle(multi_, r->easy);
    requests_.clear();
    curl_multi_cleanup(multi_);
}

int HttpClient::post(const std::string& url, const std::string& body, Callback callback) {
    auto r = newRequest(url, body, std::move(callback));
    r->easy = curl_easy_init();
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body.size()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    r->reply.max = maxReplyBytes_;
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r->reply);
    // Refused before any byte when the server announces more.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuf);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs_);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, totalMs_);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(r->id)));
    // Servers answer a POST at once; waiting for "100 Continue" only adds a second of delay.
    r->headers = curl_slist_append(nullptr, "Expect:");
    r->headers = curl_slist_append(r->headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);

    CURLMcode mc = curl_multi_add_handle(multi_, e);
    int id = r->id;
    if (mc != CURLM_OK) {
        // Still reported through the poller, never inside post().
        std::string why = curl_multi_strerror(mc);
        auto cb = std::move(r->callback);
        std::weak_ptr<bool> alive = alive_;
        postToMainLoop([cb = std::move(cb), why, alive] {
            if (alive.expired() || !cb) return;
            HttpResult res;
            res.error = why;
            cb(res);
        });
        return id;
    }
    requests_.emplace(id, std::move(r));
    ensurePoller();
    // Start the transfer now rather than at the next frame's poll: one round starts the connect,
    // the next finds it made (at once on loopback) and sends. Nothing here waits. Completions
    // stay queued in curl until poll() reads them, so no callback runs inside post().
    for (int round = 0; round < kSendRounds; ++round) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        if (!running) break;
        curl_multi_wait(multi_, nullptr, 0, 0, nullptr);
    }
    return id;
}

void HttpClient::cancel(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    requests_.erase(it);
}

void HttpClient::poll() {
    int running = 0;
    curl_multi_perform(multi_, &running);

    std::vector<std::pair<Callback, HttpResult>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        Request& r = *it->second;

        HttpResult res;
        CURLcode code = msg->data.result;
        if (r.reply.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            res.error = "reply larger than " + std::to_string(r.reply.max) + " bytes (curl " +
                        std::to_string(static_cast<int>(code)) + ")";
            r.reply.body.clear();
        } else if (code == CURLE_OK) {
            curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &res.status);
            res.body = std::move(r.reply.body);
            // The callers treat every status but 200 as no reply, a 2xx included.
            if (res.status != 200) res.error = "HTTP " + std::to_string(res.status);
            else if (res.body.empty()) res.error = "empty reply";
            else res.ok = true;
        } else {
            res.error = r.errorBuf[0] ? r.errorBuf : curl_easy_strerror(code);
            res.error += " (curl " + std::to_string(static_cast<int>(code)) + ")";
        }
        logLine("[http] #" + std::to_string(id) + (res.ok ? " reply " : " failed ") +
                    (res.status ? std::to_string(res.status) + " " : "") +
                    (res.ok ? res.body : res.error + " " + res.body),
                res.body.size());

        curl_multi_remove_handle(multi_, r.easy);
        done.emplace_back(std::move(r.callback), std::move(res));
        requests_.erase(it);
    }

    if (requests_.empty() && pollerId_) {
        removePoller(pollerId_);
        pollerId_ = 0;
    }
    std::weak_ptr<bool> alive = alive_;
    for (auto& [cb, res] : done) {
        if (alive.expired()) return;  // a callback destroyed the client
        if (cb) cb(res);
    }
}

#endif

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    connectMs_ = connectMs;
    totalMs_ = totalMs;
}

size_t HttpClient::pending() const { return requests_.size(); }

namespace {
// Never destroyed: clients held by statics may go after it otherwise.
std::vector<const HttpClient*>& liveClients() {
    static auto* v = new std::vector<const HttpClient*>();
    return *v;
}
}  // namespace

HttpClient::Listed::Listed(const HttpClient* c) : client(c) { liveClients().push_back(c); }

HttpClient::Listed::~Listed() {
    auto& v = liveClients();
    v.erase(std::remove(v.begin(), v.end(), client), v.end());
}

bool HttpClient::anyPending() {
    for (const HttpClient* c : liveClients())
        if (c->pending()) return true;
    return false;
}

void HttpClient::logLine(const std::string& line, size_t bodySize) const {
    if (!logHook_) return;
    // The hook sees the whole line, so a credential is blanked before any cut.
    std::string shown = logHook_(line);
    if (!shown.empty()) log(cutForConsole(shown, kMaxShownBytes, bodySize ? bodySize : line.size()));
}

std::unique_ptr<HttpClient::Request> HttpClient::newRequest(const std::string& url, const std::string& body,
                                                           Callback callback) {
    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    r->url = url;
    r->body = body;
    r->callback = std::move(callback);
    logLine("[http] #" + std::to_string(r->id) + " POST " + url + (body.empty() ? "" : " body " + body), body.size());
    return r;
}

void HttpClient::ensurePoller() {
    // Registered afresh each time: a reset of the main loop between tests drops pollers.
    if (pollerId_) removePoller(pollerId_);
    pollerId_ = addPoller([this] { poll(); });
}

std::string cutForConsole(const std::string& line, size_t maxBytes, size_t wholeSize) {
    if (line.size() <= maxBytes) return line;
    size_t end = maxBytes;
    // Back off continuation bytes (10xxxxxx) so the cut lands before a character's lead byte.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return line.substr(0, end) + "... (" + std::to_string(wholeSize) + " bytes)";
}

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
