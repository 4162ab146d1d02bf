// Large plain values let go on a worker thread, so that a screen closing over a long reply does
// not spend its closing frame freeing it. Only plain data may go (a decoded reply, strings):
// nothing whose destructor touches the scene, the scheduler or any other main-thread state.
#pragma once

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

// Waits until everything handed over so far is freed.
void drainFreedAside();

}  // namespace engine
