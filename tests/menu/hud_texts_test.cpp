// The HUD's live texts and placements as functions: number texts, trackers, bubble places,
// the chat ticker's records and the activity icons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "commonData/StringTable.h"
#include "common/ProcessGuard.h"
#include "menu/HudTexts.h"

namespace {

using engine::Vec2;

// Compares channel by channel and gives a plain bool, so a failing check tells that the colours
// differ but not how.
bool sameColor(engine::Color3B a, engine::Color3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class HudTexts : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each test has a guard of its own that
    // ends with it.
    ProcessGuard guard;
};

// The switch comes at exactly 1000000, which is 100 ten-thousands. The rest is cut and not
// rounded: 1009999 is 100.9999 ten-thousands and shows as 100.
TEST_F(HudTexts, CurrencyGoesToTenThousandsFromAMillion) {
    const std::string wan = STRING.text("ten_thousand");
    const struct {
        double n;
        std::string shown;
    } cases[] = {{999999, "999999"}, {1000000, "100" + wan}, {2500000, "250" + wan}, {1009999, "100" + wan}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(hud::currencyText(c.n), c.shown) << c.n;
}

// The form depends on what is needed, not on what is owned: 9999 gives a fraction, 10000 a
// percentage. The text drops the decimals (3333 of 10000 is 33%) while the bar keeps them, about
// 41.66 of 125.
TEST_F(HudTexts, ExperienceIsAFractionBelowTenThousandElseAPercentage) {
    const struct {
        double exp, need;
        std::string shown;
        float bar125;
    } cases[] = {{500, 9999, "500/9999", 125 * 500 / 9999.f},
                 {2500, 10000, "25%", 31.25f},
                 {3333, 10000, "33%", 125 * 0.3333f},
                 {40, 0, "40/0", 0}};  // nothing needed: an empty bar, never a division
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(hud::expText(c.exp, c.need), c.shown);
        EXPECT_NEAR(hud::expBarWidth(c.exp, c.need, 125), c.bar125, 1e-3);
    }
    EXPECT_FLOAT_EQ(hud::expBarWidth(600, 1200, 135), 67.5f);
}

// The limit is in bytes, and these characters take three each in UTF-8. Four of them fill 12
// exactly; after "ab" only three fit, ending at 11, because the fourth would end at 14 and is
// dropped whole.
TEST_F(HudTexts, NamesAreCutAtWholeCharacters) {
    EXPECT_EQ(hud::cutBytes("青龙阿九任务", 12), "青龙阿九");
    EXPECT_EQ(hud::cutBytes("ab青龙阿九", 12), "ab青龙阿");
    EXPECT_EQ(hud::cutBytes("short", 12), "short");
}

// Each case merges an update into a stored task and then reads the line from the result. An update
// never says 3 here: a running task whose plan reaches or passes its value (3 of 3, 7 of 5) is
// raised from 2 to 3 by the merge. Numbers may also arrive as strings, as in plan "1".
TEST_F(HudTexts, DailyTaskStates) {
    struct Case {
        const char* name;
        json stored, update;
        long long status;
        std::string shown;
        bool done, visible;
    };
    const Case cases[] = {
        {"NoTask", {{"status", 0}}, nullptr, 0, "", false, false},
        {"Waiting", {{"status", 0}}, {{"status", 1}, {"number", 3}}, 1,
         StringTable::fill(STRING.text("ID_115"), {"3"}), false, true},
        {"Running", {{"status", 0}}, {{"status", 2}, {"plan", "1"}, {"value", 3}, {"name", "招募"}, {"type", 5}}, 2,
         "招募1/3", false, true},
        {"Reached", {{"status", 2}, {"plan", 2}, {"value", 3}, {"name", "招募"}, {"type", 5}},
         {{"status", 2}, {"plan", 3}, {"value", 3}, {"name", "招募"}}, 3, "招募3/3", true, true},
        {"PushedPast", {{"status", 2}, {"plan", 4}, {"value", 5}, {"name", "跳跃"}, {"type", 1}},
         {{"status", 2}, {"plan", 7}, {"value", 5}, {"name", "跳跃"}}, 3, "跳跃7/5", true, true},
        {"LongNameCut", {{"status", 0}}, {{"status", 2}, {"plan", 0}, {"value", 2}, {"name", "青龙阿九任务"}}, 2,
         "青龙阿九0/2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the merge writes into its first argument and the cases are constant. A
        // null update, as in the first case, leaves the status as stored.
        json task = c.stored;
        hud::mergeDailyTask(task, c.update);
        EXPECT_EQ(jsonInt(task, "status"), c.status);
        const hud::Line line = hud::dailyTaskLine(task);
        EXPECT_EQ(line.shown, c.visible);
        // A hidden line has no text or colour that matters, so the checks end here.
        if (!c.visible) continue;
        EXPECT_EQ(line.text, c.shown);
        EXPECT_TRUE(sameColor(line.color, c.done ? hud::kDone : hud::kWhite));
    }
    // The kind stays when an update leaves it out.
    json task = {{"status", 2}, {"plan", 0}, {"value", 3}, {"type", 5}};
    hud::mergeDailyTask(task, {{"status", 2}, {"plan", 1}, {"value", 3}, {"name", "x"}});
    EXPECT_EQ(jsonInt(task, "type"), 5);
}

TEST_F(HudTexts, LevyRankAndTraining) {
    // Zero times gives a fixed text and not "0/10"; rank 0 is likewise worded as no rank.
    EXPECT_EQ(hud::levyLine({{"times", 0}, {"alltimes", 10}}).text, STRING.text("ID_113"));
    EXPECT_EQ(hud::levyLine({{"times", "3"}, {"alltimes", 10}}).text, "3/10");
    EXPECT_EQ(hud::rankLine(0).text, STRING.text("no_rank"));
    EXPECT_EQ(hud::rankLine(7).text, StringTable::fill(STRING.text("ID_112"), {"7"}));

    // 25 hours are 90000 s: one day of 86400 and 3600 left over, hence 01:00:00 after the day.
    const hud::Line day = hud::trainLine(25 * 3600);
    EXPECT_EQ(day.text, "1" + STRING.text("day_char") + "01:00:00");
    EXPECT_TRUE(sameColor(day.color, hud::kCounting));
    EXPECT_EQ(hud::trainLine(59).text, "00:00:59");
    // Zero and a time already past both count as ready. The LL suffixes give the braced list one
    // type.
    for (long long s : {0LL, -5LL}) {
        const hud::Line ready = hud::trainLine(s);
        EXPECT_EQ(ready.text, STRING.text("ID_114"));
        EXPECT_TRUE(sameColor(ready.color, hud::kReady));
    }
}

// The index starts at 1 and the row is centred on 568, so x is 568 + (index - (count + 1) / 2) *
// 110. The first of two stands at 568 - 55 = 513.
TEST_F(HudTexts, BubblesAreCentredAHundredAndTenApart) {
    EXPECT_FLOAT_EQ(hud::bubbleX(1, 1), 568);
    EXPECT_FLOAT_EQ(hud::bubbleX(1, 3), 458);
    EXPECT_FLOAT_EQ(hud::bubbleX(2, 3), 568);
    EXPECT_FLOAT_EQ(hud::bubbleX(3, 3), 678);
    EXPECT_FLOAT_EQ(hud::bubbleX(1, 2), 513);
    EXPECT_FLOAT_EQ(hud::bubbleX(2, 2), 623);
    EXPECT_EQ(hud::bubblePicture(7), "mailpop_country.png");
    // A type without a picture yields an empty name instead of an error.
    EXPECT_EQ(hud::bubblePicture(5), "");
}

// New records are at the end of the buffer, so of five the ids 3, 4 and 5 remain, oldest first. A
// buffer that is no array gives an empty list.
TEST_F(HudTexts, TheTickerShowsTheLastThreeRecords) {
    json buffer = json::array();
    for (int i = 1; i <= 5; ++i) buffer.push_back({{"type", 0}, {"id", i}});
    const auto shown = hud::tickerRecords(buffer);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]["id"], 3);
    EXPECT_EQ(shown[2]["id"], 5);
    EXPECT_EQ(hud::tickerRecords(json::object()).size(), 0u);
}

