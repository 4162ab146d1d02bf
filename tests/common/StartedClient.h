// A fresh client process past the start-up's two service stages, every endpoint on the
// in-process server answering from the sample world, drawn on a harness of the device's size.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "GameInit.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "common/FixtureReplies.h"
#include "common/ProcessGuard.h"
#include "common/ScenarioServer.h"
#include "common/TestNames.h"
#include "common/TestServices.h"
#include "commonData/AppData.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "tool/NativeSide.h"

struct Device {
    const char* name;
    int width, height;
};
inline const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};
inline void PrintTo(const Device& d, std::ostream* os) { *os << d.name << " (" << d.width << "x" << d.height << ")"; }

class StartedClientTest : public ::testing::TestWithParam<Device>, protected TestServices {
protected:
    // The scratch folder is named after `prefix`, the process and the test file.
    void startClient(const std::string& prefix) {
        namespace fs = std::filesystem;
        guard_ = std::make_unique<ProcessGuard>();
        dir_ = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::setNativeSide(std::make_shared<engine::RecordingNativeSide>());
        engine::FileUtils::instance().setWritablePath(dir_);
        ASSERT_TRUE(startServer({.manager = false}));
        ASSERT_TRUE(applyEndpointOverride(server->baseUrl()));
        harness_ = std::make_unique<engine::Harness>(GetParam().width, GetParam().height);
        registerClientModules();
        ASSERT_TRUE(PATH::LoadingModule(ModuleName::GameInit) && game_login_pre_init() && game_enter_init());
    }
    void stopClient() {
        harness_.reset();
        stopServer();
        guard_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<ProcessGuard> guard_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Harness> harness_;
};
