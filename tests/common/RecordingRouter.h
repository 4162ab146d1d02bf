// A router for tests of a screen that opens others: it records the keys it is asked for and
// opens nothing.
#pragma once

#include <string>
#include <vector>

#include "manager/UIManager.h"

struct RecordingRouter : UIManager {
    std::vector<std::string> opened;
    void open(const std::string& key, const RouterArg&) override { opened.push_back(key); }
};
