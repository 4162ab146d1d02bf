// Reading battle reports into the views the battle scene and the fighters use: odd server forms
// read as their plain equivalents, and nothing missing or mistyped crashes or reaches a fighter.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "combat/BattleReport.h"
#include "commonData/CombatInfo.h"
#include "commonData/FirstCombatInfo.h"

namespace {

// Slots are tried from 1 up to 9, so the result is in ascending order and can be compared directly
// with a written list. A null from at() means an empty slot.
std::vector<long long> occupied(const BattleSide& side) {
    std::vector<long long> out;
    for (long long s = 1; s <= 9; ++s)
        if (side.at(s)) out.push_back(s);
    return out;
}

using Slots = std::vector<long long>;

// One fixture with what must be read from it. The Alive lists are compared with leftresult and
// rightresult, the units standing after the battle, and not with the teams that entered it.
struct ShapeCase {
    const char* fixture;
    Slots left, right, leftAlive, rightAlive;
    size_t steps;
    int win;
};

// GoogleTest finds this by argument lookup and prints the fixture name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.fixture; }

class ReportShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ReportShapes, ReadsTheSidesStepsAndOutcome) {
    const ShapeCase& c = GetParam();
    BattleReport r = readBattleReport(battleFixture(c.fixture));
    EXPECT_EQ(occupied(r.leftteam), c.left);
    EXPECT_EQ(occupied(r.rightteam), c.right);
    EXPECT_EQ(occupied(r.leftresult), c.leftAlive);
    EXPECT_EQ(occupied(r.rightresult), c.rightAlive);
    EXPECT_EQ(r.process.size(), c.steps);
    EXPECT_EQ(r.info.win, c.win);
}

// Negative outcomes such as -1 and -2 must come through unchanged, so no caller may take a
// negative win for a read error. Sides that are absent and sides sent as empty lists both give no
// occupied slots.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReportShapes,
    ::testing::Values(ShapeCase{"two_sides_plain.json", {1, 5}, {3}, {1, 5}, {3}, 2, 2},
                      ShapeCase{"sides_as_empty_lists.json", {}, {}, {}, {}, 0, -1},
                      ShapeCase{"sides_missing.json", {4}, {}, {}, {}, 0, 1},
                      // A list stands slot 1 first; null is an empty slot.
                      ShapeCase{"slots_as_lists.json", {1, 3}, {9}, {3}, {}, 2, 1},
                      ShapeCase{"numbers_as_text.json", {2}, {6}, {2}, {}, 1, 3},
                      // win is a number on the wire; a text is unreadable and reads as 0.
                      ShapeCase{"outcome_codes_as_text.json", {1}, {1}, {}, {}, 1, 0},
                      // Keys outside "1" to "9", or not written as a number, name no slot.
                      ShapeCase{"slots_out_of_range.json", {2}, {9}, {2}, {9}, 4, -2},
                      // A unit that is no record is an empty slot; a side that is a text is empty.
                      ShapeCase{"units_odd_fields.json", {1, 2, 3, 4, 5, 7}, {}, {}, {}, 2, 0}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        // GoogleTest allows only letters, digits and underscores in a parameter name, so the text
        // is cut at the dot: "two_sides_plain.json" becomes "two_sides_plain".
        return name.substr(0, name.find('.'));
    });

TEST(BattleReport, ReportsThatAreNoRecordReadAsEmptyBattles) {
    // Covers null, a list, a number, a text, an empty record, a record whose fields have the wrong
    // types, and the discarded value that the JSON library returns for a failed parse without
    // exceptions.
    for (const json& report : {json(), json::array(), json(7), json("battle"), json::object(),
                               json{{"battle", json::array()}, {"info", "x"}},
                               json(json::value_t::discarded)}) {
        BattleReport r = readBattleReport(report);
        EXPECT_EQ(r.leftteam.count() + r.rightteam.count() + r.leftresult.count() + r.rightresult.count(), 0);
        EXPECT_TRUE(r.process.empty());
        EXPECT_EQ(r.info.win, 0);
        // Steps count from 1, so even the first is null in an empty battle. Callers have to test
        // the pointer before using it.
        EXPECT_EQ(r.step(1), nullptr);
        EXPECT_TRUE(r.storyBefore(1).empty());
    }
    EXPECT_TRUE(readBattleReport(SharedJson{}).process.empty()) << "nothing stored in COMBAT_INFO";
}

