/*
 * Runs an HTTP or HTTPS server on the loopback address that answers a game client's requests with
 * canned replies and keeps a log of them. A request is identified by its c and m query fields;
 * after any fault, its reply comes from the queue, then from the text set in code, then from the
 * fixture folders. Tests change replies and faults from their own thread while pool threads
 * answer, so both sides meet under one mutex. Roles made through the server are remembered and
 * written into later player records. start() binds before it launches the listener thread, and
 * stop() wakes stalled handlers before joining it.
 */
#include "StandinServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "common/FixtureReplies.h"
#include "engine/testing/FakeHttp.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace standin {
namespace {

using Key = std::pair<std::string, std::string>;

}  // namespace

std::map<std::string, std::string> parseFields(const std::string& text) { return engine::parseFormFields(text); }

struct Server::Impl {
    Options options;
    // Held by pointer because the constructor chooses between the plain server and its SSL
    // subclass.
    std::unique_ptr<httplib::Server> server;
    httplib::Server& svr() { return *server; }
    std::thread listener;
    int port = 0;

    // Guards the members below and options.files. options.fixtures is read without it, since
    // nothing changes it after construction.
    mutable std::mutex mu;
    std::condition_variable stopping;
    bool stopRequested = false;
    std::map<Key, std::string> replies;
    // Each queued text is served once and comes before the lasting one in replies.
    std::map<Key, std::deque<std::string>> queues;
    std::map<Key, FaultSpec> faults;
    FaultSpec globalFault;
    std::vector<RecordedRequest> log;
    // The role each account made here, by uid: its name and gender ("sex" 1 or 2).
    struct Role {
        std::string name, sex;
    };
    // clearReplies() and clearRequests() leave the roles in place; a registration that hands out
    // the same uid removes one.
    std::map<std::string, Role> roles;

    // Null means the field is absent; a field sent empty gives a pointer to an empty string. The
    // pointer is into the map, so it must not outlive it.
    static const std::string* field(const std::map<std::string, std::string>& fields, const char* name) {
        auto it = fields.find(name);
        return it == fields.end() ? nullptr : &it->second;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = req.body;
        // The query is parsed from the raw target to keep its fields apart from the form's, which
        // are ranked differently below. A target ending in ?c=member&m=index gives c "member" and
        // m "index"; an absent field stays empty.
        size_t q = req.target.find('?');
        if (q != std::string::npos) r.query = parseFields(req.target.substr(q + 1));
        std::string type = req.get_header_value("Content-Type");
        // A body without a Content-Type is treated as a form. With any other type the form stays
        // empty, but the raw body is still recorded.
        if (!req.body.empty() && (type.empty() || type.find("x-www-form-urlencoded") != std::string::npos))
            r.form = parseFields(req.body);
        if (auto it = r.query.find("c"); it != r.query.end()) r.c = it->second;
        if (auto it = r.query.find("m"); it != r.query.end()) r.m = it->second;
        Key key{r.c, r.m};

        FaultSpec fault;
        std::optional<std::string> reply;
        {
            // Everything needed is copied in this short block, so file reads and answers do not
            // hold up other requests. Logging comes first, so requests that meet a fault are
            // recorded too.
            std::lock_guard<std::mutex> lock(mu);
            log.push_back(r);
            fault = globalFault;
            // An endpoint's own fault outranks the global one. An entry of kind None does not
            // exempt the endpoint: the global fault still applies.
            if (auto it = faults.find(key); it != faults.end() && it->second.kind != Fault::None) fault = it->second;
            // With A and B queued and C set, four requests draw A, B, C, C. The queue moves on
            // even when a fault then replaces the answer.
            if (auto it = queues.find(key); it != queues.end() && !it->second.empty()) {
                reply = it->second.front();
                it->second.pop_front();
            } else if (auto rit = replies.find(key); rit != replies.end()) {
                reply = rit->second;
            }
        }
        std::cerr << "[standin] " << r.method << " " << r.target << "\n";

        // Faults that return here skip rememberRole, so a failed registration or role choice
        // changes no role. A stall only delays the normal answer.
        switch (fault.kind) {
            case Fault::HttpError:
                res.status = fault.status;
                res.set_content("stand-in fault " + std::to_string(fault.status), "text/plain");
                return;
            case Fault::EmptyBody:
                res.status = 200;
                return;
            case Fault::NullText:
                res.set_content("null", "application/json");
                return;
            case Fault::NotJson:
                res.set_content("<html>not json</html>", "text/html");
                return;
            case Fault::Stall: {
                // Keeps the delay within 0 to 60 seconds: 90 becomes 60 and -5 becomes 0.
                int secs = std::clamp(fault.stallSeconds, 0, 60);
                std::unique_lock<std::mutex> lock(mu);
                // Waiting releases the mutex, so other requests carry on, and stop() can end the
                // wait early. The case's braces matter: the lock must be gone before rememberRole
                // takes the same mutex.
                stopping.wait_for(lock, std::chrono::seconds(secs), [this] { return stopRequested; });
                break;
            }
            case Fault::None: break;
        }

        const std::optional<Role> role = rememberRole(r, reply);
        // A second account of the sample world answers from accounts/<account or uid>/ where
        // that folder holds the reply; everyone else gets the common one. In each folder a reply
        // named by request fields (<c>/<m>/l=1,s=1,a=2.json) wins over <c>/<m>.json: the form's
        // field first, then the query's. Once an account has made its role, its record is the
        // one for the gender it chose.
        auto requestField = [&r, &role](const std::string& name) -> const std::string* {
            // The remembered gender is used only when the request itself sends no "sex" field.
            if (const std::string* v = field(r.form, name.c_str())) return v;
            if (const std::string* v = field(r.query, name.c_str())) return v;
            return role && name == "sex" ? &role->sex : nullptr;
        };
        // The first of these names whose folder yields a reply wins. A name must pass plainName
        // before it becomes part of a path, and a reply set in code skips the folders altogether.
        for (const std::string* who : {field(r.form, "u"), field(r.query, "token_uid"), field(r.form, "uid")})
            if (!reply && who && fixtures::plainName(*who)) {
                const fs::path account = options.fixtures / "accounts" / *who;
                reply = fixtures::replyFor(account, r.c, r.m, requestField);
            }
        if (!reply) reply = fixtures::replyFor(options.fixtures, r.c, r.m, requestField);
        if (reply && role) reply = withRole(*reply, *role);
        if (!reply) {
            res.status = 404;
            res.set_content("no reply for c=" + r.c + " m=" + r.m, "text/plain");
            return;
        }
        res.set_content(*reply, "application/json; charset=utf-8");
    }

