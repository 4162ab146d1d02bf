// The scene helpers: new scenes, layers and sprites, the running scene, the shared frame cache
// and the item quality colours.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tool/JsonRead.h"

std::shared_ptr<engine::Scene> create_scene();
std::shared_ptr<engine::Layer> get_new_layer();
// The scene the engine is running now (null before the first scene runs).
engine::Scene* get_current_scene();
// A sprite from an image file (a placeholder box when the file is missing).
std::shared_ptr<engine::Sprite> get_sprite(const std::string& file);
engine::SpriteFrameCache& get_sp_cache();
// The colour of an item quality, given as a number or as text: 2 green, 3 blue, 4 gold,
// 5 purple, 6 red, 7 orange, anything else white.
engine::Color3B get_item_color(const json& quality);
engine::Color3B get_item_color(long long quality);
