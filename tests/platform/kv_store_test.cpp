/*
 * Exercises a key-value store kept in one SQLite file: typed reads and writes, conversion between
 * types, writes that outlast the process, and recovery from a damaged file. Each test opens its
 * own store in a temporary folder, so they share no state. Recovery is judged by two things: a
 * usable store opens, and the old file has been moved aside.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestUtil.h"
#include "engine/platform/KeyValueStore.h"

using engine::KeyValueStore;
using testutil::TempDir;
namespace fs = std::filesystem;

namespace {

// Keys a player's text can reach (a role's nickname is part of per-role keys).
const char* const kAwkwardKeys[] = {"plain", "it's", "say \"hi\"", "x'); DROP TABLE kv; --", "名字_location", ""};

TEST(KeyValueStore, RoundTripsEachTypeAndFallsBackToDefaults) {
    TempDir dir;
    KeyValueStore store(dir / "s.sqlite");
    ASSERT_TRUE(store.isOpen());
    // These keys hold quotes and even an SQL statement, so they must be bound as values and not
    // pasted into the SQL text. The empty key is an ordinary key too.
    for (const char* key : kAwkwardKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getString(key, "def"), "def");
        EXPECT_EQ(store.getInt(key, -1), -1);
        EXPECT_TRUE(store.getBool(key, true));

        ASSERT_TRUE(store.setString(key, std::string("v'\"") + key));
        EXPECT_EQ(store.getString(key), std::string("v'\"") + key);
        // A key holds one value, whatever its type: the integer replaces the string, and one
        // remove() clears it. This number does not fit in 32 bits.
        ASSERT_TRUE(store.setInt(key, -9000000000LL));
        EXPECT_EQ(store.getInt(key), -9000000000LL);
        ASSERT_TRUE(store.setBool(key, false));
        EXPECT_FALSE(store.getBool(key, true));
        ASSERT_TRUE(store.remove(key));
        EXPECT_FALSE(store.has(key));
    }
    // The table survived every key above.
    EXPECT_TRUE(store.setString("after", "ok"));
    EXPECT_EQ(store.getString("after"), "ok");
}

TEST(KeyValueStore, ReadsAcrossTypesTheWayCallersExpect) {
    TempDir dir;
    KeyValueStore store(dir / "s.sqlite");
    store.setInt("n", 42);
    EXPECT_EQ(store.getString("n"), "42");
    store.setString("t", "17");
    EXPECT_EQ(store.getInt("t"), 17);
    store.setString("word", "abc");
    // Text that is no number counts as no value, so the default 5 comes back and not 0.
    EXPECT_EQ(store.getInt("word", 5), 5);
    EXPECT_TRUE(store.getBool("word", true));
    store.setString("empty", "");
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.getString("empty", "def"), "");
}

TEST(KeyValueStore, AWriteSurvivesTheProcessEndingAtOnce) {
    TempDir dir;
    fs::path file = dir / "s.sqlite";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // No destructor, no close: as if the app were killed right after the write returned.
        auto* store = new KeyValueStore(file);
        bool ok = store->setString("Version(1.1.0)", "7") && store->setBool("bBACK_MUSIC", false);
        // _exit skips destructors and exit handlers, and keeps the child from running on into the
        // remaining tests.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // The parent must wait, or it could open the file before the child has written it.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.getString("Version(1.1.0)"), "7");
    EXPECT_FALSE(reopened.getBool("bBACK_MUSIC", true));
}

TEST(KeyValueStore, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    fs::path file = dir / "s.sqlite";
    {
        KeyValueStore store(file);
        store.setString("k", "v");
    }
    // Garble the header, as a disk error or a half-copied file would.
    std::string bytes = testutil::readFile(file);
    // An SQLite file starts with a header of 100 bytes; the pages behind it stay as they were.
    for (size_t i = 0; i < 100 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
    testutil::writeFile(file, bytes);

    testutil::LogCapture logs;
    KeyValueStore store(file);
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(logs.contains("damaged")) << logs.all();
    ASSERT_FALSE(store.movedAside().empty());
    // The damaged file must be kept byte for byte, not repaired or emptied.
    EXPECT_EQ(testutil::readFile(store.movedAside()), bytes);
    EXPECT_EQ(store.getString("k", "gone"), "gone");
    EXPECT_TRUE(store.setString("k", "fresh"));
    EXPECT_EQ(store.getString("k"), "fresh");
}

TEST(KeyValueStore, AFileThatIsNoDatabaseAtAllIsRecoveredToo) {
    TempDir dir;
    fs::path file = dir / "s.sqlite";
    testutil::writeFile(file, std::string(5000, 'x'));
    KeyValueStore store(file);
    EXPECT_TRUE(store.isOpen());
    EXPECT_FALSE(store.movedAside().empty());
    EXPECT_TRUE(store.setInt("n", 1));
}

}  // namespace
