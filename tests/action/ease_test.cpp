// The easing curves (exact endpoints, known inner points) and the ease actions around them.
#include <functional>
#include <ostream>
#include <string>

#include "ActionFixture.h"
#include "engine/action/Ease.h"

using namespace engine;

namespace {

// Tests the easing maths first and then the action classes built on it. The curve table holds
// ease() to fixed numbers at five times. The wrapper table takes ease() itself as the yardstick,
// so its rows show whether an action class carries the right kind and parameter, not whether the
// curve is right. Both tables feed GoogleTest's parameterised suites, and a row's name ends up in
// the test name. The plain tests after them cover an eased sequence, curves that leave the range 0
// to 1, and a null inner action.
struct CurveCase {
    const char* name;
    EaseKind kind;
    float param;
    float at25, at50, at75;
    // GoogleTest finds this friend by argument lookup and prints the row's name on a failure;
    // without it the struct would show up as raw bytes.
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, EndsExactlyAndPassesItsPoints) {
    const auto& c = GetParam();
    // Both ends are compared exactly, because a bare formula can miss them: the exponential-in
    // points follow 2^(10(t-1)), which at 0 gives about 0.00098 rather than 0.
    EXPECT_EQ(ease(c.kind, 0, c.param), 0.0f);
    EXPECT_EQ(ease(c.kind, 1, c.param), 1.0f);
    EXPECT_NEAR(ease(c.kind, 0.25f, c.param), c.at25, 1e-5);
    EXPECT_NEAR(ease(c.kind, 0.5f, c.param), c.at50, 1e-5);
    EXPECT_NEAR(ease(c.kind, 0.75f, c.param), c.at75, 1e-5);
}

// The inner points can be worked out by hand. In with rate 2 is t^2, so 0.25 gives 0.0625; Out is
// t^(1/2), so 0.25 gives 0.5; InOut runs In at double speed and half height, 0.5 * 0.5^2 = 0.125.
// Row names must be unique and free of dots, hence 0_45 for a period of 0.45.
INSTANTIATE_TEST_SUITE_P(
    Ease, CurveTest,
    ::testing::Values(
        CurveCase{"in_rate_2", EaseKind::In, 2, 0.0625f, 0.25f, 0.5625f},
        CurveCase{"out_rate_2", EaseKind::Out, 2, 0.5f, 0.7071068f, 0.8660254f},
        CurveCase{"in_out_rate_2", EaseKind::InOut, 2, 0.125f, 0.5f, 0.875f},
        CurveCase{"in_out_rate_3", EaseKind::InOut, 3, 0.0625f, 0.5f, 0.9375f},
        CurveCase{"exponential_in", EaseKind::ExponentialIn, 0, 0.005524272f, 0.03125f, 0.1767767f},
        CurveCase{"exponential_out", EaseKind::ExponentialOut, 0, 0.8232233f, 0.96875f, 0.9944757f},
        CurveCase{"exponential_in_out", EaseKind::ExponentialInOut, 0, 0.015625f, 0.5f, 0.984375f},
        CurveCase{"sine_in", EaseKind::SineIn, 0, 0.07612047f, 0.2928932f, 0.6173166f},
        CurveCase{"sine_out", EaseKind::SineOut, 0, 0.3826834f, 0.7071068f, 0.9238795f},
        CurveCase{"sine_in_out", EaseKind::SineInOut, 0, 0.1464466f, 0.5f, 0.8535534f},
        CurveCase{"back_in", EaseKind::BackIn, 0, -0.06413656f, -0.0876975f, 0.1825903f},
        CurveCase{"back_out", EaseKind::BackOut, 0, 0.8174097f, 1.0876975f, 1.0641366f},
        CurveCase{"back_in_out", EaseKind::BackInOut, 0, -0.09968184f, 0.5f, 1.0996818f},
        CurveCase{"elastic_in", EaseKind::ElasticIn, 0.3f, -0.005524272f, -0.015625f, 0.08838835f},
        CurveCase{"elastic_out", EaseKind::ElasticOut, 0.3f, 0.9116117f, 1.015625f, 1.005524f},
        CurveCase{"elastic_in_out", EaseKind::ElasticInOut, 0.3f, -0.0078125f, 0.5f, 1.007812f},
        CurveCase{"elastic_out_period_0_45", EaseKind::ElasticOut, 0.45f, 1.166116f, 0.9760611f, 1.002762f},
        CurveCase{"elastic_without_a_period_takes_0_3", EaseKind::ElasticOut, 0, 0.9116117f, 1.015625f, 1.005524f},
        CurveCase{"bounce_in", EaseKind::BounceIn, 0, 0.02734375f, 0.234375f, 0.5273438f},
        CurveCase{"bounce_out", EaseKind::BounceOut, 0, 0.4726562f, 0.765625f, 0.9726562f},
        CurveCase{"bounce_in_out", EaseKind::BounceInOut, 0, 0.1171875f, 0.5f, 0.8828125f}),
    [](const auto& info) { return std::string(info.param.name); });

// Every ease action, to check it is wired to its own curve and keeps its parameter.
struct WrapperCase {
    const char* name;
    // Builds a fresh ease around the action it is given, so each test can choose its own inner
    // action.
    std::function<FiniteTimeActionPtr(FiniteTimeActionPtr)> wrap;
    EaseKind kind;
    // The parameter the finished action must report, which need not be passed in: elastic_in gives
    // create() no period and still expects 0.3.
    float param;
    friend void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside the fixture's own.
class EaseActionTest : public ActionFixture, public ::testing::WithParamInterface<WrapperCase> {};

// The start of 0.1 makes the distance 100.6, not 100.7, so a move that forgot its start would
// show. For ease_in_out with rate 2, time 0.3 eases to 0.5 * 0.6^2 = 0.18 and x to about 18.21.
TEST_P(EaseActionTest, MovesAlongItsCurveAndEndsOnTheTarget) {
    const auto& c = GetParam();
    node->setPosition(0.1f, 0);
    auto a = c.wrap(MoveTo::create(1, {100.7f, 0}));
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->getDuration(), 1);
    node->runAction(a);
    h.step(0.3f);
    EXPECT_NEAR(node->getPositionX(), 0.1f + 100.6f * ease(c.kind, 0.3f, c.param), 1e-3);
    h.step(0.7f);
    // The two steps add up to the full second, and the end has to be the target itself, not a
    // float a rounding step away.
    EXPECT_EQ(node->getPositionX(), 100.7f);
    EXPECT_EQ(running(), 0u);
}

TEST_P(EaseActionTest, ReversesIntoItsMirrorCurve) {
    const auto& c = GetParam();
    // The cast gives null unless the reversed action is still an ease, so the kind and parameter
    // are read only after the assert.
    auto back = std::dynamic_pointer_cast<ActionEase>(c.wrap(MoveBy::create(1, {10, 0}))->reverse());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getKind(), reversedEase(c.kind));
    EXPECT_EQ(back->getParam(), c.param);
    auto clone = std::dynamic_pointer_cast<ActionEase>(c.wrap(MoveBy::create(1, {10, 0}))->clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getKind(), c.kind);
    EXPECT_EQ(clone->getParam(), c.param);
}

