// RebateLayer: the top-up rebate. Each threshold row pays its reward once the player has topped up
// enough during the event; a countdown to its end, the topped-up total and a way to the top-up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

namespace rebate {

// The picture of a reward kind; the diamond for a code this screen does not know.
std::string kindPicture(const json& code);

// The down button pages the list by quarters: each press while the step is within the limit
// scrolls to 25 % times the step (at most 100 %) and moves on; past the limit a press only sets
// the step to 0, so the next one goes back to the top.
struct DownPager {
    double limit = 0;  // rows / 2, a fraction when odd
    int step = 1;
    std::optional<float> press();
};

}  // namespace rebate

class RebateLayer : public kit::PopScreen<RebateLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "fanli/fanli.json", .cacheKey = "fanli", .sheet = "pop/fanli"};
    static inline const kit::RowKind kRow = {"fanli/fanli_row.json", {"need_num", "give_icon", "give_num", "claim_btn"},
                                             "fanli_row_"};
    static inline const std::vector<std::string> kWidgets = {"cd_lbl", "gold_lbl", "list", "down_btn", "pay_btn", "close"};
    static constexpr float kClaimedScale = 0.6f;
    const char* typeName() const override { return "RebateLayer"; }

private:
    friend class kit::Screen<RebateLayer>;
    void init();
    void fillRows();
    void tick();
    void claim(size_t place, const json& id);
    void claimed(size_t place, const json& reply);

    std::shared_ptr<json> data_;
    long long cd_ = 0;
    rebate::DownPager pager_;
};
