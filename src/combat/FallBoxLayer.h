// A dropped treasure chest: a layer holding the box, which goes when the box is tapped (a touch
// that ends within 10 points of where it began and 200 points of the box). A drag leaves it.
#pragma once

#include <memory>

#include "combat/FallBoxRule.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

class RoleNode;

class FallBoxLayer : public engine::Layer {
public:
    static std::shared_ptr<FallBoxLayer> create();
    const char* typeName() const override { return "FallBoxLayer"; }
    void setNode(engine::NodePtr box);
    engine::Node* box() const { return box_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    engine::NodePtr box_;
    engine::TouchListenerPtr listener_;
};

// A right-side fighter's HP reached 0: applies the drop rule to FALL_BOX of gameData and, when a
// box falls, puts it 100 points above the fighter in a new FallBoxLayer at z 2 of the battle's
// main layer (the fighter's parent's parent). The kind that fell, None for a left fighter.
FallBoxKind dropFallBox(RoleNode& dying, const UniformDraw& draw);
