/*
 * Checks text drawn from bitmap fonts: a strip of equal digit cells and a BMFont text file with
 * its page picture. The shared fixtures are written on first use and their paths kept in
 * function-local statics, so several tests can ask for them. Drawing tests put a label in a scene,
 * run it through a Harness, draw, and read pixels back in design coordinates. Glyphs have flat
 * colours of their own, so one sampled pixel tells which glyph landed there.
 */
#include <gtest/gtest.h>

#include "TextTestUtil.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"

using namespace engine;
using texttest::writeFile;
using texttest::writePng;

namespace {

// Cells of 8 x 12, five to a row, make the strip picture 40 x 24.
constexpr int kCellW = 8, kCellH = 12, kCols = 5;

// Cell i of the strip is filled with a colour of its own.
Color4B cellColor(int i) { return {uint8_t(40 + i * 20), uint8_t(250 - i * 20), 128, 255}; }

// A 5 x 2 digit strip: '0'..'4' on the first row, '5'..'9' on the second.
std::string digitStrip() {
    // Pixel (17, 13) lies in column 2 of row 1, so it takes the colour of cell 1 * 5 + 2 = 7.
    static std::string path = writePng("digits.png", kCellW * kCols, kCellH * 2, [](int x, int y) {
        return cellColor((y / kCellH) * kCols + x / kCellW);
    });
    return path;
}

// The casts truncate to a whole device pixel, so callers should aim at the middle of a flat area
// and not at an edge.
Color4B designPixel(Harness& h, Vec2 p) {
    Vec2 d = h.renderer().view().toDevice(p);
    return h.renderer().readPixel(int(d.x), int(d.y));
}

TEST(LabelAtlas, CellsComeFromTheStrip) {
    // ':' follows '9' in ASCII, which makes it cell 10 of a strip that ends at cell 9. It still
    // takes one cell of width, hence 4 * 8 = 32.
    auto label = LabelAtlas::create("207:", digitStrip(), kCellW, kCellH);
    EXPECT_FALSE(label->isPlaceholder());
    EXPECT_EQ(label->getContentSize(), Size(4 * kCellW, kCellH));

    Harness h;
    auto scene = Scene::create();
    // No anchor is set, so the sample points below count on the label's lower left corner lying at
    // its position.
    label->setPosition(100, 100);
    scene->addChild(label);
    h.runScene(scene);
    h.step(0.03f);
    Director::instance().drawScene();
    // One cell's centre each: '2', '0', '7' (second row of the strip), and ':' past the strip.
    const struct {
        int slot;
        Color4B expected;
    } cases[] = {{0, cellColor(2)}, {1, cellColor(0)}, {2, cellColor(7)}, {3, {0, 0, 0, 255}}};
    // Slot 2 is sampled at x = 100 + 8 * 2.5 = 120, y = 106. Strip cells all have blue 128, so a
    // cell drawn by mistake in the last slot cannot pass for black.
    for (const auto& c : cases) {
        Color4B got = designPixel(h, {100 + kCellW * (c.slot + 0.5f), 100 + kCellH / 2.f});
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
    }

    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(5 * kCellW, kCellH));
    // Twelve characters are exactly text="12345" with its quotes; whatever the description adds
    // after that is left open.
    EXPECT_EQ(label->describe().substr(0, 12), "text=\"12345\"");
}

TEST(LabelAtlas, MissingStripDrawsAPlaceholderOfTheTextsSize) {
    auto label = LabelAtlas::create("123", "no/such_digits.png", 10, 14);
    EXPECT_TRUE(label->isPlaceholder());
    // With no picture to measure, the size comes from the text and the cell arguments: 3 * 10 by
    // 14.
    EXPECT_EQ(label->getContentSize(), Size(30, 14));
}

// The expected numbers in the tests below come from this text. The blank, id 32, has no area but
// advances 5, so it takes room without drawing; the ids abc and -7 are there to be dropped.
const char* kFnt =
    "info face=\"Test Font\" size=16 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=18 base=14 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"testfont.png\"\n"
    "chars count=4\n"
    "char id=65   x=0  y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66   x=8  y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9  page=0 chnl=15\n"
    "char id=32   x=0  y=0 width=0 height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "char id=20013 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0 chnl=15\n"
    "char id=abc x=0 y=0 width=4 height=4\n"
    "char id=-7 x=0 y=0 width=4 height=4\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

