/*
 * Holds the particle sets of the battle backgrounds as a JSON table and turns the entries of one
 * set into particle systems on a layer. A caller looks a set up by key and passes it on with the
 * z-order word it wants, so one set can serve two layers.
 */
#include "combat/CombatSceneEffectInfo.h"

#include "commonData/AppData.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

namespace {

const json& table() {
    static const json t = {
        {"BgId_1", json::array({{{"ZOrder", "above"}, {"eff", "effects/1.plist"}, {"initPoint", {568, 780}}}})},
        {"BgId_2", json::array({{{"ZOrder", "above"}, {"eff", "effects/2.plist"}, {"initPoint", {568, 384}}}})},
    };
    return t;
}

}  // namespace

const json& CombatSceneEffectInfo(const std::string& key) { return jsonGet(table(), key); }

void addAmbientEffects(engine::Node& layer, const json& set, const std::string& zorder) {
    for (const json& entry : jsonList(set)) {
        if (jsonStr(entry, "ZOrder") != zorder) continue;
        const std::string eff = jsonStr(entry, "eff");
        // An entry without an effect path is passed over, and the rest of the set still loads.
        if (eff.empty()) continue;
        auto particles = engine::ParticleSystem::create(APP_DATA.COMBAT_PATH + eff);
        const std::string image = jsonStr(entry, "image");
        // Only an entry that names an image has its texture replaced.
        if (!image.empty()) particles->setTexture(engine::TextureCache::instance().addImage(APP_DATA.COMBAT_PATH + image));
        const json& at = jsonGet(entry, "initPoint");
        particles->setPosition(float(jsonToNum(jsonGet(at, size_t(0)))), float(jsonToNum(jsonGet(at, size_t(1)))));
        particles->setName("ambient_" + zorder);
        layer.addChild(particles, 10);
    }
}
