/*
 * Passes jobs to one background thread through a mutex-guarded queue. The thread starts when it is
 * first asked for, takes the whole queue in one go, runs it unlocked and posts each follow-up step
 * to the main loop. Two running totals under the same mutex let a caller wait for what it has
 * handed over. Where there is no thread, work and its follow-up run in the caller.
 */
#include "engine/base/FreeAside.h"

#include "engine/base/MainLoop.h"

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
void workAside(std::function<void()> work, std::function<void()> then) {
    if (work) work();
    if (then) then();
}
bool hasWorkerAside() { return false; }
void drainFreedAside() {}

#else

namespace {

// A handle to let go, or work with its main-thread step.
struct Job {
    std::shared_ptr<const void> handle;
    std::function<void()> work, then;
};

class Worker {
public:
    Worker() : pid_(getpid()), thread_([this] { run(); }) {}
    // The flag is set under the mutex so the thread cannot miss it between testing its condition
    // and going to sleep. The thread leaves only once the queue is empty, so the join also waits
    // for jobs still queued.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // A forked child has no worker: what it hands over would never go.
    bool here() const { return getpid() == pid_; }

    void take(Job job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            ++handed_;
        }
        wake_.notify_one();
    }

    void drain() {
        if (!here()) return;
        std::unique_lock lock(mutex_);
        // Jobs handed over after this point do not prolong the wait: with 5 handed and 3 done it
        // waits for 5. A job must not drain, as its own batch is counted only after it returns.
        const unsigned long long upTo = handed_;
        done_.wait(lock, [&] { return done_count_ >= upTo; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing is left
            std::deque<Job> batch;
            batch.swap(queue_);
            lock.unlock();
            const size_t n = batch.size();
            for (Job& job : batch) {
                if (job.work) job.work();
                // Drops the captures of the work before its follow-up is posted, so anything the
                // two share is last held on the main thread.
                job.work = nullptr;
                // The main-thread step may hold main-thread state: it must not be let go here.
                if (job.then) postToMainLoopFromAnyThread(std::exchange(job.then, nullptr));
            }
            // Frees the handles before the count goes up, so a finished drain means they are gone,
            // and before relocking, so a destructor that hands over more does not block on the
            // mutex.
            batch.clear();
            lock.lock();
            done_count_ += n;
            done_.notify_all();
        }
    }

    const pid_t pid_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    unsigned long long handed_ = 0, done_count_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is set up
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void freeAside(std::shared_ptr<const void> handle) {
    if (!handle || !worker().here()) return;
    worker().take({std::move(handle), nullptr, nullptr});
}

void workAside(std::function<void()> work, std::function<void()> then) {
    if (!worker().here()) {
        if (work) work();
        if (then) then();
        return;
    }
    worker().take({nullptr, std::move(work), std::move(then)});
}

bool hasWorkerAside() { return worker().here(); }

void drainFreedAside() { worker().drain(); }

#endif

}  // namespace engine
