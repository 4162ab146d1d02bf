// The tutorial manager over the shipped tables, with probe layers: the window stack, the pause
// counter, the reports, which guide a stage or a level starts, and the restore at sign-in.
#include "GuideFixture.h"

namespace {

using Kind = GuideManager::Kind;

// Adds one shortcut to the shared fixture. Tests that need a running guide begin with
// startOpening(), while the others set the manager's public fields by hand to reach the state they
// want.
class Manager : public GuideFixture {
protected:
    // The opening tutorial at step 1, over the battle result.
    void startOpening() {
        // The window goes on first because step 1 of ID_1 belongs to CombatFinish. With it already
        // on top, the request in the next call can show the layer at once.
        g().pushWin(WinID::CombatFinish);
        // Stage 0 maps to guide 1 in the stage table, so this starts ID_1. It counts only while
        // GK_INDEX is below 0, since a request has to be above the index.
        g().requestGuideByGk(0);
    }
};

TEST_F(Manager, WindowStackKeepsTheOldestEqualEntryLast) {
    g().pushWin(WinID::GKMap);
    g().pushWin(WinID::HeroEquip);
    g().pushWin(WinID::GKMap);
    g().popWin(WinID::GKMap);
    // The pushes give GKMap, HeroEquip, GKMap with the top at the back. The pop leaves HeroEquip,
    // GKMap, as if the older map entry went, so the map stays the top window and the counter drops
    // from 3 to 2.
    EXPECT_EQ(g().WinINN, (std::vector<int>{WinID::HeroEquip, WinID::GKMap}));
    EXPECT_EQ(g().winNumber, 2);
    // An id that is not in the list must leave both the list and winNumber alone, or the two would
    // drift apart.
    g().popWin(WinID::MainCity);  // not there
    EXPECT_EQ(g().WinINN, (std::vector<int>{WinID::HeroEquip, WinID::GKMap}));
    EXPECT_EQ(g().winNumber, 2);
}

TEST_F(Manager, PopOfAnAbsentIdStillLooksForTheStep) {
    auto probe = g().guideLayer[Kind::kTap];
    // Without a maker for taps the guide starts but step 1 gets no layer. Putting the maker back
    // does not trigger a new look by itself. The pop further down does, although it removes
    // nothing.
    g().guideLayer[Kind::kTap] = nullptr;  // the step cannot be made yet
    startOpening();
    EXPECT_EQ(shown(), nullptr);
    g().guideLayer[Kind::kTap] = probe;
    g().popWin(WinID::MainCity);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(made, (std::vector<Made>{{Kind::kTap, 1, WinID::CombatFinish}}));
    EXPECT_EQ(shown()->getParent(), harness->scene());
    EXPECT_EQ(shown()->getLocalZOrder(), GuideManager::kLayerZ);
    EXPECT_TRUE(g().isNoviceGuide());
}

TEST_F(Manager, AStepUnderACoveringWindowShowsWhenItCloses) {
    g().pushWin(WinID::CombatFinish);
    // Only the top window counts. Step 1 wants CombatFinish, which is open but covered, so the
    // guide runs with no layer until the top-up screen is popped.
    g().pushWin(WinID::GameTopUp);
    g().requestGuideByGk(0);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(g().isNoviceGuide());
    g().popWin(WinID::GameTopUp);
    EXPECT_EQ(shownId(), 1);
}

TEST_F(Manager, PausesAreCountedAndNeverFallBelowZero) {
    // Two pauses need two resumes. The count goes 2, 1, 0, and step 1 appears on the change to 0,
    // not when the guide starts.
    g().pause();
    g().pause();
    startOpening();
    g().resume();
    EXPECT_EQ(shown(), nullptr) << "still paused once";
    g().resume();
    EXPECT_EQ(shownId(), 1);
    // Extra resumes leave the count at 0. If it went to -1, the next pause would only bring it
    // back to 0 and hold nothing.
    g().resume();
    g().resume();
    EXPECT_EQ(g().bPause, 0);
    shown()->finish();  // step 2 waits for the stage map
    g().pushWin(WinID::GKMap);
    g().resume();  // at 0: looks again
    EXPECT_EQ(shownId(), 2);
}

TEST_F(Manager, AReportWhilePausedFinishesTheStepAndTheNextWaitsForTheLastResume) {
    startOpening();
    // A pause holds back new layers but leaves the shown one in place. Step 1 stays up through the
    // push, and the report still reaches it and ends it. The record moves to step 2 at once, and
    // only the making of its layer waits for the resume.
    g().pause();
    g().pushWin(WinID::GKMap);
    ASSERT_EQ(shownId(), 1);
    g().stateMonitoring();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(g().guiPlan.id, 2);
    g().resume();
    EXPECT_EQ(shownId(), 2);
    EXPECT_EQ(made.back(), (Made{Kind::kDialogue, 2, WinID::GKMap}));
}

TEST_F(Manager, ReportsWithNoLayerAreDroppedAndDoNotCountLater) {
    // Reports are not queued. These two come before any guide and the later one while step 1 is
    // waiting, so the layer starts with its counters at 0 instead of inheriting them.
    g().stateMonitoring();
    g().networkRequestFailed();
    g().pushWin(WinID::CombatFinish);
    g().pushWin(WinID::GameTopUp);
    g().requestGuideByGk(0);
    g().stateMonitoring();  // the step waits under the top-up screen
    g().popWin(WinID::GameTopUp);
    ASSERT_EQ(shownId(), 1);
    EXPECT_EQ(shown()->reports, 0);
    g().networkRequestFailed();
    EXPECT_EQ(shown()->failures, 1);
    // Turning the switch off does not remove the layer: shown() still returns it. It does cut the
    // layer off from reports, and isNoviceGuide() answers false.
    g().IS_OPEN = false;
    g().stateMonitoring();
    EXPECT_EQ(shown()->reports, 0) << "the switch is off";
    EXPECT_FALSE(g().isNoviceGuide());
}

TEST_F(Manager, BarStepsInTheWantedStateFinishInOneCall) {
    // Stage 8 starts ID_2: show the bar, then tap the hero button on the stage map.
    g().GK_INDEX = 7;
    g().pushWin(WinID::GKMap);
    // The bar is already in the state that ShowBut asks for, so step 1 ends without a layer. The
    // same call goes on to step 2, which is why made holds only the tap.
    gameData.IS_XBUT = true;
    g().requestGuideByGk(8);
    EXPECT_EQ(made, (std::vector<Made>{{Kind::kTap, 2, WinID::GKMap}}));

    made.clear();
    // ID_2 has to be stopped first, because a stage request during a guide only moves the stored
    // index and would not start ID_5.
    g().skipGuide();
    g().GK_INDEX = 13;
    gameData.IS_XBUT = false;
    g().requestGuideByGk(14);  // ID_5: the bar is closed, so its step shows
    EXPECT_EQ(made, (std::vector<Made>{{Kind::kBar, 1, WinID::GKMap}}));
}

TEST_F(Manager, HideButWithTheBarClosedFinishesAtOnce) {
    g().bGuide = true;
    // No shipped guide has a HideBut step, so a two-step guide is set by hand. bGuide and
    // GUIDE_INFO together are enough to make the next pushWin look for step 1.
    g().GUIDE_INFO = json::array({{{"id", 1}, {"type", "HideBut"}, {"winId", 1}}, {{"id", 2}, {"type", "CLICK"}, {"winId", 1}}});
    gameData.IS_XBUT = false;
    g().pushWin(WinID::MainCity);
    EXPECT_EQ(made, (std::vector<Made>{{Kind::kTap, 2, WinID::MainCity}}));
}

TEST_F(Manager, StageRequestsNotAboveTheIndexStoreNothing) {
    g().GK_INDEX = 5;
    // A request must be strictly above GK_INDEX. 5 is equal, 3 is lower and -1 is below any stage,
    // so the stored index keeps reading -1, as with nothing saved.
    for (long long stage : {5, 3, -1}) g().requestGuideByGk(stage);
    EXPECT_EQ(Global::localData->loadGkIndex(), -1);
    EXPECT_EQ(g().GK_INDEX, 5);
}

TEST_F(Manager, StageRequestsDuringAGuideMoveOnlyTheStoredIndex) {
    g().GK_INDEX = 7;
    g().requestGuideByGk(8);  // ID_2 runs
    ASSERT_TRUE(g().bGuide);
    // Requests are compared with the index in memory, which stays at 8 while ID_2 runs. 12 is
    // above 8 and is stored. 10 is above 8 too, so it replaces the stored 12.
    g().requestGuideByGk(12);
    EXPECT_EQ(Global::localData->loadGkIndex(), 12);
    g().requestGuideByGk(10);  // above the index in memory, below the stored one
    EXPECT_EQ(Global::localData->loadGkIndex(), 10);
    EXPECT_EQ(g().GK_INDEX, 8);
    EXPECT_EQ(g().GUIDE_INFO, jsonGet(guideTables().guide("ID_2"), "steps"));
}

TEST_F(Manager, StagesAndLevelsWithoutAGuideStartNothing) {
    g().GK_INDEX = 8;
    // Stage 9 has no row in the stage table, yet the index still moves to 9.
    g().requestGuideByGk(9);
    EXPECT_FALSE(g().bGuide);
    EXPECT_EQ(g().GK_INDEX, 9);
    g().GRADE_ROLE = 50;
    // The level comes as text here and is read as the number 52. No guide belongs to it, but
    // GRADE_ROLE moves on, so a later 51 is no longer above it and Grade_51 does not start.
    g().requestGuideByGrade(json("52"));
    EXPECT_FALSE(g().bGuide);
    EXPECT_EQ(g().GRADE_ROLE, 52);
    g().requestGuideByGrade(51);  // passed over for good
    EXPECT_FALSE(g().bGuide);
    EXPECT_EQ(g().GRADE_ROLE, 52);
}

TEST_F(Manager, ALevelUpDuringAGuideIsPassedOver) {
    g().GK_INDEX = 7;
    g().GRADE_ROLE = 50;
    g().requestGuideByGk(8);
    // Stage and level requests differ during a guide: a stage still updates the stored index,
    // while a level leaves GRADE_ROLE at 50 and the running steps untouched.
    g().requestGuideByGrade(51);
    EXPECT_EQ(g().GRADE_ROLE, 50);
    EXPECT_EQ(g().GUIDE_INFO, jsonGet(guideTables().guide("ID_2"), "steps"));
}

TEST_F(Manager, ARoleMadeElsewhereGetsLevelGuidesOnly) {
    // With GK_INDEX at kNoStageGuide, stage 8 starts nothing even though it has a guide. Levels
    // are still compared with the one at sign-in: 50 is not above 50, 51 is.
    signIn(false, -1, 50);
    EXPECT_EQ(g().GK_INDEX, GuideManager::kNoStageGuide);
    EXPECT_FALSE(g().UP_OPEN_GUIDE);
    g().requestGuideByGk(8);
    EXPECT_FALSE(g().bGuide);
    g().requestGuideByGrade(50);
    EXPECT_FALSE(g().bGuide) << "not above the level at sign-in";
    g().requestGuideByGrade(51);
    EXPECT_TRUE(g().bGuide);
    EXPECT_EQ(g().GUIDE_INFO, jsonGet(guideTables().guide("Grade_51"), "steps"));
}

TEST_F(Manager, GiftGuidesStartOnlyWithTheirButtonShown) {
    struct Case {
        long long stage;
        const char* button;
        bool shown;
        const char* guide;
    };
    for (const Case& c : {Case{30, GiftBagKey::GRADE_GIFT_CP, false, "ID_13"}, Case{30, GiftBagKey::GRADE_GIFT_CP, true, "ID_13"},
                          Case{36, GiftBagKey::REGISTER_GIFT_CP, false, "ID_16"},
                          Case{36, GiftBagKey::REGISTER_GIFT_CP, true, "ID_16"}}) {
        SCOPED_TRACE(std::string(c.guide) + (c.shown ? " with" : " without") + " its button");
        // Each case needs a clean start. skipGuide() stops the last guide but leaves its steps in
        // GUIDE_INFO, so they are cleared separately, and the index is set one below the stage so
        // that the request counts.
        g().skipGuide();
        g().GUIDE_INFO = nullptr;
        g().GK_INDEX = c.stage - 1;
        GiftBagCP.clear();
        // Month_CP is present in each case, so a map that merely holds some button does not meet
        // the premise. The guide's own button has to be there.
        GiftBagCP[GiftBagKey::Month_CP] = {900, 700};
        if (c.shown) GiftBagCP[c.button] = {600, 700};
        g().requestGuideByGk(c.stage);
        EXPECT_EQ(g().bGuide, c.shown);
        // The index moves whether or not the guide starts. A guide passed over for lack of its
        // button is therefore not offered again by the same stage.
        EXPECT_EQ(g().GK_INDEX, c.stage);
        if (c.shown) {
            EXPECT_EQ(g().GUIDE_INFO, jsonGet(guideTables().guide(c.guide), "steps"));
        } else {
            // The stages after go on as usual.
            g().requestGuideByGk(c.stage == 30 ? 33 : 40);
            EXPECT_TRUE(g().bGuide);
        }
    }
}

TEST_F(Manager, StageSevenDuringAGuideEndsItAndLaterGuidesStillStart) {
    startOpening();
    // The pauses are left open on purpose: ending the guide must bring the count from 2 to 0, or
    // they would hold back the layers of later guides.
    g().pause();
    g().pause();
    ASSERT_TRUE(g().bGuide);
    // Stage 7 is the exception to the rule that a request during a guide only stores the index. It
    // clears the steps and moves the index in memory as well, so stage 8 is above it and can start
    // ID_2.
    g().requestGuideByGk(7);
    EXPECT_FALSE(g().bGuide);
    EXPECT_TRUE(g().GUIDE_INFO.is_null());
    EXPECT_EQ(g().bPause, 0);
    EXPECT_EQ(g().GK_INDEX, 7);
    EXPECT_EQ(Global::localData->loadGkIndex(), 7);
    g().requestGuideByGk(8);
    EXPECT_TRUE(g().bGuide);
    EXPECT_EQ(g().GUIDE_INFO, jsonGet(guideTables().guide("ID_2"), "steps"));
}

TEST_F(Manager, SkipRemovesTheShownLayerAndStopsTheGuide) {
    startOpening();
    ASSERT_NE(shown(), nullptr);
    // A weak pointer does not keep the layer alive, so expired() shows that neither the scene nor
    // the manager still holds it after the skip.
    std::weak_ptr<GuideStepLayer> layer = g().shownLayer();
    g().skipGuide();
    EXPECT_TRUE(layer.expired());
    EXPECT_FALSE(g().bGuide);
    EXPECT_EQ(g().guiPlan, GuidePlan{});
    EXPECT_FALSE(g().GUIDE_INFO.is_null()) << "the guide stays set but no longer runs";
    EXPECT_FALSE(g().isNoviceGuide());
}

TEST_F(Manager, ALayerWhoseSceneWentIsForgotten) {
    startOpening();
    ASSERT_NE(shown(), nullptr);
    harness->runScene(engine::Scene::create());
    harness->step(1.0f / 60);
    EXPECT_FALSE(g().isNoviceGuide());
    // With the layer gone both reports are dropped. The record stays at step 1, which lets the
    // same step be made again on the new scene.
    g().stateMonitoring();
    g().networkRequestFailed();
    EXPECT_EQ(g().guiPlan.id, 1);
    // The step comes up again on the new scene once its window is announced.
    g().pushWin(WinID::CombatFinish);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->getParent(), harness->scene());
}

