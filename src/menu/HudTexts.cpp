/*
 * Turns record values and server replies into what the HUD draws: short strings, coloured lines,
 * picture names and positions. Most functions here depend only on their arguments and the string
 * table, so the caller may run them again on each refresh. The daily task takes two steps:
 * mergeDailyTask folds an update into the stored record, and dailyTaskLine later reads that record
 * back as text. The Line builders choose between a fixed phrase and a counted text.
 */
#include "menu/HudTexts.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "commonData/StringTable.h"
#include "menu/MenuLayout.h"
#include "tool/ChatLine.h"
#include "tool/CommonTool.h"

namespace hud {

namespace {

std::string whole(double n) { return numText(std::floor(n)); }

}  // namespace

std::string currencyText(double n) {
    // The division comes before the floor, so the remainder is dropped and never rounded up:
    // 1239999 gives 123 and the unit word, while 999999 is still printed in full.
    if (n >= 1000000) return whole(n / 10000) + STRING.text("ten_thousand");
    return numText(n);
}

std::string expText(double exp, double need) {
    // This branch also takes a zero or negative need, so the division below has a divisor of at
    // least 10000. There, 4500 of 12000 is 37.5 and reads "37%".
    if (need < 10000) return numText(exp) + "/" + numText(need);
    return whole(exp * 100 / need) + "%";
}

float expBarWidth(double exp, double need, float full) {
    if (need <= 0) return 0;
    return static_cast<float>(full * exp / need);
}

std::string cutBytes(const std::string& text, size_t bytes) {
    return text.substr(0, chat::utf8Cut(text, bytes));
}

// Status 1 and 2 are the only ones merged; with any other the stored task keeps its fields.
void mergeDailyTask(json& task, const json& update) {
    if (!task.is_object()) task = json::object();
    if (!update.is_object()) return;
    const long long status = jsonInt(update, "status");
    if (status == 1) {
        task["status"] = 1;
        task["number"] = jsonGet(update, "number");
    } else if (status == 2) {
        task["status"] = 2;
        // Only fields present in the update are copied, so a partial update leaves the others as
        // stored.
        for (const char* f : {"plan", "value", "name", "type"})
            if (update.contains(f)) task[f] = update[f];
        // Must follow the loop, since it compares merged values: with plan 4 and value 5 stored,
        // an update carrying only plan 5 moves the status to 3.
        if (jsonNum(task, "plan") >= jsonNum(task, "value")) task["status"] = 3;
    }
}

Line dailyTaskLine(const json& task) {
    const long long status = jsonInt(task, "status");
    if (status == 1)
        return {StringTable::fill(STRING.text("ID_115"), {jsonStr(task, "number", "0")}), kWhite};
    if (status == 2 || status == 3) {
        const double plan = jsonNum(task, "plan"), value = jsonNum(task, "value");
        // Twelve bytes hold four Chinese characters of three bytes each in UTF-8, which keeps room
        // for the counter.
        return {cutBytes(jsonStr(task, "name"), 12) + numText(plan) + "/" + numText(value),
                plan >= value ? kDone : kWhite};
    }
    // Any other status gives a line with shown false, which differs from an empty visible one.
    return {"", kWhite, false};
}

Line levyLine(const json& levy) {
    const long long left = jsonInt(levy, "times");
    if (left == 0) return {STRING.text("ID_113")};
    return {std::to_string(left) + "/" + jsonStr(levy, "alltimes", "0")};
}

Line rankLine(long long rank) {
    if (rank == 0) return {STRING.text("no_rank")};
    return {StringTable::fill(STRING.text("ID_112"), {std::to_string(rank)})};
}

Line trainLine(long long seconds) {
    if (seconds <= 0) return {STRING.text("ID_114"), kReady};
    const auto [time, days] = CommonTool::secondTotime(seconds);
    if (days > 0) return {std::to_string(days) + STRING.text("day_char") + time, kCounting};
    return {time, kCounting};
}

// Neighbours stand 110 apart and the row is centred on 568: for n = 3 the centres are 458, 568 and
// 678.
float bubbleX(int i, int n) { return 568.f - (n - 1) * 55.f + (i - 1) * 110.f; }

std::string bubblePicture(int kind) {
    switch (kind) {
        case 1: return "mailpop_system.png";
        case 2: return "mailpop_vip.png";
        case 3: return "mailpop_mine.png";
        case 4: return "mailpop_battle.png";
        case 7: return "mailpop_country.png";
        case 8: return "mailpop_worldarena.png";
        case 9: return "mailpop_overseastrade.png";
        case 11: return "mailpop_countrymine.png";
        default: return {};
    }
}

std::vector<json> tickerRecords(const json& buffer) {
    std::vector<json> out;
    if (!buffer.is_array()) return out;
    // The size is unsigned, so it is compared before subtracting; a short buffer starts at 0, and
    // one of five records starts at index 2.
    const size_t from = buffer.size() > 3 ? buffer.size() - 3 : 0;
    for (size_t i = from; i < buffer.size(); ++i) out.push_back(buffer[i]);
    return out;
}

// The order number counts every row, the position only the icons shown. With just race and flop
// on, they get orders 3 and 9 but the first two points, leaving no gap. Moving a row therefore
// changes the order numbers too, and each new row needs points to stay at least as long as rows.
std::vector<Icon> activityIcons(const json& record, long long maxGk) {
    struct Row {
        const char* flag;
        const char* picture;
        const char* key;
        const char* dotFlag;
    };
    static const Row rows[] = {
        {"exercise", "header_exercise_btn.png", "fu_14", nullptr},
        {"springlottery", "header_newyearlottery_btn.png", "fu_17", "springlottery_popo"},
        {"race", "header_rush_btn.png", "fu_18", "race_popo"},
        {"blackmarket", "header_blackmarket_btn.png", "fu_20", nullptr},
        {"hero_onsale", "smjg_icon.png", "smjg", nullptr},
        {"jadegacha", "niudan_icon.png", "niudan", nullptr},
        {"sacredtree", "tree_icon.png", "tree", nullptr},
        {"anniversary", "anniversary_icon.png", "anniversary", nullptr},
        {"flop", "worship_icon.png", "worship", nullptr},
        {"beatengod", "header_beatenbox_btn.png", "beat", nullptr},
        {"pay_rebate", "fanli_icon.png", "fanli", nullptr},
        {"red_packet", "redpacket_icon.png", "redpacket", nullptr},
    };
    static const engine::Vec2 points[] = {{995, 641}, {995, 556}, {1083, 556}, {995, 471}, {1083, 471},
                                          {907, 641}, {907, 556}, {907, 471}, {819, 641}, {819, 556},
                                          {819, 471}, {1083, 386}, {995, 386}, {907, 386}, {819, 386}};
    std::vector<Icon> out;
    if (maxGk < kIconStage) return out;
    int order = 0;
    for (const Row& r : rows) {
        ++order;
        if (jsonInt(record, r.flag) != 1) continue;
        // A row without a dot flag holds nullptr, and the && stops before that reaches jsonInt.
        out.push_back({order, r.flag, r.picture, r.key, points[out.size()],
                       r.dotFlag && jsonInt(record, r.dotFlag) == 1});
    }
    return out;
}

std::string hourKey(long long unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The day part comes from dayText, so a change to its format changes this key as well.
    return menu::dayText(unixSeconds) + "_" + std::to_string(local.tm_hour);
}

}  // namespace hud
