// The tutorial manager, as far as the core uses it: a pause count and the window stack. No
// tutorial steps are built yet, so no step is ever due and no step layer is ever shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tool/JsonRead.h"

namespace engine {
class Node;
}

// Window identifiers pushed by screens while they are shown; several screens share some.
namespace WinID {
inline constexpr int MainCity = 1;
inline constexpr int WorldMap = 2;
inline constexpr int ForcedMap = 3;
inline constexpr int GKMap = 4;
inline constexpr int AttackDialog = 5;
inline constexpr int CombatFinish = 6;
inline constexpr int HeroEquip = 7;
inline constexpr int MainTask = 8;
inline constexpr int HeroAltar = 9;
inline constexpr int HeroLineup = 10;
inline constexpr int TrainingHall = 11;
inline constexpr int DailyActivities = 12;
inline constexpr int LuckyDraw = 13;
inline constexpr int GoldenEggs = 14;
inline constexpr int GEDialog = 15;
inline constexpr int StrengThen = 16;
inline constexpr int LevelGift = 17;
inline constexpr int FroceGift = 18;
inline constexpr int HolySoulMap = 19;
inline constexpr int MineHole = 20;
inline constexpr int LevySilver = 21;
inline constexpr int VestalVirgin = 22;
inline constexpr int InviteFriends = 23;
inline constexpr int HeroLadderList = 24;
inline constexpr int TreasureMap = 25;
inline constexpr int Astrology_12 = 26;
inline constexpr int HolyMountainTry = 27;
inline constexpr int SoulMap = 28;
inline constexpr int DailyTasks = 29;
inline constexpr int ToCultivate = 30;
inline constexpr int OverseasTrade = 31;
inline constexpr int CountriesDialog = 32;
inline constexpr int MoreHeroComabt = 33;
inline constexpr int JoyWine = 34;
inline constexpr int HeroAchievement = 35;
inline constexpr int HeroTavern = 36;
inline constexpr int GameTopUp = 37;
}  // namespace WinID

class GuideManager {
public:
    // Highest stage index a stage tutorial was asked for; 1048575 means the tutorial is over.
    long long GK_INDEX = -1;
    bool UP_OPEN_GUIDE = false;
    json LOCATION;
    json GUIDE_INFO;
    // The step layer on screen, if any; none until the step layers exist.
    std::weak_ptr<engine::Node> GUIDE_LAYER;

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

    // No step layer exists yet, so there is nothing to tell it; the calls are counted, since
    // when a screen reports is part of its contract with the tutorial.
    void stateMonitoring() { ++stateMonitoringCalls; }
    long long stateMonitoringCalls = 0;
    void networkRequestFailed() {}
    // A step layer is showing. Nothing sets it until the step layers exist; tests may.
    bool noviceGuide = false;
    bool isNoviceGuide() const { return noviceGuide; }
    void requestGuideByGk(long long gkIndex) {
        if (gkIndex > GK_INDEX) GK_INDEX = gkIndex;
    }
    void openUpGuide() { UP_OPEN_GUIDE = false; }

private:
    int pauseCount_ = 0;
    std::vector<int> winStack_;
};
