// A name of the shared registries (events, cached replies). Callers pass texts or numbers; a
// number stands for its text, so 1 and "1" are the same name.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

struct TextKey {
    std::string text;
    TextKey(const char* s) : text(s ? s : "") {}
    TextKey(std::string_view s) : text(s) {}
    TextKey(const std::string& s) : text(s) {}
    TextKey(std::string&& s) : text(std::move(s)) {}
    template <std::integral N>
        requires(!std::same_as<N, bool> && !std::same_as<N, char>)
    TextKey(N n) : text(std::to_string(n)) {}
};
