/*
 * Checks file digests and the download path of the native side against servers on the same
 * machine. A test starts a download, then polls getDownLen, which gives a byte count while it runs
 * and an end code afterwards, and last looks at what is in the writable folder. The writable path
 * is global state of FileUtils, so it is set before each test and reset after it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ChunkedReplier.h"
#include "StandinServer.h"
#include "TestUtil.h"
#include "engine/platform/Download.h"
#include "engine/platform/FileUtils.h"
#include "tool/NativeSide.h"

using engine::NativeSide;
using testutil::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(Md5, LowerCaseHexOfTheFileBytes) {
    TempDir dir;
    // An empty md5 means that only the form of the digest is checked, 32 lower-case hex digits,
    // here for an input of 200000 bytes.
    struct {
        std::string bytes, md5;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {std::string(200000, 'a'), ""}};
    for (auto& c : cases) {
        testutil::writeFile(dir / "f", c.bytes);
        std::string got = engine::md5OfFile(dir / "f");
        EXPECT_EQ(got.size(), 32u);
        EXPECT_EQ(got.find_first_not_of("0123456789abcdef"), std::string::npos);
        if (!c.md5.empty()) {
            EXPECT_EQ(got, c.md5);
        }
    }
    EXPECT_EQ(engine::md5OfFile(dir / "missing"), "");
}

class Download : public ::testing::Test {
protected:
    // The server hands out what is in files; downloads land in writable.
    TempDir files, writable;
    standin::Server server{[] {
        standin::Options o;
        o.threads = 8;
        return o;
    }()};
    void SetUp() override {
        engine::FileUtils::instance().setWritablePath(writable.path);
        server.setFilesDir(files.path);
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        engine::FileUtils::instance().reset();
    }
    // Polls the native counter the way the update screen does, keeping what it saw.
    std::vector<int64_t> pollDownload(NativeSide& side) {
        // Keeps a value only when it differs from the one before, so the list holds the steps of
        // the counter and ends with its final code.
        std::vector<int64_t> seen;
        testutil::pumpUntil([&] {
            int64_t v = side.getDownLen();
            if (seen.empty() || seen.back() != v) seen.push_back(v);
            // Values from kComplete up are taken as end codes and those below as byte counts.
            return v >= NativeSide::kComplete;
        });
        return seen;
    }
};

TEST_F(Download, ReportsProgressThenCompleteAndTheDigestMatches) {
    std::string payload;
    // The pattern repeats every 251 bytes, which does not divide the usual block sizes, so a lost
    // or swapped block changes the digest.
    for (int i = 0; i < 3 * 1024 * 1024; ++i) payload += static_cast<char>(i * 7 % 251);
    testutil::writeFile(files / "updata.zip", payload);
    std::string expected = engine::md5OfFile(files / "updata.zip");

    engine::DesktopNativeSide side;
    EXPECT_EQ(side.getDownLen(), 0);
    side.downZipFileBuyUrl(server.fileUrl("updata.zip"), "updata.zip");
    auto seen = pollDownload(side);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), NativeSide::kComplete);
    // The last entry is left out because it is an end code, not a count. For 0, 500, kComplete
    // only the step from 0 to 500 is checked.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_LE(seen[i - 1], seen[i]);
        EXPECT_LE(seen[i], static_cast<int64_t>(payload.size()));
    }
    EXPECT_EQ(side.getMd5ByFile((writable / "updata.zip").string()), expected);
    // A bare name is looked up in the writable folder and must give the same digest as the full
    // path.
    EXPECT_EQ(side.getMd5ByFile("updata.zip"), expected);
    EXPECT_FALSE(fs::exists(writable / "updata.zip.part"));
}

TEST_F(Download, AFailedDownloadLeavesNoFileBehind) {
    // An earlier file of the same name must survive a failed download unchanged.
    testutil::writeFile(writable / "updata.zip", "older patch");
    engine::DesktopNativeSide side;
    testutil::LogCapture logs;
    side.downZipFileBuyUrl(server.fileUrl("missing.zip"), "updata.zip");
    auto seen = pollDownload(side);
    EXPECT_EQ(seen.back(), NativeSide::kFailed);
    EXPECT_TRUE(logs.contains("404")) << logs.all();
    EXPECT_EQ(testutil::readFile(writable / "updata.zip"), "older patch");
    EXPECT_FALSE(fs::exists(writable / "updata.zip.part"));
}

TEST_F(Download, ARefusedConnectionFails) {
    // The address is taken while the server runs; once it is stopped, nothing listens on that
    // port.
    std::string address = server.fileUrl("x.zip");
    server.stop();
    engine::DesktopNativeSide side;
    side.downZipFileBuyUrl(address, "x.zip");
    EXPECT_EQ(pollDownload(side).back(), NativeSide::kFailed);
}

struct LimitCase {
    const char* name;
    int64_t limit;  // 0: no bound
    // True serves the body without announcing its length, so the bound can only act on the bytes
    // as they arrive.
    bool chunked;
    bool completes;
};

class DownloadLimit : public Download, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DownloadLimit, AFileLargerThanTheBoundFailsAndLeavesNothing) {
    const LimitCase& c = GetParam();
    const size_t size = 256 * 1024;
    testutil::writeFile(files / "updata.zip", std::string(size, 'z'));
    // Optional, so that the extra server and its thread exist only in the chunked cases.
    std::optional<testutil::ChunkedReplier> chunked;
    if (c.chunked) chunked.emplace(size, "/files/updata.zip");
    engine::DesktopNativeSide side;
    testutil::LogCapture logs;
    // The bound is set before the download starts.
    side.setDownloadLimit(c.limit);
    side.downZipFileBuyUrl(c.chunked ? chunked->url() : server.fileUrl("updata.zip"), "updata.zip");
    auto seen = pollDownload(side);
    EXPECT_EQ(seen.back(), c.completes ? NativeSide::kComplete : NativeSide::kFailed) << logs.all();
    EXPECT_EQ(fs::exists(writable / "updata.zip"), c.completes);
    EXPECT_FALSE(fs::exists(writable / "updata.zip.part"));
    if (!c.completes) {
        EXPECT_TRUE(logs.contains("larger than the bound of " + std::to_string(c.limit))) << logs.all();
        // Stopping in the end is not enough: no count reported on the way may pass the bound
        // either.
        for (int64_t v : seen)
            if (v < NativeSide::kComplete) {
                EXPECT_LE(v, c.limit);
            }
    }
}

// The bound is inclusive: 256 KB pass a bound of 256 KB. In chunks that is exactly 64 pieces of 4
// KB, so rounding adds nothing and chunkedWithin meets the bound to the byte.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadLimit,
                         ::testing::Values(LimitCase{"unbounded", 0, false, true},
                                           LimitCase{"exactlyTheBound", 256 * 1024, false, true},
                                           LimitCase{"announcedPast", 100 * 1024, false, false},
                                           LimitCase{"chunkedWithin", 256 * 1024, true, true},
                                           LimitCase{"chunkedPast", 100 * 1024, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Download, ANameLeavingTheWritableFolderIsRefused) {
    testutil::writeFile(files / "a.zip", "data");
    engine::DesktopNativeSide side;
    // A step up, an absolute path, and a name that starts inside the folder but climbs out of it
    // further on.
    for (const char* name : {"../escape.zip", "/tmp/escape.zip", "sub/../../escape.zip"}) {
        side.downZipFileBuyUrl(server.fileUrl("a.zip"), name);
        // Read straight after the call without running frames, so the refusal must be immediate;
        // the request count below shows that the server was not even asked.
        EXPECT_EQ(side.getDownLen(), NativeSide::kFailed) << name;
    }
    EXPECT_FALSE(fs::exists(writable.path.parent_path() / "escape.zip"));
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
