// WorldMapLayer: the world map, a picture 3209 points wide that the player drags and flings
// sideways, with the eleven regions, arrows at the frontier and clouds over the unopened east.
// A tap on an open region opens its region map.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "map/CampaignMap.h"

namespace worldmap {

inline constexpr float kWidth = 3209;
inline constexpr const char* kSheet = "res/image/map/wold_map.plist";
inline constexpr const char* kTexture = "res/image/map/wold_map.png";

// The front layer's x held between the east end and the west end (0).
float clampX(float x);
// The back layer's x for a front layer at x.
float backX(float frontX);
// The region that takes a tap at the map point: the first of 1 to 8 that is open and whose
// centre is nearer than the larger of 50 and its radius.
std::optional<int> regionAt(const json& world, engine::Vec2 mapPoint);
// The circles regionAt tests, in its order, in map points.
struct RegionPick {
    int region;
    engine::Vec2 centre;
    float radius;
};
std::vector<RegionPick> regionPicks(const json& world);
bool regionOpen(const json& world, int region);
int openRegions(const json& world);

struct Fling {
    float target;
    float seconds;
};
// Where a swipe from beginX to endX lasting `elapsed` seconds throws a front layer at frontX.
Fling fling(float beginX, float endX, double elapsed, float frontX);

}  // namespace worldmap

class WorldMapLayer : public kit::Screen<WorldMapLayer>, private campaign::TouchTarget {
public:
    const char* typeName() const override { return "WorldMapLayer"; }
    engine::Node* front() const { return front_.get(); }
    engine::Node* back() const { return back_.get(); }
    // The regions a tap opens now, in screen points.
    std::vector<worldmap::RegionPick> pickRegions() const;

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<WorldMapLayer>;
    void init(SharedJson world);
    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;
    void beClick(int region);

    SharedJson data_;
    engine::NodePtr back_, front_;
    engine::TouchListenerPtr listener_;
    engine::Vec2 begin_, last_;
    double beginTime_ = 0;
};
