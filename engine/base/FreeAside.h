// A worker thread for the main thread's long plain chores: large values let go (a screen closing
// over a long reply need not spend its closing frame freeing it) and work whose result the main
// thread picks up a frame later (a long reply decoded). Only plain data may go: nothing whose
// destructor or use touches the scene, the scheduler or any other main-thread state.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Drops this handle on the worker; the value goes with it when no other handle holds it. Where
// there is no worker (the web build, a forked child) it is dropped here and now.
void freeAside(std::shared_ptr<const void> handle);

template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<std::shared_ptr<T>> = true;

// The same for a value held by value: moved out (which leaves `value` empty) and let go aside.
template <class T>
    requires(!std::is_lvalue_reference_v<T> && !std::is_const_v<T> && !kIsShared<T>)
void freeAside(T&& value) {
    freeAside(std::shared_ptr<const void>(std::make_shared<T>(std::move(value))));
}

// Runs `work` on the worker, then `then` on the main thread between frames (the main loop's
// work, at the first frame after `work` is done). `work` and whatever it holds are let go on the
// worker, `then` on the main thread. Where there is no worker, both run here and now, in order.
void workAside(std::function<void()> work, std::function<void()> then);

// Whether workAside runs its work on another thread here.
bool hasWorkerAside();

// Waits until everything handed over so far is freed or worked (not the `then` steps, which
// wait for the main loop).
void drainFreedAside();

}  // namespace engine
