// What the beaten-box screens decide from their replies, apart from drawing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/SceneKit.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

namespace beat {

constexpr int kSelectTag = 445, kGiveTag = 446, kRankTag = 447, kRewardTag = 778, kInfoTag = 779;
constexpr int kSelectZ = 10, kDialogZ = 11, kPopupZ = 20, kToastZ = 30;
using kit::kHintZ;
constexpr int kBoxes = 9;
constexpr float kSlotScale = 0.7f;

// A threshold reward slot's icon; kind 8 is a text slot and has none, as has an unknown kind.
std::string slotPicture(long long kind);
constexpr long long kTextSlot = 8;
// A hit's prize icon (its own table: 8 is exploit here).
std::string prizePicture(long long kind);

// The claim button of a threshold row.
struct Claim {
    const char* key;
    bool live;
};
Claim claimLook(const json& open);

// The part of the bar that the row of entry `entry` (from 1) of `count` holds: the last entry the
// upper end (also when it is alone), the first the lower end, the others a whole segment.
enum class Segment { Top, Middle, Bottom };
Segment segmentOf(size_t entry, size_t count);

// A new own score reaching thresholds: from the last entry to the first, each entry whose
// `number` the score reaches goes from `open` 0 to 1; the entries (from 1) reached, in that order,
// whatever their state, since each row is drawn again.
std::vector<size_t> reach(json& reward, double score);

// Whether a box may be picked: no score or ranking dialog, reward popup, information panel or
// confirmation lies over the screen.
bool boxesFree(const engine::Node& scene);

}  // namespace beat
