// UIManager, the screen router. Stand-in until the router is built: start-up makes it and calls
// init; opening a key that has no opener logs the key and does nothing.
#pragma once
#include <string>
#include <vector>
#include "tool/JsonRead.h"

class UIManager {
public:
    void init() { initialised_ = true; }
    bool initialised() const { return initialised_; }
    void openui(const std::string& key, const json& data = nullptr);
    // Keys asked for so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    bool initialised_ = false;
    std::vector<std::string> opened_;
};
