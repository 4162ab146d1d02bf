// Typed views of a battle report. The report itself stays the shared reply in COMBAT_INFO of
// gameData (the screen that started the fight keeps reading its own fields from it); the battle
// scene reads it once into these views when it is built.
//
// Reading follows the server's habits: slots are objects keyed "1" to "9" (a list stands slot 1
// first), a side may be [], numbers may be texts. The outcome code fields (win, attacktype, a
// hurt entry's blood) and the web host's numbers are read only as JSON numbers. Whatever is
// missing or unreadable gives the default noted beside the field; nothing here throws.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tool/JsonRead.h"

struct BattleUnit {
    long long heroid = 0;
    std::string name;
    int quality = 1;
    long long image = 0;
    double allblood = 0;
    double blood = 0;        // result lists; 0 when absent
    double power = 0;
    long long herotype = 0;  // kept by the fighter, never shown
    std::string skill;       // kept by the fighter, never shown
    double body_zoom = 1;    // absent, unreadable, 0 or less: 1
    int color = 0;
};

// Slots 1 to 9 of one side; a slot key outside that range names no fighter and is dropped.
struct BattleSide {
    std::array<std::optional<BattleUnit>, 10> slots;  // [0] unused

    const BattleUnit* at(long long slot) const;
    int count() const;
};

struct HurtEntry {
    long long pos = 0;     // may lie outside 1 to 9: then it names no fighter
    double blood = 0;
    std::optional<double> power;
    bool self = false;     // true: a unit of the actor's own side
    bool faint = false;
};

struct BattleStep {
    bool left = true;          // launch "left"; anything else is the right side
    long long attackor = 0;
    std::optional<double> attackpower;
    long long skill = 0;
    bool hit = false;
    long long attacktype = 0;  // -1 evasion, -2 counter, -3 stunned, -4 second mark
    std::vector<long long> beattackors;
    std::vector<HurtEntry> hurt;
    double skill_zoom = 0;

    // The actor's fighter index, 0 when attackor names no fighter (the actor counts as absent).
    int actorIndex() const;
};

struct StoryLine {
    long long image = 0;  // 0: the player's own portrait
    std::string content;
};

struct BattleOwner {
    std::string name;
    long long level = 0;
    // "Lv." + level + " " + name, as the banner shows it.
    std::string title() const;
};

struct BattleInfo {
    int win = 0;  // JSON number only; text or absent reads as 0
    std::string battle_type;
    long long background = 0;
    long long type = 0;
    long long first = 0;
    long long gettype = 0;
    long long generalstatus = 0;
    std::optional<long long> levelup_level;  // only when levelup_reward is a record

    bool boss() const { return type == 4; }
};

// What the web build's host adds to a report.
struct BattleHostFields {
    bool firstCombat = false;
    bool GroupCombat = false;  // present at all
    std::optional<double> screenScale;
    int atkMusic = 0;
    int guide = 0;
    int speedUp = 0;
    int effect = 0;
    std::string shareUrl;
    std::string uid;

    // A screenScale below 1.4 asks for the narrow battle points.
    bool narrow() const { return screenScale && *screenScale < 1.4; }
};

struct BattleReport {
    long long status = 0;
    BattleInfo info;
    BattleSide leftteam, rightteam, leftresult, rightresult;
    BattleOwner left_role, right_role;
    std::vector<BattleStep> process;  // step n is process[n - 1]
    std::vector<StoryLine> befor_dialogue;
    std::map<long long, std::vector<StoryLine>> battle_dialogue;  // by step number
    std::vector<StoryLine> after_dialogue;
    bool next_combat = false;
    BattleHostFields host;

    // Step n (1-based), nullptr past the end.
    const BattleStep* step(long long n) const;
    // The lines shown before step n; empty when there are none.
    const std::vector<StoryLine>& storyBefore(long long n) const;
};

BattleReport readBattleReport(const json& report);
// The report stored in COMBAT_INFO; none stored reads as an empty battle.
BattleReport readBattleReport(const std::shared_ptr<json>& report);
// The host's fields alone, without reading the fight.
BattleHostFields readBattleHost(const json& report);
// The units of one side (leftteam and so on, or a result list).
BattleSide readBattleSide(const json& side);
BattleStep readBattleStep(const json& step);
