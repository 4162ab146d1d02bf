// Texture cache and sheet cache: loading, sharing, pins, removal, and sheets in both plist formats.
#include <memory>
#include <string>

#include "ArtFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Placeholder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace rtest {
namespace {

// Writes small pictures and sheets to the test folder, loads them through the shared caches and
// checks what stays, what goes and what is drawn. The texture cache tests come first, because
// sheets build on it: their files are found through the same resolver and their frames share a
// cached texture. Sprites matter as owners, since a texture held by one outlives its cache entry.
// Where drawing counts, a harness runs a scene and single pixels are compared with the colours
// painted into the file.
class TextureCacheTest : public ArtFixture {};

TEST_F(TextureCacheTest, LoadsPngAndJpegOncePerName) {
    struct Case {
        std::string name;
        int w, h;
    } cases[] = {{"a.png", 12, 7}, {"photos/b.jpg", 9, 5}};
    for (const Case& c : cases) {
        solid(c.name, c.w, c.h, kRed);
        TexturePtr t = TextureCache::instance().addImage(c.name);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->width(), c.w) << c.name;
        EXPECT_EQ(t->height(), c.h) << c.name;
        // The second request must give the same object, not an equal copy, and the final size of 2
        // confirms one entry per name.
        EXPECT_EQ(TextureCache::instance().addImage(c.name), t) << c.name;
    }
    EXPECT_EQ(TextureCache::instance().size(), 2u);
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureIsNullAndLoggedOnce) {
    // This file exists but cannot be decoded, while the other name has no file at all. Both must
    // end the same way.
    text("broken.png", "not a picture");
    for (std::string name : {"nowhere_tc.png", "broken.png"}) {
        EXPECT_FALSE(TextureCache::instance().addImage(name)) << name;
        EXPECT_FALSE(TextureCache::instance().addImage(name)) << name;
        // Two attempts and one message: the failure is remembered by name, and the size of 0 below
        // shows that it takes no place among the textures.
        EXPECT_EQ(loggedWith(name), 1) << name;
    }
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

// Screens built again ask again for the pictures they miss: the disk is asked once, and again
// only after files came in (a patch) or the folders changed.
TEST_F(TextureCacheTest, AMissingPictureIsLookedUpOnceUntilFilesChange) {
    int asked = 0;
    const std::string root = dir_.string();
    // Stands in for the fixture's resolver and counts calls, as each call means the cache really
    // went looking for the file.
    TextureCache::instance().setResolver([root, &asked](const std::string& n) {
        ++asked;
        return root + "/" + n;
    });
    for (int build = 0; build < 3; ++build) EXPECT_FALSE(TextureCache::instance().addImage("later.png"));
    EXPECT_EQ(asked, 1);
    solid("later.png", 5, 5, kRed);
    EXPECT_FALSE(TextureCache::instance().addImage("later.png")) << "not looked up again before files change";
    // Forgets the remembered misses. The file was already there a line earlier, but without this
    // call the cache would go on answering null.
    FileUtils::filesChanged();
    EXPECT_TRUE(TextureCache::instance().addImage("later.png"));
    EXPECT_EQ(asked, 2);
}

// Three textures with three kinds of hold: a pin, a sprite, and nothing but the cache. Cleaning up
// unused ones drops only the last; removing all drops the sprite's as well, and only the pin
// withstands that.
TEST_F(TextureCacheTest, CleanUpsSparePinnedAndHeldTextures) {
    auto& cache = TextureCache::instance();
    solid("keep.png", 4, 4, kRed);
    solid("used.png", 8, 8, kGreen);
    solid("idle.png", 4, 4, kBlue);
    cache.addImage("keep.png");
    cache.setPinned("keep.png", true);
    auto sprite = Sprite::create("used.png");
    // A weak pointer does not count as a user, so it can watch the texture go without keeping it
    // alive.
    std::weak_ptr<Texture> idle = cache.addImage("idle.png");

    cache.removeUnusedTextures();
    EXPECT_TRUE(idle.expired());
    EXPECT_TRUE(cache.contains("keep.png"));
    EXPECT_TRUE(cache.contains("used.png"));

    cache.removeAllTextures();
    // Asking for the pinned picture by name does not remove it either.
    cache.removeTexture("keep.png");
    EXPECT_TRUE(cache.contains("keep.png"));
    EXPECT_FALSE(cache.contains("used.png"));

    // The sprite still owns its pixels after the cache let go.
    Harness h;
    auto scene = Scene::create();
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    h.runScene(scene);
    EXPECT_TRUE(sameRgb(h.pixelAt({100, 100}), kGreen)) << rgb(h.pixelAt({100, 100}));

    // A pin would also survive the clearing in TearDown and reach the next test, so it is taken
    // off here.
    cache.setPinned("keep.png", false);
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
}

// --- sheets ---

// One sheet in a sub-folder: a trimmed yellow frame and a frame stored turned, whose upright
// picture is red on the left, blue top right and green bottom right.
class SheetTest : public ArtFixture, public ::testing::WithParamInterface<int> {
protected:
    // Writes the same two frames in the key names of format 3 or format 2, so one set of
    // expectations serves both; only format 3 carries an alias. For plain.png, 16x16 pixels are
    // left of a 20x20 original with offset (2,-1): the left margin is (20-16)/2+2 = 4 and the
    // bottom one (20-16)/2-1 = 1, which leaves 3 at the top.
    std::string sheet(const std::string& plist, const std::string& picture, int format,
                      const std::string& extraFrame = {}) {
        std::string frames;
        if (format == 3) {
            frames = R"(<key>plain.png</key><dict><key>aliases</key><array><string>plain_alias.png</string></array>
<key>spriteOffset</key><string>{2,-1}</string><key>spriteSize</key><string>{16,16}</string>
<key>spriteSourceSize</key><string>{20,20}</string><key>textureRect</key><string>{{0,0},{16,16}}</string>
<key>textureRotated</key><false/></dict>
<key>turned.png</key><dict><key>aliases</key><array/><key>spriteOffset</key><string>{0,0}</string>
<key>spriteSize</key><string>{20,10}</string><key>spriteSourceSize</key><string>{20,10}</string>
<key>textureRect</key><string>{{32,0},{20,10}}</string><key>textureRotated</key><true/></dict>)";
        } else {
            frames = R"(<key>plain.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string>
<key>offset</key><string>{2,-1}</string><key>rotated</key><false/>
<key>sourceColorRect</key><string>{{4,3},{16,16}}</string><key>sourceSize</key><string>{20,20}</string></dict>
<key>turned.png</key><dict><key>frame</key><string>{{32,0},{20,10}}</string>
<key>offset</key><string>{0,0}</string><key>rotated</key><true/>
<key>sourceColorRect</key><string>{{0,0},{20,10}}</string><key>sourceSize</key><string>{20,10}</string></dict>)";
        }
        // The extra frame goes inside the frames dictionary, so it must be a key followed by its
        // own dictionary, in the keys of the chosen format.
        std::string body = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)" +
                           frames + extraFrame + R"(</dict><key>metadata</key><dict><key>format</key><integer>)" +
                           std::to_string(format) + R"(</integer><key>size</key><string>{64,32}</string>
