/*
 * Turns the reply's JSON into the plain structs that the lanes replay, working from the outside
 * in: the report holds log entries, an entry holds lane records, and a record holds teams and
 * exchanges. The two name tables are filled before the first team is read, because readTeam looks
 * its name up in them by uid. A piece of the wrong shape becomes an empty optional or ends a list
 * early, so users of the result test for presence.
 */
#include "combat/GroupCombatReport.h"

#include <cmath>

namespace {

// Entry k of an object keyed by numbers, or of a list (entry 1 first); null when there is none.
const json& numbered(const json& v, long long k) {
    // A list counts from 0, so key 1 is element 0. The k >= 1 test keeps k - 1 from wrapping round
    // to a huge index when k is 0.
    if (v.is_array()) return k >= 1 ? jsonGet(v, static_cast<size_t>(k - 1)) : jsonNull();
    return jsonGet(v, std::to_string(k));
}

std::map<std::string, std::string> readNames(const json& v) {
    std::map<std::string, std::string> out;
    if (!v.is_object()) return out;
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = jsonToStr(it.value());
    return out;
}

std::optional<GroupTeam> readTeam(const json& t, const std::map<std::string, std::string>& names) {
    if (!t.is_object()) return std::nullopt;
    GroupTeam out;
    // The same id may come as a number or as text; both must give one key, or the name lookup
    // below misses.
    out.uid = groupUid(jsonGet(t, "uid"));
    out.blood = jsonNum(t, "blood");
    out.allblood = jsonNum(t, "allblood");
    const json& m = jsonGet(t, "matrix");
    for (long long slot = 1; slot <= 9; ++slot) {
        const json& model = numbered(m, slot);
        // A slot without a model stays nullopt, which keeps "no figure" apart from a model
        // numbered 0.
        if (model.is_null()) continue;
        out.matrix[static_cast<size_t>(slot)] = jsonToInt(model);
    }
    if (auto it = names.find(out.uid); it != names.end()) out.name = it->second;
    return out;
}

std::vector<long long> readSlots(const json& v) {
    std::vector<long long> out;
    for (const json& s : jsonList(v)) {
        const long long slot = jsonToInt(s);
        if (slot >= 1 && slot <= 9) out.push_back(slot);
    }
    return out;
}

std::optional<GroupLaneRecord> readLane(const json& r, const GroupReport& report) {
    if (!r.is_object()) return std::nullopt;
    auto left = readTeam(jsonGet(r, "left"), report.attack_name);
    // The attacking team is always there; a record without one is no record.
    if (!left) return std::nullopt;
    GroupLaneRecord out;
    out.left = std::move(*left);
    out.right = readTeam(jsonGet(r, "right"), report.defense_name);
    out.cleared = jsonInt(r, "status") == 1;
    const json& process = jsonGet(r, "process");
    // Keys must run without a gap: with exchanges 1, 2 and 4 the loop stops at 3 and the record
    // holds two.
    for (long long k = 1;; ++k) {
        const json& e = numbered(process, k);
        if (!e.is_object()) break;
        GroupExchange x;
        x.dead_left = readSlots(jsonGet(e, "dead_left"));
        x.dead_right = readSlots(jsonGet(e, "dead_right"));
        x.hit_left = jsonNum(e, "hit_left");
        x.hit_right = jsonNum(e, "hit_right");
        out.process.push_back(std::move(x));
    }
    return out;
}

}  // namespace

std::string groupUid(const json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // 60001.0 becomes "60001", where std::to_string on the double would give "60001.000000".
        // The bound keeps the cast within long long, and NaN, infinity and fractions fall through
        // to jsonToStr.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string((long long)d);
    }
    return jsonToStr(v);
}

const GroupLogEntry* GroupReport::entry(long long k) const {
    // With three entries, 1 to 3 pass while 0 and 4 give null. The pointer refers into battle_log,
    // so it is good only while the report lives and that vector is unchanged.
    if (k < 1 || k > static_cast<long long>(battle_log.size())) return nullptr;
    return &battle_log[static_cast<size_t>(k - 1)];
}

GroupReport readGroupReport(const json& report) {
    GroupReport out;
    out.win = jsonInt(jsonGet(report, "info"), "win");
    const json& battle = jsonGet(report, "battle");
    out.attack_name = readNames(jsonGet(battle, "attack_name"));
    out.defense_name = readNames(jsonGet(battle, "defense_name"));
    const json& ready = jsonGet(battle, "battle_ready");
    for (long long lane = 1; lane <= 3; ++lane) {
        const json& r = numbered(ready, lane);
        GroupOpening& o = out.battle_ready[static_cast<size_t>(lane)];
        o.left = readTeam(jsonGet(r, "left"), out.attack_name);
        o.right = readTeam(jsonGet(r, "right"), out.defense_name);
    }
    for (const json& e : jsonList(jsonGet(battle, "battle_log"))) {
        GroupLogEntry entry;
        for (long long lane = 1; lane <= 3; ++lane)
            entry.lanes[static_cast<size_t>(lane)] = readLane(numbered(e, lane), out);
        // Pushed even when none of its lanes could be read, so entry numbers keep matching
        // positions in the log.
        out.battle_log.push_back(std::move(entry));
    }
    return out;
}
