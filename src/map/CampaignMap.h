// What the world, region and stage maps share: their touch listener, the bouncing arrow, the
// swap of one map for the next on the scene that holds it, the map buttons and their fading
// with the HUD.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

namespace campaign {

inline constexpr int kTouchPriority = 3;  // behind the HUD's 2
inline constexpr float kTapSlack = 10;
using kit::hint;
using kit::kHintZ;
inline constexpr const char* kButtonsLayout = "map/map_buttons.json";
inline constexpr const char* kHideOrShowEvent = "ZLhideOrShowButton";

// What a map does with the touches its listener takes.
class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    virtual void touchBegan(engine::Vec2 p) = 0;
    virtual void touchMoved(engine::Vec2 p) = 0;
    virtual void touchEnded(engine::Vec2 p) = 0;
};
// A listener at the maps' fixed priority that swallows nothing; `target` is `owner` itself, and
// nothing reaches it once `owner` is gone.
engine::TouchListenerPtr listen(const std::weak_ptr<engine::Node>& owner, TouchTarget* target);
void unlisten(engine::TouchListenerPtr& listener);
// Moves a map's scrolling layer by a finger's movement, held within the screen adapter's
// margins either way.
void dragWithin(engine::Node& layer, engine::Vec2 by);

// "result_box_arrow.png" at `at`, moving `dy` down and back in `seconds` each way, for ever.
engine::NodePtr bouncingArrow(engine::Vec2 at, float seconds);

// Puts `next` in place of `map` as the background layer of the scene that holds `map`; nothing
// when `map` has left its scene meanwhile.
void swapIn(engine::Node& map, const engine::NodePtr& next);

// The router's class rows build the maps, so swaps go through the table like the router's own.
engine::NodePtr buildMap(const char* className, const SharedJson& data);

// The HUD when it is on stage.
void hudArrange(int level);
void hudGift(const json& gift);
// The gift button of this type over `field` of the map's reply: the object in the reply itself,
// which the dialogs it opens write their claims into.
void hudGift(int type, const SharedJson& reply, const char* field);
void hudHideAllItems();

// The button layer of the region and stage maps (its layout's widgets) and how it fades with the
// HUD: shown, it stands in place at full opacity with its labels; hidden, it is transparent
// with the labels off and, where `park` is set, moved off the screen.
struct MapButtons {
    engine::Node* layer = nullptr;
    engine::Node* prev = nullptr;
    engine::Node* next = nullptr;   // the live right-hand arrow
    engine::Node* back = nullptr;   // one level up
    engine::Node* grey = nullptr;   // a right-hand arrow that leads nowhere yet
    engine::Node* prevLabel = nullptr;
    engine::Node* nextLabel = nullptr;
};
inline const std::vector<std::string> kButtonWidgets = {"prev_btn", "next_btn", "back_btn", "grey_btn", "prev_lbl", "next_lbl"};
void startButtons(MapButtons& b, bool shown, bool park);
void fadeButtons(MapButtons& b, bool shown, bool park);

}  // namespace campaign
