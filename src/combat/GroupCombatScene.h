// The team battle's scene: background, battle layer and effects layer over the team report in
// COMBAT_INFO of gameData. It starts no music, pushes no tutorial window and has no layer under
// the background tag, so nothing shakes when the result's stars land.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"

class GCombatLayer;

class GroupCombatScene : public engine::Scene {
public:
    static constexpr const char* kSheets[] = {"elite/groupCombatPls", "effects/effectsRes"};

    static std::shared_ptr<GroupCombatScene> create();
    const char* typeName() const override { return "GroupCombatScene"; }
    GCombatLayer* combatLayer() const { return combat_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    void init();
    std::shared_ptr<GCombatLayer> combat_;
};
