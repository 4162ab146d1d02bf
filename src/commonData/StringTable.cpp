/*
 * Loads the text table of one language and answers lookups in it. Loading runs from load through
 * loadFile to loadText, which replaces table_ as a whole; lookups go through get or has, which
 * load the table first if no attempt was made yet. The typed readers build on get and turn a value
 * of the wrong kind into a marker, or into 0 or an empty text for size and TYPE.
 */
#include "commonData/StringTable.h"

#include "commonData/AppData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

StringTable STRING;

namespace {

// get and element return references, so the null they hand out has to outlive the call.
const nlohmann::json& nullJson() {
    static const nlohmann::json n;
    return n;
}

// The platform's lookup, so a patched copy in the writable folder wins over the shipped file.
std::string defaultLocate(const std::string& rel) {
    auto& files = engine::FileUtils::instance();
    std::string found = files.resourcePath(rel);
    // Missing: the shipped path, so the log line names the file that should be there.
    return found.empty() ? (files.resourceRoot() / rel).string() : found;
}

// Index i (from 1) of a list, or null.
const nlohmann::json& element(const nlohmann::json& list, int i) {
    // A value that is no list gives null here too, which lets calls be nested: a missing group
    // simply makes its entry missing.
    if (!list.is_array() || i < 1 || static_cast<size_t>(i) > list.size()) return nullJson();
    return list[static_cast<size_t>(i - 1)];
}

}  // namespace

bool StringTable::load() {
    std::string lang = APP_DATA.LANG.empty() ? "zh-cn" : APP_DATA.LANG;
    std::string rel = "text/" + lang + ".json";
    std::string path = locator_ ? locator_(rel) : defaultLocate(rel);
    // A locator may answer with an empty path to leave the search to the default lookup.
    if (path.empty()) path = defaultLocate(rel);
    return loadFile(path);
}

bool StringTable::loadFile(const std::string& path) {
    // Set before the read, so a file that cannot be read is not tried again at every lookup. An
    // explicit load still tries again.
    tried_ = true;
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) {
        engine::log("STRING: cannot read " + path);
        // An earlier table is dropped as well: after a failed change of language the texts show
        // their keys, not the old language.
        table_ = nlohmann::json::object();
        loaded_ = false;
        return false;
    }
    return loadText(*text, path);
}

bool StringTable::loadText(const std::string& jsonText, const std::string& origin) {
    tried_ = true;
    // With exceptions switched off, a syntax error yields a discarded value. That is not an object
    // either, so the one test below catches both cases.
    nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (!parsed.is_object()) {
        engine::log("STRING: " + origin + " is not a JSON object; texts show their keys");
        table_ = nlohmann::json::object();
        loaded_ = false;
        return false;
    }
    // References that get returned before this point are no longer valid.
    table_ = std::move(parsed);
    loaded_ = true;
    return true;
}

void StringTable::ensureLoaded() const {
    if (tried_) return;
    // A lookup before the start-up loaded the table (a test, an early dialog) loads it then.
    const_cast<StringTable*>(this)->load();
}

std::string StringTable::missing(const std::string& what) const {
    engine::logOnce("STRING:" + what, "STRING: no text for " + what);
    return marker(what);
}

const nlohmann::json& StringTable::get(std::string_view key) const {
    ensureLoaded();
    auto it = table_.find(std::string(key));
    if (it == table_.end()) return nullJson();
    return *it;
}

// Tells whether the key exists, whatever its value: a key holding null is present here, yet text
// shows its marker.
bool StringTable::has(std::string_view key) const {
    ensureLoaded();
    return table_.contains(std::string(key));
}

std::string StringTable::text(std::string_view key) const {
    const nlohmann::json& v = get(key);
    if (v.is_string()) return v.get<std::string>();
    return missing(std::string(key));
}

std::string StringTable::text(std::string_view key, int index) const {
    const nlohmann::json& v = element(get(key), index);
    if (v.is_string()) return v.get<std::string>();
    return missing(std::string(key) + "." + std::to_string(index));
}

std::string StringTable::text(std::string_view key, std::string_view field) const {
    const nlohmann::json& rec = get(key);
    if (rec.is_object()) {
        auto it = rec.find(std::string(field));
        if (it != rec.end() && it->is_string()) return it->get<std::string>();
    }
    return missing(std::string(key) + "." + std::string(field));
}

// The marker carries the whole path, so entry 5 of group 2 under a key K shows as [K.2.5] when it
// is missing.
std::string StringTable::text(std::string_view key, int group, int entry) const {
    const nlohmann::json& v = element(element(get(key), group), entry);
    if (v.is_string()) return v.get<std::string>();
    return missing(std::string(key) + "." + std::to_string(group) + "." + std::to_string(entry));
}

size_t StringTable::size(std::string_view key) const {
    const nlohmann::json& v = get(key);
    return v.is_array() ? v.size() : 0;
}

// Does not go through missing, because an empty answer has a meaning of its own here and needs no
// log line.
std::string StringTable::TYPE() const {
    const nlohmann::json& v = get("TYPE");
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Inserted arguments are not scanned again, so a "%s" inside one stays as it is. With too few
// arguments the remaining "%s" are kept: "%s x %s" filled with "a" gives "a x %s". Surplus
// arguments are ignored.
std::string StringTable::fill(const std::string& format, std::initializer_list<std::string> args) {
    std::string out;
    auto arg = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
