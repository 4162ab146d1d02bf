// MainCityScene: the main scene, as far as sign-in needs it so far: the background layer (the
// home city), the HUD above it showing who and where the player is, and the enter handler's
// tutorial steps. The city, the maps, the HUD's menus and the router come with their own work.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class MainCityScene : public engine::Scene {
public:
    // kind 1 (or absent) the home city; 2 and 3 the region and stage maps built from data.
    static std::shared_ptr<MainCityScene> create(int kind = 1, const json& data = jsonNull());
    const char* typeName() const override { return "MainCityScene"; }

    void onEnter() override;

    int kind() const { return kind_; }

private:
    void init(int kind, const json& data);
    int kind_ = 1;
};
