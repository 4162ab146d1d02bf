// What a text and a missing picture put on screen, read from sampled pixels of one drawn frame:
// a text drawn again after each change that shows, and placeholder names that stay readable.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRender.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Lit pixels (bright on a dark frame) in a design-space rectangle of the frame last drawn.
struct Ink {
    // A count of 0 means the area held nothing bright, and then the fields below still have their
    // start values, so a test must check this count before it trusts the extents.
    int lit = 0;
    // The start values lie outside any frame, so the first lit pixel replaces all three through
    // min and max.
    int left = 1 << 30, bottom = 1 << 30, top = -1;  // design points
    Vec2 brightest;
    int brightness = -1;
};

// Draws one frame, then walks the area point by point and gathers the pixels whose strongest
// channel reaches the threshold. Taking the strongest channel rather than an average lets pure red
// or yellow text count as lit just as white does. The right and top edges of the area are left
// out, and fractions are cut off: 3.7 starts at 3.
Ink inkIn(Harness& h, Rect area, int threshold = 150) {
    h.pixelAt({0, 0});  // draws the frame
    Renderer& r = h.renderer();
    Ink ink;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            // Design y grows upward while the rows read here are counted from the top of a 768-row
            // frame: y = 0 reads row 767 and y = 300 reads row 467. One design point is taken to
            // be one pixel.
            Color4B c = r.readPixel(x, 767 - y);
            int b = std::max({int(c.r), int(c.g), int(c.b)});
            if (b < threshold) continue;
            ++ink.lit;
            ink.left = std::min(ink.left, x);
            ink.bottom = std::min(ink.bottom, y);
            ink.top = std::max(ink.top, y);
            // Strictly greater, so among equally bright pixels the first one met stays: the lowest
            // row, then the leftmost column.
            if (b > ink.brightness) {
                ink.brightness = b;
                ink.brightest = Vec2(float(x), float(y));
            }
        }
    return ink;
}

// --- a text keeps its picture, and renders it again when what it shows changes ---

struct TextChange {
    const char* name;
    std::function<void(Text&)> change;
    std::function<void(Harness&, const Ink& before, const Ink& after)> check;
};

class TextRedrawTest : public ::testing::TestWithParam<TextChange> {};

// The text has already been drawn once when the change is applied, so a picture kept from the
// first frame would show up in the second measurement as unchanged ink.
TEST_P(TextRedrawTest, ShowsTheChangeOnTheNextFrame) {
    Harness h;
    auto scene = Scene::create();
    auto text = Text::create("WWW", "", 40);
    // Anchored at its lower left corner, the text keeps that corner at (200, 300) when its size
    // changes, and grows up and to the right inside the sampled area.
    text->setAnchorPoint({0, 0});
    text->setPosition(200, 300);
    scene->addChild(text);
    h.runScene(scene);
    const Rect area(150, 250, 500, 200);
    Ink before = inkIn(h, area);
    // Without ink in the first frame the later comparisons would work on the start values of Ink.
    ASSERT_GT(before.lit, 0);
    GetParam().change(*text);
    Ink after = inkIn(h, area);
    GetParam().check(h, before, after);
}

