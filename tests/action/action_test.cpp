// The single actions: where they put the node at given clock times, when they end, how relative
// actions compose, and what reverse and clone give.
#include <functional>
#include <ostream>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

namespace {

using Reading = std::function<std::vector<float>(const Node&)>;

// These readers flatten one property each into floats, so that a single table and a single loop
// can check positions, bytes and flags alike.
std::vector<float> pos(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
std::vector<float> scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> rotation(const Node& n) { return {n.getRotation()}; }
std::vector<float> opacity(const Node& n) { return {float(n.getOpacity())}; }
std::vector<float> color(const Node& n) {
    return {float(n.getColor().r), float(n.getColor().g), float(n.getColor().b)};
}
std::vector<float> visible(const Node& n) { return {n.isVisible() ? 1.0f : 0.0f}; }

// Samples of a case must be in ascending time, because the test steps the clock by the difference
// from one to the next.
struct Sample {
    float at;  // clock seconds since the action was run
    std::vector<float> expected;
};

// One row of the table. `setup` may be null when the node's defaults will do; `make` is a factory,
// so the action is created inside the running test and not while the table is built.
struct TimingCase {
    const char* name;
    std::function<void(Node&)> setup;
    std::function<FiniteTimeActionPtr()> make;
    Reading read;
    std::vector<Sample> samples;
    // googletest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class TimingTest : public ActionFixture, public ::testing::WithParamInterface<TimingCase> {};

// Prepares the node before the action runs, since the action starts from the state it finds there.
// Then it walks through the samples and compares each value of the reading.
TEST_P(TimingTest, NodeIsWhereTheClockSays) {
    const auto& c = GetParam();
    if (c.setup) c.setup(*node);
    auto action = c.make();
    node->runAction(action);
    float now = 0;
    for (const auto& s : c.samples) {
        // Samples at 0.25 and 1 give steps of 0.25 and 0.75, so a case also covers uneven frames.
        h.step(s.at - now);
        now = s.at;
        auto got = c.read(*node);
        // An assert and not an expect: the loop below indexes both vectors by the size of `got`.
        ASSERT_EQ(got.size(), s.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // At and after the end the value is exact, not merely close.
            if (s.at >= action->getDuration())
                EXPECT_EQ(got[i], s.expected[i]) << "at " << s.at << " value " << i;
            else
                EXPECT_NEAR(got[i], s.expected[i], 1e-3) << "at " << s.at << " value " << i;
        }
    }
}

const Vec2 kOdd(0.1f, 0.3f);  // a start where start + (end - start) misses end in floats

// Some values worked out. rotate_to from 350 to 10 turns by +20, so it reads 360 halfway; from 10
// to 270 it turns by -100 and passes -40, yet ends on exactly 270. tint_by takes green from 200
// towards 300, which is held at 255. jump_by at 0.625 is a quarter into its second jump: 4 * 50 *
// 0.25 * 0.75 = 37.5. bezier_by halfway weighs its points 3/8, 3/8 and 1/8, giving (50, 75) on top
// of the start (10, 10). Byte values drop the fraction: 191.25 reads 191.
INSTANTIATE_TEST_SUITE_P(
    Actions, TimingTest,
    ::testing::Values(
        TimingCase{"move_to", [](Node& n) { n.setPosition(kOdd); },
                   [] { return MoveTo::create(1, {100.7f, 50.3f}); }, pos,
                   {{0.25f, {25.25f, 12.8f}}, {1, {100.7f, 50.3f}}, {1.5f, {100.7f, 50.3f}}}},
        TimingCase{"move_by", [](Node& n) { n.setPosition(5, 5); }, [] { return MoveBy::create(1, {10, -20}); },
                   pos, {{0.5f, {10, -5}}, {1, {15, -15}}}},
        TimingCase{"scale_to", nullptr, [] { return ScaleTo::create(0.5f, 2, 3); }, scale,
                   {{0.25f, {1.5f, 2}}, {0.5f, {2, 3}}}},
        TimingCase{"scale_by_multiplies", [](Node& n) { n.setScale(0.5f); },
                   [] { return ScaleBy::create(1, 3); }, scale, {{0.5f, {1, 1}}, {1, {1.5f, 1.5f}}}},
        TimingCase{"rotate_to_takes_the_short_way", [](Node& n) { n.setRotation(350); },
                   [] { return RotateTo::create(1, 10); }, rotation, {{0.5f, {360}}, {1, {10}}}},
        TimingCase{"rotate_to_backwards", [](Node& n) { n.setRotation(10); },
                   [] { return RotateTo::create(1, 270); }, rotation, {{0.5f, {-40}}, {1, {270}}}},
        TimingCase{"rotate_by_full_turns", nullptr, [] { return RotateBy::create(1, 720); }, rotation,
                   {{0.5f, {360}}, {1, {720}}}},
        TimingCase{"fade_to", nullptr, [] { return FadeTo::create(1, 55); }, opacity,
                   {{0.5f, {155}}, {1, {55}}}},
        TimingCase{"fade_in_from_current", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.3f); },
                   opacity, {{0.1f, {85}}, {0.3f, {255}}}},
        TimingCase{"fade_out", nullptr, [] { return FadeOut::create(0.2f); }, opacity,
                   {{0.05f, {191}}, {0.2f, {0}}}},
        TimingCase{"tint_to", nullptr, [] { return TintTo::create(1, 0, 100, 255); }, color,
                   {{0.25f, {191, 216, 255}}, {1, {0, 100, 255}}}},
        TimingCase{"tint_by_holds_to_a_byte", [](Node& n) { n.setColor({200, 200, 200}); },
                   [] { return TintBy::create(1, -100, 100, 0); }, color,
                   {{0.5f, {150, 250, 200}}, {1, {100, 255, 200}}}},
        TimingCase{"jump_by_lands_between_jumps", nullptr,
                   [] { return JumpBy::create(1, {100, 0}, 50, 2); }, pos,
                   {{0.25f, {25, 50}}, {0.5f, {50, 0}}, {0.625f, {62.5f, 37.5f}}, {1, {100, 0}}}},
        TimingCase{"jump_to", [](Node& n) { n.setPosition(kOdd); },
                   [] { return JumpTo::create(1, {100.7f, 0.3f}, 50, 1); }, pos,
                   {{0.5f, {50.4f, 50.3f}}, {1, {100.7f, 0.3f}}}},
        TimingCase{"bezier_by", [](Node& n) { n.setPosition(10, 10); },
                   [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); }, pos,
                   {{0.5f, {60, 85}}, {1, {110, 10}}}},
        TimingCase{"bezier_to", [](Node& n) { n.setPosition(kOdd); },
                   [] { return BezierTo::create(1, {{0, 100}, {100, 100}, {100.7f, 0.3f}}); }, pos,
                   {{0.5f, {50.1f, 75.075f}}, {1, {100.7f, 0.3f}}}},
        TimingCase{"blink_then_own_visibility", nullptr, [] { return Blink::create(1, 2); }, visible,
                   {{0.1f, {0}}, {0.3f, {1}}, {0.6f, {0}}, {0.8f, {1}}, {1, {1}}}},
        TimingCase{"blink_keeps_a_hidden_node_hidden", [](Node& n) { n.setVisible(false); },
                   [] { return Blink::create(1, 2); }, visible, {{0.3f, {1}}, {1, {0}}}},
        TimingCase{"zero_duration_ends_in_its_first_frame", nullptr, [] { return MoveTo::create(0, {7, 8}); },
                   pos, {{0.01f, {7, 8}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four frames make 0.4 s and leave the action running. The fifth reaches 0.5 s, and within that
// same frame the node lands on 100 and the action is removed.
TEST_F(ActionFixture, AnActionEndsInTheFrameItsDurationIsReached) {
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    frames(4, 0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 100);
}

// Each relative action adds only its own change per frame, so two moves, two turns and an outside
// setPosition all add up: x is 100 + 1000, y is 10, and the rotation is 90 - 30 = 60. An action
// that wrote start plus progress would wipe out the outside move. The eleventh frame takes the
// clock past 1 s.
TEST_F(ActionFixture, RelativeActionsAddToWhateverElseMovesTheNode) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 10}));
    node->runAction(RotateBy::create(1, 90));
    node->runAction(RotateBy::create(1, -30));
    frames(5, 0.1f);
    node->setPosition(node->getPosition() + Vec2(1000, 0));  // the game moves it too
    frames(6, 0.1f);
    EXPECT_VEC2_NEAR(node->getPosition(), 1100, 10, 1e-3);
    EXPECT_NEAR(node->getRotation(), 60, 1e-3);
}

// The hide is due at 0, the show at 0.1, the toggles at 0.2 and 0.3, and the place right after the
// last toggle. With frames of 0.05 s, the changes are therefore seen in frames 1, 2, 4 and 6.
TEST_F(ActionFixture, InstantActionsApplyInTheirFrame) {
    std::vector<bool> seen;
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(),
                                      DelayTime::create(0.1f), ToggleVisibility::create(),
                                      DelayTime::create(0.1f), ToggleVisibility::create(),
                                      Place::create({5, 6})}));
    for (int i = 0; i < 6; ++i) {
        h.step(0.05f);
        seen.push_back(node->isVisible());
    }
    // A point in time that a frame reaches exactly belongs to that frame.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false, true}));
    // The tolerance is zero because Place sets the position outright, with nothing interpolated.
    EXPECT_VEC2_NEAR(node->getPosition(), 5, 6, 0);
}