<key>textureFileName</key><string>)" + picture + R"(</string></dict></dict></plist>)";
        // text() does not create folders, and the sheet may be written before its picture.
        std::filesystem::create_directories(std::filesystem::path(path(plist)).parent_path());
        return text(plist, body);
    }
    void sheetPicture(const std::string& name) {
        // The turned frame is 20x10 upright but takes up 10x20 here, from (32,0). It is stored a
        // quarter turn clockwise, so its left half lies on top (red), its upper right part at the
        // lower right (blue) and its lower right part at the lower left (green).
        picture(name, 64, 32,
                {{{0, 0, 16, 16}, kYellow}, {{32, 0, 10, 10}, kRed}, {{32, 10, 5, 10}, kGreen}, {{37, 10, 5, 10}, kBlue}});
    }
};

TEST_P(SheetTest, FramesByNameDrawUpright) {
    int format = GetParam();
    sheetPicture("ui/sheet.png");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet("ui/sheet.plist", "sheet.png", format)));

    auto& frames = SpriteFrameCache::instance();
    SpriteFramePtr plain = frames.getSpriteFrame("plain.png"), turned = frames.getSpriteFrame("turned.png");
    ASSERT_TRUE(plain && turned);
    EXPECT_EQ(plain->rect, Rect(0, 0, 16, 16));
    EXPECT_EQ(plain->offset, Vec2(2, -1));
    EXPECT_EQ(plain->originalSize, Size(20, 20));
    EXPECT_FALSE(plain->rotated);
    EXPECT_TRUE(turned->rotated);
    // The rectangle keeps the upright size, 20x10, even though the pixels in the sheet cover
    // 10x20.
    EXPECT_EQ(turned->rect, Rect(32, 0, 20, 10));
    EXPECT_EQ(plain->texture, turned->texture);
    ASSERT_TRUE(plain->texture);
    // The plist names just "sheet.png"; the key shows that this is taken relative to the plist's
    // folder.
    EXPECT_EQ(plain->texture->key(), "ui/sheet.png");
    if (format == 3) {
        // An alias leads to the very same frame object.
        EXPECT_EQ(frames.getSpriteFrame("plain_alias.png"), plain);
    }

    Harness h;
    auto scene = Scene::create();
    auto a = Sprite::createWithSpriteFrameName("plain.png");
    auto b = Sprite::createWithSpriteFrameName("turned.png");
    // A trimmed frame still takes up its original 20x20, so layout does not depend on the
    // trimming.
    EXPECT_EQ(a->getContentSize(), Size(20, 20));
    EXPECT_EQ(b->getContentSize(), Size(20, 10));
    a->setPosition(300, 300);  // content from (290, 290); trimmed pixels from (294, 291)
    b->setPosition(200, 200);  // content from (190, 195)
    scene->addChild(a);
    scene->addChild(b);
    h.runScene(scene);
    // Points in scene coordinates, y upwards. The yellow pixels span 294 to 310 across and 291 to
    // 307 up, so the first two probes sit just inside opposite corners, while (292,292) and
    // (300,308.5) fall in the trimmed margins and show the black background. The turned frame
    // spans 190 to 210 by 195 to 205, and its three probes would show swapped colours if it were
    // turned the wrong way.
    struct Probe {
        Vec2 at;
        Color4B want;
    } probes[] = {{{295, 292}, kYellow}, {{309, 306}, kYellow}, {{292, 292}, kBlack}, {{300, 308.5f}, kBlack},
                  {{194, 200}, kRed},    {{206, 203}, kBlue},   {{206, 197}, kGreen}};
    for (const Probe& p : probes) {
        Color4B got = h.pixelAt(p.at);
        EXPECT_TRUE(sameRgb(got, p.want)) << "format " << format << " at (" << p.at.x << "," << p.at.y << ") got "
                                          << rgb(got) << " want " << rgb(p.want);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "format" + std::to_string(info.param); });

