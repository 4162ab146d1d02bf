// The splash scene's version check and its ten start-up ticks, against the stand-in server.
#include "BootFixture.h"
#include "splash/LogInScene.h"
#include "commonData/GameData.h"
#include "commonData/PushInfo.h"
#include "manager/DataManager.h"
#include "manager/TimerManager.h"

namespace {

// Drives the splash scene frame by frame, so that the work of single ticks can be checked.
class SplashTest : public BootFixture {
protected:
    // Runs until the check's answer started the ticks (the bar is up at width 0).
    bool untilTicksStart(const std::shared_ptr<SplashScene>& splash) {
        // Both halves are needed: the tick count is also 0 before the answer comes, and the bar
        // alone may already have moved on.
        return pumpUntil([&] { return splash->bar != nullptr && splash->tickCount() == 0; });
    }
};

TEST_F(SplashTest, FirstRunCleansTheFoldersSetsTheMarksAndSendsVersion1) {
    // This case looks at the folders on disk, so it uses the desktop side and not the one that
    // records calls.
    useDesktopNative();
    // Two files in folders a first run must remove, and one beside them that must stay.
    writeFile(writable / "src/old.mod", "old");
    writeFile(writable / "res/text/zh-cn.json", "{}");
    writeFile(writable / "keep.txt", "kept");
    auto splash = startSplash();

    EXPECT_FALSE(fs::exists(writable / "src"));
    EXPECT_FALSE(fs::exists(writable / "res"));
    EXPECT_TRUE(fs::exists(writable / "keep.txt"));
    EXPECT_EQ(mark(UpdateManager::versionKey()), "1");
    EXPECT_EQ(mark(UpdateManager::kShowVersionKey), "1.1.0");
    // The key itself contains the client version, so a mark stored under another version is not
    // found under this one.
    EXPECT_EQ(UpdateManager::versionKey(), "Version(1.1.0)");
    ASSERT_NE(harness->find("check_text"), nullptr);

    ASSERT_TRUE(pumpUntil([&] { return server->requestCount() >= 1 && splash->bar; }));
    auto req = server->requestsFor("android", "check_update");
    ASSERT_EQ(req.size(), 1u);
    // The level sent is the mark the first run has just stored.
    EXPECT_EQ(req[0].form["version"], "1");
    EXPECT_EQ(req[0].form["clientid"], "1");
    EXPECT_EQ(req[0].form["language"], "zh-cn");
    EXPECT_EQ(req[0].form["channel"], "1000");
    EXPECT_EQ(req[0].form["debug"], "1");
    EXPECT_EQ(harness->find("check_text"), nullptr);
}

TEST_F(SplashTest, CurrentClientRunsTheTenTicksIntoTheSignInScene) {
    auto native = useRecordingNative();
    // The two marks show up in different places: level 4 goes out with the check, and 1.3.7
    // becomes SHOW_VERSION at tick 7.
    setMarks("4", "1.3.7");
    auto splash = startSplash();
    EXPECT_EQ(native->count("removeFolder"), 0u) << "not a first run";
    ASSERT_TRUE(untilTicksStart(splash));
    EXPECT_EQ(server->requestsFor("android", "check_update").at(0).form["version"], "4");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(Global::timerMgr, nullptr) << "stage 2 waits for tick 2";

    for (int tick = 1; tick <= 9; ++tick) {
        // One step of 0.03 seconds runs exactly one tick, and each tick adds 68 to the bar, so
        // tick 9 stands at 612.
        harness->step(0.03f);
        ASSERT_EQ(splash->tickCount(), tick);
        EXPECT_FLOAT_EQ(splash->barWidth(), 68.0f * tick) << "tick " << tick;
        // The timer and the data caches are made by the second tick; code that runs before it
        // cannot use them.
        if (tick == 2) {
            EXPECT_NE(Global::timerMgr, nullptr);
            EXPECT_NE(Global::dataManager, nullptr);
            EXPECT_TRUE(Global::timerMgr->isRunning());
        }
        EXPECT_EQ(APP_DATA.SHOW_VERSION, tick >= 7 ? "1.3.7" : "1.1.0") << "tick " << tick;
        // Tick 8 hands over the whole GENERAL list at once, so the count jumps from 0 to the
        // list's size and then stays.
        EXPECT_EQ(native->count("addPushMeg"), tick >= 8 ? PushInfo.GENERAL.size() : 0u) << "tick " << tick;
        EXPECT_TRUE(running() == splash.get());
    }
    // The tenth tick stands outside the loop because it replaces the scene, while the loop expects
    // the splash to be still running.
    harness->step(0.03f);
    EXPECT_EQ(splash->tickCount(), 10);
    EXPECT_TRUE(atSignIn());
    // The ticks stop with the tenth.
    harness->step(0.3f);
    // The step before was 0.3 seconds, enough for ten more ticks if they were still scheduled.
    EXPECT_EQ(splash->tickCount(), 10);

    auto pushes = native->callsOf("addPushMeg");
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(pushes[0].args[0], std::to_string(PushInfo.GENERAL[0].PushID));
    EXPECT_EQ(pushes[0].args.back(), "GENERAL");
    ASSERT_EQ(native->count("passAllPushComplete"), 1u);
    EXPECT_EQ(native->callsOf("passAllPushComplete")[0].args[0], "ext");
    // The closing call must come last, after the pushes it reports as passed.
    EXPECT_EQ(native->calls().back().op, "passAllPushComplete");
}

TEST_F(SplashTest, WithoutXcodeTickEightCallsNothingNative) {
    auto native = useRecordingNative();
    setMarks("1", "1.1.0");
    auto splash = startSplash();
    // Changed once the splash is running but before its ticks start, early enough for tick 8 to
    // see it.
    APP_DATA.IS_XOCDE = false;
    ASSERT_TRUE(untilTicksStart(splash));
    // Drops the calls made during start-up, so the counts below cover the ticks alone.
    native->clear();
    for (int i = 0; i < 10; ++i) harness->step(0.03f);
    EXPECT_TRUE(atSignIn());
    EXPECT_EQ(native->count("addPushMeg"), 0u);
    EXPECT_EQ(native->count("passAllPushComplete"), 0u);
}

TEST_F(SplashTest, StatusesOtherThanOneAndThreeStartAtOnce) {
    useRecordingNative();
    setMarks("1", "1.1.0");
    // Covers a number, a number as text, an unknown status and a record without one; none of them
    // may open a dialog.
    for (const char* reply : {R"({"status": 0})", R"({"status": "2"})", R"({"status": 7})", R"({})"}) {
        server->setReply("android", "check_update", reply);
        auto splash = startSplash();
        ASSERT_TRUE(untilTicksStart(splash)) << reply;
        EXPECT_EQ(dialog(), nullptr) << reply;
    }
}

TEST_F(SplashTest, NoReplyGivesTheRetryBoxWhoseRightButtonChecksAgain) {
    useRecordingNative();
    setMarks("1", "1.1.0");
    // A server error, an empty body, text that is not JSON and a null text count alike as no
    // reply.
    const standin::FaultSpec faults[] = {{standin::Fault::HttpError, 500, 0},
                                         {standin::Fault::EmptyBody, 200, 0},
                                         {standin::Fault::NotJson, 200, 0},
                                         {standin::Fault::NullText, 200, 0}};
    for (const standin::FaultSpec& fault : faults) {
        // Emptied each round, so the count of 2 at the end means this round's failed check and its
        // repeat.
        server->clearRequests();
        server->setFault("android", "check_update", fault);
        auto splash = startSplash();
        ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; })) << int(fault.kind);
        EXPECT_EQ(dialogText(), STRING.text("check_error_strs", 1));
        EXPECT_EQ(splash->tickCount(), 0);

        // Takes the fault away before the tap, so the repeated check gets a usable answer.
        server->clearReplies();
        ASSERT_TRUE(harness->tap("update_dialog/right_btn"));
        harness->step(1.0f / 60);
        EXPECT_EQ(dialog(), nullptr);
        // A fast reply may already have run a tick or two by now.
        ASSERT_TRUE(pumpUntil([&] { return splash->bar != nullptr; }));
        EXPECT_EQ(server->requestsFor("android", "check_update").size(), 2u);
    }
}

