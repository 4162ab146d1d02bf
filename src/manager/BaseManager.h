// Named events: one callback per name, the last registration wins. Screens register their
// methods when they enter the scene and fire each other's by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "manager/TextKey.h"
#include "tool/JsonRead.h"

class BaseManager {
public:
    // The argument is null when the event is fired without one.
    using Fn = std::function<void(const json* arg)>;

    // A plain function: any callable taking (const json*) or nothing.
    template <class F>
    void registerFn(TextKey name, F&& fn) {
        store(std::move(name.text), wrapPlain(std::forward<F>(fn)), nullptr);
    }

    // A function bound to its object (a screen's method, or a callable taking the object
    // first). It is held by a weak handle: once the object is gone the event does nothing.
    template <class T, class F>
    void registerFn(TextKey name, const std::shared_ptr<T>& obj, F fn) {
        if (!obj) return;
        std::weak_ptr<T> weak = obj;
        Fn call = [weak, fn](const json* arg) {
            std::shared_ptr<T> o = weak.lock();
            if (!o) return;
            if constexpr (std::is_invocable_v<F&, T&, const json*>)
                std::invoke(fn, *o, arg);
            else if constexpr (std::is_invocable_v<F&, T&, const json&>)
                std::invoke(fn, *o, arg ? *arg : jsonNull());
            else
                std::invoke(fn, *o);
        };
        store(std::move(name.text), std::move(call), identity(obj.get()));
    }

    // Fires the event, if a callback is registered under the name; it stays registered.
    void applyFn(TextKey name);
    void applyFn(TextKey name, const json& arg);

    // Forgets the callback of the name, whoever registered it.
    void unRegisterFn(TextKey name);
    // Forgets it only while it is still the one that owner registered: a screen leaving the
    // scene must not drop the callback a newer screen put under the same name.
    template <class T>
    void unRegisterFn(TextKey name, const T* owner) {
        unRegisterOwned(name.text, identity(owner));
    }

    bool isRegistered(TextKey name) const;
    size_t size() const { return fns_.size(); }

private:
    struct Entry {
        Fn fn;
        const void* owner = nullptr;
    };

    template <class F>
    static Fn wrapPlain(F&& fn) {
        using D = std::decay_t<F>;
        if constexpr (std::is_invocable_v<D&, const json*>) {
            return Fn(std::forward<F>(fn));
        } else if constexpr (std::is_invocable_v<D&, const json&>) {
            return [f = D(std::forward<F>(fn))](const json* arg) mutable {
                f(arg ? *arg : jsonNull());
            };
        } else {
            static_assert(std::is_invocable_v<D&>, "an event callback takes (const json*) or nothing");
            return [f = D(std::forward<F>(fn))](const json*) mutable { f(); };
        }
    }

    // The most-derived address, so that a base pointer and the object's own pointer agree.
    template <class T>
    static const void* identity(const T* p) {
        if constexpr (std::is_polymorphic_v<T>)
            return p ? dynamic_cast<const void*>(p) : nullptr;
        else
            return p;
    }

    void store(std::string name, Fn fn, const void* owner);
    void unRegisterOwned(const std::string& name, const void* owner);
    void fire(const std::string& name, const json* arg);

    std::unordered_map<std::string, Entry> fns_;
};
