// The in-process HTTP fake: which scripted answer a request gets, what a caller receives for
// each kind of answer, when it arrives, and what is recorded.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/MainLoop.h"
#include "engine/testing/FakeHttp.h"

namespace {

using engine::FakeHttp;
using engine::HttpResult;
using Answer = FakeHttp::Answer;

// Posts requests to a FakeHttp and turns the main loop by hand to see when and how the answers
// arrive. An answer is scripted per controller and method, a post queues its delivery, and
// runMainLoopWork() stands for one frame. exchange() joins these steps for tests that care about
// the answer and not its timing. The main loop's work is shared by the process, so it is reset
// around each test to keep a leftover reply out of the next.
class FakeHttpTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetMainLoopWork(); }
    void TearDown() override { engine::resetMainLoopWork(); }

    // Posts c/m and returns what arrived after one frame (nullopt: nothing).
    std::optional<HttpResult> exchange(const std::string& c, const std::string& m) {
        std::optional<HttpResult> got;
        fake.post("http://h/index.php?c=" + c + "&m=" + m, "", [&](const HttpResult& r) { got = r; });
        engine::runMainLoopWork();
        return got;
    }
    FakeHttp fake;
};

TEST_F(FakeHttpTest, AReplyComesOnALaterFrameNeverInsidePost) {
    fake.setReply("user", "login", Answer::text("{}"));
    int calls = 0;
    fake.post("http://h/?c=user&m=login", "", [&](const HttpResult&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // A reply counts as pending from the post until the frame that delivers it.
    EXPECT_EQ(fake.pending(), 1u);
    engine::runMainLoopWork();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fake.pending(), 0u);
    engine::runMainLoopWork();
    EXPECT_EQ(calls, 1);

    // A request sent from a reply waits for the frame after.
    bool second = false;
    fake.post("http://h/?c=user&m=login", "", [&](const HttpResult&) {
        fake.post("http://h/?c=user&m=login", "", [&](const HttpResult&) { second = true; });
    });
    engine::runMainLoopWork();
    EXPECT_FALSE(second);
    engine::runMainLoopWork();
    EXPECT_TRUE(second);
}

TEST_F(FakeHttpTest, EachKindOfAnswerReadsAsTheRealClientWouldGiveIt) {
    struct Case {
        const char* name;
        Answer answer;
        bool ok;
        long status;
        std::string body, error;
    };
    // A reply is ok when its status is 200 and its body is not empty. So 204 fails despite being a
    // 2xx, and an empty 200 fails with its status intact, while a body that is not JSON passes:
    // parsing is left to the caller.
    const Case cases[] = {
        {"text", Answer::text(R"({"status":1})"), true, 200, R"({"status":1})", ""},
        {"server error", Answer::withStatus(502, "bad gateway"), false, 502, "bad gateway", "HTTP 502"},
        {"other 2xx", Answer::withStatus(204), false, 204, "", "HTTP 204"},
        {"empty", Answer::empty(), false, 200, "", "empty reply"},
        {"unreadable", Answer::unreadable(), true, 200, "<html>not json</html>", ""},
    };
    for (const Case& c : cases) {
        fake.setReply("a", "b", c.answer);
        auto got = exchange("a", "b");
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->ok, c.ok) << c.name;
        EXPECT_EQ(got->status, c.status) << c.name;
        EXPECT_EQ(got->body, c.body) << c.name;
        EXPECT_EQ(got->error, c.error) << c.name;
    }

    fake.setReply("a", "b", Answer::transportFailure());
    auto failed = exchange("a", "b");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->ok);
    // Status 0 tells a lost connection from a server's error; the wording of the error is left
    // open, but it must not be empty.
    EXPECT_EQ(failed->status, 0);
    EXPECT_FALSE(failed->error.empty());

    fake.setReply("a", "b", Answer::held());
    // A held answer does not arrive with the frame and goes on counting as pending.
    EXPECT_FALSE(exchange("a", "b"));
    EXPECT_EQ(fake.pending(), 1u);
}

