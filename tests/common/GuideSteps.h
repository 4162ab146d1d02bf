// How tests put a tutorial step on screen and count what screens report to the tutorial.
// Screens' own tests go through these calls only, so they do not depend on how the manager
// keeps its steps.
#pragma once

#include "base/Global.h"
#include "commonData/GameData.h"
#include "guide/GuideManager.h"

namespace guidesteps {

// A step is showing over the current window. `place` is one point [x, y] for a tap step, or
// two points [[x1, y1], [x2, y2]] for a drag step (the second is the drop target); `size` is
// [w, h].
inline void show(const json& place, const json& size) {
    const json step{{"place", place}, {"size", size}};
    Global::guide->GUIDE_INFO = step;
    gameData.GUIDE_INFO = step;
    Global::guide->noviceGuide = true;
}

inline void clear() {
    Global::guide->noviceGuide = false;
    Global::guide->GUIDE_INFO = json();
    gameData.GUIDE_INFO = json();
}

// Times a screen told the tutorial that a request a step may wait for succeeded.
inline long long reports() { return Global::guide->stateMonitoringCalls; }

}  // namespace guidesteps
