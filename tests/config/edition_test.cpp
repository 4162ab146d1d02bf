/*
 * Checks what an edition key makes of the game's configuration. A test puts the key in
 * APP_DATA.PACKAGE_CHANNEL, initPackageChannelInfo() copies the matching ChannelInfo row over
 * APP_DATA, and the test reads the fields back. Other cases walk the tables directly, so an added
 * row must meet the same rules. An endpoint override replaces the copied addresses and outlives
 * further copies until it is cleared. The chat colour lookup is tested at the end and needs no
 * edition.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commonData/AppData.h"
#include "commonData/ChannelInfo.h"
#include "commonData/MegColor.h"
#include "common/ProcessGuard.h"
#include "commonData/ShareInfo.h"

namespace {

// The guard restores the configuration a test changed, so tests do not leak into each other.
class EditionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the guard is in place before the body runs
    // and is destroyed after it, even when an ASSERT leaves the body early.
    ProcessGuard guard;
    // The ASSERT ends only this helper. After a failure the calling test runs on with whatever
    // APP_DATA then holds.
    void useEdition(const std::string& key) {
        APP_DATA.PACKAGE_CHANNEL = key;
        ASSERT_TRUE(initPackageChannelInfo());
    }
};

struct EditionRow {
    const char* key;
    int channel, anyChannel;
    bool sdk, dataEye, share;
    int debug;
};

// The rows are applied one after another to the same APP_DATA, so each must also overwrite what
// the last one left: ANY_CHANNEL goes from 255 back to 0 between VINTREL_TESSIK_DEBUG and
// VINTREL_MORNAK.
TEST_F(EditionTest, GivenRowsCopyIntoAppData) {
    const EditionRow rows[] = {
        {"DEBUG", 1000, 0, false, false, false, 1},
        {"VINTREL_TESSIK", 1001, 255, true, true, true, 0},
        {"VINTREL_TESSIK_DEBUG", 1001, 255, true, true, true, 1},
        {"VINTREL_MORNAK", 1003, 0, true, true, false, 0},
        {"VINTREL_FALVIE", 1006, 0, true, true, false, 0},
        {"VINTREL_QUIBRA", 1011, 0, true, true, false, 0},
    };
    for (const EditionRow& r : rows) {
        SCOPED_TRACE(r.key);
        useEdition(r.key);
        EXPECT_EQ(APP_DATA.CHANNEL, r.channel);
        EXPECT_EQ(APP_DATA.ANY_CHANNEL, r.anyChannel);
        EXPECT_EQ(APP_DATA.IS_OPEN_SDK, r.sdk);
        EXPECT_EQ(APP_DATA.IS_OPEN_DATAEYE, r.dataEye);
        EXPECT_EQ(APP_DATA.ID_OPEN_SHARE, r.share);
        EXPECT_EQ(APP_DATA.UPDATA_DEBUG, r.debug);
        EXPECT_EQ(APP_DATA.LANG, "zh-cn");
    }
}

TEST_F(EditionTest, TableHoldsEveryEditionKeyInOrder) {
    const std::vector<std::string> named = {
        "DEBUG", "VINTREL_TESSIK", "VINTREL_TESSIK_DEBUG", "VINTREL_MORNAK", "VINTREL_MORNAK_DEBUG",
        "VINTREL_PELLOW", "VINTREL_PELLOW_DEBUG", "VINTREL_QUENTAR", "VINTREL_QUENTAR_DEBUG",
        "VINTREL_DRISKO", "VINTREL_MARVIK", "VINTREL_MARVIK_DEBUG", "VINTREL_FALVIE",
        "VINTREL_FALVIE_DEBUG", "VINTREL_QUIBRA", "VINTREL_QUIBRA_DEBUG", "VINTREL_TOMSEL",
        "VINTREL_TOMSEL_DEBUG", "VINTREL_BRANEK", "VINTREL_BRANEK_DEBUG", "VINTREL_OSTREL",
        "VINTREL_OSTREL_DEBUG", "VINTREL_FENNIC", "VINTREL_FENNIC_DEBUG", "VINTREL_HALVOR",
        "VINTREL_HALVOR_DEBUG", "VINTREL_YARLIN", "VINTREL_YARLIN_DEBUG"};
    const auto& rows = ChannelInfo.rows();
    // The 28 names must be the first rows, in this order; more rows may follow. This is an ASSERT
    // because the loop below indexes rows by the length of the list.
    ASSERT_GE(rows.size(), named.size());
    for (size_t i = 0; i < named.size(); ++i) EXPECT_EQ(rows[i].first, named[i]) << i;
    // VINTREL_DRISKO is listed without a debug twin, and looking that twin up must give null
    // instead of a similar row.
    EXPECT_EQ(ChannelInfo.find("VINTREL_DRISKO_DEBUG"), nullptr);

    std::vector<int> grenlo;
    for (const auto& row : rows)
        if (row.second.CHANNEL >= 1300) grenlo.push_back(row.second.CHANNEL);
    // These three channels must be present in any order, and others from 1300 up may stand beside
    // them.
    for (int ch : {1300, 1301, 1302})
        EXPECT_NE(std::find(grenlo.begin(), grenlo.end(), ch), grenlo.end()) << ch;
}

TEST_F(EditionTest, DebugTwinsDifferOnlyInUpdataDebug) {
    for (const auto& [key, rec] : ChannelInfo.rows()) {
        const std::string suffix = "_DEBUG";
        // The size test comes before the subtraction, which is unsigned and would wrap for a key
        // shorter than the suffix. For VINTREL_TESSIK_DEBUG, 20 characters less 6 leaves 14, so
        // the comparison starts at the last underscore and the release key is the first 14
        // characters.
        if (key == "DEBUG" || key.size() <= suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        SCOPED_TRACE(key);
        const EditionRecord* release = ChannelInfo.find(key.substr(0, key.size() - suffix.size()));
        ASSERT_NE(release, nullptr);
        EditionRecord twin = rec;
        EXPECT_EQ(twin.UPDATA_DEBUG, 1);
        EXPECT_EQ(release->UPDATA_DEBUG, 0);
        twin.UPDATA_DEBUG = release->UPDATA_DEBUG;
        // The fields are compared one by one, so a field added to the record is covered only once
        // it has a line here. PATH_CITE is left to EveryRowIsWellFormed, which ties it to
        // PATH_FIND.
        EXPECT_EQ(twin.PATH_FIND, release->PATH_FIND);
        EXPECT_EQ(twin.CHANNEL, release->CHANNEL);
        EXPECT_EQ(twin.ANY_CHANNEL, release->ANY_CHANNEL);
        EXPECT_EQ(twin.IS_OPEN_SDK, release->IS_OPEN_SDK);
        EXPECT_EQ(twin.IS_OPEN_DATAEYE, release->IS_OPEN_DATAEYE);
        EXPECT_EQ(twin.ID_OPEN_SHARE, release->ID_OPEN_SHARE);
        EXPECT_EQ(twin.UC_URL, release->UC_URL);
        EXPECT_EQ(twin.GM_URL, release->GM_URL);
        EXPECT_EQ(twin.CHECK_UP_URL, release->CHECK_UP_URL);
    }
}

TEST_F(EditionTest, EveryRowIsWellFormed) {
    for (const auto& [key, rec] : ChannelInfo.rows()) {
        SCOPED_TRACE(key);
        // PATH_CITE must be PATH_FIND with each dot turned into '&': "/data/data/a.b/" gives
        // "/data/data/a&b/".
        std::string cite = rec.PATH_FIND;
        std::replace(cite.begin(), cite.end(), '.', '&');
        EXPECT_EQ(rec.PATH_CITE, cite);
        EXPECT_EQ(rec.PATH_CITE.find('.'), std::string::npos);
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(rec.PATH_FIND.rfind("/data/data/", 0), 0u);
        EXPECT_EQ(rec.PATH_FIND.back(), '/');
        for (const std::string* url : {&rec.UC_URL, &rec.GM_URL, &rec.CHECK_UP_URL}) {
            EXPECT_EQ(url->rfind("http://", 0), 0u) << *url;
            // The ending is 11 characters long, hence the offset.
            EXPECT_EQ(url->substr(url->size() - 11), "/index.php?") << *url;
        }
        EXPECT_EQ(rec.IS_OPEN_SDK, key != "DEBUG");
        // Every edition key also names a share row.
        EXPECT_NE(ShareInfo.find(key), nullptr);
    }
}

TEST_F(EditionTest, DesktopDefaultIsTheDevelopmentEdition) {
    EXPECT_EQ(AppData{}.PACKAGE_CHANNEL, "DEBUG");
    EXPECT_EQ(ShareInfo.find("NO_SUCH_EDITION"), nullptr);
}

TEST_F(EditionTest, UnknownEditionKeyLeavesConfigurationAlone) {
    useEdition("VINTREL_TESSIK");
    // A full copy taken before the key changes, since the failed lookup is judged by comparing
    // APP_DATA with it.
    AppData before = APP_DATA;
    APP_DATA.PACKAGE_CHANNEL = "VINTREL_NOWHERE";
    EXPECT_FALSE(initPackageChannelInfo());
    EXPECT_EQ(APP_DATA.CHANNEL, before.CHANNEL);
    EXPECT_EQ(APP_DATA.UC_URL, before.UC_URL);
}

TEST_F(EditionTest, EndpointOverrideHoldsThroughStageOne) {
    useEdition("DEBUG");
    // The row's own address, kept to show at the end that the override did not change the table.
    const std::string own = APP_DATA.UC_URL;
    ASSERT_TRUE(applyEndpointOverride("http://127.0.0.1:18080"));
    const std::string url = "http://127.0.0.1:18080/index.php?";
    EXPECT_EQ(APP_DATA.CHECK_UP_URL, url);
    EXPECT_EQ(APP_DATA.UC_URL, url);
    EXPECT_EQ(APP_DATA.GM_URL, url);
    EXPECT_EQ(APP_DATA.T2_URL, url);

    // Stage 1 copies the edition record again; the override must survive it.
    useEdition("DEBUG");
    EXPECT_EQ(APP_DATA.UC_URL, url);
    EXPECT_EQ(APP_DATA.CHECK_UP_URL, url);

    // The address is read only after the edition has been copied again, so this test does not show
    // what clearing alone does to APP_DATA.
    clearEndpointOverride();
    useEdition("DEBUG");
    EXPECT_EQ(APP_DATA.UC_URL, own);
}

TEST_F(EditionTest, EndpointBaseForms) {
    struct Case { const char* base; const char* url; };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/index.php?"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/index.php?"},
        {"http://localhost/index.php", "http://localhost/index.php?"},
        {"https://stand-in.local:443/index.php?", "https://stand-in.local:443/index.php?"},
        {"127.0.0.1:8080", ""},
        {"ftp://host", ""},
        {"http://", ""},
        {"http://bad host", ""},
    };
    // A bare host, a trailing slash, index.php and the full form all end in one "/index.php?". A
    // missing or different scheme, an empty host or a space in the host gives an empty string.
    for (const Case& c : cases) EXPECT_EQ(endpointFromBase(c.base), c.url) << c.base;

    useEdition("DEBUG");
    const std::string own = APP_DATA.UC_URL;
    // A refused base must change neither the addresses in use nor the stored override.
    EXPECT_FALSE(applyEndpointOverride("ftp://host"));
    EXPECT_EQ(APP_DATA.UC_URL, own);
    EXPECT_TRUE(endpointOverride().empty());
}

TEST(MegColor, ChatTypeColours) {
    struct Case { int type; engine::Color3B colour; };
    const Case cases[] = {
        {0, {12, 255, 202}}, {1, {198, 13, 122}}, {2, {198, 13, 122}}, {3, {242, 106, 40}},
        {5, {242, 106, 40}}, {6, {255, 184, 39}}, {7, {255, 255, 0}}, {8, {242, 106, 40}},
        {11, {242, 106, 40}}, {101, {198, 13, 122}},
    };
    // Type 101 has a colour although type 12 already falls back to white, so a type's colour does
    // not depend on its place in the list alone.
    for (const Case& c : cases) EXPECT_EQ(MEG_COLOR.forType(c.type), c.colour) << c.type;
    EXPECT_EQ(MEG_COLOR[2], (engine::Color3B{198, 13, 122}));
    // Outside the list: a plain colour, never a read past the table.
    EXPECT_EQ(MEG_COLOR[0], engine::Color3B::white());
    // The subscript runs one ahead of the type: [0] is white while type 0 has its own colour, and
    // [13] matches type 12.
    EXPECT_EQ(MEG_COLOR[13], engine::Color3B::white());
    EXPECT_EQ(MEG_COLOR.forType(12), engine::Color3B::white());
    // A chat reply's type is any number: the one past the table must not overflow.
    EXPECT_EQ(MEG_COLOR.forType(std::numeric_limits<int>::max()), engine::Color3B::white());
    // The lowest int checks the other end: a negative type must also fall back to white.
    EXPECT_EQ(MEG_COLOR.forType(std::numeric_limits<int>::min()), engine::Color3B::white());
}

}  // namespace
