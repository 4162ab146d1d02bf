/*
 * Looks up places in the hall's reply, works out times and bar steps from plain numbers, and turns
 * replies into events or refusal texts. The place searches go through placeCount and placeAt and
 * count from 1, which leaves 0 free to mean no place. No function keeps state between calls.
 */
#include "ui/mainMap/TrainingRules.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

namespace trainingRules {

size_t placeCount(const json& data) { return CommonTool::table_num(jsonGet(data, "place")); }

const json& placeAt(const json& data, size_t at) {
    const json& place = jsonGet(data, "place");
    // Position 1 is index 0 of an array but key "1" of an object. Position 0 is refused first,
    // because at - 1 would wrap round to a huge index.
    if (place.is_array()) return at >= 1 ? jsonGet(place, at - 1) : jsonNull();
    return jsonGet(place, std::to_string(at));
}

size_t firstFreePlace(const json& data) {
    const size_t n = placeCount(data);
    for (size_t k = 1; k <= n; ++k)
        if (jsonInt(placeAt(data, k), "gid") == 0) return k;
    return 0;
}

size_t placeById(const json& data, const json& pid) {
    const size_t n = placeCount(data);
    // NAN equals nothing, itself included, so a missing id on either side does not match.
    for (size_t k = 1; k <= n; ++k)
        if (jsonToNum(jsonGet(placeAt(data, k), "id"), NAN) == jsonToNum(pid, NAN)) return k;
    return 0;
}

size_t frameCount(const json& data) {
    return std::min<size_t>(CommonTool::table_num(jsonGet(data, "list")), kFrames);
}

long long remaining(const json& place, long long arrived, long long now) {
    // A cd of 600 that arrived at 1000 leaves 450 at 1150. The result goes below 0 once the time
    // has passed.
    return jsonInt(place, "cd") - (now - arrived);
}

long long shortestTime(const json& data, const std::vector<long long>& arrivals, long long now) {
    long long best = 0;
    bool any = false;
    const size_t n = placeCount(data);
    for (size_t k = 1; k <= n; ++k) {
        const json& p = placeAt(data, k);
        if (jsonNum(p, "cd") <= 0) continue;
        const long long left = remaining(p, k < arrivals.size() ? arrivals[k] : 0, now);
        // The flag marks the first candidate, as a best of 0 or less can be a real time left.
        if (!any || left < best) best = left;
        any = true;
    }
    return best;
}

std::string countdownText(long long seconds) {
    const auto [clock, days] = CommonTool::secondTotime(seconds);
    if (days == 0) return clock;
    return std::to_string(days) + STRING.text("day_char") + " " + clock;
}

std::vector<BarStep> leapSteps(float present, long long levels, float finalFill) {
    // With no level passed the bar makes one move, and fabs keeps its time positive if the fill
    // shrinks.
    if (levels <= 0) return {{present, finalFill, kFullBar * std::fabs(finalFill - present), false}};
    std::vector<BarStep> out;
    // From 0.4 over 2 levels to 0.3: 0.3 s to full, 0.5 s for a whole bar, then 0.15 s to 0.3.
    out.push_back({present, 1, kFullBar * (1 - present), true});
    for (long long k = 1; k < levels; ++k) out.push_back({0, 1, kFullBar, true});
    out.push_back({0, finalFill, kFullBar * finalFill, false});
    return out;
}

float fill(const json& record) {
    const double need = jsonNum(record, "levelupexp");
    if (need <= 0) return 0;
    return static_cast<float>(jsonNum(record, "exp") / need);
}

bool inRowZone(float x, float y, float markX, float markY, float markWidth, float left, float span) {
    // With the mark at 300, span 200 and width 40, x must stay below 460.
    return x > left && x < markX + span - markWidth && std::fabs(y - markY) <= 25;
}

void fireTotal(const char* event, const json& value) {
    if (!totals::numeric(value) || !Global::baseMgr) return;
    Global::baseMgr->applyFn(event, json(jsonToNum(value)));
}

std::string quickTrainRefusal(const json& reply, long long count) {
    const long long status = jsonInt(reply, "status");
    if (status == 3 || status == 4) return StringTable::fill(STRING.text("practiceleap_exp_out"), {std::to_string(count)});
    return kit::refusalText(reply, kQuickTrain);
}

}  // namespace trainingRules
