// Which touches of the tap, drag and bar steps reach the control under the hole, and which
// gestures count.
#include "StepLayerFixture.h"

#include "guide/ClickGuideLayer.h"
#include "guide/ShowButGuideDialog.h"

namespace {

using engine::Vec2;

// Sends presses at measured distances from a step's aim and compares two results: whether a probe
// control lying under the aim got the press, and whether the step accepted the gesture. The two
// can differ, since a press may pass through while its release spoils the gesture. Tables of cases
// share one test, so the loops clear the window list, reset probePressed, and remove the probe and
// the guide's step before the next row.
struct TapCase {
    const char* what;
    Vec2 down, up;
    bool cover;
    bool reached, tapped;
};

class TapTouches : public StepLayerFixture {};

TEST_F(TapTouches, OnlyPressesInsideTheBoxPassAndOnlyShortTapsInsideCount) {
    const Vec2 aim{400, 300};
    // The size is 80, yet the press box is narrower than half of that on either side: 29 from the
    // aim passes, 30 does not. The release may be 10 from the press but not 10.5; in that row the
    // control has had its press while the step goes on waiting for a tap.
    const TapCase cases[] = {
        {"29 right of the aim", {429, 300}, {429, 300}, true, true, true},
        {"30 right of the aim", {430, 300}, {430, 300}, true, false, false},
        {"released 10 away", {400, 300}, {410, 300}, true, true, true},
        {"released 10.5 away", {400, 300}, {410.5f, 300}, true, true, false},
        {"pressed outside, released inside", {432, 300}, {425, 300}, true, false, false},
        {"no mask, pressed outside", {440, 300}, {440, 300}, false, false, false},
        {"no mask, pressed inside", {400, 300}, {400, 300}, false, true, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        g().WinINN.clear();
        json step{{"type", "CLICK"}, {"place", {aim.x, aim.y}}, {"size", {80, 80}}, {"mark", 1}};
        // The mask is there unless the step says otherwise. Without it the box still decides: a
        // press 40 away reaches nothing.
        if (!c.cover) step["cover"] = false;
        put(step);
        ASSERT_NE(gesture(), nullptr);
        EXPECT_EQ(harness->find("ClickGuideLayer/mask") != nullptr, c.cover);
        EXPECT_NE(harness->find("ClickGuideLayer/circle"), nullptr);
        EXPECT_NE(harness->find("ClickGuideLayer/hand"), nullptr);
        probePressed = false;
        probeAt(aim);
        press(c.down, c.up);
        EXPECT_EQ(probePressed, c.reached);
        EXPECT_EQ(gesture()->waiting(), c.tapped);
        // An accepted tap hides the layer but keeps it in the tree, waiting for its report.
        EXPECT_EQ(gesture()->isVisible(), !c.tapped);
        probe->removeFromParent();
        g().skipGuide();
    }
}

TEST_F(TapTouches, AWaitingStepBlocksEveryTouch) {
    put({{"type", "CLICK"}, {"place", {400, 300}}, {"size", {80, 80}}, {"mark", 1}});
    probeAt({400, 300});
    press({400, 300}, {400, 300});
    ASSERT_TRUE(gesture()->waiting());
    // The first press did reach the probe, so the flag has to be cleared before the second.
    probePressed = false;
    press({400, 300}, {400, 300});
    EXPECT_FALSE(probePressed) << "the wait blocker takes the touch";
    ASSERT_NE(harness->find("ClickGuideLayer/wait_blocker"), nullptr);
}

TEST_F(TapTouches, TheHandIsMirroredLowOrFarRight) {
    // Either a low aim or one far to the right flips the hand on both axes at once: at (400, 48)
    // it moves to the left of the aim as well as above it. The rows place the limits between 48
    // and 100 in height and between 1070 and 1083 in x.
    const struct {
        Vec2 aim;
        bool mirrored;
    } cases[] = {{{400, 48}, true}, {{1083, 400}, true}, {{400, 100}, false}, {{1070, 400}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.aim.x) + "," + std::to_string(c.aim.y));
        g().WinINN.clear();
        put({{"type", "CLICK"}, {"place", {c.aim.x, c.aim.y}}, {"size", {80, 80}}, {"mark", 1}});
        auto* hand = harness->find("ClickGuideLayer/hand");
        ASSERT_NE(hand, nullptr);
        const Vec2 at = hand->getPosition();
        EXPECT_EQ(at.x < c.aim.x, c.mirrored);
        EXPECT_EQ(at.y > c.aim.y, c.mirrored);
        g().skipGuide();
    }
}

TEST_F(TapTouches, AGiftButtonNotPlacedYetShowsNothingUntilTheNextWindowChange) {
    // The place is a key into GiftBagCP here, not a pair of numbers. While the key has no position
    // the step stays unshown.
    put({{"type", "CLICK"}, {"place", "GRADE_GIFT_CP"}, {"size", {80, 80}}, {"mark", 1}}, WinID::GKMap);
    EXPECT_EQ(layer(), nullptr);
    GiftBagCP["GRADE_GIFT_CP"] = {820, 700};
    // Push and pop leave the map on top again, and the change makes the guide look up the position
    // anew.
    g().pushWin(WinID::MainTask);
    g().popWin(WinID::MainTask);
    auto* click = dynamic_cast<ClickGuideLayer*>(layer());
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->aim().x, 820);
    EXPECT_FLOAT_EQ(click->aim().y, 700);
}

