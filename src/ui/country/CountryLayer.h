// The nation hall: the ranking of nations with paging, search, selection and applying, the
// player's own applications, founding, and the member panel of the player's own nation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"

class CountryLayer : public kit::Screen<CountryLayer>, public DialogOwner {
public:
    static constexpr const char* kLayout = "country/yizhengting_1.json";
    static constexpr const char* kAppliesLayout = "country/own_applies.json";
    static inline const kit::RowKind kApplyRow = {"country/apply_row.json",
                                                  {"select_bg", "select", "rank", "name", "level", "member", "king"},
                                                  "apply_row_"};
    static constexpr const char* kSheet = "pop/yizhengting.plist";
    static constexpr const char* kSheetTexture = "pop/yizhengting.png";
    static constexpr int kSlots = 5;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "CountryLayer"; }

    void onEnter() override;
    void onExit() override;

    void update_country_info();
    void update_country_list();
    void update_select_country();
    void update_get_apply_list(const json& reply);
    // The member panel's turn: the panel shows over the details of `data`.
    void update_country_member();

    // Read by the founding dialog and by tests.
    json& data() { return data_; }
    int select() const { return select_; }
    int select_member() const { return select_member_; }
    const json& country() const { return country_; }
    void closeHall();

private:
    friend class kit::Screen<CountryLayer>;
    void init();
    void showPanel(const char* name);
    bool panelShown(const char* name) const;
    void bindRankingButtons();
    void createSearchBox();
    void turnTo(long long page);
    void search();
    void apply();
    void probeFounding();
    void showInfoOf(const json& id);
    void drawApplies();
    void withdraw();
    void leaveApplies();

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json data_;
    json country_;
    int select_ = 0;
    int select_member_ = 1;
    json applies_ = json::array();  // the own-applications list in hand
    bool searchPlanned_ = false;
    std::weak_ptr<engine::Node> blocker_;
    std::weak_ptr<engine::Node> appliesLayer_;
    engine::TouchListenerPtr listener_;
};

namespace countryRules {
// The player's nation from the player record, as a number; 0 for none.
long long ownCountry();
inline bool hasCountry() { return ownCountry() > 0; }
// The page a paging button sends, or 0 when the tap does nothing.
enum class Turn { First, Previous, Next, Last };
long long target(Turn turn, long long page, long long pages);
// A row takes a tap strictly within its tick box's height and strictly between x 330 and 960.
bool inRow(engine::Vec2 p, float boxCentreY, float boxHeight);
// "member/50", or nothing when `member` is empty.
std::string members(const json& member);
// The blank details a reply without any is shown with.
json blankDetails();
}  // namespace countryRules
