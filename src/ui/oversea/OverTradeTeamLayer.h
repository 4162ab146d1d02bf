// OverTradeTeamLayer: the waiting two-seat ships, four to a page: the player takes a free seat,
// leaves the ship or sails alone. The page is re-read quietly every 5 s while open.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"
#include "ui/oversea/OverSeaRules.h"

class OverSeaLayer;

class OverTradeTeamLayer : public kit::PopScreen<OverTradeTeamLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "oversea/haiwaimaoyizudui_1.json", .cacheKey = "oversea_team"};
    static constexpr const char* kSailEvent = "oversea_force_trade";
    static constexpr int kSlots = 4;
    static constexpr float kPollEvery = 5, kBelowFrame = 27;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "OverTradeTeamLayer"; }

    void onExit() override;
    void turn_page(const json& p);
    void update_site();
    void setBtnState(const json& list);

    const json& data() const { return *data_; }

private:
    friend class kit::Screen<OverTradeTeamLayer>;
    void init(std::weak_ptr<OverSeaLayer> parent);
    void drawSeat(int slot, int k, const json& ship);
    void tapSeat(int button);
    void join(int slot, int k);
    void leave();
    void askSailAlone();
    void sailAlone();
    void sail(const json& reply, bool alone);

    std::shared_ptr<json> data_;
    std::weak_ptr<OverSeaLayer> super_;
    std::array<oversea::Seat, 2 * kSlots> seats_{};
};
