// vipwage: the daily VIP salary. What each VIP level 1 to 14 receives a day, the player's own
// salary for today and its claim; a player without one is pointed to the VIP screen instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class vipwage : public kit::PopScreen<vipwage> {
public:
    static constexpr kit::Files kFiles{.layout = "vip/vipwage.json", .cacheKey = "vipwage"};
    static inline const kit::RowKind kRow = {"vip/vipwage_row.json",
                                             {"vip_num", "part_icon_1", "part_num_1", "part_icon_2", "part_num_2",
                                              "part_icon_3", "part_num_3"},
                                             "wage_row_"};
    static constexpr int kLevels = 14;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "vipwage"; }

    // The icon of a salary slot code; empty for a code this screen has no icon for.
    static std::string slotIcon(const json& code);

private:
    friend class kit::Screen<vipwage>;
    void init();
    void initList();
    void initMine();
    void claim();
    void claimed(const json& reply);
    void greyButton();
    void goVip();

    std::shared_ptr<json> data_;
};
