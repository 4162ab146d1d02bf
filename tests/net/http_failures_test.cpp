// The transport's failure table: for every form and every kind of reply, which spinners go,
// which hint shows at which z-order, whether the tutorial is told, and which callback runs.
#include "NetFixture.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/base/FreeAside.h"
#include "engine/base/MainLoop.h"
#include "net/HttpMessage.h"

namespace {

// Sends requests through the client's forms against scripted replies and compares the reactions
// with the rows of kCases. For each row, arrange makes the server give the reply, and
// reactsAsTheTableSays sends the request and checks spinners, hints, tutorial calls, callbacks and
// the dialog for a lost session. Three suites share that body: in-process, over loopback for two
// kinds of reply, and with decoding moved to the worker. The other tests cover what a single row
// cannot: two requests at once, a time-out, and the moment and thread at which a decoded reply
// arrives.
enum class Form { Send, Task, TaskQuiet, Poll, H5 };
// Lost and TextStatus differ only in type: status 403 as a number means a lost session, while
// "403" as a string is delivered as an ordinary reply.
enum class Reply { HttpError, Empty, Null, NotJson, TooDeep, Lost, TextStatus, Ok };
// Nothing means the reply callback did not run; Null means it ran once with a null value.
enum class Got { Nothing, Null, Value };

// One expected outcome, for a single form and a single kind of reply.
struct Case {
    Form form;
    Reply reply;
    size_t spinnersLeft;  // of the one opened before the request (and send's own)
    const char* hint;     // error_hit text key, or null
    // How often the guide handler set by the fixture is called.
    int guide;
    // Only send takes a failure callback, so this is 0 in the rows of the other forms.
    int failCb;
    Got got;
    // Also stands for what comes with the dialog: the timer stopped and "relogin" registered.
    bool lostDialog;
};

// The result becomes part of a test name, where gtest accepts only letters, digits and
// underscores.
const char* formName(Form f) {
    switch (f) {
        case Form::Send: return "send";
        case Form::Task: return "httpTask";
        case Form::TaskQuiet: return "httpTaskQuiet";
        case Form::Poll: return "httpTaskReturnErrer";
        case Form::H5: return "http_h5";
    }
    // Reached only for a value outside the enum. With no default case in the switch, a compiler
    // can warn about an enumerator left out.
    return "?";
}
// The names differ from the enumerators in places: Lost reads "Status403", so its send case is
// called "send_Status403".
const char* replyName(Reply r) {
    switch (r) {
        case Reply::HttpError: return "HttpError";
        case Reply::Empty: return "EmptyBody";
        case Reply::Null: return "NullText";
        case Reply::NotJson: return "NotJson";
        case Reply::TooDeep: return "NestedWithoutEnd";
        case Reply::Lost: return "Status403";
        case Reply::TextStatus: return "TextStatus403";
        case Reply::Ok: return "Other";
    }
    return "?";
}

// Keys of the error_hit texts. The check looks the text up again, so rewording it needs no change
// in the table.
constexpr const char* T = "http_timeOut";
constexpr const char* E6 = "error_6";
// A null in the hint column makes the check demand that no hint is shown.
constexpr const char* None = nullptr;

// Each request starts with one spinner already up; send opens its own unless told not to.
const Case kCases[] = {
    {Form::Send, Reply::HttpError, 1, T, 1, 1, Got::Nothing, false},
    {Form::Send, Reply::Empty, 1, T, 1, 1, Got::Nothing, false},
    {Form::Send, Reply::Null, 1, E6, 0, 0, Got::Nothing, false},
    {Form::Send, Reply::NotJson, 1, E6, 0, 0, Got::Nothing, false},
    {Form::Send, Reply::TooDeep, 1, E6, 0, 0, Got::Nothing, false},
    {Form::Send, Reply::Lost, 1, None, 0, 0, Got::Nothing, true},
    {Form::Send, Reply::TextStatus, 1, None, 0, 0, Got::Value, false},
    {Form::Send, Reply::Ok, 1, None, 0, 0, Got::Value, false},

    {Form::Task, Reply::HttpError, 0, T, 1, 0, Got::Nothing, false},
    {Form::Task, Reply::Empty, 0, T, 1, 0, Got::Nothing, false},
    {Form::Task, Reply::Null, 0, T, 1, 0, Got::Nothing, false},
    {Form::Task, Reply::NotJson, 0, T, 1, 0, Got::Nothing, false},
    {Form::Task, Reply::TooDeep, 0, T, 1, 0, Got::Nothing, false},
    {Form::Task, Reply::Lost, 0, None, 0, 0, Got::Nothing, true},
    {Form::Task, Reply::TextStatus, 1, None, 0, 0, Got::Value, false},
    {Form::Task, Reply::Ok, 1, None, 0, 0, Got::Value, false},

    {Form::TaskQuiet, Reply::HttpError, 0, None, 1, 0, Got::Null, false},
    {Form::TaskQuiet, Reply::Empty, 0, None, 1, 0, Got::Null, false},
    {Form::TaskQuiet, Reply::Null, 0, None, 1, 0, Got::Null, false},
    {Form::TaskQuiet, Reply::NotJson, 0, None, 1, 0, Got::Null, false},
    {Form::TaskQuiet, Reply::TooDeep, 0, None, 1, 0, Got::Null, false},
    {Form::TaskQuiet, Reply::Lost, 0, None, 0, 0, Got::Nothing, true},
    {Form::TaskQuiet, Reply::Ok, 1, None, 0, 0, Got::Value, false},

    {Form::Poll, Reply::HttpError, 1, None, 0, 0, Got::Null, false},
    {Form::Poll, Reply::Empty, 1, None, 0, 0, Got::Null, false},
    {Form::Poll, Reply::Null, 1, None, 0, 0, Got::Null, false},
    {Form::Poll, Reply::NotJson, 1, None, 0, 0, Got::Null, false},
    {Form::Poll, Reply::TooDeep, 1, None, 0, 0, Got::Null, false},
    {Form::Poll, Reply::Lost, 1, None, 0, 0, Got::Null, true},
    {Form::Poll, Reply::Ok, 1, None, 0, 0, Got::Value, false},

    {Form::H5, Reply::HttpError, 0, T, 1, 0, Got::Nothing, false},
    {Form::H5, Reply::Empty, 0, T, 1, 0, Got::Nothing, false},
    {Form::H5, Reply::Null, 0, T, 1, 0, Got::Nothing, false},
    {Form::H5, Reply::NotJson, 0, T, 1, 0, Got::Nothing, false},
    {Form::H5, Reply::TooDeep, 0, T, 1, 0, Got::Nothing, false},
    {Form::H5, Reply::Lost, 0, None, 0, 0, Got::Nothing, false},
    {Form::H5, Reply::Ok, 1, None, 0, 0, Got::Value, false},
};

// Names within a suite must be unique, which holds as long as the table has one row for each pair
// of form and reply.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(formName(info.param.form)) + "_" + replyName(info.param.reply);
}