    // A registration hands out an account without a role, so it forgets the role made before
    // under the uid it gives; making a role remembers it. The role of the request's account,
    // for the player-record replies; none for every other request or a reply set in code.
    std::optional<Role> rememberRole(const RecordedRequest& r, const std::optional<std::string>& setReply) {
        // Takes the mutex itself, so the caller must not hold it.
        std::lock_guard<std::mutex> lock(mu);
        if (r.c == "register" && r.m == "reg") {
            if (auto text = setReply ? setReply : fixtures::replyFor(options.fixtures, r.c, r.m)) {
                // Parsing with exceptions off turns malformed text into a value that is not an
                // object, so no role is forgotten.
                const auto given = nlohmann::json::parse(*text, nullptr, false);
                if (given.is_object() && given.contains("uid")) {
                    const auto& uid = given["uid"];
                    // A string uid is taken without quotes, since dump() would add them and miss
                    // the key; the number 1001 dumps as 1001 and matches.
                    roles.erase(uid.is_string() ? uid.get<std::string>() : uid.dump());
                }
            }
            return std::nullopt;
        }
        const std::string* uid = field(r.query, "token_uid");
        if (!uid || r.c != "member") return std::nullopt;
        if (r.m == "select_role") {
            const std::string* name = field(r.form, "name");
            const std::string* sex = field(r.form, "sex");
            // Only "1" and "2" are stored, which is why withRole can convert the text to a number
            // without a check. A later choice replaces the earlier one.
            if (name && sex && (*sex == "1" || *sex == "2")) roles[*uid] = {*name, *sex};
            return std::nullopt;
        }
        if (r.m != "index" || setReply) return std::nullopt;
        auto it = roles.find(*uid);
        if (it == roles.end()) return std::nullopt;
        return it->second;
    }

    // Text that is not a JSON object with status 1 comes back unchanged. For a role named "b" with
    // sex "2", the record's nickname becomes "b" and its gender the number 2.
    static std::string withRole(const std::string& text, const Role& role) {
        auto record = nlohmann::json::parse(text, nullptr, false);
        if (!record.is_object() || record.value("status", 0) != 1) return text;
        record["nickname"] = role.name;
        record["gender"] = std::stoi(role.sex);
        return record.dump();
    }

    // File requests are logged with empty c and m, so they count in requestCount(). Faults and set
    // replies do not apply to them.
    void serveFile(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        fs::path dir;
        {
            std::lock_guard<std::mutex> lock(mu);
            log.push_back(r);
            dir = options.files;
        }
        std::string name = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
        fs::path rel(name);
        // An absolute name or one with a ".." part gets the same 404 as a missing file: a/b.png is
        // looked up, a/../b.png is not.
        bool safe = !dir.empty() && !name.empty() && rel.is_relative() &&
                    std::none_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; });
        std::optional<std::string> bytes;
        if (safe) bytes = fixtures::readFile(dir / rel);
        if (!bytes) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
            return;
        }
        res.set_content(std::move(*bytes), "application/octet-stream");
    }
};

