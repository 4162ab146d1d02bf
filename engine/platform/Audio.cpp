/*
 * Opens the SDL mixer device when the first playable file is asked for and plays one music track
 * and overlapping effects on it. A play call resolves the name to a path, then opens the device,
 * then loads and starts the sound. Music is freed when it is replaced or stopped, while loaded
 * effects stay cached by full path until shutdown. The open_ flag gates the stop calls, so
 * stopping before anything was played does nothing.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

AudioPlayer& AudioPlayer::instance() {
    static AudioPlayer a;
    return a;
}

// Both outcomes are remembered: open_ makes later calls cheap, and failed_ stops a retry on every
// sound until shutdown() clears it.
bool AudioPlayer::ensureOpen() {
    if (open_) return true;
    if (failed_) return false;
    auto tryOpen = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        // Undoes the init above, so the second attempt starts the subsystem afresh and picks up
        // the driver variable.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (!tryOpen()) {
        // Copied now, because the second attempt may overwrite SDL's error text.
        std::string why = SDL_GetError();
        // No sound card (a server, a container): the dummy driver plays in real time into nothing,
        // so timing and calls behave as with a device.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!tryOpen()) {
            logOnce("audio-open", "[audio] no audio at all (" + why + ", then " + SDL_GetError() + "); silent");
            failed_ = true;
            return false;
        }
        logOnce("audio-dummy", "[audio] no sound device (" + why + "); playing into the dummy driver");
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // With 16 channels, a 17th effect started while the others still play gets no channel.
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

std::string AudioPlayer::driverName() const {
    if (!open_) return {};
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

std::string AudioPlayer::resolve(const std::string& file) const {
    std::string full = FileUtils::instance().resourcePath(file);
    if (full.empty()) logOnce("audio-missing:" + file, "[audio] sound file not found: " + file);
    return full;
}

void AudioPlayer::playMusic(const std::string& file, bool loop) {
    stopMusic();
    std::string full = resolve(file);
    // The old track is already stopped here, so a missing file leaves silence.
    if (full.empty() || !ensureOpen()) return;
    music_ = Mix_LoadMUS(full.c_str());
    if (!music_) {
        logOnce("audio-bad:" + full, "[audio] cannot play " + full + ": " + Mix_GetError());
        return;
    }
    musicFile_ = full;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("[audio] cannot play " + full + ": " + Mix_GetError());
}

void AudioPlayer::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
}

bool AudioPlayer::isMusicPlaying() const { return open_ && music_ && Mix_PlayingMusic(); }

int AudioPlayer::playEffect(const std::string& file) {
    std::string full = resolve(file);
    if (full.empty() || !ensureOpen()) return -1;
    // The reference points at the map entry itself, so a load fills the cache in place. A failed
    // load must erase the null entry that operator[] made.
    Mix_Chunk*& chunk = effects_[full];
    if (!chunk) chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        effects_.erase(full);
        logOnce("audio-bad:" + full, "[audio] cannot play " + full + ": " + Mix_GetError());
        return -1;
    }
    // Channel -1 takes any free one and 0 means no repeats; the result is -1 when all are busy.
    return Mix_PlayChannel(-1, chunk, 0);
}

void AudioPlayer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void AudioPlayer::shutdown() {
    if (!open_) {
        // A failed open leaves open_ false, so this is where a new attempt is allowed again.
        failed_ = false;
        return;
    }
    // Sounds are halted and freed while the mixer is still open, and stopMusic() needs open_ to be
    // true, so the flag falls last.
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    failed_ = false;
}

}  // namespace engine
