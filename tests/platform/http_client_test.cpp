/*
 * Runs the HTTP client against a local test server. post() starts a request and returns, and its
 * completion is handed over later, when the main loop's work runs, so the tests pump frames until
 * a captured flag or result changes. The Http fixture owns the server and the client and fixes the
 * order in which they start and stop; two parameterised fixtures reuse it for reply faults and for
 * the size bound. Certificate refusal, cutting of console lines and percent encoding are tested
 * without it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <thread>

#include "ChunkedReplier.h"
#include "SelfSignedCert.h"
#include "StandinServer.h"
#include "TestUtil.h"
#include "engine/platform/HttpClient.h"

using engine::HttpClient;
using engine::HttpResult;
using standin::Fault;
using standin::FaultSpec;

namespace {

class Http : public ::testing::Test {
protected:
    // The options are filled by a lambda called on the spot, because the member is constructed
    // before SetUp runs.
    standin::Server server{[] {
        standin::Options o;
        o.fixtures = std::string(HG_SOURCE_DIR) + "/tests/fixtures/server";
        return o;
    }()};
    // Optional, so that SetUp can create the client once the server is up and TearDown can destroy
    // it before the server stops.
    std::optional<HttpClient> client;

    void SetUp() override {
        engine::resetMainLoopWork();
        // If the server does not start, SetUp returns here with no client, and gtest skips the
        // test body.
        ASSERT_TRUE(server.start());
        client.emplace();
    }
    void TearDown() override {
        client.reset();  // before the server: it waits for kept-alive connections
        server.stop();
        engine::resetMainLoopWork();
    }
    // The server picks its reply by c and m. An extra part must bring its own leading &, as
    // "&token=abc" does.
    std::string url(const std::string& c, const std::string& m, const std::string& extra = "") {
        return server.baseUrl() + "?c=" + c + "&m=" + m + extra;
    }
    // Posts and pumps frames until the one completion arrived.
    HttpResult roundTrip(const std::string& address, const std::string& body = "") {
        std::optional<HttpResult> got;
        client->post(address, body, [&](const HttpResult& r) { got = r; });
        EXPECT_TRUE(testutil::pumpUntil([&] { return got.has_value(); }));
        // After a timeout the EXPECT above has already failed the test; the default result lets
        // the caller carry on without reading an empty optional.
        return got.value_or(HttpResult{});
    }
};

TEST_F(Http, FormBodyAndQueryArriveIntact) {
    // Unencoded, the & in this name would end the field early and " x=1%" would arrive as a field
    // of its own.
    std::string name = "名字 & x=1%";
    std::string body = "uid=7&name=" + engine::percentEncode(name) + "&mac=" + engine::percentEncode("00:00:00:00:00:00");
    HttpResult r = roundTrip(url("demo", "ping", "&token=abc&zlrand=12345"), body);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"status\":1,\"meg\":\"pong\",\"list\":{\"1\":\"a\",\"2\":\"b\"}}\n");

    auto seen = server.lastRequest();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "POST");
    EXPECT_EQ(seen->c, "demo");
    EXPECT_EQ(seen->m, "ping");
    EXPECT_EQ(seen->query.at("token"), "abc");
    EXPECT_EQ(seen->query.at("zlrand"), "12345");
    // uid, name and mac: a fourth field would mean the name had been split.
    EXPECT_EQ(seen->form.size(), 3u);
    EXPECT_EQ(seen->form.at("name"), name);
    EXPECT_EQ(seen->form.at("uid"), "7");
    // form holds decoded values while body is the raw text, where the colons travel as %3A.
    EXPECT_EQ(seen->body.find("00%3A00%3A00%3A00%3A00%3A00") != std::string::npos, true);
}

TEST_F(Http, AnEmptyBodyIsSentAsAnEmptyPost) {
    server.setReply("demo", "h5", "{\"status\":1}");
    HttpResult r = roundTrip(url("demo", "h5"));
    EXPECT_TRUE(r.ok);
    auto seen = server.lastRequest();
    ASSERT_TRUE(seen);
    // With nothing to send, the request must still go out as a POST and not turn into a GET.
    EXPECT_EQ(seen->method, "POST");
    EXPECT_TRUE(seen->body.empty());
    EXPECT_TRUE(seen->form.empty());
}

// One fault and the result it must lead to. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct FaultCase {
    const char* name;
    FaultSpec fault;
    bool ok;
    long status;
    const char* body;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from Http.
class HttpFaults : public Http, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HttpFaults, OnlyA200ReplyWithABodyCountsAsDelivered) {
    const FaultCase& fc = GetParam();
    server.setFault("demo", "ping", fc.fault);
    HttpResult r = roundTrip(url("demo", "ping"));
    EXPECT_EQ(r.ok, fc.ok) << r.error;
    // A reply that does not count still reports what came: 202 gives ok false, status 202 and the
    // server's text. An empty reply fails with status 200, so callers must test ok and not the
    // status.
    EXPECT_EQ(r.status, fc.status);
    EXPECT_EQ(r.body, fc.body);
    EXPECT_EQ(r.error.empty(), fc.ok);
}

// "null" and non-JSON text are delivered: decoding is the caller's step, with its own hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFaults,
    ::testing::Values(FaultCase{"http500", {Fault::HttpError, 500, 0}, false, 500, "stand-in fault 500"},
                      FaultCase{"http404", {Fault::HttpError, 404, 0}, false, 404, "stand-in fault 404"},
                      FaultCase{"http202", {Fault::HttpError, 202, 0}, false, 202, "stand-in fault 202"},
                      FaultCase{"empty", {Fault::EmptyBody, 200, 0}, false, 200, ""},
                      FaultCase{"null", {Fault::NullText, 200, 0}, true, 200, "null"},
                      FaultCase{"notJson", {Fault::NotJson, 200, 0}, true, 200, "<html>not json</html>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Http, ARefusedConnectionIsATransportFailure) {
    // The address is taken while the server runs; stopping it afterwards leaves a port where
    // nobody listens.
    std::string address = url("demo", "ping");
    server.stop();
    HttpResult r = roundTrip(address);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    // Status 0 means no HTTP reply came at all, and 7 is libcurl's code for a failed connection.
    EXPECT_NE(r.error.find("curl 7"), std::string::npos) << r.error;
}

TEST_F(Http, AStalledServerTimesOut) {
    server.setFault("demo", "ping", {Fault::Stall, 200, 30});
    // Short timeouts, set before the post, end the request while the server is still stalling; 28
    // is libcurl's code for a timeout.
    client->setTimeouts(1000, 300);
    HttpResult r = roundTrip(url("demo", "ping"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("curl 28"), std::string::npos) << r.error;
}

TEST_F(Http, CompletionsRunOnTheMainThreadBetweenFramesOnce) {
    int calls = 0;
    std::thread::id where;
    client->post(url("demo", "ping"), "", [&](const HttpResult&) {
        ++calls;
        where = std::this_thread::get_id();
    });
    EXPECT_EQ(calls, 0);  // never inside post()
    ASSERT_TRUE(testutil::pumpUntil([&] { return calls > 0; }));
    // The pump runs on the test's own thread, so equal ids show that the completion did not run on
    // a network thread.
    EXPECT_EQ(where, std::this_thread::get_id());
    // Further frames would bring out a second delivery of the same reply.
    for (int i = 0; i < 20; ++i) engine::runMainLoopWork();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client->pending(), 0u);
}

TEST_F(Http, ACancelledRequestNeverCallsBack) {
    server.setFault("demo", "slow", {Fault::Stall, 200, 1});
    bool called = false, other = false;
    int id = client->post(url("demo", "slow"), "", [&](const HttpResult&) { called = true; });
    client->post(url("demo", "ping"), "", [&](const HttpResult&) { other = true; });
    client->cancel(id);
    // The second request shows that cancel() leaves others alone, and waiting for it gives the
    // loop frames in which a cancelled completion could still turn up.
    ASSERT_TRUE(testutil::pumpUntil([&] { return other; }));
    EXPECT_FALSE(called);
}

// Headless runs give the network real time while any client has a request out.
TEST_F(Http, AnyClientWithARequestOutIsPendingUntilItEndsOrGoes) {
    server.setFault("demo", "slow", {Fault::Stall, 200, 1});
    // anyPending() is static, so a second client is needed to show that it looks beyond the
    // fixture's own.
    std::optional<HttpClient> other;
    other.emplace();
    EXPECT_FALSE(HttpClient::anyPending());
    int id = client->post(url("demo", "slow"), "", [](const HttpResult&) {});
    EXPECT_TRUE(HttpClient::anyPending());
    client->cancel(id);
    // Cancelling takes effect at once, with no frame run in between.
    EXPECT_FALSE(HttpClient::anyPending());
    bool done = false;
    other->post(url("demo", "ping"), "", [&](const HttpResult&) { done = true; });
    EXPECT_TRUE(HttpClient::anyPending());
    ASSERT_TRUE(testutil::pumpUntil([&] { return done; }));
    EXPECT_FALSE(HttpClient::anyPending());
    other->post(url("demo", "slow"), "", [](const HttpResult&) {});
    other.reset();
    EXPECT_FALSE(HttpClient::anyPending()) << "a client gone with a request out";
}

TEST_F(Http, ABurstOfRequestsAllComplete) {
    server.setReply("demo", "burst", "{\"status\":1}");
    // Plain ints are enough, since the completions run one after another on the thread that pumps.
    int done = 0, ok = 0;
    for (int i = 0; i < 20; ++i)
        client->post(url("demo", "burst", "&i=" + std::to_string(i)), "", [&](const HttpResult& r) {
            ++done;
            ok += r.ok;
        });
    ASSERT_TRUE(testutil::pumpUntil([&] { return done == 20; }));
    EXPECT_EQ(ok, 20);
    EXPECT_EQ(server.requestsFor("demo", "burst").size(), 20u);
}

TEST_F(Http, QueuedRepliesAnswerInOrderThenTheSetOne) {
    // The set reply is given first, yet the queued ones are used up before it. Each round trip
    // ends before the next begins, which makes the order certain.
    server.setReply("demo", "seq", "set");
    server.queueReply("demo", "seq", "first");
    server.queueReply("demo", "seq", "second");
    EXPECT_EQ(roundTrip(url("demo", "seq")).body, "first");
    EXPECT_EQ(roundTrip(url("demo", "seq")).body, "second");
    EXPECT_EQ(roundTrip(url("demo", "seq")).body, "set");
}

TEST_F(Http, TheLogHookSeesRequestAndReplyAndWhatItReturnsReachesTheConsole) {
    testutil::LogCapture logs;
    client->setLogHook([](const std::string& line) {
        // Keeps the key and replaces the value up to the next & or white space: "password=hunter2"
        // becomes "password=***".
        return std::regex_replace(line, std::regex("(password|token)=[^&\\s]*"), "$1=***");
    });
    roundTrip(url("demo", "ping", "&token=tok123"), "uid=1&password=hunter2");
    EXPECT_TRUE(logs.contains("POST")) << logs.all();
    EXPECT_TRUE(logs.contains("pong")) << logs.all();
    EXPECT_TRUE(logs.contains("password=***"));
    EXPECT_FALSE(logs.contains("hunter2"));
    // The token travels in the address and the password in the body, so both parts must pass
    // through the hook.
    EXPECT_FALSE(logs.contains("tok123"));
}

TEST_F(Http, NothingIsLoggedWithoutAHook) {
    testutil::LogCapture logs;
    roundTrip(url("demo", "ping"), "password=hunter2");
    EXPECT_FALSE(logs.contains("hunter2"));
}

// One reply size and whether it may pass. A chunked body does not state its length up front, so
// there the bound has to hold while the bytes arrive.
struct SizeCase {
    const char* name;
    bool chunked;
    size_t bytes;
    bool ok;
};

class HttpReplySize : public Http, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HttpReplySize, ABodyPastTheBoundIsATransportFailure) {
    const SizeCase& c = GetParam();
    // The bound is inclusive: 65536 announced bytes pass and 65537 fail. The chunked cases stay
    // well clear of it, at 60 KiB and 4 MiB.
    client->setMaxReplyBytes(64 * 1024);
    // Declared outside the branch so that the replier lives until the round trip is over.
    std::optional<testutil::ChunkedReplier> chunked;
    std::string address = url("demo", "big");
    if (c.chunked) {
        chunked.emplace(c.bytes);
        address = chunked->url();
    } else {
        server.setReply("demo", "big", std::string(c.bytes, 'x'));
    }
    HttpResult r = roundTrip(address);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
        EXPECT_EQ(r.body.size(), c.bytes);
    } else {
        // Reported as if no reply had come, with the body dropped, so a caller cannot take the
        // first part of a reply for the whole.
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find("larger than 65536 bytes"), std::string::npos) << r.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpReplySize,
                         ::testing::Values(SizeCase{"announcedWithin", false, 64 * 1024, true},
                                           SizeCase{"announcedPast", false, 64 * 1024 + 1, false},
                                           SizeCase{"chunkedWithin", true, 60 * 1024, true},
                                           SizeCase{"chunkedPast", true, 4 * 1024 * 1024, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Http, ALoopbackReplyIsDeliveredByAFramesPollOnce) {
    // The request leaves inside post(), but its reply is handed over only by a frame's poll.
    int calls = 0;
    // Adds one only for a successful reply; a failed one would leave the count at 0 and the pump
    // would give up.
    client->post(url("demo", "ping"), "", [&](const HttpResult& r) { calls += r.ok; });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(testutil::pumpUntil([&] { return calls > 0; }));
    for (int i = 0; i < 5; ++i) engine::runMainLoopWork();
    EXPECT_EQ(calls, 1);
}

TEST_F(Http, TheConsoleShowsALongReplyCutWithItsLengthAfterTheHook) {
    testutil::LogCapture logs;
    // The hook has to run before the line is cut: a secret split by the cut would no longer match
    // the pattern.
    client->setLogHook([](const std::string& line) {
        return std::regex_replace(line, std::regex("secret[0-9]+"), "***");
    });
    std::string reply = "secret1 " + std::string(5000, 'y') + " secret2";
    server.setReply("demo", "long", reply);
    roundTrip(url("demo", "long"));
    std::string shown;
    for (const auto& l : logs.lines)
        if (l.find(" reply ") != std::string::npos) shown = l;
    // The limit applies to the text that is kept. The 40 extra bytes leave room for what is added,
    // such as "... (5016 bytes)", which takes 16.
    EXPECT_LE(shown.size(), engine::HttpClient::kMaxShownBytes + 40) << shown;
    EXPECT_NE(shown.find("200 ***"), std::string::npos) << shown;
    // The length shown is that of the reply as received, 8 + 5000 + 8 = 5016 bytes, and not that
    // of the line the hook shortened.
    EXPECT_NE(shown.find("(" + std::to_string(reply.size()) + " bytes)"), std::string::npos) << shown;
    EXPECT_EQ(logs.all().find("secret"), std::string::npos);
}

TEST(CutForConsole, KeepsWholeCharactersAndShortLines) {
    // max counts bytes of kept text, with the note on top. Ten letters at 10 stay as they are, and
    // eleven lose one. The mixed line has 2 + 3 + 3 = 8 bytes, so 5 keeps "ab" and one whole
    // character.
    struct Row {
        std::string line;
        size_t max;
        std::string out;
    } rows[] = {
        {"short", 10, "short"},
        {"abcdefghij", 10, "abcdefghij"},
        {"abcdefghijk", 10, "abcdefghij... (11 bytes)"},
        {"ab名字", 4, "ab... (8 bytes)"},  // 名 is three bytes: it does not fit whole
        {"ab名字", 5, "ab名... (8 bytes)"},
    };
    // The length to show is passed separately, because a line may already have been shortened
    // before it gets here.
    for (const Row& r : rows) EXPECT_EQ(engine::cutForConsole(r.line, r.max, r.line.size()), r.out) << r.line;
}

TEST(HttpTls, AnUntrustedCertificateIsRefused) {
    // The server speaks proper TLS with a certificate no authority signed: with verification
    // on, the request never reaches it.
    testutil::TempDir dir;
    ASSERT_TRUE(testutil::writeSelfSignedCert(dir / "cert.pem", dir / "key.pem"));
    standin::Options options;
    options.certFile = dir / "cert.pem";
    options.keyFile = dir / "key.pem";
    options.threads = 4;
    standin::Server server(options);
    server.setReply("a", "b", "{}");
    ASSERT_TRUE(server.start());
    // Makes sure the address really is https; over plain HTTP the rest of the test would say
    // nothing about certificates.
    ASSERT_EQ(server.baseUrl().rfind("https://", 0), 0u);
    std::optional<HttpResult> got;
    {
        // The inner block ends the client before the server stops, the same order as in the
        // fixture's TearDown.
        HttpClient client;
        client.post(server.baseUrl() + "?c=a&m=b", "", [&](const HttpResult& r) { got = r; });
        ASSERT_TRUE(testutil::pumpUntil([&] { return got.has_value(); }));
    }
    server.stop();
    engine::resetMainLoopWork();
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    // 60 is libcurl's code for a peer certificate that could not be verified.
    EXPECT_NE(got->error.find("curl 60"), std::string::npos) << got->error;
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(PercentEncode, KeepsUnreservedAndEncodesTheRest) {
    EXPECT_EQ(engine::percentEncode("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(engine::percentEncode("a b&c=d"), "a%20b%26c%3Dd");
    // One character of three UTF-8 bytes gives three escapes. The line after it runs the encoded
    // text through the server's own parser, so both sides must agree.
    EXPECT_EQ(engine::percentEncode("名"), "%E5%90%8D");
    EXPECT_EQ(standin::parseFields("n=" + engine::percentEncode("x&y=z 名")).at("n"), "x&y=z 名");
}

}  // namespace