TEST(BMFont, ParsesTheTextFormat) {
    auto f = BMFont::parse(kFnt);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->face, "Test Font");
    EXPECT_EQ(f->size, 16);
    EXPECT_EQ(f->lineHeight, 18);
    EXPECT_EQ(f->base, 14);
    EXPECT_EQ(f->pages.at(0), "testfont.png");
    EXPECT_EQ(f->glyphs.size(), 4u);  // the malformed ids are dropped
    const BMFontGlyph& a = f->glyphs.at(U'A');
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.xoffset, 1);
    EXPECT_EQ(a.yoffset, 2);
    EXPECT_EQ(a.xadvance, 10);
    EXPECT_EQ(f->glyphs.at(U'中').x, 16);
    EXPECT_EQ(f->kerning.at({U'A', U'B'}), -2);
}

TEST(BMFont, RejectsTextWithoutCommonOrGlyphs) {
    // Failure is a null result. The second input has a glyph but no common line, the third a
    // common line but no glyph.
    EXPECT_EQ(BMFont::parse(""), nullptr);
    EXPECT_EQ(BMFont::parse("info face=x size=10\nchar id=65 width=1 height=1\n"), nullptr);
    EXPECT_EQ(BMFont::parse("common lineHeight=10\n"), nullptr);
    EXPECT_EQ(BMFont::parse("\x01\x02 garbage ===\n"), nullptr);
}

// Writes the fixture font beside its page picture: 'A' red, 'B' green, '中' blue.
std::string fixtureFont() {
    // The colour bands follow the glyph rectangles in kFnt: x 0 to 7, 8 to 15 and 16 to 31.
    static std::string path = [] {
        writePng("testfont.png", 32, 16, [](int x, int) -> Color4B {
            if (x < 8) return {255, 0, 0, 255};
            if (x < 16) return {0, 255, 0, 255};
            return {0, 0, 255, 255};
        });
        return writeFile("testfont.fnt", kFnt);
    }();
    return path;
}

TEST(LabelBMFont, LaysOutGlyphsWithKerning) {
    auto label = LabelBMFont::create("AB 中", fixtureFont());
    ASSERT_FALSE(label->isFallback());
    // A advances 10, the A-B pair kerns by -2, B 9, space 5, 中 16.
    EXPECT_EQ(label->getContentSize(), Size(10 - 2 + 9 + 5 + 16, 18));
    label->setString("A\nA");
    // The width is that of the widest line, one 'A' advancing 10, and two lines of 18 make 36.
    EXPECT_EQ(label->getContentSize(), Size(10, 36));

    Harness h;
    auto scene = Scene::create();
    label->setString("AB");
    // With the anchor in the lower left corner the line spans y 200 to 218, so the samples can
    // count down from its top.
    label->setAnchorPoint({0, 0});
    label->setPosition(200, 200);
    scene->addChild(label);
    h.runScene(scene);
    h.step(0.03f);
    Director::instance().drawScene();
    // 'A' sits 1 right and 2 below the line top; 'B' starts at 10 - 2 = 8.
    Color4B a = designPixel(h, {200 + 1 + 4, 200 + 18 - 2 - 5});
    // 'A' covers x 201 to 209 and 'B' 208 to 216, so samples at 205 and 214 stay clear of the
    // shared column.
    Color4B b = designPixel(h, {200 + 8 + 6, 200 + 18 - 2 - 5});
    EXPECT_EQ(a.r, 255);
    EXPECT_EQ(a.g, 0);
    EXPECT_EQ(b.g, 255);
    EXPECT_EQ(b.r, 0);
}

TEST(LabelBMFont, FallsBackToTtfWhenFontOrPageIsMissing) {
    auto noFnt = LabelBMFont::create("中文", "fonts/no_such.fnt");
    EXPECT_TRUE(noFnt->isFallback());
    EXPECT_GT(noFnt->getContentSize().width, 30);
    EXPECT_NE(noFnt->describe().find("fallback"), std::string::npos);

    // This font parses, but its page names a picture that was not written. The replaced name is 12
    // characters long.
    std::string noPage = writeFile("nopage.fnt", std::string(kFnt).replace(
                                                     std::string(kFnt).find("testfont.png"), 12, "missing.png"));
    auto missingPage = LabelBMFont::create("AB", noPage);
    EXPECT_TRUE(missingPage->isFallback());
    EXPECT_GT(missingPage->getContentSize().width, 0);
}

}  // namespace
