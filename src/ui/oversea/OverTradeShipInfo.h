// OverTradeShipInfo: one ship at sea in detail: who sails it, for which nation, with which goods,
// what a robbery of it yields, and the rob button for a ship that is not the player's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"

class OverSeaLayer;

class OverTradeShipInfo : public kit::PopScreen<OverTradeShipInfo>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "oversea/trade_info.json"};
    static constexpr int kRootTag = 571, kPanelTag = 572;
    static constexpr float kRobBelow = 120;
    // The panel's pieces: each its own layout, for its font, size and picture.
    static inline const kit::RowKind kCaptionText = {"oversea/ship_caption.json", {}, "caption_"};
    static inline const kit::RowKind kValueText = {"oversea/ship_value.json", {}, "value_"};
    static inline const kit::RowKind kPrizeIcon = {"oversea/ship_prize_icon.json", {}, "prize_icon_"};
    static inline const kit::RowKind kRobButton = {"oversea/ship_rob.json", {}, "rob_btn_"};
    static inline const std::vector<std::string> kWidgets = {"close", "panel"};
    static inline const std::vector<std::string> kBuilt = {"caption_owner", "owner_1", "nation", "goods", "prize",
                                                           "rob_btn"};
    const char* typeName() const override { return "OverTradeShipInfo"; }

    void buildUi(const json& ship);

private:
    friend class kit::Screen<OverTradeShipInfo>;
    void init(json ship, json trade, std::weak_ptr<OverSeaLayer> parent);
    void rob();
    void robbed(const json& reply);
    void openCard(const json& uid);

    json ship_;
    json trade_;
    std::weak_ptr<OverSeaLayer> super_;
    engine::Node* panel_ = nullptr;
};
