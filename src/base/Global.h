// Global: the registry of the client's services, one per process. Entries start empty and are
// filled by the start-up stages (GameInit): stage 1 the first seven, stage 2 the rest. Callers
// reach them as Global::httpMgr and so on and must allow for an entry that is not set yet (the
// web build, a test that runs stage 1 only).
//
// Besides the entries, the registry holds the platform objects the services are built over
// (key-value store, credential store, transport, native bridge, local storage). Boot or a test
// may set these before stage 1; stage 1 fills any left unset with the desktop defaults.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

class ActivityDataManager;
class BaseManager;
class DataManager;
class DialogManager;
class DropHintLayer;
class ExTool;
class FrameManager;
class GKManager;
class GkDataManager;
class GuideManager;
class HintDialog;
class HttpManager;
class HttpMessage;
class HttpTransport;
class LocalDataManager;
class MusicManager;
class PathManager;
class ScreenAdapterManager;
class SoundOutput;
class TimerManager;
class UIManager;
namespace engine {
class CredentialStore;
class KeyValueStore;
}  // namespace engine

// The JSON reader of the registry: decoding only. Text that is not JSON gives null, never throws.
class JsonDecoder {
public:
    nlohmann::json decode(std::string_view text) const;
};

// The record stage 2 makes anew on every run, holding the two caches of the maps and activities.
struct DataManagerRecord {
    std::shared_ptr<GkDataManager> GkDataM;
    std::shared_ptr<ActivityDataManager> ActivityDataM;
};

// The entry of a screen class: screens are made per use through the class's own create
// functions (HintDialog::create ...), so the entry holds no object; set means available.
template <class T>
struct ClassEntry {
    using type = T;
};

struct Global {
    // --- stage 1 ---
    static inline std::shared_ptr<JsonDecoder> json;
    static inline std::shared_ptr<ClassEntry<HintDialog>> hint;
    static inline std::shared_ptr<ClassEntry<DropHintLayer>> drophint;
    static inline std::shared_ptr<DataManager> dataMgr;
    static inline std::shared_ptr<HttpMessage> netMgr;
    static inline std::shared_ptr<HttpManager> httpMgr;
    static inline std::shared_ptr<ScreenAdapterManager> scrAdapter;

    // --- stage 2 ---
    static inline std::shared_ptr<FrameManager> frameMsg;
    static inline std::shared_ptr<PathManager> pathMgr;
    static inline std::shared_ptr<TimerManager> timerMgr;
    static inline std::shared_ptr<BaseManager> baseMgr;
    static inline std::shared_ptr<UIManager> uiMgr;
    static inline std::shared_ptr<GuideManager> guide;
    static inline std::shared_ptr<GKManager> gkManager;
    static inline std::shared_ptr<MusicManager> musicManager;
    static inline std::shared_ptr<DialogManager> dialogManager;
    static inline std::shared_ptr<DataManagerRecord> dataManager;

    // --- platform objects the services are built over ---
    // The device's key-value store; not owned (KeyValueStore::shared() unless a test sets one).
    static inline engine::KeyValueStore* store = nullptr;
    static inline std::shared_ptr<engine::CredentialStore> credentials;
    static inline std::shared_ptr<HttpTransport> transport;
    // The client-side native bridge (over engine::nativeSide() as it is when stage 1 first runs).
    static inline std::shared_ptr<ExTool> exTool;
    static inline std::shared_ptr<LocalDataManager> localData;
    // Where the music manager plays; null means the engine's audio.
    static inline std::shared_ptr<SoundOutput> sound;

    // Empties every entry and platform object (end of the process, or between tests).
    static void reset();
};
