/*
 * Turns reply fields into the ids, frames, step lists and text lines the gift screens act on. The
 * functions work from their arguments, plus the string table for the text lines, and keep no
 * state. LevelGiftLayer pairs giftIdOf with rowOfGiftId, so that a claim id leads back to its row;
 * HeroRotateLayer hands the result of prizeFrame to spinSteps.
 */
#include "ui/gift/GiftRules.h"

#include "commonData/StringTable.h"
#include "tool/Totals.h"

namespace gift {

long long giftIdOf(const json& level) { return jsonToInt(level, 0) / 5 - 2; }

long rowOfGiftId(const json& list, long long giftid) {
    const auto rows = jsonList(list);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get().is_object() && giftIdOf(jsonGet(rows[i].get(), "level")) == giftid) return static_cast<long>(i);
    return -1;
}

bool heroDay(long long day) { return day == 2 || day == 7 || day == 30; }

long long runeAmount(long long day) {
    switch (day) {
        case 2: return 75;
        case 7: return 2750;
        case 30: return 2500;
        default: return 0;
    }
}

int prizeFrame(const json& heroes, const json& generalid) {
    if (!totals::numeric(generalid)) return 0;
    const double want = jsonToNum(generalid);
    const auto list = jsonList(heroes);
    // Stopping at kWheelFrames keeps the result a frame that exists; on duplicate ids the earliest
    // frame wins.
    for (size_t i = 0; i < list.size() && i < kWheelFrames; ++i) {
        const json& id = jsonGet(jsonGet(list[i].get(), "info"), "id");
        if (totals::numeric(id) && jsonToNum(id) == want) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::vector<int> spinSteps(int start, int prize) {
    std::vector<int> steps;
    int at = start;
    auto step = [&] {
        at = at % kWheelFrames + 1;
        steps.push_back(at);
    };
    for (int i = 0; i < kWheelFrames; ++i) step();
    // `at` only takes values from 1 to 12, so the loop below would never end on a prize outside
    // them.
    if (prize < 1 || prize > kWheelFrames) return steps;
    // Steps before it compares: from 1 to 3 gives 12 + 2 = 14 steps, and a prize on the start
    // frame takes a second full turn, 24 steps.
    do step();
    while (at != prize);
    return steps;
}

std::string attributeLine(const json& item) {
    const long long type = jsonInt(item, "type");
    const std::string power = jsonStr(item, "power");
    if (type < 1 || static_cast<size_t>(type) > STRING.size("item_attribute")) return power;
    return STRING.text("item_attribute", static_cast<int>(type)) + "：" + power;
}

std::string professionLine(const json& item) {
    const long long type = jsonInt(item, "type");
    const int entry = type == 1 ? 1 : type == 2 ? 2 : 3;
    return STRING.text("pack_1") + STRING.text("profession", entry);
}

std::string levelLine(const json& item) { return STRING.text("needlevel") + "：" + jsonStr(item, "needlevel"); }

}  // namespace gift
