// Credentials never reach the console: the transport's lines pass the redaction filter.
#include "NetFixture.h"

#include <optional>

#include "engine/base/Log.h"
#include "net/HttpMessage.h"
#include "net/Redact.h"

namespace {

// The lines are the real client's: over loopback.
class Console : public NetFixture {
public:
    // The base SetUp reads this flag when it starts the server, so it has to be set at
    // construction; the SetUp below would be too late.
    Console() { loopback = true; }

protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Installed after the base SetUp, so lines logged while the scene and server start are not
        // collected.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture and appends to its lines, so it is removed before the base
        // is torn down and the fixture destroyed.
        engine::setLogSink(nullptr);
        NetFixture::TearDown();
    }
    // Joins the lines for searching; the newline keeps a match from running across two of them.
    std::string all() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;
};

TEST_F(Console, HoldsRequestsAndRepliesButNoPasswordOrTokenValue) {
    const std::string password = "Secr3tPass";
    const std::string sessionToken = "SessTok9876";
    const std::string sdkToken = "SdkTok5555";
    server->setReply("user", "login", R"({"status":1,"uid":7,"token":"ReplyTok4321","sid":"Sid2468"})");
    server->setReply("userquibra", "login", R"({"status":1,"quibra_token":"ReplyTok4321"})");

    bool done = false;
    http->httpTask(base, "user", "login", {{"u", "bob"}, {"p", password}}, [&](const json&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));

    // Set only after the first login, so the session token travels with the two later requests and
    // not with the first.
    gameData.TOKEN = sessionToken;
    gameData.TOKEN_UID = 7;
    // Without this reset the next pumpUntil would return at once on the previous reply.
    done = false;
    http->httpTask(base, "userquibra", "login", {{"quibra_uid", "q1"}, {"quibra_token", sdkToken}},
                   [&](const json&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    HttpMessage catalogue(APP_DATA, gameData);
    done = false;
    http->send(catalogue.get("arena"), [&](const json&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));

    std::string console = all();
    // The exchange is printed: addresses, bodies and replies.
    EXPECT_NE(console.find("c=user&m=login"), std::string::npos) << console;
    // These positive checks give the search for secrets its meaning: with nothing printed, that
    // search would pass too. The uid and token_uid are not credentials and must stay readable.
    EXPECT_NE(console.find("u=bob"), std::string::npos) << console;
    EXPECT_NE(console.find("\"uid\":7"), std::string::npos) << console;
    EXPECT_NE(console.find("token_uid=7"), std::string::npos) << console;
    for (const std::string& secret : {password, sessionToken, sdkToken, std::string("ReplyTok4321"),
                                      std::string("Sid2468")})
        EXPECT_EQ(console.find(secret), std::string::npos) << secret << " in\n" << console;
}

TEST_F(Console, ALongReplyIsShownCutWithItsLengthAndNoCredential) {
    // The cut lands inside the token's value: the filter must have seen all of it first.
    const std::string filler(260, 'f');
    const std::string reply =
        R"({"status":1,"pad":")" + filler + R"(","token":"ReplyTokLong)" + std::string(4000, '9') + R"("})";
    server->setReply("arena", "long", reply);
    bool done = false;
    http->httpTask(base, "arena", "long", json::object(), [&](const json&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    std::string shown;
    // Keeps the last matching line. If none matches, shown stays empty, which passes the size
    // check but fails the search for the length.
    for (const auto& l : lines)
        if (l.find(" reply 200 ") != std::string::npos) shown = l;
    EXPECT_LT(shown.size(), 400u) << shown;
    // The printed length is that of the full reply, not of the cut or redacted text.
    EXPECT_NE(shown.find("(" + std::to_string(reply.size()) + " bytes)"), std::string::npos) << shown;
    // Searches for the start of the value only, since a cut could leave just a fragment of it.
    EXPECT_EQ(all().find("ReplyTok"), std::string::npos) << all();
}

// The update check's form: a reply past the bound is no reply (the callback gets null and
// shows its retry box), not a 16 MB text to decode or print.
TEST_F(Console, AReplyPastTheTransportsBoundIsNoReplyAndNoneOfItReachesTheConsole) {
    server->setReply("android", "check_update", std::string(EngineHttpTransport::kMaxReplyBytes + 1, '7'));
    // A default json is itself null, so the optional is what tells a callback that got null from
    // one that has not run.
    std::optional<json> got;
    // The trailing true selects the quiet form: on failure the caller gets null and the tutorial
    // is told, but no hint is shown.
    http->httpTask(base, "android", "check_update", json::object(), [&](const json& r) { got = r; }, true);
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->is_null());
    EXPECT_EQ(guideCalls, 1);
    EXPECT_TRUE(hints().empty());
    // Bounds all the lines together, and prints only the first 400 characters on failure so that
    // the report stays short too.
    EXPECT_LT(all().size(), 4000u) << all().substr(0, 400);
}

TEST(Redaction, BlanksCredentialValuesInEveryPrintedShape) {
    struct Row {
        const char* in;
        const char* out;
    };
    // Names are matched whole or by a "_token" ending, so p is blanked but platform and token_uid
    // are kept. A JSON string keeps its quotes around ***, while a number, array or object becomes
    // a bare ***. Escaped quotes, and brackets inside strings, do not end a value; one that is
    // never closed is blanked to the end of the text, and a missing one is left as it is.
    const Row rows[] = {
        {"POST http://h/index.php?c=a&m=b&token=abc&token_uid=9&platform=android",
         "POST http://h/index.php?c=a&m=b&token=***&token_uid=9&platform=android"},
        {"body u=bob&p=pw%26x&channel=1", "body u=bob&p=***&channel=1"},
        {"body sid=77&access_token=zz", "body sid=***&access_token=***"},
        {R"(reply {"status":1,"token":"a\"b","uid":3})", R"(reply {"status":1,"token":"***","uid":3})"},
        {R"({"sid": 12345, "list":[{"grenlo_token":"x"}]})", R"({"sid": ***, "list":[{"grenlo_token":"***"}]})"},
        {"c=mornaksdk&m=login_check&sdkuid=5", "c=mornaksdk&m=login_check&sdkuid=5"},
        {R"({"token":["a1",{"v":"b2"}],"uid":3})", R"({"token":***,"uid":3})"},
        {R"({"sid": {"v": "a]}\"x"}, "list": [1]})", R"({"sid": ***, "list": [1]})"},
        {R"({"access_token":[["open)", R"({"access_token":***)"},
        {R"({"token":)", R"({"token":)"},
        {"token=", "token="},
    };
    for (const Row& r : rows) EXPECT_EQ(redactCredentials(r.in), r.out) << r.in;
}

}  // namespace
