// IsLandMapLayer: the island chain, a background map of target islands on one picture. An open
// island opens its pop-up on a tap; a drag moves the map within the crop margins.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"

namespace island {

inline constexpr size_t kMaxIslands = 21;
inline constexpr float kTapSlack = 10;
inline constexpr int kMarkerZ = 3;

// Entry i (from 1) of a chain list, an array or an object keyed "1", "2", ...; null when absent.
const json& entry(const json& list, size_t i);
bool isOpen(const json& island);
// Where an island stands on the map: its picture's centre.
engine::Vec2 pointOf(const json& island);

// Which entries of a chain list are drawn (in tag order) and which one the next-target marker
// stands on, as the drawing walks the list.
struct Plan {
    std::vector<size_t> drawn;
    std::optional<size_t> marker;
};
Plan plan(const json& list);

}  // namespace island

class IsLandMapLayer : public engine::Layer, public RefreshableScreen {
public:
    static constexpr const char* kBackground = "image/pop/treasure_bg.jpg";
    static constexpr const char* kMissionKey = "island_mission";
    static constexpr int kDialogZ = 10;

    static std::shared_ptr<IsLandMapLayer> create(const json& reply);
    const char* typeName() const override { return "IsLandMapLayer"; }

    // Everything drawn again from a fresh chain reply; the drag offset stays.
    void updataLayer(const json& reply) override;

    const json& data() const { return data_; }
    int spriteIndex() const { return spriteIndex_; }

    void onEnter() override;
    void onExit() override;

private:
    void init(const json& reply);
    void drawIsland(const json& entry);
    void addMarker(engine::Vec2 at);
    void beClick(const json& entry);

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    json data_;
    int spriteIndex_ = 1;
    std::map<int, json> islands_;  // each drawn island's entry, by its tag
    engine::Vec2 BeginPos, dCP;
    engine::TouchListenerPtr listener_;
};
