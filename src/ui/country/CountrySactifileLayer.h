// The nation worship: three offerings for silver or diamonds, some from a VIP level, one a
// visit; the worships left and the last lines of the nation's worship log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"

namespace sactifileRules {
// The log after a worship: its first row replaced by this one, the rest kept.
json logAfter(const json& log, const json& worship);
// Whether the player's VIP level reaches what an offering needs (both read as numbers).
bool vipReaches(const json& offering, double vip);
}  // namespace sactifileRules

class CountrySactifileLayer : public kit::PopScreen<CountrySactifileLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "country/guojiajisi_1.json", .cacheKey = "sactifile"};
    static constexpr int kLogLines = 4;
    static inline const std::vector<std::string> kWidgets = {
        "close", "bg", "last", "contribute1", "contribute2", "contribute3", "btn1", "btn2", "btn3",
        "silver1", "silver2", "silver3", "sp1", "sp2", "sp3"};
    const char* typeName() const override { return "CountrySactifileLayer"; }

    void update_ui();
    void update_log();
    void worship(int id);
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<CountrySactifileLayer>;
    void init();
    void dimAll();

    std::shared_ptr<json> data_;
    bool done_ = false;  // one worship a visit
};
