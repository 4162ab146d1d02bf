/*
 * Loads the catalogue file and builds one request record per row, filled with the common fields.
 * get() hands these records out by reference, so what a caller sets on one stays for later
 * requests. An unknown key yields a single shared record marked invalid, which HttpManager::send()
 * refuses.
 */
#include "net/HttpMessage.h"

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Where the catalogue lives: a data file, so a patch can correct a controller or a method.
constexpr const char* kCatalogueFile = "data/catalogue.json";

std::vector<CatalogueEntry> loadTable() {
    std::vector<CatalogueEntry> out;
    auto& files = engine::FileUtils::instance();
    // A patched copy first; a damaged one falls back to the shipped file.
    json doc;
    // The first path whose file has a "rows" object wins. If neither has one, the catalogue is
    // empty and every key is unknown.
    for (const std::string& path : {files.fullPathForFilename(kCatalogueFile),
                                    (files.resourceRoot() / kCatalogueFile).string()}) {
        if (path.empty()) continue;
        const std::optional<std::string> text = engine::readFile(path);
        // Parsing without exceptions turns damaged text into a discarded value, so the loop can
        // try the next path.
        doc = text ? json::parse(*text, nullptr, false) : json();
        if (jsonGet(doc, "rows").is_object()) break;
        engine::log("HttpMessage: no catalogue in " + path);
    }
    const json& rows = jsonGet(doc, "rows");
    if (!rows.is_object()) return out;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        // A row is a list: ["a", "b"] gives controller "a" and method "b".
        std::string c = jsonToStr(jsonGet(it.value(), size_t(0)));
        std::string m = jsonToStr(jsonGet(it.value(), size_t(1)));
        if (c.empty() || m.empty()) {
            engine::log("HttpMessage: catalogue row \"" + it.key() + "\" has no controller or method");
            continue;
        }
        out.push_back({it.key(), c, m});
    }
    return out;
}

}  // namespace

HttpMessage::HttpMessage(const AppData& config, const GameData& session) {
    for (const CatalogueEntry& e : loadTable()) {
        RequestRecord row(e.key, e.c, e.m);
        row.set("v", 0);
        row.set("lang", config.LANG);
        row.set("channel", config.CHANNEL);
        row.set("mac", session.MAC);
        rows_.emplace(e.key, std::move(row));
    }
    unknown_.valid_ = false;
}

RequestRecord& HttpMessage::get(std::string_view key) {
    auto it = rows_.find(key);
    if (it == rows_.end()) {
        engine::log("HttpMessage: no catalogue row for key \"" + std::string(key) + "\"");
        // Rebuilt on each miss, so a reference from an earlier miss now shows the latest key. A
        // new record starts out valid and must be marked again.
        unknown_ = RequestRecord(std::string(key), "", "");
        unknown_.valid_ = false;
        return unknown_;
    }
    it->second.set("platform", "android");
    return it->second;
}
