/*
 * Turns fields of the eggs' replies into captions, picture names, grid places and the choice of
 * what comes next. The functions keep no state of their own. handOffOf judges a whole reward and
 * nextAfter one entry of a ten-draw; both rest on type 5 and already_have.
 */
#include "ui/hitegg/EggRules.h"

#include "base/PopScreen.h"
#include "commonData/StringTable.h"

namespace hitegg {

std::string countdownText(long long seconds) {
    return kit::countdownText(seconds, kit::Countdown::DaysWhenAny) + STRING.text("last_free");
}

Caption captionOf(int egg, long long cooldown) {
    // Egg 3 is priced whatever its cooldown; the others are priced only while theirs is not 0.
    if (egg == kEggs) return {4, true};
    if (cooldown != 0) return {2, true};
    return {1, false};
}

namespace {
bool hero(const json& entry) { return jsonInt(entry, "type") == 5; }
}  // namespace

HandOff handOffOf(const json& reward) {
    // Tested before the first entry is judged, so a ten-draw that begins with a hero is still
    // handed on as Ten.
    if (jsonHas(reward, "2")) return HandOff::Ten;
    const json& first = jsonGet(reward, "1");
    if (hero(first)) {
        const json& have = jsonGet(first, "already_have");
        // A null flag counts as neither new nor owned, and such a hero ends as Single.
        if (jsonToInt(have, -1) == 0 && !have.is_null()) return HandOff::NewHero;
        if (jsonToInt(have, -1) == 1) return HandOff::OwnedHero;
    }
    return HandOff::Single;
}

Next nextAfter(const json& entry) {
    if (!hero(entry)) return Next::GoOn;
    const json& have = jsonGet(entry, "already_have");
    if (have.is_null()) return Next::GoOn;
    // Anything but 0 and 1 goes on, so the sequence never stands still.
    switch (jsonToInt(have, -1)) {
        case 0: return Next::NewHero;
        case 1: return Next::OwnedHero;
        default: return Next::GoOn;
    }
}

std::string rewardPicture(const json& entry) {
    switch (jsonInt(entry, "type")) {
        case 1: return "rune1.png";
        case 2: return "rune2.png";
        case 3: return "rune3.png";
        case 4: return "practicepop_ft.png";
        case 5: return "a" + jsonStr(jsonGet(entry, "value"), "image") + ".png";
        default: return kUnknownPicture;
    }
}

std::string rewardCaption(const json& entry) {
    if (jsonInt(entry, "type") == 5) return jsonStr(jsonGet(entry, "value"), "name");
    return "x" + jsonStr(entry, "value");
}

std::pair<int, int> placeOf(int n) {
    if (n < 1) n = 1;
    // Rounds up: n = 5 gives row 1, column 5, and n = 7 gives row 2, column 2.
    const int row = (n + kRowLength - 1) / kRowLength;
    return {row, n - kRowLength * (row - 1)};
}

// 12 entries fill one page, 13 need two, and none gives 0.
int pagesFor(size_t entries) { return static_cast<int>((entries + kPerPage - 1) / kPerPage); }

std::string haveHeroText(const json& entry) {
    const long long kind = jsonInt(entry, "return_paytype");
    // A kind outside the rune texts leaves the word blank instead of reading past their end.
    const std::string rune =
        kind >= 1 && static_cast<size_t>(kind) <= STRING.size("rune") ? STRING.text("rune", static_cast<int>(kind)) : "";
    return StringTable::fill(STRING.text("have_hero"),
                             {jsonStr(jsonGet(entry, "value"), "name"), jsonStr(entry, "return_jade"), rune});
}

}  // namespace hitegg
