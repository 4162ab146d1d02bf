/*
 * Turns the JSON reply of a fight into plain structs. readBattleReport hands each part of the
 * reply to a reader of its own, and these lean on small helpers that put a default in place of a
 * missing or unusable value. Slots and dialogue keys pass through forNumbered, so objects and
 * lists end up with the same numbers counted from 1. The lookups on the finished structs check
 * their range and return pointers or references into them, so the report must outlive what they
 * return.
 */
#include "combat/BattleReport.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "commonData/CombatInfo.h"

namespace {

// A key written as the server writes a number ("3"); anything else ("03", "3a", "1.5", " 2")
// is no key of a slot or step.
std::optional<long long> wholeKey(const std::string& key) {
    long long n = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // from_chars alone would read "03" as 3 and stop quietly at the "a" of "3a". The end check
    // refuses the second and the comparison with to_string the first, so two different keys can
    // never give the same number.
    if (ec != std::errc() || end != key.data() + key.size() || std::to_string(n) != key) return std::nullopt;
    return n;
}

// The entries of an object keyed by whole numbers, or of a list standing entry 1 first.
template <class Fn>
void forNumbered(const json& v, Fn&& fn) {
    if (v.is_array()) {
        long long n = 1;
        // Every entry uses up a number, even a null one: in [a, null, b] the last is still number
        // 3.
        for (const json& e : v) fn(n++, e);
    } else if (v.is_object()) {
        // Entries come in the object's own order, which need not be numeric, so fn must not rely
        // on n rising.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (auto n = wholeKey(it.key())) fn(*n, it.value());
    }
}

// Only a JSON number: the fields the server always sends as numbers.
template <class T>
T numberOnly(const json& obj, std::string_view key, T def) {
    const json& v = jsonGet(obj, key);
    if (!v.is_number()) return def;
    double d = v.get<double>();
    if (!std::isfinite(d)) return def;
    if constexpr (std::is_integral_v<T>) {
        // Tested before the cast, because converting a double the integer type cannot hold is
        // undefined. The int range applies to long long as well: 3000000000 gives def, while 2.9
        // is cut to 2.
        if (d < -2147483648.0 || d > 2147483647.0) return def;
        return static_cast<T>(d);
    } else {
        return static_cast<T>(d);
    }
}

// NaN serves as the default because any ordinary number, 0 included, may be a real value; the
// caller can thus tell a sent 0 from a field that is absent or unreadable.
std::optional<double> optNum(const json& obj, std::string_view key) {
    const json& v = jsonGet(obj, key);
    double sentinel = std::numeric_limits<double>::quiet_NaN();
    double d = jsonToNum(v, sentinel);
    if (std::isnan(d)) return std::nullopt;
    return d;
}

int smallInt(const json& obj, std::string_view key, int def) {
    long long n = jsonInt(obj, key, def);
    // Checked while still wide, so that a number too large for int gives def instead of a wrapped
    // value.
    if (n < -2147483647LL || n > 2147483647LL) return def;
    return static_cast<int>(n);
}

BattleUnit readUnit(const json& u) {
    BattleUnit out;
    out.heroid = jsonInt(u, "heroid");
    out.name = jsonStr(u, "name");
    out.quality = smallInt(u, "quality", 1);
    out.image = jsonInt(u, "image");
    out.allblood = jsonNum(u, "allblood");
    out.blood = jsonNum(u, "blood");
    out.power = jsonNum(u, "power");
    out.herotype = jsonInt(u, "herotype");
    out.skill = jsonStr(u, "skill");
    double zoom = jsonNum(u, "body_zoom", 1);
    // Written as zoom > 0 so that a NaN, which fails every comparison, also becomes 1.
    out.body_zoom = zoom > 0 ? zoom : 1;
    out.color = smallInt(u, "color", 0);
    return out;
}

std::vector<StoryLine> readStory(const json& lines) {
    std::vector<StoryLine> out;
    for (const json& line : jsonList(lines)) {
        // Entries that are no record are dropped, so the story can come out shorter than the list,
        // or empty.
        if (!line.is_object()) continue;
        out.push_back({jsonInt(line, "image"), jsonStr(line, "content")});
    }
    return out;
}

BattleOwner readOwner(const json& o) { return {jsonStr(o, "name"), jsonInt(o, "level")}; }

BattleInfo readInfo(const json& info) {
    BattleInfo out;
    out.win = numberOnly<int>(info, "win", 0);
    out.battle_type = jsonStr(info, "battle_type");
    out.background = jsonInt(info, "background");
    out.type = jsonInt(info, "type");
    out.first = jsonInt(info, "first");
    out.gettype = jsonInt(info, "gettype");
    out.generalstatus = jsonInt(info, "generalstatus");
    if (const json& reward = jsonGet(info, "levelup_reward"); reward.is_object())
        out.levelup_level = jsonInt(reward, "level");
    return out;
}

}  // namespace

// Expects the root of the reply, not its info record; effect is the one field looked up inside
// info.
BattleHostFields readBattleHost(const json& r) {
    BattleHostFields out;
    out.firstCombat = jsonBool(r, "firstCombat");
    out.GroupCombat = jsonHas(r, "GroupCombat");
    // The test keeps "not sent" apart from a number: a text leaves screenScale unset, and narrow()
    // is then false.
    if (jsonGet(r, "screenScale").is_number()) out.screenScale = numberOnly<double>(r, "screenScale", 0);
    out.atkMusic = numberOnly<int>(r, "atkMusic", 0);
    out.guide = smallInt(r, "guide", 0);
    out.speedUp = numberOnly<int>(r, "speedUp", 0);
    out.effect = smallInt(jsonGet(r, "info"), "effect", 0);
    out.shareUrl = jsonStr(r, "shareUrl");
    out.uid = jsonStr(r, "uid");
    return out;
}

