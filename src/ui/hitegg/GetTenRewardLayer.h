// GetTenRewardLayer: the ten-draw's rewards revealed one after another, standing still at each
// hero until the player has acknowledged it; then hit again or close.
#pragma once

#include <string>
#include <vector>

#include "tool/JsonRead.h"
#include "ui/hitegg/EggPopup.h"

class GetTenRewardLayer : public hitegg::EggPopup<GetTenRewardLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "hitegg/ten_reward.json"};
    static inline const std::vector<std::string> kWidgets = {"ten_bg", "grid", "again_btn", "close_btn"};
    static constexpr int kDialogZ = 30;
    static constexpr int kRevealTag = 940;
    const char* typeName() const override { return "GetTenRewardLayer"; }

    void onExit() override;

    // Reveals reward `select`, or shows the closing buttons when there is none.
    void get_reward();

    int select = 1;
    bool waitingForHero() const { return waitingHero_; }

private:
    friend class kit::Screen<GetTenRewardLayer>;
    void init(const json& record);
    void onHero();
    void settled(const json& entry);
    void finish();

    json data_;
    bool waitingHero_ = false;
};
