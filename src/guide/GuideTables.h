// The tutorial's fixed tables. WinID and GuideType are compiled in (screens and the manager compare
// them); the guides, their dialogue scripts, the go-to targets and the stage tables are data under
// res/data/, so a patch may reword or move a step without new code.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tool/JsonRead.h"

// Window identifiers pushed by screens while they are shown; several screens share some.
namespace WinID {
inline constexpr int MainCity = 1;
inline constexpr int WorldMap = 2;
inline constexpr int ForcedMap = 3;
inline constexpr int GKMap = 4;
inline constexpr int AttackDialog = 5;
inline constexpr int CombatFinish = 6;
inline constexpr int HeroEquip = 7;
inline constexpr int MainTask = 8;
inline constexpr int HeroAltar = 9;
inline constexpr int HeroLineup = 10;
inline constexpr int TrainingHall = 11;
inline constexpr int DailyActivities = 12;
inline constexpr int LuckyDraw = 13;
inline constexpr int GoldenEggs = 14;
inline constexpr int GEDialog = 15;
inline constexpr int StrengThen = 16;
inline constexpr int LevelGift = 17;
inline constexpr int FroceGift = 18;
inline constexpr int HolySoulMap = 19;
inline constexpr int MineHole = 20;
inline constexpr int LevySilver = 21;
inline constexpr int VestalVirgin = 22;
inline constexpr int InviteFriends = 23;
inline constexpr int HeroLadderList = 24;
inline constexpr int TreasureMap = 25;
inline constexpr int Astrology_12 = 26;
inline constexpr int HolyMountainTry = 27;
inline constexpr int SoulMap = 28;
inline constexpr int DailyTasks = 29;
inline constexpr int ToCultivate = 30;
inline constexpr int OverseasTrade = 31;
inline constexpr int CountriesDialog = 32;
inline constexpr int MoreHeroComabt = 33;
inline constexpr int JoyWine = 34;
inline constexpr int HeroAchievement = 35;
inline constexpr int HeroTavern = 36;
inline constexpr int GameTopUp = 37;

inline constexpr int kCount = 37;
// The entry names, by number (index 0 is unused).
extern const std::array<std::string_view, kCount + 1> kNames;
// The number of an entry name; nothing for a name that is no entry.
std::optional<int> byName(std::string_view name);
}  // namespace WinID

// Step kinds, as the data file spells them.
namespace GuideType {
inline constexpr std::string_view CLICK = "CLICK";
inline constexpr std::string_view DIALOGUE = "DIALOGUE";
inline constexpr std::string_view DRAG = "DRAG";
inline constexpr std::string_view GOTO = "GOTO";
inline constexpr std::string_view ShowBut = "ShowBut";
inline constexpr std::string_view HideBut = "HideBut";
}  // namespace GuideType

struct GuideTables {
    // Each guide: {"steps": [step, ...], "premise": {"giftButtonShown": name}?}. A step's `winId`
    // is its number, `To` the GoToID record itself and `CharID` the script itself.
    json GuideInfo = json::object();
    json DialogueInfo = json::object();
    json GoToID = json::object();
    json GKOpenFunInfo = json::object();
    json OpenNewGKHint = json::object();

    // Lookups by key text; jsonNull() for a missing key.
    const json& guide(std::string_view key) const { return jsonGet(GuideInfo, key); }
    const json& openFun(long long stage) const { return jsonGet(GKOpenFunInfo, "GK_" + std::to_string(stage)); }
    const json& newGkHint(long long stage) const { return jsonGet(OpenNewGKHint, "GK_" + std::to_string(stage)); }
};

inline constexpr const char* kGuideDataFile = "data/guide.json";

// The tables of one data document, names resolved; nothing when any step names a window, a
// kind, a go-to entry or a script that is not there, or a step's id is not its position.
std::optional<GuideTables> guideTablesFrom(const json& doc, std::string* why = nullptr);
// The tables in use: the patched copy when it reads whole, else the shipped one. Loaded once.
const GuideTables& guideTables();

// A guide's premise holds: none, or the HUD shows the named gift button right now.
bool premiseHolds(const json& guide);
