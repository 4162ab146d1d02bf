// MysicalTavernLayer: three heroes on sale at a discount for a limited time, paid in rune 3.
// Reads the sale the router cached under "smjg" and writes a purchase's new balance back into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class MysicalTavernLayer : public kit::Screen<MysicalTavernLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "mysical_tavern/smjg.json", .cacheKey = "smjg",
                                       .sheet = "pop/smjg.plist", .texture = "pop/smjg.png"};
    static constexpr const char* kBuyEvent = "buy_hero";
    static constexpr const char* kStone = "slyzpop_stone_lz.png";
    static constexpr float kStoneWidth = 203, kStoneHeight = 219, kStoneRise = 1.5f;
    static constexpr int kStoneZ = 10, kConfirmZ = 20, kGainZ = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "MysicalTavernLayer"; }

    void onEnter() override;
    void onExit() override;

    void update_rune();
    void update_price();
    void buy(size_t index, int column);
    // One rising-stone window.
    engine::NodePtr lizi();

    // What a test reads back.
    const json& data() const { return *data_; }
    long long cd_time() const { return cd_time_; }

private:
    friend class kit::Screen<MysicalTavernLayer>;
    void init();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}
    void tick();
    void bought(int column, const json& reply);
    void dim(int column);
    void close();

    std::shared_ptr<json> data_;
    long long cd_time_ = 0;
    engine::Vec2 begin_{};
    engine::TouchListenerPtr listener_;
};
