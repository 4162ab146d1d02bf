// The team dungeon's decisions, as plain functions over its records and replies.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "tool/JsonRead.h"

namespace dungeonRules {

enum class Panel { Teams, Create, MyTeam };

// The seat record "site1" to "site3" of a team record.
const json& seat(const json& team, int k);
bool taken(const json& seatRecord);
// The seat (1 to 3) whose uid is `uid`; 0 when none is.
int seatOf(const json& team, const json& uid);
// The nickname a team list row shows: the leader's seat's, else seat 1's.
std::string leaderName(const json& team);
// The uids of the taken seats, each after the first preceded by ",": seat 1 empty gives ",102,103".
std::string members(const json& team);
// A team open to its nation only names that nation in `country`.
int countryFlag(const json& team);

// The reorder buttons and the two seats each swaps.
struct Swap {
    const char* button;
    int beside;  // shown only while this seat is taken
    int a, b;
};
inline constexpr Swap kSwaps[] = {
    {"swap_1", 1, 1, 2}, {"swap_2a", 2, 2, 3}, {"swap_2b", 2, 2, 1}, {"swap_3", 3, 3, 2}};
// Exchanges the two seat records whole, so a player can be moved into an empty seat.
void swapSeats(json& team, int a, int b);
// The uid of the seat's player as the seat update sends it; the empty text for an empty seat.
std::string siteField(const json& team, int k);

// What a poll reply does to the screen.
enum class PollStep {
    Ignore,          // a refusal, or nothing to change
    Battle,          // the own seat's report: the team battle starts
    OwnTeam,         // the player sits in my_team
    TakenOutTeams,   // taken out; the team list from the reply
    TakenOutCreate,  // taken out; the creation panel
    ListRedraw,      // the team list from the reply
    CreatePanel,     // no teams left: the creation panel
};
struct PollDecision {
    PollStep step = PollStep::Ignore;
    const json* report = nullptr;  // for Battle: the report inside the own seat's entry
};
// `teamsBefore`: whether the data's team list held any team before this reply.
PollDecision decidePoll(const json& reply, const json& uid, Panel shown, bool teamsBefore);

}  // namespace dungeonRules
