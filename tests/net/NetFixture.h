// A running scene, the scripted servers (in-process, or over loopback where a test says so) and
// the transport wired to recording stand-ins for the tutorial, the named events, the timer and
// the restart.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/HarnessWait.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "manager/BaseManager.h"
#include "manager/TimerManager.h"
#include "net/HttpManager.h"
#include "net/HttpTransport.h"

class NetFixture : public ::testing::Test, protected TestServices {
protected:
    // Set by a fixture whose cases need the real transport, before SetUp runs.
    bool loopback = false;

    void SetUp() override {
        guard = std::make_unique<ProcessGuard>();
        harness = std::make_unique<engine::Harness>();
        harness->runScene(engine::Scene::create());

        ASSERT_TRUE(startServer({.replies = "net/replies", .loopback = loopback}));
        APP_DATA.UC_URL = base;
        APP_DATA.CHANNEL = 1000;
        APP_DATA.LANG = "zh-cn";
        gameData.TOKEN.reset();
        gameData.TOKEN_UID = nullptr;
        gameData.MAC = "00:00:00:00:00:00";
        gameData.UP_REQUEST.clear();

        // The request manager answers to this fixture's own events, timer and tutorial.
        http = Global::httpMgr;
        http->setEvents(&events);
        http->setTimer(&timer);
        http->setGuide([this] { ++guideCalls; });
        http->setRestartHandler([this] { ++restarts; });
        dialogServices().events = &events;
        timer.start();
    }

    void TearDown() override {
        timer.unframe();
        http.reset();
        stopServer();
        harness.reset();
        guard.reset();
    }

    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }

    // Steps frames until cond holds; false when it never does.
    bool pumpUntil(const std::function<bool()>& cond, int maxFrames = 5000) {
        return pumpHarnessUntil(*harness, cond, maxFrames, server->realTime());
    }

    bool waitForRequests(size_t n) {
        return pumpUntil([&] { return server->requestCount() >= n; });
    }

    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        return childrenOfType<T>(parent);
    }
    size_t spinners() const { return childrenOf<HttpWaitDialog>(scene()).size(); }
    std::vector<HintDialog*> hints() const { return childrenOf<HintDialog>(scene()); }

    std::unique_ptr<ProcessGuard> guard;
    std::unique_ptr<engine::Harness> harness;
    std::shared_ptr<HttpManager> http;
    BaseManager events;
    TimerManager timer;
    int guideCalls = 0;
    int restarts = 0;
};
