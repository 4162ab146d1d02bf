/*
 * Checks the bridge between the game and its host platform in two forms: a recording one that
 * stores each call for a test to read back, and a desktop one that works on real files, hands
 * links to an opener and logs what it can't do. Callbacks from the platform are queued and reach
 * their handlers only when the main loop's work is run. The file tests work in temporary folders,
 * with the writable path set through the shared FileUtils. The last test swaps the global
 * JavaScript bridge and puts the default back.
 */
#include <gtest/gtest.h>

#include "platform/TestUtil.h"
#include "engine/platform/FileUtils.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"

using engine::DesktopNativeSide;
using engine::RecordingNativeSide;
using testutil::TempDir;
namespace fs = std::filesystem;

namespace {

// The expected total of 5 includes getDownLen, so reading the length is recorded like the other
// calls. Numeric arguments are stored as text, which is why the 1 given to dataEyeBeginTask comes
// back as "1".
TEST(RecordingNativeSide, RecordsCallsWithTheirArgumentsInOrder) {
    RecordingNativeSide side;
    side.downZipFileBuyUrl("http://h/u.zip", "updata.zip");
    side.downLen = 5;
    EXPECT_EQ(side.getDownLen(), 5);
    side.topUpByAnySDK({"order", "钻石", "6", "10", "", "", "", "", "a", "b"});
    side.dataEyeBeginTask("1_2_3", 1);
    side.callJavaFunc(8);
    ASSERT_EQ(side.calls().size(), 5u);
    EXPECT_EQ(side.calls()[0].op, "downZipFileBuyUrl");
    EXPECT_EQ(side.calls()[0].args, (std::vector<std::string>{"http://h/u.zip", "updata.zip"}));
    EXPECT_EQ(side.callsOf("topUpByAnySDK")[0].args.size(), 10u);
    EXPECT_EQ(side.callsOf("topUpByAnySDK")[0].args[1], "钻石");
    EXPECT_EQ(side.callsOf("dataEyeBeginTask")[0].args, (std::vector<std::string>{"1_2_3", "1"}));
    EXPECT_EQ(side.count("callJavaFunc"), 1u);
}

TEST(NativeCallbacks, ArriveBetweenFramesInOrder) {
    // The queue of main loop work is global, so it is emptied first to keep work from another test
    // out of this one.
    engine::resetMainLoopWork();
    RecordingNativeSide side;
    std::vector<std::string> got;
    side.setServerDataHandler([&](const std::string& msg, const std::string& uid) { got.push_back(msg + "|" + uid); });
    side.setBuyDataHandler([&](const std::string& type, const std::string& plugin) { got.push_back(type + "|" + plugin); });
    side.deliverServerData("{\"status\":1}", "usermeg");
    side.deliverBuyData("succss", "p1");
    EXPECT_TRUE(got.empty());  // not inside the caller's frame
    engine::runMainLoopWork();
    EXPECT_EQ(got, (std::vector<std::string>{"{\"status\":1}|usermeg", "succss|p1"}));
    // A second run must add nothing: each delivery is used up by the run that handles it.
    engine::runMainLoopWork();
    EXPECT_EQ(got.size(), 2u);
}

TEST(NativeCallbacks, ADestroyedSideDeliversNothingStale) {
    engine::resetMainLoopWork();
    // Declared outside the block because the handler holds a reference to it and runs after the
    // side is gone. The expected count is 1, not 0: a message queued before the destruction still
    // reaches its handler, so the queued work can't depend on the side.
    int calls = 0;
    {
        RecordingNativeSide side;
        side.setServerDataHandler([&](const std::string&, const std::string&) { ++calls; });
        side.deliverServerData("null", "");
    }
    engine::runMainLoopWork();  // must not touch the destroyed side (ASan would say so)
    EXPECT_EQ(calls, 1);
}

// FileUtils is one shared instance, so TearDown resets it; otherwise later tests would keep a
// writable path into a removed folder.
class DesktopFiles : public ::testing::Test {
protected:
    TempDir writable, outside;
    void SetUp() override { engine::FileUtils::instance().setWritablePath(writable.path); }
    void TearDown() override { engine::FileUtils::instance().reset(); }
};

TEST_F(DesktopFiles, RemovalStaysInsideTheWritableFolder) {
    testutil::writeFile(writable / "src/a.json", "x");
    testutil::writeFile(writable / "res/b.png", "x");
    testutil::writeFile(writable / "updata.zip", "x");
    testutil::writeFile(outside / "victim.txt", "x");
    // The link lies inside the writable folder but leads out of it, so comparing path text alone
    // would accept "link/victim.txt".
    fs::create_directory_symlink(outside.path, writable / "link");
    DesktopNativeSide side;
    testutil::LogCapture logs;

    side.removeFolder((writable / "src").string());
    // Relative names are resolved against the writable path, while the call above passes an
    // absolute one.
    side.removeFolder("res");
    side.removeFile("updata.zip");
    side.removeFolder((writable / "missing").string());  // no error
    EXPECT_FALSE(fs::exists(writable / "src"));
    EXPECT_FALSE(fs::exists(writable / "res"));
    EXPECT_FALSE(fs::exists(writable / "updata.zip"));

    // Three routes to the same outside file: its absolute path, a climb through "..", which relies
    // on both temporary folders sharing a parent, and the symlink.
    for (const std::string& p : {(outside / "victim.txt").string(), std::string("../") + outside.path.filename().string() + "/victim.txt",
                                 std::string("link/victim.txt")})
        side.removeFile(p);
    side.removeFolder(outside.path.string());
    // The writable folder itself must be refused too, not just what lies outside it.
    side.removeFolder(writable.path.string());
    side.removeFolder("..");
    side.removeFolder("link");
    EXPECT_TRUE(fs::exists(outside / "victim.txt"));
    EXPECT_TRUE(fs::exists(writable.path));
    EXPECT_TRUE(logs.contains("refused")) << logs.all();
}

struct UrlCase {
    const char* url;
    bool opened;
};

class OpenUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, OnlyHttpAndHttpsLinksReachTheOpener) {
    std::vector<std::string> opened;
    // This opener only notes the link and reports success, so no browser starts during the test.
    DesktopNativeSide side([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    side.openUrl(GetParam().url);
    EXPECT_EQ(opened.size(), GetParam().opened ? 1u : 0u);
    // Refused cases leave the list empty, and indexing it would then be undefined behaviour.
    if (!opened.empty()) {
        EXPECT_EQ(opened[0], GetParam().url);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenUrl,
                         ::testing::Values(UrlCase{"http://example.com/a?b=1", true},
                                           UrlCase{"HTTPS://example.com", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"--help", false}, UrlCase{"http://", false},
                                           UrlCase{"http:///etc/passwd", false},
                                           UrlCase{"http://a b", false}, UrlCase{"http://a\nb", false},
                                           UrlCase{"", false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DesktopNativeSide, WhatADesktopLacksIsLoggedWithoutSecrets) {
    DesktopNativeSide side;
    testutil::LogCapture logs;
    side.installAPK("/x/vintrel.apk");
    side.login();
    // The token appears twice, once inside the JSON argument and once as the last argument, and
    // neither copy may reach the log.
    side.topUpByAnySDK({"p", "n", "6", "1", "{\"uid\":1,\"token\":\"tok-secret\"}", "r", "1", "钻石", "#1", "tok-secret"});
    side.callJavaFunc(9);
    EXPECT_TRUE(logs.contains("installAPK"));
    EXPECT_TRUE(logs.contains("login"));
    EXPECT_TRUE(logs.contains("topUpByAnySDK"));
    EXPECT_TRUE(logs.contains("callJavaFunc(9)"));
    EXPECT_FALSE(logs.contains("tok-secret"));
}

TEST(JsManager, TheRecordingBridgeKeepsEachCall) {
    auto js = std::make_shared<engine::RecordingJsManager>();
    engine::setJsManager(js);
    engine::jsManager().callJS(1);
    EXPECT_EQ(js->calls(), (std::vector<int>{1}));
    // Null brings back the default desktop bridge, which also keeps the recording one from staying
    // installed for later tests.
    engine::setJsManager(nullptr);
    testutil::LogCapture logs;
    engine::jsManager().callJS(1);  // the desktop one only logs
    EXPECT_TRUE(logs.contains("callJS(1)"));
}

}  // namespace