TEST(BattleReport, NumbersSentAsTextAreConverted) {
    BattleReport r = readBattleReport(battleFixture("numbers_as_text.json"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.info.background, 3);
    EXPECT_TRUE(r.info.boss());
    EXPECT_EQ(r.info.first, 1);
    EXPECT_EQ(r.info.gettype, 2);
    EXPECT_EQ(r.info.generalstatus, 1);
    EXPECT_EQ(r.info.levelup_level, 12);
    EXPECT_EQ(r.host.guide, 1);
    // The title joins the level and the name into one text for display.
    EXPECT_EQ(r.left_role.title(), "Lv.45 孟获");

    const BattleUnit* u = r.leftteam.at(2);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->heroid, 12);
    EXPECT_EQ(u->quality, 3);
    EXPECT_EQ(u->image, 7);
    EXPECT_DOUBLE_EQ(u->allblood, 1500);
    EXPECT_DOUBLE_EQ(u->power, 80);
    EXPECT_EQ(u->herotype, 2);
    EXPECT_EQ(u->skill, "3");
    EXPECT_DOUBLE_EQ(u->body_zoom, 1.5);
    EXPECT_EQ(u->color, 2);
    // Blood is kept as a floating value; reading it as an integer would lose the half point.
    EXPECT_DOUBLE_EQ(r.leftresult.at(2)->blood, 1499.5);

    const BattleStep* s = r.step(1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->left);
    EXPECT_EQ(s->actorIndex(), 2);
    EXPECT_EQ(s->attackpower, 40);
    EXPECT_EQ(s->skill, 2);
    EXPECT_TRUE(s->hit);
    // A text here would read as 0, as the next test shows, so -1 can only come from a real number.
    EXPECT_EQ(s->attacktype, -1);
    // Targets stay in the order the server sent them, 6 before 5, and are not sorted.
    EXPECT_EQ(s->beattackors, (std::vector<long long>{6, 5}));
    ASSERT_EQ(s->hurt.size(), 1u);
    EXPECT_EQ(s->hurt[0].pos, 6);
    EXPECT_DOUBLE_EQ(s->hurt[0].blood, 500);
    EXPECT_EQ(s->hurt[0].power, 30);
    EXPECT_TRUE(s->hurt[0].self);
    EXPECT_TRUE(s->hurt[0].faint);
    EXPECT_DOUBLE_EQ(s->skill_zoom, 0.5);
}

// The counterpart to the test above: for these fields a text is not converted but falls back to 0,
// or to no value for screenScale. Making one conversion rule serve all fields would break one of
// the two tests.
TEST(BattleReport, OutcomeCodesAndHostNumbersAreReadOnlyAsNumbers) {
    BattleReport r = readBattleReport(battleFixture("outcome_codes_as_text.json"));
    EXPECT_EQ(r.info.win, 0);
    const BattleStep* s = r.step(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->attacktype, 0) << "a text code is a plain outcome, not an evasion";
    ASSERT_EQ(s->hurt.size(), 1u);
    EXPECT_DOUBLE_EQ(s->hurt[0].blood, 0);
    EXPECT_EQ(r.host.speedUp, 0);
    EXPECT_EQ(r.host.atkMusic, 0);
    EXPECT_FALSE(r.host.screenScale.has_value());
    // With no screenScale there is nothing to compare, and the layout stays the wide one.
    EXPECT_FALSE(r.host.narrow());
}

