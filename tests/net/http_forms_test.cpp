// What each request form puts on the wire, read back from the scripted server.
#include <gmock/gmock.h>

#include <regex>

#include "NetFixture.h"
#include "net/HttpMessage.h"

namespace {

// Sends requests through the client's forms and compares what the scripted server recorded: path,
// query, body and form fields. Tests wait for requests to arrive, then settle until none is
// pending, and only then read the records. Parsed fields show which names and values arrived; the
// raw query shows order and escaping, which parsing loses.
class HttpForms : public NetFixture {
protected:
    // waitForRequests returns once requests have arrived; this also waits until the server has
    // answered them.
    bool settle() {
        return pumpUntil([&] { return server->pending() == 0; });
    }
    // The query as it arrived, after the "?".
    static std::string rawQuery(const standin::RecordedRequest& r) {
        // A target without "?" gives an empty string, not an error.
        size_t q = r.target.find('?');
        return q == std::string::npos ? "" : r.target.substr(q + 1);
    }
    // The names come from a map, so they are sorted and a repeated field shows once; the order on
    // the wire has to be read from rawQuery.
    static std::vector<std::string> names(const std::map<std::string, std::string>& fields) {
        std::vector<std::string> out;
        for (const auto& [k, v] : fields) out.push_back(k);
        return out;
    }
};

using ::testing::UnorderedElementsAre;

TEST_F(HttpForms, SendPutsEveryRowFieldInTheQueryAndNothingInTheBody) {
    gameData.TOKEN = "tok123";
    gameData.TOKEN_UID = 77;
    HttpMessage catalogue(APP_DATA, gameData);
    RequestRecord& row = catalogue.get("arena");
    row.set("id", 5);
    bool replied = false;
    // The flag is set only by a reply whose status is 1, so any other reply makes the wait below
    // fail.
    http->send(row, [&](const json& reply) { replied = jsonInt(reply, "status") == 1; });
    ASSERT_TRUE(pumpUntil([&] { return replied; }));

    auto r = server->lastRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, "/index.php");
    EXPECT_EQ(r->body, "");
    // An exact set of eleven names: a field too many fails as surely as a missing one.
    EXPECT_THAT(names(r->query), UnorderedElementsAre("c", "m", "v", "lang", "channel", "token_uid", "token", "mac",
                                                      "platform", "zlrand", "id"));
    EXPECT_EQ(r->query["c"], "arena");
    EXPECT_EQ(r->query["m"], "index");
    EXPECT_EQ(r->query["v"], "0");
    EXPECT_EQ(r->query["lang"], "zh-cn");
    EXPECT_EQ(r->query["channel"], "1000");
    EXPECT_EQ(r->query["token"], "tok123");
    EXPECT_EQ(r->query["token_uid"], "77");
    EXPECT_EQ(r->query["platform"], "android");
    // The value changes from request to request, so only its range is checked.
    long long rand = std::stoll(r->query["zlrand"]);
    EXPECT_GE(rand, 1);
    EXPECT_LE(rand, 999999999);
    std::string raw = rawQuery(*r);
    // Checked in the raw query because parsing has already turned %3A back into a colon.
    EXPECT_NE(raw.find("mac=00%3A00%3A00%3A00%3A00%3A00&"), std::string::npos) << raw;
    // Send ends each field with "&", the last one included; the explicit forms below have none at
    // the end.
    EXPECT_EQ(raw.back(), '&');
    // The controller and method joined by an underscore.
    EXPECT_EQ(gameData.UP_REQUEST, "arena_index");
}

TEST_F(HttpForms, NoTokenGoesOutBeforeTheFirstLogin) {
    HttpMessage catalogue(APP_DATA, gameData);
    http->send(catalogue.get("arena"), [](const json&) {});
    http->httpTask(base, "user", "login", {{"u", "bob"}}, [](const json&) {});
    ASSERT_TRUE(waitForRequests(2));
    ASSERT_TRUE(settle());
    auto sent = server->requestsFor("arena", "index");
    ASSERT_EQ(sent.size(), 1u);
    // Counts the name instead of reading a value, since a token sent empty would also be wrong.
    EXPECT_EQ(sent[0].query.count("token"), 0u);
    EXPECT_EQ(sent[0].query.count("token_uid"), 0u);
    auto login = server->requestsFor("user", "login");
    ASSERT_EQ(login.size(), 1u);
    // regex_match has to cover the whole query, so this also rules out a token anywhere in it and
    // a trailing "&".
    EXPECT_TRUE(std::regex_match(rawQuery(login[0]), std::regex("c=user&m=login&platform=android&zlrand=[0-9]+")))
        << rawQuery(login[0]);
}