// The shared check is a method because each TEST_P body belongs to one suite. The derived suites
// differ only in the flag or threshold their constructors set.
class FailureTable : public NetFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Replies from this many bytes are decoded on the worker; 0 decodes each where it lands.
    size_t decodeAside = 0;
    void reactsAsTheTableSays();
    // Global faults apply to any request, while setReply covers only arena/index, the address that
    // every form below asks for.
    void arrange(Reply r) {
        using standin::Fault;
        switch (r) {
            case Reply::HttpError: server->setGlobalFault({Fault::HttpError, 502}); break;
            case Reply::Empty: server->setGlobalFault({Fault::EmptyBody}); break;
            case Reply::Null: server->setGlobalFault({Fault::NullText}); break;
            case Reply::NotJson: server->setGlobalFault({Fault::NotJson}); break;
            case Reply::TooDeep: {
                // Decodes, but a copy of it would recurse 200000 levels deep.
                const size_t depth = 200000;
                server->setReply("arena", "index",
                                 R"({"status":1,"list":)" + std::string(depth, '[') + std::string(depth, ']') + "}");
                break;
            }
            case Reply::Lost: server->setReply("arena", "index", R"({"status":403})"); break;
            // No dialog follows this one: the table expects the object to reach the caller with
            // the spinner count as for Ok.
            case Reply::TextStatus: server->setReply("arena", "index", R"({"status":"403"})"); break;
            case Reply::Ok: server->setReply("arena", "index", R"({"status":1,"id":4})"); break;
        }
    }
};

