// Reading reply fixtures: whole files by their place under tests/fixtures, and the reply of a
// controller and method from a folder laid out as <folder>/<c>/<m>.json.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace fixtures {

inline std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Nothing but word characters, so that a request can never name a file outside the folder.
inline bool plainName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '_' || ch == '-';
    });
}

inline std::optional<std::string> replyFor(const std::filesystem::path& folder, const std::string& c,
                                           const std::string& m) {
    if (folder.empty() || !plainName(c) || !plainName(m)) return std::nullopt;
    return readFile(folder / c / (m + ".json"));
}

// A reply chosen by request fields: <folder>/<c>/<m>/ may hold files named by field values,
// "<field>=<value>" pairs joined by ",", such as "l=1,s=1,a=2.json". The file all of whose pairs
// the request carries (`field` gives a request field's value, or null) wins, the one with the most
// pairs first, then by name; without one, <folder>/<c>/<m>.json answers. Names are only compared
// with the request, never built from it.
inline std::optional<std::string> replyFor(const std::filesystem::path& folder, const std::string& c,
                                           const std::string& m,
                                           const std::function<const std::string*(const std::string&)>& field) {
    if (folder.empty() || !plainName(c) || !plainName(m)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path dir = folder / c / m;
    std::optional<std::filesystem::path> best;
    size_t bestPairs = 0;
    std::string bestName;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (!item.is_regular_file(ec) || item.path().extension() != ".json") continue;
        const std::string name = item.path().stem().string();
        size_t pairs = 0;
        bool matches = !name.empty();
        for (size_t at = 0; matches && at <= name.size();) {
            size_t end = name.find(',', at);
            if (end == std::string::npos) end = name.size();
            const std::string pair = name.substr(at, end - at);
            const size_t eq = pair.find('=');
            const std::string* value = eq == std::string::npos ? nullptr : field(pair.substr(0, eq));
            matches = value && *value == pair.substr(eq + 1);
            ++pairs;
            at = end + 1;
        }
        if (!matches) continue;
        if (!best || pairs > bestPairs || (pairs == bestPairs && name < bestName)) {
            best = item.path();
            bestPairs = pairs;
            bestName = name;
        }
    }
    if (best)
        if (auto text = readFile(*best)) return text;
    return replyFor(folder, c, m);
}

#ifdef HG_SOURCE_DIR
inline std::string path(const std::string& rel) { return std::string(HG_SOURCE_DIR) + "/tests/fixtures/" + rel; }
// The text of tests/fixtures/<rel>; empty when there is no such file.
inline std::string read(const std::string& rel) { return readFile(path(rel)).value_or(""); }
#endif

}  // namespace fixtures
