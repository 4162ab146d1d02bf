/*
 * Checks text from line breaking up to lit pixels. Breaking runs as a table of cases against a
 * made-up measure; the other tests use real fonts and so mostly compare sizes with a tolerance or
 * with a size measured in the same run. A label's size and texture follow from its string, style
 * and box, so tests change one of these and look at the result. The on-screen tests run a scene
 * through the Harness and search for ink with litBox or read single pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TextTestUtil.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextRender.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;
using texttest::litBox;

namespace {

// Ten points per code point: line breaking is then checked without any font.
float tenPerChar(std::string_view s) { return 10.f * float(decodeUtf8(s).size()); }

// The width is in the units of the measure function, ten per code point here. Rows with width 0
// expect cuts at newlines only, and two newlines in a row keep the empty line between them.
struct BreakCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class BreakLines : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLines, SplitsAsAReaderExpects) {
    const BreakCase& c = GetParam();
    // "hello" takes 50 of 60, so the break falls at the space. "abcdefghij" has no space and is
    // cut after four characters, 40 of 45. In "中文，标签" two characters would fit, but the comma may
    // not start a line, so 文 moves down with it.
    EXPECT_EQ(breakLines(c.text, c.width, tenPerChar), c.lines);
}

// The trailing lambda names each case; GoogleTest needs these names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLines,
    ::testing::Values(
        BreakCase{"LatinAtSpaces", "hello world", 60, {"hello", "world"}},
        BreakCase{"SpacesRunDropped", "one   two", 35, {"one", "two"}},
        BreakCase{"LongWordHardBroken", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
        BreakCase{"CjkBetweenAnyTwo", "中文标签", 25, {"中文", "标签"}},
        BreakCase{"NoBreakBeforeClosingPunctuation", "中文，标签", 25, {"中", "文，", "标签"}},
        BreakCase{"LatinThenCjk", "ab中文", 25, {"ab", "中文"}},
        BreakCase{"HardLineBreaks", "a\nb\n\nc", 0, {"a", "b", "", "c"}},
        BreakCase{"HardBreaksAndWrapping", "aaa bbb\nc", 45, {"aaa", "bbb", "c"}},
        BreakCase{"FitsOnOneLine", "short", 100, {"short"}},
        BreakCase{"NarrowerThanOneGlyph", "中文", 5, {"中", "文"}},
        BreakCase{"BadUtf8KeptWhole", "\xff\xfe", 0, {"\xff\xfe"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fonts, UiFontDrawsChineseOnOneLine) {
    ASSERT_FALSE(Fonts::uiFace().file.empty());
    TextStyle st;
    st.size = 20;
    Size one = measureText("中文标签", st);
    // Four full-width characters of size 20 come to about 80. A height below 36 rules out a second
    // line.
    EXPECT_NEAR(one.width, 80, 8);
    EXPECT_GT(one.height, 18);
    EXPECT_LT(one.height, 36);

    st.wrapWidth = 50;
    Size wrapped = measureText("中文标签", st);
    // Two characters of about 20 fit into 50, so four make two lines. The width reported is then
    // the wrap width, not the 40 or so that the ink needs.
    EXPECT_NEAR(wrapped.height, 2 * one.height, 1);
    EXPECT_FLOAT_EQ(wrapped.width, 50);

    TexturePtr t = renderText("中文标签", st);
    ASSERT_TRUE(t);
    // Equality is exact here: the texture covers the whole measured box, with the empty part
    // beside the ink.
    EXPECT_EQ(Size(float(t->width()), float(t->height())), wrapped);
}

TEST(Fonts, EmptyTextHasNoTexture) {
    // Empty text gives a null texture, so code that draws the result has to test the pointer
    // first.
    EXPECT_EQ(renderText("", TextStyle{}), nullptr);
    EXPECT_EQ(measureText("", TextStyle{}), Size());
}

TEST(Label, ContentSizeFollowsTextOrBox) {
    auto plain = Label::createWithSystemFont("中文标签", "", 20);
    Size text = plain->getContentSize();
    EXPECT_NEAR(text.width, 80, 8);

    // A box height of 0 leaves the height to the wrapped text. When both sides are given, as in
    // the 200 x 100 label below, the box alone decides the size.
    auto boxed = Label::createWithTTF("中文标签", "", 20, Size(50, 0));
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 50);
    EXPECT_NEAR(boxed->getContentSize().height, 2 * text.height, 1);

    auto fixed = Label::createWithTTF("中文", "", 20, Size(200, 100));
    EXPECT_EQ(fixed->getContentSize(), Size(200, 100));

    auto latin = Label::createWithTTF("hello world again", "", 20, Size(80, 0));
    EXPECT_FLOAT_EQ(latin->getContentSize().width, 80);
    // Three lines pass a bound of 2.5 line heights and two do not, so each word must have landed
    // on its own line.
    EXPECT_GE(latin->getContentSize().height, 2.5f * text.height);

    // Going from text to none must also let go of the earlier texture, or the old words would stay
    // on screen.
    plain->setString("");
    EXPECT_EQ(plain->getContentSize(), Size());
    EXPECT_EQ(plain->getTexture(), nullptr);
}

TEST(Label, TextureSharedForSameTextAndStyle) {
    auto a = Label::createWithTTF("金币 100", "", 22);
    auto b = Label::createWithTTF("金币 100", "", 22);
    ASSERT_TRUE(a->getTexture());
    EXPECT_EQ(a->getTexture(), b->getTexture());

    // The text colour helps to select the texture: red gives another one, and white, the default,
    // finds the first one again.
    TexturePtr before = a->getTexture();
    a->setTextColor({255, 0, 0, 255});
    EXPECT_NE(a->getTexture(), before);
    a->setTextColor({255, 255, 255, 255});
    EXPECT_EQ(a->getTexture(), before);

    b->setString("金币 200");
    EXPECT_NE(b->getTexture(), before);
    b->setString("金币 100");
    EXPECT_EQ(b->getTexture(), before);
}

TEST(Label, MissingFontFileFallsBackAndLogsOnce) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it is taken off before the ASSERT below
    // can leave the test early.
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto a = Label::createWithTTF("中文", "fonts/no_such_font.ttf", 20);
    // Different text keeps this label from simply sharing the first one's texture, so it has to
    // ask for the missing font itself.
    auto b = Label::createWithTTF("再来", "fonts/no_such_font.ttf", 20);
    setLogSink(nullptr);
    ASSERT_TRUE(a->getTexture());
    EXPECT_NEAR(a->getContentSize().width, 40, 5);
    int mentions = 0;
    // The comparison adds 0 or 1, so this counts log lines and not occurrences within a line.
    for (const auto& l : lines) mentions += l.find("no_such_font.ttf") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(Fonts::resolve("fonts/no_such_font.ttf"), Fonts::uiFace());
}

TEST(Label, LatinOnlyFamilyGivesWayToTheUiFont) {
    // A family that cannot draw Chinese would show boxes for the game's texts.
    EXPECT_EQ(Fonts::resolve("DejaVu Sans Mono"), Fonts::uiFace());
}

TEST(Label, OutlineWidensTheTexture) {
    auto plain = Label::createWithTTF("标签", "", 20);
    auto outlined = Label::createWithTTF("标签", "", 20);
    outlined->enableOutline({0, 0, 0, 255}, 2);
    // An outline of 2 adds 2 on both sides, so 4 each way. Switching it off must lead back to the
    // very texture of the plain label.
    EXPECT_NEAR(outlined->getContentSize().width, plain->getContentSize().width + 4, 0.5);
    EXPECT_NEAR(outlined->getContentSize().height, plain->getContentSize().height + 4, 0.5);
    outlined->disableEffect();
    EXPECT_EQ(outlined->getTexture(), plain->getTexture());
}

TEST(Label, DescribeAndTypeName) {
    auto l = Label::createWithTTF("say \"hi\"\nnow", "", 20);
    EXPECT_STREQ(l->typeName(), "Label");
    EXPECT_EQ(l->describe(), "text=\"say \\\"hi\\\"\\nnow\"");
}

struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
    float centreX, centreY;  // where the ink's centre falls in the 300 x 120 box at (100, 100)
};

TEST(Label, AlignsInsideItsBoxOnScreen) {
    Harness h;
    auto scene = Scene::create();
    auto label = Label::createWithTTF("中中", "", 20, Size(300, 120));
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    h.runScene(scene);
    h.step(0.03f);
    // This measures with a default TextStyle, so the expected heights count on its size matching
    // the label's 20.
    float line = measureText("中中", TextStyle{}).height;
    // The box spans x 100 to 400 and y 100 to 220. The ink is about 40 wide, so its centre lies 20
    // inside the edge: 120 on the left, 380 on the right, 250 in the middle.
    const AlignCase cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 120, 220 - line / 2},
        {TextHAlignment::CENTER, TextVAlignment::TOP, 250, 220 - line / 2},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, 380, 220 - line / 2},
        {TextHAlignment::LEFT, TextVAlignment::CENTER, 120, 160},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 250, 160},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 380, 100 + line / 2},
        {TextHAlignment::CENTER, TextVAlignment::BOTTOM, 250, 100 + line / 2},
    };
    for (const AlignCase& c : cases) {
        label->setAlignment(c.h, c.v);
        // The search area reaches 10 beyond the box on each side, so ink that leaves the box is
        // seen too.
        Rect ink = litBox(h, Rect(90, 90, 320, 140));
        SCOPED_TRACE("h=" + std::to_string(int(c.h)) + " v=" + std::to_string(int(c.v)));
        ASSERT_GT(ink.size.width, 30);
        EXPECT_NEAR(ink.midX(), c.centreX, 4);
        EXPECT_NEAR(ink.midY(), c.centreY, 6);
    }
}

TEST(Label, TintedByNodeColourAndOpacity) {
    Harness h;
    auto scene = Scene::create();
    auto label = Label::createWithTTF("中", "", 40);
    label->setPosition(300, 300);
    scene->addChild(label);
    h.runScene(scene);
    h.step(0.03f);
    // The ink is located while still white, and the same bounds are sampled again after the tint.
    Rect ink = litBox(h, Rect(270, 270, 60, 60));
    ASSERT_GT(ink.size.width, 10);

    label->setColor({255, 0, 0});
    Director::instance().drawScene();
    // Sample every lit point of the untinted ink: none keeps its green.
    int lit = 0;
    for (float y = ink.minY(); y < ink.maxY(); ++y)
        for (float x = ink.minX(); x < ink.maxX(); ++x) {
            Vec2 d = h.renderer().view().toDevice({x + 0.5f, y + 0.5f});
            Color4B c = h.renderer().readPixel(int(d.x), int(d.y));
            EXPECT_EQ(c.g, 0);
            // A blank picture has no green either, so clearly red points are counted to prove that
            // the text was drawn.
            lit += c.r > 100;
        }
    EXPECT_GT(lit, 20);

    // White comes back first, so that only the opacity can account for the empty result.
    label->setColor({255, 255, 255});
    label->setOpacity(0);
    EXPECT_EQ(litBox(h, Rect(270, 270, 60, 60), 10).size, Size());
}

}  // namespace
