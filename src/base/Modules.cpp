/*
 * Gives the loader PATH one runner per module name and builds nothing itself: a runner does its
 * work when its module is first loaded, and PATH keeps what it returned. The modules come in four
 * kinds: code with no result, screens that yield a pointer to their table row, the text table that
 * is read into STRING, and services that yield a shared instance. Service runners read Global at
 * load time, so what a service takes from Global has to be set before that service is loaded.
 */
#include "base/Modules.h"

#include <memory>

#include "base/Global.h"
#include "base/PATH.h"
#include "base/ScreenTable.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "dialog/DropHintLayer.h"
#include "dialog/HintDialog.h"
#include "engine/platform/KeyValueStore.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/DialogManager.h"
#include "manager/FrameManager.h"
#include "manager/GKManager.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "manager/PathManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"

namespace {

// A module compiled in that only defines tables or operations: loading it yields nothing.
void plain(const char* name) {
    // The empty std::any is still remembered, so LoadingModule returns a non-null pointer for a
    // successful load, while PATH::load<T> finds no T in it and gives T{}.
    PATH::registerModule(name, [](const std::string&) { return std::any{}; });
}

// A service module: loading it makes the one instance.
template <class T, class Make>
void service(const char* name, Make make) {
    // The result holds exactly std::shared_ptr<T>, and std::any_cast does not convert, so
    // PATH::load has to be asked for that type; T or a pointer to a base yields a default value.
    // The copy PATH remembers keeps the instance alive until forgetLoaded, after which the next
    // load makes a new one.
    PATH::registerModule(name, [make](const std::string&) { return std::any(std::shared_ptr<T>(make())); });
}

// LANG "en" gives res/text/en.json, and an empty LANG gives res/text/zh-cn.json. The function
// itself is registered, not its result, so LANG is read when the module is resolved.
std::string textTableFile() {
    return "res/text/" + (APP_DATA.LANG.empty() ? std::string("zh-cn") : APP_DATA.LANG) + ".json";
}

}  // namespace

// A screen's runner holds a reference to its row, so the rows of screenTable() must stay in place
// as long as their modules can be loaded or the yielded pointers are used.
void registerClientModules() {
    namespace M = ModuleName;
    for (const char* name : {M::GameInit, M::ChannelInfo, M::AppData, M::CommonTool, M::Global, M::SceneHelpers, M::LayoutReader,
                             M::GameData, M::MapTables, M::CombatInfo, M::SdkData, M::CaptionInfo, M::PushInfo,
                             M::LvOpenFuncInfo, M::EffectsInfo})
        plain(name);
    // A screen module yields its row of the table of screens.
    for (const ScreenRow& row : screenTable())
        if (!row.module.empty())
            PATH::registerModule(std::string(row.module), [&row](const std::string&) { return std::any(&row); });

    // The text table is data: a patched copy in the hot-update folder replaces the shipped one.
    PATH::registerModule(
        M::STRING,
        [](const std::string& file) {
            // PATH has already picked the patched or shipped path and checked that it is a regular
            // file before this runs.
            STRING.loadFile(file);
            return std::any{};
        },
        textTableFile);

    // Both Global pointers are dereferenced on the first load, so they must be set by then;
    // registering needs neither.
    service<LocalDataManager>(M::LocalDataManager, [] {
        return new LocalDataManager(*Global::store, *Global::credentials);
    });
    service<JsonDecoder>(M::JsonReader, [] { return new JsonDecoder(); });
    service<ClassEntry<HintDialog>>(M::HintDialog, [] { return new ClassEntry<HintDialog>(); });
    service<ClassEntry<DropHintLayer>>(M::DropHintLayer, [] { return new ClassEntry<DropHintLayer>(); });
    service<DataManager>(M::DataManager, [] { return new DataManager(); });
    service<HttpMessage>(M::HttpMessage, [] { return new HttpMessage(APP_DATA, gameData); });
    service<HttpManager>(M::HttpManager, [] { return new HttpManager(*Global::transport); });
    service<ScreenAdapterManager>(M::ScreenAdapterManager, [] { return new ScreenAdapterManager(APP_DATA); });

    service<FrameManager>(M::FrameManager, [] { return new FrameManager(); });
    service<PathManager>(M::PathManager, [] { return new PathManager(); });
    service<TimerManager>(M::TimerManager, [] { return new TimerManager(); });
    service<BaseManager>(M::BaseManager, [] { return new BaseManager(); });
    service<UIManager>(M::UIManager, [] { return new UIManager(); });
    service<GuideManager>(M::GuideManager, [] { return new GuideManager(); });
    // The manager receives the pointer Global::localData holds at the first load, so the local
    // data has to be put there earlier for it to arrive.
    service<GKManager>(M::GKManager, [] { return new GKManager(Global::localData.get()); });
    service<MusicManager>(M::MusicManager, [] {
        // The choice is made once, at the first load: setting Global::sound later does not rebuild
        // an instance made from the store alone.
        if (Global::sound) return new MusicManager(*Global::store, *Global::sound, gameData, APP_DATA);
        return new MusicManager(*Global::store);
    });
    // As with GKManager, Global::guide is read at the first load, which makes the order of loading
    // matter.
    service<DialogManager>(M::DialogManager, [] { return new DialogManager(Global::guide.get()); });
    service<GkDataManager>(M::GkDataManager, [] { return new GkDataManager(); });
    service<ActivityDataManager>(M::ActivityDataManager, [] { return new ActivityDataManager(); });
}
