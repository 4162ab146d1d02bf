// The home city: scrolling on the injected whole-second clock, taps by building, the redraw on a
// new record, the registration-day notice and what entering and leaving the scene hold.
#include <cmath>
#include "common/GuideSteps.h"

#include "commonData/HeroInfo.h"
#include "dialog/AttackNandiHintDialog.h"
#include "engine/input/EventDispatcher.h"
#include "map/CityFixture.h"

namespace {

// Release state of one drag. mapX is where the map stands when the finger lifts, and target is
// read only when glides is true, so the 0 in the other rows is filler.
struct GlideCase {
    const char* name;
    float startX, endX;
    long long startSecond, endSecond;
    float mapX;
    bool glides;
    float target;
};

class GlideRule : public ::testing::TestWithParam<GlideCase> {};

TEST_P(GlideRule, EndOfDrag) {
    const GlideCase& c = GetParam();
    auto g = city::glideAfterDrag(c.startX, c.endX, c.startSecond, c.endSecond, c.mapX);
    // Compared before the early return, so a glide that is expected but missing fails here instead
    // of ending the case quietly.
    ASSERT_EQ(g.has_value(), c.glides);
    if (!g) return;
    EXPECT_FLOAT_EQ(g->target, c.target);
    // Duration depends only on the distance left, at 300 points a second: from -500 to 0 takes
    // about 1.67 s. The 900-point drag in the last case follows the same rule, 1018 / 300 or about
    // 3.39 s.
    EXPECT_NEAR(g->seconds, std::fabs(c.target - c.mapX) / 300, 1e-4);
}

// Within one clock second, 6 points either way is enough to glide and 4 is not. The sign of the
// movement picks the end. Once the second has changed, even 500 points gives no glide.
INSTANTIATE_TEST_SUITE_P(
    City, GlideRule,
    ::testing::Values(GlideCase{"same_second_right_to_left_end", 600, 606, 7, 7, -500, true, 0},
                      GlideCase{"same_second_left_to_right_end", 600, 594, 7, 7, -500, true, city::kScrollLimit},
                      GlideCase{"same_second_under_5_points", 600, 604, 7, 7, -500, false, 0},
                      GlideCase{"across_a_second", 600, 100, 7, 8, -500, false, 0},
                      GlideCase{"fast_beyond_the_cap", 0, 900, 7, 7, -1018, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CityRules, StripFollowsMapAndSkinFollowsWeather) {
    EXPECT_FLOAT_EQ(city::stripX(0), 0);
    EXPECT_FLOAT_EQ(city::stripX(city::kScrollLimit), -357);
    EXPECT_FLOAT_EQ(city::clampMapX(50), 0);
    EXPECT_FLOAT_EQ(city::clampMapX(-5000), city::kScrollLimit);
    EXPECT_EQ(city::sheetFor(2), city::kFestiveSheet);
    EXPECT_EQ(city::sheetFor(1), city::kSheet);
}

using CityScroll = CityFixture;

float mapX(MainCityMapLayer* c) { return c->mapLayer()->getPosition().x; }

// The raw moves overshoot on purpose: 400 points right from x 0, then 2600 points left in total.
// The map has to stop at the limits during the move itself, before the release.
TEST_F(CityScroll, DragIsClampedAtBothEnds) {
    auto* c = showCity();
    harness->touchDown({600, 384});
    harness->touchMove({1000, 384});
    EXPECT_FLOAT_EQ(mapX(c), 0);
    ++second;  // no glide
    harness->touchUp({1000, 384});
    harness->touchDown({1100, 384});
    harness->touchMove({100, 384});
    harness->touchMove({-1500, 384});
    EXPECT_FLOAT_EQ(mapX(c), city::kScrollLimit);
    ++second;
    harness->touchUp({-1500, 384});
    harness->run(4);
    EXPECT_FLOAT_EQ(mapX(c), city::kScrollLimit);
    EXPECT_NEAR(c->strip()->getPosition().x, -357, 0.01);
}

// The map is released at -40. After one second at 300 points a second it should be near -340,
// which is why the first check only brackets it between the release point and the limit.
TEST_F(CityScroll, QuickDragInsideOneSecondGlidesToTheEnd) {
    auto* c = showCity();
    harness->touchDown({600, 384});
    harness->touchMove({560, 384});
    harness->touchUp({560, 384});
    harness->run(1);
    EXPECT_LT(mapX(c), -40);
    EXPECT_GT(mapX(c), city::kScrollLimit);  // still gliding
    harness->run(3);
    EXPECT_FLOAT_EQ(mapX(c), city::kScrollLimit);
}

// The 200 points moved would be ample for a glide, so the changed second is the only thing that
// leaves the map where the finger dropped it.
TEST_F(CityScroll, DragAcrossAChangeOfSecondDoesNotGlide) {
    auto* c = showCity();
    harness->touchDown({600, 384});
    harness->touchMove({400, 384});
    ++second;
    harness->touchUp({400, 384});
    harness->run(4);
    EXPECT_FLOAT_EQ(mapX(c), -200);
}

TEST_F(CityScroll, TutorialStepStopsDragAndGlideButNotTaps) {
    auto* c = showCity();
    guidesteps::show(json::array({568, 384}), json::array({100, 100}));
    harness->touchDown({600, 384});
    harness->touchMove({500, 384});
    harness->touchUp({500, 384});
    harness->run(4);
    EXPECT_FLOAT_EQ(mapX(c), 0);
    harness->tap(engine::Vec2{960, 460});  // the tavern
    EXPECT_EQ(opened(), std::vector<std::string>{"fu_52"});
}

// A tap is judged by the distance between start and end, not by the path or the time held. The map
// follows the finger, so the net 5 points bring it to -495, and 465 on screen is still map x 960.
TEST_F(CityScroll, TouchEndingNearItsStartIsATapHoweverFarItWandered) {
    auto* c = showCity();
    c->mapLayer()->setPosition(-500, 0);
    harness->touchDown({460, 460});  // the tavern at map x 960
    harness->touchMove({760, 460});
    harness->touchMove({465, 460});
    second += 5;
    harness->touchUp({465, 460});
    EXPECT_EQ(opened(), std::vector<std::string>{"fu_52"});
}

TEST_F(CityScroll, ClampTickKeepsTheMapInsideAndMovesTheStrip) {
    auto* c = showCity();
    c->mapLayer()->setPosition(200, 0);
    // The map was placed directly, without a touch, so the correction can only come from the tick
    // that runs in this frame.
    harness->step(0.02f);
    EXPECT_FLOAT_EQ(mapX(c), 0);
    c->mapLayer()->setPosition(-509, 0);
    harness->step(0.02f);
    EXPECT_NEAR(c->strip()->getPosition().x, -178.5, 0.01);
}

// --- taps ---

struct TapCase {
    const char* name;
    int level;
    int tag;
    const char* key;
};

// CityFixture already brings the gtest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CityTaps : public CityFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CityTaps, BuildingOpensItsKey) {
    const TapCase& t = GetParam();
    record({{"level", t.level}});
    auto* c = showCity();
    // Tags count from 1 while the building table is indexed from 0.
    const city::Building& b = city::buildings()[static_cast<size_t>(t.tag - 1)];
    // Brings the building to mid-screen where the limits allow. A centre at 960 gives x -392 and a
    // tap at 568; a centre at 300 would give 268, is clamped to 0 and is tapped at 300. Because x
    // is already in range, the tick in the next step leaves it alone.
    const float x = city::clampMapX(568 - b.centre.x);
    c->mapLayer()->setPosition(x, 0);
    harness->step(0.02f);
    harness->tap(engine::Vec2{b.centre.x + x, b.centre.y});
    EXPECT_EQ(opened(), std::vector<std::string>{t.key});
    EXPECT_EQ(clicks, 1);
}

// Locked and unlocked rows expect the same key: the training hall reports fu_48 at level 6 and at
// 7. The lock does not stop the tap from being passed on.
INSTANTIATE_TEST_SUITE_P(
    City, CityTaps,
    ::testing::Values(TapCase{"altar", 40, 1, "fu_47"}, TapCase{"training_hall_locked", 6, 2, "fu_48"},
                      TapCase{"training_hall", 7, 2, "fu_48"}, TapCase{"store", 40, 3, "fu_49"},
                      TapCase{"inheritance", 40, 4, "fu_50"}, TapCase{"rune_trade", 40, 5, "fu_51"},
                      TapCase{"tavern", 1, 6, "fu_52"}, TapCase{"hero_manual", 81, 7, "fu_53"},
                      TapCase{"mine", 21, 8, "fu_54"}, TapCase{"workshop_locked", 40, 9, "workshop"},
                      TapCase{"workshop", 92, 9, "workshop"}),
    [](const auto& info) { return std::string(info.param.name); });

using CityTap = CityFixture;

TEST_F(CityTap, OverlappingBoxesGoToTheLowerTag) {
    auto* c = showCity();
    // The store moved onto the rune trade: both boxes hold the point.
    c->mapLayer()->getChildByTag(3)->setPosition(850, 280);
    // The store has tag 3 and the rune trade tag 5. The node was moved after the city was built,
    // so the hit test must use its current position, and it must stop at the first match, since
    // only one key is expected.
    harness->tap(engine::Vec2{850, 280});
    EXPECT_EQ(opened(), std::vector<std::string>{"fu_49"});
}

TEST_F(CityTap, RankingsSpotOpensFromLevel106) {
    for (int level : {105, 106}) {
        record({{"level", level}});
        auto* c = showCity();
        // The badge shows at both levels; only the response to the tap differs.
        EXPECT_NE(harness->find("rankings_badge", c), nullptr);
        harness->tap(engine::Vec2{584, 534});
        // Taken out before the next round so that one city at a time receives the tap. The opened
        // keys add up over both rounds, and the single entry must come from level 106.
        c->removeFromParent();
    }
    EXPECT_EQ(opened(), std::vector<std::string>{"cross_server"});
}

TEST_F(CityTap, AltarMarkerGoesWithTheTap) {
    record({{"level", 40}, {"ongeneral", "1"}});
    auto* c = showCity();
    engine::Node* altar = c->mapLayer()->getChildByTag(1).get();
    ASSERT_NE(altar->getChildByTag(city::kMarkerTag), nullptr);
    harness->tap(engine::Vec2{750, 480});
    EXPECT_EQ(altar->getChildByTag(city::kMarkerTag), nullptr);
    EXPECT_EQ(opened(), std::vector<std::string>{"fu_47"});
}

// --- record, notice and lifetime ---

using CityLife = CityFixture;

TEST_F(CityLife, NewRecordRedrawsTheTrainingHallOpen) {
    record({{"level", 6}});
    auto* c = showCity();
    EXPECT_NE(harness->find("lock_badge", c->mapLayer()->getChildByTag(2).get()), nullptr);
    // The level arrives here as a string and earlier as a number; both forms must be understood.
    // Changing the record is followed by the named event, which triggers the redraw.
    record({{"level", "7"}});
    Global::baseMgr->applyFn("zlupdateMainMap");
    // The hall is looked up again by tag because a redraw may replace the node found before.
    EXPECT_EQ(harness->find("lock_badge", c->mapLayer()->getChildByTag(2).get()), nullptr);
}

// The second round exposes leftovers from the first: a listener or window entry that was not
// released would make the counts inside the loop one too high.
TEST_F(CityLife, EnterAndExitStayBalanced) {
    auto& dispatcher = engine::Director::instance().eventDispatcher();
    const size_t listeners = dispatcher.listenerCount();
    for (int i = 0; i < 2; ++i) {
        auto* c = showCity();
        EXPECT_TRUE(Global::baseMgr->isRegistered("zlupdateMainMap"));
        EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::MainCity});
        EXPECT_EQ(dispatcher.listenerCount(), listeners + 1);
        EXPECT_EQ(gameData.LOCATION[0], 0);
        c->removeFromParent();
        harness->step(0.02f);
    }
    EXPECT_FALSE(Global::baseMgr->isRegistered("zlupdateMainMap"));
    EXPECT_TRUE(Global::guide->winStack().empty());
    EXPECT_EQ(dispatcher.listenerCount(), listeners);
}

