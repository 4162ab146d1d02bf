// The hit rules as a table: a step and the fighters standing in, the marks and the ordered
// effects out, without drawing anything.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combat/HitRules.h"

namespace {

// Leaving power out gives an empty optional, which is not the same as 0: an entry without power
// adds no rage effect, while power 0 is shown as "rage ... amount=0". The self flag places pos on
// the actor's own side instead of the opposite one.
HurtEntry entry(long long pos, double blood, std::optional<double> power = {}, bool self = false, bool faint = false) {
    HurtEntry e;
    e.pos = pos;
    e.blood = blood;
    e.power = power;
    e.self = self;
    e.faint = faint;
    return e;
}

// The defaults describe a left actor in slot 1 aiming at slot 1 without a critical, so a row
// spells out just what differs. The attackor and beattackors numbers are slots on a side, not
// tags.
BattleStep step(long long skill, long long attacktype, std::vector<HurtEntry> hurt, bool left = true,
                long long attackor = 1, std::vector<long long> beattackors = {1}, bool hit = false) {
    BattleStep s;
    s.left = left;
    s.attackor = attackor;
    // Fixed for the whole table, which is why a row whose actor gains rage expects "amount=50" for
    // the actor's tag.
    s.attackpower = 50;
    s.skill = skill;
    s.attacktype = attacktype;
    s.hurt = std::move(hurt);
    s.beattackors = std::move(beattackors);
    s.hit = hit;
    return s;
}

// Left slots 1 to 3 (tags 1 to 3) and right slots 1 to 3 (tags 10 to 12) stand; the rest are empty.
FightersPresent field() {
    FightersPresent p;
    // With slots 4 to 9 of both sides left unset, a row can name an empty place: pos 5 and pos 7
    // are valid slots here, but nobody stands in them.
    for (int tag : {1, 2, 3, 10, 11, 12}) p.set(size_t(tag));
    return p;
}

// Turns the list into one string, so a single comparison checks content, count and order together.
// An empty list gives "", which is how a row says that nothing is expected.
std::string joined(const std::vector<HitEffect>& effects) {
    std::string out;
    for (const HitEffect& e : effects) out += (out.empty() ? "" : "; ") + describeHit(e);
    return out;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// just letters, digits and underscores; marks and hit are compared as whole strings.
struct RuleCase {
    const char* name;
    BattleStep step;
    const char* marks;
    const char* hit;
};

// To read a row with a left actor, an entry at pos n is tag 9 + n, and a self entry is tag n. Thus
// entry(2, 25, 10) hits tag 11 and entry(2, 40, 5, true) concerns tag 2. For a right actor the two
// swap: its self entry at pos 2 is tag 11. In the summing row for kind 3, the heals 40 and 50 for
// tag 2 come out as one effect of 90, placed after the damage to tag 10.
const RuleCase kCases[] = {
    {"stun_kind_2_ignores_self_and_stuns_on_faint",
     step(2, 0, {entry(1, 30, 20, true, true), entry(2, 25, 10)}), "",
     "damage tag=10 amount=30; rage tag=10 amount=20; stun tag=10; damage tag=11 amount=25; rage tag=11 amount=10; "
     "rage tag=1 amount=50"},
    {"stun_kind_17_without_faint", step(17, 0, {entry(1, 30, 20)}), "",
     "damage tag=10 amount=30; rage tag=10 amount=20; rage tag=1 amount=50"},
    {"heal_kind_3_sums_one_fighter_named_twice_after_the_damage",
     step(3, 0, {entry(2, 40, 5, true), entry(1, 70, 20), entry(2, 50, {}, true)}), "",
     "rage tag=2 amount=5; damage tag=10 amount=70; rage tag=10 amount=20; heal tag=2 amount=90; rage tag=1 amount=50"},
    {"heal_kind_14_heals_in_tag_order", step(14, 0, {entry(3, 10, {}, true), entry(2, 20, {}, true)}), "",
     "heal tag=2 amount=20; heal tag=3 amount=10; rage tag=1 amount=50"},
    {"heal_kind_16_same_group", step(16, 0, {entry(1, 15)}), "", "damage tag=10 amount=15; rage tag=1 amount=50"},
    {"kind_4_heals_an_enemy_at_once_and_sums_its_own",
     step(4, 0, {entry(1, 30, 10), entry(1, 20), entry(2, 5, {}, true), entry(2, 6, {}, true)}), "",
     "heal tag=10 amount=30; rage tag=10 amount=10; heal tag=10 amount=20; heal tag=2 amount=11; rage tag=1 amount=50"},
    {"kind_6_lowers_rage_on_both_sides_and_damages_only_the_other",
     step(6, 0, {entry(1, 30, 0), entry(2, 30, 0, true)}), "",
     "rage tag=10 amount=0; damage tag=10 amount=30; arrow-down tag=10; rage tag=2 amount=0; arrow-down tag=2; "
     "rage tag=1 amount=50"},
    {"kind_7_raises_rage_on_both_sides_and_changes_no_hp",
     step(7, 0, {entry(1, 30, 80), entry(2, 30, 90, true)}), "",
     "rage tag=10 amount=80; arrow-up tag=10; rage tag=2 amount=90; arrow-up tag=2; rage tag=1 amount=50"},
    {"kinds_8_to_11_damage_keeps_rage_own_side_gains",
     step(9, 0, {entry(1, 30, 80), entry(2, 0, 90, true)}), "",
     "damage tag=10 amount=30; rage tag=2 amount=90; arrow-up tag=2; rage tag=1 amount=50"},
    {"other_kind_sets_the_actor_rage_first", step(1, 0, {entry(1, 30, 40), entry(3, 99, 10, true)}), "",
     "rage tag=1 amount=50; rage tag=10 amount=40; damage tag=10 amount=30; rage tag=3 amount=10"},
    {"kind_12_shows_the_actor_arrow_then_the_other_rule", step(12, 0, {entry(1, 30)}), "",
     "arrow-up tag=1; rage tag=1 amount=50; damage tag=10 amount=30"},
    {"evade_with_critical_shows_only_the_evade_mark", step(0, -1, {entry(1, 30, 10), entry(2, 40)}, true, 1, {1}, true),
     "mark tag=10 amount=3", "dodge tag=10; rage tag=10 amount=10; rage tag=1 amount=50"},
    {"evade_onto_an_empty_slot_ends_the_step", step(0, -1, {entry(5, 30, 10)}, true, 1, {5}), "", "end-step"},
    {"evade_without_entries_ends_the_step", step(0, -1, {}), "", "end-step"},
    {"counter_damages_the_actor_side_and_marks_once",
     step(0, -2, {entry(1, 30, 5), entry(2, 20, 6)}, true, 1, {5, 3, 2}), "",
     "damage tag=1 amount=30; rage tag=1 amount=5; damage tag=2 amount=20; rage tag=2 amount=6; mark tag=12 amount=4; "
     "rage tag=1 amount=50"},
    {"second_mark_then_critical", step(0, -4, {entry(1, 30)}, true, 1, {1}, true), "mark tag=1 amount=2; mark tag=1 amount=1",
     "rage tag=1 amount=50; damage tag=10 amount=30"},
    {"stunned_does_nothing", step(3, -3, {entry(1, 30, 10)}, true, 1, {1}, true), "", ""},
    {"empty_hurt_list_changes_only_the_actor_rage", step(3, 0, {}), "", "rage tag=1 amount=50"},
    {"absent_and_negative_amounts_show_nothing", step(1, 0, {entry(1, 0, 10), entry(2, -5)}), "",
     "rage tag=1 amount=50; rage tag=10 amount=10"},
    {"named_slot_without_fighter_and_slot_out_of_range_are_skipped",
     step(1, 0, {entry(7, 30, 10), entry(10, 30, 10), entry(1, 30)}), "",
     "rage tag=1 amount=50; damage tag=10 amount=30"},
    {"right_actor_hits_the_left_side", step(3, 0, {entry(1, 30), entry(2, 9, {}, true)}, false, 2), "",
     "damage tag=1 amount=30; heal tag=11 amount=9; rage tag=11 amount=50"},
};

class HitRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HitRules, MarksAndEffectsInOrder) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(joined(stepMarks(c.step, field())), c.marks);
    EXPECT_EQ(joined(hitEffects(c.step, field())), c.hit);
}

// The generator reuses the row's name, so a failure reports the rule that broke instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Battle, HitRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HitRulesModels, AFixedNormalModelAnimatesANormalAttackButHitsByItsSkillKind) {
    const BattleStep s = step(1, 0, {entry(1, 30, 10)});
    // Model 314 overrides the step's skill 1 with animation 0, while model 101 keeps the skill's
    // own kind, 1.
    EXPECT_EQ(animationKind(s, 314), 0);
    EXPECT_EQ(animationKind(s, 101), 1);
    // The rejected ids lie right beside accepted ones: 300 by 301, 308 by 307, 311 between 310 and
    // 312, 320 by 321, 333 by 332. A plain range test from 301 to 332 would therefore fail.
    for (long long model : {301, 307, 310, 312, 321, 332}) EXPECT_TRUE(fixedNormalModel(model)) << model;
    for (long long model : {300, 308, 311, 320, 333}) EXPECT_FALSE(fixedNormalModel(model)) << model;
    // The hit does not depend on the model: kind 1's rule, actor rage first.
    EXPECT_EQ(joined(hitEffects(s, field())), "rage tag=1 amount=50; rage tag=10 amount=10; damage tag=10 amount=30");
}

}  // namespace
