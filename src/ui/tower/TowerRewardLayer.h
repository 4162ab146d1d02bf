// TowerRewardLayer: the day's hero-soul reward for the player's tower progress, claimed plain or
// multiplied by one of two options that cost diamonds; at most one option is ticked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class TowerRewardLayer : public kit::Screen<TowerRewardLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "tower/shenghunjindujiangli_1.json", .cacheKey = "tower_reward_info",
                                       .sheet = "pop/shenghunjindujiangli.plist"};
    static constexpr int kPanelTag = 2;
    static inline const std::vector<std::string> kWidgets = {
        "close", "check_1", "check_2", "name", "lv", "base_reward", "normal_reward", "normal_times", "best_reward",
        "best_times", "get_btn"};
    const char* typeName() const override { return "TowerRewardLayer"; }

    // Fills the panel from the reply.
    void update_ui();
    // 3 none, 1 normal, 2 best.
    int type() const { return type_; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<TowerRewardLayer>;
    void init();
    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);
    void claim();

    std::shared_ptr<json> data_;
    int type_ = 3;
    engine::TouchListenerPtr listener_;
};
