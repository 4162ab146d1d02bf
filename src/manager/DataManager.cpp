/*
 * Stores JSON values by key as shared handles, so a holder keeps its value even after the key is
 * replaced or removed.
 */
#include "manager/DataManager.h"

std::shared_ptr<json> DataManager::put(TextKey key, json value) {
    return put(std::move(key), std::make_shared<json>(std::move(value)));
}

std::shared_ptr<json> DataManager::put(TextKey key, std::shared_ptr<json> value) {
    // Null is never stored, which is what lets read dereference an entry it finds without checking
    // it.
    if (!value) {
        values_.erase(key.text);
        return nullptr;
    }
    values_[std::move(key.text)] = value;
    return value;
}

std::shared_ptr<json> DataManager::get(TextKey key) const {
    auto it = values_.find(key.text);
    return it == values_.end() ? nullptr : it->second;
}

const json& DataManager::read(TextKey key) const {
    auto it = values_.find(key.text);
    return it == values_.end() ? jsonNull() : *it->second;
}

void DataManager::remove(TextKey key) { values_.erase(key.text); }

void DataManager::removeAll() { values_.clear(); }
