// AllServerRewardLayer: a reward the player's whole server won on the cross-server ladder,
// over the main scene. Each claim shows the next one in place; it goes away only when a claim
// is refused, so its last button, "close", sends the claim once more.
#pragma once

#include <memory>
#include <string>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class AllServerRewardLayer : public kit::Screen<AllServerRewardLayer> {
public:
    static constexpr const char* kBuilt[] = {"reward_panel", "claim_btn", "claim_lbl", "name_caption", "name_lbl",
                                             "reward_caption", "kind_img", "num_lbl"};
    const char* typeName() const override { return "AllServerRewardLayer"; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<AllServerRewardLayer>;
    void init();
    void drawReward(const json& reward);
    void claim();

    engine::Node* part(const std::string& name);
};
