// OverSeaLayer: the overseas trade hub. The trade state's two action buttons, the voyage
// countdown, the robbery and trade counters, the ships at sea of one page at eight sea points, the
// log and the rules. It re-reads its page quietly every 12 s while open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class OverSeaLayer : public kit::PopScreen<OverSeaLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "oversea/haiwaimaoyi_1.json", .cacheKey = "overseastrade",
                                       .sheet = "pop/haiwaimaoyi"};
    static inline const kit::RowKind kShip = {"oversea/ship.json", {"seat_1", "seat_2", "ship_name"}, "ship_"};
    static constexpr const char* kGetEvent = "trade_get";
    static constexpr float kRefreshEvery = 12;
    static constexpr int kPopupZ = 10, kConfirmZ = 20;
    static inline const std::vector<std::string> kWidgets = {
        "close",   "bg",      "trade_record", "wanfa_btn", "buy_btn",   "zudui_btn", "time",
        "time_sp", "times_bg", "rob_times",   "trade_times", "page_up", "page_down", "page_num"};
    const char* typeName() const override { return "OverSeaLayer"; }

    void onExit() override;

    void update_button(long long state);
    void update_cd(long long seconds);
    void update_info();
    void refresh();
    void get_result();
    void update_ship();

    // What the popups change and a test reads back.
    json& data() { return *data_; }
    const json& myTeamId() const { return myTeamId_; }
    void setMyTeamId(json id) { myTeamId_ = std::move(id); }
    long long page() const { return page_; }
    long long remaining() const { return remaining_; }

private:
    friend class kit::Screen<OverSeaLayer>;
    void init();
    void buildShip(engine::ui::Widget& row, const json& ship);
    void tick();
    void refreshed(const json& reply);
    void openLog();
    void turnPage(int step);
    void openShip(const json& ship);

    std::shared_ptr<json> data_;
    long long page_ = 1;
    long long remaining_ = 0;
    json myTeamId_ = 0;
    engine::Node* ships_ = nullptr;
};
