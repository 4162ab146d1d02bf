// GkStarGiftDialog: the three star chests of a scene: each opens once the stars won on the
// scene reach its threshold. Built in code over the star record of the stage-map reply, which
// it is handed itself (not a copy), so a claim written here shows to every later reader.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

class GkStarGiftDialog : public kit::Screen<GkStarGiftDialog> {
public:
    static constexpr kit::Files kFiles{.sheet = "pop/StarBoxAndGkCardePls.plist"};  // under the image root
    static constexpr int kTiers = 3;
    static constexpr int kEffectZ = 100;
    static constexpr int kRefusalZ = 50;
    static constexpr float kSelectedScale = 1.2f;
    static inline const std::vector<std::string> kBuilt = {
        "panel",         "header",        "close_btn",  "star_box_1", "star_box_2", "star_box_3",
        "star_mark_3_3", "star_strip",    "threshold_3", "get_star",  "star_number", "reward_panel",
        "tier_btn"};
    const char* typeName() const override { return "GkStarGiftDialog"; }

    // Mark k (1 to t) of tier t is bright once `now` reaches threshold × k / t, unrounded.
    static bool markBright(double now, double threshold, int k, int t);
    // The slots (1 to 3) of a tier that show a cell, in order.
    static std::vector<int> shownSlots(const json& tier);
    // Where n cells stand, as offsets from the panel's centre line.
    static std::vector<float> cellOffsets(size_t n);

    // Redraws the reward panel, the threshold box and the button for this tier record.
    void showThing(const json& tier);
    int selected() const { return box_id; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<GkStarGiftDialog>;
    void init(SharedJson star);
    const json& tier(int t) const;
    json* tierRecord(int t);
    void select(int t);
    void claim();
    void onClaim(int t, const json& reply);
    void close();
    engine::NodePtr cell(int slot, const json& tier) const;

    SharedJson star_;
    int box_id = 1;
    std::array<engine::ui::ImageView*, kTiers> boxes_{};
    std::array<engine::Node*, kTiers> glows_{};
    engine::Node* panel_ = nullptr;
    engine::NodePtr rewards_;
    std::shared_ptr<engine::ui::Button> button_;
    engine::Node* number_ = nullptr;
    std::weak_ptr<engine::Node> blocker_;
    bool busy_ = false;
};
