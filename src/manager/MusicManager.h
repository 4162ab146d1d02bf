// MusicManager: the two sound switches, the looped background track by key, and sound effects.
#pragma once

#include <string>

struct AppData;
struct GameData;

namespace engine {
class KeyValueStore;
}

// Where the music manager sends its sound; the default is the engine's audio player, tests
// record the calls instead.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void playEffect(const std::string& file) = 0;
    virtual void stopAllEffects() = 0;
};

class MusicManager {
public:
    static constexpr const char* kNoPlay = "No PLAY";

    // The engine's audio player, gameData and APP_DATA.
    explicit MusicManager(engine::KeyValueStore& store);
    MusicManager(engine::KeyValueStore& store, SoundOutput& audio, GameData& session, const AppData& config);

    void initMusicManager();
    void playBackMusicByKey(const std::string& key);
    void playEffects(const std::string& file);
    void setPlayType(bool on);
    void stopAllMusic();

    const std::string& playName() const { return playName_; }
    // The track file of a music key ("city", "other", "pve", "pvp"); empty for any other key.
    static std::string trackFile(const std::string& key);

private:
    engine::KeyValueStore& store_;
    SoundOutput& audio_;
    GameData& session_;
    const AppData& config_;
    std::string playName_ = kNoPlay;
};
