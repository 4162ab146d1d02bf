// GoldPigLayer: the gold pig card, a top-up offer paying diamonds day by day: its figures, a
// countdown, the day's claim, the way to the top-up screen and the rules page. Opened from the
// month-card promo it wears a badge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class GoldPigLayer : public kit::PopScreen<GoldPigLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "goldpig/jinzhu_1.json", .cacheKey = "gold_pig",
                                       .sheet = "pop/jinzhu"};
    static inline const std::vector<std::string> kWidgets = {"gold_lbl", "surplus_lbl", "day_lbl", "cd_lbl",
                                                             "get_btn",  "pay_btn",     "rule_btn", "close"};
    static inline const std::vector<std::string> kBuilt = {"badge"};
    static constexpr int kFromPromo = 2;
    static constexpr int kRulesZ = 10;
    const char* typeName() const override { return "GoldPigLayer"; }

private:
    friend class kit::Screen<GoldPigLayer>;
    void init(const json& arg);
    void initClaim();
    void greyClaim(const char* titleKey);
    void tick();
    void claim();
    void claimed(const json& reply);

    std::shared_ptr<json> data_;
    long long cd_ = 0;
};
