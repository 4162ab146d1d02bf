// The march-in: the left side's fighters appear one slot a tick, then the right side's, then
// all walk to their battle points at 200 points a second; when none walks any more the scene
// enters the fight.
#pragma once

#include <memory>

#include "combat/BattleReport.h"
#include "engine/scene/Scene.h"

class LoadHerosLayer : public engine::Layer {
public:
    static constexpr float kWalkSpeed = 200;
    static constexpr int kDimTag = 123;

    static std::shared_ptr<LoadHerosLayer> create(std::shared_ptr<const BattleReport> report);
    const char* typeName() const override { return "LoadHerosLayer"; }

    int walking() const { return walking_; }

private:
    void init();
    void tick();
    std::shared_ptr<const BattleReport> report_;
    int phase_ = 1;
    long long slot_ = 1;
    int walking_ = 0;
};
