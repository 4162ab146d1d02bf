/*
 * Reads a named JSON table from the first copy that decodes and satisfies the caller's test.
 */
#include "commonData/DataFile.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

json loadDataJson(const std::string& name, const std::function<bool(const json&)>& usable) {
    auto& files = engine::FileUtils::instance();
    for (const std::string& path : {files.fullPathForFilename(name), (files.resourceRoot() / name).string()}) {
        if (path.empty()) continue;
        std::optional<std::string> text = files.readText(path);
        if (text) {
            json doc = jsonDecode(*text);
            if (!doc.is_discarded() && usable(doc)) return doc;
        }
        engine::log("data file " + name + ": nothing usable in " + path);
    }
    // Callers can tell this apart from real data with is_discarded(), since an accepted document
    // is never discarded.
    return json(json::value_t::discarded);
}
