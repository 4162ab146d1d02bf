// The battle background: the picture of the battle type, the banner with the two sides' names,
// the ambient effects under the fighters, and the music. Built first: it chooses the ambient set
// (COMBAT_EFF_INFO of gameData) that the effects layer draws over the fighters.
#pragma once

#include <memory>

#include "combat/BattleReport.h"
#include "engine/scene/Scene.h"

class BackGoundLayer : public engine::Layer {
public:
    static std::shared_ptr<BackGoundLayer> create(const BattleReport& report);
    const char* typeName() const override { return "BackGoundLayer"; }
};

class EffectsLayer : public engine::Layer {
public:
    static std::shared_ptr<EffectsLayer> create();
    const char* typeName() const override { return "EffectsLayer"; }
};
