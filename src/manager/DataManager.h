// The reply cache: a screen's opener stores the decoded reply under the screen's key and the
// screen reads it back. The stored value itself is handed out, so a screen that changes the
// reply it reads changes the cached one.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "manager/TextKey.h"
#include "tool/JsonRead.h"

class DataManager {
public:
    // Stores the value under the key, replacing an older one; returns the stored value.
    std::shared_ptr<json> put(TextKey key, json value);
    // Stores that very value (a null handle stores nothing and forgets the key).
    std::shared_ptr<json> put(TextKey key, std::shared_ptr<json> value);
    // The stored value, or null when nothing was put under the key.
    std::shared_ptr<json> get(TextKey key) const;
    // The stored value, or the shared null: for reading without a check.
    const json& read(TextKey key) const;
    void remove(TextKey key);
    void removeAll();

private:
    std::unordered_map<std::string, std::shared_ptr<json>> values_;
};
