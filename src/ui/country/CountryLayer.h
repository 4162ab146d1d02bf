// The nation hall: the ranking of nations with paging, search, selection and applying, the
// player's own applications, founding, the member and applicants panels of the player's own
// nation with its posts' rights, and the changes of office with the duel they may lead to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"

class CountryLayer : public kit::Screen<CountryLayer>, public DialogOwner, public RefreshableScreen {
public:
    ~CountryLayer() override;
    static constexpr kit::Files kFiles{.layout = "country/yizhengting_1.json", .cacheKey = "country_data",
                                       .sheet = "pop/yizhengting.plist", .texture = "pop/yizhengting.png"};
    static constexpr const char* kAppliesLayout = "country/own_applies.json";
    static inline const kit::RowKind kApplyRow = {"country/apply_row.json",
                                                  {"select_bg", "select", "rank", "name", "level", "member", "king"},
                                                  "apply_row_"};
    static inline const kit::RowKind kMemberRow = {
        "country/member_row.json",
        {"bg", "select_bg", "select", "nickname", "job_name", "level", "contribute", "allcontribute", "dateline"},
        "member_row_"};
    static inline const kit::RowKind kJoinRow = {"country/join_row.json", {"bg", "nickname", "level", "agree", "ignore"},
                                                 "join_row_"};
    static constexpr int kSlots = 5;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "CountryLayer"; }

    void onEnter() override;
    void onExit() override;

    void update_country_info();
    void update_country_list();
    void update_select_country();
    void update_get_apply_list(const json& reply);
    // The member panel for the member list in `data`.
    void update_country_member();
    // The applicants panel for an applicant list reply.
    void update_join(const json& reply);
    // The kick of the member the confirmation named.
    void kickout(const json& uid);
    void betray();
    // After a duel: the member panel from the duel's reply, and the badge of its outcome.
    void updataLayer(const json& ignored) override;

    // Read by the founding dialog and by tests.
    json& data() { return data_; }
    int select() const { return select_; }
    int select_member() const { return select_member_; }
    const json& country() const { return country_; }
    const json& combat_finish_data() const { return combatFinish_; }
    const json& applicants() const { return joinRows_; }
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

    engine::Node* inPanel(const char* panel, const char* name) const;
    void bindIn(const char* panel, const char* name, std::function<void(CountryLayer&)> act, unsigned tap);
    void reloadMembers();
    void setKickState();
    void bindMemberButtons();
    void publishNotice();
    void askApplicants();
    void refreshMembers();
    void ownRankingPage();
    void audit(const json& uid, int type);
    void ignoreAll();
    void drawJoinRows();
    void askKick();
    void askBetray();
    void goToMap();
    void setOfficeButton();
    void tapOffice();
    void askMakeWay();
    void makeWay();
    void askUsurp();
    void usurp();
    void usurpFight();

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json data_;
    json country_;
    int select_ = 0;
    int select_member_ = 1;
    json applies_ = json::array();  // the own-applications list in hand
    json joinRows_ = json::array();  // the applicants shown
    json usurpJobName_;              // the contested post's title from the last preview
    json combatFinish_;
    bool membersShown_ = false;  // the member list drawn once: later draws keep its offset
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
// Posts 1 to 3 hold the officers' rights.
bool officer(long long job);
// The own post from a member list reply; a reply without one counts as no post (no rights).
long long ownJob(const json& data);
// A member's last activity as its count and unit, before `before` is added.
std::string swith_time(const json& seconds);
// The office button: its label's text key and whether it takes taps.
struct Office {
    const char* label;
    bool open;
};
Office office(const json& info);
}  // namespace countryRules
