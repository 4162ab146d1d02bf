/*
 * Forwards to the engine's factories and shared instances, and maps item quality codes to colours.
 * The json form of the colour lookup checks its value first and then hands a whole number to the
 * switch, so both forms share one table.
 */
#include "tool/SceneHelpers.h"

#include "engine/director/Director.h"

std::shared_ptr<engine::Scene> create_scene() { return engine::Scene::create(); }

std::shared_ptr<engine::Layer> get_new_layer() { return engine::Layer::create(); }

engine::Scene* get_current_scene() { return engine::Director::instance().getRunningScene(); }

std::shared_ptr<engine::Sprite> get_sprite(const std::string& file) {
    return engine::Sprite::create(file);
}

engine::SpriteFrameCache& get_sp_cache() { return engine::SpriteFrameCache::instance(); }

engine::Color3B get_item_color(long long quality) {
    switch (quality) {
        case 2: return {9, 150, 76};
        case 3: return {18, 98, 188};
        case 4: return {214, 166, 0};
        case 5: return {141, 0, 162};
        case 6: return {197, 0, 0};
        case 7: return {244, 121, 32};
        default: return {255, 255, 255};
    }
}

engine::Color3B get_item_color(const json& quality) {
    // "4.5" is not a quality; only whole codes have a colour.
    double q = jsonToNum(quality, 0);
    // The range test runs before the cast, so a huge number is not converted to int, which would
    // be undefined. 4.0 passes; 4.5 is cut to 4, differs from itself and gives white.
    if (q < 0 || q > 100 || q != static_cast<double>(static_cast<int>(q))) return {255, 255, 255};
    return get_item_color(static_cast<long long>(q));
}
