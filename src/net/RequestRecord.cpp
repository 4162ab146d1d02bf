/*
 * Keeps a request's fields in one JSON object, where controller and method are ordinary members
 * "c" and "m" and so travel with the rest. Setting null removes a field, and has() treats null as
 * absent.
 */
#include "net/RequestRecord.h"

RequestRecord::RequestRecord(std::string key, std::string c, std::string m) : key_(std::move(key)) {
    fields_["c"] = std::move(c);
    fields_["m"] = std::move(m);
}

void RequestRecord::set(std::string_view name, json value) {
    if (value.is_null()) {
        clear(name);
        return;
    }
    fields_[std::string(name)] = std::move(value);
}

void RequestRecord::clear(std::string_view name) {
    auto it = fields_.find(name);
    if (it != fields_.end()) fields_.erase(it);
}

bool RequestRecord::has(std::string_view name) const { return !jsonGet(fields_, name).is_null(); }

const json& RequestRecord::get(std::string_view name) const { return jsonGet(fields_, name); }
