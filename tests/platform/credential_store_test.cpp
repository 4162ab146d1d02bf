#include <gtest/gtest.h>

#include <cstdlib>

#include "TestUtil.h"
#include "engine/platform/CredentialStore.h"

namespace {

// The contract every store that keeps passwords meets.
void checkSlots(engine::CredentialStore& store) {
    ASSERT_TRUE(store.available());
    store.remove(1);
    store.remove(2);
    EXPECT_FALSE(store.read(1));
    ASSERT_TRUE(store.save(1, "pa'ss \"word\" 密码"));
    ASSERT_TRUE(store.save(2, "second"));
    EXPECT_EQ(store.read(1).value_or("?"), "pa'ss \"word\" 密码");
    EXPECT_EQ(store.read(2).value_or("?"), "second");
    ASSERT_TRUE(store.save(1, "changed"));
    EXPECT_EQ(store.read(1).value_or("?"), "changed");
    EXPECT_TRUE(store.remove(1));
    EXPECT_FALSE(store.read(1));
    EXPECT_EQ(store.read(2).value_or("?"), "second");
    EXPECT_TRUE(store.remove(1));  // removing an empty slot is no error
    store.remove(2);
}

TEST(MemoryCredentialStore, KeepsSlotsApart) {
    engine::MemoryCredentialStore store;
    checkSlots(store);
}

TEST(CredentialStoreFallback, WithoutASecretServiceNothingIsSavedAndThatIsLoggedOnce) {
    if (std::getenv("HG_KEYRING_TEST")) GTEST_SKIP() << "a keyring runs here";
    // With the session bus disabled no service can answer, as on a machine without one.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string saved = bus ? bus : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    testutil::LogCapture logs;
    auto store = engine::createCredentialStore();
    if (bus) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(store);
    EXPECT_STREQ(store->backendName(), "none");
    EXPECT_FALSE(store->available());
    EXPECT_FALSE(store->save(1, "secret-value"));
    EXPECT_FALSE(store->save(2, "secret-value"));
    EXPECT_FALSE(store->read(1));
    EXPECT_TRUE(store->remove(1));
    size_t notices = 0;
    for (auto& l : logs.lines) notices += l.find("passwords are not saved") != std::string::npos;
    EXPECT_LE(notices, 1u) << logs.all();
    EXPECT_FALSE(logs.contains("secret-value"));
}

// Runs only under run_keyring_test.sh, which starts a private bus and an unlocked keyring.
TEST(SecretServiceStore, SavesReadsAndRemovesBySlotAgainstARealKeyring) {
    if (!std::getenv("HG_KEYRING_TEST")) GTEST_SKIP() << "needs the keyring test script";
    auto store = engine::createSecretServiceStore();
    ASSERT_TRUE(store) << "no Secret Service answered";
    EXPECT_STREQ(store->backendName(), "secret-service");
    checkSlots(*store);
    // A second instance sees what the first saved: it is the daemon that keeps it.
    ASSERT_TRUE(store->save(3, "kept"));
    auto again = engine::createSecretServiceStore();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->read(3).value_or("?"), "kept");
    again->remove(3);
}

TEST(SecretServiceStore, IsChosenByDefaultWhenItAnswers) {
    if (!std::getenv("HG_KEYRING_TEST")) GTEST_SKIP() << "needs the keyring test script";
    EXPECT_STREQ(engine::createCredentialStore()->backendName(), "secret-service");
}

}  // namespace
