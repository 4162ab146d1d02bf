/*
 * Reads loosely typed JSON values into plain C++ types and falls back to a default where a value
 * cannot be read. Lookups answer with a reference, the shared null when nothing is there, and the
 * converters turn null into the default, so a lookup and a conversion chain without a check
 * between them. Numeric texts go through trim and then parseNumber or parseInteger. Lists go
 * through collectList, where listKey decides which members of an object count as elements. The one
 * piece of shared state is that null, which has to stay null for a failed lookup to keep its
 * meaning.
 */
#include "tool/JsonRead.h"

#include "tool/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Narrows the view without copying, so the result must not outlive the caller's text.
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes neither a leading '+' nor blanks; it does take "inf" and "nan", refused here.
std::optional<double> parseNumber(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Blanks alone, or a lone "+", have shrunk to nothing by now.
    if (s.empty()) return std::nullopt;
    double d = 0;
    const char* end = floatchars::parse(s, d);
    // The whole text has to be consumed: "12abc" stops after 12 and is refused, not read as 12.
    if (end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<long long> parseInteger(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    long long n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // On overflow from_chars still moves end past all the digits, so only ec tells that the number
    // did not fit.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::optional<long long> truncateToInt(double d) {
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Tested before the cast, because casting a double that does not fit is undefined behaviour.
    // -2^63 itself passes; -2.9 becomes -2.
    if (!std::isfinite(d) || d >= limit || d < -limit) return std::nullopt;
    return static_cast<long long>(d);
}

// Keys of a keyed list: digits only, at most 18 of them so that they fit.
std::optional<uint64_t> listKey(std::string_view key) {
    if (key.empty() || key.size() > 18) return std::nullopt;
    uint64_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        // Eighteen digits reach at most 999999999999999999, so this cannot wrap. Leading zeros are
        // accepted: "07" gives 7.
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

// J is json or const json, so both jsonList overloads share this code and out receives references
// of matching constness. An object with keys "10", "2" and "x" gives the values of "2" and "10",
// in that order.
template <class J, class Out>
void collectList(J& v, Out& out) {
    if (v.is_array()) {
        out.reserve(v.size());
        for (auto& e : v) out.emplace_back(e);
        return;
    }
    if (!v.is_object()) return;
    std::vector<std::pair<uint64_t, J*>> keyed;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (auto k = listKey(it.key())) keyed.emplace_back(*k, &it.value());
    }
    // "1" and "01" may both be there; keep both, in key-text order among equals.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [k, p] : keyed) out.emplace_back(*p);
}

}  // namespace

const json& jsonNull() {
    // Built on the first call and alive until the program ends, so a reference to it can be handed
    // out freely.
    static const json null;
    return null;
}

const json& jsonGet(const json& obj, std::string_view key) {
    if (!obj.is_object()) return jsonNull();
    // find is used because operator[] on a const object has undefined behaviour when the key is
    // missing.
    auto it = obj.find(key);
    return it == obj.end() ? jsonNull() : *it;
}

const json& jsonGet(const json& arr, size_t index) {
    if (!arr.is_array() || index >= arr.size()) return jsonNull();
    return arr[index];
}

const json& jsonPath(const json& obj, std::initializer_list<std::string_view> keys) {
    // A pointer, since a reference cannot be moved on to the next level. After a missing key it
    // points at the shared null, which is no object, so the remaining steps stay there. With no
    // keys the result is obj itself.
    const json* at = &obj;
    for (std::string_view k : keys) at = &jsonGet(*at, k);
    return *at;
}

bool jsonHas(const json& obj, std::string_view key) {
    return obj.is_object() && obj.find(key) != obj.end();
}

double jsonToNum(const json& v, double def) {
    switch (v.type()) {
        case json::value_t::number_integer:
            // Past 2^53 a double cannot hold every integer: 9007199254740993 comes back as
            // 9007199254740992. Ids of that size belong in jsonToInt.
            return static_cast<double>(v.get<json::number_integer_t>());
        case json::value_t::number_unsigned:
            return static_cast<double>(v.get<json::number_unsigned_t>());
        case json::value_t::number_float: {
            double d = v.get<double>();
            return std::isfinite(d) ? d : def;
        }
        case json::value_t::boolean:
            return v.get<bool>() ? 1 : 0;
        case json::value_t::string:
            return parseNumber(v.get_ref<const std::string&>()).value_or(def);
        default:
            return def;
    }
}

long long jsonToInt(const json& v, long long def) {
    switch (v.type()) {
        case json::value_t::number_integer:
            return v.get<json::number_integer_t>();
        case json::value_t::number_unsigned: {
            auto u = v.get<json::number_unsigned_t>();
            // The parser stores non-negative integers as unsigned, so ordinary counts take this
            // branch. Only values above the long long maximum fall back to def.
            return u > static_cast<uint64_t>(std::numeric_limits<long long>::max())
                       ? def
                       : static_cast<long long>(u);
        }
        case json::value_t::number_float:
            return truncateToInt(v.get<double>()).value_or(def);
        case json::value_t::boolean:
            return v.get<bool>() ? 1 : 0;
        case json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            // Exact for long ids that a double would round.
            if (auto n = parseInteger(s)) return *n;
            // Reached by texts such as "1.9", which gives 1, or "1e3", which gives 1000. An
            // integer too long for parseInteger also lands here and is then refused by
            // truncateToInt.
            if (auto d = parseNumber(s)) return truncateToInt(*d).value_or(def);
            return def;
        }
        default:
            return def;
    }
}

