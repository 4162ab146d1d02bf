// The tab bar of the four hero screens: btn1 the hero list, btn2 strengthening, btn3 the hero
// altar, btn4 advancement. A screen binds it once over its layout and hands it the action that
// closes the screen; the router runs that action only when the new screen's first request
// succeeds, so a refusal or a gate leaves the screen where it is.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace heroTab {

struct Tab {
    const char* button;
    const char* key;  // the router key of its screen
};

inline constexpr std::array<Tab, 4> kTabs = {{{"btn1", "fu_11"}, {"btn2", "fu_8"}, {"btn3", "fu_47"}, {"btn4", "advanced"}}};

enum Own { HeroList = 1, Strengthen = 2, Altar = 3, Advancement = 4 };

// Binds btn1..btn4 found under `root`. `own` is the screen's own tab, which only clicks. The
// close action runs through a weak handle to `screen`: a screen gone by then is left alone.
void bind(engine::Node& root, Own own, const std::weak_ptr<engine::Node>& screen,
          std::function<void(engine::Node& screen)> close);

}  // namespace heroTab
