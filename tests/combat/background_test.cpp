// The background of each battle type as the scene builds it: picture, ambient effects over the
// fighters, music (none in the web build), the side names on the banner.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "base/Global.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "manager/MusicManager.h"

namespace {

// Plays nothing and opens no audio device; the check below asks MusicManager for the key it
// started, not this output.
class SilentSound : public SoundOutput {
public:
    void playMusic(const std::string& file, bool) override { music.push_back(file); }
    void stopMusic() override {}
    void playEffect(const std::string&) override {}
    void stopAllEffects() override {}
    std::vector<std::string> music;
};

// The background number matters for the stage rows; the others leave it empty, and their picture
// follows from the battle type. An unknown type falls back to the arena's picture and music.
struct LookCase {
    const char* name;
    const char* battle_type;
    const char* background;
    bool h5;
    const char* picture;
    const char* above;  // particle file over the fighters, "" for none
    const char* music;  // the key started, "" for none
};
// gtest calls this when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
class Background : public BattleSceneTest, public ::testing::WithParamInterface<LookCase> {};

const LookCase kLooks[] = {
    {"StageOne", "map_action", "1", false, "battle/battle_bg1.jpg", "effects/1.plist", "pve"},
    {"StageTwo", "map_action", "2", false, "battle/battle_bg2.jpg", "effects/2.plist", "pve"},
    {"StageThreePictureOnly", "map_action", "3", false, "battle/battle_bg3.jpg", "", "pve"},
    {"StageReplay", "map_report_detail", "1", false, "battle/battle_bg1.jpg", "effects/1.plist", "pve"},
    {"Arena", "arena_action", "", false, "battle/battle_pvp.jpg", "", "pvp"},
    {"Mine", "mine_zhanling", "", false, "battle/battle_mine.jpg", "", "pvp"},
    {"Tower", "tower_pk", "", false, "battle/battle_tower.jpg", "", "pve"},
    {"WorldBoss", "worldboss_battle", "", false, "battle/battle_worldboss.jpg", "", "pve"},
    {"Unknown", "castle_siege", "", false, "battle/battle_pvp.jpg", "", "pvp"},
    {"WebStageNoMusic", "map_action", "1", true, "battle/battle_bg1.jpg", "effects/1.plist", ""},
    {"WebArenaNoMusic", "arena_action", "", true, "battle/battle_pvp.jpg", "", ""},
};

TEST_P(Background, PictureAmbientAndMusic) {
    const LookCase& c = GetParam();
    APP_DATA.IS_XOCDE = true;
    APP_DATA.IS_H5 = c.h5;
    // False makes the scene stand its fighters at once, without the march-in, so the effects layer
    // is there right after playReport.
    gameData.COMBAT_CLEAN = false;
    SilentSound sound;
    // The manager has to exist before the report is played, because the scene starts its music as
    // it comes up. It plays through the local sound and is therefore dropped before the test
    // returns.
    Global::musicManager = std::make_shared<MusicManager>(engine::KeyValueStore::shared(), sound, gameData, APP_DATA);
    json report = battleFixture("stage_two_steps.json");
    // One report serves all rows; just the two fields that choose the look are rewritten.
    report["info"]["battle_type"] = c.battle_type;
    report["info"]["background"] = c.background;
    playReport(report);

    const std::string tree = harness->dumpTree();
    // The closing quote is part of the search, so the whole file name has to match and not just
    // its start.
    EXPECT_NE(tree.find(std::string("file=\"res/image/") + c.picture + "\""), std::string::npos) << tree;
    engine::Node* effects = harness->find("EffectsLayer");
    ASSERT_TRUE(effects);
    engine::Node* above = harness->find("ambient_above", effects);
    // The first character of "" is zero, so a row without a particle file demands that the node is
    // absent.
    EXPECT_EQ(above != nullptr, *c.above != 0);
    if (*c.above) {
        EXPECT_NE(tree.find(c.above), std::string::npos);
    }
    EXPECT_FALSE(harness->find("ambient_below")) << "no set draws under the fighters";
    // In the web rows the manager exists all the same but must still hold kNoPlay, so no key was
    // started.
    EXPECT_EQ(Global::musicManager->playName(), *c.music ? c.music : MusicManager::kNoPlay);
    Global::musicManager.reset();
}

INSTANTIATE_TEST_SUITE_P(Battle, Background, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, TheBannerNamesBothSides) {
    play("stage_two_steps.json");
    auto* left = engine::nodeAs<engine::Label>(harness->find("BackGoundLayer/left_name"));
    auto* right = engine::nodeAs<engine::Label>(harness->find("BackGoundLayer/right_name"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->getString(), "Lv.32 刘备");
    EXPECT_EQ(right->getString(), "Lv.30 曹操");
    EXPECT_EQ(left->getPosition(), engine::Vec2(400, 740));
}

}  // namespace
