// The table of screens: one row per screen, read by the module loader, the router and the
// screens test; nothing else lists screens. The rows live in src/ui/Screens.cpp, the one place
// that knows every screen class (a central table: the game library is static, and registrars
// that nothing references would be dropped by the linker).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "commonData/GameData.h"
#include "tool/JsonRead.h"

struct ScreenRow {
    std::string_view name = {};    // the class, and its form where a class has several rows
    std::string_view module = {};  // its load name for the module loader; empty when it is none
    std::vector<std::string> layouts = {};  // the files it reads, under res/layout/
    // What it binds from its layout: the very list the class hands to bind().
    const std::vector<std::string>* widgets = nullptr;
    std::vector<std::string> built = {};  // nodes it makes in code, shown as its widgets are
    int windowId = 0;                // 0: none
    std::string_view routerKey = {};      // empty: none
    // Builds the screen; a scene is run, any other node goes on the running scene unless it
    // placed itself. `reply` is the server reply it is shown with, or null.
    std::function<std::shared_ptr<engine::Node>(SharedJson reply)> factory = {};
    // A reply file under tests/fixtures for the screens test; the client never reads it.
    std::string_view fixture = {};
};

const std::vector<ScreenRow>& screenTable();
// The row of that name; null when there is none.
const ScreenRow* findScreen(std::string_view name);
