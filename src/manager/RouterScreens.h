// What the router and the main scene call on the screens they hold, whatever class builds
// them: a later screen takes the interface that names the members its callers rely on.
#pragma once

#include <memory>
#include <string>

#include "tool/JsonRead.h"

// A screen that started a battle and redraws once the player leaves the result
// (COMBAT_UPDATA_LAYER of gameData).
class RefreshableScreen {
public:
    virtual ~RefreshableScreen() = default;
    virtual void updataLayer(const json& data) = 0;
};

// The team dungeon, as the team-invitation path fills it after create.
class DungeonScreen {
public:
    virtual ~DungeonScreen() = default;
    json select_id;
    // The screen's data, the cached "dungeon" reply itself once the screen is built; its
    // "myteam" is the team just joined.
    std::shared_ptr<json> data = std::make_shared<json>(json::object());
    // Redraws the own team.
    virtual void upadate_myteam() = 0;
};

// The HUD's menu items, hidden when a stage map opens.
class HudItems {
public:
    virtual ~HudItems() = default;
    // mode: which items stay; empty hides them all.
    virtual void hideAllItems(const std::string& mode) = 0;
};
