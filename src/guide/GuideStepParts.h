// What the tap, drag and bar steps draw (the dim mask with its holes, the pulsing circle, the
// hand) and what every step layer writes: the progress record of the opening tutorial.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

namespace guideparts {

inline constexpr const char* kSheet = "guide/guideImgsPls.plist";
inline constexpr int kTouchPriority = -128;
inline constexpr uint8_t kMaskOpacity = 100;
inline constexpr float kTapHole = 120;
inline constexpr float kDragHole = 110;
// The circle picture's own width; it is scaled to fill a hole.
inline constexpr float kCirclePicture = 109;

// Loads the tutorial sheet once per process; later calls find it loaded.
void loadSheet();

// The mask around one square hole of `hole` points centred on `aim`, the circle picture in it.
void layMask(engine::Node& parent, engine::Vec2 aim, float hole = kTapHole);
// The mask around two holes; `from` lies left of `to`.
void layDragMask(engine::Node& parent, engine::Vec2 from, engine::Vec2 to);
// The circle on the aim point, pulsing between 0.7 and 1.
void addPulse(engine::Node& parent, engine::Vec2 aim);
// Whether a tap step's hand is mirrored: the aim lies low or far right.
bool mirroredHand(engine::Vec2 aim);
// The hand pointing at the aim, nudging towards it for ever; mirrored below and left of it.
void addHand(engine::Node& parent, engine::Vec2 aim, bool mirrored);
// The hand sliding from one point to the other (1.5 s) and back (0.5 s).
void addDragHand(engine::Node& parent, engine::Vec2 from, engine::Vec2 to);

// A step's point adapted by its direction pair: along y only when the pair's x is 0.
engine::Vec2 adapted(engine::Vec2 at, const json& adapter);
// A point written as [x, y] (numbers or numeric text); nothing when it is not one.
std::optional<engine::Vec2> pointOf(const json& value);
// A size written as [w, h]; nothing when it is not one.
std::optional<engine::Size> sizeOf(const json& value);

// The opening tutorial's progress record: written and flushed only while the stage index is 6
// or less. Ended steps store mark -1.
void saveProgress(long long id, bool ended, long long mark = -1);
// Whether the opening tutorial runs (progress stored, no skip wait).
bool openingTutorial();

}  // namespace guideparts
