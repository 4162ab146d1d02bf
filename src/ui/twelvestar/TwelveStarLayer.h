// TwelveStarLayer: the daily twelve-star trade. One of four traders is picked by touching its
// frame and sent out; each trade marks a cell of the board and pays silver, a completed line pays
// a bonus. Trade times and new traders are bought for diamonds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class TwelveStarLayer : public kit::PopScreen<TwelveStarLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "twelvestar/12zhanxing_1.json", .cacheKey = "twelve_star"};
    static const std::vector<std::string> kWidgets;
    static constexpr int kTraders = 4;
    static constexpr float kLowered = 192;  // a quarter of the design height
    const char* typeName() const override { return "TwelveStarLayer"; }

    void onEnter() override;
    void onExit() override;
    int selected() const { return selected_; }

private:
    friend class kit::Screen<TwelveStarLayer>;
    void init();
    void touchEnded(engine::Vec2 at);
    void update_select();
    void update_list();
    void update_reward();
    void update_left_star();
    void buy();
    void refresh();
    void go();
    void gone(const json& reply);
    // A board node by name: in the panel bg, else anywhere under the root.
    engine::Node* boardNode(const std::string& name) const;

    std::shared_ptr<json> data_;
    int selected_ = 1;
    engine::TouchListenerPtr picker_;
};
