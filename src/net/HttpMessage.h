// HttpMessage: the message catalogue. One row per request key naming the server's controller
// and method (read from the catalogue data file), built once with the common fields and kept
// for the whole run.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/RequestRecord.h"

struct AppData;
struct GameData;

struct CatalogueEntry {
    std::string key;
    std::string c;
    std::string m;
};

class HttpMessage {
public:
    // Builds every row: `lang` and `channel` from the configuration, `mac` from the session
    // (held raw; the transport encodes it), `v` 0. The session fields are written by each send.
    HttpMessage(const AppData& config, const GameData& session);

    // The catalogue's own row (not a copy), after writing `platform` on it. An unknown key is
    // a programming error: it is logged and gets a row that the transport refuses to send.
    RequestRecord& get(std::string_view key);

    bool hasRow(std::string_view key) const { return rows_.count(std::string(key)) != 0; }
    size_t size() const { return rows_.size(); }

private:
    std::map<std::string, RequestRecord, std::less<>> rows_;
    RequestRecord unknown_;
};
