// The process guard: whatever a test left in the client's globals, the next one starts clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Global.h"
#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/platform/FileUtils.h"
#include "tool/NativeSide.h"
#include "manager/BaseManager.h"
#include "splash/SdkData.h"

namespace {

TEST(ProcessGuard, LeavesNothingOfATestForTheNext) {
    const std::string t2 = APP_DATA.T2_URL;
    const std::string confirm = STRING.text("confirm");
    const std::filesystem::path writable = engine::FileUtils::instance().writablePath();
    {
        ProcessGuard guard;
        Global::baseMgr = std::make_shared<BaseManager>();
        ASSERT_TRUE(applyEndpointOverride("http://127.0.0.1:9/"));
        APP_DATA.LANG = "en";
        gameData.UserName = "left-behind";
        sdkData.SERVER_DATA = std::make_shared<nlohmann::json>(nlohmann::json::object());
        engine::FileUtils::instance().setWritablePath(std::filesystem::temp_directory_path() / "hg_guard_writable");
        engine::setNativeSide(std::make_shared<engine::RecordingNativeSide>());
        dialogServices().openui = [](const std::string&) {};
        STRING.loadText(R"({"confirm": "changed"})");
    }
    EXPECT_EQ(Global::baseMgr, nullptr);
    EXPECT_TRUE(endpointOverride().empty());
    EXPECT_EQ(APP_DATA.T2_URL, t2);
    EXPECT_NE(APP_DATA.LANG, "en");
    EXPECT_EQ(gameData.UserName, GameData{}.UserName);
    EXPECT_EQ(sdkData.SERVER_DATA, nullptr);
    EXPECT_EQ(engine::FileUtils::instance().writablePath(), writable);
    EXPECT_EQ(dynamic_cast<engine::RecordingNativeSide*>(&engine::nativeSide()), nullptr);
    EXPECT_FALSE(dialogServices().openui);
    EXPECT_EQ(STRING.text("confirm"), confirm);
}

}  // namespace