// Reuses the sheet helpers for tests that run once. These are plain TEST_F tests without a
// parameter, so they pass the format themselves and must not call GetParam().
class SheetCacheTest : public SheetTest {};

TEST_F(SheetCacheTest, AddingTwiceKeepsTheFrames) {
    sheetPicture("sheet.png");
    auto& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet("sheet.plist", "sheet.png", 2)));
    SpriteFramePtr first = frames.getSpriteFrame("plain.png");
    size_t count = frames.size();
    // Adding a loaded sheet again reports success but keeps the existing frame objects, so
    // pointers handed out earlier still match the cache.
    EXPECT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames.getSpriteFrame("plain.png"), first);
    EXPECT_EQ(frames.size(), count);
}

TEST_F(SheetCacheTest, RemovalByFileSparesOtherSheetsAndLiveSprites) {
    sheetPicture("one.png");
    sheetPicture("two.png");
    auto& frames = SpriteFrameCache::instance();
    // A name found only in the second sheet, to show that removing the first leaves it alone.
    const std::string onlyInTwo = R"(<key>extra.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
<key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>)";
    ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet("one.plist", "one.png", 2)));
    // Created before the second sheet takes over the name, so this sprite holds the texture of
    // one.png to the end of the test.
    auto fromOne = Sprite::createWithSpriteFrameName("turned.png");
    // The second sheet redefines both names; the later one wins.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet("two.plist", "two.png", 2, onlyInTwo)));
    ASSERT_EQ(frames.getSpriteFrame("plain.png")->texture->key(), "two.png");

    // By now both shared names belong to two.plist. Removing the first sheet must go by who owns
    // the frame, not by the names listed in the file.
    frames.removeSpriteFramesFromFile("one.plist");
    EXPECT_FALSE(frames.isSheetLoaded("one.plist"));
    EXPECT_TRUE(frames.hasSpriteFrame("plain.png"));
    EXPECT_TRUE(frames.hasSpriteFrame("extra.png"));

    frames.removeSpriteFramesFromFile("two.plist");
    EXPECT_FALSE(frames.hasSpriteFrame("plain.png"));
    EXPECT_FALSE(frames.hasSpriteFrame("extra.png"));
    EXPECT_EQ(frames.size(), 0u);

    // Held by a sprite, the picture is not unused; dropped from the cache, it still draws.
    TextureCache::instance().removeUnusedTextures();
    EXPECT_TRUE(TextureCache::instance().contains("one.png"));
    EXPECT_FALSE(TextureCache::instance().contains("two.png"));
    TextureCache::instance().removeAllTextures();
    Harness h;
    auto scene = Scene::create();
    fromOne->setPosition(200, 200);
    scene->addChild(fromOne);
    h.runScene(scene);
    // The left half of the turned frame, red as in the drawing test, now drawn from a texture that
    // neither cache holds any more.
    EXPECT_TRUE(sameRgb(h.pixelAt({194, 200}), kRed)) << rgb(h.pixelAt({194, 200}));

    // Loaded again after removal, the sheet is read afresh.
    EXPECT_TRUE(frames.addSpriteFramesWithFile("one.plist"));
    // Before the removals this name led to two.png, so the key shows that the frames come from the
    // new load.
    EXPECT_EQ(frames.getSpriteFrame("plain.png")->texture->key(), "one.png");
}

