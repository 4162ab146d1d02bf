/*
 * Works out milestones, bar fill and ranking purely on the JSON it is given. levied counts one
 * levy: it raises the total, adds the boxes from boxesAt, finds or appends the own row and has
 * update_levy_rank settle its rank. Rank is the `sort` field, 1 at the top; rows keep their place
 * in the array, so an index stays good while ranks change.
 */
#include "ui/levylist/LevyListRules.h"

namespace levylist {

long long boxesAt(long long times) {
    // kCumulative holds running totals, so the grant is the step from the one before: 15 levies
    // give 30 - 15 = 15 boxes.
    for (size_t k = 0; k < kMilestones.size(); ++k)
        if (kMilestones[k] == times) return kCumulative[k] - (k ? kCumulative[k - 1] : 0);
    return 0;
}

double fill(long long times) {
    if (times <= 0) return 0;
    if (times >= kMilestones.back()) return 1;
    const double segments = static_cast<double>(kMilestones.size());
    size_t at = 0;  // the last milestone not above `times`, position 1 when none is
    for (size_t k = 0; k < kMilestones.size(); ++k)
        if (kMilestones[k] <= times) at = k;
    // Below the first milestone the first segment fills in fifths: 3 levies give 3 / 5 / 11, about
    // 0.05.
    if (kMilestones[0] > times) return static_cast<double>(times) / 5 / segments;
    const double base = static_cast<double>(at + 1) / segments;
    // Only the stretch from 50 to 100 is 50 wide. 23 levies give (4 + 3/5) / 11, about 0.42; 60
    // give (10 + 10/50) / 11, about 0.93.
    const double width = at == kMilestones.size() - 2 ? 50.0 : 5.0;
    return base + static_cast<double>(times - kMilestones[at]) / width / segments;
}

std::optional<size_t> find_levy_get(const json& list, const json& uid) {
    if (!list.is_array() || !(uid.is_number() || uid.is_string())) return std::nullopt;
    const double want = jsonToNum(uid);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& id = jsonGet(list[i], "uid");
        if ((id.is_number() || id.is_string()) && jsonToNum(id) == want) return i;
    }
    return std::nullopt;
}

std::optional<size_t> find_sort(const json& list, long long sort) {
    if (!list.is_array()) return std::nullopt;
    for (size_t i = 0; i < list.size(); ++i)
        if (jsonInt(list[i], "sort") == sort) return i;
    return std::nullopt;
}

void update_levy_rank(json& list, size_t own) {
    if (!list.is_array() || own >= list.size()) return;
    json& me = list[own];
    while (jsonInt(me, "sort") > 1) {
        const std::optional<size_t> above = find_sort(list, jsonInt(me, "sort") - 1);
        // An equal count does not overtake, and a gap in the ranks ends the climb.
        if (!above || jsonNum(me, "times") <= jsonNum(list[*above], "times")) return;
        const long long mine = jsonInt(me, "sort");
        // The two rows swap ranks, and the loop goes on from the new one.
        me["sort"] = mine - 1;
        list[*above]["sort"] = mine;
    }
}

void levied(json& info, const json& uid, const json& nickname, const json& addition) {
    if (!info.is_object()) info = json::object();
    const long long times = jsonInt(info, "times") + 1;
    info["times"] = times;
    // Added to the count, so boxes not yet opened are kept.
    if (const long long boxes = boxesAt(times)) info["gift"] = jsonInt(info, "gift") + boxes;
    json& list = info["list"];
    if (!list.is_array()) list = json::array();
    std::optional<size_t> own = find_levy_get(list, uid);
    if (own) {
        list[*own]["times"] = jsonInt(list[*own], "times") + 1;
        list[*own]["addition"] = addition;
    } else {
        // The size is read before the row goes in, so a list of 4 gives the new row rank 5.
        list.push_back(json{{"uid", uid}, {"nickname", nickname}, {"addition", addition}, {"times", 1},
                            {"sort", static_cast<long long>(list.size()) + 1}});
        own = list.size() - 1;
    }
    update_levy_rank(list, *own);
}

}  // namespace levylist