INSTANTIATE_TEST_SUITE_P(
    Ease, EaseActionTest,
    ::testing::Values(
        WrapperCase{"ease_in", [](auto a) { return EaseIn::create(a, 2.5f); }, EaseKind::In, 2.5f},
        WrapperCase{"ease_out", [](auto a) { return EaseOut::create(a, 3); }, EaseKind::Out, 3},
        WrapperCase{"ease_in_out", [](auto a) { return EaseInOut::create(a, 2); }, EaseKind::InOut, 2},
        WrapperCase{"exponential_in", [](auto a) { return EaseExponentialIn::create(a); }, EaseKind::ExponentialIn, 0},
        WrapperCase{"exponential_out", [](auto a) { return EaseExponentialOut::create(a); }, EaseKind::ExponentialOut, 0},
        WrapperCase{"exponential_in_out", [](auto a) { return EaseExponentialInOut::create(a); },
                    EaseKind::ExponentialInOut, 0},
        WrapperCase{"sine_in", [](auto a) { return EaseSineIn::create(a); }, EaseKind::SineIn, 0},
        WrapperCase{"sine_out", [](auto a) { return EaseSineOut::create(a); }, EaseKind::SineOut, 0},
        WrapperCase{"sine_in_out", [](auto a) { return EaseSineInOut::create(a); }, EaseKind::SineInOut, 0},
        WrapperCase{"back_in", [](auto a) { return EaseBackIn::create(a); }, EaseKind::BackIn, 0},
        WrapperCase{"back_out", [](auto a) { return EaseBackOut::create(a); }, EaseKind::BackOut, 0},
        WrapperCase{"back_in_out", [](auto a) { return EaseBackInOut::create(a); }, EaseKind::BackInOut, 0},
        WrapperCase{"elastic_in", [](auto a) { return EaseElasticIn::create(a); }, EaseKind::ElasticIn, 0.3f},
        WrapperCase{"elastic_out_with_period", [](auto a) { return EaseElasticOut::create(a, 0.45f); },
                    EaseKind::ElasticOut, 0.45f},
        WrapperCase{"elastic_in_out", [](auto a) { return EaseElasticInOut::create(a); }, EaseKind::ElasticInOut, 0.3f},
        WrapperCase{"bounce_in", [](auto a) { return EaseBounceIn::create(a); }, EaseKind::BounceIn, 0},
        WrapperCase{"bounce_out", [](auto a) { return EaseBounceOut::create(a); }, EaseKind::BounceOut, 0},
        WrapperCase{"bounce_in_out", [](auto a) { return EaseBounceInOut::create(a); }, EaseKind::BounceInOut, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The ease bends the time of the sequence as a whole, not of each move: its inner second is split
// at 0.5, where the callback sits between the moves.
TEST_F(ActionFixture, AnEasedSequenceSplitsTheEasedTime) {
    int calls = 0;
    node->runAction(EaseIn::create(Sequence::create({MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }),
                                                     MoveBy::create(0.5f, {0, 100})}),
                                   2));
    h.step(0.5f);  // eased to 0.25 of the time: half way through the first move
    EXPECT_VEC2_NEAR(node->getPosition(), 50, 0, 1e-3);
    EXPECT_EQ(calls, 0);
    h.step(0.25f);  // eased to 0.5625
    // 0.5625 is past the split, so the first move is complete, the callback has run once, and the
    // second move is 0.0625 / 0.5 = 0.125 of the way, y 12.5.
    EXPECT_VEC2_NEAR(node->getPosition(), 100, 12.5f, 1e-3);
    EXPECT_EQ(calls, 1);
    h.step(0.25f);
    EXPECT_VEC2_NEAR(node->getPosition(), 100, 100, 1e-3);
    EXPECT_EQ(calls, 1);
}

// At 0.25 BackIn stands at about -0.064, which puts the fading opacity near 271; at 0.5 BackOut
// stands at about 1.088, which puts red near 277. Stored in a byte unclamped, these would wrap to
// 15 and 21.
TEST_F(ActionFixture, OvershootingEasesHoldOpacityAndColourToTheirRange) {
    node->setColor({0, 0, 0});
    node->runAction(EaseBackIn::create(FadeOut::create(1)));  // starts by going above 255
    node->runAction(EaseBackOut::create(TintTo::create(1, 255, 0, 0)));  // goes beyond 255 red
    h.step(0.25f);
    EXPECT_EQ(node->getOpacity(), 255);
    h.step(0.25f);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
    h.step(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
}

// Covers the three shapes of create(): the action alone, with a rate, and with a period left to
// its default. Each gives an empty pointer for a null action, so callers can test the result
// before running it.
TEST(EaseCreate, WithoutAnInnerActionThereIsNoEase) {
    EXPECT_FALSE(EaseSineOut::create(nullptr));
    EXPECT_FALSE(EaseIn::create(nullptr, 2));
    EXPECT_FALSE(EaseElasticOut::create(nullptr));
}

}  // namespace
