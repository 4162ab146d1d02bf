// The tutorial manager, as far as the core uses it: a pause count and the window stack. No
// tutorial steps are built yet, so no step is ever due and no step layer is ever shown.
#pragma once

#include <string>
#include <vector>

#include "tool/JsonRead.h"

// Window identifiers pushed by screens while they are shown.
namespace WinID {
inline constexpr int MainCity = 1;
inline constexpr int CombatFinish = 6;
}  // namespace WinID

class GuideManager {
public:
    // Highest stage index a stage tutorial was asked for; 1048575 means the tutorial is over.
    long long GK_INDEX = -1;
    bool UP_OPEN_GUIDE = false;
    json LOCATION;
    json GUIDE_INFO;

    void initGuideManager() {}
    // While the count is above 0 no step is shown.
    void pause() { ++pauseCount_; }
    // Never below 0.
    void resume() {
        if (pauseCount_ > 0) --pauseCount_;
    }
    int pauseCount() const { return pauseCount_; }
    bool isPaused() const { return pauseCount_ > 0; }

    void pushWin(int winId) { winStack_.push_back(winId); }
    void popWin(int winId);
    const std::vector<int>& winStack() const { return winStack_; }

    // No step layer is ever shown, so these have nothing to tell.
    void stateMonitoring() {}
    void networkRequestFailed() {}
    bool isNoviceGuide() const { return false; }
    void requestGuideByGk(long long gkIndex) {
        if (gkIndex > GK_INDEX) GK_INDEX = gkIndex;
    }
    void openUpGuide() { UP_OPEN_GUIDE = false; }

private:
    int pauseCount_ = 0;
    std::vector<int> winStack_;
};
