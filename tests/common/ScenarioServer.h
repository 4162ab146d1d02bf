// What a scenario test scripts and reads back of the game's servers, with the stand-in server's
// vocabulary (replies by controller and method, faults, the requests recorded), on one of two
// transports: in-process (the default: answers on the next frame, no socket, no real time) or
// the stand-in over loopback (for the end-to-end cases).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StandinServer.h"

class HttpTransport;
class EngineHttpTransport;

class ScenarioServer {
public:
    virtual ~ScenarioServer() = default;

    // "http://127.0.0.1:<port>/": in-process, any address is answered the same.
    virtual std::string baseUrl() const = 0;
    virtual int port() const = 0;
    // The address of a served file: only the loopback server serves files.
    std::string fileUrl(const std::string& name) const { return baseUrl() + "files/" + name; }

    virtual void setReply(const std::string& c, const std::string& m, const std::string& text) = 0;
    virtual void queueReply(const std::string& c, const std::string& m, const std::string& text) = 0;
    // Stall holds the reply: in-process for good, over loopback for its seconds.
    virtual void setFault(const std::string& c, const std::string& m, standin::FaultSpec fault) = 0;
    virtual void setGlobalFault(standin::FaultSpec fault) = 0;
    virtual void clearReplies() = 0;

    virtual std::vector<standin::RecordedRequest> requests() const = 0;
    virtual void clearRequests() = 0;
    std::vector<standin::RecordedRequest> requestsFor(const std::string& c, const std::string& m) const;
    std::optional<standin::RecordedRequest> lastRequest() const;
    size_t requestCount() const { return requests().size(); }

    // The client's side: what the game's HTTP manager posts through, and how many of its
    // requests are still unanswered.
    virtual std::shared_ptr<HttpTransport> transport() const = 0;
    virtual size_t pending() const = 0;
    // True over loopback: replies need real time, so waiting loops sleep between frames.
    virtual bool realTime() const = 0;
    // The libcurl transport of the loopback server; null in-process.
    virtual EngineHttpTransport* engineTransport() const { return nullptr; }
};

// Replies come from `fixtures` (<c>/<m>.json) unless set in code; an empty path: code only.
std::unique_ptr<ScenarioServer> makeInProcessServer(const std::filesystem::path& fixtures);
// Serves `files` under /files/ besides. Null when the stand-in cannot listen.
std::unique_ptr<ScenarioServer> makeLoopbackServer(const std::filesystem::path& fixtures,
                                                   const std::filesystem::path& files = {});
