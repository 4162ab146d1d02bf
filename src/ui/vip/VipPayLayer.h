// VipPayLayer: the top-up screen. Six products from the server's list; a tap pays one through the
// edition's route (a prepay order first on four editions, the product straight to the SDK on the
// others). The balance is never added here: leaving fetches the player record again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"
#include "ui/vip/VipPayRules.h"

class VipPayLayer : public kit::PopScreen<VipPayLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "vip/chongzhi_1.json", .cacheKey = "buylist"};
    static constexpr int kButtons = 6;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "VipPayLayer"; }

    void onExit() override;

    // While a payment started by a tap waits for the SDK's answer, a prepay failure or the bound.
    bool paying() const;

private:
    friend class kit::Screen<VipPayLayer>;
    void init();
    void updateUI();
    void pay(int button);
    void prepay(const vippay::PaySession& session, const vippay::Prepay& order);
    void topUp(const vippay::TopUpTexts& texts);
    void latch();
    void unlatch();

    std::shared_ptr<json> data_;
    double latchedAt_ = -1;
    unsigned latchedCallbacks_ = 0;
};
