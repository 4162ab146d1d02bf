/*
 * Keeps values under text keys in one SQLite table, or in a map in memory when built for the
 * browser. Every typed getter goes through readRaw, which yields the value as text, and every
 * setter and remove go through write, so those two are the points where storage is touched.
 * Opening checks the database and may replace a damaged file with a fresh one. If no database
 * could be opened, the object still exists: reads then give the caller's default and writes return
 * false.
 */
#include "engine/platform/KeyValueStore.h"

#include <charconv>
#include <chrono>
#ifdef __EMSCRIPTEN__
#include <map>
#else
#include <sqlite3.h>
#endif
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Built on the first call, which avoids any dependence on the order in which statics of other
// files are set up.
std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> s;
    return s;
}

#ifndef __EMSCRIPTEN__
// Owns one prepared statement for the length of a scope. A null database or SQL that does not
// compile leaves s null, so test the object before binding or stepping; finalizing null does
// nothing.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    }
    ~Stmt() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool isDamage(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff gives 11, which is SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

#else
// The page keeps the store in memory, one per file name, for as long as the page is open.
std::map<std::string, std::string>& memoryOf(const fs::path& file) {
    static std::map<fs::path, std::map<std::string, std::string>> stores;
    // The lookup creates an empty map the first time a file is named, even for a read. Objects
    // opened on the same path share one map, so values outlive any single object. std::map never
    // moves its nodes, so the reference stays valid as other stores are added.
    return stores[file];
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
KeyValueStore::KeyValueStore(const fs::path& file) : file_(file) {}

KeyValueStore::~KeyValueStore() = default;
#else
KeyValueStore::KeyValueStore(const fs::path& file) : file_(file) {
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not reported by itself; the open
    // that follows fails and logs instead.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (openFile() != Open::Damaged) return;  // a plain failure is logged; the file is left alone

    // Keep the damaged file for inspection rather than deleting the player's state.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    movedAside_ = file_;
    movedAside_ += ".damaged-" + std::to_string(stamp);
    fs::rename(file_, movedAside_, ec);
    // SQLite ties these files to a database by name alone, so ones left behind would be taken as
    // belonging to the fresh store.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        fs::path extra = file_;
        extra += side;
        fs::remove(extra, ec);
    }
    if (ec) {
        log("[store] cannot move the damaged store " + file_.string() + " aside: " + ec.message());
        movedAside_.clear();
        return;
    }
    log("[store] the store " + file_.string() + " was damaged; moved aside to " + movedAside_.string() +
        " and started a fresh one");
    // No third attempt follows. After this failure db_ is null and isOpen() returns false.
    if (openFile() != Open::Ok) log("[store] the fresh store " + file_.string() + " could not be opened either");
}

KeyValueStore::~KeyValueStore() { close(); }

// Can be called repeatedly, since db_ is nulled after closing; openFile relies on that, and so
// does the destructor after a failed open.
void KeyValueStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Leaves db_ open only when it returns Ok; on both other results the handle is closed first.
// Damaged makes the constructor replace the file, while Failed covers causes such as missing
// permission or a lock, where the data may be intact.
KeyValueStore::Open KeyValueStore::openFile() {
    close();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log("[store] cannot open " + file_.string() + ": " + sqlite3_errstr(rc));
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        close();
        return isDamage(rc) ? Open::Damaged : Open::Failed;
    }
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // FULL sync: a write that returned survives a crash or power loss.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value);";
    // SQLite reads the file lazily, so a file that is no database often opens without error and is
    // first found out by this exec.
    char* err = nullptr;
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, &err);
    std::string why = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    if (rc == SQLITE_OK) {
        Stmt check(db_, "PRAGMA quick_check;");
        // A sound database gives a single row reading "ok"; otherwise the first row describes a
        // problem. Only that first row is read.
        rc = check ? sqlite3_step(check.s) : sqlite3_errcode(db_);
        if (rc == SQLITE_ROW) {
            const unsigned char* r = sqlite3_column_text(check.s, 0);
            if (r && std::string(reinterpret_cast<const char*>(r)) == "ok") return Open::Ok;
            why = r ? reinterpret_cast<const char*>(r) : "integrity check failed";
            rc = SQLITE_CORRUPT;
        } else {
            // Both the code and the message belong to the connection, so they are taken before
            // close().
            rc = sqlite3_extended_errcode(db_);
            why = sqlite3_errmsg(db_);
        }
    }
    log("[store] " + file_.string() + " is unusable: " + why);
    close();
    return isDamage(rc) ? Open::Damaged : Open::Failed;
}

