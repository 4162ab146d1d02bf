// A screens row's fixture reply, its "{PORT}" marks on the stand-in; a fresh copy per build, since
// screens write the player's choice into it. Null for a row without one.
#pragma once

#include <memory>
#include <string>

#include "base/ScreenTable.h"
#include "common/FixtureReplies.h"

inline SharedJson fixtureReply(const ScreenRow& row, int port) {
    if (row.fixture.empty()) return nullptr;
    std::string text = fixtures::read(std::string(row.fixture));
    const std::string mark = "{PORT}";
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(port));
    return std::make_shared<json>(json::parse(text));
}
