// The cross-server ladder's decisions, as plain functions over its replies: the reward kinds
// its store and server reward share, the entry's claim and cooldown, the ladder page's row
// states and paging.
#pragma once

#include <optional>
#include <string>

#include "tool/JsonRead.h"

namespace crossRules {

// A reward kind's picture and the scale it is drawn at; kinds outside 1 to 8 have no picture.
struct Kind {
    std::string picture;
    float scale = 1;
};
Kind rewardKind(const json& type);
// The kind's name (its entry of cross_name) followed by the item's name.
std::string itemName(const json& type, const json& name);
// "【" group, server number, fu "】".
std::string serverLabel(const json& group, const json& server);

// What the entry's claim button fetches: the rank reward while the player has a support, the
// bet reward while he has bet on someone, else nothing.
enum class Claim { Rank, Bet, None };
Claim claimOf(const json& bet);
// The cooldown of the claim button: reward's cd, else bet's, else none.
long long cooldown(const json& entry);
// The mark after "before → after": 1 the player rose (shown ↑), -1 he fell (↓), 0 neither.
int rankMark(const json& before, const json& after);

// What a row of the ladder page offers, by the first state that holds.
enum class Action { Challenge, Bet, Placed, Hidden, Unknown };
Action actionOf(const json& row);
// The medal of ranks 1 to 3 ("top<rank>.png"); empty for any other rank.
std::string medal(const json& rank);

enum class Paging { Previous, Next, First, Last };
// The page a paging button asks for; none at the ends for previous and next.
std::optional<long long> pageWanted(Paging which, long long page, long long pages);

}  // namespace crossRules
