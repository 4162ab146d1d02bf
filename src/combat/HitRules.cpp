/*
 * Translates one battle step into ordered lists of effects. The attack type is looked at first,
 * since it settles stuns, evades and counters; an ordinary hit is then sorted by its skill kind.
 * Most entries go through Collect::add, which drops those for fighters who are not standing or
 * that lack a usable amount, so the branches can add without checking. Nothing is kept between
 * calls, and the order of adding is the order of playing.
 */
#include "combat/HitRules.h"

#include <algorithm>
#include <array>
#include <map>

#include "commonData/CombatInfo.h"
#include "tool/JsonRead.h"

namespace {

constexpr std::array<long long, 15> kFixedNormal = {301, 302, 303, 304, 305, 306, 307, 310,
                                                     312, 313, 314, 321, 330, 331, 332};

// Refers to the caller's bitset instead of copying it, so it must not outlive the call it is made
// in.
struct Collect {
    const FightersPresent& present;
    std::vector<HitEffect> out;

    // The range is tested first because bitset::test throws for a position of 19 or more. Tag 0
    // stands for nobody.
    bool there(int tag) const { return tag >= 1 && tag <= 18 && present.test(size_t(tag)); }
    void add(HitKind kind, int tag, std::optional<double> amount = {}) {
        if (!there(tag)) return;
        // Absent or non-positive amounts change nothing and show no number.
        if ((kind == HitKind::Damage || kind == HitKind::Heal) && !(amount && *amount > 0)) return;
        // setPower of an absent value does nothing.
        if (kind == HitKind::Rage && !amount) return;
        out.push_back({kind, tag, amount});
    }
};

// Entries carry a slot without a team, so the side follows from the actor: for a left actor this
// gives the right team's fighter in that slot.
int otherSide(const BattleStep& s, long long slot) { return fighterIndex(!s.left, slot); }
int ownSide(const BattleStep& s, long long slot) { return fighterIndex(s.left, slot); }

}  // namespace

bool fixedNormalModel(long long model) {
    return std::find(kFixedNormal.begin(), kFixedNormal.end(), model) != kFixedNormal.end();
}

long long animationKind(const BattleStep& step, long long model) {
    return fixedNormalModel(model) ? 0 : step.skill;
}

std::vector<HitEffect> stepMarks(const BattleStep& step, const FightersPresent& present) {
    Collect c{present, {}};
    const int actor = step.actorIndex();
    // A stunned fighter does nothing this step.
    if (step.attacktype == -3) return c.out;
    // The first hurt entry names the evader, and returning here keeps the critical mark off an
    // evaded step.
    if (step.attacktype == -1) {
        if (!step.hurt.empty()) c.add(HitKind::Mark, otherSide(step, step.hurt.front().pos), 3);
        return c.out;
    }
    // These two are independent, so a step may carry both marks, the second mark ahead of the
    // critical one.
    if (step.attacktype == -4) c.add(HitKind::Mark, actor, 2);
    if (step.hit) c.add(HitKind::Mark, actor, 1);
    return c.out;
}

