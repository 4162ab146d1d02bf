/*
 * Checks how names become paths: joining a relative name to a base, deciding whether a path lies
 * inside a folder, reading a file whole, and finding a name in the writable folder before the
 * shipped one. The free functions work on temporary folders alone. The lookup tests share the
 * FileUtils singleton, so their fixture resets it around each test and points it at two temporary
 * folders. The tests after them check the defaults taken from the environment; those that change
 * XDG_DATA_HOME put it back.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "engine/platform/FileUtils.h"

using engine::FileUtils;
using testutil::TempDir;
using testutil::writeFile;
namespace fs = std::filesystem;

namespace {

struct JoinCase {
    const char* relative;
    bool allowed;
};

class SafeJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(SafeJoin, KeepsPathsInsideTheirBase) {
    TempDir dir;
    // The result is an optional: "a/./b" must give a path, while "a/../../outside" climbs one
    // level above the base and must give none.
    auto joined = engine::safeJoin(dir.path, GetParam().relative);
    EXPECT_EQ(joined.has_value(), GetParam().allowed) << GetParam().relative;
    if (joined) {
        EXPECT_TRUE(engine::isInside(dir.path, *joined));
    }
}

// "a/.." ends on the base and is refused, though the empty name is accepted, so the end point
// alone does not decide. The index names the tests case0 to case7, because the relative strings
// hold characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(Cases, SafeJoin,
                         ::testing::Values(JoinCase{"res/image/a.png", true}, JoinCase{"a/./b", true},
                                           JoinCase{"", true}, JoinCase{"../outside", false},
                                           JoinCase{"a/../../outside", false}, JoinCase{"a/..", false},
                                           JoinCase{"/etc/passwd", false}, JoinCase{"..", false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The name "link/secret.txt" has no ".." in it, so a check of the text alone would accept it. The
// link has to be resolved to see that it leaves the base.
TEST(SafeJoinLinks, RefusesALinkThatPointsOutside) {
    TempDir base, outside;
    writeFile(outside / "secret.txt", "x");
    fs::create_directory_symlink(outside.path, base / "link");
    EXPECT_FALSE(engine::safeJoin(base.path, "link/secret.txt"));
    EXPECT_FALSE(engine::isInside(base.path, base / "link"));
}

TEST(IsInside, StrictExcludesTheBaseItself) {
    TempDir base;
    EXPECT_TRUE(engine::isInside(base.path, base.path));
    EXPECT_FALSE(engine::isInside(base.path, base.path, true));
    // "base/./" is the base spelt another way, so paths must be normalised before a strict check
    // compares them.
    EXPECT_FALSE(engine::isInside(base.path, base.path / "." / "", true));
    EXPECT_TRUE(engine::isInside(base.path, base / "src", true));
    // A sibling whose name starts with the base's name is not inside it.
    EXPECT_FALSE(engine::isInside(base.path, fs::path(base.path.string() + "-other")));
}

TEST(ReadFile, ReadsAFileWholeAndNothingWhereThereIsNoFile) {
    TempDir dir;
    // Longer than one read's block, and not the same byte throughout.
    std::string big(300000, 'a');
    // Writes a digit at every seventh byte: index 0 gets '0', 7 gets '7', 14 gets '4'. A block put
    // in its neighbour's place then shows, which it would not in a run of equal bytes.
    for (size_t i = 0; i < big.size(); i += 7) big[i] = char('0' + i % 10);
    writeFile(dir / "big.bin", big);
    writeFile(dir / "empty", "");
    EXPECT_EQ(engine::readFile(dir / "big.bin"), big);
    // An empty file gives a value holding no bytes; a missing one gives no value.
    EXPECT_EQ(engine::readFile(dir / "empty"), "");
    EXPECT_FALSE(engine::readFile(dir / "none"));
    // On Linux a folder can be opened for reading and fails only at the read, so it needs a check
    // of its own.
    EXPECT_FALSE(engine::readFile(dir.path));
}

class Lookup : public ::testing::Test {
protected:
    TempDir install, writable;
    void SetUp() override {
        // Search paths and folders left in the singleton by another test would change what a name
        // finds, so the reset comes before the setters.
        FileUtils::instance().reset();
        FileUtils::instance().setResourceRoot(install / "res");
        FileUtils::instance().setWritablePath(writable.path);
    }
    // The temporary folders go away with the fixture, so the singleton must not keep pointing at
    // them.
    void TearDown() override { FileUtils::instance().reset(); }
};

TEST_F(Lookup, WritableCopyWinsOverTheShippedFile) {
    writeFile(install / "res/layout/a.json", "shipped");
    EXPECT_EQ(*FileUtils::instance().readText("res/layout/a.json"), "shipped");
    // The patch appears after the first read, so an answer remembered from that read would wrongly
    // stay "shipped".
    writeFile(writable / "res/layout/a.json", "patched");
    EXPECT_EQ(*FileUtils::instance().readText("res/layout/a.json"), "patched");
}

TEST_F(Lookup, SearchAndResolutionFoldersAsSetAtBoot) {
    auto& f = FileUtils::instance();
    // The resource root is install/res, yet "tool/Table.json" must be found in install/src. The
    // two folders let short names reach either tree.
    f.addResolutionFolder("src");
    f.addResolutionFolder("res");
    f.addSearchPath("res/");
    writeFile(install / "res/image/common/ok.png", "png");
    writeFile(install / "src/tool/Table.json", "module");
    EXPECT_EQ(f.fullPathForFilename("image/common/ok.png"), (install / "res/image/common/ok.png").string());
    EXPECT_EQ(f.fullPathForFilename("tool/Table.json"), (install / "src/tool/Table.json").string());
    EXPECT_TRUE(f.isFileExist("res/image/common/ok.png"));
}

TEST_F(Lookup, MissingAndEscapingNamesFindNothing) {
    auto& f = FileUtils::instance();
    // This file exists one level above res, so the empty answer for "../outside.txt" comes from
    // refusing the path and not from a missing file.
    writeFile(install / "outside.txt", "x");
    f.setSearchPaths({"res/"});
    EXPECT_EQ(f.fullPathForFilename("../outside.txt"), "");
    EXPECT_EQ(f.fullPathForFilename("nothing/here.png"), "");
    EXPECT_FALSE(f.readText("nothing/here.png"));
    EXPECT_FALSE(f.readBytes(""));
}

// A lookup checks where a file it found really lies, not only how it is named.
TEST_F(Lookup, AFileReachedThroughALinkOutsideIsNotFound) {
    TempDir outside;
    writeFile(outside / "image/x.png", "x");
    // Both roots get the link, since a check on one of them would still let the other answer.
    for (const TempDir* root : {&install, &writable}) {
        fs::create_directories(*root / "res");
        fs::create_directory_symlink(outside / "image", *root / "res/image");
    }
    auto& f = FileUtils::instance();
    f.setSearchPaths({"res/"});
    EXPECT_EQ(f.fullPathForFilename("image/x.png"), "");
    EXPECT_EQ(f.resourcePath("image/x.png"), "");
    EXPECT_FALSE(f.patchedCopy("res/image/x.png"));
    EXPECT_FALSE(f.readText("image/x.png"));
}

// The lookup every cache and loader uses: names below res/, the patch first.
TEST_F(Lookup, ResourcesComeFromThePatchFirstThenTheShippedFolder) {
    auto& f = FileUtils::instance();
    writeFile(install / "res/image/a.png", "shipped");
    EXPECT_EQ(f.resourcePath("image/a.png"), (install / "res/image/a.png").string());
    EXPECT_EQ(f.resourcePath("res/image/a.png"), (install / "res/image/a.png").string());
    writeFile(writable / "res/image/a.png", "patched");
    EXPECT_EQ(f.resourcePath("image/a.png"), (writable / "res/image/a.png").string());
    // Only the patch's res/ tree counts: a copy beside it is not a patch of this name.
    writeFile(writable / "image/b.png", "stray");
    writeFile(install / "res/image/b.png", "shipped");
    EXPECT_EQ(f.resourcePath("image/b.png"), (install / "res/image/b.png").string());

    EXPECT_EQ(f.resourcePath("image/none.png"), "");
    EXPECT_EQ(f.resourcePath("../outside.txt"), "");
    EXPECT_EQ(f.resourcePath(""), "");
    // An absolute path inside the shipped folder comes back unchanged, even though a patched copy
    // of a.png exists by now.
    EXPECT_EQ(f.resourcePath((install / "res/image/a.png").string()), (install / "res/image/a.png").string());
}

TEST(Writable, DefaultsToThePerUserDataFolder) {
    TempDir xdg;
    const char* old = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer getenv returned, so the text is copied first. Later, old
    // only tells a set variable from an unset one.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", xdg.path.c_str(), 1);
    // The variable must be set before the reset, so that the next writablePath() works out its
    // default from it.
    FileUtils::instance().reset();
    EXPECT_EQ(FileUtils::instance().writablePath(), xdg / "herogame");
    EXPECT_TRUE(fs::is_directory(xdg / "herogame"));
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    FileUtils::instance().reset();
}

TEST(Writable, IsNamedAfterTheApp) {
    TempDir xdg;
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    // The app name outlives reset(), as the check below relies on, so it has to be put back by
    // hand.
    const std::string name = FileUtils::appName();
    setenv("XDG_DATA_HOME", xdg.path.c_str(), 1);
    FileUtils::setAppName("othergame");
    FileUtils::instance().reset();
    EXPECT_EQ(FileUtils::instance().writablePath(), xdg / "othergame");
    // No name would make the whole data folder the app's.
    FileUtils::setAppName("");
    EXPECT_EQ(FileUtils::appName(), "othergame");
    FileUtils::setAppName(name);
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    FileUtils::instance().reset();
}

TEST(ResourceRoot, ComesFromTheEnvironmentInTests) {
    FileUtils::instance().reset();
    // Compares the folders themselves and not their spelling, so a relative or linked root still
    // matches.
    EXPECT_TRUE(fs::equivalent(FileUtils::instance().resourceRoot(), fs::path(HG_SOURCE_DIR) / "res"));
}

}  // namespace
