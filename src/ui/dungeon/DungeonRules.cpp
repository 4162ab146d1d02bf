/*
 * Reads team records of three seats and turns a poll reply into one step for the screen. Seat
 * searches and uid texts go through taken(), so a missing or null uid counts as an empty seat. No
 * state is kept between calls, and only swapSeats changes its argument.
 */
#include "ui/dungeon/DungeonRules.h"

#include "commonData/HeroInfo.h"

namespace dungeonRules {

const json& seat(const json& team, int k) { return jsonGet(team, "site" + std::to_string(k)); }

bool taken(const json& seatRecord) { return jsonHas(seatRecord, "uid") && !jsonGet(seatRecord, "uid").is_null(); }

int seatOf(const json& team, const json& uid) {
    for (int k = 1; k <= 3; ++k) {
        const json& s = seat(team, k);
        if (taken(s) && heroInfo::sameUid(jsonGet(s, "uid"), uid)) return k;
    }
    return 0;
}

std::string leaderName(const json& team) {
    // seatOf gives 0 when the leader sits nowhere, hence the fallback to seat 1.
    const int k = seatOf(team, jsonGet(team, "leader"));
    return jsonStr(seat(team, k ? k : 1), "nickname");
}

std::string members(const json& team) {
    std::string out;
    for (int k = 1; k <= 3; ++k) {
        const json& s = seat(team, k);
        if (!taken(s)) continue;
        if (k > 1) out += ",";
        out += jsonStr(s, "uid");
    }
    return out;
}

int countryFlag(const json& team) { return jsonStr(team, "country").empty() ? 0 : 1; }

void swapSeats(json& team, int a, int b) {
    if (!team.is_object()) return;
    const std::string ka = "site" + std::to_string(a), kb = "site" + std::to_string(b);
    // Both records are copied before either is written, since the first write replaces seat a.
    json first = jsonGet(team, ka), second = jsonGet(team, kb);
    team[ka] = std::move(second);
    team[kb] = std::move(first);
}

std::string siteField(const json& team, int k) {
    const json& s = seat(team, k);
    return taken(s) ? jsonStr(s, "uid") : "";
}

PollDecision decidePoll(const json& reply, const json& uid, Panel shown, bool teamsBefore) {
    PollDecision d;
    if (!reply.is_object() || jsonNum(reply, "status") != 1) return d;
    const json& mine = jsonGet(reply, "my_team");
    const bool hasMine = mine.is_object();
    const int sits = hasMine ? seatOf(mine, uid) : 0;
    // Without a seat of the player's own, the report is looked up under site1.
    const int own = sits ? sits : 1;
    const json& entry = jsonGet(jsonGet(reply, "report"), "site" + std::to_string(own));
    // Checked before the team state, so a battle wins over any panel change.
    if (jsonHas(entry, "report") && jsonGet(entry, "report").is_object()) {
        d.step = PollStep::Battle;
        // Points into `reply`, which must outlive the decision.
        d.report = &entry["report"];
        return d;
    }
    if (hasMine && sits) {
        d.step = PollStep::OwnTeam;
    } else if (hasMine) {
        // my_team came back, but no seat in it holds the player's uid.
        d.step = teamsBefore ? PollStep::TakenOutTeams : PollStep::TakenOutCreate;
    } else if (jsonListSize(jsonGet(reply, "team")) == 0) {
        d.step = shown == Panel::Teams ? PollStep::ListRedraw : PollStep::CreatePanel;
    } else {
        // Listed teams don't replace the creation panel; from MyTeam they lead to the list.
        d.step = shown == Panel::Create ? PollStep::Ignore : PollStep::ListRedraw;
    }
    return d;
}

}  // namespace dungeonRules
