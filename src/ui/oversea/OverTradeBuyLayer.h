// OverTradeBuyLayer: the goods shop of overseas trade: five goods with their yield, price and VIP
// gate; a confirmed purchase moves the trade screen on to its ship-team step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"

class OverSeaLayer;

class OverTradeBuyLayer : public kit::PopScreen<OverTradeBuyLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "oversea/haiwaigouhuo_1.json", .cacheKey = "oversea_buy"};
    static constexpr const char* kBuyEvent = "oversea_buy";
    static constexpr int kPlaces = 5;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "OverTradeBuyLayer"; }

    void update_ui(std::weak_ptr<OverSeaLayer> parent);

private:
    friend class kit::Screen<OverTradeBuyLayer>;
    void init(std::weak_ptr<OverSeaLayer> parent);
    // Asks to confirm first; the confirmed purchase is of the place asked about.
    void buy(int place);

    std::shared_ptr<json> data_;
    std::weak_ptr<OverSeaLayer> super_;
};
