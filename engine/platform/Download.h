// A file download on a worker thread, polled for progress; and the MD5 of a file.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

namespace engine {

enum class TaskState { Idle, Running, Done, Failed };

class Downloader {
public:
    Downloader() = default;
    ~Downloader();  // cancels a running download and waits for it
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Fetches url (http or https) into target, through "<target>.part" renamed when complete,
    // so target never holds a partial file. A running download is cancelled first.
    void start(const std::string& url, const std::filesystem::path& target);
    void cancel();

    TaskState state() const { return state_.load(); }
    int64_t bytesSoFar() const { return bytes_.load(); }
    const std::filesystem::path& target() const { return target_; }
    // Why it failed; read once state() is Failed. The worker never logs itself: the console
    // belongs to the main thread.
    const std::string& error() const { return error_; }

    // A download past this many bytes fails (0: no bound). Taken by the next start().
    void setMaxBytes(int64_t bytes) { maxBytes_ = bytes; }

    // Connect time-out; the transfer itself fails when it stalls (no byte for stallMs).
    void setTimeouts(long connectMs, long stallMs) {
        connectMs_ = connectMs;
        stallMs_ = stallMs;
    }

private:
    void run(std::string url, std::filesystem::path target, int64_t maxBytes);

    std::thread worker_;
    std::atomic<TaskState> state_{TaskState::Idle};
    std::atomic<int64_t> bytes_{0};
    std::atomic<bool> cancel_{false};
    std::filesystem::path target_;
    std::string error_;
    long connectMs_ = 10000;
    long stallMs_ = 30000;
    int64_t maxBytes_ = 0;
};

// Lower-case hexadecimal MD5 of the file's bytes; empty when it cannot be read.
std::string md5OfFile(const std::filesystem::path& file);

}  // namespace engine
