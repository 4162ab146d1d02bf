// MainCityScene: the main scene, as far as sign-in needs it so far: the background layer (the
// home city), the HUD above it showing who and where the player is, and the enter handler's
// tutorial steps. The city, the maps, the HUD's menus and the router come with their own work.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

// create(kind, data): kind 1 (or absent) the home city; 2 and 3 the region and stage maps built
// from data.
class MainCityScene : public kit::Screen<MainCityScene, engine::Scene> {
public:
    static constexpr const char* kHudLayout = "menu/main_city_hud.json";
    static inline const std::vector<std::string> kWidgets = {"hud_name", "hud_level", "hud_server", "hud_location"};
    const char* typeName() const override { return "MainCityScene"; }

    void onEnter() override;

    int kind() const { return kind_; }

private:
    friend class kit::Screen<MainCityScene, engine::Scene>;
    void init(int kind = 1, const json& data = jsonNull());
    int kind_ = 1;
};
