// The distribution-SDK editions: the native sign-in callback, each edition's account-server
// check, the poll that brings the next sign-in scene, the retries and the payment callback.
#include "SignInFixture.h"

#include "commonData/StringTable.h"
#include "engine/base/Log.h"
#include "menu/MainCityScene.h"
#include "splash/LogInDialog.h"
#include "splash/MainLoginLayer.h"
#include "splash/SdkLogInDialog.h"
#include "splash/SdkSignIn.h"

namespace {

// Plays the native SDK's part: a test shows the form, delivers a message through the callback,
// then watches sdkData, the requests and the layer on the scene. The user id "usermeg" sends the
// message to the edition's account-server check, "null" with an empty id signs out, and another id
// makes the message itself the sign-in reply. An accepted reply goes into SERVER_DATA and raises
// IS_INTO_SERVER, which the scheduled poll acts on by putting up the panel. CHANNEL has to be set
// before the form and callback run.
class SdkSignIn : public SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        native = recordNativeCalls();
        APP_DATA.IS_OPEN_SDK = true;
        APP_DATA.CHANNEL = 1200;
    }
    // The SDK form on a fresh sign-in scene.
    void runForm() {
        runLogIn();
        // A failed assertion in a helper leaves only the helper, and the calling test carries on.
        ASSERT_NE(child<SdkLogInDialog>(), nullptr);
    }
    // The panel arrives on a later poll and not inside the callback, so tests pump frames up to a
    // limit and get false if it never comes.
    bool onPanel() { return pumpUntil([&] { return child<MainLoginLayer>() != nullptr; }, 120); }

    std::shared_ptr<engine::RecordingNativeSide> native;
};

TEST_F(SdkSignIn, FormOpensTheSdkAndStartsThePollOnce) {
    runForm();
    EXPECT_EQ(text("logining"), STRING.text("logining"));
    EXPECT_EQ(native->count("login"), 1u);
    EXPECT_EQ(sdkData.RUN_LOGIC, sdksignin::kPollKey);
    EXPECT_EQ(child<LogInDialog>(), nullptr);
    // A second form asks the SDK to log in again, which raises the count to 2. The poll belongs to
    // no single scene: its key is still scheduled after the first form's scene has been replaced.
    runForm();
    EXPECT_EQ(native->count("login"), 2u);
    EXPECT_TRUE(engine::Director::instance().scheduler().isScheduled(sdksignin::kPollKey, nullptr));
}

// The sent map lists fields that must be in the request, and further fields are not compared. An
// absent grToken is different from an empty one.
struct CheckCase {
    int channel;
    const char* msg;
    const char* c;
    const char* m;
    std::map<std::string, std::string> sent;
    std::string userId, sid;
    std::optional<std::string> grToken;
    bool spinner;
    const char* uid;  // of the sample world's reply
};

