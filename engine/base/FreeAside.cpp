#include "engine/base/FreeAside.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <thread>
#include <unistd.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

void freeAside(std::shared_ptr<const void> handle) { handle.reset(); }
void drainFreedAside() {}

#else

namespace {

class Freer {
public:
    Freer() : pid_(getpid()), worker_([this] { run(); }) {}
    ~Freer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void take(std::shared_ptr<const void> handle) {
        // A forked child has no worker: what it hands over would never go.
        if (getpid() != pid_) return;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(handle));
            ++handed_;
        }
        wake_.notify_one();
    }

    void drain() {
        if (getpid() != pid_) return;
        std::unique_lock lock(mutex_);
        const unsigned long long upTo = handed_;
        done_.wait(lock, [&] { return freed_ >= upTo; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing is left
            std::deque<std::shared_ptr<const void>> batch;
            batch.swap(queue_);
            lock.unlock();
            const size_t n = batch.size();
            batch.clear();
            lock.lock();
            freed_ += n;
            done_.notify_all();
        }
    }

    const pid_t pid_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<const void>> queue_;
    unsigned long long handed_ = 0, freed_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is set up
};

Freer& freer() {
    static Freer f;
    return f;
}

}  // namespace

void freeAside(std::shared_ptr<const void> handle) {
    if (handle) freer().take(std::move(handle));
}

void drainFreedAside() { freer().drain(); }

#endif

}  // namespace engine
