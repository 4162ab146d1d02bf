// Report fixtures of tests/fixtures/battle, by file name.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tool/JsonRead.h"

// A missing or unreadable file marks the test as failed but does not stop it, since ASSERT_ needs
// a void function; the caller still gets the value.
inline json battleFixture(const std::string& name) {
    std::ifstream in(std::string(HG_SOURCE_DIR) + "/tests/fixtures/battle/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    json report = jsonDecode(text.str());
    EXPECT_FALSE(report.is_discarded()) << name;
    return report;
}
