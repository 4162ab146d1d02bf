// A fresh client process on the harness: an empty writable folder, an empty store, no modules
// loaded, every endpoint on the scripted server (in-process; over loopback for the cases that
// download), and the native side of the test's choosing.
#pragma once

#include <gtest/gtest.h>
#include "common/FixtureReplies.h"
#include "common/HarnessWait.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestNames.h"
#include "common/TestServices.h"
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Global.h"
#include "base/PATH.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "tool/NativeSide.h"
#include "engine/testing/Harness.h"
#include "splash/SplashScene.h"
#include "splash/UpdateManager.h"

namespace fs = std::filesystem;

class BootFixture : public ::testing::Test, protected TestServices {
public:
    struct Entry {
        std::string name;
        std::string bytes;
    };

protected:
    // Set by a fixture whose cases download, before SetUp runs: files come over loopback only.
    bool loopback = false;

    void SetUp() override {
        guard = std::make_unique<ProcessGuard>();
        dir = fs::temp_directory_path() /
              ("boot_test_" + std::to_string(::getpid()) + "_" +
               currentTestFileName());
        fs::remove_all(dir);
        writable = dir / "writable";
        files = dir / "files";
        fs::create_directories(writable);
        fs::create_directories(files);

        ASSERT_TRUE(startServer({.replies = "boot/current", .loopback = loopback, .files = files, .manager = false}));
        freshProcess();
        engine::FileUtils::instance().setWritablePath(writable);
        ASSERT_TRUE(applyEndpointOverride(server->baseUrl()));

        harness = std::make_unique<engine::Harness>();
    }

    void TearDown() override {
        harness.reset();
        stopServices();
        stopServer();
        guard.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // What a new process starts with: no services and no module run yet; what it will post
    // through is the scripted server's.
    void freshProcess() {
        stopServices();
        PATH::forgetLoaded();
        Global::credentials = std::make_shared<engine::MemoryCredentialStore>();
        Global::transport = transport;
    }

    std::shared_ptr<engine::RecordingNativeSide> useRecordingNative() {
        auto side = std::make_shared<engine::RecordingNativeSide>();
        engine::setNativeSide(side);
        return side;
    }
    void useDesktopNative() { engine::setNativeSide(std::make_shared<engine::DesktopNativeSide>()); }

    // A store that has seen a start before (no first run), with the given marks.
    static void setMarks(const std::string& level, const std::string& shown) {
        engine::KeyValueStore& store = engine::KeyValueStore::shared();
        store.setString(UpdateManager::versionKey(), level);
        store.setString(UpdateManager::kShowVersionKey, shown);
    }
    static std::string mark(const std::string& key) {
        return engine::KeyValueStore::shared().getString(key, "(absent)");
    }

    std::shared_ptr<SplashScene> startSplash() {
        auto splash = SplashScene::create();
        harness->runScene(splash);
        return splash;
    }

    // Steps frames until cond holds; false when it never does.
    bool pumpUntil(const std::function<bool()>& cond, int maxFrames = 3000) {
        return pumpHarnessUntil(*harness, cond, maxFrames, server->realTime());
    }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    bool atSignIn() const { return running() && std::string(running()->typeName()) == "LogInScene"; }
    engine::Node* dialog() const { return harness->find("update_dialog"); }
    std::string dialogText() const {
        auto* text = dynamic_cast<engine::Label*>(harness->find("update_dialog/text"));
        return text ? text->getString() : "";
    }

    static void writeZip(const fs::path& file, const std::vector<Entry>& entries) {
        int err = 0;
        zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        for (const Entry& e : entries) {
            zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
            ASSERT_GE(zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE), 0) << zip_strerror(za);
        }
        ASSERT_EQ(zip_close(za), 0);
    }
    static void writeFile(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readFile(const fs::path& file) { return fixtures::readFile(file).value_or(""); }

    std::unique_ptr<ProcessGuard> guard;
    fs::path dir, writable, files;
    std::unique_ptr<engine::Harness> harness;
};
