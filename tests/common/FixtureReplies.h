// Reading reply fixtures: whole files by their place under tests/fixtures, and the reply of a
// controller and method from a folder laid out as <folder>/<c>/<m>.json.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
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

#ifdef HG_SOURCE_DIR
inline std::string path(const std::string& rel) { return std::string(HG_SOURCE_DIR) + "/tests/fixtures/" + rel; }
// The text of tests/fixtures/<rel>; empty when there is no such file.
inline std::string read(const std::string& rel) { return readFile(path(rel)).value_or(""); }
#endif

}  // namespace fixtures
