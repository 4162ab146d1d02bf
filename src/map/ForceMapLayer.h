// ForceMapLayer: the region map, the region's picture with an icon for each open scene; a tap
// on an icon opens that scene's stage map. Buttons lead to the neighbouring regions or back to
// the world map, and fade with the HUD.
#pragma once

#include <memory>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "map/CampaignMap.h"

namespace forcemap {

struct Icon {
    long long key = 0;    // the scene key in the region reply
    int scene = 0;        // its number within the region
    bool cleared = false;
    bool arrow = false;   // the frontier: the next scene is locked or there is none
};
// The open scenes the map shows: from the lowest key, at most 11 keys, up to the first gap.
std::vector<Icon> icons(const json& region);

}  // namespace forcemap

class ForceMapLayer : public kit::Screen<ForceMapLayer>, private campaign::TouchTarget {
public:
    static constexpr kit::Files kFiles{.layout = campaign::kButtonsLayout};
    static inline const std::vector<std::string>& kWidgets = campaign::kButtonWidgets;
    const char* typeName() const override { return "ForceMapLayer"; }

    void initButton();
    void hideOrShowButton(const json& shown);

    engine::Node* fmLayer() const { return fmLayer_.get(); }
    int region() const { return region_; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<ForceMapLayer>;
    void init(SharedJson region);
    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;
    void beClick(int scene);
    void toRegion(int region);
    void toWorld();

    SharedJson data_;
    int region_ = 0;
    engine::NodePtr fmLayer_;
    std::vector<std::pair<engine::Node*, int>> icons_;  // icon, scene number; in icon order
    campaign::MapButtons buttons_;
    engine::TouchListenerPtr listener_;
    engine::Vec2 begin_, last_;
    std::string sheet_;
    bool bannerShown_ = false;
};
