// Sequence, spawn, repeat, repeat-forever and speed on the virtual clock: the rest of a frame
// goes to the next child or round, callbacks fire once, and nothing runs after the node leaves.
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

namespace {

// `after` holds one position per frame of equal length, and its last frame must finish the
// sequence, because the test ends by expecting nothing to run.
struct CarryCase {
    const char* name;
    float frame;
    std::vector<Vec2> after;  // position after each frame
    friend void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceCarryTest : public ActionFixture, public ::testing::WithParamInterface<CarryCase> {};

// With frames of 0.3 s, the second frame spends 0.2 s finishing the first move and must hand the
// other 0.1 s to the second: 0.1 / 0.5 * 100 = 20, so the node is at (100, 20). Dropping the rest
// would leave it at (100, 0).
TEST_P(SequenceCarryTest, TheNextChildGetsTheRestOfTheFrame) {
    const auto& c = GetParam();
    node->runAction(Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}));
    for (size_t i = 0; i < c.after.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        h.step(c.frame);
        EXPECT_VEC2_NEAR(node->getPosition(), c.after[i].x, c.after[i].y, 1e-3);
    }
    EXPECT_EQ(running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Composites, SequenceCarryTest,
    ::testing::Values(CarryCase{"frames_of_0_3", 0.3f, {{60, 0}, {100, 20}, {100, 80}, {100, 100}}},
                      CarryCase{"frames_of_0_7", 0.7f, {{100, 40}, {100, 100}}},
                      CarryCase{"one_frame_for_all", 2.0f, {{100, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// `firesAt` is a frame's clock time, not the 0.5 s at which the call is due, since callbacks run
// only when a frame is stepped.
struct CallCase {
    const char* name;
    float frame;
    double firesAt;  // clock time of the frame that passes the call
    friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

class CallOnceTest : public ActionFixture, public ::testing::WithParamInterface<CallCase> {};

// The callback records the clock each time it runs, so the one vector shows both how often and
// when. Ten frames take even the shortest frame length to 2 s, well past the sequence's 1 s.
TEST_P(CallOnceTest, FiresOnceInTheFrameThatPassesItsPoint) {
    const auto& c = GetParam();
    std::vector<double> fired;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { fired.push_back(h.clock()); }),
                                      DelayTime::create(0.5f)}));
    for (int i = 0; i < 10; ++i) h.step(c.frame);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], c.firesAt, 1e-5);
}

// Due at 0.5 s: frames of 0.2 pass it in the third, at 0.6; frames of 0.25 land on it exactly and
// fire in that very frame; the longer ones fire in their first.
INSTANTIATE_TEST_SUITE_P(Composites, CallOnceTest,
                         ::testing::Values(CallCase{"frames_of_0_2", 0.2f, 0.6}, CallCase{"frames_of_0_25", 0.25f, 0.5},
                                           CallCase{"frames_of_0_7", 0.7f, 0.7}, CallCase{"frames_of_3", 3.0f, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// All children finish in one frame, yet each callback must see the moves before it fully applied
// and none of those after it. The log joins a letter and the x at that moment, so "b10" means the
// first move was complete and the second had not begun.
TEST_F(ActionFixture, OneBigFrameCompletesEveryChildInOrder) {
    std::vector<std::string> log;
    // `what` is captured by value because the callback runs after mark has returned; `log` and
    // `node` are reached by reference and outlive the step.
    auto mark = [&](const char* what) {
        return CallFunc::create([&, what] { log.push_back(what + std::to_string(int(node->getPositionX()))); });
    };
    node->runAction(Sequence::create({mark("a"), MoveBy::create(0.1f, {10, 0}), mark("b"),
                                      Sequence::create({MoveBy::create(0.1f, {10, 0}), mark("c")}),
                                      MoveBy::create(0.1f, {10, 0}), mark("d")}));
    h.step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b10", "c20", "d30"}));
    EXPECT_EQ(running(), 0u);
}

// After 0.75 s the long move is at 75, and the children of 0.5 s have ended at their final values.
// They must hold there without being applied again, and the callback must stay at one call, while
// the spawn runs on to 1 s.
TEST_F(ActionFixture, SpawnRunsItsChildrenTogetherForTheLongestOne) {
    int calls = 0;
    auto spawn = Spawn::create({MoveBy::create(1, {100, 0}), MoveBy::create(0.5f, {0, 40}), FadeOut::create(0.5f),
                                Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })})});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    frames(3, 0.25f);
    EXPECT_VEC2_NEAR(node->getPosition(), 75, 40, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 1u);
    h.step(0.25f);
    EXPECT_VEC2_NEAR(node->getPosition(), 100, 40, 1e-3);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(calls, 1);
}

