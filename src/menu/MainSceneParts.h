// What the main scene and its HUD take from screens and services that live elsewhere: the maps
// under the HUD, the pop-ups the scene opens, the two polls and two tutorial questions. Each
// starts as a stand-in here; the owner of the real piece sets its entry at start-up.
#pragma once

#include <functional>

#include "commonData/GameData.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

struct MainSceneParts {
    // The background for the scene's where (1 home city, 2 region map, 3 stage map) and its data.
    std::function<engine::NodePtr(int where, const SharedJson& arg)> background;
    // The cross-server reward pop-up (the record's server_reward is a record).
    std::function<engine::NodePtr()> allServerReward;
    // The news pop-up, built from the whole new_trends reply.
    std::function<engine::NodePtr(const json& reply)> trends;
    // A full-screen picture notice (kind 2: the next-day hero picture).
    std::function<engine::NodePtr(int kind)> noticePicture;
    // The router's chat poll and player-record poll, as the one-second timer calls them.
    std::function<void()> chatPoll;
    std::function<void()> heroInfoPoll;
    // A tutorial step is on screen (the back key waits then).
    std::function<bool()> guideStepShown;
    // The opening tutorial is running.
    std::function<bool()> noviceGuide;
};

// The one set of parts; reset puts every stand-in back.
MainSceneParts& mainSceneParts();
void resetMainSceneParts();