std::string jsonToStr(const json& v, std::string_view def) {
    switch (v.type()) {
        case json::value_t::string:
            return v.get<std::string>();
        case json::value_t::number_integer:
            return std::to_string(v.get<json::number_integer_t>());
        case json::value_t::number_unsigned:
            return std::to_string(v.get<json::number_unsigned_t>());
        case json::value_t::number_float:
            return numText(v.get<double>());
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        default:
            return std::string(def);
    }
}

bool jsonToBool(const json& v, bool def) {
    switch (v.type()) {
        case json::value_t::boolean:
            return v.get<bool>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            // A non-finite float takes the 0 passed here and so reads as false, not as def.
            return jsonToNum(v, 0) != 0;
        case json::value_t::string: {
            // The comparison ignores surrounding blanks but not case: " true " is read, "True"
            // gives def.
            std::string_view s = trim(v.get_ref<const std::string&>());
            if (s == "true") return true;
            if (s == "false") return false;
            if (auto d = parseNumber(s)) return *d != 0;
            return def;
        }
        default:
            return def;
    }
}

double jsonNum(const json& obj, std::string_view key, double def) {
    return jsonToNum(jsonGet(obj, key), def);
}
long long jsonInt(const json& obj, std::string_view key, long long def) {
    return jsonToInt(jsonGet(obj, key), def);
}
std::string jsonStr(const json& obj, std::string_view key, std::string_view def) {
    return jsonToStr(jsonGet(obj, key), def);
}
bool jsonBool(const json& obj, std::string_view key, bool def) {
    return jsonToBool(jsonGet(obj, key), def);
}

std::vector<std::reference_wrapper<const json>> jsonList(const json& v) {
    std::vector<std::reference_wrapper<const json>> out;
    collectList(v, out);
    return out;
}

// Elements can be changed in place through these references. Adding or removing elements of v
// while holding the list can leave them dangling.
std::vector<std::reference_wrapper<json>> jsonList(json& v) {
    std::vector<std::reference_wrapper<json>> out;
    collectList(v, out);
    return out;
}

std::vector<std::reference_wrapper<const json>> jsonList(const json& obj, std::string_view key) {
    // A missing key yields the shared null and therefore an empty list.
    return jsonList(jsonGet(obj, key));
}

size_t jsonListSize(const json& v) {
    if (v.is_array()) return v.size();
    if (!v.is_object()) return 0;
    size_t n = 0;
    // Has to accept the same keys as collectList. "1" and "01" count as two here, just as both are
    // kept there.
    for (auto it = v.begin(); it != v.end(); ++it) n += listKey(it.key()).has_value();
    return n;
}

std::string numText(double n) {
    if (!std::isfinite(n)) return "0";
    // The bound keeps the cast within long long. 12.0 prints as "12"; 2.5 and whole numbers from
    // 1e18 up go to floatchars::shortest.
    if (n == std::trunc(n) && std::fabs(n) < 1e18) {
        long long i = static_cast<long long>(n);
        return std::to_string(i);  // -0.0 prints as "0"
    }
    return floatchars::shortest(n);
}