TEST_F(Manager, TheGuideEndsAfterItsLastStep) {
    g().bGuide = true;
    g().GUIDE_INFO = json::array({{{"id", 1}, {"type", "CLICK"}, {"winId", 1}}});
    g().pushWin(WinID::MainCity);
    ASSERT_NE(shown(), nullptr);
    // There is no step 2, so the finish ends the guide. Unlike a skip, this also sets GUIDE_INFO
    // to null.
    shown()->finish();
    EXPECT_FALSE(g().bGuide);
    EXPECT_TRUE(g().GUIDE_INFO.is_null());
    EXPECT_EQ(g().guiPlan, GuidePlan{});
}

TEST_F(Manager, SetOpenOnlySwitchesOn) {
    g().IS_OPEN = false;
    g().setOpen(false);
    EXPECT_FALSE(g().IS_OPEN);
    g().setOpen(true);
    EXPECT_TRUE(g().IS_OPEN);
}

TEST_F(Manager, ProgressRecordTextReadsBackOrNotAtAll) {
    EXPECT_EQ((GuidePlan{25, true, 0}).text(), "{id = 25,bCom = true,mark = 0}");
    EXPECT_EQ((GuidePlan{1, false, -1}).text(), "{id = 1,bCom = false,mark = -1}");
    EXPECT_EQ(GuidePlan::parse("{id = 62,bCom = true,mark = -1}"), (GuidePlan{62, true, -1}));
    // The reader takes only the exact form that text() writes. A missing field, a word that is no
    // bool, an extra space, a tail after the brace and an id too large for 64 bits each give
    // nullopt, not a partly filled record.
    for (const char* bad : {"", "{id = 4,bCom = false}", "{id = 4,bCom = maybe,mark = 0}", "{id = 4, bCom = false,mark = 0}",
                            "{id = x,bCom = false,mark = 0}", "{id = 4,bCom = false,mark = 0}x", "return {id = 4}",
                            "{id = 99999999999999999999,bCom = false,mark = 0}"})
        EXPECT_EQ(GuidePlan::parse(bad), std::nullopt) << bad;
}