#endif

// The reference is good until resetShared(), so callers should not hold on to it across a reset.
KeyValueStore& KeyValueStore::shared() {
    auto& s = sharedSlot();
    if (!s) s = std::make_unique<KeyValueStore>(FileUtils::instance().writablePath() / "UserDefault.sqlite");
    return *s;
}

void KeyValueStore::resetShared() { sharedSlot().reset(); }

#ifdef __EMSCRIPTEN__
std::optional<std::string> KeyValueStore::readRaw(const std::string& key) const {
    const auto& m = memoryOf(file_);
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    return it->second;
}
#else
// Gives the value as text whatever type it was stored as: an integer 42 comes back as "42". A
// missing key, a NULL value, a failed read and a store that is not open all give nullopt, so
// callers cannot tell them apart.
std::optional<std::string> KeyValueStore::readRaw(const std::string& key) const {
    Stmt st(db_, "SELECT value FROM kv WHERE key = ?1;");
    if (!st) return std::nullopt;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) log("[store] read of a key failed: " + std::string(sqlite3_errmsg(db_)));
        return std::nullopt;
    }
    if (sqlite3_column_type(st.s, 0) == SQLITE_NULL) return std::nullopt;
    const unsigned char* t = sqlite3_column_text(st.s, 0);
    // Asked after the text call, so the count is that of the converted text. Using it keeps any
    // zero bytes inside the value, and the copy is made before the statement is finalized and its
    // buffer goes.
    int n = sqlite3_column_bytes(st.s, 0);
    return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
}

#endif

bool KeyValueStore::has(const std::string& key) const { return readRaw(key).has_value(); }

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    auto v = readRaw(key);
    return v ? *v : def;
}

int64_t KeyValueStore::getInt(const std::string& key, int64_t def) const {
    auto v = readRaw(key);
    if (!v) return def;
    int64_t out = 0;
    const char* b = v->data();
    const char* e = b + v->size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole text must be one number within int64_t: "12abc" stops early, "" has no digits, and
    // a value too large reports a range error, so each gives def.
    if (ec != std::errc() || p != e) return def;
    return out;
}

// Matches what setBool stores, 1 or 0, plus the exact words "true" and "false". Other text, such
// as "2" or "True", gives def.
bool KeyValueStore::getBool(const std::string& key, bool def) const {
    auto v = readRaw(key);
    if (!v) return def;
    if (*v == "1" || *v == "true") return true;
    if (*v == "0" || *v == "false") return false;
    return def;
}

#ifdef __EMSCRIPTEN__
bool KeyValueStore::write(const std::string& key, const std::string* text, const int64_t* number) {
    auto& m = memoryOf(file_);
    if (text) m[key] = *text;
    else if (number) m[key] = std::to_string(*number);
    else m.erase(key);
    return true;
}
#else
// A non-null text or number picks the value to store, and with both null the key is deleted.
// Callers pass at most one of them. Deleting a key that does not exist still succeeds.
bool KeyValueStore::write(const std::string& key, const std::string* text, const int64_t* number) {
    if (!db_) {
        logOnce("store-closed:" + file_.string(), "[store] " + file_.string() + " is not open; writes are lost");
        return false;
    }
    Stmt st(db_, text || number ? "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2);"
                                : "DELETE FROM kv WHERE key = ?1;");
    if (!st) {
        log("[store] write failed: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (text) sqlite3_bind_text(st.s, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    if (number) sqlite3_bind_int64(st.s, 2, *number);
    int rc = sqlite3_step(st.s);
    if (rc != SQLITE_DONE) {
        log("[store] write failed: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    return true;
}

#endif

bool KeyValueStore::setString(const std::string& key, const std::string& value) { return write(key, &value, nullptr); }
bool KeyValueStore::setInt(const std::string& key, int64_t value) { return write(key, nullptr, &value); }
// Stored as the integer 1 or 0, so getInt reads a boolean back as well.
bool KeyValueStore::setBool(const std::string& key, bool value) {
    int64_t v = value ? 1 : 0;
    return write(key, nullptr, &v);
}
bool KeyValueStore::remove(const std::string& key) { return write(key, nullptr, nullptr); }

}  // namespace engine
