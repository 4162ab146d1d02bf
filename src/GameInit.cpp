/*
 * Brings the client up to a running game. boot sets up file lookup and the edition data and puts
 * the splash scene on the director; the two init stages load modules by name through
 * PATH::LoadingModule and store the services they give in Global, and game_loading_pic fills the
 * sprite and texture caches. Stage 2 hands its event and timer services to the transport made by
 * stage 1, so stage 1 has to come first. Callbacks that need a Global service look it up when they
 * run, so they tolerate an entry that is still empty.
 */
#include "GameInit.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "commonData/AppData.h"
#include "commonData/ChannelInfo.h"
#include "commonData/StringTable.h"
#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "dialog/DialogServices.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"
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
#include "net/HttpTransport.h"
#include "splash/SplashScene.h"
#include "tool/ExTool.h"

namespace {

namespace M = ModuleName;

// Loads a module; false (the stage stops) when it cannot be loaded.
bool need(const char* name) { return PATH::LoadingModule(name) != nullptr; }

// The module's result has to be a std::any holding a shared_ptr to exactly T. The pointer form of
// any_cast gives null for another type instead of throwing, so a missing module, a wrong type and
// an empty pointer all end in the same log line and leave entry as it was.
template <class T>
bool needService(const char* name, std::shared_ptr<T>& entry) {
    const std::any* result = PATH::LoadingModule(name);
    const auto* service = result ? std::any_cast<std::shared_ptr<T>>(result) : nullptr;
    if (!service || !*service) {
        engine::log(std::string("start-up: service module ") + name + " gave nothing");
        return false;
    }
    entry = *service;
    return true;
}

// The edition record names the phone's private files folder; on this platform the writable
// folder is that folder, so hot-update lookups and first-run clean-up go there.
void bindWritableFolder() {
    std::string folder = engine::FileUtils::instance().writablePath().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    APP_DATA.PATH_FIND = folder;
    std::string cite = folder;
    // PATH_CITE is the same folder with each dot turned into an ampersand: /data/a.b/files/
    // becomes /data/a&b/files/. PATH_FIND keeps the dots.
    std::replace(cite.begin(), cite.end(), '.', '&');
    APP_DATA.PATH_CITE = cite;
}

// Runs in boot and again in stage 1. The folder is bound only after the channel record was set up,
// and skipped when that fails.
bool copyEdition() {
    if (!initPackageChannelInfo()) return false;
    bindWritableFolder();
    return true;
}

// Platform objects the services are built over; a test or the boot may have set them already.
void ensurePlatform() {
    // Only empty entries are filled, so objects set earlier survive another run of stage 1.
    if (!Global::store) Global::store = &engine::KeyValueStore::shared();
    if (!Global::credentials) Global::credentials = engine::createCredentialStore();
    if (!Global::transport) Global::transport = std::make_shared<EngineHttpTransport>();
    if (!Global::exTool) Global::exTool = std::make_shared<ExTool>();
}

void restartAtSplash() {
    engine::Director::instance().replaceScene(SplashScene::create());
}

}  // namespace

// The engine knows no game: a layout's texts and edges are the game's to answer.
void wireLayoutHooks() {
    engine::ui::LayoutLoader::setTextHook([](const std::string& key) { return STRING.text(key); });
    // The adapter is looked up on each call; without one the position comes back unmoved.
    engine::ui::LayoutLoader::setPinHook([](engine::Vec2 at, engine::Vec2 edge) {
        return Global::scrAdapter ? Global::scrAdapter->keepToEdge(at, edge) : at;
    });
}

// Channel and application data are loaded before copyEdition writes to APP_DATA, and the platform
// objects are in place before the first service is asked for. A false return undoes nothing:
// entries filled up to then stay set.
bool game_login_pre_init() {
    registerClientModules();
    if (!need(M::ChannelInfo) || !need(M::AppData)) return false;
    if (!copyEdition()) return false;
    if (!need(M::CommonTool) || !need(M::Global) || !need(M::SceneHelpers) || !need(M::LayoutReader)) return false;
    if (!need(M::STRING) || !need(M::GameData)) return false;
    for (const char* name : {M::LogInScene, M::SplashScene, M::HttpWaitDialog, M::MapTables, M::CombatInfo,
                             M::SdkData, M::KillMessageDialog, M::ConfirmDialog})
        if (!need(name)) return false;
    ensurePlatform();
    if (!needService(M::LocalDataManager, Global::localData)) return false;

    if (!needService(M::JsonReader, Global::json)) return false;
    if (!needService(M::HintDialog, Global::hint)) return false;
    if (!needService(M::DropHintLayer, Global::drophint)) return false;
    if (!needService(M::DataManager, Global::dataMgr)) return false;
    if (!needService(M::HttpMessage, Global::netMgr)) return false;
    if (!needService(M::HttpManager, Global::httpMgr)) return false;
    Global::httpMgr->init();
    // The guide is a stage 2 service, so a request that fails before then finds none and the
    // callback does nothing.
    Global::httpMgr->setGuide([] {
        if (Global::guide) Global::guide->networkRequestFailed();
    });
    Global::httpMgr->setRestartHandler(restartAtSplash);
    Global::httpMgr->setDecodeAside(HttpManager::kClientDecodeAsideBytes);
    if (!needService(M::ScreenAdapterManager, Global::scrAdapter)) return false;
    // The size source goes in before the adapter's init, so the visible size can be asked for from
    // then on.
    Global::scrAdapter->setVisibleSizeSource([] { return engine::Director::instance().getVisibleSize(); });
    Global::scrAdapter->initScreenAdapterManager();
    wireLayoutHooks();
    return true;
}

