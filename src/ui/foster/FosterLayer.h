// FosterLayer: hero cultivation. A hero is picked from the list and re-rolled in one of three or
// four modes; the roll waits on the hero's record as pending until it is saved or given up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class FosterLayer : public kit::Screen<FosterLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "foster/peiyang_1.json", .sheet = "pop/peiyang.plist",
                                       .texture = "pop/peiyang.png"};
    static inline const kit::RowKind kHeroCell = {"foster/foster_hero.json", {"head", "plate", "name", "selected"},
                                                  "foster_hero_"};
    // Filled in the .cpp, where a function builds the numbered names.
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "FosterLayer"; }

    void onEnter() override;
    void onExit() override;

    void showHeroInfo();
    // Draws the pending panel on its own; showHeroInfo() calls it when the hero has a roll
    // waiting, and rolled() right after a new one.
    void showHeroUpInfo(const json& hero);

    size_t selected() const { return selected_; }
    int mode() const { return mode_; }
    int arrowCounter() const { return counter_; }
    const json& hero(size_t place) const;

private:
    friend class kit::Screen<FosterLayer>;
    void init(SharedJson reply);
    void initList(const json& list);
    void choose(size_t place);
    void arrow(int direction);
    bool touchBegan(engine::Touch& touch);
    // Empty on purpose: a tap is judged by its first and last point alone.
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);
    void selectMode(int mode);
    void showPrice(int mode, const json& price);
    void drawLines(const json& hero, const char* prefix, const json& bonuses, bool ceilingMark);
    void roll();
    void rolled(int mode, const json& reply);
    void save();
    void giveUp();
    void close();
    json& heroRecord(size_t place);

    // Set in init() and written to afterwards through heroRecord().
    SharedJson data_;
    size_t heroes_ = 0;
    // A place counted from 1. It is 1 even when the list is empty, so hero(selected_) can be the
    // null JSON.
    size_t selected_ = 1;
    int mode_ = 1;
    bool vip_ = false;
    int counter_ = 1;
    // Where the current touch went down, in the touch's own world coordinates.
    engine::Vec2 begin_{};
    // Held from onEnter() to onExit().
    engine::TouchListenerPtr listener_;
};