// Two frames make 0.6 s: one round of 0.5 s and 0.1 s of the next, so x is 100 + 20. Three more
// make 1.5 s, exactly three rounds. Losing the overshoot at each round would leave x short of 300.
TEST_F(ActionFixture, RepeatRunsItsCountAndCarriesOvershootIntoTheNextRound) {
    int rounds = 0;
    node->runAction(Repeat::create(Sequence::create({MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++rounds; })}), 3));
    frames(2, 0.3f);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_EQ(rounds, 1);
    frames(3, 0.3f);
    EXPECT_NEAR(node->getPositionX(), 300, 1e-3);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(running(), 0u);
}

// `make` gets the counter by reference and its callbacks keep that reference, so the int must
// outlive the action; the test holds it in its own body.
struct RepeatCountCase {
    const char* name;
    std::function<FiniteTimeActionPtr(int&)> make;  // counts its rounds in the int
    float frame;
    int expected;
    friend void PrintTo(const RepeatCountCase& c, std::ostream* os) { *os << c.name; }
};

class RepeatCountTest : public ActionFixture, public ::testing::WithParamInterface<RepeatCountCase> {};

// Twenty frames give each case more time than its rounds need, so a round too many would show up
// in the count. The tightest is small_frames, with 0.6 s for 0.5 s of rounds.
TEST_P(RepeatCountTest, RunsExactlyItsRounds) {
    const auto& c = GetParam();
    int rounds = 0;
    node->runAction(c.make(rounds));
    for (int i = 0; i < 20; ++i) h.step(c.frame);
    EXPECT_EQ(rounds, c.expected);
    EXPECT_EQ(running(), 0u);
}

// Returns a factory for one round: a wait, then a count. The delay is copied into it, while the
// counter stays a reference to the caller's int.
auto counted(float delay) {
    return [delay](int& n) -> FiniteTimeActionPtr {
        return Sequence::create({DelayTime::create(delay), CallFunc::create([&n] { ++n; })});
    };
}

// The nested case multiplies its counts, 2 * 3 = 6, which needs the inner repeat to start over for
// the outer one's second round. The instant action takes no time, so its four rounds all fit in
// the first frame.
INSTANTIATE_TEST_SUITE_P(
    Composites, RepeatCountTest,
    ::testing::Values(
        RepeatCountCase{"small_frames", [](int& n) { return Repeat::create(counted(0.1f)(n), 5); }, 0.03f, 5},
        RepeatCountCase{"one_frame_covers_all_rounds", [](int& n) { return Repeat::create(counted(0.1f)(n), 5); }, 10.0f, 5},
        RepeatCountCase{"zero_times", [](int& n) { return Repeat::create(counted(0.1f)(n), 0); }, 0.1f, 0},
        RepeatCountCase{"an_instant_action",
                        [](int& n) { return Repeat::create(CallFunc::create([&n] { ++n; }), 4); }, 0.1f, 4},
        RepeatCountCase{"nested", [](int& n) { return Repeat::create(Repeat::create(counted(0.05f)(n), 3), 2); },
                        0.07f, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The 1013 frames come to about 30.39 s, so 30 rounds are complete and the phase is 0.39, where x
// is 200 * 0.39 = 78. A small loss at each round would add up over 30 of them and move x out of
// tolerance.
TEST_F(ActionFixture, RepeatForeverKeepsItsPhaseOverManyFrames) {
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {-100, 0}), CallFunc::create([&] { ++rounds; })})));
    const float frame = 0.03f;
    double clock = 0;
    for (int i = 0; i < 1013; ++i) {
        h.step(frame);
        clock += frame;
    }
    // The expected x follows from the phase alone: it rises from 0 to 100 in the first half second
    // and falls back in the second.
    double phase = std::fmod(clock, 1.0);
    double x = phase < 0.5 ? 200 * phase : 100 - 200 * (phase - 0.5);
    EXPECT_EQ(rounds, int(std::floor(clock)));
    EXPECT_NEAR(node->getPositionX(), x, 1e-2);
    EXPECT_EQ(running(), 1u);
}