const TextChange kTextChanges[] = {
    {"colour",
     [](Text& t) { t.setTextColor(Color4B(255, 0, 0, 255)); },
     [](Harness& h, const Ink& before, const Ink&) {
         // Looks again at the spot that was brightest before the change. The second inkIn has
         // drawn the frame by now, so this reads the new picture: a low green there means the old
         // light glyph is gone, not just that some red appeared.
         Color4B c = h.renderer().readPixel(int(before.brightest.x), 767 - int(before.brightest.y));
         EXPECT_GT(c.r, 200);
         EXPECT_LT(c.g, 60);
     }},
    {"string", [](Text& t) { t.setString("i"); },
     [](Harness&, const Ink& before, const Ink& after) { EXPECT_LT(after.lit * 4, before.lit); }},
    {"size", [](Text& t) { t.setFontSize(20); },
     [](Harness&, const Ink& before, const Ink& after) {
         // Going from 40 to 20 should about halve the ink height; the bound of three quarters
         // leaves room for pixel rounding. A height of 28 before must come out below 21.
         EXPECT_LT(after.top - after.bottom, (before.top - before.bottom) * 3 / 4);
     }},
    {"box_and_alignment",
     [](Text& t) {
         // The box runs from x = 200 to x = 600, so right alignment moves the unchanged string
         // from the left end to near 600, which is still inside the sampled area ending at 650.
         t.setTextAreaSize({400, 60});
         t.setTextHorizontalAlignment(TextHAlignment::Right);
     },
     [](Harness&, const Ink& before, const Ink& after) { EXPECT_GT(after.left, before.left + 100); }},
    {"outline", [](Text& t) { t.enableOutline(Color4B(255, 255, 0, 255), 3); },
     [](Harness&, const Ink& before, const Ink& after) { EXPECT_GT(after.lit, before.lit); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, TextRedrawTest, ::testing::ValuesIn(kTextChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A text lays out once after its changes, when its size is read: what it reads is what laying
// out after every change gave, and a size set after a change is the one that stays.
struct SizeAfterChanges {
    // Becomes the test's name in the suite, so it may hold just letters, digits and underscores
    // and must differ from case to case.
    const char* name;
    std::function<void(Text&)> changes;
    std::function<Size(const Text&)> expected;
};

class TextSizeTest : public ::testing::TestWithParam<SizeAfterChanges> {};

// The whole chain of setters runs before the first size is read, so the read itself has to bring
// the layout up to date.
TEST_P(TextSizeTest, ReadsAsIfLaidOutAfterEachChange) {
    Harness h;
    auto text = Text::create("", "", 20);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(300, 200);
    GetParam().changes(*text);
    // The wanted size comes from measureText or from constants, not from the text's own size, so
    // it does not depend on the layout being tested.
    const Size want = GetParam().expected(*text);
    EXPECT_EQ(text->getContentSize(), want);
    // The box and the transform follow the size they were read after.
    const Rect box = text->getBoundingBox();
    EXPECT_NEAR(box.size.width, want.width, 1e-3);
    EXPECT_NEAR(box.size.height, want.height, 1e-3);
    // With the anchor in the middle, the origin lies half the size below and left of the position.
    // A size of 50 x 20 gives (275, 190); a box left over from an earlier size would be off here.
    EXPECT_NEAR(box.origin.x, 300 - want.width / 2, 1e-3);
    EXPECT_NEAR(box.origin.y, 200 - want.height / 2, 1e-3);
}

// Describes to measureText the same font size and wrap width that the widget was given, so both
// sides measure alike. Cases without a text area leave the wrap at 0.
TextStyle styleOf(float size, float wrap = 0) {
    TextStyle st;
    st.size = size;
    st.wrapWidth = wrap;
    return st;
}

const SizeAfterChanges kSizeCases[] = {
    {"setters_then_text",
     [](Text& t) {
         // Font size, alignment and two strings change in a row; the expected size depends on the
         // last string and on 32 alone, so nothing of "placeholder" may linger.
         t.setFontSize(32);
         t.setTextHorizontalAlignment(TextHAlignment::Center);
         t.setString("placeholder");
         t.setString("英雄12");
     },
     [](const Text&) { return measureText("英雄12", styleOf(32)); }},
    {"area_wraps_then_fixes_height",
     [](Text& t) {
         t.setString("a long line that wraps in a narrow box");
         // A height of 0 leaves the height to the text: the width is the given 120, and the height
         // is that of the lines wrapped at 120 in the size 20 set at creation.
         t.setTextAreaSize({120, 0});
     },
     [](const Text&) {
         return Size(120, measureText("a long line that wraps in a narrow box", styleOf(20, 120)).height);
     }},
    {"size_set_after_the_text_stays",
     [](Text& t) {
         t.setString("abc");
         // The string change before this still has its layout pending. That layout must not run
         // later and overwrite the explicit 50 x 20.
         t.setContentSize({50, 20});
     },
     [](const Text&) { return Size(50, 20); }},
    {"text_set_after_a_size_is_measured",
     [](Text& t) {
         // The reverse order of the case above: the string set afterwards wins, and the explicit
         // size is dropped.
         t.setContentSize({50, 20});
         t.setString("abcdef");
     },
     [](const Text&) { return measureText("abcdef", styleOf(20)); }},
    {"emptied", [](Text& t) {
         t.setString("abc");
         // An emptied text measures 0 x 0; it keeps neither the size of "abc" nor the height of a
         // blank line.
         t.setString("");
     },
     [](const Text&) { return Size(0, 0); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, TextSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- placeholder names: one size whatever the box, kept inside the box, gone under own text ---

struct BoxOnStage {
    // Members are built in the order they are declared, so the harness exists before the scene is
    // created, and it is destroyed after the scene reference is let go.
    Harness h;
    ScenePtr scene = Scene::create();
    BoxOnStage(const NodePtr& node, Vec2 at) {
        node->setPosition(at);
        scene->addChild(node);
        h.runScene(scene);
    }
};

TEST(PlaceholderNameTest, KeepsOneSizeWhateverTheBoxsScale) {
    int heights[2];
    for (int i = 0; i < 2; ++i) {
        // The same 200 x 60 box is shown as 200 x 60 and as 600 x 180, and the ink height of the
        // name must agree within one pixel.
        const float scale = i == 0 ? 1 : 3;
        auto s = Sprite::create("nowhere/missing_art.png", Rect(0, 0, 200, 60));
        s->setScale(scale);
        BoxOnStage stage(s, {568, 384});
        // Inside the frame, which does grow with the box.
        Rect box = s->getWorldBoundingBox();
        // The frame's thickness scales with the box, so the inset does too: 4 points at scale 1,
        // 12 at scale 3. A fixed inset would count the thicker frame as part of the name.
        float in = 4 * scale;
        Ink ink = inkIn(stage.h, Rect(box.minX() + in, box.minY() + in, box.size.width - 2 * in, box.size.height - 2 * in));
        ASSERT_GT(ink.lit, 0) << "scale " << scale;
        heights[i] = ink.top - ink.bottom;
    }
    EXPECT_NEAR(heights[1], heights[0], 1);
    // Equal heights alone could both be too large, so this ties them to the name size the
    // placeholder declares.
    EXPECT_LE(heights[0], int(Placeholder::kNameSize * 1.5f));
}

TEST(PlaceholderNameTest, StaysInsideASmallBoxAndKeepsItsFrame) {
    // The name is far too long for a box of 40 x 24, so it has to be shrunk or cut, yet some of it
    // must still light the 34 x 18 area inside the frame.
    auto s = Sprite::create("nowhere/a_very_long_name_of_a_missing_picture.png", Rect(0, 0, 40, 24));
    BoxOnStage stage(s, {568, 384});
    Rect box = s->getWorldBoundingBox();
    EXPECT_GT(inkIn(stage.h, Rect(box.minX() + 3, box.minY() + 3, box.size.width - 6, box.size.height - 6)).lit, 0);
    // Nothing bright around the box, and the frame's left edge still its colour.
    Rect around(box.minX() - 40, box.minY() - 20, box.size.width + 80, box.size.height + 40);
    // The wider area contains the box, so equal counts mean that no lit pixel lies outside it.
    EXPECT_EQ(inkIn(stage.h, around).lit, inkIn(stage.h, box).lit);
    // Half a point in from the left is the middle of the outermost pixel column, so a name drawn
    // over the frame would change this colour.
    Color4B edge = stage.h.pixelAt({box.minX() + 0.5f, box.midY()});
    EXPECT_EQ(edge.r, Placeholder::kFrameColor.r);
    EXPECT_EQ(edge.g, Placeholder::kFrameColor.g);
}

// An animation over missing frames: each frame shows its own name.
TEST(PlaceholderNameTest, FollowsTheFrameShown) {
    auto s = Sprite::createWithSpriteFrame(Placeholder::frame("i.png", {200, 60}));
    BoxOnStage stage(s, {568, 384});
    Rect box = s->getWorldBoundingBox();
    Rect inside(box.minX() + 4, box.minY() + 4, box.size.width - 8, box.size.height - 8);
    int shortName = inkIn(stage.h, inside).lit;
    // Both frames are 200 x 60, so the box and its border stay the same and the extra ink can come
    // only from the longer name. The margin of 20 pixels keeps a stray pixel from passing the
    // test.
    s->setSpriteFrame(Placeholder::frame("wwwwwwww.png", {200, 60}));
    EXPECT_GT(inkIn(stage.h, inside).lit, shortName + 20);
}

// Gives null for a null picture or one without children, which lets the test fail on its assertion
// instead of reading an empty child list.
Sprite* boxOf(Picture* p) { return p && !p->getChildren().empty() ? nodeAs<Sprite>(p->getChildren()[0].get()) : nullptr; }

struct OwnTextCase {
    const char* name;
    std::function<WidgetPtr()> make;
    std::function<Picture*(Widget&)> picture;
    // Checked twice: against the flag the box reports, and against the pixels when the centre is
    // free.
    bool nameShown;
    bool centreFree = true;  // no text of the widget's own in its centre
};

class PlaceholderUnderTextTest : public ::testing::TestWithParam<OwnTextCase> {};

// A widget that has text of its own, as a title or as a child label, must not have the missing
// picture's name drawn beneath it.
TEST_P(PlaceholderUnderTextTest, ShowsTheNameOnlyWithoutTheWidgetsOwnText) {
    const OwnTextCase& c = GetParam();
    WidgetPtr w = c.make();
    BoxOnStage stage(w, {568, 384});
    Sprite* box = boxOf(c.picture(*w));
    ASSERT_TRUE(box && box->isPlaceholder());
    // The centre strip, where the name would be: the labels of these cases sit elsewhere.
    Rect wb = w->getWorldBoundingBox();
    // Each widget is 340 wide, so this strip of 120 begins 110 points from its left edge, clear of
    // a short label at the left, and stays well away from the frame.
    Ink ink = inkIn(stage.h, Rect(wb.midX() - 60, wb.midY() - 12, 120, 24));
    EXPECT_EQ(box->isPlaceholderNameShown(), c.nameShown);
    // A title lights the centre itself, so for the titled button the pixels can't tell the name
    // from the title and the flag alone decides.
    if (c.centreFree) {
        EXPECT_EQ(ink.lit > 0, c.nameShown) << ink.lit;
    }
}

WidgetPtr button(std::function<void(Button&)> dress) {
    auto b = Button::create("nowhere/button_bg.png");
    // Size adaptation is turned off so that the widget has the 340 x 80 which the sampled strip
    // and the label's position are worked out from.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize({340, 80});
    dress(*b);
    return b;
}

// Puts the label at half the 80-point height, level with the sampled strip but to the left of it,
// so ink in the strip still means the placeholder's name.
WidgetPtr labelAtLeft(WidgetPtr w) {
    auto label = Text::create("No. 12", "", 24);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(6, 40);
    w->addChild(label);
    return w;
}

// The picture functions cast without a check, so each must name the type that its own make
// function returns. The empty title is a case of its own: a title that shows nothing must not hide
// the name.
const OwnTextCase kOwnText[] = {
    {"bare_button", [] { return button([](Button&) {}); },
     [](Widget& w) { return static_cast<Button&>(w).getRendererNormal(); }, true},
    {"titled_button", [] { return button([](Button& b) { b.setTitleText("Page 1"); }); },
     [](Widget& w) { return static_cast<Button&>(w).getRendererNormal(); }, false, false},
    {"button_with_empty_title", [] { return button([](Button& b) { b.setTitleText(""); }); },
     [](Widget& w) { return static_cast<Button&>(w).getRendererNormal(); }, true},
    {"row_with_labels", [] { return labelAtLeft(button([](Button&) {})); },
     [](Widget& w) { return static_cast<Button&>(w).getRendererNormal(); }, false},
    {"picture_with_labels",
     [] {
         auto v = ImageView::create("nowhere/row_bg.png");
         v->ignoreContentAdaptWithSize(false);
         v->setContentSize({340, 80});
         return labelAtLeft(v);
     },
     [](Widget& w) { return static_cast<ImageView&>(w).getVirtualRenderer(); }, false},
};
INSTANTIATE_TEST_SUITE_P(Widgets, PlaceholderUnderTextTest, ::testing::ValuesIn(kOwnText),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
