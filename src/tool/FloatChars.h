// Decimal text to double and back. The web toolchain's library has no floating-point
// from_chars/to_chars, so there the same grammar is checked by hand and strtod/snprintf convert.
// HG_FLOAT_TEXT_BY_HAND takes that path on desktop too, so a test can hold it to the library's.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(HG_FLOAT_TEXT_BY_HAND)
#define HG_FLOAT_TEXT_BY_HAND 1
#endif

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#ifdef HG_FLOAT_TEXT_BY_HAND
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

namespace floatchars {

// As std::from_chars(general): [-]digits[.digits][(e|E)[+|-]digits], or inf/infinity/nan.
// Returns the end of what was read; nullptr when nothing was.
inline const char* parse(std::string_view s, double& out) {
#ifdef HG_FLOAT_TEXT_BY_HAND
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    const size_t signEnd = i;
    auto word = [&](std::string_view w) {
        if (s.size() - i < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k)
            if ((s[i + k] | 0x20) != w[k]) return false;
        return true;
    };
    if (word("inf") || word("nan")) {
        i += word("infinity") ? 8 : 3;
    } else {
        size_t n = digits();
        if (i < s.size() && s[i] == '.') {
            ++i;
            n += digits();
        }
        if (n == 0) return nullptr;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            size_t mark = i++;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            if (digits() == 0) i = mark;
        }
    }
    if (i == signEnd) return nullptr;
    std::string copy(s.substr(0, i));
    errno = 0;
    const double d = std::strtod(copy.c_str(), nullptr);
    // from_chars refuses what overflows or underflows to zero, and keeps subnormals.
    if (errno == ERANGE && (std::isinf(d) || d == 0)) return nullptr;
    out = d;
    return s.data() + i;
#else
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() ? end : nullptr;
#endif
}

// The shortest text that reads back as the same double.
inline std::string shortest(double d) {
#ifdef HG_FLOAT_TEXT_BY_HAND
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
#else
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
#endif
}

}  // namespace floatchars
