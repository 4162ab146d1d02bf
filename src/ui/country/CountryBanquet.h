// The nation banquet: open a feast of one of three kinds or join an open one; the team's seats,
// the captain's kick, dismiss, start and forced start, a member's leave; the whole state read
// again from the server every 5 seconds while the screen is up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"

namespace banquetRules {
// A team record without a captain means the player is in no team.
bool hasTeam(const json& team);
bool isCaptain(const json& team, const json& ownUid);
// The colour of a kind's name in the open-feast list; false for a kind the table lacks.
bool kindColour(const json& type, engine::Color3B& colour);
// Whether a row's join button takes taps.
bool joinOpen(const json& team, bool teamShown, const json& rowCaption);
// The refusal text of a status a request's table does not list.
inline constexpr kit::Hint kOtherRefusal{"countrybanquet_dismiss_error"};
}  // namespace banquetRules

class CountryBanquetLayer : public kit::PopScreen<CountryBanquetLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "country/guoyan_1.json", .cacheKey = "banquet"};
    static constexpr float kPollSeconds = 5;
    static inline const kit::RowKind kFeastRow = {"country/banquet_feast_row.json",
                                                  {"row_bg", "nickname", "kind", "number", "join_btn"}, "feast_row_"};
    static inline const kit::RowKind kSeatRow = {"country/banquet_seat_row.json",
                                                 {"seat_bg", "nickname", "level", "kick_btn", "waiting"}, "seat_row_"};
    static inline const std::vector<std::string> kWidgets = {
        "close", "times", "left_bg", "yanhuilayer", "teamlayer", "silver1", "silver2", "silver3", "contribute1",
        "contribute2", "contribute3", "start1_btn", "start2_btn", "start3_btn", "team_type", "team_name", "team_num",
        "cancle_btn", "Label_25", "start_btn", "force_btn"};
    const char* typeName() const override { return "CountryBanquetLayer"; }

    void update_banquet();
    void update_team();
    void update_list();
    const json& data() const { return data_; }
    bool teamShown() const;

private:
    friend class kit::Screen<CountryBanquetLayer>;
    void init();
    void poll();
    void openFeast(int kind);
    void join(const json& caption);
    void joined(const json& reply);
    void leave();
    void act(int type);
    void kick(const json& uid);
    void setTimes(const json& times);

    json data_;
    bool joining_ = false;
};
