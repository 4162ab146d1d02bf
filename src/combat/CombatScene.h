// The battle scene: plays the report stored in COMBAT_INFO of gameData. One main layer (tag
// BACKGROUND_LAYER_TAG, so screen shakes find it) holds the background, the drop boxes, the
// march-in or the fighters' layer, and the ambient effects over the fighters.
#pragma once

#include <memory>

#include "combat/BattleReport.h"
#include "engine/scene/Scene.h"

class RoleLayer;

class CombatScene : public engine::Scene {
public:
    static constexpr int kBackgroundZ = 1;
    static constexpr int kFallBoxZ = 2;
    static constexpr int kFightersZ = 3;
    static constexpr int kEffectsZ = 5;
    static constexpr int kLoadHerosTag = 111;
    static constexpr int kStoryBeforeZ = 1000;
    static constexpr int kStoryZ = 10;
    static constexpr int kFinishZ = 10;

    static std::shared_ptr<CombatScene> create();
    const char* typeName() const override { return "CombatScene"; }

    // Replaces the march-in by the fighters' layer and starts the fight.
    void enterCombat();

    // The typed views of the report, read once when the scene was built.
    const std::shared_ptr<const BattleReport>& report() const { return report_; }
    engine::Layer* mainLayer() const { return main_.get(); }
    RoleLayer* roleLayer() const { return roleLayer_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    void init();
    std::shared_ptr<const BattleReport> report_;
    std::shared_ptr<engine::Layer> main_;
    std::shared_ptr<RoleLayer> roleLayer_;
};

// The effects sheet every battle draws from, under COMBAT_PATH.
inline constexpr const char* kCombatEffectsSheet = "effects/effectsRes.plist";
