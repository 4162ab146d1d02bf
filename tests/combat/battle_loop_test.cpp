// The playback loop counted in ticks of the virtual clock: lead-ins, the pause between steps at
// both speeds, absent actors, story lines, skip and speed, the end with its line-up and what
// follows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleSceneFixture.h"
#include "base/Global.h"
#include "combat/FinishLayers.h"
#include "dataManager/GkDataManager.h"
#include "commonData/FirstCombatInfo.h"
#include "engine/ui/Text.h"

namespace {

// Says at which tick the first trace line of an event whose detail starts with the given text must
// appear, with PLAY_TIME set before the battle is created.
struct TickCase {
    const char* name;
    const char* fixture;
    double playTime;
    const char* event;
    const char* detail;
    long long tick;
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class LoopTicks : public BattleSceneTest, public ::testing::WithParamInterface<TickCase> {};

// Lead-in 0.2 s: 7 ticks. A step of these reports runs until tick 41 (its dash, then the 1 s
// action without the skeleton); then the pause 0.7 / PLAY_TIME: 18 ticks at 1.3, 12 at 2. PvP
// entry 1.3 / PLAY_TIME: 34 and 22 ticks; boss entry 2.15 / PLAY_TIME: 56 and 36. An absent
// actor passes the next tick on at once.
const TickCase kTickCases[] = {
    {"LeadInNormal", "stage_two_steps.json", 1.3, "step", "n=1", 7},
    {"PauseAtNormalSpeed", "stage_two_steps.json", 1.3, "step", "n=2", 59},
    {"EndAfterThePause", "stage_two_steps.json", 1.3, "end", "", 123},
    {"PauseAtFastSpeed", "stage_two_steps.json", 2, "step", "n=2", 53},
    {"EndAtFastSpeed", "stage_two_steps.json", 2, "end", "", 107},
    {"LeadInNormalIsNotScaled", "stage_two_steps.json", 2, "step", "n=1", 7},
    {"PvpEntry", "arena_pvp_entry.json", 1.3, "step", "n=1", 34},
    {"PvpEntryFast", "arena_pvp_entry.json", 2, "step", "n=1", 22},
    {"BossEntryWinsOverPvp", "boss_type4_in_arena.json", 1.3, "step", "n=1", 56},
    {"BossEntryFast", "boss_type4_in_arena.json", 2, "step", "n=1", 36},
    {"EmptyProcessEndsAfterTheLeadIn", "empty_process.json", 1.3, "end", "", 7},
    {"AbsentActorPassedOn", "absent_actor.json", 1.3, "absent", "n=1 actor=5", 7},
    {"StepAfterAnAbsentActorNextTick", "absent_actor.json", 1.3, "step", "n=2", 8},
    {"AbsentActorAfterAPause", "absent_actor.json", 1.3, "absent", "n=3 actor=18", 60},
    {"EndAfterTheLastAbsentActor", "absent_actor.json", 1.3, "end", "", 61},
    {"SlotOutsideTheSideNamesNoFighter", "actor_slot_out_of_range.json", 1.3, "absent", "n=1 actor=0", 7},
    {"StepAfterTheSlotOutsideNextTick", "actor_slot_out_of_range.json", 1.3, "step", "n=2 actor=1", 8},
};

// Waits round up to whole ticks of 0.03 s: 0.7 / 1.3 = 0.538 s needs 18, which after the release
// at tick 41 gives step 2 at 59. With an absent first actor, step 2 starts at 8, is released at 42
// and the pause ends at 60, where the absent third is passed on and the end follows at 61.
TEST_P(LoopTicks, EventAtItsTick) {
    const TickCase& c = GetParam();
    gameData.PLAY_TIME = c.playTime;
    play(c.fixture);
    // 200 ticks leave room past the latest expected tick, 123; a late event then fails on its
    // number, not as missing.
    ASSERT_TRUE(until(c.event, c.detail, 200)) << joined();
    EXPECT_EQ(tickOf(c.event, c.detail), c.tick) << joined();
}

INSTANTIATE_TEST_SUITE_P(Battle, LoopTicks, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The end at tick 7 is the plain lead-in with no step after it, the same as for an empty process.
TEST_F(BattleSceneTest, AReportThatIsNoRecordPlaysAsAnEmptyBattle) {
    for (json odd : {json(nullptr), json("report"), json::array({1, 2}), json{{"battle", "none"}, {"info", 3}}}) {
        SCOPED_TRACE(odd.dump());
        // The search returns the first match, so lines of the previous report would answer for
        // this one.
        lines.clear();
        playReport(odd);
        ASSERT_TRUE(until("pop-to-root", "", 40)) << joined();
        EXPECT_EQ(tickOf("end"), 7);
        ticks(1);
        EXPECT_EQ(running(), root.get());
    }
}

TEST_F(BattleSceneTest, LeadInKindIsTraced) {
    play("boss_type4_in_arena.json");
    ticks(1);
    EXPECT_TRUE(find("lead-in", "boss")) << joined();
    auto* layer = running()->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG).get();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(harness->findByTag(RoleLayer::kBossEntryTag)) << "the boss entry is up";
    // With the tick before, 81 ticks are 2.43 s, well past the 56 ticks the entry needs at 1.3.
    ticks(80);
    EXPECT_FALSE(harness->findByTag(RoleLayer::kBossEntryTag)) << "and gone after 2.15 / PLAY_TIME";
}

TEST_F(BattleSceneTest, StoryLinesBeforeTheFightBeforeAStepAndAfterIt) {
    play("story_lines.json");
    // The lead-in alone would take 7 ticks, so after 20 its absence shows that the story is
    // holding it.
    ticks(20);
    // The lines before the fight hold the lead-in back.
    EXPECT_TRUE(find("story", "before lines=1"));
    EXPECT_FALSE(find("lead-in")) << joined();
    tapStory();
    ASSERT_TRUE(until("step", "n=1"));
    ASSERT_TRUE(until("story", "step=2"));
    // The pause after step 1 runs its full 18 ticks before the story for step 2 opens; the story
    // does not replace the pause.
    EXPECT_EQ(tickOf("story", "step=2"), tickOf("release", "id=1") + 18) << joined();
    // The loop waits while the lines show.
    ticks(40);
    EXPECT_FALSE(find("step", "n=2"));
    // No tick passes between this tap and the check: closing the last line hands out the step
    // within the tap itself.
    tapStory();
    EXPECT_TRUE(find("step", "n=2")) << "the step follows the last line at once";
    ASSERT_TRUE(until("story", "after lines=2"));
    EXPECT_TRUE(find("line-up")) << "the survivors stand before the closing lines";
    EXPECT_FALSE(find("result"));
    tapStory();
    EXPECT_FALSE(find("result")) << "two lines, two taps";
    tapStory();
    ticks(1);
    EXPECT_TRUE(find("result", "none")) << joined();
    EXPECT_EQ(running(), root.get());
}

TEST_F(BattleSceneTest, StoryBeforeTheFirstStepAfterTheLeadIn) {
    play("story_before_first_step.json");
    ASSERT_TRUE(until("story", "step=1"));
    // Tick 7 is where the lead-in ends and step 1 would otherwise start; the -1 shows that the
    // step has not been traced yet.
    EXPECT_EQ(tickOf("story", "step=1"), 7);
    EXPECT_EQ(tickOf("step", "n=1"), -1);
    tapStory();
    EXPECT_TRUE(find("step", "n=1"));
}

TEST_F(BattleSceneTest, TheEndPlacesTheSurvivorsWithTheirHp) {
    auto scene = play("full_sides.json");
    ASSERT_TRUE(until("line-up"));
    EXPECT_EQ(find("line-up")->detail, "left=1,3,5,7,9 right=1,2,3");
    RoleLayer* layer = fighters(*scene);
    for (int index = 1; index <= 18; ++index) {
        // Indices 1 to 9 are the left side and 10 to 18 the right, where the slot is index - 9.
        // The survivors are the odd left slots and the right slots 1 to 3: index 12 is slot 3 and
        // stands, index 13 is slot 4 and is gone.
        const bool alive = index <= 9 ? index % 2 == 1 : index - 9 < 4;
        RoleNode* f = layer->fighter(index);
        ASSERT_EQ(f != nullptr, alive) << index;
        if (f) {
            EXPECT_EQ(f->m_iHp, index <= 9 ? 1000 : 500) << index;
        }
    }
    EXPECT_FALSE(layer->getChildByTag(RoleLayer::kSkipTag));
    EXPECT_FALSE(layer->getChildByTag(RoleLayer::kFastTag));
    EXPECT_FALSE(layer->getChildByTag(RoleLayer::kNormalTag));
    // The tick stops: no further trace of the loop (the result screen's stars still land).
    auto loopLines = [this] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("star-land") == std::string::npos; });
    };
    const auto count = loopLines();
    ticks(30);
    EXPECT_EQ(loopLines(), count);
}