// An instant uses up no time, so carrying the rest of the frame into the next round would never
// end. One round per frame is the rule here.
TEST_F(ActionFixture, RepeatForeverOfAnInstantRunsOnceAFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(5, 0.1f);
    EXPECT_EQ(calls, 5);
}

// At speed 2 a frame of 0.25 s is 0.5 s to the inner sequence, hence x 50, and the callback comes
// after half the inner duration.
TEST_F(ActionFixture, SpeedScalesTheClockOfItsAction) {
    int calls = 0;
    node->runAction(Speed::create(Sequence::create({MoveBy::create(1, {100, 0}), CallFunc::create([&] { ++calls; })}), 2));
    h.step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    h.step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 0u);

    auto other = Node::create();
    scene->addChild(other);
    auto speed = Speed::create(MoveBy::create(2, {100, 0}), 1);
    other->runAction(speed);
    h.step(0.5f);
    // Changes the speed while the action runs, and only time from here on is affected: 0.5 * 1 +
    // 0.5 * 3 = 2 s, exactly the length of the move.
    speed->setSpeed(3);
    h.step(0.5f);
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3);
    EXPECT_EQ(running(), 0u);

    int ticks = 0;
    // Eleven frames at half speed are 0.55 s of inner time, which is five ticks of 0.1 s. The
    // extra frame keeps the check away from the exact moment of the fifth tick.
    other->runAction(Speed::create(RepeatForever::create(counted(0.1f)(ticks)), 0.5f));
    frames(11, 0.1f);
    EXPECT_EQ(ticks, 5);
}

// --- the node goes away in the middle ---