Server::Server(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    if (!impl_->options.certFile.empty() && !impl_->options.keyFile.empty())
        impl_->server = std::make_unique<httplib::SSLServer>(impl_->options.certFile.c_str(),
                                                             impl_->options.keyFile.c_str());
    else
        impl_->server = std::make_unique<httplib::Server>();
    // Four threads is the floor: asking for 2 gives 4, asking for 16 gives 16.
    int threads = std::max(4, impl_->options.threads);
    // The default pool is one thread per core and a burst of requests queues behind it.
    impl_->svr().new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // An idle kept-alive connection occupies a pool thread, so it is dropped after one second.
    impl_->svr().set_keep_alive_timeout(1);
    // httplib tries handlers in the order they were added, so this one must come before the
    // catch-all Get below.
    impl_->svr().Get("/files/(.*)", [this](const httplib::Request& q, httplib::Response& s) { impl_->serveFile(q, s); });
    auto any = [this](const httplib::Request& q, httplib::Response& s) { impl_->handle(q, s); };
    impl_->svr().Post(".*", any);
    impl_->svr().Get(".*", any);
}

// Destroying a thread that is still joinable would terminate the process, and the handlers use
// impl_.
Server::~Server() { stop(); }

// A second call while the listener exists returns true and keeps the current port, whatever port
// is asked for. Binding happens on the caller's thread, so a port that cannot be bound is reported
// as false.
bool Server::start(int port) {
    if (impl_->listener.joinable()) return true;
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        // Without this reset, stalls after a restart would end at once.
        impl_->stopRequested = false;
    }
    if (port == 0) {
        impl_->port = impl_->svr().bind_to_any_port("127.0.0.1");
        if (impl_->port <= 0) return false;
    } else {
        if (!impl_->svr().bind_to_port("127.0.0.1", port)) return false;
        impl_->port = port;
    }
    impl_->listener = std::thread([this] { impl_->svr().listen_after_bind(); });
    // stop() only takes effect once the accept loop runs: wait for it.
    for (int i = 0; i < 2000 && !impl_->svr().is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The flag is set under the mutex before the wake-up, so a stalled handler cannot miss it;
// otherwise the join could wait out a stall of up to 60 seconds. Calling it again is harmless.
void Server::stop() {
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        impl_->stopRequested = true;
    }
    impl_->stopping.notify_all();
    impl_->svr().stop();
    if (impl_->listener.joinable()) impl_->listener.join();
}

int Server::port() const { return impl_->port; }
std::string Server::baseUrl() const {
    // Must stay the same test as in the constructor, or the scheme would not match the server that
    // was built.
    bool tls = !impl_->options.certFile.empty() && !impl_->options.keyFile.empty();
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port) + "/";
}
std::string Server::fileUrl(const std::string& name) const { return baseUrl() + "files/" + name; }

void Server::setReply(const std::string& c, const std::string& m, const std::string& text) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->replies[{c, m}] = text;
}

void Server::queueReply(const std::string& c, const std::string& m, const std::string& text) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->queues[{c, m}].push_back(text);
}

// Replaces the endpoint's earlier fault and lasts until it is changed or clearReplies() is called.
void Server::setFault(const std::string& c, const std::string& m, FaultSpec fault) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->faults[{c, m}] = fault;
}

void Server::setGlobalFault(FaultSpec fault) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->globalFault = fault;
}

// Works while the server runs: serveFile copies the folder for each request, so the next one uses
// the new folder.
void Server::setFilesDir(const fs::path& dir) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->options.files = dir;
}

// The request log, the remembered roles and the files folder are kept.
void Server::clearReplies() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->replies.clear();
    impl_->queues.clear();
    impl_->faults.clear();
    impl_->globalFault = {};
}

// Returns a copy, so a test can walk through it while further requests are being logged.
std::vector<RecordedRequest> Server::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->log;
}

std::vector<RecordedRequest> Server::requestsFor(const std::string& c, const std::string& m) const {
    std::vector<RecordedRequest> out;
    // requests() does the locking; taking the mutex here as well would deadlock, since it is not
    // recursive.
    for (auto& r : requests())
        if (r.c == c && r.m == m) out.push_back(r);
    return out;
}

std::optional<RecordedRequest> Server::lastRequest() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (impl_->log.empty()) return std::nullopt;
    return impl_->log.back();
}

size_t Server::requestCount() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->log.size();
}

void Server::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->log.clear();
}

}  // namespace standin
