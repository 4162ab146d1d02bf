// The player-record and chat polls on the one-second timer: when each runs, what it sends, what
// it keeps of the answer, and how the in-flight flags hold back a second request.
#include "RouterFixture.h"

#include "dialog/HornDialog.h"

namespace {

class Polls : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        Global::baseMgr->registerFn("zlupdataUIData", [this] { events.push_back("zlupdataUIData"); });
        Global::baseMgr->registerFn("zlupdateMainMap", [this] { events.push_back("zlupdateMainMap"); });
    }
    // Steps frames until the timer has ticked n more times, then lets the replies in.
    void ticks(int n) {
        const long long target = Global::timerMgr->count() + n;
        for (int i = 0; i < 120 * n && Global::timerMgr->count() < target; ++i) harness->step(1.0f / 60);
        settle(2);
    }
    size_t chats() const { return server->requestsFor("chat", "index").size() + server->requestsFor("chat", "read").size(); }
    size_t records() const { return server->requestsFor("member", "index").size(); }
    std::vector<HornDialog*> horns() const { return childrenOfType<HornDialog>(scene()); }
    std::vector<std::string> events;
};

TEST_F(Polls, RunOnTheirTicks) {
    Global::timerMgr->start();
    ui().registerPolls(*Global::timerMgr);
    // The n-th tick runs with the timer's count at n - 1: the chat poll runs on the first tick,
    // then where the count is a multiple of 15; the record poll on the 53rd, then at multiples of 52.
    const std::pair<int, std::pair<size_t, size_t>> at[] = {
        {1, {1, 0}}, {15, {1, 0}}, {16, {2, 0}}, {31, {3, 0}}, {52, {4, 0}}, {53, {4, 1}}, {104, {7, 1}}, {105, {7, 2}},
    };
    int now = 0;
    for (const auto& [tick, counts] : at) {
        ticks(tick - now);
        now = tick;
        EXPECT_EQ(chats(), counts.first) << "tick " << tick;
        EXPECT_EQ(records(), counts.second) << "tick " << tick;
    }
}

TEST_F(Polls, RecordPollSendsTheUidSilentlyAndReplacesTheRecordWhole) {
    ui().hero_info();
    settle();
    auto sent = server->requestsFor("member", "index");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().form.at("uid"), "50001");
    EXPECT_EQ(sent.front().query.count("zlrand"), 0u);
    EXPECT_EQ(jsonStr(*gameData.HERO_INFO, "nickname"), "青龙阿九");
    EXPECT_FALSE(jsonHas(*gameData.HERO_INFO, "country"));  // whole, not merged
    EXPECT_EQ(events, (std::vector<std::string>{"zlupdataUIData", "zlupdateMainMap"}));
    EXPECT_FALSE(gameData.HERO_INFO_REQUEST);
    EXPECT_TRUE(childrenOfType<HttpWaitDialog>(scene()).empty());
}

TEST_F(Polls, RecordPollKeepsTheRecordOnAnyFailure) {
    const json before = *gameData.HERO_INFO;
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"refused", [&] { server->setReply("member", "index", R"({"status":-1})"); }},
        {"status as no record", [&] { server->setReply("member", "index", R"([1,2])"); }},
        {"unreadable", [&] { server->setFault("member", "index", {standin::Fault::NotJson}); }},
        {"transport", [&] { server->setFault("member", "index", {standin::Fault::HttpError, 502}); }},
    };
    for (const Case& c : cases) {
        server->clearReplies();
        c.arrange();
        ui().hero_info();
        settle();
        EXPECT_EQ(*gameData.HERO_INFO, before) << c.what;
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_FALSE(gameData.HERO_INFO_REQUEST) << c.what;  // the next poll may run
        EXPECT_TRUE(hintTexts().empty()) << c.what;
    }
}

TEST_F(Polls, OneRequestOfEachPollAtATime) {
    server->setFault("member", "index", {standin::Fault::Stall});
    server->setFault("chat", "index", {standin::Fault::Stall});
    ui().hero_info();
    ui().chat_message();
    settle();
    // A claim screen's refresh while a poll is out is served by the poll already out.
    ui().openui("hero_info");
    ui().hero_info();
    ui().chat_message();
    settle();
    EXPECT_EQ(records(), 1u);
    EXPECT_EQ(chats(), 1u);
    EXPECT_TRUE(gameData.HERO_INFO_REQUEST);
    EXPECT_TRUE(gameData.CHAT_REQUEST);
}

TEST_F(Polls, ChatIndexOnceInTheProcessThenRead) {
    ui().chat_message();
    settle();
    ui().chat_message();
    settle();
    // Signing in again in the same process: the timer is cleared and started, the HUD registers anew.
    Global::timerMgr->unframe();
    Global::timerMgr->start();
    ui().registerPolls(*Global::timerMgr);
    ticks(1);
    auto sent = server->requests();
    std::vector<std::string> methods;
    for (const auto& r : sent)
        if (r.c == "chat") methods.push_back(r.m);
    EXPECT_EQ(methods, (std::vector<std::string>{"index", "read", "read"}));
    EXPECT_EQ(sent.front().path.find("chat.php"), 1u);  // the chat server's address
}

