// The scripted stand-in for the game's servers: answers POSTs by controller `c` and method `m`
// of the query from reply fixtures or replies set in code, records every request, injects faults
// on demand, and serves files for download tests.
//
// Fixture files, first match wins:
//   <fixtures>/accounts/<who>/...   the same layout, for the account or uid of the request
//                                   (form `u`, query `token_uid`, form `uid`)
//   <fixtures>/<c>/<m>/<f>=<v>,<g>=<w>.json
//                                   a reply for requests whose fields f and g (form, else query)
//                                   hold v and w; the file with the most matching pairs wins
//   <fixtures>/<c>/<m>.json         the reply for every other request of c and m
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct RecordedRequest {
    std::string method;  // "POST", "GET"
    std::string path;
    std::string c, m;
    std::map<std::string, std::string> query;  // decoded fields of the query
    std::map<std::string, std::string> form;   // decoded fields of a form body
    std::string body;                          // the body as it arrived
    std::string target;                        // path and query as they arrived
};

enum class Fault {
    None,
    HttpError,  // answers `status` with a short text body
    EmptyBody,  // 200 with nothing
    NullText,   // 200 with "null"
    NotJson,    // 200 with text that does not decode
    Stall,      // waits `stallSeconds` (bounded, cut short by stop()) before answering normally
};

struct FaultSpec {
    Fault kind = Fault::None;
    int status = 500;
    int stallSeconds = 5;
};

struct Options {
    std::filesystem::path fixtures;  // may be empty: only replies set in code
    std::filesystem::path files;     // served under /files/; may be empty
    int threads = 32;
    // PEM files: when both are set the server speaks https only.
    std::filesystem::path certFile, keyFile;
};

class Server {
public:
    explicit Server(Options options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns false when it cannot listen.
    bool start(int port = 0);
    void stop();
    int port() const;
    // "http://127.0.0.1:<port>/" ("https://" with a certificate)
    std::string baseUrl() const;
    // The address of a served file.
    std::string fileUrl(const std::string& name) const;

    // A reply for (c, m) that wins over the fixture file until cleared.
    void setReply(const std::string& c, const std::string& m, const std::string& text);
    // Replies used once each, in order, before the set reply or fixture.
    void queueReply(const std::string& c, const std::string& m, const std::string& text);
    void setFault(const std::string& c, const std::string& m, FaultSpec fault);
    void setGlobalFault(FaultSpec fault);
    void setFilesDir(const std::filesystem::path& dir);
    void clearReplies();  // replies, queues and faults

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& c, const std::string& m) const;
    std::optional<RecordedRequest> lastRequest() const;
    size_t requestCount() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Fields of "a=1&b=two" with percent and '+' decoding.
std::map<std::string, std::string> parseFields(const std::string& text);

}  // namespace standin
