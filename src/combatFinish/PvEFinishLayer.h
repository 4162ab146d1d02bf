// The stage result: experience, the dropped item, the stage cache's update and, after the two
// opening battles, the way into the main scene on the first stage map.
#pragma once

#include "combatFinish/BasicFinishLayer.h"

class PvEFinishLayer : public FinishLayer {
public:
    static constexpr int kWinId = 6;  // CombatFinish on the tutorial's window stack
    static std::shared_ptr<PvEFinishLayer> create();
    const char* typeName() const override { return "PvEFinishLayer"; }
    void onEnter() override;
    void onExit() override;
    int pause_sum = 0;

    // gettype values that show the item row.
    static bool showsItem(long long gettype);
    // The item picture by itemtype; empty for a kind without one.
    static std::string itemPicture(long long itemtype, const std::string& itemid);

private:
    void init();
    void beforeReplay() override;
    void leave() override;
};