// Both cities register under the same event name, and the newer one enters before the older one
// leaves. The older city's exit must therefore leave a registration that is no longer its own.
TEST_F(CityLife, LeavingCityKeepsTheEventOfTheCityThatReplacedIt) {
    auto* first = showCity();
    auto* second_ = showCity();
    first->removeFromParent();
    EXPECT_TRUE(Global::baseMgr->isRegistered("zlupdateMainMap"));
    second_->removeFromParent();
    EXPECT_FALSE(Global::baseMgr->isRegistered("zlupdateMainMap"));
}

TEST_F(CityLife, RegistrationDayNoticeOnTheFirstTwoBuildsOutsideATutorial) {
    // Counts direct children of the scene, since the notice is attached there and not to the city
    // that caused it.
    auto notices = [this] {
        int n = 0;
        for (const auto& child : harness->scene()->getChildren())
            n += dynamic_cast<AttackNandiHintDialog*>(child.get()) != nullptr;
        return n;
    };
    Global::guide->GUIDE_INFO = json{{"step", 1}};
    gameData.REGISTER_TIME = "2026_12_29";
    // Creating the layer is enough to trigger the notice; it need not enter the scene. During a
    // tutorial the build shows nothing and does not use up one of the two turns.
    MainCityMapLayer::create();
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(gameData.SHOW_TIGER_HERO_TIMES, 0);

    Global::guide->GUIDE_INFO = nullptr;
    for (int i = 0; i < 3; ++i) MainCityMapLayer::create();
    EXPECT_EQ(notices(), 2);
    EXPECT_EQ(gameData.SHOW_TIGER_HERO_TIMES, 2);
}

TEST_F(CityLife, NoNoticeOnAnotherDay) {
    gameData.REGISTER_TIME = "2026_12_28";
    MainCityMapLayer::create();
    EXPECT_EQ(harness->find("AttackNandiHintDialog"), nullptr);
    // The counter tracks builds outside a tutorial, not notices shown, so a build on another day
    // still raises it to 1.
    EXPECT_EQ(gameData.SHOW_TIGER_HERO_TIMES, 1);
}

}  // namespace
