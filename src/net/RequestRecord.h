// One row of the message catalogue: the fields a game request carries. Rows are shared for the
// whole run: a field a caller sets goes out again with every later request of that key until a
// caller clears it.
#pragma once

#include <string>
#include <string_view>

#include "tool/JsonRead.h"

class RequestRecord {
public:
    RequestRecord() = default;
    RequestRecord(std::string key, std::string c, std::string m);

    const std::string& key() const { return key_; }
    // False for the stand-in row handed out for a key the catalogue does not know.
    bool valid() const { return valid_; }

    // Sets a field; a null value clears it.
    void set(std::string_view name, json value);
    void clear(std::string_view name);
    bool has(std::string_view name) const;
    // The field's value, null when absent.
    const json& get(std::string_view name) const;
    json& operator[](std::string_view name) { return fields_[std::string(name)]; }

    std::string c() const { return jsonStr(fields_, "c"); }
    std::string m() const { return jsonStr(fields_, "m"); }

    // Every field, an object; a null member counts as absent.
    const json& fields() const { return fields_; }

private:
    friend class HttpMessage;
    std::string key_;
    json fields_ = json::object();
    bool valid_ = true;
};
