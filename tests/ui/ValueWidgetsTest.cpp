// Widgets that show a value: the slider follows the finger, the digit strip and the bitmap-font
// text size themselves from what they show.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A slider 200 wide with its left end at x = 100, on the line y = 300.
struct SliderScene {
    Harness h;
    // Built after the harness above, since members are initialised in the order they are declared.
    std::shared_ptr<Slider> slider = Slider::create();
    std::vector<int> reported;

    SliderScene() {
        auto scene = Scene::create();
        slider->setContentSize({200, 20});
        // With the anchor at the left end, a touch at x means (x - 100) / 200 of the bar: 150
        // gives 25 and 250 gives 75.
        slider->setAnchorPoint({0, 0.5f});
        slider->setPosition(100, 300);
        slider->setTouchEnabled(true);
        // The listener keeps a pointer to this object, so a SliderScene must stay where it was
        // built and not be copied or moved.
        slider->addEventListener([this](Slider* s, Slider::EventType) { reported.push_back(s->getPercent()); });
        scene->addChild(slider);
        h.runScene(scene);
        h.step(1.0f / 60);
    }
};

TEST(SliderTest, FollowsTheFingerAlongTheBarAndClampsAtItsEnds) {
    SliderScene s;
    s.h.touchDown({150, 300});
    EXPECT_EQ(s.slider->getPercent(), 25);
    // The finger is 5 points off the centre line here; only its x sets the value.
    s.h.touchMove({250, 305});
    EXPECT_EQ(s.slider->getPercent(), 75);
    s.h.touchMove({900, 300});  // past the right end, still held
    EXPECT_EQ(s.slider->getPercent(), 100);
    s.h.touchUp({900, 300});
    // The exact list also shows that lifting the finger at the same spot adds no report.
    EXPECT_EQ(s.reported, (std::vector<int>{25, 75, 100}));
}

TEST(SliderTest, SetPercentIsClampedAndAMissTouchesNothing) {
    SliderScene s;
    // Only the first pair needs its type spelled out; the list takes its element type from it.
    for (auto [given, kept] : {std::pair{-5, 0}, {40, 40}, {250, 100}}) {
        s.slider->setPercent(given);
        EXPECT_EQ(s.slider->getPercent(), kept) << given;
    }
    // This tap is 200 points above the bar, so the 100 left by the last round of the loop must
    // stand.
    s.h.tap(Vec2{150, 500});
    EXPECT_EQ(s.slider->getPercent(), 100);
    EXPECT_TRUE(s.reported.empty()) << "setting the value in code reports nothing";
}

TEST(SliderTest, DisabledSliderIgnoresTheFinger) {
    SliderScene s;
    s.slider->setEnabled(false);
    // On an enabled slider this point would give 25.
    s.h.tap(Vec2{150, 300});
    EXPECT_EQ(s.slider->getPercent(), 0);
    EXPECT_TRUE(s.reported.empty());
}

TEST(TextAtlasTest, SizeFollowsTheTextInCells) {
    Harness h;
    auto atlas = TextAtlas::create("120", "digits_missing.png", 14, 20, '0');
    // Three characters of 14 x 20 make 42 x 20, and the five set next make 70 x 20: the size comes
    // from the cell and the character count.
    EXPECT_EQ(atlas->getContentSize(), Size(42, 20));
    atlas->setString("98765");
    EXPECT_EQ(atlas->getString(), "98765");
    EXPECT_EQ(atlas->getContentSize(), Size(70, 20));
}

TEST(TextBMFontTest, MissingFontFallsBackToDrawnText) {
    Harness h;
    auto text = TextBMFont::create("12345", "fonts/no_such.fnt");
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_GT(text->getContentSize().height, 0);
    // The width is kept as a number because the same widget is measured again after its text
    // changes.
    float five = text->getContentSize().width;
    text->setString("1");
    EXPECT_LT(text->getContentSize().width, five);
}

}  // namespace
