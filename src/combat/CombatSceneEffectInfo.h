// CombatSceneEffectInfo: the ambient particle sets of the battle backgrounds, by key. An entry
// draws "above" the fighters (the effects layer) or "below" them (the background layer).
#pragma once

#include <string>

#include "tool/JsonRead.h"

// The set of a key, as a list of entries {ZOrder, eff, initPoint [x, y], image?}; null for a key
// without one.
const json& CombatSceneEffectInfo(const std::string& key);

namespace engine {
class Node;
}
// Adds the particle systems of `set` whose ZOrder is `zorder` to `layer` at z 10.
void addAmbientEffects(engine::Node& layer, const json& set, const std::string& zorder);
