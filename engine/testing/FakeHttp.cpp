/*
 * Answers posted requests from scripted replies instead of a network. A post is split into its
 * address, query and body fields, an answer is picked at once from the tables set beforehand, the
 * request is logged, and the delivery is queued on the main loop. The callback waits under its id
 * until then, so a test must let the main loop run before it looks for a result. The picked answer
 * travels with the queued delivery, so later changes to the tables leave it alone.
 */
#include "engine/testing/FakeHttp.h"

#include "engine/base/MainLoop.h"

namespace engine {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' is decoded only when two hex digits follow: "%41" gives 4 * 16 + 1 = 65, the letter A,
// while "5%" and "%zz" pass through unchanged.
std::string decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

std::map<std::string, std::string> parseFormFields(std::string_view text) {
    std::map<std::string, std::string> out;
    size_t pos = 0;
    // The bound includes the end of the text, and pos = amp + 1 steps past it after the last
    // field. Empty fields are skipped and a repeated name keeps its last value: "a=1&&a=2" gives
    // one entry, a = 2.
    while (pos <= text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) amp = text.size();
        std::string_view pair = text.substr(pos, amp - pos);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            if (eq == std::string_view::npos) out[decode(pair)] = "";
            else out[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
        }
        pos = amp + 1;
    }
    return out;
}

FakeHttp::FakeHttp() : self_(std::make_shared<FakeHttp*>(this)) {}

FakeHttp::~FakeHttp() = default;

int FakeHttp::post(const std::string& url, const std::string& body, HttpClient::Callback callback) {
    Request r;
    r.url = url;
    r.body = body;
    size_t scheme = url.find("://");
    size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    r.target = slash == std::string::npos ? "/" : url.substr(slash);
    size_t q = r.target.find('?');
    r.path = r.target.substr(0, q);
    if (q != std::string::npos) r.query = parseFormFields(std::string_view(r.target).substr(q + 1));
    r.form = parseFormFields(body);
    for (const auto* fields : {&r.query, &r.form}) {
        if (r.c.empty())
            if (auto it = fields->find("c"); it != fields->end()) r.c = it->second;
        if (r.m.empty())
            if (auto it = fields->find("m"); it != fields->end()) r.m = it->second;
    }
    Answer answer = choose(r);
    log_.push_back(std::move(r));

    int id = nextId_++;
    inFlight_[id] = std::move(callback);
    // A held answer queues nothing, so its callback stays in the in-flight map and goes on
    // counting as pending.
    if (answer.kind != Answer::Kind::Held) {
        std::weak_ptr<FakeHttp*> self = self_;
        postToMainLoop([self, id, answer] {
            if (auto fake = self.lock()) (*fake)->deliver(id, answer);
        });
    }
    return id;
}

FakeHttp::Answer FakeHttp::choose(const Request& r) {
    Key key{r.c, r.m};
    if (auto it = faults_.find(key); it != faults_.end()) return it->second;
    if (faultForAll_) return *faultForAll_;
    if (auto it = queues_.find(key); it != queues_.end() && !it->second.empty()) {
        // A queued answer is used up by one request; once the queue is empty, the standing reply
        // is reached again.
        Answer a = std::move(it->second.front());
        it->second.pop_front();
        return a;
    }
    if (auto it = replies_.find(key); it != replies_.end()) return it->second;
    if (default_)
        if (auto a = default_(r.c, r.m)) return *a;
    return Answer::withStatus(404, "no reply for c=" + r.c + " m=" + r.m);
}

void FakeHttp::deliver(int id, const Answer& answer) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    // The callback leaves the map before it runs, so it may post again and pending() no longer
    // counts this request.
    HttpClient::Callback callback = std::move(it->second);
    inFlight_.erase(it);
    if (!callback) return;
    // The same result the real client gives for what came over the wire.
    HttpResult res;
    if (answer.kind == Answer::Kind::TransportFailure) {
        res.error = "Couldn't connect to server (curl 7)";
    } else {
        res.status = answer.status;
        res.body = answer.body;
        // Success needs both status 200 and a body. A reply with another status still hands over
        // that status and its body beside the error text.
        if (res.status != 200) res.error = "HTTP " + std::to_string(res.status);
        else if (res.body.empty()) res.error = "empty reply";
        else res.ok = true;
    }
    callback(res);
}

void FakeHttp::setReply(const std::string& c, const std::string& m, Answer answer) { replies_[{c, m}] = std::move(answer); }

void FakeHttp::queueReply(const std::string& c, const std::string& m, Answer answer) {
    queues_[{c, m}].push_back(std::move(answer));
}

void FakeHttp::setFault(const std::string& c, const std::string& m, std::optional<Answer> answer) {
    if (answer) faults_[{c, m}] = std::move(*answer);
    else faults_.erase({c, m});
}

void FakeHttp::setFaultForAll(std::optional<Answer> answer) { faultForAll_ = std::move(answer); }

void FakeHttp::clearReplies() {
    replies_.clear();
    faults_.clear();
    queues_.clear();
    faultForAll_.reset();
}

std::vector<FakeHttp::Request> FakeHttp::requestsFor(const std::string& c, const std::string& m) const {
    std::vector<Request> out;
    for (const auto& r : log_)
        if (r.c == c && r.m == m) out.push_back(r);
    return out;
}

std::optional<FakeHttp::Request> FakeHttp::lastRequest() const {
    if (log_.empty()) return std::nullopt;
    return log_.back();
}

}  // namespace engine
