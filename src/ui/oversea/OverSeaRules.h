// The decisions of overseas trade as plain functions over the replies: the trade state's buttons,
// the voyage clock, where and how a ship at sea is labelled, whose ship it is, the seat buttons
// of the ship-team popup and the wording of a trade-log entry.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace oversea {

// The two action buttons and the countdown for a trade state (0 to 4; any other state lights
// nothing and hides the countdown).
struct StateLook {
    bool buy;        // "buy_btn" lit
    bool team;       // "zudui_btn" lit
    bool countdown;  // "time" and "time_sp" shown and running
};
StateLook stateLook(long long state);

// mm:ss within the hour; the hours are dropped.
std::string clockText(long long seconds);

// The sea point of a site 1 to 8; none for any other.
std::optional<engine::Vec2> seaPoint(long long site);

// Both seats taken (ids compared as numbers).
bool twoSeats(const json& ship);
// The seat a one-seat ship is drawn with: 1 when seat 1 carries goods, else 2.
int drawnSeat(const json& ship);
// The six-byte cut that keeps whole characters, "--", the other six-byte cut; a one-seat ship's
// name whole.
std::string shipLabel(const json& ship);
// The picture of a ship carrying goods number n.
std::string shipPicture(const json& goods);
// The player sits in the ship: either seat of a two-seat ship, the occupied seat of a one-seat one.
bool ownShip(const json& ship, const json& uid);
// Two ids equal as numbers; a missing or unreadable id matches nothing.
bool sameId(const json& a, const json& b);

// A seat of the ship-team popup, by the player's ship (`teamid`) and the slot's ship.
enum class Seat { Hidden, Join, JoinDimmed, Leave, SailAlone };
// Seat k (1 or 2) of a slot's ship (null: no ship there).
bool seatTaken(const json& ship, int k);
Seat seatButton(const json& ship, int k, const json& teamid);
// The ship id a join of seat k sends: the listed ship's when that seat is free, else 0.
json joinId(const json& ship, int k);
// The slot's ship of a team page, or null.
const json& slotShip(const json& page, int slot);

// A trade-log entry: its own seat s and other seat o.
struct Roles {
    int own, other;
};
Roles seatRoles(const json& entry, const json& uid);
bool oneSeatEntry(const json& entry);
// The icon and the text (dateline, a blank and the kind's words) of a log entry.
struct LogLine {
    std::string icon;
    std::string text;
};
LogLine logLine(const json& entry, const json& uid);

}  // namespace oversea
