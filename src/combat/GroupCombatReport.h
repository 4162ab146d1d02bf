// Typed views of a team report (the three-lane battle of the team dungeon). The report stays the
// shared reply in COMBAT_INFO of gameData; the team battle reads it once into these views.
//
// Lanes, slots, log entries and exchanges arrive as objects keyed "1", "2", ... (a list stands
// entry 1 first); numbers may be texts. A slot outside 1 to 9 names no figure. Whatever is
// missing or unreadable gives the default noted beside the field; nothing here throws.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tool/JsonRead.h"

// One team as a record shows it at one point of the fight.
struct GroupTeam {
    std::string uid;      // as text, the key of the name tables and of the team states
    double blood = 0;
    double allblood = 0;  // 0: no total given
    std::array<std::optional<long long>, 10> matrix;  // model by slot 1 to 9; [0] unused
    std::string name;     // from attack_name or defense_name under uid; empty without one
};

struct GroupExchange {
    std::vector<long long> dead_left, dead_right;  // slots 1 to 9 only
    double hit_left = 0, hit_right = 0;             // > 0 damage, < 0 healing
};

struct GroupLaneRecord {
    GroupTeam left;
    std::optional<GroupTeam> right;
    bool cleared = false;  // status 1: the attacking team has cleared the lane
    std::vector<GroupExchange> process;  // "1", "2", ... up to the first missing key
};

struct GroupLogEntry {
    std::array<std::optional<GroupLaneRecord>, 4> lanes;  // [1] to [3]
};

struct GroupOpening {
    std::optional<GroupTeam> left, right;
};

struct GroupReport {
    long long win = 0;
    std::array<GroupOpening, 4> battle_ready;  // [1] to [3]
    std::vector<GroupLogEntry> battle_log;     // entry k is battle_log[k - 1]
    std::map<std::string, std::string> attack_name, defense_name;

    // Entry k (1-based); null past the end.
    const GroupLogEntry* entry(long long k) const;
};

GroupReport readGroupReport(const json& report);

// A server number as the key text of a team ("60001", never "60001.0").
std::string groupUid(const json& v);