TEST(BattleReport, SlotsOutsideOneToNineNameNoFighter) {
    BattleReport r = readBattleReport(battleFixture("slots_out_of_range.json"));
    ASSERT_EQ(r.process.size(), 4u);
    // Right 12 and left 0 are absent actors; a launch that is not "left" is the right side.
    const int actors[] = {0, 0, 18, 11};
    for (size_t i = 0; i < r.process.size(); ++i) EXPECT_EQ(r.process[i].actorIndex(), actors[i]) << "step " << i + 1;
    // Targets and hurt entries keep their numbers; the index of a wrong one is 0.
    const BattleStep& third = r.process[2];
    // The raw numbers are kept on purpose of the format: list positions stay aligned with the
    // report, and a caller must pass each through fighterIndex and check for 0 before looking up a
    // fighter.
    EXPECT_EQ(third.beattackors, (std::vector<long long>{0, 2, 11}));
    EXPECT_EQ(fighterIndex(true, third.beattackors[0]), 0);
    EXPECT_EQ(fighterIndex(true, third.beattackors[2]), 0);
    EXPECT_EQ(fighterIndex(true, third.hurt[0].pos), 0);
    // A valid entry beside a wrong one still resolves: left slot 2 is index 2.
    EXPECT_EQ(fighterIndex(true, third.hurt[1].pos), 2);
    for (long long slot : {-1LL, 0LL, 10LL, 12LL}) EXPECT_EQ(r.leftteam.at(slot), nullptr) << slot;
}

TEST(BattleReport, UnitFieldsTheFighterNeedsHaveDefaults) {
    BattleReport r = readBattleReport(battleFixture("units_odd_fields.json"));
    // body_zoom absent, 0, negative or unreadable draws at 1; no division by a zero scale.
    const std::pair<long long, double> zoom[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0.5}};
    for (auto [slot, expected] : zoom) {
        ASSERT_NE(r.leftteam.at(slot), nullptr) << slot;
        EXPECT_DOUBLE_EQ(r.leftteam.at(slot)->body_zoom, expected) << slot;
        EXPECT_EQ(r.leftteam.at(slot)->color, 0) << slot;
    }
    // Quality falls back to 1 while blood falls back to 0, so the defaults differ from field to
    // field. The name is text whatever form it was sent in.
    const BattleUnit* bare = r.leftteam.at(7);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->name, "123");
    EXPECT_EQ(bare->quality, 1);
    EXPECT_DOUBLE_EQ(bare->allblood, 0);
    // A step that is no record, and one without its fields, still reads.
    ASSERT_EQ(r.process.size(), 2u);
    // The unreadable step keeps its place with actor 0. Dropping it would shift the number of each
    // later step, and the story lines are looked up by that number.
    EXPECT_EQ(r.process[0].actorIndex(), 0);
    EXPECT_EQ(r.process[1].actorIndex(), 1);
    EXPECT_TRUE(r.process[1].beattackors.empty());
    // An empty optional keeps "not sent" apart from a power of 0 that was sent.
    EXPECT_FALSE(r.process[1].attackpower.has_value());
    EXPECT_FALSE(r.info.levelup_level.has_value());
}

TEST(BattleReport, LevelUpRewardOnlyFromARecord) {
    // A bare number never counts as a level, so 5 gives nothing while {"level": 7} gives 7. Inside
    // the record the level may also be a text, so "8" gives 8.
    const std::pair<json, std::optional<long long>> cases[] = {
        {json(0), std::nullopt}, {json("0"), std::nullopt}, {json(), std::nullopt},
        {json(5), std::nullopt}, {json{{"level", 7}}, 7},   {json{{"level", "8"}}, 8},
    };
    for (const auto& [reward, level] : cases) {
        // The doubled braces matter: the JSON library makes an object from a list of pairs that
        // begin with a text, so each record needs one pair of braces around its pairs.
        json report = {{"info", {{"levelup_reward", reward}}}};
        EXPECT_EQ(readBattleReport(report).info.levelup_level, level) << reward.dump();
    }
    // An absent reward must read like an unusable one.
    EXPECT_FALSE(readBattleReport(json{{"info", json::object()}}).info.levelup_level.has_value());
}