// --- what follows the end ---

TEST_F(BattleSceneTest, AResultClassShowsItsScreenAndConfirmPopsToTheRoot) {
    play("stage_two_steps.json");
    ASSERT_TRUE(until("result"));
    EXPECT_EQ(find("result")->detail, "PvEFinishLayer");
    ASSERT_TRUE(harness->find("PvEFinishLayer"));
    gameData.COMBAT_CLEAN = false;
    ASSERT_TRUE(harness->tap("PvEFinishLayer/confirm_btn"));
    ticks(1);
    EXPECT_TRUE(gameData.COMBAT_CLEAN);
}

TEST_F(BattleSceneTest, NoResultScreenPopsToTheRootOrTellsTheWebHost) {
    play("unknown_type.json");
    ASSERT_TRUE(until("result"));
    EXPECT_EQ(find("result")->detail, "none");
    ticks(1);
    EXPECT_EQ(running(), root.get());
    EXPECT_TRUE(js->calls().empty());

    lines.clear();
    // On the web build nothing is popped: the host gets callJS with 1 and the battle scene stays
    // running.
    APP_DATA.IS_H5 = true;
    play("unknown_type.json");
    ASSERT_TRUE(until("callJS", "1"));
    EXPECT_EQ(js->calls(), std::vector<int>{1});
    ticks(1);
    EXPECT_NE(running(), root.get()) << "the web build stays on the battle";
}

