// The services a client test starts, wired as the start-up wires them: the stand-in server
// answering from the sample world, the transport and the request manager over it, then the
// request catalogue, the named events and the tutorial. A fixture derives from it, starts them
// in two calls (its own settings of APP_DATA go between, since the catalogue's rows copy them)
// and adds what its area needs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/FixtureReplies.h"
#include "common/ScenarioServer.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/DialogServices.h"
#include "guide/GuideManager.h"
#include "engine/testing/Harness.h"
#include "manager/BaseManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/TimerManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "net/HttpTransport.h"

class TestServices {
protected:
    struct ServerSetup {
        std::string replies = "world";  // the reply folder under tests/fixtures
        bool loopback = false;          // the real transport over loopback, not in-process
        std::filesystem::path files = {};  // what the loopback server hands out as files, if any
        bool manager = true;  // the request manager too; a client start makes its own
    };
    // The server, the game server's base on it (APP_DATA.T2_URL) and the request manager over its
    // transport. False, with `server` null, when the server does not start.
    bool startServer(bool loopback = false) { return startServer(ServerSetup{.loopback = loopback}); }
    bool startServer(const ServerSetup& setup) {
        const std::string replies = fixtures::path(setup.replies);
        server = setup.loopback ? makeLoopbackServer(replies, setup.files) : makeInProcessServer(replies);
        if (!server) return false;
        base = server->baseUrl() + "index.php?";
        APP_DATA.T2_URL = base;
        useTransport(server->transport(), setup.manager);
        return true;
    }
    // The request manager over a transport of the test's own (one that holds or scripts its
    // replies), in place of the server.
    void useTransport(std::shared_ptr<HttpTransport> own, bool manager = true) {
        transport = std::move(own);
        Global::transport = transport;
        if (manager) Global::httpMgr = std::make_shared<HttpManager>(*transport);
    }

    struct Wiring {
        bool catalogue = true;  // the request catalogue (Global::netMgr)
        bool timer = false;     // the timer, which the request manager also reaches
    };
    void startServices(Wiring w) {
        if (w.catalogue) Global::netMgr = std::make_shared<HttpMessage>(APP_DATA, gameData);
        if (w.timer) Global::timerMgr = std::make_shared<TimerManager>();
        Global::baseMgr = std::make_shared<BaseManager>();
        Global::guide = std::make_shared<GuideManager>();
        // A test of the tutorial alone has no request manager.
        if (Global::httpMgr) {
            Global::httpMgr->setEvents(Global::baseMgr.get());
            if (w.timer) Global::httpMgr->setTimer(Global::timerMgr.get());
        }
        dialogServices().events = Global::baseMgr.get();
    }
    // Every service gone, the dialogs' events with them (so no later test reaches freed ones).
    void stopServices() {
        dialogServices().events = nullptr;
        Global::reset();
    }

    // The request manager first: the server's stop waits for kept-alive connections.
    void stopServer() {
        Global::httpMgr.reset();
        Global::transport.reset();
        transport.reset();
        server.reset();
    }

    std::unique_ptr<ScenarioServer> server;
    std::shared_ptr<HttpTransport> transport;
    std::string base;
};

// A harness on a device of that size in place of the design size, with the screen adapter's
// fill and crop as the client sets them for it.
inline std::unique_ptr<engine::Harness> harnessOnDevice(int width, int height) {
    auto harness = std::make_unique<engine::Harness>(width, height);
    Global::scrAdapter = std::make_shared<ScreenAdapterManager>(APP_DATA);
    Global::scrAdapter->initScreenAdapterManager(
        ScreenAdapterManager::visibleSizeFor({static_cast<float>(width), static_cast<float>(height)}));
    return harness;
}

// A test with the services and nothing else of a fixture; they stop when it ends.
class ServicesTest : public ::testing::Test, protected TestServices {
protected:
    void TearDown() override { stopServer(); }
};
