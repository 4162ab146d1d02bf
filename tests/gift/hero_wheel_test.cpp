// The first top-up's hero wheel on the virtual clock: how many steps a spin takes and when the
// hero dialog comes, the next spin's start, the latch from tap to landing, the hero card's
// `dialog`, closing mid-spin, a prize on no frame, a refusal, and a wheel of fewer heroes.
#include "gift/GiftFixture.h"

#include "ui/gift/HeroRotateLayer.h"

namespace {

// Ids follow the list order, so frame i holds hero 3000 + i and a test picks the landing frame
// through the prize's id. The default of 12 fills the wheel; a shorter list leaves its last frames
// without a hero.
json wheelReply(int heroes = 12) {
    json list = json::array();
    for (int i = 1; i <= heroes; ++i)
        list.push_back({{"info", {{"id", 3000 + i}, {"image", 100 + i}, {"name", "将" + std::to_string(i)}, {"type", 1}, {"star", 5}}}});
    return {{"status", 1}, {"hero", list}};
}

// Image and name stay the same whatever the id, so the landing depends on `generalid` alone. It is
// text because the server's replies are set as text; the landing test parses it back.
std::string actionReply(const json& generalid) {
    return json{{"status", 1}, {"getvalue", {{"generalid", generalid}, {"image", 109}, {"name", "张飞"}}}}.dump();
}

class HeroWheelTest : public GiftFixture {
protected:
    // The half second lets the opening pass before a test taps. The wheel is kept in the fixture
    // so that a test can read its counters after the tap.
    std::shared_ptr<HeroRotateLayer> open(int heroes = 12) {
        wheel = HeroRotateLayer::create(wheelReply(heroes));
        wheel->setTag(HeroWheel::kTag);
        add(wheel, 10);
        harness->run(0.5f, 1.0f / 30);
        return wheel;
    }
    // The start tapped and its reply in.
    void spin() {
        // A failed ASSERT here leaves just this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(harness->tap("HeroRotateLayer/start_btn"));
        settle();
    }
    bool gained() const { return node("GainHeroDialog") != nullptr; }
    void touchFrame(int i) { harness->tap(centre("HeroRotateLayer/frame_" + std::to_string(i))); }
    std::shared_ptr<HeroRotateLayer> wheel;
};

// `steps` counts from a fresh wheel, which stands on frame 1.
struct Landing {
    int frame;
    int steps;
};

class HeroWheelLanding : public HeroWheelTest, public ::testing::WithParamInterface<Landing> {};

// A spin makes one full turn of 12 steps and then d more to the prize. From frame 1, frame 2 needs
// d = 1, so 13 steps and the landing at 1.4 s. Frame 1 itself needs d = 12, a second full turn: 24
// steps and 2.5 s.
TEST_P(HeroWheelLanding, FirstSpinStepsAndTheDialogAtThirteenPlusD) {
    const Landing& c = GetParam();
    open();
    bool landed = false;
    // Called directly, without the server, so the clock starts exactly at this line and no request
    // time blurs the landing.
    wheel->animation(json::parse(actionReply(3000 + c.frame)), [&landed] { landed = true; });
    const int d = c.steps - 12;
    const float at = (13 + d) * 0.1f;
    // Stops 0.03 s short of the landing: the steps are complete by then but the callback is still
    // due. The next run of 0.06 s crosses that moment, and steps of 0.01 s are fine enough to tell
    // the two sides apart.
    harness->run(at - 0.03f, 0.01f);
    EXPECT_FALSE(landed);
    EXPECT_EQ(wheel->stepsTaken(), c.steps);
    harness->run(0.06f, 0.01f);
    EXPECT_TRUE(landed);
    EXPECT_EQ(wheel->litFrame(), c.frame);
    EXPECT_EQ(wheel->start_pos, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Frames, HeroWheelLanding,
                         ::testing::Values(Landing{1, 24}, Landing{12, 23}, Landing{11, 22}, Landing{2, 13}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

TEST_F(HeroWheelTest, ASpinFetchesTheRecordLandsThenShowsTheHeroAndTheNextStartsFromThere) {
    server->setReply("first_recharge", "action", actionReply(3005));
    open();
    spin();
    // The hero's record is asked for as soon as the reply is in, while the dialog has to wait for
    // the landing.
    EXPECT_EQ(keys(), std::vector<std::string>{"hero_info"});
    EXPECT_FALSE(gained());
    // Frame 5 from frame 1 is 12 + 4 steps, so the dialog is due at 1.7 s, inside this run.
    harness->run(2.0f, 1.0f / 30);
    ASSERT_TRUE(gained());
    EXPECT_EQ(node("GainHeroDialog")->getLocalZOrder(), HeroRotateLayer::kGainZ);
    EXPECT_EQ(wheel->start_pos, 5);
    node("GainHeroDialog")->removeFromParent();

    server->setReply("first_recharge", "action", actionReply(3004));
    spin();
    harness->step(0.01f);
    EXPECT_EQ(wheel->litFrame(), 6) << "the second spin steps on from frame 5";
    harness->run(3.0f, 1.0f / 30);
    // From frame 5 to frame 4 is 11 frames on, so 12 + 11 steps; the count starts again with each
    // spin.
    EXPECT_EQ(wheel->stepsTaken(), 23);
    EXPECT_EQ(wheel->start_pos, 4);
}

// The prize is on the starting frame, the longest spin at 2.5 s, so the wheel is sure to be
// turning still when the third tap comes after half a second.
TEST_F(HeroWheelTest, TapsDuringASpinSendNothing) {
    server->setReply("first_recharge", "action", actionReply(3001));
    open();
    ASSERT_TRUE(harness->tap("HeroRotateLayer/start_btn"));
    ASSERT_TRUE(harness->tap("HeroRotateLayer/start_btn"));  // while the request is out
    settle();
    harness->run(0.5f, 1.0f / 30);
    ASSERT_TRUE(wheel->spinning());
    ASSERT_TRUE(harness->tap("HeroRotateLayer/start_btn"));  // while it turns
    settle();
    EXPECT_EQ(sent("first_recharge", "action"), 1u);
    harness->run(3.0f, 1.0f / 30);
    EXPECT_FALSE(wheel->spinning());
    ASSERT_NE(node("GainHeroDialog"), nullptr);
    node("GainHeroDialog")->removeFromParent();
    spin();
    EXPECT_EQ(sent("first_recharge", "action"), 2u) << "free again once landed";
}

// Frame 1 would land 2.5 s after the reply. The 4 s run after the close goes well past that, so a
// landing left pending would show its dialog here.
TEST_F(HeroWheelTest, ClosingMidSpinShowsNoDialog) {
    server->setReply("first_recharge", "action", actionReply(3001));
    open();
    spin();
    harness->run(0.5f, 1.0f / 30);
    ASSERT_TRUE(harness->tap("HeroRotateLayer/close"));
    harness->run(4.0f, 1.0f / 30);
    EXPECT_EQ(node("HeroRotateLayer"), nullptr);
    EXPECT_FALSE(gained());
}

TEST_F(HeroWheelTest, APrizeOnNoFrameTurnsOnceAndStillShowsTheHero) {
    server->setReply("first_recharge", "action", actionReply(9999));
    open();
    // Moved off the default 1, so that ending on 4 shows the wheel came back to where it stood and
    // was not reset.
    wheel->start_pos = 4;
    spin();
    harness->run(2.0f, 1.0f / 30);
    EXPECT_EQ(wheel->stepsTaken(), 12);
    EXPECT_EQ(wheel->litFrame(), 4);
    EXPECT_EQ(wheel->start_pos, 4);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_TRUE(gained());
}

struct SpinRefused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    std::string hint;  // "-": no hint of this screen; empty: the general failure text
};

class HeroWheelRefused : public HeroWheelTest, public ::testing::WithParamInterface<SpinRefused> {};

// A refusal must leave the wheel unturned and also release the latch. The second spin checks the
// latter: it gets through to the server just when the first has let go, which makes the count 2.
TEST_P(HeroWheelRefused, TheWheelStaysAndTheStartIsFree) {
    const SpinRefused& c = GetParam();
    answer("first_recharge", "action", c.reply, c.fault);
    open();
    spin();
    if (c.hint != "-") {
        EXPECT_EQ(hint(), c.hint.empty() ? STRING.text("undefined_error") : c.hint);
    }
    // Time enough for about ten steps, had the refused reply started a turn.
    harness->run(1.0f, 1.0f / 30);
    EXPECT_EQ(wheel->stepsTaken(), 0);
    EXPECT_EQ(wheel->start_pos, 1);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_TRUE(keys().empty());
    spin();
    EXPECT_EQ(sent("first_recharge", "action"), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HeroWheelRefused,
    ::testing::Values(SpinRefused{"Msg", R"({"status":0,"msg":"您还未首充"})", standin::Fault::None, "您还未首充"},
                      SpinRefused{"NoMsg", R"({"status":-2})", standin::Fault::None, ""},
                      SpinRefused{"Unreadable", "", standin::Fault::NotJson, "-"},
                      SpinRefused{"TransportFailure", "", standin::Fault::HttpError, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroWheelTest, TheCardMarksTheWheelSoAFrameOpensNoSecondCard) {
    // With the router live the card really opens, which the test needs in order to close it again
    // and see `dialog` fall back to false.
    router->live = true;
    open();
    touchFrame(3);
    ASSERT_NE(node("LookHeroInfo"), nullptr);
    EXPECT_TRUE(wheel->dialog);
    ASSERT_EQ(router->calls.size(), 1u);
    EXPECT_EQ(jsonInt(router->calls[0].second, "id"), 3003);
    // The card is still open, so the count of calls stays at 1; the same tap after the close
    // brings it to 2.
    touchFrame(5);
    EXPECT_EQ(router->calls.size(), 1u);
    ASSERT_TRUE(harness->tap("LookHeroInfo/close"));
    harness->run(1.0f, 1.0f / 30);
    EXPECT_FALSE(wheel->dialog);
    touchFrame(5);
    EXPECT_EQ(router->calls.size(), 2u);
}

TEST_F(HeroWheelTest, FramesWithoutAHeroAreEmptyAndInert) {
    // Ten heroes leave frames 11 and 12 empty, so 10 and 11 are the two sides of the edge.
    open(10);
    EXPECT_TRUE(shown("HeroRotateLayer/hero_10"));
    EXPECT_FALSE(shown("HeroRotateLayer/hero_11"));
    EXPECT_FALSE(shown("HeroRotateLayer/hero_12"));
    touchFrame(12);
    EXPECT_TRUE(router->calls.empty());
    // Shows that a tap on a filled frame does get through, so the silence of frame 12 comes from
    // its missing hero.
    touchFrame(10);
    EXPECT_EQ(keys(), std::vector<std::string>{"look_hero_info"});
}

}  // namespace
