#include "common/ScenarioServer.h"

#include <utility>

#include "common/FixtureReplies.h"
#include "engine/testing/FakeHttp.h"
#include "net/HttpTransport.h"

// Filters a copy of the record, so matches keep their recorded order and stay valid after
// clearRequests().
std::vector<standin::RecordedRequest> ScenarioServer::requestsFor(const std::string& c, const std::string& m) const {
    std::vector<standin::RecordedRequest> out;
    for (auto& r : requests())
        if (r.c == c && r.m == m) out.push_back(r);
    return out;
}

std::optional<standin::RecordedRequest> ScenarioServer::lastRequest() const {
    // Takes one copy and uses it for both the empty check and back(), so a request recorded in
    // between cannot make the two disagree.
    auto all = requests();
    if (all.empty()) return std::nullopt;
    return all.back();
}

namespace {

using Answer = engine::FakeHttp::Answer;

// What the stand-in would have sent for a fault, as the fake's answer; nullopt for no fault.
std::optional<Answer> answerFor(const standin::FaultSpec& fault) {
    // Has no default label, so a compiler can warn about a fault kind added without a case. The
    // return after the switch covers values outside the enumerators.
    switch (fault.kind) {
        case standin::Fault::None: return std::nullopt;
        case standin::Fault::HttpError: return Answer::withStatus(fault.status, "stand-in fault " + std::to_string(fault.status));
        case standin::Fault::EmptyBody: return Answer::empty();
        case standin::Fault::NullText: return Answer::text("null");
        case standin::Fault::NotJson: return Answer::unreadable();
        case standin::Fault::Stall: return Answer::held();
    }
    return std::nullopt;
}

// Shares the fake, so that a manager left holding the transport never reaches a freed one.
class FakeTransport : public HttpTransport {
public:
    explicit FakeTransport(std::shared_ptr<engine::FakeHttp> fake) : fake_(std::move(fake)) {}
    int post(const std::string& url, const std::string& body, Callback callback) override {
        return fake_->post(url, body, std::move(callback));
    }

private:
    std::shared_ptr<engine::FakeHttp> fake_;
};

class InProcessServer : public ScenarioServer {
public:
    // Building transport_ here relies on fake_ being declared before it: members are initialised
    // in declaration order, so the fake already exists when it is shared.
    explicit InProcessServer(std::filesystem::path fixtures)
        : transport_(std::make_shared<FakeTransport>(fake_)) {
        // The handler owns the folder path, so it outlives the constructor's argument. For c "map"
        // and m "start" it reads map/start.json under that folder, and a name with other than word
        // characters or a missing file gives nullopt. Inside it, fixtures:: still means the
        // namespace, because lookup before :: ignores the parameter of that name.
        fake_->setDefault([dir = std::move(fixtures)](const std::string& c, const std::string& m) -> std::optional<Answer> {
            if (auto text = fixtures::replyFor(dir, c, m)) return Answer::text(std::move(*text));
            return std::nullopt;
        });
    }

    // No socket behind it: a port that only names the stand-in in addresses.
    static constexpr int kPort = 18080;
    std::string baseUrl() const override { return "http://127.0.0.1:" + std::to_string(kPort) + "/"; }
    int port() const override { return kPort; }

    void setReply(const std::string& c, const std::string& m, const std::string& text) override {
        fake_->setReply(c, m, Answer::text(text));
    }
    void queueReply(const std::string& c, const std::string& m, const std::string& text) override {
        fake_->queueReply(c, m, Answer::text(text));
    }
    void setFault(const std::string& c, const std::string& m, standin::FaultSpec fault) override {
        // Fault::None arrives at the fake as nullopt rather than as an answer.
        fake_->setFault(c, m, answerFor(fault));
    }
    void setGlobalFault(standin::FaultSpec fault) override { fake_->setFaultForAll(answerFor(fault)); }
    void clearReplies() override { fake_->clearReplies(); }

    std::vector<standin::RecordedRequest> requests() const override {
        std::vector<standin::RecordedRequest> out;
        for (const auto& r : fake_->requests()) {
            standin::RecordedRequest s;
            // The method is a constant because FakeTransport offers post() and nothing else.
            s.method = "POST";
            s.path = r.path;
            s.c = r.c;
            s.m = r.m;
            s.query = r.query;
            s.form = r.form;
            s.body = r.body;
            s.target = r.target;
            out.push_back(std::move(s));
        }
        return out;
    }
    void clearRequests() override { fake_->clearRequests(); }

    std::shared_ptr<HttpTransport> transport() const override { return transport_; }
    size_t pending() const override { return fake_->pending(); }
    bool realTime() const override { return false; }

private:
    std::shared_ptr<engine::FakeHttp> fake_ = std::make_shared<engine::FakeHttp>();
    std::shared_ptr<FakeTransport> transport_;
};

// Constructing it only prepares the server. Until start() succeeds there is no transport, and
// transport() and engineTransport() return null.
class LoopbackServer : public ScenarioServer {
public:
    LoopbackServer(const std::filesystem::path& fixtures, const std::filesystem::path& files) {
        standin::Options options;
        options.fixtures = fixtures;
        options.files = files;
        server_ = std::make_unique<standin::Server>(options);
    }
    ~LoopbackServer() override {
        // The client goes first: the server's stop waits for kept-alive connections.
        transport_.reset();
        // Stopping here, in the body, comes before any member is destroyed, which is why the
        // transport has to be dropped by hand above. That reset releases only this object's
        // reference: a copy from transport() that is still held keeps the client alive, so let go
        // of it first.
        server_->stop();
    }
    // Makes the transport only once the server is up, so a failed start leaves it null.
    bool start() {
        if (!server_->start()) return false;
        transport_ = std::make_shared<EngineHttpTransport>();
        return true;
    }

    std::string baseUrl() const override { return server_->baseUrl(); }
    int port() const override { return server_->port(); }
    void setReply(const std::string& c, const std::string& m, const std::string& text) override {
        server_->setReply(c, m, text);
    }
    void queueReply(const std::string& c, const std::string& m, const std::string& text) override {
        server_->queueReply(c, m, text);
    }
    void setFault(const std::string& c, const std::string& m, standin::FaultSpec fault) override {
        server_->setFault(c, m, fault);
    }
    void setGlobalFault(standin::FaultSpec fault) override { server_->setGlobalFault(fault); }
    void clearReplies() override { server_->clearReplies(); }
    std::vector<standin::RecordedRequest> requests() const override { return server_->requests(); }
    void clearRequests() override { server_->clearRequests(); }

    std::shared_ptr<HttpTransport> transport() const override { return transport_; }
    // Counts on the client's side, and gives 0 while there is no transport.
    size_t pending() const override { return transport_ ? transport_->client().pending() : 0; }
    bool realTime() const override { return true; }
    EngineHttpTransport* engineTransport() const override { return transport_.get(); }

private:
    std::unique_ptr<standin::Server> server_;
    std::shared_ptr<EngineHttpTransport> transport_;
};

}  // namespace

std::unique_ptr<ScenarioServer> makeInProcessServer(const std::filesystem::path& fixtures) {
    return std::make_unique<InProcessServer>(fixtures);
}

// Returns null when the server cannot start, so callers must check before use. The half-made
// server is then destroyed on return, its destructor running with a null transport.
std::unique_ptr<ScenarioServer> makeLoopbackServer(const std::filesystem::path& fixtures,
                                                   const std::filesystem::path& files) {
    auto server = std::make_unique<LoopbackServer>(fixtures, files);
    if (!server->start()) return nullptr;
    return server;
}
