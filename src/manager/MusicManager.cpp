/*
 * Keeps two sound switches in step across the key-value store, the session record and the audio
 * output, and runs one looped track at a time. initMusicManager copies the stored switches into
 * the session, where playBackMusicByKey and playEffects read them, so saved choices count only
 * after it has run. playName_ holds the key of the current track and decides whether a request
 * starts anything.
 */
#include "manager/MusicManager.h"

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"

namespace {

const char* kMusicKey = "bBACK_MUSIC";
const char* kEffectsKey = "bSOUND_EFF";

struct EngineSound : SoundOutput {
    void playMusic(const std::string& file, bool loop) override { engine::AudioPlayer::instance().playMusic(file, loop); }
    void stopMusic() override { engine::AudioPlayer::instance().stopMusic(); }
    void playEffect(const std::string& file) override { engine::AudioPlayer::instance().playEffect(file); }
    void stopAllEffects() override { engine::AudioPlayer::instance().stopAllEffects(); }
};

SoundOutput& engineSound() {
    static EngineSound sound;
    return sound;
}

}  // namespace

MusicManager::MusicManager(engine::KeyValueStore& store) : MusicManager(store, engineSound(), gameData, APP_DATA) {}

MusicManager::MusicManager(engine::KeyValueStore& store, SoundOutput& audio, GameData& session,
                           const AppData& config)
    : store_(store), audio_(audio), session_(session), config_(config) {}

std::string MusicManager::trackFile(const std::string& key) {
    if (key == "city") return "res/sound/city.mp3";
    if (key == "other") return "res/sound/otherworld.mp3";
    if (key == "pve") return "res/sound/pve.mp3";
    if (key == "pvp") return "res/sound/pvp.mp3";
    return "";
}

void MusicManager::initMusicManager() {
    session_.bBACK_MUSIC = store_.getBool(kMusicKey, true);
    session_.bSOUND_EFF = store_.getBool(kEffectsKey, true);
}

// An unknown key is logged and leaves both the running track and playName_ as they were; asking
// for the current key does not restart its track.
void MusicManager::playBackMusicByKey(const std::string& key) {
    if (!config_.IS_XOCDE || !session_.bBACK_MUSIC || key == playName_) return;
    std::string file = trackFile(key);
    if (file.empty()) {
        engine::logOnce("music:" + key, "playBackMusicByKey: no track for key " + key);
        return;
    }
    playName_ = key;
    audio_.playMusic(file, true);
}

void MusicManager::playEffects(const std::string& file) {
    if (!config_.IS_XOCDE || !session_.bSOUND_EFF) return;
    audio_.playEffect(config_.MUSIC_PATH + file);
}

void MusicManager::setPlayType(bool on) {
    store_.setBool(kMusicKey, on);
    store_.setBool(kEffectsKey, on);
    store_.flush();
    // Set before the last call below, which reads bBACK_MUSIC and would otherwise still see the
    // old value.
    session_.bBACK_MUSIC = on;
    session_.bSOUND_EFF = on;
    if (!on) {
        stopAllMusic();
        return;
    }
    // A LOCATION of {0,2,3} gives "city"; {1,2,3} gives "other".
    playBackMusicByKey(session_.LOCATION[0] == 0 ? "city" : "other");
}

void MusicManager::stopAllMusic() {
    // Forgetting the key lets the same track be started again later.
    playName_ = kNoPlay;
    if (!config_.IS_XOCDE) return;
    audio_.stopMusic();
    audio_.stopAllEffects();
}
