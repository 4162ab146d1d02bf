// The game and chat endpoints of a chosen server. A record's address comes from a server
// list, so it is checked before it becomes part of an address the client posts to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tool/JsonRead.h"

namespace ServerEndpoint {

// Letters, digits, '.' and '-' (at most 253 bytes), or an IPv6 literal with or without brackets.
bool isSafeHost(std::string_view host);

// A port as the address writes it: empty for none (absent, or 0 or less); nullopt when the
// value is not a whole number from 1 to 65535 (a text must be plain digits).
std::optional<std::string> portText(const json& value);

// Why the record's address cannot be used; empty when it can. On channels 1300 and 1301 the
// ports are not used and so not checked.
std::string addressProblem(const json& record, int channel);

struct Endpoints {
    std::string game;  // T2_URL
    std::string chat;  // CHAR_URL
};
// The endpoints of the record for the channel; nullopt when its address is refused.
std::optional<Endpoints> build(const json& record, int channel);

// Every occurrence of `from` in text replaced by `to`.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace ServerEndpoint