TEST_F(Polls, HornLinesQueueForTheTickerAndTheRestEnterTheChatBuffer) {
    ui().chat_message();  // the sample world: a chat line, a horn line (type "2"), a chat line with a link
    settle();
    ASSERT_EQ(gameData.ALL_CHAT_MEG.size(), 2u);
    EXPECT_TRUE(gameData.ALL_CHAT_MEG[0]["message"].is_array());
    EXPECT_EQ(gameData.ALL_CHAT_MEG[1]["message"][1]["str"], "黄巾之乱");
    EXPECT_TRUE(gameData.IS_UPDATA_MEGBOX);
    ASSERT_EQ(horns().size(), 1u);
    EXPECT_EQ(horns().front()->getLocalZOrder(), 40);
    EXPECT_EQ(horns().front()->current(), "朱雀：今晚八点国战，速来集合！");
    EXPECT_TRUE(gameData.HORN_MEGS.bHorn);
    EXPECT_TRUE(gameData.HORN_MEGS.megs.empty());  // the ticker took it

    // Horn lines only: the chat buffer stays, the flag is set, and with the ticker up they queue.
    gameData.IS_UPDATA_MEGBOX = false;
    server->setReply("chat", "read", R"({"status":1,"list":[{"type":2,"nickname":"玄武","message":"收徒"}]})");
    ui().chat_message();
    settle();
    EXPECT_EQ(gameData.ALL_CHAT_MEG.size(), 2u);
    EXPECT_TRUE(gameData.IS_UPDATA_MEGBOX);
    EXPECT_EQ(horns().size(), 1u);
    EXPECT_EQ(gameData.HORN_MEGS.megs.size(), 1u);

    // The ticker shows the queued line next, then leaves.
    harness->run(horns().front()->runSeconds() + 0.1f);
    ASSERT_EQ(horns().size(), 1u);
    EXPECT_EQ(horns().front()->current(), "收徒");
    harness->run(horns().front()->runSeconds() + HornDialog::kRiseSeconds + 0.1f);
    EXPECT_TRUE(horns().empty());
    EXPECT_FALSE(gameData.HORN_MEGS.bHorn);
}

TEST_F(Polls, ChatBufferKeepsTheNewestThirty) {
    json list = json::array();
    for (int i = 1; i <= 31; ++i) list.push_back({{"type", 1}, {"nickname", "n"}, {"message", "line " + std::to_string(i)}});
    server->setReply("chat", "index", json{{"status", 1}, {"list", list}}.dump());
    ui().chat_message();
    settle();
    ASSERT_EQ(gameData.ALL_CHAT_MEG.size(), 30u);
    EXPECT_EQ(gameData.ALL_CHAT_MEG.front()["message"][0]["str"], "line 2");
    EXPECT_EQ(gameData.ALL_CHAT_MEG.back()["message"][0]["str"], "line 31");
    EXPECT_TRUE(horns().empty());
}

TEST_F(Polls, EmptyOrRefusedChatAnswers) {
    struct Case {
        const char* reply;
        bool hint;
    };
    const Case cases[] = {
        {R"({"status":1,"list":[]})", false},
        {R"({"status":1,"list":{}})", false},
        {R"({"status":1})", false},
        {R"({"status":1,"list":[5,"x",null]})", false},  // lines that are no records are skipped
        {R"({"status":0,"list":[{"type":1,"message":"x"}]})", true},
        {R"("busy")", true},
    };
    for (const Case& c : cases) {
        runMainScene();
        server->setReply("chat", gameData.IS_FIRST_REQ ? "index" : "read", c.reply);
        ui().chat_message();
        settle();
        EXPECT_FALSE(gameData.IS_UPDATA_MEGBOX) << c.reply;
        EXPECT_TRUE(gameData.ALL_CHAT_MEG.empty()) << c.reply;
        EXPECT_TRUE(horns().empty()) << c.reply;
        EXPECT_EQ(hintTexts(), c.hint ? std::vector<std::string>{STRING.text("undefined_error")} : std::vector<std::string>{})
            << c.reply;
        EXPECT_FALSE(gameData.CHAT_REQUEST);
    }
    // A failure only clears the flag.
    server->setFault("chat", "read", {standin::Fault::HttpError, 500});
    ui().chat_message();
    settle();
    EXPECT_FALSE(gameData.CHAT_REQUEST);
}

TEST_F(Polls, SessionLossDuringAPollStopsTheTimer) {
    Global::timerMgr->start();
    server->setReply("member", "index", R"({"status":403})");
    ui().hero_info();
    settle();
    EXPECT_FALSE(gameData.HERO_INFO_REQUEST);
    EXPECT_FALSE(Global::timerMgr->isRunning());
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

// The sample world's second account over loopback: the veteran's record passes every gate.
using SampleWorld = ServicesTest;

TEST_F(SampleWorld, VeteranAccountHasItsOwnRecord) {
    ProcessGuard guard;
    engine::Harness harness(1136, 768);
    ASSERT_TRUE(startServer(true));
    Global::uiMgr = std::make_shared<UIManager>();
    harness.runScene(engine::Scene::create());
    const std::pair<const char*, const char*> accounts[] = {{"60001", "白虎老将"}, {"50001", "青龙阿九"}};
    for (const auto& [uid, nickname] : accounts) {
        gameData.TOKEN_UID = uid;
        Global::uiMgr->hero_info();
        ASSERT_TRUE(pumpHarnessUntil(harness, [] { return !gameData.HERO_INFO_REQUEST; }, 3000, true));
        ASSERT_TRUE(gameData.HERO_INFO);
        EXPECT_EQ(jsonStr(*gameData.HERO_INFO, "nickname"), nickname);
    }
    EXPECT_EQ(jsonInt(*gameData.HERO_INFO, "level"), 12);
    stopServer();
}

}  // namespace
