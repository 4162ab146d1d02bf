// tower_scene: the tower's map of five scenes; an open scene's button opens its floor list in
// the map's place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

// Holds the tower map's record behind a shared pointer and leaves drawing and opening a scene to
// private methods, which the kit::Screen base reaches as a friend.
class tower_scene : public kit::Screen<tower_scene> {
public:
    static constexpr kit::Files kFiles{.layout = "tower/tower_scene_1.json", .cacheKey = "tower_scene",
                                       .sheet = "pop/tower_scene.plist", .texture = "pop/tower_scene.png"};
    static constexpr int kScenes = 5;
    static constexpr int kCloseTag = 10;
    // The numbered names must match kScenes: five scenes, starway_1 to starway_5.
    static inline const std::vector<std::string> kWidgets = {"close",      "starway_1", "starway_2",
                                                             "starway_3",  "starway_4", "starway_5"};
    const char* typeName() const override { return "tower_scene"; }

    void onEnter() override;
    void onExit() override;

    // Dereferences data_ directly, so it needs data_ to be set first.
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<tower_scene>;
    void init();
    void drawScene(int scene, const json& entry);
    void openScene(int scene);

    std::shared_ptr<json> data_;
};
