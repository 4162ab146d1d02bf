// The team battle's result: the shell, the player's own rewards when the team won, and the
// common controls. Share only shows a toast; replay plays the team report again from its opening
// line-up; confirm refreshes the screen that started the battle once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "combatFinish/BasicFinishLayer.h"

class GCombatFinishLayer : public FinishLayer {
public:
    static constexpr kit::Files kFiles{.layout = "combatFinish/gcombat_rows.json"};
    static inline const std::vector<std::string> kWidgets = {
        "silver_text", "silver_bar", "silver_icon", "silver_amount", "leap_text",
        "leap_bar",    "leap_icon",  "leap_amount", "lost_text"};
    static constexpr int kToastZ = 60;

    static std::shared_ptr<GCombatFinishLayer> create();
    const char* typeName() const override { return "GCombatFinishLayer"; }

    // Whose reward record the screen shows: the player's uid, or the report's in the web build.
    static std::string rewardUid();

private:
    void init();
    void share() override;
    void replay() override;
    void leave() override;
    engine::Node* rows_ = nullptr;
};
