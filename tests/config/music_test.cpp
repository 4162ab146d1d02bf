#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "common/TestNames.h"

#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/platform/KeyValueStore.h"
#include "manager/MusicManager.h"

namespace {

namespace fs = std::filesystem;

struct RecordingAudio : SoundOutput {
    std::vector<std::string> calls;
    void playMusic(const std::string& file, bool loop) override {
        calls.push_back(std::string(loop ? "loop " : "once ") + file);
    }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void playEffect(const std::string& file) override { calls.push_back("effect " + file); }
    void stopAllEffects() override { calls.push_back("stopEffects"); }
};

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() /
               ("hg_music_" + currentTestFileName() + ".db");
        fs::remove(file);
        store = std::make_unique<engine::KeyValueStore>(file);
        music = std::make_unique<MusicManager>(*store, audio, session, config);
    }
    void TearDown() override {
        music.reset();
        store.reset();
        fs::remove(file);
    }
    fs::path file;
    std::unique_ptr<engine::KeyValueStore> store;
    RecordingAudio audio;
    GameData session;
    AppData config;
    std::unique_ptr<MusicManager> music;
};

TEST_F(MusicTest, SameKeyDoesNotRestart) {
    music->initMusicManager();
    music->playBackMusicByKey("city");
    music->playBackMusicByKey("city");
    music->playBackMusicByKey("pve");
    music->playBackMusicByKey("other");
    music->playBackMusicByKey("pvp");
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"loop res/sound/city.mp3", "loop res/sound/pve.mp3",
                                                     "loop res/sound/otherworld.mp3", "loop res/sound/pvp.mp3"}));
    EXPECT_EQ(music->playName(), "pvp");
}

TEST_F(MusicTest, SwitchOffThenOnInTheHomeCityPlaysCityAgain) {
    music->initMusicManager();
    session.LOCATION = {0, 0, 0};
    music->playBackMusicByKey("city");
    music->setPlayType(false);
    EXPECT_EQ(music->playName(), MusicManager::kNoPlay);
    EXPECT_FALSE(session.bBACK_MUSIC);
    EXPECT_FALSE(session.bSOUND_EFF);
    audio.calls.clear();
    music->setPlayType(true);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"loop res/sound/city.mp3"}));
}

TEST_F(MusicTest, KeyAskedWhileOffIsNotRemembered) {
    struct Case { int level; const char* plays; };
    const Case cases[] = {{0, "loop res/sound/city.mp3"}, {2, "loop res/sound/otherworld.mp3"}};
    for (const Case& c : cases) {
        music->setPlayType(false);
        session.LOCATION = {c.level, 1, 1};
        audio.calls.clear();
        music->playBackMusicByKey("other");
        EXPECT_TRUE(audio.calls.empty());
        music->setPlayType(true);
        EXPECT_EQ(audio.calls, (std::vector<std::string>{c.plays})) << c.level;
    }
}

TEST_F(MusicTest, SwitchesAreStoredAndReadAtStart) {
    music->setPlayType(false);
    EXPECT_FALSE(store->getBool("bBACK_MUSIC", true));
    EXPECT_FALSE(store->getBool("bSOUND_EFF", true));
    GameData fresh;
    MusicManager next(*store, audio, fresh, config);
    next.initMusicManager();
    EXPECT_FALSE(fresh.bBACK_MUSIC);
    EXPECT_FALSE(fresh.bSOUND_EFF);
    audio.calls.clear();
    next.playEffects("UI_click.mp3");
    next.playBackMusicByKey("city");
    EXPECT_TRUE(audio.calls.empty());
}

TEST_F(MusicTest, EffectsUnderTheSoundPathAndStopAll) {
    music->initMusicManager();
    music->playEffects("UI_click.mp3");
    music->playBackMusicByKey("city");
    music->stopAllMusic();
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"effect res/sound/UI_click.mp3", "loop res/sound/city.mp3",
                                                     "stopMusic", "stopEffects"}));
    audio.calls.clear();
    music->playBackMusicByKey("city");  // forgotten by stopAllMusic, so it starts again
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"loop res/sound/city.mp3"}));
}

TEST_F(MusicTest, WithoutTheNativeSideNothingPlaysButSwitchesStillWrite) {
    config.IS_XOCDE = false;
    music->initMusicManager();
    music->playBackMusicByKey("city");
    music->playEffects("UI_click.mp3");
    music->setPlayType(false);
    music->setPlayType(true);
    music->stopAllMusic();
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_TRUE(store->has("bBACK_MUSIC"));
    EXPECT_TRUE(session.bBACK_MUSIC);
}

TEST_F(MusicTest, UnknownKeyPlaysNothing) {
    music->initMusicManager();
    music->playBackMusicByKey("battle_theme");
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(music->playName(), MusicManager::kNoPlay);
}

}  // namespace
