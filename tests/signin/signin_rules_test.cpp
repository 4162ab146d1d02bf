// The sign-in rules that need no screen: the form checks, the server records and pages, the
// endpoint built from a record and the game-server login kind of each edition.
#include <gtest/gtest.h>

#include <string>

#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "splash/AccountRules.h"
#include "splash/MainLoginLayer.h"
#include "splash/SdkData.h"
#include "splash/ServerEndpoint.h"
#include "splash/ServerRecord.h"

namespace {

// Runs the sign-in rules as plain calls over tables of input and expected result, with no scene,
// request or transport. The server-record cases go through the helper record(), which lays a row's
// fields over a complete default record, so a row states only what differs. Those records are then
// handed to ServerEndpoint and ServerRecord. The login-kind test works differently: it writes the
// shared APP_DATA, gameData and sdkData before each call, because loginKind takes its edition and
// account from there and not from its arguments.
TEST(AccountRulesTest, FirstFailingRuleGivesTheHint) {
    struct Case {
        const char* account;
        const char* password;
        const char* mobile;  // null: the login form, which has no mobile box
        const char* hint;    // "" when the form may be sent
    };
    // Rows are ordered by rule: account, then password, then mobile, and the first failure decides
    // the hint. Lengths are tried on both sides of the limits: accounts and passwords of 3 and 17
    // characters fail, those of 4 and 16 pass. A mobile number must be 11 digits, yet an empty one
    // passes. The split literal after \xa9 ends the hex escape, which would otherwise take the
    // letters c and d as further digits.
    const Case cases[] = {
        {"", "", nullptr, "ID_5"},
        {"abc", "pass1234", nullptr, "ID_6"},
        {"abcd", "pass1234", nullptr, ""},
        {"abcdefghijklmnop", "pass1234", nullptr, ""},
        {"abcdefghijklmnopq", "pass1234", nullptr, "ID_6"},
        {"ab_cd", "pass1234", nullptr, "ID_6"},
        {"ab cd", "pass1234", nullptr, "ID_6"},
        {"ab\xc3\xa9" "cd", "pass1234", nullptr, "ID_6"},
        {"账号账号", "pass1234", nullptr, "ID_6"},  // four characters, twelve bytes
        {"abcd", "", nullptr, "ID_7"},
        {"abcd", "abc", nullptr, "ID_8"},
        {"abcd", "1234", nullptr, ""},
        {"abcd", "1234567890123456", nullptr, ""},
        {"abcd", "12345678901234567", nullptr, "ID_8"},
        {"abcd", "pa ss", nullptr, "ID_8"},
        {"ab", "x", nullptr, "ID_6"},  // both wrong: only the account's hint
        {"abcd", "pass1234", "", ""},
        {"abcd", "pass1234", "13800138000", ""},
        {"abcd", "pass1234", "1380013800", "ID_9"},
        {"abcd", "pass1234", "138001380001", "ID_9"},
        {"abcd", "pass1234", "1380013800a", "ID_9"},
        {"abc", "pass1234", "12", "ID_6"},
        {"abcd", "", "12", "ID_7"},
    };
    for (const Case& c : cases) {
        // The text needs a named variable because the rule takes its address. A null pointer (no
        // mobile box) and a pointer to an empty string (a box left blank) are different inputs, so
        // the null must not be turned into "".
        std::string mobile = c.mobile ? c.mobile : "";
        EXPECT_EQ(AccountRules::firstFailure(c.account, c.password, c.mobile ? &mobile : nullptr), c.hint)
            << "account \"" << c.account << "\" password \"" << c.password << "\" mobile "
            << (c.mobile ? c.mobile : "(none)");
    }
}

json record(json fields) {
    // Port 0 gives an address without a port and status 1 is an open server, so the bare default
    // is one that can be entered.
    json r = {{"id", "1001"}, {"name", "s"}, {"addr", "127.0.0.1"}, {"gameport", 0}, {"chatport", 0},
              {"status", 1},  {"newserver", 0}, {"selected", 0}};
    // Assignment replaces a default or adds a new key. A null in fields is stored as a null value
    // and does not remove the key, so the rows with nullptr test a field that is present but null.
    for (auto& [k, v] : fields.items()) r[k] = v;
    return r;
}

TEST(ServerEndpointTest, EndpointsOfARecord) {
    struct Case {
        json fields;
        int channel;
        const char* game;  // null: refused
        const char* chat;
    };
    // Port 0, -1 or null leaves the port out, while text digits go into the URL as written, so
    // "08080" keeps its zero. Channels 1300 and 1301 ignore the ports, which is why "bad" is
    // accepted there, and derive the chat host from the game host: game1.game.example becomes
    // chat1.chat.example. A bare IPv6 address gains brackets. One bad port refuses the whole
    // record: chatport 100000 leaves no game endpoint either.
    const Case cases[] = {
        {{{"gameport", "0"}, {"chatport", "0"}}, 1000, "http://127.0.0.1/index.php?", "http://127.0.0.1/index.php?"},
        {{{"gameport", 8080}, {"chatport", 9090}}, 1000, "http://127.0.0.1:8080/index.php?", "http://127.0.0.1:9090/index.php?"},
        {{{"gameport", "08080"}, {"chatport", -1}}, 1000, "http://127.0.0.1:08080/index.php?", "http://127.0.0.1/index.php?"},
        {{{"gameport", "-1"}, {"chatport", nullptr}}, 1000, "http://127.0.0.1/index.php?", "http://127.0.0.1/index.php?"},
        {{{"addr", "game1.game.example"}, {"gameport", 81}}, 1301, "http://game1.game.example/index.php?",
         "http://chat1.chat.example/index.php?"},
        {{{"addr", "game.example"}, {"gameport", "bad"}}, 1300, "http://game.example/index.php?", "http://chat.example/index.php?"},
        {{{"addr", "srv-2.example.com"}, {"gameport", 65535}}, 1000, "http://srv-2.example.com:65535/index.php?",
         "http://srv-2.example.com/index.php?"},
        {{{"addr", "::1"}, {"gameport", 8000}}, 1000, "http://[::1]:8000/index.php?", "http://[::1]/index.php?"},
        {{{"addr", "[::1]"}}, 1000, "http://[::1]/index.php?", "http://[::1]/index.php?"},
        {{{"gameport", 65536}}, 1000, nullptr, nullptr},
        {{{"gameport", 80.5}}, 1000, nullptr, nullptr},
        {{{"gameport", "80a"}}, 1000, nullptr, nullptr},
        {{{"gameport", "1e3"}}, 1000, nullptr, nullptr},
        {{{"gameport", json::array({80})}}, 1000, nullptr, nullptr},
        {{{"chatport", 100000}}, 1000, nullptr, nullptr},
        {{{"gameport", std::string(400, '9')}}, 1000, nullptr, nullptr},  // too long to read as a number
        {{{"addr", "evil.example/x?c=user&m=login#"}}, 1000, nullptr, nullptr},
        {{{"addr", "evil.example:80@other"}}, 1000, nullptr, nullptr},
        {{{"addr", "a b"}}, 1000, nullptr, nullptr},
        {{{"addr", ""}}, 1000, nullptr, nullptr},
        {{{"addr", 12345}}, 1000, nullptr, nullptr},
        {{{"addr", "[::1"}}, 1000, nullptr, nullptr},
        {{{"addr", "game/x"}}, 1301, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        json r = record(c.fields);
        auto got = ServerEndpoint::build(r, c.channel);
        // A refused record must fail both ways: build returns nothing and addressProblem gives a
        // text. The continue then keeps the empty optional from being dereferenced below.
        if (!c.game) {
            EXPECT_FALSE(got.has_value()) << r.dump();
            EXPECT_FALSE(ServerEndpoint::addressProblem(r, c.channel).empty()) << r.dump();
            continue;
        }
        ASSERT_TRUE(got.has_value()) << r.dump();
        EXPECT_EQ(got->game, c.game) << r.dump();
        EXPECT_EQ(got->chat, c.chat) << r.dump();
    }
}

TEST(ServerRecordTest, ChosenServerAndItsMarks) {
    // With no record marked as selected, the first one in the list is the chosen one.
    json none = {{"serverlist", {record({{"id", "1"}}), record({{"id", "2"}})}}};
    EXPECT_EQ(jsonStr(*ServerRecord::chosen(none), "id"), "1");

    // The mark counts both as the text "1" and as the number 1. With two marked records the
    // earlier wins, so id 2 is chosen and not id 3.
    json two = {{"serverlist", {record({{"id", "1"}}), record({{"id", "2"}, {"selected", "1"}}),
                                record({{"id", "3"}, {"selected", 1}})}}};
    EXPECT_EQ(jsonStr(*ServerRecord::chosen(two), "id"), "2");
    // The index counts from 0. Choosing sets one mark and clears the others, so the list holds a
    // single mark afterwards even though it began with two.
    ServerRecord::choose(two, 0);
    EXPECT_EQ(jsonInt(two["serverlist"][0], "selected"), 1);
    EXPECT_EQ(jsonInt(two["serverlist"][1], "selected"), 0);
    EXPECT_EQ(jsonInt(two["serverlist"][2], "selected"), 0);

    // A list keyed "1", "2" is read, and written, in place.
    json keyed = {{"serverlist", {{"1", record({{"id", "5"}})}, {"2", record({{"id", "6"}})}}}};
    // The index is a position, not a key: 1 means the second entry, which is keyed "2" and has id
    // 6.
    ServerRecord::choose(keyed, 1);
    EXPECT_EQ(jsonStr(*ServerRecord::chosen(keyed), "id"), "6");

    // When the server list is empty, the choice falls back to the records under newserver.
    json empty = {{"serverlist", json::array()}, {"newserver", {record({{"id", "9"}})}}};
    EXPECT_EQ(jsonStr(*ServerRecord::chosen(empty), "id"), "9");
    // With no list at all, or a reply that is not even an object, the result is a null pointer and
    // not an exception, so callers have to test it before use.
    json nothing = {{"status", 1}};
    EXPECT_EQ(ServerRecord::chosen(nothing), nullptr);
    json odd = json::array({1, 2});
    EXPECT_EQ(ServerRecord::chosen(odd), nullptr);
}

TEST(ServerRecordTest, AreaAndStateLabels) {
    // The id 1003 is shown as area 3, while 27 stays 27, and ids may be numbers or text.
    EXPECT_EQ(ServerRecord::areaNumber(record({{"id", 1003}})), 3);
    EXPECT_EQ(ServerRecord::areaNumber(record({{"id", "27"}})), 27);
    EXPECT_EQ(ServerRecord::areaText(record({{"id", "1003"}})), "3" + STRING.text("area"));

    struct Case {
        json fields;
        int entry;
        engine::Color3B colour;
        bool refused;
    };
    // The new-server mark is looked at before the status, so status 3 with newserver "1" still
    // gives entry 5. A null status reads like 2. In the last row the unusable address borrows the
    // look of entry 4, but isRefused stays false: that function covers the server's own state, and
    // the address is turned down by the endpoint check.
    const Case cases[] = {
        {{{"newserver", 1}, {"status", 1}}, 5, {255, 255, 255}, true},
        {{{"newserver", "1"}, {"status", 3}}, 5, {255, 255, 255}, true},
        {{{"status", "3"}}, 4, {91, 66, 66}, true},
        {{{"status", 1}}, 1, {0, 255, 0}, false},
        {{{"status", "2"}}, 2, {255, 0, 0}, false},
        {{{"status", nullptr}}, 2, {255, 0, 0}, false},
        {{{"status", 1}, {"addr", "x/y"}}, 4, {91, 66, 66}, false},
    };
    // The address check depends on the channel, and stateLabel has no parameter for it, so the
    // shared setting has to be fixed before the rows run.
    APP_DATA.CHANNEL = 1000;
    for (const Case& c : cases) {
        json r = record(c.fields);
        ServerRecord::StateLabel label = ServerRecord::stateLabel(r);
        EXPECT_EQ(label.text, STRING.text("server_type", c.entry)) << r.dump();
        EXPECT_EQ(label.colour, c.colour) << r.dump();
        EXPECT_EQ(ServerRecord::isRefused(r), c.refused) << r.dump();
    }
}

TEST(ServerRecordTest, PagesOfTen) {
    const std::string t = STRING.text("ten_server");
    struct Case {
        size_t servers;
        std::vector<std::string> titles;
    };
    // The last page's title ends at the number of servers, so 23 gives "21~23". Exactly 20 servers
    // fill two pages with no empty third, and none at all give no page.
    const Case cases[] = {
        {23, {t + "1~10", t + "11~20", t + "21~23"}},
        {20, {t + "1~10", t + "11~20"}},
        {7, {t + "1~7"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        // This has to stop the test on a mismatch, since the loop below asks for one title per
        // expected page.
        ASSERT_EQ(ServerRecord::pageCount(c.servers), static_cast<int>(c.titles.size())) << c.servers;
        for (size_t p = 0; p < c.titles.size(); ++p)
            EXPECT_EQ(ServerRecord::pageTitle(static_cast<int>(p), c.servers), c.titles[p]) << c.servers;
    }
}

class LoginKindTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for every test, so the guard exists from before the body
    // runs until after it ends.
    ProcessGuard guard;
};

TEST_F(LoginKindTest, EachEditionAndAccount) {
    // The reply carries the ids of several editions at once. The method and fields must therefore
    // follow from the channel, not from which ids happen to be present.
    const json reply = {{"uid", "77"},           {"sdkuid", "m-1"},       {"falvie_userid", "f-1"},
                        {"token", "f-token"},    {"tessikid", "t-1"},     {"quibra_token", "q-token"}};
    const json server = record({{"id", "1005"}});
    gameData.UserName = "alice1";
    gameData.PASSWORD = "pw1234";
    gameData.TOKEN_UID = "77";
    sdkData.sid = "sid-1";
    // This token is already form-encoded. The row for 1301 expects the same text back, which shows
    // that loginKind does not encode it a second time.
    sdkData.GR_TOKEN = "a+b%0D%0A";
    APP_DATA.ANY_CHANNEL = 255;

    struct Case {
        bool sdk;
        int channel;
        bool guest;
        std::string userId;
        const char* method;
        json fields;
    };
    // Without the SDK the guest flag picks between "user" and "guest", and anyuid is added only
    // when there is a user id. With the SDK the channel picks the method although the guest flag
    // is set in each of those rows. The sessionid for 1003 is the id of the chosen server, 1005.
    const Case cases[] = {
        {false, 1000, false, "", "user", {{"u", "alice1"}, {"p", "pw1234"}}},
        {false, 1000, true, "", "guest", {{"uid", "77"}, {"anychannel", 255}}},
        {false, 1000, true, "any-9", "guest", {{"uid", "77"}, {"anyuid", "any-9"}, {"anychannel", 255}}},
        {true, 1003, true, "", "usermornak", {{"sdkuid", "m-1"}, {"sessionid", "1005"}}},
        {true, 1006, true, "", "userfalvie", {{"falvie_userid", "f-1"}, {"token", "f-token"}}},
        {true, 1001, true, "", "usertessik", {{"uid", "t-1"}, {"sid", "sid-1"}}},
        {true, 1011, true, "q-7", "userquibra", {{"quibra_uid", "q-7"}, {"quibra_token", "q-token"}}},
        {true, 1301, true, "g-3", "usergrenlo", {{"grenlo_uid", "g-3"}, {"grenlo_token", "a+b%0D%0A"}}},
        {true, 1200, true, "any-2", "userany", {{"uid", "77"}, {"anyuid", "any-2"}, {"anychannel", 255}}},
    };
    for (const Case& c : cases) {
        APP_DATA.IS_OPEN_SDK = c.sdk;
        APP_DATA.CHANNEL = c.channel;
        gameData.IS_TRY_PLAY = c.guest;
        sdkData.USER_ID = c.userId;
        MainLoginLayer::LoginKind kind = MainLoginLayer::loginKind(reply, server);
        EXPECT_EQ(kind.method, c.method) << c.channel;
        // The whole object is compared, so a surplus field fails as surely as a missing one.
        EXPECT_EQ(kind.fields, c.fields) << c.channel;
    }
}

}  // namespace
