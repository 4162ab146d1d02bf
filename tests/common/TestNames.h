// Names for tests: the running test's as one file-name part (parameterised names hold '/'),
// and a parameterised case's from a text of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

// GoogleTest takes letters, digits and '_' only; anything else becomes '_'.
inline std::string caseName(std::string text) {
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return text.empty() ? std::string("empty") : text;
}

inline std::string currentTestFileName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}