// One relative action, or a composite of them. Its parts must all be reversible, or the test stops
// at the null check.
struct ReverseCase {
    const char* name;
    std::function<FiniteTimeActionPtr()> make;
    friend void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }
};

class ReverseTest : public ActionFixture, public ::testing::WithParamInterface<ReverseCase> {};

// The start values differ from a new node's, so a reverse that went back to defaults instead of
// undoing the change would fail. The 5 s of frames are more than any case needs, the longest pair
// taking 2 s.
TEST_P(ReverseTest, ActionThenItsReverseComesBackToTheStart) {
    node->setPosition(10, 20);
    node->setScale(2);
    node->setRotation(15);
    node->setColor({100, 120, 140});
    auto a = GetParam().make();
    auto back = a->reverse();
    // Stops here on a null reverse, which the next line would dereference.
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->getDuration(), a->getDuration());
    // Running both in one sequence makes the reverse start from wherever the action really ended.
    node->runAction(Sequence::create({a, back}));
    frames(50, 0.1f);
    EXPECT_EQ(running(), 0u);
    EXPECT_VEC2_NEAR(node->getPosition(), 10, 20, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
    EXPECT_NEAR(node->getRotation(), 15, 1e-3);
    EXPECT_EQ(node->getColor(), Color3B(100, 120, 140));
}