TEST_P(FailureTable, ReactsAsTheTableSays) { reactsAsTheTableSays(); }

INSTANTIATE_TEST_SUITE_P(AllForms, FailureTable, ::testing::ValuesIn(kCases), caseName);

// The rows the client's transport itself tells apart, once more through libcurl and loopback.
class FailureTableOverLoopback : public FailureTable {
public:
    FailureTableOverLoopback() { loopback = true; }
};

TEST_P(FailureTableOverLoopback, ReactsAsTheTableSays) { reactsAsTheTableSays(); }

// Keeps two kinds of reply for each of the five forms, ten rows in all.
std::vector<Case> transportRows() {
    std::vector<Case> out;
    for (const Case& c : kCases)
        if (c.reply == Reply::HttpError || c.reply == Reply::Empty) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(RealTransport, FailureTableOverLoopback, ::testing::ValuesIn(transportRows()), caseName);

// Every reply decoded on the worker: the same reactions, a frame later.
class FailureTableDecodedAside : public FailureTable {
public:
    // The lowest threshold that turns the worker on, as 0 means off; any body of at least one byte
    // reaches it.
    FailureTableDecodedAside() { decodeAside = 1; }
};

TEST_P(FailureTableDecodedAside, ReactsAsTheTableSays) { reactsAsTheTableSays(); }

INSTANTIATE_TEST_SUITE_P(AllForms, FailureTableDecodedAside, ::testing::ValuesIn(kCases), caseName);

// Plays one row: script the reply, open a spinner, send, let everything land, then compare. The
// scene, events and timer come fresh from SetUp, so the counts start from zero.
void FailureTable::reactsAsTheTableSays() {
    const Case& c = GetParam();
    arrange(c.reply);
    http->setDecodeAside(decodeAside);
    HttpMessage catalogue(APP_DATA, gameData);
    // The spinner that the table counts from. Send adds its own, so a failed send goes from 2 to
    // 1; a failed httpTask adds none and goes from 1 to 0; the poll form leaves it alone.
    createHttpWaitDialog();

    // Calls are counted apart from the value because got starts out null: a null in it proves
    // nothing unless replies is 1.
    int replies = 0, fails = 0;
    json got;
    auto onReply = [&](const json& reply) {
        ++replies;
        got = reply;
    };
    switch (c.form) {
        case Form::Send: http->send(catalogue.get("arena"), onReply, [&] { ++fails; }); break;
        case Form::Task: http->httpTask(base, "arena", "index", json::object(), onReply); break;
        case Form::TaskQuiet: http->httpTask(base, "arena", "index", json::object(), onReply, true); break;
        case Form::Poll: http->httpTaskReturnErrer(base, "arena", "index", json::object(), onReply); break;
        // This form takes a complete address, so the query is written out by hand; it names the
        // same controller and method as the others.
        case Form::H5: http->http_h5(base + "c=arena&m=index", onReply); break;
    }
    // Says only that the server has nothing left to answer; with decoding aside, the callback may
    // still be waiting.
    ASSERT_TRUE(pumpUntil([&] { return server->pending() == 0; }));
    // Two stages remain for a reply decoded aside: the drain waits for the worker, then the step
    // lets the main loop deliver the result. Without both, the checks below could run before the
    // callback.
    engine::drainFreedAside();
    harness->step(1.0f / 60);

    EXPECT_EQ(spinners(), c.spinnersLeft);
    auto shown = hints();
    if (c.hint) {
        // An ASSERT, because the lines below index the first hint.
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_TRUE(shown[0]->label);
        EXPECT_EQ(shown[0]->label->getString(), STRING.text("error_hit", std::string_view(c.hint)));
        EXPECT_EQ(shown[0]->getLocalZOrder(), 50);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(guideCalls, c.guide);
    EXPECT_EQ(fails, c.failCb);
    switch (c.got) {
        case Got::Nothing: EXPECT_EQ(replies, 0); break;
        case Got::Null:
            EXPECT_EQ(replies, 1);
            EXPECT_TRUE(got.is_null());
            break;
        case Got::Value:
            EXPECT_EQ(replies, 1);
            EXPECT_TRUE(got.is_object());
            break;
    }

    auto dialogs = childrenOf<ConfirmDialog>(scene());
    if (c.lostDialog) {
        ASSERT_EQ(dialogs.size(), 1u);
        // Below the 50 of a hint, so a hint would be drawn over this dialog.
        EXPECT_EQ(dialogs[0]->getLocalZOrder(), 20);
        // With the close button hidden, the confirm button on the right is the one this dialog
        // offers.
        EXPECT_FALSE(dialogs[0]->close_btn->isVisible());
        ASSERT_TRUE(dialogs[0]->right_btn_label);
        EXPECT_EQ(dialogs[0]->right_btn_label->getString(), STRING.text("confirm"));
        EXPECT_TRUE(events.isRegistered("relogin"));
        // SetUp started the timer, so finding it stopped shows that the lost session did it; the
        // other rows check that it still runs.
        EXPECT_FALSE(timer.isRunning());
    } else {
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(timer.isRunning());
    }
}

TEST_F(NetFixture, TwoLostRepliesGiveTwoDialogsEitherOfWhichRestarts) {
    server->setReply("arena", "index", R"({"status":403})");
    HttpMessage catalogue(APP_DATA, gameData);
    http->send(catalogue.get("arena"), [](const json&) {});
    // A different form with the same address: both meet the same lost-session reply, and the
    // second does not reuse the first one's dialog.
    http->httpTask(base, "arena", "index", json::object(), [](const json&) {});
    ASSERT_TRUE(pumpUntil([&] { return childrenOf<ConfirmDialog>(scene()).size() == 2; }));
    harness->run(0.5f);

    // The two lie on top of each other: each tap reaches the upper one, then the one left.
    for (int restartsWanted : {1, 2}) {
        // Fetched anew in each round, since a tap removes a dialog and the old pointers go stale.
        // The sizes wanted are 3 - 1 = 2, then 3 - 2 = 1.
        auto dialogs = childrenOf<ConfirmDialog>(scene());
        ASSERT_EQ(dialogs.size(), static_cast<size_t>(3 - restartsWanted));
        // Later children lie on top, so the last one is the dialog that a tap can reach.
        harness->tap(dialogs.back()->right_btn.get());
        EXPECT_EQ(restarts, restartsWanted);
    }
    EXPECT_TRUE(childrenOf<ConfirmDialog>(scene()).empty());
}

TEST_F(NetFixture, ANoWaitSendClosesAnotherRequestsSpinner) {
    server->setFault("arena", "index", {standin::Fault::Stall, 200, 3});
    server->setReply("vip", "index", R"({"status":1})");
    HttpMessage catalogue(APP_DATA, gameData);
    bool slowDone = false, quickDone = false;
    http->send(catalogue.get("arena"), [&](const json&) { slowDone = true; });
    // Checked without stepping a frame: send opens its spinner before it returns.
    EXPECT_EQ(spinners(), 1u);
    // The last argument asks for no spinner, so the count stays at 1; the empty braces mean no
    // failure callback.
    http->send(catalogue.get("vip"), [&](const json&) { quickDone = true; }, {}, true);
    EXPECT_EQ(spinners(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return quickDone; }));
    EXPECT_FALSE(slowDone);
    // The quick request opened no spinner, yet its reply closes one, and the only one up belongs
    // to the slow request, which is still waiting.
    EXPECT_EQ(spinners(), 0u);
}

class NetOverLoopback : public NetFixture {
public:
    NetOverLoopback() { loopback = true; }
};

// Time-outs are the real client's: a stand-in that answers after the whole-request limit.
TEST_F(NetOverLoopback, AStalledServerTimesOutIntoTheFailurePath) {
    // Set before the request goes out, so that the short limits apply to it.
    server->engineTransport()->setTimeouts(1000, 300);
    server->setFault("arena", "index", {standin::Fault::Stall, 200, 10});
    HttpMessage catalogue(APP_DATA, gameData);
    int fails = 0, replies = 0;
    http->send(catalogue.get("arena"), [&](const json&) { ++replies; }, [&] { ++fails; });
    // Waits for either callback, so a wrong one shows up at once instead of after the full frame
    // limit.
    ASSERT_TRUE(pumpUntil([&] { return fails + replies > 0; }));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(replies, 0);
    // Here send's own spinner is the only one, so 0 are left where the table, with one opened
    // beforehand, has 1. The hint, the tutorial call and the failure callback match its HttpError
    // row.
    EXPECT_EQ(spinners(), 0u);
    ASSERT_EQ(hints().size(), 1u);
    EXPECT_EQ(hints()[0]->label->getString(), STRING.text("error_hit", "http_timeOut"));
    EXPECT_EQ(guideCalls, 1);
}

// Holds each request until the test answers it.
class HeldTransport : public HttpTransport {
public:
    // Requests are kept in order of arrival. The id returned counts from 1, while answer takes an
    // index from 0.
    int post(const std::string&, const std::string&, Callback callback) override {
        held.push_back(std::move(callback));
        return static_cast<int>(held.size());
    }
    // Runs the callback on the calling thread, before it returns, as a successful reply with
    // status 200. An index that was not posted makes at() throw.
    void answer(size_t i, const std::string& body) {
        engine::HttpResult res;
        res.ok = true;
        res.status = 200;
        res.body = body;
        held.at(i)(res);
    }
    std::vector<Callback> held;
};

TEST(DecodeAside, ALongReplyReachesItsCallerOnTheMainThreadAfterItsDecodeAndAShortOneAtOnce) {
    engine::resetMainLoopWork();
    HeldTransport transport;
    // Held by pointer so that the test can destroy the manager while the transport still keeps its
    // callbacks.
    auto http = std::make_unique<HttpManager>(transport);
    // The short reply below is 19 bytes and the long one 122, so they fall on either side of 64.
    http->setDecodeAside(64);
    const std::string longReply = R"({"status":1,"list":")" + std::string(100, 'x') + R"("})";
    struct Got {
        int calls = 0;
        json reply;
        std::thread::id on;
    } got[3];
    // Each callback refers to its own element of got, so the three requests are counted apart.
    for (Got& g : got)
        http->httpTask("http://127.0.0.1/?", "arena", "index", json::object(), [&g](json& reply) {
            ++g.calls;
            // The reply arrives as a mutable reference, so the caller may move it out instead of
            // copying it.
            g.reply = std::move(reply);
            g.on = std::this_thread::get_id();
        });

    transport.answer(0, R"({"status":1,"id":4})");
    EXPECT_EQ(got[0].calls, 1) << "a short reply is decoded where it lands";
    EXPECT_EQ(got[0].reply["id"], 4);

    transport.answer(1, longReply);
    EXPECT_EQ(got[1].calls, 0) << "a long one waits for its decode";
    // Waits for the worker to finish. The count stays at 0 because the worker only decodes; the
    // callback is left to the main loop.
    engine::drainFreedAside();
    EXPECT_EQ(got[1].calls, 0) << "and then for the main loop";
    engine::runMainLoopWork();
    ASSERT_EQ(got[1].calls, 1);
    EXPECT_EQ(got[1].on, std::this_thread::get_id());
    EXPECT_EQ(got[1].reply["list"], std::string(100, 'x'));

    // Its manager gone by the time the decode is done: nothing runs.
    transport.answer(2, longReply);
    http.reset();
    // Both stages are run even so: the decode was already under way, and only finishing it shows
    // that the callback is dropped and not merely late.
    engine::drainFreedAside();
    engine::runMainLoopWork();
    EXPECT_EQ(got[2].calls, 0);
}

}  // namespace
