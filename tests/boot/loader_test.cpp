// The module loader: load names, hot-update copies of data, and running each load name once.
#include <any>

#include "BootFixture.h"

namespace {

// A load name as callers write it, and the path below the root that it must turn into.
struct NameCase {
    const char* name;
    const char* relative;
};

class LoaderNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LoaderNames, TurnsTheNameIntoTheRelativePath) {
    EXPECT_EQ(PATH::relativePath(GetParam().name), GetParam().relative);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LoaderNames,
    ::testing::Values(NameCase{"GameInit", "src/GameInit.mod"},
                      NameCase{"src.dialog.HintDialog", "src/dialog/HintDialog.mod"},
                      NameCase{"src/splash/SplashScene.mod", "src/splash/SplashScene.mod"},
                      NameCase{"manager.TimerManager", "src/manager/TimerManager.mod"},
                      NameCase{"splash/X.mod", "src/splash/X.mod"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return caseName(info.param.name); });

// Registers one code module that counts its runs and one data module that returns its file's text,
// so a test can tell from a result which run or which file it came from.
class LoaderTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // With facility 1 a copy is looked for under PATH_FIND and loaded under PATH_CITE plus its
        // relative path: writable/res/test/table.json becomes cite&form/res/test/table.json.
        APP_DATA.FACILITY = 1;
        APP_DATA.PATH_FIND = writable.string() + "/";
        APP_DATA.PATH_CITE = "cite&form/";
        PATH::registerModule("src.test.Counted", [this](const std::string&) {
            ++runs;
            return std::any(runs);
        });
        // The third argument names the data file behind the module. Counted is registered without
        // one, which makes it code, and only data may be replaced by a copy.
        PATH::registerModule(
            "src.test.Table",
            [](const std::string& file) { return std::any(readFile(file)); },
            [] { return std::string("res/test/table.json"); });
        // A shipped tree of the test's own: tests run side by side and the source tree stays clean.
        auto& files = engine::FileUtils::instance();
        // Kept before the root is moved, since the file utilities are shared and outlive this
        // test.
        savedRoot = files.resourceRoot();
        files.setResourceRoot(dir / "install" / "res");
        shipped = files.installRoot() / "res/test/table.json";
        writeFile(shipped, "shipped");
    }
    void TearDown() override {
        // Put back before the base class deletes the folder the root points into.
        engine::FileUtils::instance().setResourceRoot(savedRoot);
        BootFixture::TearDown();
    }
    int runs = 0;
    fs::path shipped, savedRoot;
};

TEST_F(LoaderTest, RunsEachLoadNameOnceAndYieldsTheFirstResult) {
    const std::any* first = PATH::LoadingModule("src.test.Counted");
    const std::any* second = PATH::LoadingModule("src.test.Counted");
    ASSERT_NE(first, nullptr);
    // The addresses are compared, so the second call must hand out the stored result itself and
    // not an equal one.
    ASSERT_EQ(first, second);
    EXPECT_EQ(std::any_cast<int>(*first), 1);
    EXPECT_EQ(runs, 1);
    // The path form is another load name: it runs afresh.
    PATH::LoadingModule("src/test/Counted.mod");
    EXPECT_EQ(runs, 2);
}

TEST_F(LoaderTest, DataWithoutACopyLoadsTheShippedFileUnderItsOwnName) {
    auto where = PATH::resolve("src.test.Table");
    ASSERT_TRUE(where);
    EXPECT_FALSE(where->hotUpdate);
    EXPECT_EQ(where->loadName, "src.test.Table");
    EXPECT_EQ(PATH::load<std::string>("src.test.Table"), "shipped");
}

TEST_F(LoaderTest, DataWithACopyLoadsThePatchUnderTheHotUpdateName) {
    // Loading the shipped text first makes this a real switch: the patch must win even over a
    // result that is already stored.
    EXPECT_EQ(PATH::load<std::string>("src.test.Table"), "shipped");
    writeFile(writable / "res/test/table.json", "patched");
    auto where = PATH::resolve("src.test.Table");
    ASSERT_TRUE(where);
    EXPECT_TRUE(where->hotUpdate);
    EXPECT_EQ(where->loadName, "cite&form/res/test/table.json");
    EXPECT_EQ(where->file, (writable / "res/test/table.json").string());
    // A different load name, so it runs again and its result replaces the shipped one for callers.
    EXPECT_EQ(PATH::load<std::string>("src.test.Table"), "patched");
    EXPECT_TRUE(PATH::isLoaded("src.test.Table"));
}

TEST_F(LoaderTest, WithFacility2TheCopyLoadsUnderItsFullPath) {
    // PATH_FIND leads nowhere here, so finding the copy proves that facility 2 looks in the
    // writable folder instead.
    APP_DATA.FACILITY = 2;
    APP_DATA.PATH_FIND = "/nowhere/";
    writeFile(writable / "res/test/table.json", "patched");
    auto where = PATH::resolve("src.test.Table");
    ASSERT_TRUE(where);
    EXPECT_EQ(where->loadName, (writable / "res/test/table.json").string());
}

TEST_F(LoaderTest, CodeInTheHotUpdateFolderIsNeverTaken) {
    // The file lies exactly where a copy of this module would be looked for, so it is passed over
    // for being code and not for being absent.
    writeFile(writable / "src/test/Counted.mod", "anything");
    auto where = PATH::resolve("src.test.Counted");
    ASSERT_TRUE(where);
    EXPECT_FALSE(where->hotUpdate);
    EXPECT_EQ(where->loadName, "src.test.Counted");
}

TEST_F(LoaderTest, AnUnknownModuleOrAMissingDataFileStopsTheCaller) {
    EXPECT_EQ(PATH::LoadingModule("src.test.Nothing"), nullptr);
    // The module stays registered, but neither a shipped file nor a copy is left. The failed load
    // must not be recorded as loaded.
    fs::remove(shipped);
    EXPECT_EQ(PATH::LoadingModule("src.test.Table"), nullptr);
    EXPECT_FALSE(PATH::isLoaded("src.test.Table"));
}

}  // namespace
