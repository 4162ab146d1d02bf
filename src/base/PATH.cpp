/*
 * Turns a module name into a relative path, finds its registration, decides whether a patched or
 * shipped data file applies, and runs the module unless its load name already has a result. Three
 * static tables carry the state: registrations keyed by relative path, and results and run counts
 * keyed by load name. Resolving runs no module, and LoadingModule builds on it. A failed load
 * stores nothing, so it can be tried again later.
 */
#include "base/PATH.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "commonData/AppData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isFile(const std::filesystem::path& p) {
    // With an error_code the check reports false for a missing or unreadable path instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// The hot-update copy of a relative path, when the writable folder holds one. The start-up
// binds PATH_FIND to that same folder, so there is one place a patch is looked for.
std::optional<std::filesystem::path> hotUpdateCopy(const std::string& relative) {
    return engine::FileUtils::instance().patchedCopy(relative);
}

}  // namespace

// Function-local statics are built on first use, so a registration made during static
// initialisation finds its table ready.
std::map<std::string, PATH::Module>& PATH::modules() {
    static std::map<std::string, Module> m;
    return m;
}
std::map<std::string, std::any>& PATH::loaded() {
    static std::map<std::string, std::any> m;
    return m;
}
std::map<std::string, int>& PATH::runs() {
    static std::map<std::string, int> m;
    return m;
}

std::string PATH::relativePath(const std::string& name) {
    std::string r = name;
    // A name that already ends in the extension keeps its dots; replacing them would turn ".mod"
    // into "/mod".
    if (!endsWith(r, kModuleExtension)) {
        std::replace(r.begin(), r.end(), '.', '/');
        r += kModuleExtension;
    }
    if (name.find("src") == std::string::npos) r = "src/" + r;
    return r;
}

void PATH::registerModule(const std::string& name, Runner run, DataFile dataFile) {
    // Assigning by key makes the last registration win. Both spellings of a name land on the same
    // entry.
    modules()[relativePath(name)] = Module{std::move(run), std::move(dataFile)};
}

bool PATH::isRegistered(const std::string& name) { return modules().count(relativePath(name)) != 0; }

std::optional<PATH::Resolved> PATH::resolve(const std::string& name) {
    Resolved out;
    out.relative = relativePath(name);
    auto it = modules().find(out.relative);
    if (it == modules().end()) {
        engine::log("LoadingModule: no module \"" + name + "\" (" + out.relative + ")");
        return std::nullopt;
    }
    const Module& module = it->second;
    // A data module is looked for under its data file's path, a code module under its own.
    const std::string probe = module.dataFile ? module.dataFile() : out.relative;
    if (auto copy = hotUpdateCopy(probe)) {
        if (module.dataFile) {
            out.hotUpdate = true;
            out.file = copy->string();
            // A patched file gets a load name of its own, so a patch that arrives after the
            // shipped file was loaded makes the next load run the module again.
            out.loadName = APP_DATA.FACILITY == 2 ? out.file : APP_DATA.PATH_CITE + probe;
            return out;
        }
        // Code is compiled in; a file of that name in the hot-update folder is never run.
        static std::set<std::string> told;
        // insert reports true only for a path not seen before, so each ignored file is logged
        // once; control then goes on to the compiled-in module.
        if (told.insert(copy->string()).second)
            engine::log("LoadingModule: ignoring " + copy->string() + ", a patch replaces data only");
    }
    // Without a patch the load name is the caller's own spelling, and results are remembered under
    // it.
    out.loadName = name;
    if (module.dataFile) {
        // When there is no shipped file either, `file` stays empty and LoadingModule refuses the
        // load.
        auto shipped = engine::FileUtils::instance().shippedCopy(probe);
        if (shipped) out.file = shipped->string();
    }
    return out;
}

const std::any* PATH::LoadingModule(const std::string& name) {
    std::optional<Resolved> where = resolve(name);
    if (!where) return nullptr;
    // Remembered results are returned before the file check, so a later load does not need the
    // file to exist any more.
    auto done = loaded().find(where->loadName);
    if (done != loaded().end()) return &done->second;
    const Module& module = modules().at(where->relative);
    if (module.dataFile && (where->file.empty() || !isFile(where->file))) {
        engine::log("LoadingModule: \"" + name + "\" has no data file " + module.dataFile());
        return nullptr;
    }
    ++runs()[where->loadName];
    std::any result = module.run ? module.run(where->file) : std::any{};
    // The result is stored only after the runner returns, so a runner must not load its own name:
    // it would run again without end. Map entries do not move when others are added, so the
    // pointer stays valid until forgetLoaded.
    return &loaded().emplace(where->loadName, std::move(result)).first->second;
}

bool PATH::isLoaded(const std::string& loadName) { return loaded().count(loadName) != 0; }

int PATH::runCount(const std::string& loadName) {
    auto it = runs().find(loadName);
    return it == runs().end() ? 0 : it->second;
}

// Pointers returned by LoadingModule dangle after this; a service whose shared_ptr was copied out
// lives on.
void PATH::forgetLoaded() {
    loaded().clear();
    runs().clear();
}