// Needs a finished stage 1: Global::httpMgr is used near the end as already set.
bool game_enter_init() {
    registerClientModules();
    if (!need(M::CaptionInfo) || !need(M::PushInfo)) return false;
    if (!needService(M::FrameManager, Global::frameMsg)) return false;
    if (!needService(M::PathManager, Global::pathMgr)) return false;
    if (!needService(M::TimerManager, Global::timerMgr)) return false;
    Global::frameMsg->startFrame();
    Global::timerMgr->start();
    if (!need(M::LvOpenFuncInfo)) return false;
    if (!needService(M::BaseManager, Global::baseMgr)) return false;
    if (!needService(M::UIManager, Global::uiMgr)) return false;
    Global::uiMgr->init();
    if (!needService(M::GuideManager, Global::guide)) return false;
    // The tutorial's progress decides whether the map location may be saved.
    if (Global::localData)
        Global::localData->setGuideIndexSource([] {
            // The clamp keeps the cast to int in range: an index of 5000000000 gives 1048576, and
            // anything below -1 gives -1. With no guide the answer is -1 too.
            return Global::guide ? static_cast<int>(std::clamp<long long>(Global::guide->GK_INDEX, -1, 1 << 20)) : -1;
        });
    if (!needService(M::GKManager, Global::gkManager)) return false;
    if (!need(M::EffectsInfo)) return false;
    if (!needService(M::MusicManager, Global::musicManager)) return false;
    Global::musicManager->initMusicManager();
    if (!needService(M::DialogManager, Global::dialogManager)) return false;

    // Filled locally and published only when both caches are there, so a failure leaves
    // Global::dataManager with what it held before.
    auto record = std::make_shared<DataManagerRecord>();
    if (!needService(M::GkDataManager, record->GkDataM)) return false;
    if (!needService(M::ActivityDataManager, record->ActivityDataM)) return false;
    Global::dataManager = record;

    // What the transport and the dialog kit reach once the services exist.
    Global::httpMgr->setEvents(Global::baseMgr.get());
    // Plain pointers: Global stays the owner, and a stage 2 that fills these entries anew has to
    // hand them over again, as it does here.
    Global::httpMgr->setTimer(Global::timerMgr.get());
    DialogServices& kit = dialogServices();
    kit.events = Global::baseMgr.get();
    // This callback and openui do nothing while their manager is unset.
    kit.playEffect = [](const std::string& file) {
        if (Global::musicManager) Global::musicManager->playEffects(file);
    };
    kit.openui = [](const std::string& key) {
        if (Global::uiMgr) Global::uiMgr->openui(key);
    };
    return true;
}

// The sheet named item is read as COMBAT_PATH plus item.plist and item.png. A sheet that fails is
// logged and the loop goes on to the next.
void game_loading_pic() {
    for (const char* sheet : kCommonSheets) {
        const std::string base = APP_DATA.COMBAT_PATH + sheet;
        if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png"))
            engine::logOnce("sheet " + base, "game_loading_pic: sheet " + base + ".plist not loaded");
        engine::TextureCache& textures = engine::TextureCache::instance();
        // The picture is tried even when its plist failed, and pinned only if it loaded.
        if (textures.addImage(base + ".png")) textures.setPinned(base + ".png", true);
    }
}

void __G__TRACKBACK__(const std::string& error, const std::string& trace) {
    const std::string rule(40, '-');
    const std::string text = "CLIENT ERROR: " + error + "\n";
    engine::log(rule);
    engine::log(text);
    engine::log(trace.empty() ? "(no trace)" : trace);
    engine::log(error + "\n" + trace);
    engine::log(rule);
}

// An exception thrown by any step ends in the error handler and a false result, so the caller only
// has to test the return value.
bool boot() {
    try {
        // No collector to tune here: memory is owned, not collected.
        engine::FileUtils& files = engine::FileUtils::instance();
        files.addResolutionFolder("src");
        files.addResolutionFolder("res");
        files.addSearchPath("res/");
        if (!copyEdition()) {
            __G__TRACKBACK__("boot: no edition record for " + APP_DATA.PACKAGE_CHANNEL);
            return false;
        }
        // Both init stages call this again at their head, so neither relies on boot for the
        // registration.
        registerClientModules();
        // The design size (APP_WIDTH x APP_HEIGHT) reached the engine before the window opened.
        if (!PATH::LoadingModule(M::SplashScene)) {
            __G__TRACKBACK__("boot: the splash scene module is missing");
            return false;
        }
        auto splash = SplashScene::create();
        engine::Director& director = engine::Director::instance();
        // When a scene is already running, the splash takes its place instead of being started as
        // the first scene.
        if (director.getRunningScene())
            director.replaceScene(splash);
        else
            director.runWithScene(splash);
        return true;
    } catch (const std::exception& e) {
        // No trace is passed, so the log shows (no trace) below the message.
        __G__TRACKBACK__(e.what());
    } catch (...) {
        __G__TRACKBACK__("unknown error");
    }
    return false;
}
