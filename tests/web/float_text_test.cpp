// The web build reads and writes decimal numbers by hand; it must agree with std::from_chars and
// std::to_chars, which the desktop uses, or a reply reads differently in the page.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "tool/FloatChars.h"

namespace {

struct Library {
    bool ok;
    size_t used;
    double value;
};

Library library(std::string_view s) {
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    return {ec == std::errc(), size_t(end - s.data()), d};
}

TEST(WebFloatText, ReadsWhatTheLibraryReads) {
    const char* cases[] = {
        "0", "-0", "12", "3.25", "-7.5", ".5", "5.", "1e3", "1E-2", "2.5e+4", "1e", "1e+", "3e-x",
        "12abc", "1.2.3", "-", ".", "", "e5", "+1", " 1", "0x1p3", "0x10", "inf", "-inf", "infinity",
        "INF", "nan", "NaN", "infx", "1e400", "1e-400", "123456789012345678901234567890", "0.1",
        "1.7976931348623157e308", "4.9e-324",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const std::string_view s(text);
        const Library want = library(s);
        double got = -123;
        const char* end = floatchars::parse(s, got);
        ASSERT_EQ(end != nullptr, want.ok);
        if (!want.ok) continue;
        EXPECT_EQ(size_t(end - s.data()), want.used);
        if (std::isnan(want.value)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(got, want.value);
    }
}

TEST(WebFloatText, WritesTextThatReadsBackTheSame) {
    const double cases[] = {0.1, 0.5, -2.75, 1.0 / 3, 1e-7, 123456.5, 1.5e20, 6.02214076e23, -4.9e-324,
                            1.7976931348623157e308, 2.0000000000000004};
    for (double d : cases) {
        SCOPED_TRACE(d);
        const std::string text = floatchars::shortest(d);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d);
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
        ASSERT_EQ(ec, std::errc());
        // As short as the library's: digits beyond the shortest would show in texts and keys.
        EXPECT_LE(text.size(), size_t(end - buf) + 1) << "library: " << std::string(buf, end);
    }
}

}  // namespace
