// TreasureMapLayer: the player's treasure-map half (sell it, re-draw which half it is, raise its
// quality) and the teams that pair two halves (open one, join one, leave one). While open it
// fetches its record again every 5 s, silently, so teams and payouts show up by themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class ConfirmDialog;

class TreasureMapLayer : public kit::PopScreen<TreasureMapLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "treasuremap/taitan_1.json", .cacheKey = "treasuremap"};
    static inline const kit::RowKind kRow = {
        "treasuremap/taitan_row.json",
        {"card_1", "card_2", "card_name", "slot_box_1", "slot_box_2", "slot_half_1", "slot_half_2", "join_1", "join_2"},
        "team_row_"};
    static const std::vector<std::string> kWidgets;
    static constexpr int kListTag = 1111;
    static constexpr int kCaptionTag = 48;
    static constexpr float kPoll = 5;
    static constexpr double kPayoutGap = 52;  // the payout dialog opens itself at most once a poll period
    static constexpr int kPayoutZ = 20;
    const char* typeName() const override { return "TreasureMapLayer"; }

    void onExit() override;

private:
    friend class kit::Screen<TreasureMapLayer>;
    void init();
    // In a team: the dissolve panel in front and the three half buttons off; else the create panel.
    void setPanels(bool inTeam);
    void setHalfButtons(bool sell, bool refresh, bool lvup);
    void update_ui();
    void update_team();
    void update_myteam();
    void showPayout();
    void poll();
    void polled(const json& reply);
    void sell();
    void refreshHalf();
    void levelUp();
    void createTeam();
    void exitTeam();
    void join(const json& tid);

    std::shared_ptr<json> data_;
    std::weak_ptr<ConfirmDialog> payout_;
    double payoutAt_ = -1e18;
};
