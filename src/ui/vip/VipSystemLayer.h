// VipSystemLayer: the player's VIP level and experience, and fourteen pages, one per level, with
// the level's privileges and its one-time gift to claim. Leads to the top-up screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class PageView;
class Widget;
}  // namespace engine::ui

class VipSystemLayer : public kit::PopScreen<VipSystemLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "vip/vipsystem_1.json", .cacheKey = "vip"};
    static inline const kit::RowKind kPage = {"vip/vip_page.json",
                                              {"title_left", "title_right", "left_col", "gift_area", "claim"},
                                              "vip_page_"};
    // A gift's lines, each a row laid on the gift area itself: a reward's icon and amount, a set
    // piece, a star. A row's size is the step to the next one.
    static inline const kit::RowKind kSlot = {"vip/gift_slot.json", {"icon", "num"}, "slot_"};
    static inline const kit::RowKind kSet = {"vip/gift_set.json", {}, "set_"};
    static inline const kit::RowKind kStar = {"vip/gift_star.json", {}, "star_"};
    static constexpr float kRowHeight = 25;
    static constexpr float kColumnWidth = 378;
    static constexpr float kBarTime = 0.5f;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "VipSystemLayer"; }

    void onExit() override;

    // The page shown, from 1.
    int shownPage() const;

private:
    friend class kit::Screen<VipSystemLayer>;
    void init();
    void initHeader();
    void initPage();
    void fillPage(engine::ui::Widget& page, int n);
    void fillPrivileges(engine::Node& column, const json& entry);
    void fillGift(engine::Node& area, int n, const json& entry);
    void turn(int by);
    void showPage(int n);
    void setClaim(int n, const json& status);
    void drawClaim(engine::Node& page, const json& status);
    void claim(int n);
    void claimed(int n, const json& reply);
    void get_result(int n, const json& reply);
    void openTopUp();
    void close();

    engine::ui::PageView* pages() const;
    const json& entry(int n) const;

    std::shared_ptr<json> data_;
};