TEST_F(SheetCacheTest, BadSheetsAreRefusedWithoutHarm) {
    // The loads field is the expected return value and frames the number in the cache afterwards.
    // One unusable frame does not sink a sheet: a rectangle without a size, an entry that is no
    // dictionary and a width of 1e30 are skipped, which leaves good.png alone.
    struct Case {
        const char* what;
        std::string body;
        bool loads;
        size_t frames;
    } cases[] = {
        {"not xml", "<<<", false, 0},
        {"no frames", R"(<plist><dict><key>metadata</key><dict/></dict></plist>)", false, 0},
        {"unknown format",
         R"(<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer></dict></dict></plist>)",
         false, 0},
        {"one bad frame among good",
         R"(<plist><dict><key>frames</key><dict>
<key>bad.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>
<key>odd.png</key><string>not a dict</string>
<key>huge.png</key><dict><key>frame</key><string>{{0,0},{1e30,4}}</string></dict>
<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)",
         true, 1},
    };
    // The bodies name no picture, so one is laid beside the plist under the same base name.
    solid("sheet.png", 8, 8, kRed);
    for (const Case& c : cases) {
        auto& frames = SpriteFrameCache::instance();
        // Each round rewrites the same file name. A sheet that counts as loaded is not read again,
        // so the cache is emptied first.
        frames.removeAllSpriteFrames();
        text("sheet.plist", c.body);
        EXPECT_EQ(frames.addSpriteFramesWithFile("sheet.plist"), c.loads) << c.what;
        EXPECT_EQ(frames.size(), c.frames) << c.what;
    }
    // The loop ends with the one sheet that loads, so its good frame is still there to be found.
    EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame("good.png"));
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("absent.plist"));
}

// As with pictures: a screen opened again asks again for the sheet it misses.
TEST_F(SheetCacheTest, AMissingSheetIsLookedUpOnceUntilFilesChange) {
    int asked = 0;
    const std::string root = dir_.string();
    // Sheets are looked up through the texture cache's resolver too, so the count is taken there.
    TextureCache::instance().setResolver([root, &asked](const std::string& n) {
        ++asked;
        return root + "/" + n;
    });
    auto& frames = SpriteFrameCache::instance();
    for (int open = 0; open < 3; ++open) EXPECT_FALSE(frames.addSpriteFramesWithFile("later.plist"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(loggedWith("later.plist"), 1);
    sheetPicture("later.png");
    sheet("later.plist", "later.png", 2);
    EXPECT_FALSE(frames.addSpriteFramesWithFile("later.plist")) << "not looked up again before files change";
    // Both files are on disk by now, but only this call makes the cache look again.
    FileUtils::filesChanged();
    EXPECT_TRUE(frames.addSpriteFramesWithFile("later.plist"));
    EXPECT_TRUE(frames.hasSpriteFrame("plain.png"));
}

TEST_F(SheetCacheTest, SheetWithoutItsPictureGivesPlaceholdersOfTheFrameSize) {
    // The picture is never written. The sheet loads all the same, because the frame data is
    // complete without it.
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet("lost.plist", "lost.png", 2)));
    auto s = Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_TRUE(s->isPlaceholder());
    // The placeholder takes the frame's upright size, so a layout built on it keeps its shape.
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    EXPECT_EQ(loggedWith("lost.png"), 1);
}

}  // namespace
}  // namespace rtest
