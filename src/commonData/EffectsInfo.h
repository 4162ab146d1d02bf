// EffectsInfo: builders of the animated effects several screens share. Each returns a new node
// whose animation is already set up; it runs once the caller adds the node to the scene. The
// battle's builders take the playback speed and divide every duration by it. Missing sheets and
// pictures show placeholder frames, with the same timing.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tool/JsonRead.h"

namespace EffectsInfo {

// Confetti at the top centre of the design screen; runs until its parent goes.
engine::NodePtr colourBarEffects();
// The looping glow of an item of quality 2 to 6 (number or text); an empty node otherwise.
engine::NodePtr equipEffects(const json& quality);
// The falling chest of a battle drop: kind 1 an item box, any other a card box.
engine::NodePtr fallBoxEffects(int kind, double speed);
engine::NodePtr combatAddBloodEffects(double speed);
engine::NodePtr heroDieEffects(double speed);
engine::NodePtr heroInheriEffects();
engine::NodePtr upgradeEffects();
// Reads PLAY_TIME of gameData itself.
engine::NodePtr combatFinishSterEffects();
engine::NodePtr gkBoxEffects();
engine::NodePtr getGiftEffects();
engine::NodePtr pveGuideEffects();
// The VIP-1 celebration (VipLayerEffects); its opener places it and adds it at z-order 100.
engine::NodePtr getVip1Effects();
// The twinkle hopping between the points (at least one) for as long as it stands.
engine::NodePtr starPointEffects(const std::vector<engine::Vec2>& points);

// Tags of the drop box's chest, closed and open.
inline constexpr int kClosedChestTag = 111;
inline constexpr int kOpenChestTag = 222;

}  // namespace EffectsInfo