struct LeaveCase {
    // One way of ending a node's actions from inside those same actions.
    const char* name;
    // Builds an action that ends the node's actions at 0.2 s, after a move of 10; `after` marks
    // anything that still runs.
    std::function<ActionPtr(Node*, bool& after)> make;
    // True when the node is removed from the scene; the test then gives up its own reference and
    // expects the node to be freed.
    bool leavesTree;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// Puts `end` at 0.2 s, between two moves of 10. If anything ran past it, x would go on to 20 and
// `after` would be set.
FiniteTimeActionPtr moveThen(FiniteTimeActionPtr end, bool& after) {
    return Sequence::create({MoveBy::create(0.2f, {10, 0}), end, MoveBy::create(0.2f, {10, 0}),
                             CallFunc::create([&after] { after = true; })});
}

// The callbacks capture a raw pointer on purpose of the check that the node is freed: a shared one
// would make the node's action own the node.
const LeaveCase kLeaveCases[] = {
    {"remove_self", [](Node*, bool& after) { return moveThen(RemoveSelf::create(), after); }, true},
    {"callback_removes_the_node",
     [](Node* n, bool& after) { return moveThen(CallFunc::create([n] { n->removeFromParent(); }), after); }, true},
    {"callback_stops_the_actions",
     [](Node* n, bool& after) { return moveThen(CallFunc::create([n] { n->stopAllActions(); }), after); }, false},
    {"remove_self_in_a_nested_repeat",
     [](Node*, bool& after) {
         // The removal happens in the first of three rounds, so neither the later rounds nor the
         // callback behind the repeat may run.
         return Sequence::create({Repeat::create(Sequence::create({MoveBy::create(0.2f, {10, 0}), RemoveSelf::create()}), 3),
                                  CallFunc::create([&after] { after = true; })});
     },
     true},
    {"remove_self_in_a_spawn",
     [](Node*, bool& after) {
         // The sibling's callback is due at the same 0.2 s as the removal but stands later in the
         // list, so the spawn must stop going through its children once the node has left.
         return Spawn::create({Sequence::create({MoveBy::create(0.2f, {10, 0}), RemoveSelf::create()}),
                               Sequence::create({DelayTime::create(0.2f), CallFunc::create([&after] { after = true; })}),
                               MoveBy::create(1, {0, 10})});
     },
     true},
    {"remove_self_in_a_repeat_forever",
     [](Node*, bool& after) -> ActionPtr {
         // The callback is the rest of the very round that removes the node, and no new round may
         // follow.
         return RepeatForever::create(Sequence::create(
             {MoveBy::create(0.2f, {10, 0}), RemoveSelf::create(), CallFunc::create([&after] { after = true; })}));
     },
     true},
};

class LeaveTest : public ActionFixture, public ::testing::WithParamInterface<std::tuple<LeaveCase, float>> {};

// Small frames reach 0.2 s in a frame that ends there, while a frame of 5 s still has plenty of
// time left after the end, which must not be handed on to the next child.
TEST_P(LeaveTest, NothingRunsAfterTheNodeLeaves) {
    const auto& [c, frame] = GetParam();
    bool after = false;
    node->runAction(c.make(node.get(), after));
    // Watches the node without keeping it alive.
    std::weak_ptr<Node> watch = node;
    Node* raw = node.get();
    if (c.leavesTree) node.reset();  // the scene held the only other reference
    for (int i = 0; i < 20; ++i) h.step(frame);
    EXPECT_FALSE(after);
    EXPECT_EQ(running(), 0u);
    if (c.leavesTree) {
        EXPECT_TRUE(watch.expired()) << "the node is freed once it left";
    } else {
        // `raw` may be used only in this branch, where the node is still on stage.
        EXPECT_EQ(raw->getParent(), scene.get());
        EXPECT_NEAR(raw->getPositionX(), 10, 1e-3);
    }
}

// Runs each case with both frame lengths; the suffix keeps the two test names apart, as googletest
// requires.
INSTANTIATE_TEST_SUITE_P(Composites, LeaveTest,
                         ::testing::Combine(::testing::ValuesIn(kLeaveCases), ::testing::Values(0.05f, 5.0f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) < 1 ? "_small_frames" : "_one_frame");
                         });

// Half of the 0.2 s move is done when the node leaves, so x must stay at 5. The fixture still
// holds the node, which is why it can be read after its removal.
TEST_F(ActionFixture, ANodeRemovedBetweenFramesRunsNothingMore) {
    bool after = false;
    node->runAction(moveThen(DelayTime::create(0), after));
    h.step(0.1f);
    node->removeFromParent();
    frames(10, 0.1f);
    EXPECT_FALSE(after);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    EXPECT_EQ(running(), 0u);
}

// A null child takes no time and does not cut the sequence short: 0.2 + 0.2 = 0.4 s, and both
// moves run. A spawn left with no children ends by itself. Wrappers that need exactly one action
// give null when they get none.
TEST_F(ActionFixture, NullChildrenAreLeftOut) {
    FiniteTimeActionPtr none;
    auto seq = Sequence::create({MoveBy::create(0.2f, {10, 0}), none, MoveBy::create(0.2f, {10, 0})});
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.4f);
    node->runAction(seq);
    node->runAction(Spawn::create({none}));
    frames(5, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_EQ(running(), 0u);
    EXPECT_FALSE(Repeat::create(nullptr, 2));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    EXPECT_FALSE(Speed::create(nullptr, 2));
}

}  // namespace
