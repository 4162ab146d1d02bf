// Zip unpacking on a worker thread, polled for progress. Confined and all-or-nothing:
// entries that would leave the target folder or are links refuse the whole archive, and the
// files go to a staging folder that is moved into place only when every entry succeeded.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Download.h"

namespace engine {

class Unzipper {
public:
    Unzipper() = default;
    ~Unzipper();  // waits for a running unpack
    Unzipper(const Unzipper&) = delete;
    Unzipper& operator=(const Unzipper&) = delete;

    // Starts unpacking archive into folder (kept sub-folders; existing files are replaced).
    void start(const std::filesystem::path& archive, const std::filesystem::path& folder);
    // The same, on the calling thread; returns whether it succeeded and logs a failure.
    bool unpackNow(const std::filesystem::path& archive, const std::filesystem::path& folder);

    TaskState state() const { return state_.load(); }
    // Compressed bytes of the entries done so far: measured against the archive's size.
    int64_t progress() const { return progress_.load(); }
    // Why it failed; read once state() is Failed. The worker never logs: the console is the main thread's.
    const std::string& error() const { return error_; }

private:
    bool run(std::filesystem::path archive, std::filesystem::path folder);
    bool fail(const std::string& why);
    void join();

    std::thread worker_;
    std::atomic<TaskState> state_{TaskState::Idle};
    std::atomic<int64_t> progress_{0};
    std::string error_;
};

// Whether every entry of the archive lies inside one of the named top-level folders (and is
// safe to unpack at all). False, with why naming the first entry outside or the read error,
// when one does not or the archive cannot be read.
bool archiveWithinFolders(const std::filesystem::path& archive, const std::vector<std::string>& folders,
                          std::string& why);

}  // namespace engine