TEST_F(SdkSignIn, EachEditionChecksItsMessageAndReachesThePanel) {
    // What becomes USER_ID differs by edition: 1003 sends uid as sdkuid but keeps user_id, turning
    // the number 9 into "9"; 1001 stores its sid in both places; 1006 leaves both empty. The three
    // channels 1300 to 1302 share one check and one reply.
    const CheckCase cases[] = {
        {1011, R"({"u":"q-7","as":"q-secret"})", "userquibra", "login",
         {{"quibra_uid", "q-7"}, {"quibra_token", "q-secret"}}, "q-7", "", std::nullopt, true, "60011"},
        {1006, R"({"token_secret":"f-secret","token":"f-tok"})", "userfalvie", "login",
         {{"token_secret", "f-secret"}, {"token", "f-tok"}}, "", "", std::nullopt, true, "60006"},
        {1001, R"({"sid":"s-1"})", "usertessik", "login", {{"sid", "s-1"}}, "s-1", "s-1", std::nullopt, true, "60001"},
        {1003, R"({"uid":"m-3","token":"m-tok","user_id":9})", "mornaksdk", "login_check",
         {{"sdkuid", "m-3"}, {"access_token", "m-tok"}}, "9", "", std::nullopt, false, "60003"},
        // The token goes out once encoded: the server reads back the SDK's text, line feeds as CR LF.
        {1300, R"({"uid":"g-1","token":"a b\n-_.~+%"})", "usergrenlo", "login",
         {{"grenlo_uid", "g-1"}, {"grenlo_token", "a b\r\n-_.~+%"}}, "g-1", "", "a b\r\n-_.~+%", false, "61300"},
        {1301, R"({"uid":"g-2","token":"t"})", "usergrenlo", "login",
         {{"grenlo_uid", "g-2"}, {"grenlo_token", "t"}}, "g-2", "", "t", false, "61300"},
        {1302, R"({"uid":"g-3","token":"t"})", "usergrenlo", "login",
         {{"grenlo_uid", "g-3"}, {"grenlo_token", "t"}}, "g-3", "", "t", false, "61300"},
    };
    for (const CheckCase& k : cases) {
        SCOPED_TRACE(k.channel);
        APP_DATA.CHANNEL = k.channel;
        // The poll started in an earlier pass is still scheduled, so its key is carried over the
        // reset. A blank key would no longer match the running poll.
        const std::string poll = sdkData.RUN_LOGIC;
        sdkData = SdkData{};
        sdkData.RUN_LOGIC = poll;
        server->clearRequests();
        // Each pass ends by installing a refusal. Channels 1300, 1301 and 1302 use the same
        // request, so without this the refusal set for 1300 would also answer 1301.
        server->clearReplies();
        runForm();

        java_callBackServerData(k.msg, "usermeg");
        // Counted before a frame has run, while the check is still out. Only some editions cover
        // the form with a spinner, and it must be gone once the panel is up.
        EXPECT_EQ(spinners(), k.spinner ? 1u : 0u);
        EXPECT_EQ(sdkData.USER_ID, k.userId);
        EXPECT_EQ(sdkData.sid, k.sid);
        EXPECT_EQ(sdkData.GR_TOKEN, k.grToken);
        EXPECT_FALSE(sdkData.IS_INTO_SERVER) << "set by the reply, not by the callback";
        ASSERT_TRUE(onPanel());
        EXPECT_EQ(spinners(), 0u);
        auto sent = server->requestsFor(k.c, k.m);
        ASSERT_EQ(sent.size(), 1u);
        for (const auto& [name, value] : k.sent) EXPECT_EQ(sent[0].form.at(name), value) << name;
        EXPECT_EQ(sent[0].form.at("channel"), std::to_string(k.channel));
        ASSERT_TRUE(sdkData.SERVER_DATA);
        EXPECT_EQ(jsonStr(*sdkData.SERVER_DATA, "uid"), k.uid);
        // Both are shared pointers, so this asks for the same object and not for an equal copy.
        EXPECT_EQ(child<MainLoginLayer>()->table_data, sdkData.SERVER_DATA);
        // The poll lowers the flag when it acts, so one reply brings one scene change.
        EXPECT_FALSE(sdkData.IS_INTO_SERVER);

        // Refused: the form keeps waiting, with nothing kept.
        server->setReply(k.c, k.m, R"({"status":0,"message":"校验失败"})");
        runForm();
        java_callBackServerData(k.msg, "usermeg");
        // The accepted check was not cleared from the count, so the refused one is request number
        // 2. The short run after it gives the poll time to act, if it wrongly had a reason to.
        ASSERT_TRUE(settle(2));
        harness->run(0.2f);
        EXPECT_FALSE(sdkData.SERVER_DATA);
        EXPECT_FALSE(sdkData.IS_INTO_SERVER);
        EXPECT_NE(child<SdkLogInDialog>(), nullptr);
        EXPECT_EQ(child<MainLoginLayer>(), nullptr);
        EXPECT_TRUE(hintTexts().empty());
    }
}

TEST_F(SdkSignIn, AnyOtherUserIdTakesTheMessageAsTheReply) {
    const std::string reply = fixtures::read("world/user/login.json");
    // One channel without a check of its own and one with: the user id alone decides that the
    // message is the reply, so 1011 sends no request here either.
    for (int channel : {1200, 1011}) {
        SCOPED_TRACE(channel);
        APP_DATA.CHANNEL = channel;
        runForm();
        java_callBackServerData(reply, "any-42");
        EXPECT_NE(child<SdkLogInDialog>(), nullptr) << "the scene changes on the poll, not in the callback";
        EXPECT_EQ(sdkData.USER_ID, "any-42");
        EXPECT_TRUE(sdkData.IS_INTO_SERVER);
        ASSERT_TRUE(onPanel());
        EXPECT_EQ(*sdkData.SERVER_DATA, json::parse(reply));
        EXPECT_EQ(server->requestCount(), 0u);
    }
}

