/*
 * Checks when scheduled callbacks run and when they stop, by stepping a simulated clock frame by
 * frame. The fixture puts a scene on stage, a test binds callbacks to nodes or directly to the
 * director's scheduler, and each harness step runs what has fallen due. Results are read from
 * local counters and vectors that the callbacks write to. Two parameterised suites run one body
 * over a table: one for interval timing, one for cleanup of callbacks and actions bound deep in a
 * tree.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Members are built in declaration order, so the harness exists before the scene is created and
// outlives this reference to it. Once SetUp has run, a node added to the scene is on stage at
// once.
class SchedulerTest : public ::testing::Test {
protected:
    Harness h;
    ScenePtr scene = Scene::create();
    void SetUp() override { h.runScene(scene); }
};

// The repeat count is the number of runs after the first. A non-zero delay takes the place of the
// interval as the wait before the first run. Expected times are the clock at the frame in which a
// run happened, not the moment it fell due.
struct IntervalCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float frame;
    int frames;
    std::vector<double> expected;  // clock times of the runs
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }


class IntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, RunsAtTheRightTimes) {
    const auto& c = GetParam();
    auto n = Node::create();
    scene->addChild(n);
    std::vector<double> runs;
    n->schedule([&](float) { runs.push_back(h.clock()); }, c.interval, c.repeat, c.delay, "k");
    for (int i = 0; i < c.frames; ++i) h.step(c.frame);
    // Ends the test on a wrong count, because the loop below indexes the expected times by the
    // number of runs.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], c.expected[i], 1e-4) << i;
}

// Overshoot is carried over: with 0.03 s frames the first run comes at 1.02 and the second at
// 2.01, the first frame past 2.0; restarting the interval at 1.02 would give 2.04. A 0.25 s delay
// on 0.1 s frames runs at 0.3. One 0.35 s frame holds three 0.1 s intervals, so three runs all see
// the clock at 0.35.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalTest,
    ::testing::Values(
        IntervalCase{"every_second_on_30ms_ticks", 1.0f, Scheduler::kRepeatForever, 0, 0.03f, 70, {1.02, 2.01}},
        IntervalCase{"repeat_twice_means_three_runs", 0.1f, 2, 0, 0.05f, 20, {0.1, 0.2, 0.3}},
        IntervalCase{"delay_then_interval", 0.5f, 1, 0.2f, 0.1f, 12, {0.2, 0.7}},
        IntervalCase{"once_after_delay", 0, 0, 0.25f, 0.1f, 10, {0.3}},
        IntervalCase{"long_frame_catches_up", 0.1f, Scheduler::kRepeatForever, 0, 0.35f, 1, {0.35, 0.35, 0.35}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, CallbacksWaitOffStageAndDieWithTheirNode) {
    auto n = Node::create();
    int runs = 0;
    n->schedule([&](float) { ++runs; }, 0, "tick");
    h.step(0.1f);
    EXPECT_EQ(runs, 0) << "not on stage yet";
    scene->addChild(n);
    h.step(0.1f);
    EXPECT_EQ(runs, 1);
    // Passing false skips the cleanup, so the callback stays bound while the node is off stage and
    // runs again once the node is back.
    n->removeFromParent(false);
    h.step(0.1f);
    EXPECT_EQ(runs, 1) << "off stage";
    scene->addChild(n);
    h.step(0.1f);
    EXPECT_EQ(runs, 2);
    n->removeFromParent();  // with cleanup
    scene->addChild(n);
    h.step(0.1f);
    EXPECT_EQ(runs, 2) << "cleanup drops the callbacks";
}

TEST_F(SchedulerTest, NodeRemovingItselfInsideItsCallbackIsSafe) {
    auto n = Node::create();
    scene->addChild(n);
    Node* raw = n.get();
    int runs = 0;
    n->schedule(
        [&, raw](float) {
            ++runs;
            raw->removeFromParent();
        },
        0, "suicide");
    // With this reference gone, the removal inside the callback drops the last one while the
    // callback is still running. The second step then shows that nothing is left to run.
    n.reset();  // the scene holds the only reference
    h.step(0.1f);
    h.step(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, UnscheduleByKeyAndReplaceSameKey) {
    auto n = Node::create();
    scene->addChild(n);
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, 0, "k");
    // The same key on the same node replaces the earlier callback, so only b counts.
    n->schedule([&](float) { ++b; }, 0, "k");
    h.step(0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    n->unschedule("k");
    h.step(0.1f);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(n->isScheduled("k"));
}

// Being on stage is checked between the catch-up runs of one frame, not just once per frame. Runs
// that were due but not made stay owed to the node.
TEST_F(SchedulerTest, CatchUpStopsWhenARunTakesItsNodeOffStage) {
    auto n = Node::create();
    scene->addChild(n);
    int runs = 0;
    n->schedule(
        [&](float) {
            if (++runs == 2) n->removeFromParent(false);
        },
        0.1f, "k");
    h.step(0.55f);  // five runs are due
    EXPECT_EQ(runs, 2);
    // Of the five runs due at 0.55 s two were made; the tiny step adds no new interval, so the
    // three owed bring the count to 5.
    scene->addChild(n);
    h.step(0.01f);
    EXPECT_EQ(runs, 5) << "the rest is still due once it is back";
}

TEST_F(SchedulerTest, PausedNodeWaits) {
    auto n = Node::create();
    scene->addChild(n);
    int runs = 0;
    n->schedule([&](float) { ++runs; }, 0, "k");
    // An interval of 0 means one run per frame, and the paused frame is not made up later: two
    // frames give one run.
    n->pause();
    h.step(0.1f);
    n->resume();
    h.step(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, UnboundEntryRunsUntilUnscheduled) {
    int runs = 0;
    // A null target ties the entry to no node, so it has to be unscheduled with the same key and
    // null target. The callback refers to a local, so that must happen before the test returns.
    Director::instance().scheduler().schedule([&](float) { ++runs; }, nullptr, 1.0f, Scheduler::kRepeatForever, 0,
                                              "global");
    h.run(3.0f, 0.03f);
    EXPECT_EQ(runs, 3);
    Director::instance().scheduler().unschedule("global", nullptr);
    h.run(2.0f, 0.03f);
    EXPECT_EQ(runs, 3);
}
// Removal with cleanup walks only the parts of a tree that ever had an action or a callback: one
// deep in the tree is stopped however it came to be there.
struct BoundCase {
    const char* name;
    bool boundBeforeAttached;  // bound while its branch was off the tree, else once on stage
    bool movedFirst;           // its branch moved to the other side of the tree before the removal
    bool siblingRemovedFirst;  // a bound sibling branch was removed (with cleanup) first
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class CleanupTest : public SchedulerTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(CleanupTest, StopsWhatIsBoundDeepInTheTree) {
    const BoundCase& c = GetParam();
    auto top = Node::create(), left = Node::create(), right = Node::create();
    auto branch = Node::create(), leaf = Node::create(), sibling = Node::create();
    top->addChild(left);
    top->addChild(right);
    branch->addChild(leaf);
    int ticks = 0;
    // Binds both a callback and an action, since cleanup has to stop the two kinds alike.
    auto bind = [&] {
        leaf->schedule([&](float) { ++ticks; }, 0, "tick");
        leaf->runAction(MoveBy::create(10, {100, 0}));
    };
    if (c.boundBeforeAttached) bind();
    left->addChild(branch);
    left->addChild(sibling);
    // Gives the sibling something bound of its own, so that removing it first changes what is
    // bound under their shared parent while the leaf's branch must still be found.
    sibling->schedule([](float) {}, 0, "tick");
    scene->addChild(top);
    if (!c.boundBeforeAttached) bind();
    h.step(0.1f);
    ASSERT_EQ(ticks, 1);
    // The position after one frame of a ten second move; any later change would mean the action
    // survived.
    const Vec2 at = leaf->getPosition();
    if (c.movedFirst) {
        branch->removeFromParent(false);
        right->addChild(branch);
    }
    if (c.siblingRemovedFirst) sibling->removeFromParent();
    top->removeFromParent();
    EXPECT_EQ(leaf->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(leaf->isScheduled("tick"));
    EXPECT_FALSE(sibling->isScheduled("tick"));
    // Going back on stage would wake a callback or action that had merely been suspended, so this
    // tells dropped from paused.
    scene->addChild(top);
    h.step(0.1f);
    EXPECT_EQ(ticks, 1) << "the callback went with the cleanup";
    EXPECT_EQ(leaf->getPosition(), at) << "the move stopped where it was";
}

INSTANTIATE_TEST_SUITE_P(Trees, CleanupTest,
                         ::testing::Values(BoundCase{"BoundOnStage", false, false, false},
                                           BoundCase{"BoundBeforeAttached", true, false, false},
                                           BoundCase{"MovedAcrossTheTree", false, true, false},
                                           BoundCase{"SiblingRemovedFirst", true, false, true},
                                           BoundCase{"MovedAfterASiblingWent", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long list of rows each with its own timer: removing some leaves the others running in the
// order they were scheduled.
TEST_F(SchedulerTest, ManyTimersKeepTheirOrderAsSomeGo) {
    std::vector<NodePtr> rows;
    std::vector<int> order;
    for (int i = 0; i < 50; ++i) {
        rows.push_back(Node::create());
        scene->addChild(rows.back());
        rows.back()->schedule([&order, i](float) { order.push_back(i); }, 0, "countdown");
    }
    // The 25 even rows go here, then rows 1 and 3 in two other ways, which leaves the odd rows 5
    // to 49: 23 timers, in their original order.
    for (int i = 0; i < 50; i += 2) rows[size_t(i)]->removeFromParent();
    rows[1]->unschedule("countdown");
    rows[3]->removeFromParent(false);
    rows[3].reset();  // gone without a cleanup: its timer goes with it
    h.step(0.1f);
    std::vector<int> expected;
    for (int i = 5; i < 50; i += 2) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Director::instance().scheduler().size(), expected.size());
}
}  // namespace
