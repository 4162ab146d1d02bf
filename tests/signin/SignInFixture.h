// The sign-in scenes on the headless harness, talking to the scripted servers (in-process, or
// over loopback where a test says so): the account server and the game server both answer from
// the sample world's fixtures, and a test swaps single replies for the ones under
// tests/fixtures/signin.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/HarnessWait.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/ServedClientTest.h"
#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/LocalDataManager.h"
#include "manager/TimerManager.h"
#include "net/HttpManager.h"
#include "net/HttpTransport.h"
#include "splash/LogInScene.h"
#include "splash/SdkData.h"
#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"

// Holds every request until the test answers it, so that a test decides the order in which
// replies come back, also after the screen that sent them has closed.
class HeldTransport : public HttpTransport {
public:
    struct Held {
        std::string url, body;
        Callback callback;
    };
    int post(const std::string& url, const std::string& body, Callback callback) override {
        held.push_back({url, body, std::move(callback)});
        return static_cast<int>(held.size());
    }
    // Answers request i (from 0), once, with a 200 and the text.
    void answer(size_t i, const std::string& text) {
        Callback callback = std::move(held.at(i).callback);
        held.at(i).callback = nullptr;
        if (!callback) return;
        engine::HttpResult res;
        res.ok = true;
        res.status = 200;
        res.body = text;
        callback(res);
    }
    std::vector<Held> held;
};

class SignInFixture : public ServedClientTest {
protected:
    // Set by a fixture whose cases run end to end, before SetUp runs.
    bool loopback = false;

    void SetUp() override { setUpWith(1136, 768); }

    void setUpWith(int width, int height) {
        ASSERT_TRUE(openClient("hg_signin_", width, height, loopback));
        APP_DATA.UC_URL = base;
        APP_DATA.T2_URL = base;
        APP_DATA.CHAR_URL.clear();
        APP_DATA.CHANNEL = 1000;
        APP_DATA.ANY_CHANNEL = 0;
        APP_DATA.IS_OPEN_SDK = false;
        APP_DATA.IS_OPEN_DATAEYE = false;
        APP_DATA.LANG = "zh-cn";

        startServices({.catalogue = false, .timer = true});
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
    }

    // The native side becomes a recording one, reached through the client's bridge.
    std::shared_ptr<engine::RecordingNativeSide> recordNativeCalls() {
        auto side = std::make_shared<engine::RecordingNativeSide>();
        engine::setNativeSide(side);
        Global::exTool = std::make_shared<ExTool>(*side, engine::jsManager(), APP_DATA);
        return side;
    }

    void runLogIn(SharedJson reply = nullptr) {
        harness->runScene(LogInScene::create(std::move(reply)));
        harness->step(1.0f / 60);
    }

    // A sign-in reply from a fixture, its "{PORT}" marks pointing at the stand-in server.
    SharedJson replyFrom(const std::string& rel) {
        std::string text = fixtures::read(rel);
        const std::string mark = "{PORT}";
        for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(server->port()));
        return std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
    }
    void replyWith(const std::string& c, const std::string& m, const std::string& rel) {
        server->setReply(c, m, replyFrom(rel)->dump());
    }

    bool pumpUntil(const std::function<bool()>& cond, int maxFrames = 5000) {
        return pumpHarnessUntil(*harness, cond, maxFrames, server->realTime());
    }
    // Waits for the request count to reach n and for the spinner to close again.
    bool settle(size_t n) {
        return pumpUntil([&] { return server->requestCount() >= n; }) && pumpUntil([&] { return spinners() == 0; });
    }

    template <class T>
    T* child() const {
        auto found = childrenOfType<T>(scene());
        return found.empty() ? nullptr : found.front();
    }
    size_t spinners() const { return childrenOfType<HttpWaitDialog>(scene()).size(); }
    int hintZ() const {
        for (const auto& c : scene()->getChildren())
            if (dynamic_cast<HintDialog*>(c.get())) return c->getLocalZOrder();
        return -1;
    }
    std::string text(const std::string& path) const {
        auto* t = dynamic_cast<engine::ui::Text*>(harness->find(path));
        return t ? t->getString() : std::string("<no text " + path + ">");
    }

    void typeInto(const std::string& path, const std::string& value) {
        auto* box = dynamic_cast<engine::ui::EditBox*>(harness->find(path));
        ASSERT_NE(box, nullptr) << path;
        box->setText("");
        ASSERT_TRUE(harness->type(value, path)) << path;
    }
    // Types the pair into the login form and taps its login button.
    void logInWith(const std::string& account, const std::string& password) {
        typeInto("account", account);
        typeInto("password", password);
        ASSERT_TRUE(harness->tap("login_btn"));
    }
    // Opens the registration form from the login form, types the pair into it and sends it.
    void registerWith(const std::string& account, const std::string& password) {
        ASSERT_TRUE(harness->tap("register_btn"));
        harness->step(1.0f / 60);
        typeInto("account", account);
        typeInto("password", password);
        ASSERT_TRUE(harness->tap("RegisterDialog/register_btn"));
    }

    int clicks = 0;
};
