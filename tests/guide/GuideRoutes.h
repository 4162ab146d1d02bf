// Where the guides' steps lead, from the client's own tables: the windows a router key opens
// (its row in the router, the screens it builds and their rows in the table of screens), and
// for a step the window the guide goes on to and whether the step's gesture has to open it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ScreenTable.h"
#include "guide/GuideTables.h"
#include "manager/RouterKeys.h"
#include "tool/JsonRead.h"

namespace guideroutes {

// The windows the screens opened by `key` push: the row's screen (after its forwards) and, for
// keys whose openers are code, the classes those openers build.
inline std::set<int> windowsOpenedBy(std::string key) {
    std::set<std::string_view> classes;
    for (int hops = 0; hops < 8; ++hops) {
        const router::KeyRow* row = router::findKeyRow(key);
        if (!row) break;
        if (*row->forward == '\0') {
            if (*row->screen != '\0') classes.insert(row->screen);
            break;
        }
        key = row->forward;
    }
    for (const router::KeyScreen& k : router::codeOpened())
        if (k.key == key) classes.insert(k.screen);
    std::set<int> out;
    for (std::string_view c : classes)
        if (const ScreenRow* row = findScreen(c); row && row->windowId != 0) out.insert(row->windowId);
    return out;
}

// Windows whose screens are background maps: going to another one replaces the map under
// every screen rather than opening over it.
inline bool isMapWindow(int win) {
    for (const ScreenRow& row : screenTable())
        if (row.windowId == win && router::isMapClass(row.name)) return true;
    return false;
}

inline int windowOf(const json& step) { return static_cast<int>(jsonInt(step, "winId")); }

// The window the guide goes on to after step `i`: that of the next step over another window,
// past the dialogues that stand on the step's own window on the way (the opener reports before
// its screen is added, so the dialogue that follows a tap comes up over the old window). None at
// the guide's end or when another gesture on the same window comes first.
inline std::optional<int> nextWindow(const json& steps, size_t i) {
    const int own = windowOf(steps[i]);
    for (size_t k = i + 1; k < steps.size(); ++k) {
        if (windowOf(steps[k]) != own) return windowOf(steps[k]);
        if (jsonStr(steps[k], "type") != GuideType::DIALOGUE) return std::nullopt;
    }
    return std::nullopt;
}

// Whether step `i`'s gesture has to open the next window, as against closing back to it: the
// next window is not on the stack the guide has built so far. Every guide starts over the stage
// map (a stage's win or a battle's level-up), and a map replaces the map under the stack.
inline bool opensNext(const json& steps, size_t i) {
    const std::optional<int> next = nextWindow(steps, i);
    if (!next) return false;
    std::vector<int> stack = {WinID::GKMap};
    auto enter = [&stack](int w) {
        if (stack.back() == w) return;
        for (size_t k = 0; k < stack.size(); ++k)
            if (stack[k] == w) {
                stack.resize(k + 1);
                return;
            }
        if (isMapWindow(w))
            stack = {w};
        else
            stack.push_back(w);
    };
    for (size_t k = 0; k <= i; ++k) enter(windowOf(steps[k]));
    for (int w : stack)
        if (w == *next) return false;
    return true;
}

}  // namespace guideroutes
