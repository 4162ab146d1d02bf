// The running test's name as one file-name part: parameterised names hold '/'.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

inline std::string currentTestFileName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}
