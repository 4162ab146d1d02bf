/*
 * Drives buttons and a check box with simulated touches and compares what their listeners were
 * told, then samples the pixels of a drawn panel and measures the lines of a rich text. The button
 * tests share one scene type that counts clicks and records touch events; each test builds a fresh
 * one, so no state passes between them. Touches are sent only after the scene is running. The
 * panel test instead loads its layout from a resource file and adds its own children before the
 * first frame, and the rich text is measured without any scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A scene with one button of 120 x 60 centred at (300, 300), counting what it reports.
struct ButtonScene {
    // Declared first so that it is built before the widgets and outlives the references to them
    // held here.
    Harness h;
    std::shared_ptr<Layout> panel = Layout::create();
    std::shared_ptr<Button> button = Button::create();
    int clicks = 0;
    std::vector<Widget::TouchEventType> events;

    ButtonScene() {
        auto scene = Scene::create();
        // The panel covers the button, which spans 240 to 360 across and 270 to 330 up; the points
        // touched in the tests are chosen from these numbers.
        panel->setContentSize({600, 600});
        scene->addChild(panel);
        button->setName("ok");
        button->setContentSize({120, 60});
        button->setPosition(300, 300);
        // Both listeners hold a pointer to this object, so it must not be copied or moved once
        // built.
        button->addClickEventListener([this](Widget*) { ++clicks; });
        button->addTouchEventListener([this](Widget*, Widget::TouchEventType t) { events.push_back(t); });
        panel->addChild(button);
        h.runScene(scene);
        h.step(1.0f / 60);
    }
};

TEST(ButtonTest, TapClicksAndDragOffCancels) {
    ButtonScene s;
    s.h.tap("ok");
    EXPECT_EQ(s.clicks, 1);
    using T = Widget::TouchEventType;
    // The whole list is compared, so a plain tap may report nothing between the press and the
    // release.
    EXPECT_EQ(s.events, (std::vector<T>{T::Began, T::Ended}));

    s.events.clear();
    // Ends outside the button, so the click count stays at the 1 from the tap before. Only the
    // first and last events are pinned, because a drag may report moves in between.
    s.h.drag(Vec2(300, 300), Vec2(500, 500));
    EXPECT_EQ(s.clicks, 1);
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.front(), T::Began);
    EXPECT_EQ(s.events.back(), T::Canceled);

    // Off and back on before the release still clicks, as on a phone.
    s.h.touchDown({300, 300});
    s.h.touchMove({500, 500});
    s.h.touchMove({305, 305});
    // (305, 305) is back inside the button. What counts is where the finger is lifted, so the trip
    // outside does not cost the click and the count goes from 1 to 2.
    s.h.touchUp({305, 305});
    EXPECT_EQ(s.clicks, 2);
}

// The zoom is read from the picture being shown, not from the button node. On release the scale
// must be exactly 1, so that repeated presses can't add up to a drift.
TEST(ButtonTest, PressZoomsAndReleaseRestores) {
    ButtonScene s;
    s.h.touchDown({300, 300});
    EXPECT_TRUE(s.button->isHighlighted());
    EXPECT_GT(s.button->shownPicture()->getScale(), 1.0f);
    s.h.touchUp({300, 300});
    EXPECT_FALSE(s.button->isHighlighted());
    EXPECT_EQ(s.button->shownPicture()->getScale(), 1.0f);
}

// One way of making the button deaf to touches; it is applied after the scene is already running.
struct Block {
    const char* what;
    std::function<void(ButtonScene&)> apply;
};

class InertButtonTest : public ::testing::TestWithParam<Block> {};

TEST_P(InertButtonTest, TakesNoTap) {
    ButtonScene s;
    GetParam().apply(s);
    // Taps by position rather than by name, so the touch goes to the button's place whatever state
    // the button or its panel is in.
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.clicks, 0);
    // Stricter than having no click: not even the start of a touch may be reported.
    EXPECT_TRUE(s.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, InertButtonTest,
                         ::testing::Values(Block{"dimmed", [](ButtonScene& s) { s.button->setBright(false); }},
                                           Block{"disabled", [](ButtonScene& s) { s.button->setEnabled(false); }},
                                           Block{"untouchable", [](ButtonScene& s) { s.button->setTouchEnabled(false); }},
                                           Block{"hidden_parent", [](ButtonScene& s) { s.panel->setVisible(false); }},
                                           Block{"disabled_parent", [](ButtonScene& s) { s.panel->setEnabled(false); }},
                                           Block{"clipped_out", [](ButtonScene& s) {
                                                     // The button begins at x = 240 and y = 270, so a
                                                     // panel of 200 x 200 leaves it wholly outside, and
                                                     // clipping must then cut it off from touches as well
                                                     // as from view.
                                                     s.panel->setContentSize({200, 200});
                                                     s.panel->setClippingEnabled(true);
                                                 }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ButtonTest, DimmedButtonTakesTapsAgainWhenBright) {
    ButtonScene s;
    s.button->setBright(false);
    s.h.tap("ok");
    s.button->setBright(true);
    s.h.tap("ok");
    // The total of 1 covers both taps: the one on the dimmed button was neither counted nor kept
    // for later.
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, ClickThatRemovesTheButtonIsSafe) {
    ButtonScene s;
    // The fixture's own click listener counts too, so the total of 1 below also needs this one to
    // take its place; if both ran, the total would be 2.
    s.button->addClickEventListener([&](Widget* w) {
        ++s.clicks;
        w->removeFromParent();
    });
    Node* raw = s.button.get();
    // Gives up the fixture's reference, so that removing the button from its parent can destroy it
    // while its own click is still being handled. With the reference kept, the test would not
    // reach that situation.
    s.button.reset();
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.h.find("ok"), nullptr);
    (void)raw;
}

TEST(CheckBoxTest, TapTogglesAndReports) {
    Harness h;
    auto scene = Scene::create();
    auto box = CheckBox::create();
    box->setContentSize({40, 40});
    box->setPosition(100, 100);
    std::vector<CheckBox::EventType> got;
    box->addEventListener([&](CheckBox*, CheckBox::EventType t) { got.push_back(t); });
    scene->addChild(box);
    h.runScene(scene);
    h.tap(Vec2(100, 100));
    h.tap(Vec2(100, 100));
    // The event names the state after the tap, so the first reports Selected, the second
    // Unselected, and the box ends as it began.
    EXPECT_EQ(got, (std::vector<CheckBox::EventType>{CheckBox::EventType::Selected, CheckBox::EventType::Unselected}));
    EXPECT_FALSE(box->isSelected());
}

// Allows a difference of 2 in each colour channel for rounding during drawing. Alpha is not
// compared, so the 255 in the expected colours has no effect.
bool near(Color4B a, Color4B b) {
    auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 2; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

TEST(PanelScreenshotTest, BackgroundsClippingAndBarShowInSampledPixels) {
    // The last argument of 0 keeps a value that is already set, so a resource folder chosen in the
    // environment wins over the source tree. It is set before the harness is built.
    setenv("HG_RES_DIR", HG_SOURCE_DIR "/res", 0);
    Harness h;
    auto scene = Scene::create();
    WidgetPtr root = LayoutLoader::load("test/sample_panel.json");
    ASSERT_TRUE(root);
    scene->addChild(root);

    // A child far larger than the clipping "right" panel: only the panel's area may show it.
    auto* right = static_cast<Layout*>(findWidget(root.get(), "right"));
    auto big = Layout::create();
    big->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    big->setBackGroundColor({0, 220, 0});
    big->setContentSize({900, 60});
    // The child starts 300 points left of its panel and is 900 wide, so without clipping it would
    // also cover the point at x = 380 that is sampled below.
    big->setPosition(-300, 0);
    right->addChild(big);

    auto bar = LoadingBar::create();
    auto barFill = Layout::create();  // the bar clips whatever it draws to its percent
    barFill->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    barFill->setBackGroundColor({250, 250, 0});
    barFill->setContentSize({200, 20});
    bar->setContentSize({200, 20});
    bar->addChild(barFill);
    bar->setPosition(500, 700);
    // The bar is 200 wide and centred on x = 500, so it runs from 400 to 600 and a quarter of it
    // ends at 450. The sample at 420 must show the fill and the one at 500 the background.
    bar->setPercent(25);
    scene->addChild(bar);

    h.runScene(scene);
    h.step(1.0f / 60);
    std::string png = (std::filesystem::temp_directory_path() / "hg_ui_panel.png").string();
    ASSERT_TRUE(h.screenshot(png));
    EXPECT_TRUE(std::filesystem::exists(png));

    EXPECT_TRUE(near(h.pixelAt({60, 590}), {200, 40, 40, 255}));    // left panel
    EXPECT_TRUE(near(h.pixelAt({690, 590}), {40, 40, 200, 255}));   // right panel
    EXPECT_TRUE(near(h.pixelAt({500, 430}), {0, 220, 0, 255}));     // the big child inside
    // Same height as the sample before it but left of the panel, so the pair shows where the child
    // is cut.
    EXPECT_TRUE(near(h.pixelAt({380, 430}), {32, 40, 48, 255}));    // ... and cut outside
    EXPECT_TRUE(near(h.pixelAt({20, 20}), {32, 40, 48, 255}));      // root background
    EXPECT_TRUE(near(h.pixelAt({420, 700}), {250, 250, 0, 255}));   // bar's first quarter
    EXPECT_TRUE(near(h.pixelAt({500, 700}), {32, 40, 48, 255}));    // ... not beyond it
    std::filesystem::remove(png);
}

}  // namespace

namespace {

TEST(RichTextTest, MeasuresRunsOfTheirOwnSizesAndBreaksLines) {
    auto rt = engine::ui::RichText::create();
    using engine::ui::RichElement;
    // Two runs of different sizes share the first line, so its width is the sum of the two, each
    // measured in its own size.
    rt->pushBackElement(RichElement::makeText(1, {255, 0, 0}, 255, "ab", "", 20));
    rt->pushBackElement(RichElement::makeText(2, {0, 255, 0}, 255, "cd", "", 30));
    rt->pushBackElement(RichElement::makeNewLine());
    rt->pushBackElement(RichElement::makeText(3, {0, 0, 255}, 255, "e", "", 20));
    TextStyle s20, s30;
    s20.size = 20;
    s30.size = 30;
    const auto& w = rt->getLineWidths();
    // Stops here when the line count is wrong, as the next checks index into the list.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_FLOAT_EQ(w[0], measureText("ab", s20).width + measureText("cd", s30).width);
    EXPECT_FLOAT_EQ(w[1], measureText("e", s20).width);
    // The first line is as tall as its tallest run.
    EXPECT_FLOAT_EQ(rt->getMeasuredSize().height, measureText("cd", s30).height + measureText("e", s20).height);

    rt->removeAllElements();
    // The same widget is used again, so lines left over from the first part would show up in the
    // new widths. The wrap width is set before the new runs are added.
    rt->setWrapWidth(120);
    rt->pushBackElement(RichElement::makeText(4, {255, 255, 255}, 255, "one two three four five six seven", "", 20));
    // Ten characters without a single space: the line must be able to break between them, not only
    // at blanks.
    rt->pushBackElement(RichElement::makeText(5, {255, 255, 255}, 255, "一二三四五六七八九十", "", 20));
    // The widths are asked for again, because the earlier reference was taken before the elements
    // changed.
    const auto& wrapped = rt->getLineWidths();
    EXPECT_GT(wrapped.size(), 2u);
    // Half a point of slack over the wrap width of 120 covers rounding in the measured widths.
    for (float lw : wrapped) EXPECT_LE(lw, 120.5f);
}

}  // namespace
