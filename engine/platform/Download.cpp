/*
 * Downloads a URL to disk on a worker thread with libcurl and computes MD5 digests of files.
 * start() joins any earlier worker, resets the shared fields and launches run(), which writes a
 * ".part" file and renames it once everything succeeded. The owner polls the atomic state and byte
 * count, while cancel() raises an atomic flag that curl's progress callback reads. Apart from the
 * atomics, the worker's result travels through error_, which is written before the state changes
 * to Failed.
 */
#include "engine/platform/Download.h"

#include <algorithm>
#include <curl/curl.h>
#include <cstdio>
#include <mutex>
#include <openssl/evp.h>
#include <system_error>


namespace fs = std::filesystem;

namespace engine {
namespace {

// What writeChunk needs from run(). It lives on run()'s stack, which outlasts the transfer; bytes
// points at the downloader's own counter.
struct Sink {
    std::FILE* file = nullptr;
    std::atomic<int64_t>* bytes = nullptr;
    int64_t max = 0;
    bool tooLarge = false;
};

size_t writeChunk(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    // Compares with the room left: with max 1000 and 900 bytes stored, a chunk of 100 passes and
    // one of 101 is refused. This also catches servers that announce no size.
    if (sink->max > 0 && static_cast<int64_t>(size * n) > sink->max - sink->bytes->load()) {
        sink->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    // A short write returns less than curl handed over, which makes curl fail the transfer.
    size_t written = std::fwrite(data, 1, size * n, sink->file);
    *sink->bytes += static_cast<int64_t>(written);
    return written;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

Downloader::~Downloader() { cancel(); }

// The flag is lowered only after the join, so a running worker cannot miss it and the next one
// starts with it clear. A worker that finished by itself is still joinable and is collected here
// too.
void Downloader::cancel() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
}

void Downloader::start(const std::string& url, const fs::path& target) {
    // Must come first: it leaves no worker touching the fields reset below, and assigning to a
    // joinable std::thread would end the program.
    cancel();
    target_ = target;
    error_.clear();
    bytes_ = 0;
    // Set before the thread exists, so a poller does not see the previous result after start()
    // returns.
    state_ = TaskState::Running;
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this, url, target, max = maxBytes_] { run(url, target, max); });
}

void Downloader::run(std::string url, fs::path target, int64_t maxBytes) {
    // A failure to create the folder is not reported here; it shows when the file below cannot be
    // opened.
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path part = target;
    part += ".part";
    Sink sink;
    sink.bytes = &bytes_;
    sink.max = maxBytes;
    sink.file = std::fopen(part.c_str(), "wb");
    if (!sink.file) {
        error_ = "cannot write " + part.string();
        state_ = TaskState::Failed;
        return;
    }
    CURL* e = curl_easy_init();
    char err[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeChunk);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for time-outs, which would not suit a worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs_);
    // A patch may be large, so no limit on the whole; a transfer that stops moving fails.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Curl counts whole seconds and takes 0 as no limit: 30000 ms gives 30, while 500 ms would
    // give 0 and is raised to 1.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, stallMs_ / 1000));
    // A server that announces more than the bound is refused before the body.
    if (maxBytes > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    // Progress callbacks are off by default, and cancelling depends on them.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &cancel_);
    CURLcode code = curl_easy_perform(e);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(e);
    // Closing writes out buffered data, so a full disk may show only here; the result is checked
    // before the rename.
    bool flushed = std::fclose(sink.file) == 0;

    std::string why;
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        why = "larger than the bound of " + std::to_string(maxBytes) + " bytes";
    else if (code != CURLE_OK) why = err[0] ? err : curl_easy_strerror(code);
    else if (status < 200 || status > 299) why = "HTTP " + std::to_string(status);
    else if (!flushed) why = "write failed";
    if (why.empty()) {
        // The part file lies in the target's own folder, so the rename replaces an older target in
        // one step.
        fs::rename(part, target, ec);
        if (ec) why = "cannot rename into place: " + ec.message();
    }
    if (!why.empty()) {
        fs::remove(part, ec);
        error_ = url + ": " + why;
        state_ = TaskState::Failed;
        return;
    }
    state_ = TaskState::Done;
}

// Reads in 64 KiB blocks, so the file's size does not matter for memory.
std::string md5OfFile(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1;
    unsigned char buf[64 * 1024];
    size_t n;
    while (ok && (n = std::fread(buf, 1, sizeof buf, f)) > 0) ok = EVP_DigestUpdate(ctx, buf, n) == 1;
    // fread returns 0 at the end and on an error alike; only this tells them apart.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (ok) ok = EVP_DigestFinal_ex(ctx, digest, &len) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: byte 0xa7 becomes "a7", so the 16 bytes of an MD5 give 32 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace engine
