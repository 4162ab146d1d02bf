// The modules of the client, registered with the loader PATH. Registering twice is harmless.
#pragma once

// Fills PATH's table and must run before the modules below are loaded, because an unregistered
// name fails to resolve. A second call puts equal runners under the same keys and leaves results
// already loaded untouched. The constants serve both sides, registration and loading, so changing
// a string here moves both together. PATH turns each into a relative path, which is the real key.
void registerClientModules();

// Load names of the modules the start-up stages load, in dotted form.
namespace ModuleName {
// It does not mention "src", so relativePath puts the folder in front: the key is
// src/GameInit.mod.
inline constexpr const char* GameInit = "GameInit";
// The dots become slashes and the extension is added: src/commonData/ChannelInfo.mod.
inline constexpr const char* ChannelInfo = "src.commonData.ChannelInfo";
inline constexpr const char* AppData = "src.commonData.AppData";
inline constexpr const char* CommonTool = "src.tool.CommonTool";
inline constexpr const char* Global = "src.base.Global";
inline constexpr const char* SceneHelpers = "src.tool.SceneHelpers";
inline constexpr const char* LayoutReader = "src.base.LayoutReader";
// Registered with a data file, so its load name is not fixed: when a patched copy is chosen, PATH
// remembers the result under a name built from that file, and PATH::isLoaded has to be asked with
// that one.
inline constexpr const char* STRING = "src.commonData.STRING";
inline constexpr const char* GameData = "src.commonData.GameData";
// registerClientModules registers this name only through a row of screenTable() that carries the
// same module.
inline constexpr const char* LogInScene = "src.splash.LogInScene";
inline constexpr const char* SplashScene = "src.splash.SplashScene";
inline constexpr const char* HttpWaitDialog = "src.dialog.HttpWaitDialog";
// The key follows the string, not the constant: src/commonData/MapInfo.mod.
inline constexpr const char* MapTables = "src.commonData.MapInfo";
inline constexpr const char* CombatInfo = "src.commonData.CombatInfo";
inline constexpr const char* SdkData = "src.commonData.SdkData";
inline constexpr const char* KillMessageDialog = "src.dialog.KillMessageDialog";
inline constexpr const char* ConfirmDialog = "src.dialog.ConfirmDialog";
inline constexpr const char* LocalDataManager = "src.manager.LocalDataManager";
// Yields a std::shared_ptr<JsonDecoder>.
inline constexpr const char* JsonReader = "src.base.Json";
// Yields a shared ClassEntry<HintDialog>, not a dialog; DropHintLayer works the same way.
inline constexpr const char* HintDialog = "src.dialog.HintDialog";
inline constexpr const char* DropHintLayer = "src.dialog.DropHintLayer";
inline constexpr const char* DataManager = "src.manager.DataManager";
inline constexpr const char* HttpMessage = "src.net.HttpMessage";
inline constexpr const char* HttpManager = "src.net.HttpManager";
inline constexpr const char* ScreenAdapterManager = "src.manager.ScreenAdapterManager";
// stage 2
inline constexpr const char* CaptionInfo = "src.commonData.CaptionInfo";
inline constexpr const char* PushInfo = "src.commonData.PushInfo";
inline constexpr const char* FrameManager = "src.manager.FrameManager";
inline constexpr const char* PathManager = "src.manager.PathManager";
inline constexpr const char* TimerManager = "src.manager.TimerManager";
inline constexpr const char* LvOpenFuncInfo = "src.commonData.LvOpenFuncInfo";
inline constexpr const char* BaseManager = "src.manager.BaseManager";
inline constexpr const char* UIManager = "src.manager.UIManager";
inline constexpr const char* GuideManager = "src.guide.GuideManager";
inline constexpr const char* GKManager = "src.manager.GKManager";
inline constexpr const char* EffectsInfo = "src.commonData.EffectsInfo";
inline constexpr const char* MusicManager = "src.manager.MusicManager";
inline constexpr const char* DialogManager = "src.manager.DialogManager";
// The folder is part of the key, so dataManager here and manager in DataManager are not
// interchangeable.
inline constexpr const char* GkDataManager = "src.dataManager.GkDataManager";
inline constexpr const char* ActivityDataManager = "src.dataManager.ActivityDataManager";
}  // namespace ModuleName
