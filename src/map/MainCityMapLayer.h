// MainCityMapLayer: the home city, the main scene's background while the player is at home. A
// wide picture scrolled sideways by drag and glide, with nine buildings that open their screens
// by router key, and the rankings spot.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

// The city's decisions, as functions of what the player did and what the record says.
namespace city {

inline constexpr float kMapWidth = 2154;
inline constexpr float kScreenWidth = 1136;
inline constexpr float kScrollLimit = kScreenWidth - kMapWidth;  // the right end on screen
inline constexpr float kStripTravel = 1493 - kScreenWidth;       // how far the middle strip moves
inline constexpr float kTapSlack = 10;
inline constexpr int kMarkerTag = 2222;
inline constexpr int kRankingsLevel = 106;

struct Building {
    int tag;
    const char* open;
    const char* locked;  // null: always drawn open
    engine::Vec2 centre;
    int gate;            // lowest level drawn open
    const char* plate;
    const char* key;
};
const std::vector<Building>& buildings();

float clampMapX(float x);
float stripX(float mapX);
bool drawnOpen(const Building& b, double level);

struct Glide {
    float target;
    float seconds;
};
// What the end of a drag does on the whole-second clock: nothing, or a glide to the target.
std::optional<Glide> glideAfterDrag(float startX, float endX, long long startSecond, long long endSecond, float mapX);

bool inRankingsSpot(engine::Vec2 mapPoint);

// The sheet of the skin the record asks for.
std::string sheetFor(int weather);
inline constexpr const char* kSheet = "res/image/city/mainCitys.plist";
inline constexpr const char* kFestiveSheet = "res/image/city/mainCitys_Christmas.plist";

// Injectable for tests: the clock in whole seconds and today's local date as year_month_day.
struct Clocks {
    std::function<long long()> seconds;
    std::function<std::string()> today;
};
Clocks& clocks();
void resetClocks();

}  // namespace city

class MainCityMapLayer : public engine::Layer {
public:
    static std::shared_ptr<MainCityMapLayer> create();
    const char* typeName() const override { return "MainCityMapLayer"; }

    // Redraws the scrolling layer from the player record as it is now.
    void updateMainMap();

    engine::Node* mapLayer() const { return map_.get(); }
    engine::Node* strip() const { return strip_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    void init();
    void addBuilding(const city::Building& b, double level);
    void addDecorations(int tag);
    void addCityDecorations();
    void addLockBadge(engine::Node& parent, engine::Vec2 at, int level);
    void registrationDayNotice();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    void tap(engine::Vec2 point);
    void clampTick();

    std::shared_ptr<engine::Node> far_, strip_, map_;
    engine::TouchListenerPtr listener_;
    engine::Vec2 start_, last_;
    long long startSecond_ = 0;
    std::string sheet_;
};