TEST_F(HttpForms, ExplicitFormsKeepTheirFixedQueryOrderAndTheEditionsFields) {
    gameData.TOKEN = "tok123";
    gameData.TOKEN_UID = "u9";
    // A marker value: the poll form must leave it alone, while httpTask overwrites it before
    // returning.
    gameData.UP_REQUEST = "before";
    // The SDK checks pass a channel of their own; the edition's number wins.
    http->httpTaskReturnErrer(base, "chat", "poll", {{"id", 3}, {"channel", 5}}, [](const json&) {});
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(gameData.UP_REQUEST, "before");
    http->httpTask(base, "user", "login", {{"u", "bob"}, {"channel", 5}}, [](const json&) {});
    EXPECT_EQ(gameData.UP_REQUEST, "user_login");
    ASSERT_TRUE(waitForRequests(2));
    ASSERT_TRUE(settle());

    auto poll = server->requestsFor("chat", "poll");
    ASSERT_EQ(poll.size(), 1u);
    // The poll form adds no zlrand, so its whole query can be compared as plain text.
    EXPECT_EQ(rawQuery(poll[0]), "c=chat&m=poll&token=tok123&token_uid=u9&platform=android");
    auto login = server->requestsFor("user", "login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_TRUE(std::regex_match(rawQuery(login[0]),
                                 std::regex("c=user&m=login&token=tok123&token_uid=u9&platform=android&zlrand=[0-9]+")))
        << rawQuery(login[0]);
    // The 5 passed by the caller is replaced by 1000 in both forms, and lang and mac are added
    // although the caller gave neither.
    for (const auto& r : {poll[0], login[0]}) {
        EXPECT_EQ(r.form.at("channel"), "1000");
        EXPECT_EQ(r.form.at("lang"), "zh-cn");
        EXPECT_EQ(r.form.at("mac"), "00:00:00:00:00:00");
        EXPECT_NE(r.body.find("mac=00%3A00%3A00%3A00%3A00%3A00"), std::string::npos);
    }
    // The token and platform stay in the query and are not repeated in the body.
    EXPECT_THAT(names(login[0].form), UnorderedElementsAre("u", "channel", "lang", "mac"));
}

TEST_F(HttpForms, AFieldSetOnARowStaysUntilACallerClearsIt) {
    HttpMessage catalogue(APP_DATA, gameData);
    catalogue.get("buy_act").set("t", 1);
    http->send(catalogue.get("buy_act"), [](const json&) {});
    http->send(catalogue.get("buy_act"), [](const json&) {});
    // Both requests have arrived before the shared row changes, so clearing the field can affect
    // only the third.
    ASSERT_TRUE(waitForRequests(2));
    catalogue.get("buy_act").clear("t");
    http->send(catalogue.get("buy_act"), [](const json&) {});
    ASSERT_TRUE(waitForRequests(3));
    ASSERT_TRUE(settle());
    auto sent = server->requestsFor("buy_act", "index");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].query["t"], "1");
    EXPECT_EQ(sent[1].query["t"], "1");
    EXPECT_EQ(sent[2].query.count("t"), 0u);
}

TEST_F(HttpForms, ValuesHoldingAmpersandAndEqualsCannotAddFields) {
    // Unescaped, this would split into three fields: the text "a", token=x and b=c.
    const std::string typed = "a&token=x&b=c";
    HttpMessage catalogue(APP_DATA, gameData);
    RequestRecord& row = catalogue.get("country_publish_notice");
    row.set("notice", typed);
    http->send(row, [](const json&) {});
    http->httpTask(base, "mail", "send", {{"text", typed}}, [](const json&) {});
    ASSERT_TRUE(waitForRequests(2));
    ASSERT_TRUE(settle());

    auto notice = server->requestsFor("country", "publish_notice");
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0].query["notice"], typed);
    // No token is set in this test, so one found here could only have come from the typed text.
    EXPECT_EQ(notice[0].query.count("token"), 0u);
    EXPECT_EQ(notice[0].query.count("b"), 0u);
    // On the wire "&" becomes %26 and "=" becomes %3D, so the server reads the text back as one
    // value.
    EXPECT_NE(rawQuery(notice[0]).find("notice=a%26token%3Dx%26b%3Dc&"), std::string::npos);

    auto mail = server->requestsFor("mail", "send");
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].form.at("text"), typed);
    EXPECT_EQ(mail[0].form.count("b"), 0u);
    EXPECT_EQ(mail[0].form.count("token"), 0u);
}

TEST_F(HttpForms, H5PostsTheAddressAsGivenWithAnEmptyBody) {
    std::string url = server->baseUrl() + "share/report?c=report&m=show&id=12";
    int replies = 0;
    http->http_h5(url, [&](const json&) { ++replies; });
    // An empty address, or a null callback on the next line, sends nothing: three calls leave one
    // request and one reply.
    http->http_h5("", [&](const json&) { ++replies; });
    http->http_h5(url, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return replies > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(replies, 1);
    ASSERT_EQ(server->requestCount(), 1u);
    auto r = server->lastRequest();
    // The address goes out unchanged, with no token, platform or zlrand added to it.
    EXPECT_EQ(r->target, "/share/report?c=report&m=show&id=12");
    EXPECT_EQ(r->body, "");
}

}  // namespace