struct DragCase {
    const char* what;
    Vec2 down, up;
    bool reached, counted;
};

class DragTouches : public StepLayerFixture {};

TEST_F(DragTouches, ADragCountsFromTheFirstBoxIntoTheSecond) {
    // The ends of the path decide. The third row lets go at x 741, 41 beyond the second centre,
    // and misses although half the size is 50.
    const DragCase cases[] = {
        {"a long path from box 1 into box 2", {300, 400}, {700, 400}, true, true},
        {"pressed elsewhere, released in box 2", {200, 400}, {700, 400}, false, false},
        {"pressed in box 1, released past box 2", {300, 400}, {741, 400}, true, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        g().WinINN.clear();
        put({{"type", "DRAG"}, {"place", {{300, 400}, {700, 400}}}, {"size", {100, 100}}, {"mark", 1}},
            WinID::HeroLineup);
        ASSERT_NE(gesture(), nullptr);
        EXPECT_NE(harness->find("DragGuideLayer/mask"), nullptr);
        probePressed = false;
        // The probe lies under the first box, so reached speaks of the press alone.
        probeAt({300, 400});
        harness->touchDown(c.down);
        // Round about, far from both boxes, before coming back.
        for (Vec2 p : {Vec2{500, 700}, Vec2{900, 100}, Vec2{600, 380}}) harness->touchMove(p);
        harness->touchUp(c.up);
        EXPECT_EQ(probePressed, c.reached);
        EXPECT_EQ(gesture()->waiting(), c.counted);
        probe->removeFromParent();
        g().skipGuide();
    }
}

class BarTouches : public StepLayerFixture {};

TEST_F(BarTouches, TheToggleGetsPressesWithin40AndATapThereEndsTheStep) {
    // Two limits hold together: the release must be within 40 of the aim and within 10 of the
    // press, both inclusive. From 31 to 41 is a move of 10 but ends too far out; from 0 to 11
    // stays near the aim but moves too much.
    const struct {
        const char* what;
        Vec2 down, up;  // from the aim
        bool reached, ended;
    } cases[] = {
        {"pressed 40 away", {0, 40}, {0, 40}, true, true},
        {"pressed 41 away", {0, 41}, {0, 41}, false, false},
        {"released 40 away, 10 from the press", {0, 30}, {0, 40}, true, true},
        {"released 41 away", {0, 31}, {0, 41}, true, false},
        {"released 11 from the press", {0, 0}, {0, 11}, true, false},
    };
    gameData.IS_XBUT = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g().WinINN.clear();
        put({{"type", "ShowBut"}}, WinID::MainCity);
        auto* bar = dynamic_cast<ShowButGuideDialog*>(layer());
        ASSERT_NE(bar, nullptr);
        // Copied before the press, because a press that counts ends the step and may take the
        // layer with it.
        const Vec2 aim = bar->aim();
        EXPECT_NE(harness->find("ShowButGuideDialog/mask"), nullptr);
        probePressed = false;
        probeAt(aim);
        press(aim + c.down, aim + c.up);
        EXPECT_EQ(probePressed, c.reached);
        EXPECT_EQ(ended(), c.ended);
        probe->removeFromParent();
        g().skipGuide();
    }
}

}  // namespace