std::vector<HitEffect> hitEffects(const BattleStep& step, const FightersPresent& present) {
    Collect c{present, {}};
    const int actor = step.actorIndex();
    const long long k = step.skill;

    if (step.attacktype == -3) return c.out;
    if (step.attacktype == -1) {
        // Tag 0 fails there(), so an empty hurt list ends the step just as an empty slot does.
        // EndStep is pushed directly because add would drop its tag 0.
        const int tag = step.hurt.empty() ? 0 : otherSide(step, step.hurt.front().pos);
        if (!c.there(tag)) {
            c.out.push_back({HitKind::EndStep, 0, {}});
            return c.out;
        }
        c.add(HitKind::Dodge, tag);
        c.add(HitKind::Rage, tag, step.hurt.front().power);
        c.add(HitKind::Rage, actor, step.attackpower);
        return c.out;
    }
    // Placed ahead of the counter branch, so kind 12 raises its arrow there too, but not on a
    // stunned or evaded step.
    if (k == 12) c.add(HitKind::ArrowUp, actor);
    // In a counter the hurt entries lie on the actor's own side, the reverse of the usual reading.
    if (step.attacktype == -2) {
        for (const HurtEntry& e : step.hurt) {
            const int tag = ownSide(step, e.pos);
            c.add(HitKind::Damage, tag, e.blood);
            c.add(HitKind::Rage, tag, e.power);
        }
        // One fighter gets the counter mark, the first of the list still standing: with slots 2
        // and 5 and slot 2 empty, it is 5.
        for (long long slot : step.beattackors) {
            const int tag = otherSide(step, slot);
            if (!c.there(tag)) continue;
            c.add(HitKind::Mark, tag, 4);
            break;
        }
        c.add(HitKind::Rage, actor, step.attackpower);
        return c.out;
    }

    const bool stunKind = k == 2 || k == 17;
    const bool healKind = k == 3 || k == 14 || k == 15 || k == 16;
    // Settles when the actor's own rage is set: after the targets for the kinds listed here,
    // before them for others such as 0, 5 or 12.
    const bool groupKnown = stunKind || healKind || k == 4 || k == 6 || k == 7 || (k >= 8 && k <= 11);
    if (!groupKnown) c.add(HitKind::Rage, actor, step.attackpower);

    // Several heals of one fighter become a single number: entries of 30 and 20 give one Heal of
    // 50.
    std::map<int, double> healSums;  // ordered by tag: the summed heals go in tag order
    for (const HurtEntry& e : step.hurt) {
        // Stun kinds take their targets from the other side, whatever the entry's self flag says.
        if (stunKind) {
            const int tag = otherSide(step, e.pos);
            c.add(HitKind::Damage, tag, e.blood);
            c.add(HitKind::Rage, tag, e.power);
            if (e.faint) c.add(HitKind::Stun, tag);
            continue;
        }
        const int tag = e.self ? ownSide(step, e.pos) : otherSide(step, e.pos);
        if (!c.there(tag)) continue;
        // Own-side entries are summed as heals for these kinds. They differ on the other side,
        // where kind 4 heals and the rest damage.
        if (healKind || k == 4) {
            if (e.self)
                healSums[tag] += e.blood;
            else if (k == 4)
                c.add(HitKind::Heal, tag, e.blood);
            else
                c.add(HitKind::Damage, tag, e.blood);
            c.add(HitKind::Rage, tag, e.power);
        } else if (k == 6) {
            c.add(HitKind::Rage, tag, e.power);
            // An own-side entry of kind 6 loses no blood but still gets its rage and down arrow.
            if (!e.self) c.add(HitKind::Damage, tag, e.blood);
            c.add(HitKind::ArrowDown, tag);
        } else if (k == 7) {
            c.add(HitKind::Rage, tag, e.power);
            c.add(HitKind::ArrowUp, tag);
        } else if (k >= 8 && k <= 11) {
            // Kinds 8 to 11 split by side: opponents take damage with no rage change, and own
            // fighters get rage and an up arrow with no blood change.
            if (!e.self) {
                c.add(HitKind::Damage, tag, e.blood);
            } else {
                c.add(HitKind::Rage, tag, e.power);
                c.add(HitKind::ArrowUp, tag);
            }
        } else {
            c.add(HitKind::Rage, tag, e.power);
            if (!e.self) c.add(HitKind::Damage, tag, e.blood);
        }
    }
    for (const auto& [tag, sum] : healSums) c.add(HitKind::Heal, tag, sum);
    if (groupKnown) c.add(HitKind::Rage, actor, step.attackpower);
    return c.out;
}

std::string describeHit(const HitEffect& e) {
    // Indexed by the enum's value, so the names must stay in HitKind's order, and a new kind needs
    // a name here or the lookup runs past the end.
    static constexpr const char* kNames[] = {"damage", "heal",   "rage",  "stun",    "arrow-up",
                                             "arrow-down", "mark", "dodge", "end-step"};
    std::string out = kNames[int(e.kind)];
    if (e.tag) out += " tag=" + std::to_string(e.tag);
    if (e.amount) out += " amount=" + numText(*e.amount);
    return out;
}
