// GkMapLayer: the stage map of one scene: the scene picture with its stages as markers, the
// stars won, the boxes beside some stages, dotted paths between them, the elite door and the
// buttons to the neighbouring scenes or back to the region map. A tap on a stage fetches it and
// opens the stage info.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"
#include "map/CampaignMap.h"

namespace gkmap {

// A stage entry's or box record's place on the screen: its x, y are from the top left.
engine::Vec2 place(const json& record);

struct Stage {
    long long id = 0;
    bool open = false;      // cleared or open: its picture is not the locked one
    bool openStatus = false;
    int star = 0;
    bool circle = false, arrow = false;  // the frontier marks
    bool boss = false;
    bool box = false;
};
// The stage window: from `first` up to the first missing id, 4 markers while fewer than 4 open
// stages are drawn, 7 once 4 are, 10 once 7 are.
std::vector<Stage> window(const json& scene);

// The dots of a dotted path from a to b: one every 30 points, each turned along the path.
struct Dot {
    engine::Vec2 at;
    float rotation;
};
std::vector<Dot> dots(engine::Vec2 a, engine::Vec2 b);

// After a battle.
inline constexpr int kDropZ = 50, kFailZ = 30, kTigerHintZ = 201, kEvaluateZ = 10, kNoRegionHintZ = 60;
inline constexpr float kDropFlight = 1.5f;
inline const engine::Vec2 kDropFrom{568, 384};
inline const engine::Vec2 kBagWhileHudHidden{1082, 50};
// Up to this tutorial stage index the redrawn map starts from its home place, where the
// opening tutorial's taps are laid out.
inline constexpr long long kGuideHomeUpTo = 6;
// The rating prompt's stage and editions.
inline constexpr int kEvaluateStage = 38;
// Local date as year_month_day without leading zeros, as the role's creation day is stored.
std::string localDay(std::time_t at);

}  // namespace gkmap

class GkMapLayer : public kit::Screen<GkMapLayer>, public RefreshableScreen, private campaign::TouchTarget {
public:
    static constexpr kit::Files kFiles{.layout = campaign::kButtonsLayout};
    static inline const std::vector<std::string>& kWidgets = campaign::kButtonWidgets;
    const char* typeName() const override { return "GkMapLayer"; }

    // Builds the content from the scene's reply (the cache's own object); again on the same
    // layer when the scene changed.
    void init(SharedJson scene);
    void enterDoorSprite();
    void initButton();
    void hideOrShowButton(const json& shown);
    // After a stage battle (the report in gameData.COMBAT_INFO): the drop's flight, the queued
    // pop-ups, the defeat dialog, the records, the tutorial, then a redraw from the reply kept in
    // gameData.GK_DATA. Without a report it only redraws.
    void updataLayer(const json& data) override;
    void dreawLineByTwoCp(engine::Vec2 a, engine::Vec2 b);
    void dreawLine(const std::vector<engine::Vec2>& points);

    engine::Node* gkLayer() const { return gkLayer_.get(); }
    // What a tap is tested against, in the listener's order: the door, the boxes, the stages.
    std::vector<const engine::Node*> pickNodes() const;
    const SharedJson& data() const { return data_; }
    int spriteIndex = 1;

    void onEnter() override;
    void onExit() override;

private:
    struct Marker {
        engine::Node* node;
        long long id;
        int star;
    };
    struct Box {
        engine::Node* node;
        long long stage;
    };
    void showNotices();
    void afterBattle(const json& report);
    void newMapNotice(long long mapID);
    void redraw(SharedJson reply);
    // The entry of a stage in the reply itself; null when the list lacks it.
    json* stageEntry(long long id);
    void drawStage(const gkmap::Stage& s, const json& entry, std::vector<engine::Vec2>& path);
    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;
    void stageClick(const Marker& m);
    void boxClick(const Box& b);
    void doorClick();
    void toScene(int scene, long long version);
    void toRegion();
    int region() const;
    int scene() const;

    SharedJson data_;
    engine::NodePtr gkLayer_;
    engine::Node* enterSp_ = nullptr;
    std::vector<Marker> markers_;
    std::vector<Box> Boxs;
    campaign::MapButtons buttons_;
    engine::TouchListenerPtr listener_;
    engine::Vec2 begin_, last_;
    std::string back_image_name;
    bool noticesDue_ = false;
};
