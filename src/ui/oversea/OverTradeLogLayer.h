// OverTradeLogLayer: the player's overseas trade log, five entries a page in the server's order,
// shown over the trade screen without dimming it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class OverTradeLogLayer : public kit::Screen<OverTradeLogLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "oversea/trade_log.json", .cacheKey = "trade_log"};
    static constexpr int kRows = 5;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "OverTradeLogLayer"; }

    void update_log();
    long long page_num() const { return page_num_; }

private:
    friend class kit::Screen<OverTradeLogLayer>;
    void init();
    void turn(long long page);

    std::shared_ptr<json> data_;
    long long page_num_ = 1;
};
