// DailyActivityLayer: the activity hub. Five pages of tiles in a swipeable page view, one tile per
// activity; a tile opens its activity through the router by a key that follows from its page and
// slot.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class PageView;
}

namespace hub {

struct Tile {
    int page, slot;
    const char* listKey;   // its record under the reply's list
    const char* picture;   // a frame of the hub's sheet
};
// Pages 1 to 4 hold four tiles, page 5 one.
extern const std::vector<Tile> kTiles;
constexpr int kPages = 5;

// 30 + (page - 1) * 4 + slot: 31 to 46, and 47 for page 5's one tile.
int tileNumber(int page, int slot);
// The router key a tile opens: "gambling" for 47, else "fu_" and its number.
std::string tileKey(int number);
// Tiles whose screens replace the hub: it goes first.
bool closesHub(int number);
// The sign-in bubble: page 1 slot 2 only, while popo is 1 (or "1").
bool showsBubble(const Tile& tile, const json& record);
// Opening windows are shown unless starttime is 0 (as a number or its text) or missing.
bool showsTimes(const json& record);
// Covered while the player is below openlevel.
bool covered(const json& record, double level);
// "start - end" as the reply gives them.
std::string windowText(const json& record, const char* start, const char* end);

}  // namespace hub

class DailyActivityLayer : public kit::Screen<DailyActivityLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "dailyactivity/dailyactivity_1.json", .cacheKey = "activity",
                                       .sheet = "pop/dailyactivity.plist", .texture = "pop/dailyactivity.png"};
    static inline const kit::RowKind kTile = {
        "dailyactivity/activity_tile.json",
        {"tile_pic", "tile_title", "tile_desc", "tile_time_1", "tile_time_2", "tile_cover", "tile_lock"},
        "tile_"};
    static constexpr float kPageWidth = 848, kPageHeight = 405;
    static constexpr float kTileStep = 210;
    static constexpr float kMarksY = 150, kMarkStep = 30;
    static inline const std::vector<std::string> kWidgets = {"btn_close", "btn_left", "btn_right"};
    const char* typeName() const override { return "DailyActivityLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back: the page shown, from 1.
    int page() const;

private:
    friend class kit::Screen<DailyActivityLayer>;
    void init(std::optional<int> page = std::nullopt);
    void buildPages();
    void buildTile(engine::ui::Widget& page, engine::ui::Widget& row, const hub::Tile& tile);
    void openTile(int number);
    void turnTo(int page);
    void lightMark();
    void close();

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    std::shared_ptr<json> data_;  // the cached "activity" reply
    engine::ui::PageView* pages_ = nullptr;
    std::vector<engine::Node*> marks_;
    engine::Node* bubble_ = nullptr;
    engine::TouchListenerPtr listener_;
};