TEST_F(HudTexts, ActivityIcons) {
    json every = json::object();
    for (const char* f : {"exercise", "springlottery", "race", "blackmarket", "hero_onsale", "jadegacha", "sacredtree",
                          "anniversary", "flop", "beatengod", "pay_rebate", "red_packet"})
        every[f] = 1;
    every["springlottery_popo"] = 1;
    every["race_popo"] = "1";
    // With every flag set, 39 still gives nothing and 40 gives all twelve.
    EXPECT_TRUE(hud::activityIcons(every, 39).empty());
    const auto all = hud::activityIcons(every, 40);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front().at, Vec2(995, 641));
    EXPECT_EQ(all.back().at, Vec2(1083, 386));
    // The key an icon opens need not equal its flag: red_packet opens redpacket.
    EXPECT_EQ(all.back().key, "redpacket");
    EXPECT_EQ(all[8].key, "worship");
    // Only the second and third icons have a dot field set, once as a number and once as a string;
    // both forms must count.
    for (const auto& icon : all) EXPECT_EQ(icon.dot, icon.order == 2 || icon.order == 3) << icon.flag;

    // Flags that are 0 or absent take no place and the rest close up: red_packet, last of twelve
    // above, moves to the second place, 85 points below the first.
    const auto two = hud::activityIcons({{"race", 1}, {"race_popo", 1}, {"red_packet", 1}, {"exercise", 0}}, 1048575);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].flag, "race");
    EXPECT_EQ(two[0].at, Vec2(995, 641));
    EXPECT_TRUE(two[0].dot);
    EXPECT_EQ(two[1].flag, "red_packet");
    EXPECT_EQ(two[1].at, Vec2(995, 556));
}

TEST_F(HudTexts, HourKeyHasNoLeadingZeros) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv points to. Afterwards the old
    // pointer is only tested for null.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take over the changed zone before local times are computed.
    tzset();
    EXPECT_EQ(hud::hourKey(1767229200), "2026_1_1_1");  // 2026-01-01 01:00 UTC
    EXPECT_EQ(hud::hourKey(1767229200 + 3599), "2026_1_1_1");
    EXPECT_EQ(hud::hourKey(1767229200 + 3600), "2026_1_1_2");
    // The zone belongs to the whole process, so it is put back, or removed if there was none, for
    // the tests that follow.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
