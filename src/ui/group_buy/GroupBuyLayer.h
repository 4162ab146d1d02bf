// GroupBuyLayer: a timed bundle of four rewards for a price, bought once; the offer's dates and a
// countdown that turns to the last-day text on the offer's last day.
#pragma once

#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"

namespace groupbuy {

// The picture of a reward kind; empty for a code this screen does not know.
std::string kindPicture(const json& code);

}  // namespace groupbuy

class GroupBuyLayer : public kit::PopScreen<GroupBuyLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "group_buy/tuangou.json", .sheet = "pop/tuangou"};
    static constexpr int kSlots = 4;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "GroupBuyLayer"; }

private:
    friend class kit::Screen<GroupBuyLayer>;
    void init(const json& reply);
    void tick();
    void greyBuy();
    void buy();
    void bought(const json& reply);

    json reply_;
    long long cd_ = 0;
    bool lastDay_ = false;
};
