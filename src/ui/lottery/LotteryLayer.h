// LotteryLayer: the daily lucky wheel. A draw steps a highlight around eight prize frames to the
// prize the server chose; beside it the login run against six tiers, bought draws and a re-roll
// of the prizes; a second panel, in the wheel's place, pays the registration-day rune gifts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class LotteryLayer : public kit::PopScreen<LotteryLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "lottery/xingyundazhuanpan_1.json", .cacheKey = "lottery"};
    static inline const kit::RowKind kGiftRow = {
        "lottery/rolegift_row.json", {"total_lbl", "day_lbl", "gift_lbl", "icon", "num_lbl", "get_btn"}, "gift_row_"};
    static const std::vector<std::string> kWidgets;
    static constexpr int kStepTag = 913;
    static constexpr int kResultZ = 20;
    const char* typeName() const override { return "LotteryLayer"; }

    void update_reward();
    void update_day();
    void update_rolegift(const json& reply);
    int find_site(const json& id) const;
    void change_frame(int k);
    void animation(int from, int to, const json& reply, std::function<void()> done);
    void get_result(const json& reply);

    // The frame the highlight rests on: 1 on a new screen, then the frame last won.
    int now_site = 1;
    json fanli_data;
    const json& data() const { return *data_; }
    // What a test reads back.
    int litFrame() const { return lit_; }
    int stepsTaken() const { return steps_; }
    bool latched() const { return latched_; }

private:
    friend class kit::Screen<LotteryLayer>;
    void init();
    bool wheelShown() const;
    void start();
    void land(const json& reply);
    void refresh();
    void buy();
    void askGifts();
    void claim(const json& id);
    void close();
    void drawGiftRows();

    std::shared_ptr<json> data_;  // the cached "lottery" reply, updated in place
    int lit_ = 0;
    int steps_ = 0;
    bool latched_ = false;   // the start button, from its tap to the landing
    bool buyLocked_ = false;  // the day's purchases used up: the buy button stays off
    bool giftsBuilt_ = false;
};
