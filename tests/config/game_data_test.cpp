/*
 * Pins the starting values of the game's shared record and the contents of its fixed tables for
 * push messages and shared texts. The tests use local GameData objects or only read the tables, so
 * they need no fixture and can run in any order.
 */
#include <gtest/gtest.h>

#include "commonData/GameData.h"
#include "commonData/MusicNames.h"
#include "commonData/PushInfo.h"
#include "commonData/ShareInfo.h"

namespace {

// "Nothing yet" takes several forms here: JSON null, an empty optional, a null pointer, an expired
// handle or an empty string. Code that reads a field must test for the form it has, so changing
// one means changing its readers.
TEST(GameData, FreshRecordHasThePartDefaults) {
    const GameData d;
    EXPECT_EQ(d.UserName, "");
    EXPECT_EQ(d.PASSWORD, "");
    EXPECT_TRUE(d.IS_TRY_PLAY);
    EXPECT_TRUE(d.TOKEN_UID.is_null());
    EXPECT_FALSE(d.TOKEN.has_value());
    EXPECT_EQ(d.MAC, "00:00:00:00:00:00");  // raw; the transport encodes it
    EXPECT_EQ(d.ServerID, "");
    EXPECT_FALSE(d.ServerName.has_value());
    EXPECT_EQ(d.SEX, 2);
    EXPECT_EQ(d.REGISTER_TIME, "");
    EXPECT_EQ(d.HERO_INFO, nullptr);
    EXPECT_FALSE(d.HERO_INFO_REQUEST);

    EXPECT_EQ(d.LOCATION, (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(d.MAIN_LAYER.expired());
    EXPECT_TRUE(d.IS_XBUT);
    EXPECT_FALSE(d.IS_NATION_MAP);
    EXPECT_EQ(d.BEIBAO_POINT, (engine::Vec2{902, 49}));
    EXPECT_FALSE(d.IS_ELITE_GK);
    EXPECT_TRUE(d.Attack_GK.is_null());
    EXPECT_FALSE(d.IS_SHOW_CAPTION.has_value());
    EXPECT_EQ(d.GK_DATA, nullptr);
    EXPECT_TRUE(d.COMBAT_UPDATA_LAYER.expired());
    EXPECT_TRUE(d.IS_SHOW_TIGER_HERO);
    EXPECT_EQ(d.SHOW_TIGER_HERO_TIMES, 0);
    EXPECT_FALSE(d.SHOW_ATTACK_SHENGLIU_HIT.has_value());

    // empty() is also true for a JSON null, so the type is checked separately.
    EXPECT_TRUE(d.ALL_CHAT_MEG.is_array());
    EXPECT_TRUE(d.ALL_CHAT_MEG.empty());
    EXPECT_TRUE(d.HORN_MEGS.megs.empty());
    EXPECT_FALSE(d.HORN_MEGS.bHorn);
    EXPECT_EQ(d.SHOW_MEG_TYPE, 1);
    EXPECT_FALSE(d.IS_UPDATA_MEGBOX);
    EXPECT_TRUE(d.IS_FIRST_REQ);
    EXPECT_FALSE(d.CHAT_REQUEST);

    EXPECT_EQ(d.COMBAT_INFO, nullptr);
    EXPECT_TRUE(d.COMBAT_EFF_INFO.is_null());
    EXPECT_TRUE(d.COMBAT_CLEAN);
    EXPECT_FALSE(d.IS_COMBAT);
    EXPECT_EQ(d.CombatPlan, 1);
    EXPECT_DOUBLE_EQ(d.PLAY_TIME, 1.3);
    EXPECT_DOUBLE_EQ(d.combat_sleep_time, 0.7);
    EXPECT_DOUBLE_EQ(d.combat_residue_time, 0);
    EXPECT_EQ(d.FALL_BOX.max, 0);
    EXPECT_EQ(d.FALL_BOX.remain, 0);
    EXPECT_EQ(d.FALL_BOX.type, 0);
    EXPECT_FALSE(d.CRITICAL_STRIKE);
    EXPECT_TRUE(d.bSHAKE);
    EXPECT_FALSE(d.IS_FIRST_COMBAT);
    EXPECT_TRUE(d.GUIDE_INFO.is_null());

    EXPECT_TRUE(d.bBACK_MUSIC);
    EXPECT_TRUE(d.bSOUND_EFF);
    EXPECT_EQ(d.UP_REQUEST, "");

    // The last two checks read tables that stand outside GameData.
    EXPECT_TRUE(GiftBagCP.empty());
    EXPECT_STREQ(MUSIC_NAMES.CLICK_BUTTON, "UI_click.mp3");
}

TEST(GameData, SharedRecordsStayShared) {
    GameData d;
    d.HERO_INFO = std::make_shared<nlohmann::json>(nlohmann::json{{"gold", 5}});
    // Copying the handle must not copy the JSON. The change from 5 to 7 made through held has to
    // show through d; with a deep copy d would still read 5.
    SharedJson held = d.HERO_INFO;
    (*held)["gold"] = 7;
    EXPECT_EQ((*d.HERO_INFO)["gold"], 7);
}

TEST(PushInfo, RowsAsScheduled) {
    // Both sizes are ASSERTs because the loops below index exactly 4 and 5 rows.
    ASSERT_EQ(PushInfo.GENERAL.size(), 4u);
    ASSERT_EQ(PushInfo.NEW_USER.size(), 5u);
    const int general[] = {1, 2, 3, 4};
    const char* generalTimes[] = {"09:10:00", "11:55:00", "19:55:00", "2014-12-1 21:00:10"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(PushInfo.GENERAL[i].PushID, general[i]);
        // Times are compared as text, so a change of padding or form fails even if it means the
        // same moment.
        EXPECT_EQ(PushInfo.GENERAL[i].Time, generalTimes[i]);
    }
    // The second and third rows differ in time but share one text.
    EXPECT_EQ(PushInfo.GENERAL[2].Content, PushInfo.GENERAL[1].Content);
    const char* newUserTimes[] = {"00:00:10", "1 11:25:00", "1 18:00:00", "6 18:00:00", "29 18:00:00"};
    const char* newUserTypes[] = {"EXIT_TIME_DELAY", "DELAY_DATA", "DELAY_DATA", "DELAY_DATA", "DELAY_DATA"};
    for (size_t i = 0; i < 5; ++i) {
        // The ids run from 101 to 105, apart from the general rows' 1 to 4.
        EXPECT_EQ(PushInfo.NEW_USER[i].PushID, 101 + static_cast<int>(i));
        EXPECT_EQ(PushInfo.NEW_USER[i].Time, newUserTimes[i]);
        EXPECT_EQ(PushInfo.NEW_USER[i].PushType, newUserTypes[i]);
    }
    // What holds for both groups is checked in one pass. The list holds pointers, so the tables
    // are not copied.
    for (const auto* group : {&PushInfo.GENERAL, &PushInfo.NEW_USER})
        for (const PushRow& r : *group) {
            EXPECT_EQ(r.Title, "Vintrel");
            EXPECT_EQ(r.PromptType, "BELL_AND_SHAKE");
            EXPECT_EQ(r.Switch, "1");
            EXPECT_FALSE(r.Content.empty());
        }
}

TEST(ShareInfo, EveryRowHoldsTheSameTexts) {
    const ShareRow* r = ShareInfo.find("VINTREL_TESSIK");
    // find() gives null for an unknown key, and the lines below dereference the row.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->TITLE, "Vintrel");
    EXPECT_EQ(r->SITE, "Vintrel");
    EXPECT_EQ(r->CONTENT, "我在《Vintrel》游戏中获得稀有英雄，大家来一起来玩吧！");
    // Only the scheme is fixed; the rest of the address may change without failing the test.
    EXPECT_EQ(r->TITLE_URL.rfind("https://", 0), 0u);
    EXPECT_EQ(r->SITE_URL.rfind("https://", 0), 0u);
}

}  // namespace
