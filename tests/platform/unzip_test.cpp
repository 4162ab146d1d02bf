/*
 * Builds archives with libzip in temporary folders, unpacks them and compares the target folder
 * with what it should hold. The rule behind most cases is that an archive goes in whole or not at
 * all: one bad name, link or damaged entry leaves the target as it was. start() works while the
 * test pumps frames and reads the progress, and unpackNow() gives its result directly.
 * archiveWithinFolders judges an archive against a list of folders, and the last test goes through
 * DesktopNativeSide, which reports progress and outcome as one number.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include "TestUtil.h"
#include "engine/platform/FileUtils.h"
#include "tool/NativeSide.h"
#include "engine/platform/Unzip.h"

using engine::NativeSide;
using engine::TaskState;
using testutil::TempDir;
namespace fs = std::filesystem;

namespace {

// A name ending in '/' makes a folder entry and its bytes are ignored. With link set, bytes holds
// the link's target.
struct Entry {
    std::string name;
    std::string bytes;
    bool link = false;
};

// Writes an archive with exactly these entry names (libzip stores names as given).
void makeZip(const fs::path& file, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // A failed ASSERT returns from makeZip alone; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(za);
    for (const auto& e : entries) {
        if (!e.name.empty() && e.name.back() == '/') {
            ASSERT_GE(zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW), 0);
            continue;
        }
        // The final 0 leaves the buffer with the caller. libzip reads it at zip_close, so the
        // entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        ASSERT_GE(idx, 0) << zip_strerror(za);
        // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift;
        // S_IFLNK in that mode is what makes the entry a link.
        if (e.link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The well-formed archive the tests start from, with a folder entry, a long file and a name
// outside ASCII. Tests that need a bad archive add entries to it or damage its bytes.
std::vector<Entry> patch() {
    return {{"res/", ""},
            {"res/layout/main.json", std::string(50000, '{')},
            {"src/tool/Table.json", "[1,2,3]"},
            {"res/image/名字.png", "png bytes"}};
}

// Every file under a folder, relative names.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> out;
    // A missing folder lists as empty, where the iterator would throw, so tests can ask about a
    // target that was perhaps never created.
    if (!fs::exists(dir)) return out;
    // Folders are listed as well as files, which is why "out/res" stands in the set UnzipRefuses
    // expects.
    for (auto& e : fs::recursive_directory_iterator(dir)) out.insert(fs::relative(e.path(), dir).string());
    return out;
}

TEST(Unzip, UnpacksSubFoldersWithProgressIntoPlace) {
    TempDir dir;
    makeZip(dir / "updata.zip", patch());
    // One file the archive replaces and one it does not mention, which has to survive.
    testutil::writeFile(dir / "out/res/layout/main.json", "old");
    testutil::writeFile(dir / "out/keep.txt", "untouched");

    engine::Unzipper u;
    u.start(dir / "updata.zip", dir / "out");
    std::vector<int64_t> seen;
    ASSERT_TRUE(testutil::pumpUntil([&] {
        // Progress is sampled on each check, the last time as the state leaves Running, so the
        // sort check below covers the whole run.
        seen.push_back(u.progress());
        return u.state() != TaskState::Running;
    }));
    ASSERT_EQ(u.state(), TaskState::Done) << u.error();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(u.progress(), 0);
    // Progress is bounded by the size of the archive and not by the unpacked size, which is over
    // 50000 bytes here.
    EXPECT_LE(u.progress(), static_cast<int64_t>(fs::file_size(dir / "updata.zip")));
    EXPECT_EQ(testutil::readFile(dir / "out/res/layout/main.json"), std::string(50000, '{'));
    EXPECT_EQ(testutil::readFile(dir / "out/src/tool/Table.json"), "[1,2,3]");
    EXPECT_EQ(testutil::readFile(dir / "out/res/image/名字.png"), "png bytes");
    EXPECT_EQ(testutil::readFile(dir / "out/keep.txt"), "untouched");
    // No staging folder is left behind.
    EXPECT_EQ(listing(dir / "out").count(".unzip-staging-updata.zip"), 0u);
}

struct BadCase {
    const char* name;
    std::vector<Entry> entries;
};

class UnzipRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(UnzipRefuses, TheWholeArchiveWithNothingWritten) {
    TempDir dir;
    std::vector<Entry> entries = patch();
    // The bad entries come after the good ones, so writing files while reading along would already
    // have changed the folder.
    for (auto& e : GetParam().entries) entries.push_back(e);
    makeZip(dir / "bad.zip", entries);
    testutil::writeFile(dir / "out/res/layout/main.json", "old");
    auto before = listing(dir / "out");

    engine::Unzipper u;
    testutil::LogCapture logs;
    EXPECT_FALSE(u.unpackNow(dir / "bad.zip", dir / "out"));
    EXPECT_EQ(u.state(), TaskState::Failed);
    EXPECT_FALSE(logs.lines.empty());
    EXPECT_EQ(listing(dir / "out"), before);
    EXPECT_EQ(testutil::readFile(dir / "out/res/layout/main.json"), "old");
    // Lists the parent folder too: "../evil.txt" would land beside out, where the listing of out
    // alone would not show it.
    EXPECT_EQ(listing(dir.path), (std::set<std::string>{"bad.zip", "out", "out/res", "out/res/layout",
                                                          "out/res/layout/main.json"}));
}

// "res/../../evil.txt" starts in a folder of the patch: the first ".." cancels res and the second
// leaves the target. The backslash name is a plain file name on Linux, yet it is refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, UnzipRefuses,
                         ::testing::Values(BadCase{"parent", {{"../evil.txt", "x"}}},
                                           BadCase{"nestedParent", {{"res/../../evil.txt", "x"}}},
                                           BadCase{"absolute", {{"/tmp/hg-evil.txt", "x"}}},
                                           BadCase{"backslash", {{"..\\evil.txt", "x"}}},
                                           BadCase{"link", {{"res/link", "/etc/passwd", true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Unzip, ATruncatedArchiveLeavesNothingInPlace) {
    TempDir dir;
    makeZip(dir / "full.zip", patch());
    std::string bytes = testutil::readFile(dir / "full.zip");
    // A zip keeps its directory at the end. Half the file loses that and some data; ten bytes less
    // breaks only the end record, which is 22 bytes long.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 10}) {
        SCOPED_TRACE(cut);
        testutil::writeFile(dir / "cut.zip", bytes.substr(0, cut));
        engine::Unzipper u;
        EXPECT_FALSE(u.unpackNow(dir / "cut.zip", dir / "out"));
        EXPECT_TRUE(listing(dir / "out").empty());
    }
}

TEST(Unzip, ADamagedEntryFailsTheWholeArchive) {
    TempDir dir;
    // Stored, not compressed, so the bytes of the entry can be found and flipped; the central
    // directory stays intact and only the entry's checksum gives the damage away.
    int err = 0;
    zip_t* za = zip_open((dir / "d.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // The first entry stays intact, so unpacking straight into place would leave res/a.txt behind.
    // Both strings must outlive zip_close, which reads them.
    std::string a = "first file", b = std::string(1000, 'Q');
    zip_file_add(za, "res/a.txt", zip_source_buffer(za, a.data(), a.size(), 0), 0);
    zip_int64_t idx = zip_file_add(za, "res/b.txt", zip_source_buffer(za, b.data(), b.size(), 0), 0);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    ASSERT_EQ(zip_close(za), 0);
    std::string bytes = testutil::readFile(dir / "d.zip");
    size_t at = bytes.find(std::string(1000, 'Q'));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 500] = 'X';
    testutil::writeFile(dir / "d.zip", bytes);

    engine::Unzipper u;
    EXPECT_FALSE(u.unpackNow(dir / "d.zip", dir / "out"));
    EXPECT_TRUE(listing(dir / "out").empty());
}

// Comparing the start of a name is not enough: "resx/a.txt" begins with "res", and
// "res/../UserDefault.sqlite" begins with "res/" but ends outside it. A plain file called "src"
// fails too, as it does not lie under that folder.
TEST(ArchiveWithinFolders, EveryEntryMustLieUnderANamedFolder) {
    struct Row {
        const char* what;
        std::vector<Entry> extra;  // added to a patch whose entries all lie under res and src
        const char* offending;     // null: the archive is within
    } rows[] = {
        {"res and src only", {}, nullptr},
        {"the store at the top", {{"UserDefault.sqlite", "db"}}, "UserDefault.sqlite"},
        {"a file named like a folder", {{"src", "x"}}, "src"},
        {"a folder that only starts alike", {{"resx/a.txt", "x"}}, "resx/a.txt"},
        {"another folder", {{"lib/evil.so", "x"}}, "lib/evil.so"},
        {"climbing out of res", {{"res/../UserDefault.sqlite", "x"}}, "res/../UserDefault.sqlite"},
        {"a link inside res", {{"res/link", "/etc/passwd", true}}, "res/link"},
    };
    TempDir dir;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<Entry> entries = patch();
        entries.insert(entries.end(), r.extra.begin(), r.extra.end());
        makeZip(dir / "p.zip", entries);
        std::string why;
        EXPECT_EQ(engine::archiveWithinFolders(dir / "p.zip", {"src", "res"}, why), r.offending == nullptr);
        if (r.offending) {
            // The reason must quote the offending name in full; with the quotes, "src" cannot
            // match as part of a longer name.
            EXPECT_NE(why.find('"' + std::string(r.offending) + '"'), std::string::npos) << why;
        }
    }
    testutil::writeFile(dir / "not.zip", "not an archive");
    std::string why;
    // An unreadable file is answered with false and a reason, like a misplaced entry.
    EXPECT_FALSE(engine::archiveWithinFolders(dir / "not.zip", {"src", "res"}, why));
    EXPECT_NE(why.find("not a readable archive"), std::string::npos) << why;
}

TEST(UnzipNative, CountsToDoneAndRefusesAFolderOutsideTheWritableOne) {
    TempDir writable, elsewhere;
    // The target folder is judged against the singleton's writable path, so that has to be set
    // before UnzipFiles is called.
    engine::FileUtils::instance().setWritablePath(writable.path);
    makeZip(writable / "updata.zip", patch());
    engine::DesktopNativeSide side;
    side.UnzipFiles((writable / "updata.zip").string(), writable.path.string());
    int64_t last = 0;
    // Values below kComplete are progress. The assignment keeps the last one, so the exact final
    // value can be checked after the pump.
    ASSERT_TRUE(testutil::pumpUntil([&] { return (last = side.getUnzipLen()) >= NativeSide::kComplete; }));
    EXPECT_EQ(last, NativeSide::kComplete);
    EXPECT_TRUE(fs::exists(writable / "src/tool/Table.json"));

    side.UnzipFiles((writable / "updata.zip").string(), elsewhere.path.string());
    // The refusal shows without a frame being run, and it replaces the kComplete left by the first
    // call.
    EXPECT_EQ(side.getUnzipLen(), NativeSide::kFailed);
    EXPECT_TRUE(listing(elsewhere.path).empty());
    engine::FileUtils::instance().reset();
}

}  // namespace
