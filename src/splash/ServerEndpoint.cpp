/*
 * Turns a server record into the game and chat addresses the client posts to. The host and, on
 * channels that use them, both ports are checked first, and build composes addresses only when
 * addressProblem finds nothing. The functions keep no state, so the result depends only on the
 * record and the channel.
 */
#include "splash/ServerEndpoint.h"

#include <arpa/inet.h>

#include <cmath>

namespace ServerEndpoint {

namespace {
constexpr size_t kMaxHostBytes = 253;

bool portsUnused(int channel) { return channel == 1300 || channel == 1301; }

bool isIpv6(std::string_view text) {
    if (text.empty() || text.size() > 45) return false;
    // inet_pton needs a null-terminated string, which a string_view does not guarantee, hence the
    // copy.
    std::string s(text);
    in6_addr out{};
    return inet_pton(AF_INET6, s.c_str(), &out) == 1;
}

// The host as the address writes it: an IPv6 literal in brackets.
std::string hostText(const std::string& host) {
    // A bare IPv6 literal such as ::1 becomes [::1]; without brackets its colons could not be told
    // from the one before the port.
    if (host.find(':') != std::string::npos && host.front() != '[') return "[" + host + "]";
    return host;
}
}  // namespace

bool isSafeHost(std::string_view host) {
    // Must come first, since front and back on an empty view are undefined.
    if (host.empty()) return false;
    if (host.front() == '[' && host.back() == ']' && host.size() > 2) return isIpv6(host.substr(1, host.size() - 2));
    if (host.find(':') != std::string_view::npos) return isIpv6(host);
    if (host.size() > kMaxHostBytes) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

// Three results must be kept apart: a port, empty text for no port, and nullopt for a refused
// value. The text "080" stays "080", the number 80 gives "80", 0 gives empty text, and 70000 or
// 80.5 is refused.
std::optional<std::string> portText(const json& value) {
    if (value.is_null()) return std::string();
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.empty()) return std::string();
        bool digits = true;
        for (char c : s) digits = digits && c >= '0' && c <= '9';
        if (!digits) {
            // "-1" and the like mean no port; any other text is refused. 0.5 marks "no number".
            const double n = jsonToNum(value, 0.5);
            if (std::floor(n) == n && n <= 0) return std::string();
            return std::nullopt;
        }
        // Written as it came, but only once it reads as a port. Digits too many to read as a
        // number (-1) are out of range, not "no port".
        const double n = jsonToNum(value, -1);
        if (n < 0) return std::nullopt;
        if (n == 0) return std::string();
        if (n > 65535) return std::nullopt;
        return s;
    }
    if (value.is_number()) {
        const double n = value.get<double>();
        // Infinity and NaN are refused here, so the conversion to an integer below only sees whole
        // numbers from 1 to 65535.
        if (!std::isfinite(n) || std::floor(n) != n) return std::nullopt;
        if (n <= 0) return std::string();
        if (n > 65535) return std::nullopt;
        return std::to_string(static_cast<long long>(n));
    }
    return std::nullopt;
}

std::string addressProblem(const json& record, int channel) {
    const json& addr = jsonGet(record, "addr");
    if (!addr.is_string() || !isSafeHost(addr.get_ref<const std::string&>())) return "host";
    if (portsUnused(channel)) return {};
    if (!portText(jsonGet(record, "gameport"))) return "gameport";
    if (!portText(jsonGet(record, "chatport"))) return "chatport";
    return {};
}

std::optional<Endpoints> build(const json& record, int channel) {
    if (!addressProblem(record, channel).empty()) return std::nullopt;
    const std::string host = hostText(jsonStr(record, "addr"));
    Endpoints out;
    if (portsUnused(channel)) {
        out.game = "http://" + host + "/index.php?";
        // The replacement runs over the whole address, so a host named game1 becomes chat1; a host
        // without "game" gives two equal addresses.
        out.chat = replaceAll(out.game, "game", "chat");
        return out;
    }
    auto withPort = [&](const std::string& port) {
        return "http://" + host + (port.empty() ? "" : ":" + port) + "/index.php?";
    };
    // Dereferencing is allowed because addressProblem has already found both ports readable on
    // this path.
    out.game = withPort(*portText(jsonGet(record, "gameport")));
    out.chat = withPort(*portText(jsonGet(record, "chatport")));
    return out;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop would never end.
    if (from.empty()) return text;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues after the inserted text, so a replacement containing the search text is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa".
        at += to.size();
    }
    return text;
}

}  // namespace ServerEndpoint
