/*
 * Builds small silent WAV and MP3 files in a temporary folder and plays them through the shared
 * AudioPlayer, checking normal playback, unusable files and a missing sound device. The player is
 * one instance for the whole process, so TearDown shuts it down and a device or driver chosen by
 * one test does not reach the next. Nothing is listened to: the tests go by the player's state,
 * its return values and the log.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "TestUtil.h"
#include "engine/platform/Audio.h"

using engine::AudioPlayer;
using testutil::TempDir;

namespace {

// A short 16-bit mono PCM wave of silence.
std::string wav(uint32_t samples) {
    // Writes the low n bytes of v, lowest first, as RIFF wants: le(22050, 4) gives 22 56 00 00 in
    // hex.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    // Two bytes per sample. The RIFF size leaves out its own first 8 bytes: 2000 samples give 4000
    // data bytes, a size field of 4036 and a file of 4044.
    uint32_t data = samples * 2;
    return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

// MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono) whose empty side information decodes to silence.
std::string mp3(int frames) {
    // A frame's length is 144 * 128000 / 44100, rounded down to 417 bytes, 4 of them the header.
    std::string frame = std::string("\xff\xfb\x90\xc0", 4) + std::string(417 - 4, '\0');
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

class Audio : public ::testing::Test {
protected:
    TempDir dir;
    void TearDown() override { AudioPlayer::instance().shutdown(); }
};

TEST_F(Audio, MusicAndEffectsPlayHeadless) {
    testutil::writeFile(dir / "city.mp3", mp3(400));
    testutil::writeFile(dir / "loop.wav", wav(22050 * 5));
    testutil::writeFile(dir / "UI_click.mp3", mp3(5));
    testutil::writeFile(dir / "hit.wav", wav(2000));
    auto& a = AudioPlayer::instance();

    for (const char* track : {"city.mp3", "loop.wav"}) {
        SCOPED_TRACE(track);
        a.playMusic((dir / track).string());
        EXPECT_TRUE(a.deviceOpen());
        EXPECT_TRUE(a.isMusicPlaying());
    }
    EXPECT_GE(a.playEffect((dir / "UI_click.mp3").string()), 0);
    EXPECT_GE(a.playEffect((dir / "hit.wav").string()), 0);
    a.stopAllEffects();
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
}

TEST_F(Audio, MissingOrBrokenFilesAreSilent) {
    testutil::writeFile(dir / "broken.mp3", "not audio at all");
    auto& a = AudioPlayer::instance();
    testutil::LogCapture logs;
    a.playMusic((dir / "missing.mp3").string());
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.playEffect((dir / "missing.wav").string()), -1);
    EXPECT_EQ(a.playEffect((dir / "broken.mp3").string()), -1);
    a.playMusic((dir / "broken.mp3").string());
    EXPECT_FALSE(a.isMusicPlaying());
    a.stopAll();
    // Silent means without sound or a crash; the failures must still be logged.
    EXPECT_FALSE(logs.lines.empty());
}

TEST_F(Audio, WithoutADeviceItFallsBackToTheDummyDriver) {
    // A driver that cannot open stands in for a machine without a sound card.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the text that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testutil::writeFile(dir / "hit.wav", wav(2000));
    auto& a = AudioPlayer::instance();
    EXPECT_GE(a.playEffect((dir / "hit.wav").string()), 0);
    EXPECT_EQ(a.driverName(), "dummy");
    a.shutdown();
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