TEST_F(BattleSceneTest, TheFirstBuiltInBattleChainsTheSecondWithoutAResult) {
    SharedJson first = FirstCombatInfo();
    (*first)["next_combat"] = true;
    APP_DATA.IS_XOCDE = true;
    playReport(*first);
    // A story line stops the loop until it is tapped. Each pass taps one line if a story is up,
    // then waits up to 100 ticks; 20 passes bound the test if the event does not come.
    for (int i = 0; i < 20 && !find("next-combat"); ++i) {
        if (harness->find("PlotDialogueLayer")) tapStory();
        until("next-combat", "", 100);
    }
    ASSERT_TRUE(find("next-combat")) << joined();
    EXPECT_FALSE(find("result"));
    // False here is what lets the second battle skip the march-in and leave the caches alone, both
    // checked below.
    EXPECT_FALSE(gameData.COMBAT_CLEAN);
    // Compares pointers: the stored report must be the shared object itself, not an equal copy.
    EXPECT_EQ(gameData.COMBAT_INFO, FirstBossCombatInfo());
    ticks(1);
    auto* second = engine::nodeAs<CombatScene>(running());
    ASSERT_TRUE(second);
    EXPECT_FALSE(harness->find("LoadHerosLayer")) << "no march-in";
    EXPECT_TRUE(second->roleLayer()->fighter(14)) << "the boss stands at once";
    EXPECT_FALSE(find("caches-freed")) << "the chained battle keeps the caches";
    for (int i = 0; i < 20 && !find("result"); ++i) {
        if (harness->find("PlotDialogueLayer")) tapStory();
        until("result", "", 100);
    }
    EXPECT_EQ(find("result")->detail, "PvEFinishLayer");
}

