// invitate: the invite screen. The player's own code, how many players entered it, and four
// milestone rewards for reaching given numbers of them, each claimed once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"

class invitate : public kit::Screen<invitate> {
public:
    static constexpr kit::Files kFiles{.layout = "invitation/invitation.json", .cacheKey = "invitation"};
    static inline const kit::RowKind kMilestone = {
        "invitation/milestone_row.json",
        {"bg", "box", "title", "progress", "reward_icon", "reward_number", "claim_btn"},
        "milestone_"};
    static constexpr const char* kSheets[] = {"pop/invitaion.plist", "pop/libao.plist"};
    static constexpr const char* kTextures[] = {"pop/invitaion.png", "pop/libao.png"};
    static constexpr int kGoal = 20;  // the count label's "out of"
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "invitate"; }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<invitate>;
    void init();
    void fillRow(engine::ui::Widget& row, const json& milestone, size_t place);
    void claim(size_t place);
    void close();

    std::shared_ptr<json> data_;
    engine::TouchListenerPtr listener_;
};

namespace invitationRules {
// How a milestone's claim button looks by its `completed`: 0 short, 2 reached, 1 claimed.
struct ClaimLook {
    bool enabled;
    const char* label;
    bool progressShown;
    bool green;
};
ClaimLook claimLook(long long completed);
// The reward's icon by kind: 1 and 2 the runes, 3 diamonds.
std::string rewardIcon(long long type);
}  // namespace invitationRules