TEST_F(FakeHttpTest, FaultsWinThenTheQueueThenTheStandingReplyThenTheDefault) {
    auto body = [&](const std::string& c, const std::string& m) {
        auto got = exchange(c, m);
        return got ? std::to_string(got->status) + " " + got->body : std::string("nothing");
    };
    EXPECT_EQ(body("a", "b"), "404 no reply for c=a m=b");

    // The default may decline with nullopt, and the request then falls through to the built-in
    // 404.
    fake.setDefault([](const std::string& c, const std::string& m) -> std::optional<Answer> {
        if (c == "a") return Answer::text("default " + m);
        return std::nullopt;
    });
    EXPECT_EQ(body("a", "b"), "200 default b");
    EXPECT_EQ(body("x", "y"), "404 no reply for c=x m=y");

    fake.setReply("a", "b", Answer::text("standing"));
    // A queued reply is used up by one request, so the third request is back at the standing
    // reply.
    fake.queueReply("a", "b", Answer::text("first"));
    fake.queueReply("a", "b", Answer::text("second"));
    EXPECT_EQ(body("a", "b"), "200 first");
    EXPECT_EQ(body("a", "b"), "200 second");
    EXPECT_EQ(body("a", "b"), "200 standing");

    fake.setFaultForAll(Answer::withStatus(500, "all"));
    EXPECT_EQ(body("x", "y"), "500 all");
    // The fault for one address beats the fault for all. Passing nullopt lifts one layer and
    // uncovers the next: 503, then 500, then the standing reply, which the faults left alone.
    fake.setFault("a", "b", Answer::withStatus(503, "one"));
    EXPECT_EQ(body("a", "b"), "503 one");
    fake.setFault("a", "b", std::nullopt);
    EXPECT_EQ(body("a", "b"), "500 all");
    fake.setFaultForAll(std::nullopt);
    EXPECT_EQ(body("a", "b"), "200 standing");

    // Clears the scripted replies but not the default, which answers again.
    fake.clearReplies();
    EXPECT_EQ(body("a", "b"), "200 default b");
}

TEST_F(FakeHttpTest, RecordsTheAddressAndTheDecodedFieldsOfEachRequest) {
    // Fields must be split before they are decoded: text holds an escaped & and =, and decoding
    // first would cut it short and invent a field b. A plus sign reads as a space.
    fake.post("http://127.0.0.1:9/index.php?c=chat&m=send&token=t%3D1", "text=a%26b%3Dc&who=%E5%BC%A0+%E4%B8%89",
              nullptr);
    // Controller and method may come in the body alone.
    fake.post("https://h/api", "c=user&m=login&u=bob", nullptr);

    // No frame has run, so requests are recorded when posted, not when answered. A null callback
    // is accepted.
    ASSERT_EQ(fake.requestCount(), 2u);
    auto chat = fake.requestsFor("chat", "send");
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].path, "/index.php");
    // The target keeps its escapes as sent, while the query map holds decoded values: t%3D1 here,
    // t=1 there.
    EXPECT_EQ(chat[0].target, "/index.php?c=chat&m=send&token=t%3D1");
    EXPECT_EQ(chat[0].query.at("token"), "t=1");
    EXPECT_EQ(chat[0].form.at("text"), "a&b=c");
    EXPECT_EQ(chat[0].form.at("who"), "张 三");
    EXPECT_EQ(chat[0].form.count("b"), 0u);

    auto login = fake.lastRequest();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->c, "user");
    EXPECT_EQ(login->m, "login");
    EXPECT_EQ(login->form.at("u"), "bob");
    EXPECT_TRUE(login->query.empty());

    fake.clearRequests();
    EXPECT_EQ(fake.requestCount(), 0u);
}

TEST_F(FakeHttpTest, AReplyDueAfterTheFakeIsGoneIsDropped) {
    bool called = false;
    {
        FakeHttp shortLived;
        shortLived.setReply("a", "b", Answer::text("{}"));
        // The fake goes out of scope with this reply still due; the frame that follows must not
        // call back on its behalf.
        shortLived.post("http://h/?c=a&m=b", "", [&](const HttpResult&) { called = true; });
    }
    engine::runMainLoopWork();
    EXPECT_FALSE(called);
}

}  // namespace