// --- skip ---

struct SkipCase {
    const char* name;
    long long first;
    int vip;
    bool h5;
    bool refused;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
class Skip : public BattleSceneTest, public ::testing::WithParamInterface<SkipCase> {};

const SkipCase kSkipCases[] = {
    {"NotFirstVip0", 0, 0, false, false},   {"FirstVip4Refused", 1, 4, false, true},
    {"FirstVip5", 1, 5, false, false},      {"WebNotFirst", 0, 0, true, false},
    {"WebFirstVip5Refused", 1, 5, true, true},
};

// The rows put the limit at VIP 5 for a first battle outside the web build; a first battle on the
// web is refused even at VIP 5, and a battle that is not the first can be skipped at VIP 0.
TEST_P(Skip, RefusedOrEndsAtTheNextTick) {
    const SkipCase& c = GetParam();
    APP_DATA.IS_H5 = c.h5;
    setPlayer(5, c.vip);
    json report = battleFixture("first_clear.json");
    report["info"]["first"] = c.first;
    playReport(report);
    // Three ticks are inside the 7-tick lead-in, so the skip comes before any step. If refused,
    // step 1 must still start at 7, with no tick lost; if taken, the loop ends at its next tick
    // without having started a step.
    ticks(3);
    ASSERT_TRUE(harness->tap("skip_btn"));
    if (c.refused) {
        EXPECT_TRUE(find("skip-refused"));
        EXPECT_FALSE(find("skip"));
        ASSERT_TRUE(until("step", "n=1"));
        EXPECT_EQ(tickOf("step", "n=1"), 7) << "the fight runs on";
    } else {
        EXPECT_TRUE(find("skip"));
        ticks(1);
        EXPECT_EQ(tickOf("end"), tickOf("skip") + 1) << joined();
        EXPECT_FALSE(find("step"));
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, Skip, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, SkipDuringTheBossEntryRemovesItAndEnds) {
    play("boss_type4_in_arena.json");
    ticks(10);
    ASSERT_TRUE(harness->findByTag(RoleLayer::kBossEntryTag));
    ASSERT_TRUE(harness->tap("skip_btn"));
    // The entry, still up at tick 10 of its 56, goes within the tap itself; the end then needs one
    // more tick.
    EXPECT_FALSE(harness->findByTag(RoleLayer::kBossEntryTag));
    ticks(1);
    EXPECT_TRUE(find("end"));
    EXPECT_FALSE(find("step"));
}

TEST_F(BattleSceneTest, AReleaseOfACutOffStepFreesNothing) {
    play("stage_two_steps.json");
    ASSERT_TRUE(until("step", "n=1"));
    // A step handed out and still playing when the player skips.
    gameData.IS_COMBAT = true;
    // The step is begun straight through the loop's own call, so its id is the current one when
    // the skip comes. After the end that id is stale: releasing it returns false and leaves
    // IS_COMBAT up, so a late release cannot set the ended battle going again.
    const long long id = beginCombatStep(BattleStep{});
    ASSERT_TRUE(harness->tap("skip_btn"));
    ticks(1);
    ASSERT_TRUE(find("end"));
    EXPECT_FALSE(releaseCombatStep(id));
    EXPECT_TRUE(gameData.IS_COMBAT) << "the ended battle stays ended";
}

// --- speed ---

struct SpeedCase {
    const char* name;
    int level;
    double playTime;
    bool h5;
    int speedUp;
    bool fastShown, normalShown;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
class Speed : public BattleSceneTest, public ::testing::WithParamInterface<SpeedCase> {};

const SpeedCase kSpeedCases[] = {
    {"Level4None", 4, 1.3, false, 1, false, false},
    {"Level5Normal", 5, 1.3, false, 0, true, false},
    {"Level5AlreadyFast", 5, 2, false, 0, false, true},
    {"WebWithoutSpeedUp", 50, 1.3, true, 0, false, false},
    {"WebWithSpeedUp", 1, 1.3, true, 1, true, false},
    {"WebWithSpeedUpFast", 1, 2, true, 1, false, true},
};

// Outside the web build the level decides: 4 has no button even with speedUp 1, 5 has one without
// it. On the web speedUp decides: level 50 with 0 has none, level 1 with 1 has one. Fast is
// offered at 1.3 and normal at 2, so the two do not show together.
TEST_P(Speed, ButtonsShownByLevelSpeedAndEdition) {
    const SpeedCase& c = GetParam();
    APP_DATA.IS_H5 = c.h5;
    setPlayer(c.level, 0);
    gameData.PLAY_TIME = c.playTime;
    json report = battleFixture("stage_two_steps.json");
    report["speedUp"] = c.speedUp;
    auto scene = playReport(report);
    RoleLayer* layer = fighters(*scene);
    EXPECT_EQ(layer->getChildByTag(RoleLayer::kFastTag)->isVisible(), c.fastShown);
    EXPECT_EQ(layer->getChildByTag(RoleLayer::kNormalTag)->isVisible(), c.normalShown);
}

INSTANTIATE_TEST_SUITE_P(Battle, Speed, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, TheSpeedButtonsSwapTheFactorForWhatStartsNext) {
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;
    auto scene = play("stage_two_steps.json");
    ASSERT_TRUE(until("step", "n=1"));
    ASSERT_TRUE(harness->tap("fast_btn"));
    EXPECT_EQ(gameData.PLAY_TIME, 2);
    EXPECT_EQ(engine::DragonNode::playTime(), 2.0f);
    RoleLayer* layer = fighters(*scene);
    EXPECT_FALSE(layer->getChildByTag(RoleLayer::kFastTag)->isVisible());
    EXPECT_TRUE(layer->getChildByTag(RoleLayer::kNormalTag)->isVisible());
    EXPECT_TRUE(find("speed", "2"));
    // The pause already counting keeps its length; the next one is the fast one.
    ASSERT_TRUE(until("step", "n=2"));
    EXPECT_EQ(tickOf("step", "n=2") - tickOf("release", "id=1"), 18) << joined();
    ASSERT_TRUE(until("end"));
    EXPECT_EQ(tickOf("end") - tickOf("release", "id=2"), 12) << joined();
    EXPECT_EQ(layer->getChildByTag(RoleLayer::kFastTag), nullptr) << "the buttons go at the end";
}

// --- march-in, replay and skeleton modes ---

TEST_F(BattleSceneTest, MarchInOneSlotATickThenTheWalk) {
    APP_DATA.IS_XOCDE = true;
    play("full_sides.json");
    engine::Node* march = harness->find("LoadHerosLayer");
    ASSERT_TRUE(march);
    ASSERT_TRUE(find("march-in"));
    // One slot is filled a tick, the left side first: tags 1 to 9 after nine ticks, 10 to 18 after
    // eighteen. The nineteenth tick removes the dim layer and starts the walk.
    ticks(9);
    int count = 0;
    for (int i = 1; i <= 18; ++i) count += march->getChildByTag(i) != nullptr;
    EXPECT_EQ(count, 9) << "the left side in nine ticks";
    ticks(9);
    count = 0;
    for (int i = 1; i <= 18; ++i) count += march->getChildByTag(i) != nullptr;
    EXPECT_EQ(count, 18);
    ticks(1);
    EXPECT_TRUE(find("march-in-walk", "fighters=18"));
    EXPECT_FALSE(march->getChildByTag(LoadHerosLayer::kDimTag));
    auto* walker = engine::nodeAs<RoleNode>(march->getChildByTag(1).get());
    ASSERT_TRUE(walker && walker->m_pDGNode);
    EXPECT_EQ(walker->m_pDGNode->currentAction(), engine::DragonNode::Walk);
    // The longest way is 349 points: about 1.75 s at 200 points a second.
    ticks(57);
    EXPECT_FALSE(find("march-in-done"));
    ticks(4);
    EXPECT_TRUE(find("march-in-done")) << joined();
    // The layer is gone one tick after it is done, and by then the lead-in has begun.
    ticks(1);
    EXPECT_FALSE(harness->find("LoadHerosLayer"));
    EXPECT_TRUE(find("lead-in", "normal"));
}

TEST_F(BattleSceneTest, AReplayStandsAtOnceAndKeepsTheCaches) {
    APP_DATA.IS_XOCDE = true;
    gameData.COMBAT_CLEAN = false;
    auto scene = play("stage_two_steps.json");
    EXPECT_FALSE(harness->find("LoadHerosLayer"));
    ASSERT_TRUE(scene->roleLayer());
    EXPECT_TRUE(scene->roleLayer()->fighter(1));
    // The stage result's confirm leaves through the stage cache's update.
    Global::dataManager = std::make_shared<DataManagerRecord>();
    Global::dataManager->GkDataM = std::make_shared<GkDataManager>();
    gameData.Attack_GK = 1;
    // Attack_GK 1 names the entry "1" of this list; the confirm goes through this record, so it
    // must be in place before the tap.
    Global::dataManager->GkDataM->gkData =
        std::make_shared<json>(json{{"status", 1}, {"list", {{"1", {{"star", 0}, {"openstatus", 1}}}}}});
    ASSERT_TRUE(until("result"));
    ASSERT_TRUE(harness->tap("PvEFinishLayer/confirm_btn"));
    ASSERT_TRUE(until("pop-to-root"));
    Global::dataManager.reset();
    // The scene leaves one tick after the pop and reads the flag then: it was false at the start,
    // which spared the march-in, and the confirm has raised it since.
    ticks(1);
    EXPECT_TRUE(find("caches-freed")) << "confirm sets COMBAT_CLEAN: this scene frees them";

    lines.clear();
    // This report has no result screen, so no confirm raises the flag and the caches stay.
    gameData.COMBAT_CLEAN = false;
    play("replay_no_result.json");
    ASSERT_TRUE(until("pop-to-root"));
    ticks(1);
    EXPECT_FALSE(find("caches-freed"));
}

TEST_F(BattleSceneTest, BothSkeletonModesPlayTheReport) {
    for (bool native : {true, false}) {
        SCOPED_TRACE(native ? "native" : "no native side");
        lines.clear();
        APP_DATA.IS_XOCDE = native;
        gameData.COMBAT_CLEAN = true;
        auto scene = play("stunned_actor.json");
        ASSERT_TRUE(until("line-up", "", 400)) << joined();
        if (native) {
            EXPECT_TRUE(find("march-in"));
        }
        RoleNode* f = scene->roleLayer()->fighter(1);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->m_pDGNode != nullptr, native);
        EXPECT_EQ(f->getChildByName("skeleton") != nullptr, native);
    }
}

TEST_F(BattleSceneTest, TheSameReportPlaysTheSameTwice) {
    std::string first, tree;
    for (int run = 0; run < 2; ++run) {
        lines.clear();
        // Clock, loop, random source and game data all start anew, or the second trace could not
        // match the first. The player is set after the GameData reset because that reset drops
        // HERO_INFO.
        harness = std::make_unique<engine::Harness>(1136, 768);
        resetCombatLoop();
        setCombatRandom(seededBattleRandom(3));
        APP_DATA.IS_XOCDE = true;
        gameData = GameData{};
        setPlayer(5, 0);
        play("story_lines.json");
        // The search starts at the beginning of the trace, so once a story has been traced the
        // first wait returns at once. The second wait then runs the clock, and is left out while a
        // story is up, since that needs a tap to move on.
        for (int i = 0; i < 12 && !find("result"); ++i) {
            if (harness->find("PlotDialogueLayer")) tapStory();
            until("story", "", 120);
            if (!harness->find("PlotDialogueLayer")) until("result", "", 120);
        }
        // Without this, two battles that both stopped early would also compare equal.
        ASSERT_TRUE(find("line-up"));
        if (run == 0) {
            first = joined();
            tree = harness->dumpTree();
        } else {
            EXPECT_EQ(joined(), first);
            EXPECT_EQ(harness->dumpTree(), tree);
        }
    }
}

}  // namespace