namespace {

const std::vector<StoryLine>& noLines() {
    // Static, so that storyBefore can return a reference that stays valid when a step has no
    // lines.
    static const std::vector<StoryLine> none;
    return none;
}

}  // namespace

const BattleUnit* BattleSide::at(long long slot) const {
    // The array has ten places and is indexed by the slot itself, so 9 is the last index. A number
    // out of range and an empty slot both give null, which lets callers pass a target or hurt
    // position unchecked.
    if (slot < 1 || slot > 9) return nullptr;
    const auto& s = slots[static_cast<size_t>(slot)];
    return s ? &*s : nullptr;
}

int BattleSide::count() const {
    int n = 0;
    // Place 0 is looped over too, but readBattleSide never fills it, so it adds nothing.
    for (const auto& s : slots) n += s.has_value();
    return n;
}

int BattleStep::actorIndex() const { return fighterIndex(left, attackor); }

std::string BattleOwner::title() const { return "Lv." + std::to_string(level) + " " + name; }

const BattleStep* BattleReport::step(long long n) const {
    // With three steps, 3 gives process[2] and 4 gives null, which marks the end of the fight.
    if (n < 1 || n > static_cast<long long>(process.size())) return nullptr;
    return &process[static_cast<size_t>(n - 1)];
}

const std::vector<StoryLine>& BattleReport::storyBefore(long long n) const {
    auto it = battle_dialogue.find(n);
    return it != battle_dialogue.end() ? it->second : noLines();
}

BattleSide readBattleSide(const json& side) {
    BattleSide out;
    forNumbered(side, [&](long long slot, const json& unit) {
        // A null or non-record entry is an empty slot, like a missing key.
        if (slot < 1 || slot > 9 || !unit.is_object()) return;
        out.slots[static_cast<size_t>(slot)] = readUnit(unit);
    });
    return out;
}

BattleStep readBattleStep(const json& s) {
    BattleStep out;
    // A missing launch means the right side here, although the field itself starts as true.
    out.left = jsonStr(s, "launch") == "left";
    out.attackor = jsonInt(s, "attackor");
    out.attackpower = optNum(s, "attackpower");
    out.skill = jsonInt(s, "skill");
    out.hit = jsonInt(s, "hit") != 0;
    out.attacktype = numberOnly<long long>(s, "attacktype", 0);
    const auto targets = jsonList(s, "beattackors");
    out.beattackors.reserve(targets.size());
    // An unreadable target still takes its place, so positions match the list that was read; hurt
    // entries below are skipped instead.
    for (const json& target : targets) out.beattackors.push_back(jsonToInt(target));
    const auto hurt = jsonList(s, "hurt");
    out.hurt.reserve(hurt.size());
    for (const json& h : hurt) {
        if (!h.is_object()) continue;
        HurtEntry e;
        e.pos = jsonInt(h, "pos");
        e.blood = numberOnly<double>(h, "blood", 0);
        e.power = optNum(h, "power");
        // Only 1 counts as true for self and faint, whereas hit above accepts any number but 0.
        e.self = jsonInt(h, "self") == 1;
        e.faint = jsonInt(h, "faint") == 1;
        out.hurt.push_back(e);
    }
    out.skill_zoom = jsonNum(s, "skill_zoom");
    return out;
}

BattleReport readBattleReport(const json& r) {
    BattleReport out;
    out.status = jsonInt(r, "status");
    out.info = readInfo(jsonGet(r, "info"));
    const json& battle = jsonGet(r, "battle");
    out.leftteam = readBattleSide(jsonGet(battle, "leftteam"));
    out.rightteam = readBattleSide(jsonGet(battle, "rightteam"));
    out.leftresult = readBattleSide(jsonGet(battle, "leftresult"));
    out.rightresult = readBattleSide(jsonGet(battle, "rightresult"));
    out.left_role = readOwner(jsonGet(battle, "left_role"));
    out.right_role = readOwner(jsonGet(battle, "right_role"));
    const auto steps = jsonList(battle, "process");
    out.process.reserve(steps.size());
    // Nothing is filtered out, since battle_dialogue refers to steps by number: dropping an entry
    // would shift the lines of all later steps.
    for (const json& s : steps) out.process.push_back(readBattleStep(s));
    out.befor_dialogue = readStory(jsonGet(r, "befor_dialogue"));
    forNumbered(jsonGet(r, "battle_dialogue"), [&](long long n, const json& lines) {
        std::vector<StoryLine> story = readStory(lines);
        // Empty stories need no entry, as storyBefore answers the same for a missing one. The step
        // number is not checked against process.
        if (!story.empty()) out.battle_dialogue[n] = std::move(story);
    });
    out.after_dialogue = readStory(jsonGet(r, "after_dialogue"));
    out.next_combat = jsonBool(r, "next_combat");
    out.host = readBattleHost(r);
    return out;
}

BattleReport readBattleReport(const std::shared_ptr<json>& report) {
    return readBattleReport(report ? *report : jsonNull());
}
