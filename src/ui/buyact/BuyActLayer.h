// BuyActLayer: buys stamina for diamonds, one purchase a tap, staying open with the stamina and the
// next price the last purchase named. Built in code over the confirmation background.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class BuyActLayer : public kit::Screen<BuyActLayer> {
public:
    static inline const std::vector<std::string> kBuilt = {"buy_lbl", "price_icon", "price_lbl", "buy_act_lbl",
                                                           "act_lbl", "tip_lbl",    "close",     "buy"};
    const char* typeName() const override { return "BuyActLayer"; }

    const std::string& price() const { return price_; }

private:
    friend class kit::Screen<BuyActLayer>;
    // price: the next purchase's price as the price query gave it (null: not given).
    void init(const json& price);
    void buy();
    void bought(const json& reply);
    void drawPrice();
    void drawAct(const std::string& act);

    engine::Node* panel_ = nullptr;
    std::string price_;
};