TEST(BattleReport, StoryLinesByStep) {
    BattleReport plain = readBattleReport(battleFixture("two_sides_plain.json"));
    ASSERT_EQ(plain.befor_dialogue.size(), 1u);
    EXPECT_EQ(plain.befor_dialogue[0].image, 0);
    EXPECT_EQ(plain.befor_dialogue[0].content, "出发!");
    EXPECT_TRUE(plain.storyBefore(1).empty());
    // The size is asserted before the entry is read, because indexing an empty list would be
    // undefined.
    ASSERT_EQ(plain.storyBefore(2).size(), 1u);
    EXPECT_EQ(plain.storyBefore(2)[0].image, 12);
    EXPECT_TRUE(plain.after_dialogue.empty());

    // As a list, entry 1 is step 1; empty lists show nothing.
    BattleReport listed = readBattleReport(battleFixture("slots_as_lists.json"));
    // The argument is the step about to play, counted from 1, so entry 2 being empty must not move
    // entry 3 forward.
    EXPECT_EQ(listed.storyBefore(1).size(), 1u);
    EXPECT_TRUE(listed.storyBefore(2).empty());
    ASSERT_EQ(listed.storyBefore(3).size(), 1u);
    EXPECT_EQ(listed.storyBefore(3)[0].content, "第三步之前");
    // Steps keyed by number play in number order.
    EXPECT_EQ(listed.step(1)->actorIndex(), 1);
    // Index 18 is right slot 9, which shows that the second step was taken by its number.
    EXPECT_EQ(listed.step(2)->actorIndex(), 18);
    EXPECT_EQ(listed.step(2)->beattackors, (std::vector<long long>{3}));
    EXPECT_EQ(listed.step(2)->hurt.size(), 1u);
}