TEST_F(SplashTest, RetryBoxLeftButtonEndsTheClient) {
    useRecordingNative();
    setMarks("1", "1.1.0");
    // This is valid JSON, but a list and not a record, which is enough to bring up the retry box.
    server->setReply("android", "check_update", "[1, 2]");
    startSplash();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    ASSERT_TRUE(harness->tap("update_dialog/left_btn"));
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

TEST_F(SplashTest, RestartThroughTheSplashSceneKeepsWhatLoadedModulesHold) {
    auto native = useRecordingNative();
    // No marks are set, so this is a first run: it stores level 1, which the second splash sends
    // again.
    auto splash = startSplash();
    ASSERT_TRUE(untilTicksStart(splash));
    for (int i = 0; i < 10; ++i) harness->step(0.03f);
    ASSERT_TRUE(atSignIn());

    auto record = std::make_shared<nlohmann::json>(nlohmann::json{{"level", 12}});
    // Held by shared pointer, so the later comparison asks for the very same object and not for an
    // equal one.
    gameData.HERO_INFO = record;
    gameData.ALL_CHAT_MEG = nlohmann::json::array({"hello"});
    Global::dataMgr->put("activity", nlohmann::json{{"status", 1}});
    // Kept to compare by identity after the restart: the transport manager, cache and timer must
    // be the same objects, while the data manager must be a new one.
    const auto http = Global::httpMgr;
    const auto cache = Global::dataMgr;
    const auto caches = Global::dataManager;
    const auto timer = Global::timerMgr;
    // Three seconds bring the timer's count above 0; otherwise a restart from 0 could not be told
    // from a timer that simply went on.
    harness->step(3.0f);
    EXPECT_GT(timer->count(), 0);
    timer->unframe();  // as the transport does on a lost login
    // The first run has already removed folders, so its calls are dropped before counting those of
    // the second splash.
    native->clear();

    auto again = SplashScene::create();
    // Only the scene is replaced. freshProcess() is not called, so the loaded modules and the
    // services stay as they are.
    engine::Director::instance().replaceScene(again);
    ASSERT_TRUE(untilTicksStart(again));
    EXPECT_EQ(native->count("removeFolder"), 0u) << "the same version key, no first run";
    EXPECT_EQ(server->requestsFor("android", "check_update").back().form["version"], "1");
    for (int i = 0; i < 10; ++i) harness->step(0.03f);
    ASSERT_TRUE(atSignIn());

    EXPECT_EQ(gameData.HERO_INFO, record);
    EXPECT_EQ(gameData.ALL_CHAT_MEG, nlohmann::json::array({"hello"}));
    EXPECT_EQ(Global::httpMgr, http);
    EXPECT_EQ(Global::dataMgr, cache);
    EXPECT_EQ(jsonInt(Global::dataMgr->read("activity"), "status"), 1);
    EXPECT_EQ(Global::timerMgr, timer);
    EXPECT_TRUE(timer->isRunning());
    // The ten ticks take just 0.3 seconds, so a timer that began again is still below 2, while one
    // that had carried on would be near 3.
    EXPECT_LT(timer->count(), 2) << "started again from 0";
    EXPECT_NE(Global::dataManager, caches) << "a new record";
    // The new manager must point to the caches the old one held, or data loaded before the restart
    // would be lost to its callers.
    EXPECT_EQ(Global::dataManager->GkDataM, caches->GkDataM) << "holding the same caches";
    EXPECT_EQ(Global::dataManager->ActivityDataM, caches->ActivityDataM);
}

TEST_F(SplashTest, TheLastTickOpensTheSignInScene) {
    useRecordingNative();
    setMarks("1", "1.1.0");
    auto splash = startSplash();
    ASSERT_TRUE(untilTicksStart(splash));
    for (int i = 0; i < 10; ++i) harness->step(0.03f);
    ASSERT_NE(running(), nullptr);
    EXPECT_NE(dynamic_cast<LogInScene*>(running()), nullptr);
    // Looked up right after the tenth step, with no further frame and no answer from the server in
    // between.
    EXPECT_NE(harness->find("LogInDialog"), nullptr) << "a fresh sign-in, with no reply";
}

}  // namespace
