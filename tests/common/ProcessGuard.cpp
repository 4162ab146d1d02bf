#include "common/ProcessGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Global.h"
#include "base/PATH.h"
#include "combat/BattleTrace.h"
#include "combat/CombatLoop.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/LayoutLoader.h"
#include "GameInit.h"
#include "splash/SdkData.h"
#include "tool/NativeSide.h"

namespace {
AppData& pristine() {
    static AppData config;
    return config;
}

// The edition record as the program started, taken before the first test whatever their order.
class StartConfig : public ::testing::Environment {
    void SetUp() override { pristine() = APP_DATA; }
};
[[maybe_unused]] ::testing::Environment* const kStartConfig = ::testing::AddGlobalTestEnvironment(new StartConfig);
}  // namespace

void resetClientProcess() {
    // The registry first: its services hold the store, the transport and the native side below.
    Global::reset();
    // Tests never reach the device's keyring.
    Global::credentials = std::make_shared<engine::MemoryCredentialStore>();
    PATH::forgetLoaded();
    resetCombatLoop();
    setBattleTraceSink(nullptr);
    APP_DATA = pristine();
    gameData = GameData{};
    sdkData = SdkData{};
    engine::FileUtils::instance().reset();
    engine::KeyValueStore::resetShared();
    engine::setNativeSide(nullptr);
    dialogServices() = DialogServices{};
    clearEndpointOverride();
    STRING.loadFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json");
    // Layouts: parsed anew, their texts and edges answered as the client answers them.
    engine::ui::LayoutLoader::clearCache();
    wireLayoutHooks();
}
