// Steps played by the fighters on the virtual clock: the hit, the marks and the return at their
// times, the portrait of a left skill, deaths with their delay, and the guards that keep a step
// from releasing twice or reaching past a skip.
#include <gtest/gtest.h>

#include <map>

#include "BattleSceneFixture.h"

namespace {

// Plays battle reports on the virtual clock and judges them by the trace lines they leave, mostly
// as time differences between two events. A test sets the globals gameData and APP_DATA as it
// needs, starts a report, advances with until or ticks, and then reads the trace through count,
// clockOf and after. Tests that play more than once clear the lines and reset the combat loop
// before each run, so one run's events are not found in the next. Others skip the report and put a
// single RoleNode in an empty scene, or call the placement functions directly.
class FighterActions : public BattleSceneTest {
protected:
    // The detail is matched as a prefix: "tag=1" would also count tag=10 to tag=19, and an empty
    // detail counts every line of the event.
    int count(const std::string& event, const std::string& detail = {}) const {
        int n = 0;
        for (const TraceLine& t : parsed())
            if (t.event == event && t.detail.rfind(detail, 0) == 0) ++n;
        return n;
    }
    double clockOf(const std::string& event, const std::string& detail = {}) const {
        auto t = find(event, detail);
        // -1 means that no line matched. Two absent events would differ by 0, so wait for an event
        // before comparing its time.
        return t ? std::stod(t->clock) : -1;
    }
    // The lines after the first line of the event (the step in question).
    std::vector<TraceLine> after(const std::string& event, const std::string& detail) const {
        std::vector<TraceLine> out;
        bool on = false;
        for (const TraceLine& t : parsed()) {
            // The flag is set before the push, so the matching line itself is element 0 and what
            // follows it starts at element 1.
            if (!on && t.event == event && t.detail.rfind(detail, 0) == 0) on = true;
            if (on) out.push_back(t);
        }
        return out;
    }
};

TEST_F(FighterActions, ANormalAttackMarksHitsAndReturnsAtItsTimes) {
    for (bool native : {false, true})
    for (double pt : {1.3, 2.0}) {
        SCOPED_TRACE(std::string(native ? "skeleton" : "no skeleton") + " PT " + numText(pt));
        lines.clear();
        resetCombatLoop();
        APP_DATA.IS_XOCDE = native;
        gameData.COMBAT_CLEAN = false;
        // The skeleton's own speed stays as the speed buttons left it: its lengths are not divided by PT.
        engine::DragonNode::setPalyTime(1.3f);
        gameData.PLAY_TIME = pt;
        play("every_step_kind.json");
        // Waits for the second step because the last check measures the pause between the first
        // release and that step.
        ASSERT_TRUE(until("step", "n=2", 400)) << joined();
        const double start = clockOf("step", "n=1");
        const double action = clockOf("action", "kind=0");
        const double T = CombatInfo().heroType(2).atkTime;
        // Without the skeleton the action counts 1 s.
        const double L = native ? engine::DragonNode::actionLength(2, engine::DragonNode::Attack) / 1.3 : 1.0;
        // Mark and damage both shrink with PT: for an atkTime of 1 s and PT 2 the mark is due
        // after 0.15 s and the damage after 0.5 s.
        EXPECT_NEAR(clockOf("mark", "tag=1 kind=1") - action, 0.3 * T / pt, 0.02) << joined();
        EXPECT_NEAR(clockOf("damage", "tag=10") - action, T / pt, 0.02) << joined();
        EXPECT_NEAR(clockOf("release", "id=1") - action, L, 0.04) << joined();
        EXPECT_GE(action, start);
        // The loop's pause follows the release.
        EXPECT_NEAR(clockOf("step", "n=2") - clockOf("release", "id=1"), 0.7 / pt, 0.05) << joined();
    }
}

TEST_F(FighterActions, AFighterHitTwiceInOneStepDiesOnceAndCountsOnce) {
    // Plays first and reads the counter at once, so the value is the one from before any death.
    const long long remainBefore = [&] {
        play("every_step_kind.json");
        return gameData.FALL_BOX.remain;
    }();
    ASSERT_TRUE(until("release", "id=1", 400)) << joined();
    // Both hits are traced as damage, but only one of them may start the death and lower the box
    // counter.
    EXPECT_EQ(count("damage", "tag=10"), 2) << joined();
    EXPECT_EQ(count("death", "tag=10"), 1) << joined();
    EXPECT_EQ(gameData.FALL_BOX.remain, remainBefore - 1);
    // Removed after its death delay (1 s without the skeleton).
    ticks(40);
    EXPECT_FALSE(fighters(*static_cast<CombatScene*>(running()))->fighter(10));
}

TEST_F(FighterActions, ALeftSkillShowsItsPortraitThenActs) {
    gameData.PLAY_TIME = 1.3;
    play("every_step_kind.json");
    ASSERT_TRUE(until("portrait", "", 400)) << joined();
    ticks(5);
    EXPECT_TRUE(harness->find("big_skill")) << joined();
    ASSERT_TRUE(until("action", "kind=3", 200)) << joined();
    // The portrait's 1.6 s are divided by PLAY_TIME: 1.6 / 1.3 is about 1.23 s before the skill's
    // action starts.
    EXPECT_NEAR(clockOf("action", "kind=3") - clockOf("portrait"), 1.6 / 1.3, 0.04) << joined();
    EXPECT_FALSE(harness->find("big_skill"));
    ASSERT_TRUE(until("release", "id=2", 200)) << joined();
    // Kind 3: the damage, then one summed heal of 90 for the fighter named twice.
    EXPECT_EQ(count("heal", "tag=2 amount=90"), 1) << joined();
}

TEST_F(FighterActions, GuardsAcrossTheWholeReport) {
    play("every_step_kind.json");
    ASSERT_TRUE(until("end", "", 3000)) << joined();
    // Every handed step released at most once.
    std::map<std::string, int> releases;
    for (const TraceLine& t : parsed())
        if (t.event == "release") ++releases[t.detail];
    for (const auto& [id, n] : releases) EXPECT_EQ(n, 1) << id;
    // The stunned step lost its stars and released without acting.
    const auto stunned = after("step", "n=4");
    // Guards the index below. Element 0 is the step line, so a release at element 1 proves that no
    // action came between.
    ASSERT_GE(stunned.size(), 2u);
    EXPECT_EQ(stunned[1].event, "release") << joined();
    // The evade onto an empty slot ends at its hit; the next step still plays its whole action.
    EXPECT_TRUE(find("end-step")) << joined();
    const auto next = after("step", "n=7");
    double action7 = -1, release7 = -1;
    for (const TraceLine& t : next) {
        // The list runs on to the end of the trace, so only the first action and the first release
        // belong to step 7; later ones must not overwrite them.
        if (action7 < 0 && t.event == "action") action7 = std::stod(t.clock);
        if (release7 < 0 && t.event == "release") release7 = std::stod(t.clock);
    }
    EXPECT_NEAR(release7 - action7, 1.0, 0.04) << joined();
    // The evade with a critical hit: the dodging fighter (left 3) shows the evade mark, the actor
    // no critical mark, and no HP changes.
    EXPECT_EQ(count("mark", "tag=3 kind=3"), 1) << joined();
    EXPECT_EQ(count("mark", "tag=12 kind=1"), 0) << joined();
    EXPECT_TRUE(find("dodge", "tag=3 hp=1400")) << joined();
}

// One step of the report on its own, the fighters as the report has them.
json oneStep(json step) {
    // Only the process is replaced. The result lists stay those of the full battle and do not
    // describe this single step.
    json report = battleFixture("every_step_kind.json");
    report["battle"]["process"] = json::array({std::move(step)});
    return report;
}

TEST_F(FighterActions, AnActionShorterThanItsHitReleasesFirstAndTheHitStillLands) {
    // Model 7 (right 3) has no fixed row: the default record, skill hit at 1 s; model 4's
    // skill hits at 1.9 s, past the 1 s action.
    json report = battleFixture("every_step_kind.json");
    report["battle"]["rightteam"]["3"]["image"] = 4;
    report["battle"]["process"] = json::array({json{{"launch", "right"}, {"attackor", 3}, {"attackpower", 10},
                                                    {"skill", 5}, {"hit", 0}, {"attacktype", 0},
                                                    {"beattackors", {1}},
                                                    {"hurt", {{{"pos", 1}, {"blood", 30}, {"self", 0}}}}}});
    gameData.PLAY_TIME = 1.3;
    playReport(report);
    ASSERT_TRUE(until("damage", "tag=1", 300)) << joined();
    const double action = clockOf("action", "kind=5");
    EXPECT_NEAR(clockOf("release") - action, 1.0, 0.04) << joined();
    // The hit time is divided by PLAY_TIME but the 1 s action is not: 1.9 / 1.3 is about 1.46 s,
    // so the damage lands some 0.46 s after the release.
    EXPECT_NEAR(clockOf("damage", "tag=1") - action, 1.9 / 1.3, 0.04) << joined();
    EXPECT_LT(clockOf("release"), clockOf("damage", "tag=1"));
}

TEST_F(FighterActions, AnEmptyHurtListMovesNobodyAndSetsOnlyTheActorRage) {
    // With nobody hurt there is no target to move to, but the step's attackpower of 77 must still
    // reach the actor as rage.
    playReport(oneStep(json{{"launch", "left"}, {"attackor", 1}, {"attackpower", 77}, {"skill", 0},
                            {"attacktype", 0}, {"beattackors", json::array()}, {"hurt", json::array()}}));
    ASSERT_TRUE(until("release", "", 200)) << joined();
    EXPECT_FALSE(find("move")) << joined();
    EXPECT_TRUE(find("rage", "tag=1 amount=77")) << joined();
}

struct MoveCase {
    const char* name;
    bool left;
    // Distance in points towards the enemy side; the test subtracts it from x for a right-hand
    // fighter.
    float way;
    const char* event;
};

// The first two rows sit on either side of the limit, which itself already counts as a walk.
const MoveCase kMoves[] = {
    {"JustUnder150Dashes", true, 149.5f, "dash"},
    {"At150Walks", true, 150, "walk"},
    {"RightActorWalks", false, 400, "walk"},
};

TEST_F(FighterActions, WalkFromTheLimitOnDashBelowIt) {
    harness->runScene(engine::Scene::create());
    for (const MoveCase& c : kMoves) {
        // Each case must find its own move line, not the one left by the case before.
        lines.clear();
        auto f = RoleNode::create(2, 1000, 1000, 1, 50, "张飞", 4, "5", 1, 11, c.left, 0);
        f->setPosition(200, 300);
        harness->scene()->addChild(f, 1, c.left ? 1 : 10);
        f->attackMoveEff(engine::Vec2(200 + (c.left ? c.way : -c.way), 300));
        EXPECT_TRUE(find("move", c.event)) << c.name << "\n" << joined();
        f->removeFromParent();
    }
}

TEST(StandPoint, BeforeTheTargetFromEitherSideOrNoneWithoutAMove) {
    HeroTypeRecord r;
    r.atkMove = true;
    r.attackX = 15;
    r.skillMove = false;
    r.attackSkillX = 20;
    const engine::Vec2 p(800, 300);
    // The stand is 200 points less the record's offset from the target. An attackX of 15 gives
    // 185, so the left actor stands at 800 - 185 = 615 and the right one at 800 + 185 = 985. A
    // skill takes attackSkillX instead: 200 - 20 = 180 gives 980.
    EXPECT_EQ(standPoint(true, 0, r, p), engine::Vec2(615, 300));
    EXPECT_EQ(standPoint(false, 0, r, p), engine::Vec2(985, 300));
    EXPECT_FALSE(standPoint(true, 3, r, p)) << "the record does not move for a skill";
    r.skillMove = true;
    EXPECT_EQ(standPoint(false, 3, r, p), engine::Vec2(980, 300));
    // The values 10, 20 and 30 still belong to their own band, while 31 already jumps to 100.
    for (auto [z, want] : {std::pair{1, 10}, {10, 10}, {11, 20}, {20, 20}, {30, 30}, {31, 100}})
        EXPECT_EQ(attackDrawOrder(z), want) << z;
}

TEST_F(FighterActions, ACounterThatKillsTheActorEndsTheStepAtItsDeath) {
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;
    // The 500 damage of this counter is expected to kill the attacker, left 2, so the death is
    // looked for under tag=2.
    playReport(oneStep(json{{"launch", "left"}, {"attackor", 2}, {"attackpower", 60}, {"skill", 0},
                            {"attacktype", -2}, {"beattackors", {2}},
                            {"hurt", {{{"pos", 2}, {"blood", 500}, {"power", 10}, {"self", 0}}}}}));
    ASSERT_TRUE(until("end", "", 300)) << joined();
    // With the skeleton on, the delay is 0.37 s in place of the 1 s used without it.
    EXPECT_EQ(count("death", "tag=2 delay=0.37"), 1) << joined();
    EXPECT_EQ(count("release"), 1) << joined();
    // The tick that sees the removal: within a tick of the delay.
    EXPECT_NEAR(clockOf("release") - clockOf("death", "tag=2"), 0.37, 0.035) << joined();
}

// The last HP and rage the trace gives each fighter.
std::map<int, std::pair<std::string, std::string>> lastHpAndRage(const std::vector<TraceLine>& trace) {
    // Later lines overwrite earlier ones, so each tag ends with its last values.
    std::map<int, std::pair<std::string, std::string>> out;
    for (const TraceLine& t : trace) {
        const size_t tag = t.detail.find("tag="), hp = t.detail.find(" hp="), power = t.detail.find(" power=");
        // Lines that do not start with the tag or lack either value are passed over, which keeps
        // the offsets below valid.
        if (tag != 0 || hp == std::string::npos || power == std::string::npos) continue;
        // The offsets are the lengths of "tag=", " hp=" and " power=". From "tag=10 hp=380
        // power=50" this stores {"380", "50"} under 10. The power runs to the end of the detail,
        // so it has to be the last field.
        out[std::stoi(t.detail.substr(4))] = {t.detail.substr(hp + 4, power - hp - 4), t.detail.substr(power + 7)};
    }
    return out;
}

TEST_F(FighterActions, ALongReportEndsOnItsResultListsInBothSkeletonModesAndReplaysTheSame) {
    const json report = battleFixture("every_step_kind.json");
    for (bool native : {false, true}) {
        std::vector<std::string> runs[2];
        for (auto& run : runs) {
            resetCombatLoop();
            // Both runs of a mode get the same seed, so their draws cannot make the traces differ.
            setCombatRandom(seededBattleRandom(7));
            lines.clear();
            APP_DATA.IS_XOCDE = native;
            gameData.COMBAT_CLEAN = false;
            playReport(report);
            ASSERT_TRUE(until("end", "", 3000)) << joined();
            // Ticks and events, not the clock: each play starts on a later clock.
            for (const TraceLine& t : parsed()) run.push_back(std::to_string(t.tick) + " " + t.event + " " + t.detail);
        }
        EXPECT_EQ(runs[0], runs[1]) << "native=" << native;
        // The lines were cleared at the start of each run, so this reads the second run only.
        const auto last = lastHpAndRage(parsed());
        for (bool left : {true, false}) {
            const json& side = report["battle"][left ? "leftresult" : "rightresult"];
            for (auto it = side.begin(); it != side.end(); ++it) {
                const int tag = fighterIndex(left, std::stoll(it.key()));
                // Every fighter in the result lists needs at least one line with HP and rage;
                // without this check the at() calls would throw.
                ASSERT_TRUE(last.count(tag)) << tag;
                // Compared as text, with numText giving the expected number the form it is
                // compared in.
                EXPECT_EQ(last.at(tag).first, numText(it.value()["blood"].get<double>())) << "native=" << native << " " << tag;
                EXPECT_EQ(last.at(tag).second, numText(it.value()["power"].get<double>())) << "native=" << native << " " << tag;
            }
        }
    }
}

struct HpCase {
    const char* name;
    long long image;
    double hp;
    bool heal;
    // Empty stands for a blow without a number, which must act like zero: no HP change and no
    // number shown.
    std::optional<double> amount;
    double after;
    bool numberShown;
    bool dying;
};

// HP is clamped at neither end: 100 - 150 leaves -50, and 950 + 200 gives 1150 although the total
// is 1000. For model 314 any real damage costs 1 / 10000 = 0.0001, while its healing counts in
// full. A number appears exactly in the rows where HP changes.
const HpCase kHp[] = {
    {"DamageLowersHp", 2, 500, false, 120, 380, true, false},
    {"AbsentDamageDoesNothing", 2, 500, false, std::nullopt, 500, false, false},
    {"NegativeDamageDoesNothing", 2, 500, false, -30, 500, false, false},
    {"ZeroDamageDoesNothing", 2, 500, false, 0, 500, false, false},
    {"KillingBlowStartsTheDeath", 2, 100, false, 150, -50, true, true},
    {"TheBossLosesATenThousandthWhateverTheNumber", 314, 100, false, 5000, 100 - 0.0001, true, false},
    {"HealRisesPastTheTotal", 2, 950, true, 200, 1150, true, false},
    {"TheBossIsHealedLikeAnyFighter", 314, 90, true, 5, 95, true, false},
    {"NegativeHealDoesNothing", 2, 500, true, -5, 500, false, false},
};

TEST_F(FighterActions, DamageAndHealing) {
    harness->runScene(engine::Scene::create());
    for (const HpCase& c : kHp) {
        auto f = RoleNode::create(c.image, 1000, c.hp, 1, 50, "许褚", 3, "1", 1, 21, false, 0);
        harness->scene()->addChild(f, 1, 10);
        if (c.heal)
            f->addHP(c.amount);
        else
            f->deductHP(c.amount);
        EXPECT_DOUBLE_EQ(f->m_iHp, c.after) << c.name;
        EXPECT_EQ(bool(f->getChildByName("number")), c.numberShown) << c.name;
        EXPECT_EQ(f->m_bDead, c.dying) << c.name;
        f->removeFromParent();
    }
}

TEST_F(FighterActions, ASecondKillingBlowDoesNotDieAgain) {
    harness->runScene(engine::Scene::create());
    auto f = RoleNode::create(2, 1000, 100, 1, 50, "许褚", 3, "1", 1, 21, false, 0);
    harness->scene()->addChild(f, 1, 10);
    gameData.FALL_BOX = {};
    // Starting from 3 makes a double count visible: one death leaves 2, two would leave 1.
    gameData.FALL_BOX.remain = 3;
    f->deductHP(150);
    f->deductHP(150);
    EXPECT_EQ(count("death"), 1) << joined();
    EXPECT_EQ(gameData.FALL_BOX.remain, 2);
    // Just past the 1 s delay, so the removal has to have happened within this step.
    harness->step(1.05f);
    EXPECT_FALSE(harness->scene()->getChildByTag(10)) << "removed after the 1 s delay without the skeleton";
}

struct SkipCase {
    // Becomes part of the test name, where gtest takes only letters, digits and underscores, and
    // must be unique.
    const char* name;
    const char* waitFor;
    const char* detail;
};

class SkipMidStep : public FighterActions, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipMidStep, LeavesNothingActingOnTheFinalLineUp) {
    play("every_step_kind.json");
    ASSERT_TRUE(until(GetParam().waitFor, GetParam().detail, 600)) << joined();
    // Goes a little way into the portrait or movement, so that the skip cuts it off midway.
    ticks(2);
    // Skips on the fighters' layer itself rather than through a button.
    fighters(*static_cast<CombatScene*>(running()))->skip();
    ASSERT_TRUE(until("line-up", "", 10)) << joined();
    // Remembers where the trace stood at the line-up, since damage and releases before that are
    // legitimate.
    const size_t before = lines.size();
    // Gives hits and releases still pending at the skip the time to show up if they were not
    // cancelled.
    ticks(150);
    EXPECT_FALSE(harness->find("big_skill"));
    EXPECT_FALSE(harness->find("move_trail"));
    // Nothing of the cut-off step lands after the line-up stands.
    for (size_t i = before; i < lines.size(); ++i) {
        // The surrounding spaces match the event as a whole word within the raw line.
        EXPECT_EQ(lines[i].find(" damage "), std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].find(" release "), std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].find(" action "), std::string::npos) << lines[i];
    }
}

// One case for each thing that can be under way before a hit: the portrait, the walk and the dash.
const SkipCase kSkipCases[] = {
    {"DuringAPortrait", "portrait", ""},
    {"DuringAWalk", "move", "walk"},
    {"DuringADash", "move", "dash"},
};
INSTANTIATE_TEST_SUITE_P(Battle, SkipMidStep, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
