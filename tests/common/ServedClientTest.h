// A client served by the stand-in server, as the router and sign-in fixtures start it: a scratch
// folder named after the running test, the harness, the test services, and the store and
// credential vault with the local data over them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/FixtureReplies.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "base/Global.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "manager/LocalDataManager.h"
#include "net/HttpManager.h"

class ServedClientTest : public ::testing::Test, protected TestServices {
protected:
    // False, with `server` null, when the server does not start.
    bool openClient(const std::string& folderPrefix, int width, int height, bool loopback = false) {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold '/'
        dir = fs::temp_directory_path() / (folderPrefix + name);
        fs::remove_all(dir);
        fs::create_directories(dir);

        guard = std::make_unique<ProcessGuard>();
        harness = std::make_unique<engine::Harness>(width, height);
        if (!startServer(loopback)) return false;

        store = std::make_unique<engine::KeyValueStore>(dir / "store.db");
        vault = std::make_shared<engine::MemoryCredentialStore>();
        Global::store = store.get();
        Global::credentials = vault;
        Global::localData = std::make_shared<LocalDataManager>(*store, *vault);
        return true;
    }

    void TearDown() override {
        stopServer();
        harness.reset();
        guard.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }

    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }

    std::vector<std::string> hintTexts() const {
        std::vector<std::string> out;
        if (!scene()) return out;
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label) out.push_back(h->label->getString());
        return out;
    }

    std::unique_ptr<ProcessGuard> guard;
    std::filesystem::path dir;
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::KeyValueStore> store;
    std::shared_ptr<engine::MemoryCredentialStore> vault;
};
