/*
 * Keeps one callback with its owner's address per name and calls it on demand. Both applyFn forms
 * and both ways of unregistering work on the same map, and an unknown name is ignored.
 */
#include "manager/BaseManager.h"

void BaseManager::store(std::string name, Fn fn, const void* owner) {
    fns_[std::move(name)] = Entry{std::move(fn), owner};
}

void BaseManager::applyFn(TextKey name) { fire(name.text, nullptr); }

void BaseManager::applyFn(TextKey name, const json& arg) { fire(name.text, &arg); }

void BaseManager::fire(const std::string& name, const json* arg) {
    auto it = fns_.find(name);
    if (it == fns_.end() || !it->second.fn) return;
    // A copy: the callback may unregister or replace itself while it runs.
    Fn fn = it->second.fn;
    fn(arg);
}

void BaseManager::unRegisterFn(TextKey name) { fns_.erase(name.text); }

void BaseManager::unRegisterOwned(const std::string& name, const void* owner) {
    auto it = fns_.find(name);
    // A later registration has replaced the owner too, so an older owner's request leaves it
    // alone.
    if (it != fns_.end() && it->second.owner == owner) fns_.erase(it);
}

bool BaseManager::isRegistered(TextKey name) const {
    auto it = fns_.find(name.text);
    return it != fns_.end() && it->second.fn;
}
