// Background music and sound effects on SDL_mixer. Never fails the caller: without a sound
// device it plays into the dummy driver, and a missing or unreadable file is silent.
#pragma once

#include <map>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class AudioPlayer {
public:
    static AudioPlayer& instance();

    // Plays a track (mp3, wav, ogg) in a loop, replacing the one playing. Lookup names go
    // through FileUtils; absolute paths are taken as they are.
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    bool isMusicPlaying() const;
    // Plays an effect once; returns its channel or -1 when it could not be played.
    int playEffect(const std::string& file);
    void stopAllEffects();
    void stopAll() {
        stopMusic();
        stopAllEffects();
    }

    // Whether a mixer device is open (after the first call that needed one).
    bool deviceOpen() const { return open_; }
    // The SDL audio driver in use, empty before the device was opened.
    std::string driverName() const;
    // Frees the loaded sounds and closes the device (end of the program or a test).
    void shutdown();

private:
    AudioPlayer() = default;
    bool ensureOpen();
    std::string resolve(const std::string& file) const;

    bool open_ = false;
    bool failed_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace engine