TEST(BattleReport, HostFieldsOfTheWebBuild) {
    struct Case {
        json fields;
        bool narrow, firstCombat, group;
        int guide, speedUp;
    };
    // firstCombat goes by its value, so the text "false" is false. GroupCombat goes by presence,
    // so null and 0 both turn it on. A scale of 1.2 is narrow and 1.4 is not; an absent scale is
    // not narrow either.
    const Case cases[] = {
        {json::object(), false, false, false, 0, 0},
        {{{"screenScale", 1.2}, {"speedUp", 1}, {"guide", 1}}, true, false, false, 1, 1},
        {{{"screenScale", 1.4}}, false, false, false, 0, 0},
        {{{"firstCombat", 1}, {"GroupCombat", nullptr}}, false, true, true, 0, 0},
        {{{"firstCombat", "false"}, {"GroupCombat", 0}}, false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        // The host fields sit at the top level of the report, beside info and battle, so a report
        // holding nothing else is enough here.
        BattleHostFields h = readBattleReport(c.fields).host;
        EXPECT_EQ(h.narrow(), c.narrow) << c.fields.dump();
        EXPECT_EQ(h.firstCombat, c.firstCombat) << c.fields.dump();
        EXPECT_EQ(h.GroupCombat, c.group) << c.fields.dump();
        EXPECT_EQ(h.guide, c.guide) << c.fields.dump();
        EXPECT_EQ(h.speedUp, c.speedUp) << c.fields.dump();
    }
}

TEST(FirstCombatInfo, TheFirstBattleStartsAsFixedAndChainsToTheBoss) {
    SharedJson first = FirstCombatInfo();
    ASSERT_TRUE(first && first->is_object());
    EXPECT_EQ(jsonInt(*first, "status"), 1);
    const json& info = jsonGet(*first, "info");
    // Compared without conversion, which pins the stored types too: win is a number, while exp,
    // gexp and background are texts.
    EXPECT_EQ(jsonGet(info, "win"), 3);
    EXPECT_EQ(jsonGet(info, "exp"), "60");
    EXPECT_EQ(jsonGet(info, "gexp"), "60");
    EXPECT_EQ(jsonGet(info, "background"), "6");
    // The default of -1 differs from the expected 0, so an absent field fails instead of passing
    // as 0.
    EXPECT_EQ(jsonInt(info, "gettype", -1), 0);
    EXPECT_EQ(jsonInt(info, "itemid", -1), 0);
    BattleReport r = readBattleReport(*first);
    EXPECT_GT(r.leftteam.count(), 0);
    EXPECT_GT(r.rightteam.count(), 0);
    // Index 0 would mean an absent actor, so each step of the fixed battle must name a real slot.
    for (const BattleStep& s : r.process) EXPECT_NE(s.actorIndex(), 0);
}

TEST(FirstCombatInfo, TheBossBattleIsTheOneFixedStep) {
    BattleReport r = readBattleReport(*FirstBossCombatInfo());
    EXPECT_EQ(r.info.battle_type, "map_action");
    EXPECT_EQ(r.info.background, 6);
    EXPECT_EQ(r.info.win, 3);
    EXPECT_EQ(r.info.first, 1);
    EXPECT_EQ(occupied(r.leftteam), (Slots{2, 4, 6, 8}));
    for (long long slot : occupied(r.leftteam)) {
        EXPECT_EQ(r.leftteam.at(slot)->quality, 6);
        EXPECT_GT(r.leftteam.at(slot)->power, 100);
    }
    EXPECT_EQ(occupied(r.rightteam), (Slots{5}));
    // The picture is tied to the constant in the combat table, so changing the one without the
    // other fails here.
    EXPECT_EQ(r.rightteam.at(5)->image, CombatInfo().GROMBAL_ID);
    EXPECT_DOUBLE_EQ(r.rightteam.at(5)->allblood, 100);
    ASSERT_EQ(r.process.size(), 1u);
    const BattleStep& s = r.process[0];
    // The boss stands in right slot 5, and 5 + 9 = 14.
    EXPECT_EQ(s.actorIndex(), 14);
    EXPECT_EQ(s.skill, 1);
    EXPECT_DOUBLE_EQ(s.skill_zoom, 0.5);
    EXPECT_EQ(s.beattackors, (std::vector<long long>{2}));
    // The step aims at slot 2 alone but hurts four, as many as the left side has fighters. Damage
    // therefore has to be taken from hurt, not from the target list.
    ASSERT_EQ(s.hurt.size(), 4u);
    for (const HurtEntry& h : s.hurt) EXPECT_DOUBLE_EQ(h.blood, 99999);
    ASSERT_EQ(r.storyBefore(1).size(), 1u);
    EXPECT_EQ(r.storyBefore(1)[0].image, 314);
    EXPECT_TRUE(r.befor_dialogue.empty());
    EXPECT_TRUE(r.after_dialogue.empty());
    // No left fighter survives, and the boss ends with the full 100 blood it started with.
    EXPECT_EQ(r.leftresult.count(), 0);
    ASSERT_NE(r.rightresult.at(5), nullptr);
    EXPECT_DOUBLE_EQ(r.rightresult.at(5)->blood, 100);
}

// Both calls hand out a shared record, so a change made through one handle is seen by later
// callers. The test relies on that and must undo its own changes, or other tests in the same
// process would read an altered battle.
TEST(FirstCombatInfo, ChangesToTheRecordLastForTheRun) {
    SharedJson first = FirstCombatInfo();
    (*first)["next_combat"] = true;
    EXPECT_EQ(FirstCombatInfo(), first);
    EXPECT_TRUE(readBattleReport(*FirstCombatInfo()).next_combat);
    // Puts the shared record back as it was.
    first->erase("next_combat");

    SharedJson boss = FirstBossCombatInfo();
    (*boss)["info"]["first"] = 0;
    // Read through a fresh call, not through boss, to show that the change reached the stored
    // record.
    EXPECT_EQ(readBattleReport(*FirstBossCombatInfo()).info.first, 0);
    (*boss)["info"]["first"] = 1;
}

}  // namespace