TEST_F(Manager, RestoreOfTheOpeningTutorial) {
    struct Case {
        const char* stored;  // null: nothing stored
        long long resumeAt;  // 0: nothing resumed
        long long mark;
    };
    // A finished step first moves the id on by one; then the FailTo of the step reached is added.
    // Step 4 unfinished has FailTo -1 and gives 3. Step 4 finished leads to step 5, whose FailTo 1
    // gives 6, and the mark returns to -1. With nothing stored the default record is step 1, and
    // its FailTo 2 gives 3. Step 62 finished leads past the end, so nothing resumes.
    const Case cases[] = {
        {"{id = 4,bCom = false,mark = 0}", 3, 0},
        {"{id = 4,bCom = true,mark = 0}", 6, -1},
        {"{id = 1,bCom = false,mark = -1}", 3, -1},
        {nullptr, 3, -1},
        {"{id = 62,bCom = true,mark = -1}", 0, -1},
        {"{id = 25,bCom = false,mark = 2}", 26, 2},
        {"id=4;bCom=true", 3, -1},  // unreadable: the default record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        store->remove(GuideManager::kMarkKey);
        if (c.stored) store->setString(GuideManager::kMarkKey, c.stored);
        g().UP_OPEN_GUIDE = false;
        gameData.GUIDE_INFO = nullptr;
        signIn(true, 3);
        EXPECT_EQ(g().GK_INDEX, 3);
        EXPECT_EQ(g().UP_OPEN_GUIDE, c.resumeAt != 0);
        // The steps of ID_1 are loaded even when nothing resumes, and bGuide stays false: sign-in
        // only prepares the guide, and openUpGuide() starts it.
        EXPECT_EQ(g().GUIDE_INFO, jsonGet(guideTables().guide("ID_1"), "steps"));
        EXPECT_FALSE(g().bGuide);
        if (c.resumeAt) {
            EXPECT_EQ(g().guiPlan.id, c.resumeAt);
            EXPECT_EQ(g().guiPlan.mark, c.mark);
            // Two fields share a name: the manager's GUIDE_INFO holds the whole step list, the one
            // in gameData only the step to resume.
            EXPECT_EQ(jsonInt(gameData.GUIDE_INFO, "id"), c.resumeAt);
            EXPECT_EQ(g().LOCATION, json::array({3, 1, 1}));
        }
        EXPECT_EQ(store->getString(GuideManager::kMarkKey, "absent"), c.stored ? c.stored : "absent") << "read, not written";
    }
}

