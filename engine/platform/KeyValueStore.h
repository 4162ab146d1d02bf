// The device's key-value store on SQLite: text, whole number and boolean values.
// Every write is its own transaction, synced before the call returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    // Opens (or creates) the store file. A file that is not a sound database is moved aside
    // as "<name>.damaged-<time>" with a log line, and a fresh store starts in its place.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store in the writable folder, opened on first use.
    static KeyValueStore& shared();
    // Closes the shared store so the next shared() reopens it (a test changing the writable folder).
    static void resetShared();

#ifdef __EMSCRIPTEN__
    bool isOpen() const { return true; }  // the page's store lives in memory
#else
    bool isOpen() const { return db_ != nullptr; }
#endif
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved on opening, empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    std::string getString(const std::string& key, const std::string& def = "") const;
    // A value stored as text that reads as a whole number counts; anything else gives def.
    int64_t getInt(const std::string& key, int64_t def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    bool has(const std::string& key) const;

    // False (and a log line) when the write did not reach the disk.
    bool setString(const std::string& key, const std::string& value);
    bool setInt(const std::string& key, int64_t value);
    bool setBool(const std::string& key, bool value);
    bool remove(const std::string& key);
    // Writes are durable already; kept for callers that flush after writing.
    void flush() {}

private:
    enum class Open { Ok, Damaged, Failed };
    Open openFile();
    void close();
    std::optional<std::string> readRaw(const std::string& key) const;
    bool write(const std::string& key, const std::string* text, const int64_t* number);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine
