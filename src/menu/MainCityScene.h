// MainCityScene: the scene the game is played in after sign-in: the background map layer with
// the HUD above it, and the enter handler that every battle's return relies on.
#pragma once

#include <optional>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/scene/Scene.h"

// create(where, arg): where absent or 1 the home city, 2 the region map and 3 the stage map
// built from arg; any other value builds the home city.
class MainCityScene : public kit::Screen<MainCityScene, engine::Scene> {
public:
    static constexpr int kRewardZ = 15;
    static constexpr int kTrendsZ = 20;
    const char* typeName() const override { return "MainCityScene"; }

    void onEnter() override;

private:
    friend class kit::Screen<MainCityScene, engine::Scene>;
    void init(std::optional<int> where = std::nullopt, SharedJson arg = nullptr);
    void startUpCalls();
    void requestTrends();
};