TEST_F(Manager, AnOpeningTutorialEndedAfterStageSixResumesNothing) {
    // Step 62 is the last one, so a finished 62 leaves no step to resume. Stage 7 then only moves
    // the index.
    store->setString(GuideManager::kMarkKey, "{id = 62,bCom = true,mark = -1}");
    signIn(true, 6, 12);
    EXPECT_EQ(g().GK_INDEX, 6);
    EXPECT_EQ(g().GRADE_ROLE, 12);
    EXPECT_FALSE(g().UP_OPEN_GUIDE);
    g().requestGuideByGk(7);
    EXPECT_EQ(g().GK_INDEX, 7);
}

TEST_F(Manager, OpenUpGuideRunsAPreparedResumeOnce) {
    store->setString(GuideManager::kMarkKey, "{id = 2,bCom = true,mark = -1}");  // step 3 next: the stage tap
    signIn(true, 0);
    ASSERT_TRUE(g().UP_OPEN_GUIDE);
    // The call uses up UP_OPEN_GUIDE and sets the guide running, but step 3 still waits for GKMap.
    // The second call finds the flag down and makes no further layer.
    g().openUpGuide();
    EXPECT_FALSE(g().UP_OPEN_GUIDE);
    EXPECT_TRUE(g().bGuide);
    EXPECT_EQ(shown(), nullptr);
    g().pushWin(WinID::GKMap);
    EXPECT_EQ(made, (std::vector<Made>{{Kind::kTap, 3, WinID::GKMap}}));
    g().openUpGuide();
    EXPECT_EQ(made.size(), 1u);
}

}  // namespace
