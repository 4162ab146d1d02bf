#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include "common/TestNames.h"

#include "commonData/GameData.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/KeyValueStore.h"
#include "manager/LocalDataManager.h"

namespace {

namespace fs = std::filesystem;

// A real store file per test, so keys go through SQLite as on a device.
class LocalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hg_localdata_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               currentTestFileName());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<engine::KeyValueStore>(dir / "store.db");
        session.ServerID = "3";
        session.NAME = "abc";
    }
    void TearDown() override {
        store.reset();
        fs::remove_all(dir);
    }
    LocalDataManager make() { return LocalDataManager(*store, vault, session); }
    std::vector<std::string> accounts(LocalDataManager& m) {
        std::vector<std::string> out;
        for (const LoginRecord& r : m.loadAllLoginRecord()) out.push_back(r.account);
        return out;
    }

    fs::path dir;
    std::unique_ptr<engine::KeyValueStore> store;
    engine::MemoryCredentialStore vault;
    GameData session;
};

TEST_F(LocalDataTest, FreshDeviceHasNoSavedAccount) {
    LocalDataManager m = make();
    EXPECT_FALSE(m.loadLastLoginRecord().has_value());
    EXPECT_TRUE(m.loadAllLoginRecord().empty());
    m.saveLoginRecord("alice1", "pw1111");
    EXPECT_EQ(m.loadLastLoginRecord(), (LoginRecord{"alice1", "pw1111"}));
}

TEST_F(LocalDataTest, SavedAccountsMostRecentFirst) {
    struct Case {
        std::vector<std::string> signIns;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {{"aaaa", "bbbb", "aaaa"}, {"aaaa", "bbbb"}},
        {{"a111", "a222", "a333", "a444", "a555", "a666"}, {"a666", "a555", "a444", "a333", "a222"}},
        {{"a111", "a222", "a333", "a444", "a555", "a333"}, {"a333", "a555", "a444", "a222", "a111"}},
    };
    for (const Case& c : cases) {
        for (int slot = 1; slot <= 5; ++slot) store->remove(LocalDataManager::accountKey(slot));
        LocalDataManager m = make();
        for (const std::string& a : c.signIns) m.saveLoginRecord(a, "pw_" + a);
        EXPECT_EQ(accounts(m), c.want);
        // Every password follows its account to the new slot.
        for (const LoginRecord& r : m.loadAllLoginRecord()) EXPECT_EQ(r.password, "pw_" + r.account);
    }
}

TEST_F(LocalDataTest, PasswordsNeverReachThePlainStore) {
    LocalDataManager m = make();
    m.saveLoginRecord("alice1", "s3cret");
    EXPECT_EQ(store->getString(LocalDataManager::accountKey(1), "NO"), "alice1");
    for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(store->has(LocalDataManager::legacyPasswordKey(slot)));
    EXPECT_EQ(vault.read(1), "s3cret");

    // Without a protected store the account is kept and its password is not.
    engine::NoCredentialStore none;
    LocalDataManager bare(*store, none, session);
    bare.saveLoginRecord("bobby2", "other1");
    EXPECT_EQ(bare.loadLastLoginRecord(), (LoginRecord{"bobby2", ""}));
    for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(store->has(LocalDataManager::legacyPasswordKey(slot)));
}

TEST_F(LocalDataTest, LegacyPlainPasswordsMoveOnce) {
    store->setString(LocalDataManager::accountKey(1), "olduser");
    store->setString(LocalDataManager::legacyPasswordKey(1), "oldpass");
    store->setString(LocalDataManager::accountKey(2), "second");
    store->setString(LocalDataManager::legacyPasswordKey(2), "pass2");
    {
        LocalDataManager m = make();
        EXPECT_FALSE(store->has(LocalDataManager::legacyPasswordKey(1)));
        EXPECT_FALSE(store->has(LocalDataManager::legacyPasswordKey(2)));
        EXPECT_EQ(m.loadLastLoginRecord(), (LoginRecord{"olduser", "oldpass"}));
    }
    // A later start finds nothing to move and keeps what the protected store holds.
    vault.save(1, "changed");
    LocalDataManager again = make();
    EXPECT_EQ(again.loadLastLoginRecord(), (LoginRecord{"olduser", "changed"}));
    EXPECT_EQ(again.loadAllLoginRecord().at(1), (LoginRecord{"second", "pass2"}));
}

TEST_F(LocalDataTest, LegacyPasswordStaysWhenNothingCanHoldIt) {
    store->setString(LocalDataManager::accountKey(1), "olduser");
    store->setString(LocalDataManager::legacyPasswordKey(1), "oldpass");
    engine::NoCredentialStore none;
    LocalDataManager m(*store, none, session);
    // Not lost: it moves at a start that has a protected store.
    EXPECT_EQ(store->getString(LocalDataManager::legacyPasswordKey(1)), "oldpass");
    LocalDataManager later = make();
    EXPECT_FALSE(store->has(LocalDataManager::legacyPasswordKey(1)));
    EXPECT_EQ(vault.read(1), "oldpass");
}

