#include "common/ProcessGuard.h"

#include <memory>
#include <string>

#include "base/Global.h"
#include "base/PATH.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeSide.h"
#include "splash/SdkData.h"

void resetClientProcess() {
    // The edition record as the program started; taken before the first test can change it.
    static const AppData pristine = APP_DATA;

    // The registry first: its services hold the store, the transport and the native side below.
    Global::reset();
    // Tests never reach the device's keyring.
    Global::credentials = std::make_shared<engine::MemoryCredentialStore>();
    PATH::forgetLoaded();
    APP_DATA = pristine;
    gameData = GameData{};
    sdkData = SdkData{};
    engine::FileUtils::instance().reset();
    engine::KeyValueStore::resetShared();
    engine::setNativeSide(nullptr);
    dialogServices() = DialogServices{};
    clearEndpointOverride();
    STRING.loadFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json");
}
