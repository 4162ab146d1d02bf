// The player record's readers by form, over what the server sends: numbers as text, flags
// absent, records that arrive as 0 or "".
#include <gtest/gtest.h>

#include "common/ProcessGuard.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"

namespace {

// Feeds JSON records to heroInfo::replace() and checks how the readers turn loosely typed fields
// into numbers, flags, nested records and uid matches. The readers work on the shared
// gameData.HERO_INFO, so a test installs its record through with() before it reads, and a later
// call replaces the earlier record.
class HeroRecord : public ::testing::Test {
protected:
    void with(const char* record) { heroInfo::replace(json::parse(record)); }
    ProcessGuard guard;
};

TEST_F(HeroRecord, NumbersAndFlagsReadTheSameAsTextOrNumber) {
    struct Case {
        const char* record;
        double level;
        bool newmail;
        bool hero_onsale;
    };
    // A flag is set by 1 or "1" alone: a newmail of 2 reads as false. Text that is no number reads
    // as 0, and an array in place of the record reads as one without fields.
    const Case cases[] = {
        {R"({"level":12,"newmail":1,"hero_onsale":1})", 12, true, true},
        {R"({"level":"12","newmail":"1","hero_onsale":"1"})", 12, true, true},
        {R"({"level":"x","newmail":2,"hero_onsale":0})", 0, false, false},
        {R"({"newmail":"0"})", 0, false, false},
        {R"({"hero_onsale":null})", 0, false, false},
        {R"([1,2])", 0, false, false},
    };
    for (const Case& c : cases) {
        with(c.record);
        EXPECT_EQ(heroInfo::number("level"), c.level) << c.record;
        EXPECT_EQ(heroInfo::flag("newmail"), c.newmail) << c.record;
        EXPECT_EQ(heroInfo::optionalFlag("hero_onsale"), c.hero_onsale) << c.record;
    }
    // Before the first sign-in there is no record at all.
    gameData.HERO_INFO.reset();
    // The fallback of -1 sets this result apart from the 0 given when no fallback is passed.
    EXPECT_EQ(heroInfo::number("level", -1), -1);
    EXPECT_FALSE(heroInfo::optionalFlag("red_packet"));
}

TEST_F(HeroRecord, WeatherAbsentIsTheNormalCity) {
    const std::pair<const char*, int> cases[] = {
        {R"({})", 1}, {R"({"weather":"2"})", 2}, {R"({"weather":2})", 2}, {R"({"weather":1})", 1}, {R"({"weather":null})", 1}};
    for (const auto& [record, weather] : cases) {
        with(record);
        EXPECT_EQ(heroInfo::weather(), weather) << record;
    }
}

TEST_F(HeroRecord, ServerRewardIsARecordOnlyWhenItIsOne) {
    // 0, "" and a missing field give no object, so is_object() is enough to tell a reward from
    // none.
    const std::pair<const char*, bool> cases[] = {{R"({"server_reward":{"type":3,"num":50,"nickname":"朱雀"}})", true},
                                                  {R"({"server_reward":0})", false},
                                                  {R"({"server_reward":""})", false},
                                                  {R"({})", false}};
    for (const auto& [record, isRecord] : cases) {
        with(record);
        EXPECT_EQ(heroInfo::recordField("server_reward").is_object(), isRecord) << record;
    }
}

TEST_F(HeroRecord, UidsCompareAsNumbers) {
    struct Case {
        json a, b;
        bool same;
    };
    // Numeric text compares by value, so "12" equals "12.0". Other text matches just the same text
    // and is not taken as 0, which keeps "abc", "" and null from matching uid 0.
    const Case cases[] = {
        {12, "12", true}, {"12", "12.0", true}, {12, 13, false}, {"abc", "abc", true},
        {"abc", 0, false}, {"", 0, false}, {nullptr, 0, false}, {"x", "y", false},
    };
    for (const Case& c : cases) EXPECT_EQ(heroInfo::sameUid(c.a, c.b), c.same) << c.a << " " << c.b;
    with(R"({"uid":"50001"})");
    EXPECT_TRUE(heroInfo::isOwnUid(50001));
}

TEST_F(HeroRecord, ReplacedWholeNotMerged) {
    with(R"({"level":12,"vip":3})");
    // Holding the old pointer keeps the old record alive, so the new one cannot reuse its address
    // and the comparison is reliable.
    auto before = gameData.HERO_INFO;
    with(R"({"level":13})");
    EXPECT_NE(gameData.HERO_INFO, before);
    EXPECT_FALSE(jsonHas(heroInfo::record(), "vip"));
    EXPECT_EQ(heroInfo::number("level"), 13);
}

}  // namespace
