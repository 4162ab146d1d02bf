// JingSuLayer: the campaign race. The time left, and the race missions in pages of four, each with
// its enemy, its diamond reward and a claim button that follows the mission's progress.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"

namespace engine::ui {
class PageView;
}

namespace race {

constexpr size_t kPerPage = 4;
// Missions past the last full page still get a page of their own.
size_t pageCount(size_t missions);
// The claim button by open_status: 0 claimable, 1 not completed, 2 claimed (any other: not completed).
struct ButtonLook {
    bool live;
    const char* caption;
};
ButtonLook buttonLook(const json& mission);
// Whole days only when there is at least one, then the clock.
std::string countdown(long long seconds);

}  // namespace race

class JingSuLayer : public kit::PopScreen<JingSuLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "zhengzhanjingsu/zhengzhanjingsu_1.json", .cacheKey = "jingsu",
                                       .sheet = "pop/zhengzhanjingsu"};
    static inline const kit::RowKind kCell = {
        "zhengzhanjingsu/race_cell.json",
        {"enemy", "got", "name_plate", "herotype", "name", "stars", "target", "diamond", "gold", "claim_btn"},
        "race_cell_"};
    static constexpr float kCellStep = 212, kCellX = 10, kCellY = 5, kDotStep = 30, kStarStep = 22;
    static inline const std::vector<std::string> kWidgets = {"bg", "cd_time", "mission_pages", "page_dots", "close_btn"};
    const char* typeName() const override { return "JingSuLayer"; }

    void update_ui();
    void claim(size_t place);
    long long remaining() const { return remaining_; }

private:
    friend class kit::Screen<JingSuLayer>;
    void init();
    void tick();
    void lightDots();
    void fillCell(engine::ui::Widget& cell, const json& mission, size_t place);
    void claimed(size_t place, const json& reply);
    engine::ui::Widget* cell(size_t place) const;

    std::shared_ptr<json> data_;
    long long remaining_ = 0;
    std::vector<engine::ui::WidgetPtr> cells_;
};
