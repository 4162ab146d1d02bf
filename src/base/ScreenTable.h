// The table of screens: one row per screen class, read by the module loader, the router and the
// screens test; nothing else lists screens. A class the router opens has its row from the day
// its router key exists: a row without a factory is shown as a stand-in that says so. The rows
// live in one file per area under src/ui/screens/, joined in src/ui/Screens.cpp (a central list:
// the game library is static, and registrars that nothing references would be dropped by the
// linker).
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
    int windowId = 0;            // the tutorial window it pushes while shown; 0: none
    // The reply-cache entry it reads back, the constant its class reads it by (kFiles.cacheKey), so
    // that the two cannot differ; empty: none.
    const char* cacheKey = "";
    std::vector<std::string_view> routerKeys = {};  // the router keys that open it
    // Builds the screen; a scene is run, any other node goes on the running scene unless it
    // placed itself. `reply` is the server reply it is shown with, or null. None: the router
    // shows a stand-in.
    std::function<std::shared_ptr<engine::Node>(SharedJson reply)> factory = {};
    // A reply file under tests/fixtures for the screens test; the client never reads it.
    std::string_view fixture = {};
};

const std::vector<ScreenRow>& screenTable();
// The row of that name; null when there is none.
const ScreenRow* findScreen(std::string_view name);
