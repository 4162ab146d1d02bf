/*
 * Turns the guide data document into checked tables: each step's window name becomes its number,
 * and script and go-to names are replaced by the records they stand for, so users of a step need
 * no further lookups. One bad entry rejects the whole document, with a reason text for a caller
 * that wants it. guideTables loads the result on first use and keeps it. premiseHolds is separate
 * and looks at the current state at each call.
 */
#include "guide/GuideTables.h"

#include "commonData/DataFile.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"

namespace WinID {

// An entry's position is its window number and must match the constants in the header. The
// spelling must match the data file, odd names included. Leaving an entry out still compiles and
// shifts the numbers after it.
const std::array<std::string_view, kCount + 1> kNames = {
    "",           "MainCity",        "WorldMap",       "ForcedMap",       "GKMap",        "AttackDialog",
    "CombatFinish", "HeroEquip",     "MainTask",       "HeroAltar",       "HeroLineup",   "TrainingHall",
    "DailyActivities", "LuckyDraw",  "GoldenEggs",     "GEDialog",        "StrengThen",   "LevelGift",
    "FroceGift",  "HolySoulMap",     "MineHole",       "LevySilver",      "VestalVirgin", "InviteFriends",
    "HeroLadderList", "TreasureMap", "Astrology_12",   "HolyMountainTry", "SoulMap",      "DailyTasks",
    "ToCultivate", "OverseasTrade",  "CountriesDialog", "MoreHeroComabt", "JoyWine",      "HeroAchievement",
    "HeroTavern", "GameTopUp"};

std::optional<int> byName(std::string_view name) {
    for (int n = 1; n <= kCount; ++n)
        if (kNames[n] == name) return n;
    return std::nullopt;
}

}  // namespace WinID

namespace {

// The comparison is exact. A kind added here also needs a branch in GuideManager::guide, or its
// step is never shown.
bool knownType(const json& t) {
    if (!t.is_string()) return false;
    const std::string& s = t.get_ref<const std::string&>();
    for (std::string_view k : {GuideType::CLICK, GuideType::DIALOGUE, GuideType::DRAG, GuideType::GOTO,
                               GuideType::ShowBut, GuideType::HideBut})
        if (s == k) return true;
    return false;
}

bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// Resolves one guide's steps in place.
bool resolveGuide(const std::string& key, json& guide, const json& scripts, const json& gotos, std::string* why) {
    if (!guide.is_object()) return fail(why, key + ": not a record");
    // On a missing key operator[] adds a null, which the next check refuses.
    json& steps = guide["steps"];
    if (!steps.is_array() || steps.empty()) return fail(why, key + ": no steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        json& step = steps[i];
        const std::string at = key + " step " + std::to_string(i + 1);
        if (!step.is_object()) return fail(why, at + ": not a record");
        // guideFinish counts up by one and stepAt indexes by id, so the third step must carry id
        // 3.
        if (jsonInt(step, "id", -1) != static_cast<long long>(i + 1)) return fail(why, at + ": id is not its position");
        if (!knownType(jsonGet(step, "type"))) return fail(why, at + ": unknown kind");
        const std::optional<int> win = WinID::byName(jsonStr(step, "winId"));
        if (!win) return fail(why, at + ": unknown window");
        // The name gives way to a number, "GKMap" to 4, because guide() compares it with the
        // window stack.
        step["winId"] = *win;
        if (step.contains("CharID")) {
            const json& script = jsonGet(scripts, jsonStr(step, "CharID"));
            if (!script.is_array() || script.empty()) return fail(why, at + ": no such script");
            step["CharID"] = script;
        }
        if (step.contains("To")) {
            const json& to = jsonGet(gotos, jsonStr(step, "To"));
            if (!to.is_object()) return fail(why, at + ": no such go-to entry");
            step["To"] = to;
        }
    }
    const json& premise = jsonGet(guide, "premise");
    if (!premise.is_null() && !jsonGet(premise, "giftButtonShown").is_string())
        return fail(why, key + ": a premise other than giftButtonShown");
    return true;
}

}  // namespace

std::optional<GuideTables> guideTablesFrom(const json& doc, std::string* why) {
    GuideTables t;
    for (auto [field, name] : {std::pair{&t.GuideInfo, "GuideInfo"}, {&t.DialogueInfo, "DialogueInfo"},
                               {&t.GoToID, "GoToID"}, {&t.GKOpenFunInfo, "GKOpenFunInfo"},
                               {&t.OpenNewGKHint, "OpenNewGKHint"}}) {
        const json& part = jsonGet(doc, name);
        if (!part.is_object()) {
            fail(why, std::string("no table ") + name);
            return std::nullopt;
        }
        *field = part;
    }
    // Works on the copies in t, so the document keeps its names and can be read a second time, as
    // guideTables does.
    for (auto& [key, guide] : t.GuideInfo.items())
        if (!resolveGuide(key, guide, t.DialogueInfo, t.GoToID, why)) return std::nullopt;
    // A row with guide 12 needs an ID_12 entry, the same key requestGuideByGk builds.
    for (const auto& [key, row] : t.GKOpenFunInfo.items())
        if (!t.guide("ID_" + std::to_string(jsonInt(row, "guide", -1))).is_object()) {
            fail(why, key + ": names no guide");
            return std::nullopt;
        }
    return t;
}

const GuideTables& guideTables() {
    static const GuideTables tables = [] {
        std::string why;
        const json doc = loadDataJson(kGuideDataFile, [&why](const json& d) {
            if (guideTablesFrom(d, &why)) return true;
            engine::log("guide tables: " + why);
            return false;
        });
        // If no document passed, the tables stay empty: lookups give null and no guide starts.
        std::optional<GuideTables> t = doc.is_discarded() ? std::nullopt : guideTablesFrom(doc);
        return t ? *t : GuideTables{};
    }();
    return tables;
}

bool premiseHolds(const json& guide) {
    const json& premise = jsonGet(guide, "premise");
    if (premise.is_null()) return true;
    return GiftBagCP.count(jsonStr(premise, "giftButtonShown")) > 0;
}