TEST_F(LocalDataTest, LocationIsHeldWhileALateTutorialLeads) {
    LocalDataManager m = make();
    int gkIndex = -1;
    m.setGuideIndexSource([&] { return gkIndex; });
    EXPECT_EQ(m.loadLocation(), (std::array<int, 3>{3, 1, 1}));  // default
    m.saveLocation(std::array<int, 3>{2, 4, 0});
    EXPECT_EQ(store->getString("3_abc_location"), "{2,4,0,}");
    for (int idx : {7, 12}) {
        gkIndex = idx;
        m.saveLocation(std::array<int, 3>{1, 9, 9});
        m.saveLocation("{0,0,0,}");
        session.LOCATION = {3, 3, 3};
        m.saveLocation();
        EXPECT_EQ(m.loadLocation(), (std::array<int, 3>{2, 4, 0})) << idx;
    }
    gkIndex = 6;
    session.LOCATION = {0, 0, 0};
    m.saveLocation();
    EXPECT_EQ(m.loadLocation(), (std::array<int, 3>{0, 0, 0}));
    m.saveLocation("{4,2,7}");  // a text is stored as it stands
    EXPECT_EQ(store->getString("3_abc_location"), "{4,2,7}");
}

TEST_F(LocalDataTest, LocationTextForms) {
    struct Case { const char* text; std::optional<std::array<int, 3>> want; };
    const Case cases[] = {
        {"{3,1,1}", std::array<int, 3>{3, 1, 1}},
        {"{2,5,12,}", std::array<int, 3>{2, 5, 12}},
        {"{ 1 , 2 , 3 }", std::array<int, 3>{1, 2, 3}},
        {"{1,2,3,4}", std::array<int, 3>{1, 2, 3}},
        {"{1,2}", std::nullopt},
        {"{1,,2,3}", std::nullopt},
        {"{a,b,c}", std::nullopt},
        {"3,1,1", std::nullopt},
        {"{1,2,3", std::nullopt},
        {"{99999999999,1,1}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalDataManager::parseLocation(c.text), c.want) << c.text;

    LocalDataManager m = make();
    store->setString("3_abc_location", "{garbage");
    EXPECT_EQ(m.loadLocation(), (std::array<int, 3>{3, 1, 1}));
}

TEST_F(LocalDataTest, PerRoleKeysAndDefaults) {
    LocalDataManager m = make();
    m.setDateSource([] { return std::array<int, 3>{2015, 3, 7}; });
    EXPECT_EQ(m.loadGkIndex(), -1);
    EXPECT_EQ(m.isCreateHero(), 0);
    EXPECT_EQ(m.loadMaxGK(), -1);
    EXPECT_EQ(m.loadMaxGKBPass(), 0);
    EXPECT_EQ(m.loadRegisterTime(), "");

    EXPECT_EQ(m.saveGkIndex(8), 8);
    m.saveCreateHero();
    EXPECT_EQ(m.saveMaxGK(38), 38);
    EXPECT_EQ(m.saveMaxGKBPass(1), 1);
    EXPECT_EQ(m.saveRegisterTime(), "2015_3_7");

    // The suffixes as stored: some bring their own "_", some follow the nickname directly.
    EXPECT_EQ(store->getInt("3_abcgkGuideKey"), 8);
    EXPECT_EQ(store->getInt("3_abc_hero"), 1);
    EXPECT_EQ(store->getInt("3_abcmaxGKKey"), 38);
    EXPECT_EQ(store->getInt("3_abcmaxGKBPassKey"), 1);
    EXPECT_EQ(store->getString("3_abcreTime"), "2015_3_7");
}

TEST_F(LocalDataTest, KeyNamesKeptUntilCleanAllKey) {
    LocalDataManager m = make();
    m.saveMaxGK(10);
    session.NAME = "second";
    EXPECT_EQ(m.loadMaxGK(), 10);  // the name built on first use still holds
    m.cleanAllKey();
    EXPECT_EQ(m.loadMaxGK(), -1);  // the new role's own key
    m.saveMaxGK(3);
    EXPECT_EQ(store->getInt("3_secondmaxGKKey"), 3);
    EXPECT_EQ(store->getInt("3_abcmaxGKKey"), 10);
}

TEST_F(LocalDataTest, NicknameWithQuotesRoundTrips) {
    const char* names[] = {"O'Brien", "say \"hi\"", "a'); DROP TABLE kv; --", "赵云'\""};
    for (const char* name : names) {
        session.NAME = name;
        LocalDataManager m = make();
        m.saveLocation(std::array<int, 3>{2, 7, 1});
        m.saveMaxGK(17);
        EXPECT_EQ(m.loadLocation(), (std::array<int, 3>{2, 7, 1})) << name;
        EXPECT_EQ(m.loadMaxGK(), 17) << name;
        EXPECT_EQ(store->getString(std::string("3_") + name + "_location"), "{2,7,1,}") << name;
    }
    // Reopening the file finds them all, so nothing was lost to the quoting.
    store = std::make_unique<engine::KeyValueStore>(dir / "store.db");
    for (const char* name : names) EXPECT_EQ(store->getInt(std::string("3_") + name + "maxGKKey"), 17) << name;
}

}  // namespace
