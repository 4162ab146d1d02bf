#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commonData/StringTable.h"
#include "engine/base/Log.h"

namespace {

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }
    std::vector<std::string> logged;
};

const char* kKinds = R"({
  "confirm": "确定",
  "down_zip_str": ["更新包%s", "退出", "更新"],
  "error_hit": {"http_timeOut": "超时", "error_6": "数据异常"},
  "activity": [["签到", "任务"], ["转盘"]],
  "TYPE": "fonts/ui.ttf"
})";

TEST_F(StringTableTest, LookupsOfEachKind) {
    StringTable t;
    ASSERT_TRUE(t.loadText(kKinds));
    struct Case { std::string got, want; };
    const Case cases[] = {
        {t.text("confirm"), "确定"},
        {t.text("down_zip_str", 1), "更新包%s"},
        {t.text("down_zip_str", 3), "更新"},
        {t.text("error_hit", "error_6"), "数据异常"},
        {t.text("activity", 1, 2), "任务"},
        {t.text("activity", 2, 1), "转盘"},
        {t.TYPE(), "fonts/ui.ttf"},
        {StringTable::fill(t.text("down_zip_str", 1), {"12M"}), "更新包12M"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(t.size("down_zip_str"), 3u);
    EXPECT_EQ(t.size("confirm"), 0u);
}

TEST_F(StringTableTest, MissingOrMistypedShowsMarkerAndLogsOnce) {
    StringTable t;
    ASSERT_TRUE(t.loadText(kKinds));
    struct Case { std::string got, want; };
    const Case cases[] = {
        {t.text("no_such_key"), "[no_such_key]"},
        {t.text("down_zip_str"), "[down_zip_str]"},           // a list read as a text
        {t.text("down_zip_str", 0), "[down_zip_str.0]"},      // lists count from 1
        {t.text("down_zip_str", 4), "[down_zip_str.4]"},
        {t.text("confirm", 1), "[confirm.1]"},
        {t.text("error_hit", "error_9"), "[error_hit.error_9]"},
        {t.text("activity", 3, 1), "[activity.3.1]"},
        {t.text("activity", 2, 2), "[activity.2.2]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    logged.clear();
    for (int i = 0; i < 3; ++i) t.text("never_there_key");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("never_there_key"), std::string::npos);
}

TEST_F(StringTableTest, MalformedOrMissingFileLeavesMarkers) {
    StringTable bad;
    EXPECT_FALSE(bad.loadText("{\"confirm\": \"确"));
    EXPECT_EQ(bad.text("confirm"), "[confirm]");
    StringTable list;
    EXPECT_FALSE(list.loadText("[\"confirm\"]"));
    EXPECT_EQ(list.text("confirm"), "[confirm]");
    StringTable none;
    EXPECT_FALSE(none.loadFile("/nonexistent/text/zh-cn.json"));
    EXPECT_EQ(none.text("confirm"), "[confirm]");
    EXPECT_EQ(none.TYPE(), "");
}

TEST_F(StringTableTest, LocatorChoosesTheFile) {
    StringTable t;
    std::string asked;
    t.setLocator([&](const std::string& rel) {
        asked = rel;
        return std::string(HG_SOURCE_DIR) + "/res/" + rel;
    });
    EXPECT_EQ(t.text("confirm"), "确定");  // loaded on first use
    EXPECT_EQ(asked, "text/zh-cn.json");
}

// Every key the core and the battle screens show, with its kind: 0 a text, n > 0 a list of n
// texts, -1 a record (with the named fields checked below).
TEST_F(StringTableTest, ShippedTableHoldsEveryCoreAndBattleKey) {
    StringTable t;
    ASSERT_TRUE(t.loadFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json"));
    struct Key { const char* key; int kind; };
    const Key keys[] = {
        {"is_loading", 0}, {"checkUpdata", 0}, {"check_error_strs", 3}, {"down_zip_str", 5},
        {"is_decompression", 0}, {"confirm", 0}, {"close", 0}, {"error_hit", -1},
        {"lost_login", 0}, {"undefined_error", 0}, {"ten_thousand", 0}, {"no_gold", 0},
        {"no_act", 0}, {"silver_not_enough", 0}, {"buy_diamond", 0}, {"buy_act", 0},
        {"buy_silver", 0}, {"zhengshou_get", 2}, {"task_get", 0},
        {"ID_0", 0}, {"ID_1", 0}, {"ID_2", 0}, {"ID_3", 0}, {"ID_4", 0}, {"ID_5", 0},
        {"ID_6", 0}, {"ID_7", 0}, {"ID_8", 0}, {"ID_9", 0}, {"please_enter_account", 0},
        {"please_enter_password", 0}, {"ID_16", 0}, {"ID_17", 0}, {"unbind_account", 0},
        {"logining", 0}, {"area", 0}, {"click_select_server", 0}, {"enter_game", 0},
        {"ID_13", 0}, {"all_server", 0}, {"ten_server", 0}, {"server_type", 5}, {"ID_18", 0},
        {"story_dialog_strs", 4}, {"load_heros_str", 0}, {"through_to_skip", 0},
        {"ID_22", 0}, {"ID_23", 0}, {"ID_26", 0}, {"ID_27", 0}, {"ID_28", 0}, {"ID_29", 0},
        {"ID_30", 0}, {"ID_32", 0}, {"ID_33", 0}, {"ID_34", 0}, {"ID_35", 0}, {"ID_36", 0},
        {"ID_37", 0}, {"ID_38", 0}, {"ID_39", 0}, {"ID_40", 0}, {"ID_41", 0}, {"ID_43", 0},
        {"ID_44", 0}, {"ID_45", 0}, {"ID_46", 0}, {"share_combatInfo_scssce", 0},
        {"have_not_open_checkpoint", 0}, {"country_combat_finish_strs", 4}, {"lv_36", 0},
        {"enter_treasure_fail", 0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        if (k.kind == 0) {
            EXPECT_TRUE(t.get(k.key).is_string());
            EXPECT_FALSE(t.text(k.key).empty());
        } else if (k.kind > 0) {
            ASSERT_EQ(t.size(k.key), static_cast<size_t>(k.kind));
            for (int i = 1; i <= k.kind; ++i) EXPECT_NE(t.text(k.key, i).front(), '[');
        } else {
            EXPECT_TRUE(t.get(k.key).is_object());
        }
    }
    for (const char* f : {"http_timeOut", "error_1", "error_3", "error_5", "error_6"})
        EXPECT_NE(t.text("error_hit", f).front(), '[') << f;
    EXPECT_TRUE(t.get("TYPE").is_string());
    // Format texts carry one place for their value.
    EXPECT_NE(t.text("down_zip_str", 1).find("%s"), std::string::npos);
    EXPECT_NE(t.text("country_combat_finish_strs", 2).find("%s"), std::string::npos);
    EXPECT_NE(t.text("country_combat_finish_strs", 4).find("%s"), std::string::npos);
    // The buy prompts test a refusal by containment: the three words must not hide each other.
    EXPECT_EQ(t.text("no_gold").find(t.text("no_act")), std::string::npos);
    EXPECT_EQ(t.text("no_act").find(t.text("no_gold")), std::string::npos);
}

}  // namespace
