// The tap step after its gesture, on the virtual clock: the reports it counts, the progress
// record of the opening tutorial, the skip wait of later tutorials and a transport failure.
#include "StepLayerFixture.h"

namespace {

using engine::Vec2;

// Follows a CLICK step from its tap to its end by feeding the guide reports, failures and time.
// tapStep() shows the step with a mark, the number of reports it needs; tap() starts the wait and
// stateMonitoring() delivers one report. What happens when reports stay away depends on the stage
// index.
class StepWait : public StepLayerFixture {
protected:
    // Index 3 stores a progress record and shows a silent step again; index 10 stores none and
    // drops the guide.
    static constexpr long long kOpening = 3;
    static constexpr long long kLater = 10;
    void tapStep(long long mark, long long stageIndex) {
        put({{"type", "CLICK"}, {"place", {400, 300}}, {"size", {80, 80}}, {"mark", mark}}, WinID::CombatFinish,
            stageIndex);
        ASSERT_NE(gesture(), nullptr);
    }
    void tap() { press({400, 300}, {400, 300}); }
    void wait(float seconds) { harness->run(seconds, 0.03f); }
};

TEST_F(StepWait, MarkZeroEndsAtTheTapOrAtAReportBeforeIt) {
    for (bool reportFirst : {false, true}) {
        SCOPED_TRACE(reportFirst ? "a report first" : "the tap");
        g().WinINN.clear();
        tapStep(0, kOpening);
        EXPECT_EQ(record(), "{id = 1,bCom = false,mark = 0}") << "written on show";
        if (reportFirst)
            g().stateMonitoring();
        else
            tap();
        EXPECT_TRUE(ended());
        EXPECT_EQ(record(), "{id = 1,bCom = true,mark = -1}");
        g().skipGuide();
    }
}

TEST_F(StepWait, MarkTenEndsAtTheTenthReportAndTheOpeningRecordFollowsEach) {
    tapStep(10, kOpening);
    tap();
    for (int n = 1; n <= 9; ++n) {
        // The record carries the count so far; the tenth report replaces it with bCom = true and
        // mark -1.
        g().stateMonitoring();
        EXPECT_EQ(record(), "{id = 1,bCom = false,mark = " + std::to_string(n) + "}");
        ASSERT_FALSE(ended()) << n;
    }
    g().stateMonitoring();
    EXPECT_TRUE(ended());
    EXPECT_EQ(record(), "{id = 1,bCom = true,mark = -1}");
}

TEST_F(StepWait, LaterTutorialsStoreNothingAndDropTheGuideTenSecondsAfterTheLastReport) {
    tapStep(3, kLater);
    tap();
    wait(9.9f);
    EXPECT_FALSE(dropped());
    g().stateMonitoring();
    // 19.8 s after the tap but 9.9 s after the report, so the guide survives; 0.2 s more makes it
    // 10.1.
    wait(9.9f);
    EXPECT_FALSE(dropped()) << "the report restarted the wait";
    wait(0.2f);
    EXPECT_TRUE(dropped());
    EXPECT_EQ(record(), "<none>");
}

TEST_F(StepWait, AReportBeforeTheTapStartsTheSkipWaitInLaterTutorials) {
    tapStep(3, kLater);
    g().stateMonitoring();
    wait(10.1f);
    EXPECT_TRUE(dropped());
}

TEST_F(StepWait, ATransportFailureShowsTheStepAgainAndCancelsTheSkipWait) {
    tapStep(1, kLater);
    tap();
    wait(5);
    g().networkRequestFailed();
    ASSERT_NE(gesture(), nullptr);
    EXPECT_TRUE(gesture()->isVisible());
    EXPECT_FALSE(gesture()->waiting());
    EXPECT_EQ(harness->find("ClickGuideLayer/wait_blocker"), nullptr);
    // 15 s after the tap: a skip wait that outlived the failure would have dropped the guide by
    // now.
    wait(10);
    EXPECT_FALSE(dropped());
    tap();
    EXPECT_TRUE(gesture()->waiting()) << "a new tap counts";
    g().stateMonitoring();
    EXPECT_TRUE(ended());
}

TEST_F(StepWait, TheOpeningTutorialNeverDropsAndShowsAStepTenSecondsWithoutAReport) {
    tapStep(2, kOpening);
    tap();
    g().stateMonitoring();
    wait(9.9f);
    EXPECT_FALSE(gesture()->isVisible());
    wait(0.2f);
    ASSERT_NE(gesture(), nullptr);
    EXPECT_TRUE(gesture()->isVisible()) << "a refused request leaves no invisible blocker";
    // The report counted before the step came back is kept, so with mark 2 a new tap and one more
    // report are enough.
    EXPECT_EQ(gesture()->reports(), 1);
    wait(30);
    EXPECT_FALSE(dropped());
    tap();
    g().stateMonitoring();
    EXPECT_TRUE(ended());
}

}  // namespace
