/*
 * Finds files below a writable folder and the shipped install folder, and reads them whole.
 * Lookups try the writable folder first, so a patched file hides the shipped one, and relative
 * names pass through the join helpers, which refuse paths that leave their base. The general
 * lookup also walks the search and resolution folders, while the resource lookup goes straight to
 * the two res folders. Changing the folders bumps a global generation counter, by which callers
 * can tell that remembered misses are stale.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

fs::path executableDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return fs::current_path();
    // readlink does not terminate its result; one byte of the buffer was held back for this.
    buf[n] = 0;
    return fs::path(buf).parent_path();
}

// The environment variable wins without a check that the folder exists. Otherwise the search
// climbs: for /opt/game/bin/app it tries /opt/game/bin/res, /opt/game/res, /opt/res and /res.
fs::path findResourceRoot() {
    if (const char* env = std::getenv("HG_RES_DIR"); env && *env) return fs::path(env);
    std::error_code ec;
    for (fs::path dir = executableDir(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "res", ec)) return dir / "res";
        // The parent of the root is the root itself, so without this the loop would not end.
        if (dir == dir.root_path()) break;
    }
#ifdef HG_RECORDED_RES_DIR
    if (fs::is_directory(HG_RECORDED_RES_DIR, ec)) return fs::path(HG_RECORDED_RES_DIR);
#endif
    return executableDir() / "res";
}

// A function-local static is built on first use, so the name is ready even for callers that run
// during static initialization. setAppName writes through the returned reference.
std::string& appNameSlot() {
#ifdef HG_RECORDED_APP_NAME
    static std::string name = HG_RECORDED_APP_NAME;
#else
    static std::string name = "app";
#endif
    return name;
}

// Variables that are set but empty count as unset; the temporary folder is the last resort.
fs::path defaultWritable() {
    const std::string& name = appNameSlot();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / name;
    return fs::temp_directory_path() / name;
}

// "res/a/b" and "a/b" name the same resource.
std::string withoutResPrefix(const std::string& name) {
    // Strips one prefix only: "res/res/a" becomes "res/a".
    return name.rfind("res/", 0) == 0 ? name.substr(4) : name;
}

bool isFile(const fs::path& p) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Lexically normal form after resolving the part of the path that exists (links included).
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) return p.lexically_normal();
    // Accepts paths whose tail does not exist yet, so a file about to be created can be checked
    // too.
    fs::path r = fs::weakly_canonical(abs, ec);
    if (ec) return abs.lexically_normal();
    return r.lexically_normal();
}

// The relative part of a join when it can stay inside its base: not absolute, no "..".
std::optional<fs::path> relativePart(const std::string& relative) {
    // System calls stop at a NUL, so the path opened would differ from the one checked.
    if (relative.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Compares whole components: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel;
}

// safeJoin for a file that must exist. Most names asked for are in none of the folders looked
// in, and resolving links walks the whole path: the one lookup goes first.
std::optional<fs::path> joinedFile(const fs::path& base, const std::string& relative) {
    auto rel = relativePart(relative);
    if (!rel) return std::nullopt;
    fs::path joined = base / *rel;
    // isFile follows links, so isInside is still needed to refuse a link that leads out of base.
    if (!isFile(joined) || !isInside(base, joined)) return std::nullopt;
    return joined;
}

}  // namespace

std::optional<std::string> readFile(const fs::path& p) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    // Sized as the file says, so it is read in one go (a stream copied a character at a time is
    // many times slower); in growing blocks past that, should it have grown.
    size_t block = size_t(1) << 16;
    struct stat st {};
    // The extra byte lets one read prove the end: a 100-byte file gets a block of 101, the read
    // returns 100, and the loop stops. Pipes and other non-regular files start at 64 KiB.
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) block = size_t(st.st_size) + 1;
    std::string s;
    size_t used = 0;
    // Blocks double up to 16 MiB; used marks where the next read continues.
    for (;; block = std::min(block * 2, size_t(1) << 24)) {
        s.resize(used + block);
        const size_t n = std::fread(s.data() + used, 1, block, f);
        used += n;
        if (n < block) break;
    }
    // Must be asked before fclose, since a short read may be an error rather than the end.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    s.resize(used);
    return s;
}

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() { reset(); }

namespace {
// Bumped from the unpacking thread too.
std::atomic<uint64_t> lookupGeneration{1};
}  // namespace

uint64_t FileUtils::generation() { return lookupGeneration.load(); }
// The counter is atomic, so bumps from two threads at once are both counted.
void FileUtils::filesChanged() { ++lookupGeneration; }

// Restores the folders but leaves the app name as it was set.
void FileUtils::reset() {
    resRoot_ = findResourceRoot();
    writable_.clear();
    // The one empty entry stands for the base itself; with no entries at all, fullPathForFilename
    // would find no relative name.
    searchPaths_ = {""};
    resolutionFolders_.clear();
    filesChanged();
}

void FileUtils::setResourceRoot(const fs::path& res) {
    resRoot_ = res;
    filesChanged();
}

void FileUtils::setAppName(const std::string& name) {
    // An empty name would make the whole data folder the app's own.
    if (!name.empty()) appNameSlot() = name;
}

const std::string& FileUtils::appName() { return appNameSlot(); }

// Neither creates the folder nor stores the default, so const lookups leave the disk alone and
// follow a later setAppName until writablePath() fixes the folder.
fs::path FileUtils::writableOrDefault() const { return writable_.empty() ? defaultWritable() : writable_; }

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(folder);
    filesChanged();
}
void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    searchPaths_ = std::move(folders);
    filesChanged();
}
void FileUtils::addResolutionFolder(const std::string& folder) {
    resolutionFolders_.push_back(folder);
    filesChanged();
}
void FileUtils::setResolutionFolders(std::vector<std::string> folders) {
    resolutionFolders_ = std::move(folders);
    filesChanged();
}

// The first call stores the default, so a later setAppName no longer moves it. The folder is
// checked on every call and made again if it was deleted; when that fails, the path is returned
// all the same.
const fs::path& FileUtils::writablePath() {
    if (writable_.empty()) writable_ = defaultWritable();
    std::error_code ec;
    if (!fs::is_directory(writable_, ec)) {
        fs::create_directories(writable_, ec);
        if (ec) logOnce("writable:" + writable_.string(),
                        "[files] cannot create the writable folder " + writable_.string() + ": " + ec.message());
    }
    return writable_;
}

void FileUtils::setWritablePath(const fs::path& folder) {
    // Resolved to an absolute path now, so a later change of the working directory does not move
    // it. An empty folder goes back to the default.
    writable_ = folder.empty() ? fs::path() : resolved(folder);
    filesChanged();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    fs::path asked(name);
    if (asked.is_absolute()) return isFile(asked) ? asked.string() : std::string();

    std::vector<fs::path> bases;
    bases.push_back(writableOrDefault());
    bases.push_back(installRoot());
    // The base varies slowest. With search paths "" and "src" and resolution folder "hd", each
    // base is tried as hd/name, name, src/hd/name, src/name, and the install root comes only after
    // the whole writable folder.
    for (const auto& base : bases) {
        for (const auto& sp : searchPaths_) {
            // An absolute search folder ignores the base, so it is looked in during both rounds.
            fs::path folder = fs::path(sp).is_absolute() ? fs::path(sp) : base / sp;
            std::vector<std::string> subs = resolutionFolders_;
            subs.push_back("");
            for (const auto& sub : subs)
                if (auto candidate = joinedFile(folder / sub, name)) return candidate->string();
        }
    }
    return {};
}

std::optional<fs::path> FileUtils::patchedCopy(const std::string& relative) const {
    return joinedFile(writableOrDefault(), relative);
}

// With the resource root /data/assets, "res/a.png" gives /data/assets/a.png and "src/b" gives
// /data/src/b. Existence is not checked, but a path leaving its base gives nullopt.
std::optional<fs::path> FileUtils::shippedCopy(const std::string& relative) const {
    // Shipped resources are taken below the resource root itself, which need not be named "res".
    if (relative.rfind("res/", 0) == 0) return safeJoin(resRoot_, relative.substr(4));
    return safeJoin(installRoot(), relative);
}

std::string FileUtils::resourcePath(const std::string& name) const {
    if (name.empty()) return {};
    if (fs::path(name).is_absolute()) return isFile(name) ? name : std::string();
    // The prefix is stripped and put back, so "a.png" and "res/a.png" both ask for res/a.png in
    // the writable folder.
    const std::string relative = "res/" + withoutResPrefix(name);
    if (auto patched = patchedCopy(relative)) return patched->string();
    // As shippedCopy takes it, below the resource root.
    if (auto shipped = joinedFile(resRoot_, withoutResPrefix(name))) return shipped->string();
    return {};
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    // The file may vanish after the lookup; readFile then gives nullopt as well.
    return readFile(full);
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

// Both paths are resolved and then compared by component, so /data/resx is not inside /data/res,
// as a plain string prefix would claim.
bool isInside(const fs::path& base, const fs::path& path, bool strict) {
    fs::path b = resolved(base);
    fs::path p = resolved(path);
    auto bi = b.begin(), pi = p.begin();
    for (; bi != b.end(); ++bi, ++pi) {
        if (bi->empty()) continue;  // trailing separator of the base
        if (pi == p.end() || *bi != *pi) return false;
    }
    if (!strict) return true;
    for (; pi != p.end(); ++pi)
        if (!pi->empty()) return true;
    return false;
}

// Returns the path as joined, with links unresolved; the target need not exist.
std::optional<fs::path> safeJoin(const fs::path& base, const std::string& relative) {
    auto rel = relativePart(relative);
    if (!rel) return std::nullopt;
    fs::path joined = base / *rel;
    if (!isInside(base, joined)) return std::nullopt;
    return joined;
}

}  // namespace engine