TEST_F(SdkSignIn, MessagesThatCannotBeUsedChangeNothing) {
    struct Case {
        int channel;
        const char* msg;
        const char* userId;
    };
    // The unusable ones are text that is not JSON, a missing field, a field of the wrong type, and
    // JSON that is not an object. The row for 1003 has both fields the check would send but lacks
    // user_id, and that alone stops it.
    const Case cases[] = {
        {1200, R"({"u":"q","as":"t"})", "usermeg"},  // no check on this edition
        {1011, "not json", "usermeg"},
        {1011, R"({"u":"q-7"})", "usermeg"},
        {1011, R"({"u":"q-7","as":{"x":1}})", "usermeg"},
        {1003, R"({"uid":"m","token":"t"})", "usermeg"},
        {1200, "[1,2]", "any-1"},
        {1200, "", "any-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        APP_DATA.CHANNEL = c.channel;
        // The marker value shows that a message is judged whole before it is stored: in
        // {"u":"q-7"} the u is good, yet it must not replace "kept" when as is missing.
        sdkData.USER_ID = "kept";
        runForm();
        java_callBackServerData(c.msg, c.userId);
        // Long enough for the poll to change the scene if the message had been taken.
        harness->run(0.3f);
        EXPECT_EQ(server->requestCount(), 0u);
        EXPECT_EQ(sdkData.USER_ID, "kept");
        EXPECT_FALSE(sdkData.SERVER_DATA);
        EXPECT_FALSE(sdkData.IS_INTO_SERVER);
        EXPECT_NE(child<SdkLogInDialog>(), nullptr);
    }
}

TEST_F(SdkSignIn, SignOutWhileTheMainSceneIsUpBringsBackTheForm) {
    runForm();
    java_callBackServerData(fixtures::read("world/user/login.json"), "any-1");
    ASSERT_TRUE(onPanel());
    // The form's scene is gone from here on, so the sign-out below has to work with no sign-in
    // scene running.
    harness->runScene(MainCityScene::create());
    harness->step(1.0f / 60);

    native->deliverServerData("null", "");  // through the handler the form installed
    ASSERT_TRUE(pumpUntil([&] { return child<SdkLogInDialog>() != nullptr; }, 30));
    EXPECT_FALSE(sdkData.SERVER_DATA);
    EXPECT_TRUE(sdkData.USER_ID.empty());
    // The form that comes back is a new one and opens the SDK again, hence the second login call.
    EXPECT_EQ(native->count("login"), 2u);
}

TEST_F(SdkSignIn, FailedChecksOfTwoEditionsBackOffThenStopWithTheNetworkHint) {
    for (int channel : {1003, 1300}) {
        SCOPED_TRACE(channel);
        APP_DATA.CHANNEL = channel;
        const char* c = channel == 1003 ? "mornaksdk" : "usergrenlo";
        const char* m = channel == 1003 ? "login_check" : "login";
        server->clearRequests();
        server->setFault(c, m, {standin::Fault::HttpError});
        runForm();
        // One message serves both channels: 1003 needs user_id, while 1300 gets by without it.
        java_callBackServerData(R"({"uid":"u","token":"t","user_id":"u"})", "usermeg");
        // The first check leaves within the callback itself, before a frame runs.
        EXPECT_EQ(server->requestCount(), 1u);
        // Each resend comes its pause after the failure before it (the failure takes a frame).
        size_t sent = 1;
        for (float pause : sdksignin::kRetryDelays) {
            int frames = 0;
            // Counts the frames until the next request appears. The cap of 3000 frames, 50 seconds
            // at 60 per second, ends the loop if no resend comes.
            while (server->requestCount() == sent && frames < 3000) {
                harness->step(1.0f / 60);
                ++frames;
            }
            // The macro evaluates its arguments once, so the increment moves the expected count on
            // by one. After it, sent - 1 is the number of the resend: 1 when two requests have
            // gone out.
            ASSERT_EQ(server->requestCount(), ++sent) << "a resend after " << pause << " s";
            EXPECT_NEAR(frames / 60.0, pause, 0.06) << "the pause before resend " << sent - 1;
            EXPECT_TRUE(hintTexts().empty());
        }
        // The last resend still has to fail before the hint appears. Until then no hint may show,
        // as the loop checks after each pause.
        harness->run(0.1f);
        EXPECT_EQ(hintTexts(), std::vector<std::string>{STRING.text("error_hit", std::string_view("http_timeOut"))});
        harness->run(40);
        EXPECT_EQ(server->requestCount(), sent) << "no more resends";
        EXPECT_NE(child<SdkLogInDialog>(), nullptr);
        server->clearReplies();
    }
}

TEST_F(SdkSignIn, FailedChecksOfTheOtherEditionsEndQuietly) {
    APP_DATA.CHANNEL = 1011;
    server->setFault("userquibra", "login", {standin::Fault::NotJson});
    runForm();
    java_callBackServerData(R"({"u":"q","as":"t"})", "usermeg");
    ASSERT_TRUE(settle(1));
    // Far longer than a first pause would need to be noticed: this edition's failed check is not
    // sent again and shows no hint.
    harness->run(20);
    EXPECT_EQ(server->requestCount(), 1u);
    EXPECT_TRUE(hintTexts().empty());
    EXPECT_NE(child<SdkLogInDialog>(), nullptr);
}

// A sign-out while a check waits to be resent ends that check: no sign-in comes back for it.
TEST_F(SdkSignIn, SignOutCancelsAPendingResend) {
    APP_DATA.CHANNEL = 1300;
    server->setFault("usergrenlo", "login", {standin::Fault::HttpError});
    runForm();
    java_callBackServerData(R"({"uid":"u","token":"t"})", "usermeg");
    // Gives the first check time to fail, so that the sign-out meets a resend that is waiting and
    // not a request still under way.
    harness->run(0.5f);
    java_callBackServerData("null", "");
    // With the fault removed a resend would succeed and bring the panel, so the panel's absence
    // shows that the resend was cancelled.
    server->clearReplies();
    harness->run(3);
    EXPECT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(child<MainLoginLayer>(), nullptr);
}

TEST_F(SdkSignIn, PaymentCallbackTakesOnlyItsTwoSpellings) {
    runForm();
    struct Case {
        const char* result;
        bool taken;
    };
    // The match is exact and not merely blind to case: all lower and all upper are taken, the
    // mixed "Succss" is not.
    const Case cases[] = {{"succss", true}, {"SUCCSS", true}, {"Succss", false}, {"success", false}, {"", false}};
    for (const Case& c : cases) {
        // A taken result leaves both values set, so they are reset for each row; otherwise the
        // rows after "SUCCSS" would see its leftovers.
        sdkData.BUY_ID.clear();
        sdkData.IS_BUY_SUCCSS = false;
        native->deliverBuyData(c.result, "plugin-3");
        harness->step(1.0f / 60);
        EXPECT_EQ(sdkData.IS_BUY_SUCCSS, c.taken) << c.result;
        EXPECT_EQ(sdkData.BUY_ID, c.taken ? "plugin-3" : "") << c.result;
    }
}

TEST(GrenloToken, FormEncoding) {
    // Letters and digits stay, a space becomes a plus, and other bytes become a percent sign with
    // two capital hex digits, even - _ . and ~. A line feed goes out as two bytes, so "a b\n"
    // becomes a+b%0D%0A. Encoding works on bytes, giving two groups for one accented letter. An
    // absent token stays absent and does not turn into empty text.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"abc", "abc"},
        {"a b\n", "a+b%0D%0A"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"x+y%z", "x%2By%25z"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(sdksignin::formEncodeToken(in), out) << in.value_or("<absent>");
}

// Over loopback, where the transport prints what it sends and receives.
class SdkConsole : public SdkSignIn {
public:
    // Set in the constructor because Google Test calls SetUp only after construction.
    SdkConsole() { loopback = true; }
};

TEST_F(SdkConsole, HoldsNoSdkTokenOrSid) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    struct Case {
        int channel;
        const char* msg;
        size_t requests;
    };
    // The requests are never cleared between rows, so the last column is a running total and the
    // order of the rows matters.
    const Case cases[] = {
        {1011, R"({"u":"q-7","as":"QuibraSecret1"})", 1},
        {1006, R"({"token_secret":"FalvieSecret2","token":"FalvieTok3"})", 2},
        {1001, R"({"sid":"TessikSid4"})", 3},
        {1003, R"({"uid":"m","token":"MornakTok5","user_id":"m"})", 4},
        {1300, R"({"uid":"g","token":"GrenloTok6"})", 5},
    };
    for (const Case& c : cases) {
        APP_DATA.CHANNEL = c.channel;
        runForm();
        java_callBackServerData(c.msg, "usermeg");
        ASSERT_TRUE(settle(c.requests)) << c.channel;
        ASSERT_TRUE(onPanel()) << c.channel;
    }
    // The sink refers to the local lines, so it has to be taken off before that vector goes out of
    // scope.
    engine::setLogSink(nullptr);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    // This comes first to prove that requests were logged at all. On an empty log the searches
    // below would pass without showing anything.
    EXPECT_NE(all.find("usergrenlo"), std::string::npos) << "the requests are printed";
    for (const char* secret : {"QuibraSecret1", "FalvieSecret2", "FalvieTok3", "TessikSid4", "MornakTok5",
                               "GrenloTok6", "world-quibra-token", "world-falvie-token"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

}  // namespace