// The tint case stays within a byte on purpose of the check: 100 + 50, 120 - 60 and 140 + 70 are
// never clamped, and a clamped channel would not come back to its start. The scale case takes x
// from 2 to 3 and y from 2 to 1, so its reverse needs the factors 1 / 1.5 and 1 / 0.5.
INSTANTIATE_TEST_SUITE_P(
    Actions, ReverseTest,
    ::testing::Values(
        ReverseCase{"move_by", [] { return MoveBy::create(1, {30, -40}); }},
        ReverseCase{"jump_by", [] { return JumpBy::create(1, {30, 0}, 20, 3); }},
        ReverseCase{"bezier_by", [] { return BezierBy::create(1, {{0, 50}, {40, 60}, {70, -10}}); }},
        ReverseCase{"scale_by", [] { return ScaleBy::create(0.7f, 1.5f, 0.5f); }},
        ReverseCase{"rotate_by", [] { return RotateBy::create(0.4f, 200); }},
        ReverseCase{"tint_by", [] { return TintBy::create(0.5f, 50, -60, 70); }},
        ReverseCase{"sequence",
                    [] {
                        // The delay must have a reverse as well, since one child without any
                        // leaves the whole sequence without one.
                        return Sequence::create({MoveBy::create(0.3f, {10, 0}), RotateBy::create(0.2f, 45),
                                                 DelayTime::create(0.1f)});
                    }},
        ReverseCase{"spawn", [] { return Spawn::create({MoveBy::create(0.3f, {10, 5}), ScaleBy::create(0.6f, 3)}); }},
        ReverseCase{"repeat", [] { return Repeat::create(MoveBy::create(0.25f, {4, 4}), 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An absolute action knows its end but not where the node started, so there is nothing to go back
// to. The same null comes from a sequence with one such child, and from a scale by 0, whose
// undoing factor would be 1 / 0.
TEST(ActionReverse, AbsoluteActionsHaveNone) {
    EXPECT_FALSE(MoveTo::create(1, {1, 1})->reverse());
    EXPECT_FALSE(JumpTo::create(1, {1, 1}, 5, 1)->reverse());
    EXPECT_FALSE(BezierTo::create(1, {})->reverse());
    EXPECT_FALSE(Sequence::create({MoveBy::create(1, {1, 0}), MoveTo::create(1, {0, 0})})->reverse());
    EXPECT_FALSE(ScaleBy::create(1, 0)->reverse());
}

// The clone is taken at 0.6 s, while the original is in its second move, and must still start from
// the beginning. In its own 0.8 s it finishes the first move and does 0.3 of 0.5 s of the second,
// hence (100, 60). The original has had 1.4 s by then and is done.
TEST_F(ActionFixture, AClonePlaysOnAnotherNodeOnItsOwn) {
    auto other = Node::create();
    scene->addChild(other);
    auto seq = Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})});
    node->runAction(seq);
    frames(3, 0.2f);
    other->runAction(seq->clone());
    frames(4, 0.2f);
    EXPECT_VEC2_NEAR(node->getPosition(), 100, 100, 1e-3);
    EXPECT_VEC2_NEAR(other->getPosition(), 100, 60, 1e-3);
}

}  // namespace
