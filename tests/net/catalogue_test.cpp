// The message catalogue: a row for every key the client sends, built with the common fields,
// shared and mutable for the whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/platform/FileUtils.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"

namespace {

// Builds HttpMessage catalogues from the two global data objects and checks which rows they hold,
// which fields those rows carry and how a caller's changes stick. SetUp fixes the language,
// channel and MAC before a test constructs its own catalogue, because the rows copy such values at
// construction. The patch test also redirects the writable path, and the last test hands a row to
// HttpManager.
class Catalogue : public ::testing::Test {
protected:
    ProcessGuard guard;
    void SetUp() override {
        APP_DATA.LANG = "zh-cn";
        APP_DATA.CHANNEL = 1000;
        gameData.MAC = "00:00:00:00:00:00";
    }
};

TEST_F(Catalogue, HasARowForEveryKeyTheClientSends) {
    std::ifstream in(std::string(HG_SOURCE_DIR) + "/tests/fixtures/net/catalogue_keys.txt");
    ASSERT_TRUE(in);
    HttpMessage catalogue(APP_DATA, gameData);
    size_t keys = 0;
    for (std::string key; std::getline(in, key);) {
        if (key.empty()) continue;
        ++keys;
        // An unknown key still gets a row from get, so hasRow is what tells a missing one; the
        // ASSERT ends the test at the first gap.
        ASSERT_TRUE(catalogue.hasRow(key)) << key;
        RequestRecord& row = catalogue.get(key);
        EXPECT_TRUE(row.valid());
        EXPECT_FALSE(row.c().empty()) << key;
        EXPECT_FALSE(row.m().empty()) << key;
    }
    // Guards the key list itself: an emptied or truncated file would run the loop with little or
    // nothing checked. Blank lines are not counted, so a key added to the file means raising this
    // number.
    EXPECT_EQ(keys, 238u);
}

TEST_F(Catalogue, APatchedCatalogueWinsItsBrokenRowsAreLeftOutAndADamagedOneFallsBack) {
    namespace fs = std::filesystem;
    auto& files = engine::FileUtils::instance();
    fs::path saved = files.writablePath();
    // The process id keeps test processes that run side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("catalogue_patch_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // catalogue reads it.
    std::ofstream(dir / "data/catalogue.json")
        << R"({"rows": {"vip": ["vip2", "show"], "bad": ["only_c"], "odd": 7, "arena": ["arena", "index"]}})";
    // The patch is looked up as data/catalogue.json under the writable path, so the path has to
    // change before the catalogue is built.
    files.setWritablePath(dir);
    HttpMessage patched(APP_DATA, gameData);
    EXPECT_EQ(patched.get("vip").c(), "vip2");
    EXPECT_EQ(patched.get("vip").m(), "show");
    EXPECT_FALSE(patched.hasRow("bad"));
    EXPECT_FALSE(patched.hasRow("odd"));
    // Of four patch rows, "bad" has one element and "odd" is a number, which leaves vip and arena.
    // A size of 2 also shows that the patch replaces the shipped rows instead of being merged into
    // them.
    EXPECT_EQ(patched.size(), 2u);
    std::ofstream(dir / "data/catalogue.json") << "{ not json";
    HttpMessage fallback(APP_DATA, gameData);
    EXPECT_EQ(fallback.size(), 240u) << "a damaged patch falls back to the shipped catalogue";
    EXPECT_EQ(fallback.get("vip").c(), "vip");
    // The path belongs to a shared instance, so it is put back before the directory it points to
    // is removed.
    files.setWritablePath(saved);
    fs::remove_all(dir);
}

TEST_F(Catalogue, VisibleRowsNameTheirControllerAndMethod) {
    // Each entry is the key, then the expected controller and method. They need not resemble the
    // key: "setting" and "cdkey" both go to activationcode, with index and get_reward.
    const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {
        {"hero_inter", {"general_inherit", "index"}}, {"vip", {"vip", "index"}},
        {"setting", {"activationcode", "index"}},     {"cdkey", {"activationcode", "get_reward"}},
        {"buylist", {"ios", "buylist"}},              {"get_gift", {"vip", "get_gift"}},
        {"activity", {"activity", "index"}},          {"vipwage", {"vipwage", "index"}},
        {"get_vipwage", {"vipwage", "get_vip_wage"}}, {"invitation", {"invitation", "index"}},
        {"my_invitation", {"invitation", "change"}},  {"invitation_get_reward", {"invitation", "get_reward"}},
    };
    HttpMessage catalogue(APP_DATA, gameData);
    for (const auto& [key, cm] : rows) {
        RequestRecord& row = catalogue.get(key);
        EXPECT_EQ(row.c(), cm.first) << key;
        EXPECT_EQ(row.m(), cm.second) << key;
    }
}

TEST_F(Catalogue, RowsCarryTheCommonFieldsTakenWhenBuilt) {
    HttpMessage catalogue(APP_DATA, gameData);
    // The language and the MAC are taken once; later changes do not reach the rows.
    APP_DATA.LANG = "en";
    gameData.MAC = "11:22:33:44:55:66";
    RequestRecord& row = catalogue.get("zhengshou_impose");
    EXPECT_EQ(row.get("v"), 0);
    EXPECT_EQ(row.get("lang"), "zh-cn");
    EXPECT_EQ(row.get("channel"), 1000);
    EXPECT_EQ(row.get("mac"), "00:00:00:00:00:00");
    EXPECT_EQ(row.get("platform"), "android");
    EXPECT_FALSE(row.has("token"));
    EXPECT_FALSE(row.has("token_uid"));
}

TEST_F(Catalogue, GetHandsOutTheSharedRowWhoseFieldsStickUntilCleared) {
    HttpMessage catalogue(APP_DATA, gameData);
    RequestRecord& buy = catalogue.get("buy_act");
    buy.set("t", 1);
    // Compares addresses: both calls return the same object, so a change made through one
    // reference shows through the other.
    EXPECT_EQ(&catalogue.get("buy_act"), &buy);
    EXPECT_EQ(catalogue.get("buy_act").get("t"), 1);
    // Setting null removes the field; it does not store a null value.
    catalogue.get("buy_act").set("t", nullptr);
    EXPECT_FALSE(buy.has("t"));
    // Two callers set the method of springlottery themselves.
    catalogue.get("springlottery").set("m", "action");
    // The method is an ordinary field named "m", so set overrides it and m() reads the new value
    // back.
    EXPECT_EQ(catalogue.get("springlottery").m(), "action");
}

TEST_F(Catalogue, AnUnknownKeyGetsARowThatIsNeverSent) {
    HttpMessage catalogue(APP_DATA, gameData);
    RequestRecord& row = catalogue.get("no_such_key");
    EXPECT_FALSE(row.valid());
    EXPECT_FALSE(catalogue.hasRow("no_such_key"));

    // Counts posts and drops the callback, so a failure seen below can only come from send itself.
    struct CountingTransport : HttpTransport {
        int posts = 0;
        int post(const std::string&, const std::string&, Callback) override { return ++posts; }
    } transport;
    HttpManager http(transport);
    int fails = 0;
    http.send(row, [](const json&) {}, [&] { ++fails; });
    // The row is refused before it reaches the transport, and the failure callback has run by the
    // time send returns.
    EXPECT_EQ(transport.posts, 0);
    EXPECT_EQ(fails, 1);
}

}  // namespace
