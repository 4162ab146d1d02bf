// tower_mission: the floors of one tower scene in a recycling table, the selected floor's details
// and soul, the fight, the attempts and their purchase in a confirmation that stays open, the
// past battles, and the ways to the sweep, the daily reward and the hero souls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class TableView;
class TableViewCell;
}  // namespace engine::ui

class tower_mission : public kit::Screen<tower_mission>, public DialogOwner, public RefreshableScreen {
public:
    static constexpr kit::Files kFiles{.layout = "tower/shenghun_1.json", .cacheKey = "tower_mission",
                                       .sheet = "pop/shenghunxingdian.plist", .texture = "pop/shenghunxingdian.png"};
    static constexpr const char* kTimesEvent = "updata_tower_times";
    static constexpr const char* kBuyEvent = "buy_tower_times";
    static constexpr int kPanelTag = 2;
    static inline const kit::RowKind kRow = {
        "tower/floor_row.json",
        {"row_bg", "floor_pic", "floor_name", "floor_guanqia", "floor_lv", "done_flag", "floor_lock"},
        "floor_row_"};
    static inline const std::vector<std::string> kWidgets = {
        "close",   "reward_btn",   "shenghun_btn", "right_bg",   "name_lable", "lv_lable", "hero_pic", "atk_btn",
        "mop_btn", "stratety_btn", "buy_btn",      "last_times", "soul_add",   "soul_bg",  "soul_name", "soul_pic",
        "soul_attri"};
    const char* typeName() const override { return "tower_mission"; }

    // Draws the detail panel for the floor at one-based `position` from its info reply.
    void update_right(size_t position, const json& info, int scene);
    // Back from a fight: the attempts, and after a win the marks and the next floor.
    void updataLayer(const json& data) override;

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    const json& data() const { return *data_; }
    size_t selected() const { return select_; }
    int scene() const { return soul_num_; }
    float offset() const;
    engine::ui::TableView* table() const { return table_; }

private:
    friend class kit::Screen<tower_mission>;
    void init(int scene);
    const json& floorAt(size_t index) const;
    void buildTable();
    void fillRow(engine::ui::TableViewCell& cell, size_t index);
    void markRow(size_t index, bool selected);
    void setOffset(float offset);
    void tapFloor(size_t index);
    void askInfo(size_t index, std::function<void(tower_mission&, const json&)> then);

    void fight();
    void pastBattles();
    void askPrice();
    void openConfirm(const json& price);
    void buy();
    void openMop();
    void openReward();
    void openSouls();
    void backToScenes(bool completed);
    void setTimes(const json& times);

    std::shared_ptr<json> data_;
    int soul_num_ = 1;
    size_t select_ = 0;
    json combat_finish_;
    engine::ui::TableView* table_ = nullptr;
    std::weak_ptr<ConfirmDialog> confirm_;
};
