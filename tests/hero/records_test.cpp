// The hero and item records as every hero screen reads them: numbers as text, empty slots as
// "0" or 0, goods drawn as quality 1, and the preview record's skill and talent sources.
#include <gtest/gtest.h>

#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/scene/Node.h"

namespace hr = heroRecords;

namespace {

// Calls the record helpers directly on small hand-built json values, with no scene or server
// behind them. The tables pair the forms a record may take, such as a number and the same number
// as text, with the one result expected for both. The later tests cover choices between fields:
// which slot counts as worn, which picture an item type gets, which source supplies a preview
// text, and how a list is counted and indexed.
struct QualityCase {
    const char* name;
    json quality;
    engine::Color3B color;
    bool glow;
    const char* frame;
};

TEST(HeroRecords, QualityGivesColourFramesAndGlowWhateverItsForm) {
    const QualityCase cases[] = {
        {"three as a number", 3, {18, 98, 188}, true, "props_box_3.png"},
        {"three as text", "3", {18, 98, 188}, true, "props_box_3.png"},
        {"one: white, no glow", 1, {255, 255, 255}, false, "props_box_1.png"},
        {"seven: orange, no glow", 7, {244, 121, 32}, false, "props_box_7.png"},
        {"nine: white", 9, {255, 255, 255}, false, "props_box_9.png"},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const json item{{"quality", c.quality}, {"type", 1}};
        const engine::Color3B got = hr::itemColor(c.quality);
        EXPECT_EQ(got, c.color);
        // The colour and the glow take the raw json quality, while the frame takes the number
        // quality() reads from the item; both routes have to agree for 3 and "3".
        EXPECT_EQ(hr::boxFrame(hr::quality(item)), c.frame);
        auto frame = engine::Node::create();
        frame->setContentSize({102, 103});
        hr::setGlow(*frame, c.quality, true);
        hr::setGlow(*frame, c.quality, true);  // redrawn: never two
        size_t glows = 0;
        for (const auto& child : frame->getChildren())
            if (child->getName() == hr::kGlowName) ++glows;
        EXPECT_EQ(glows, c.glow ? 1u : 0u);
        if (c.glow) {
            auto glow = frame->getChildByName(hr::kGlowName);
            // The glow is stretched to the frame, width over 94 and height over 96: a 102 by 103
            // frame gives about 1.085 and 1.073. Its place is the frame's middle, (51, 51.5).
            EXPECT_FLOAT_EQ(glow->getScaleX(), 102.0f / 94.0f);
            EXPECT_FLOAT_EQ(glow->getScaleY(), 103.0f / 96.0f);
            EXPECT_EQ(glow->getPosition(), engine::Vec2(51, 51.5f));
        }
    }
}

TEST(HeroRecords, HeroBadgesStarsAndSlots) {
    struct Case {
        const char* name;
        json hero;
        bool turn;
        int stars;
        int firstWorn;
    };
    const json item{{"id", 9}, {"quality", 2}, {"type", 3}};
    const Case cases[] = {
        {"turn 0, star 0, slots as \"0\" and 0", {{"turn", 0}, {"star", 0}, {"eid1", "0"}, {"eid2", 0}}, false, 0, 0},
        {"turn as text, ten stars", {{"turn", "2"}, {"star", "10"}, {"eid1", "0"}, {"eid3", item}}, true, 10, 3},
        {"stars past ten are ten", {{"turn", 1}, {"star", 14}, {"eid2", item}, {"eid4", item}}, true, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hr::showsTurn(c.hero), c.turn);
        EXPECT_EQ(hr::stars(c.hero), c.stars);
        // The lowest worn slot counts, and 0 means none: items in eid2 and eid4 give 2, while "0"
        // in eid1 and an item in eid3 give 3.
        EXPECT_EQ(hr::firstWornSlot(c.hero), c.firstWorn);
        // Some records leave slots out altogether, so a missing key has to read as not worn, just
        // like "0" and 0.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(hr::slotWorn(c.hero, k), hr::worn(c.hero, k).is_object());
    }
}

TEST(HeroRecords, ItemLevelBadgeTypesAndGoods) {
    EXPECT_FALSE(hr::showsLevel(json{{"level", "0"}}));
    EXPECT_FALSE(hr::showsLevel(json{{"level", 0}}));
    EXPECT_TRUE(hr::showsLevel(json{{"level", "5"}}));

    struct Case {
        long long type;
        int slot;
        const char* icon;
        float scale;
    };
    // Types 1 and 2 share slot 1, types 3 to 5 take slots 2 to 4, and the other types here have no
    // slot, given as 0. The slotted types use the picture named by equipid; the others ignore it
    // for a picture of their own, some of them scaled down.
    const Case cases[] = {{1, 1, "3001.png", 1},           {2, 1, "3001.png", 1},      {3, 2, "3001.png", 1},
                          {4, 3, "3001.png", 1},           {5, 4, "3001.png", 1},      {7, 0, "talent_2.png", 0.365f},
                          {11, 0, "worshippop_type2.png", 1}, {16, 0, "barpop_lv1.png", 0.5f}, {18, 0, "barpop_lv3.png", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const json item{{"type", c.type}, {"equipid", "3001"}, {"quality", "5"}};
        EXPECT_EQ(hr::slotOfType(c.type), c.slot);
        EXPECT_EQ(hr::icon(item).picture, c.icon);
        EXPECT_FLOAT_EQ(hr::icon(item).scale, c.scale);
    }
    // Goods are drawn as quality 1 whatever the server sends; equipment keeps its own.
    EXPECT_EQ(hr::drawnQuality(json{{"type", 14}, {"quality", 5}}), 1);
    EXPECT_EQ(hr::drawnQuality(json{{"type", 3}, {"quality", "5"}}), 5);
    EXPECT_EQ(hr::professionCaption(json{{"type", 2}}), STRING.text("profession", 2));
    // Type 12 uses entry 3 for its caption, but entry 2 of another text group as the prefix of its
    // name, so the two indexes must not be merged.
    EXPECT_EQ(hr::professionCaption(json{{"type", 12}}), STRING.text("profession", 3));
    EXPECT_EQ(hr::displayName(json{{"type", 12}, {"name", "火"}}), STRING.text("cross_name", 2) + "火");
}

// The presence of skill decides the source. With an id inside, its description is used; without
// one the text comes from skill_desc, even if a filled skillinfo stands beside it. Only a record
// with no skill at all falls through to skillinfo.
TEST(HeroRecords, PreviewSkillAndTalentSources) {
    struct Case {
        const char* name;
        json record;
        const char* skill;
    };
    const Case cases[] = {
        {"skill with an id", {{"skill", {{"id", 3}, {"description", "from skill"}}}, {"skill_desc", "plain"}}, "from skill"},
        {"empty skill, skill_desc", {{"skill", json::object()}, {"skill_desc", "plain"}}, "plain"},
        {"skillinfo alone", {{"skillinfo", {{"id", 4}, {"description", "from info"}}}}, "from info"},
        {"both: skill counts", {{"skill", json::object()}, {"skillinfo", {{"id", 4}, {"description", "x"}}}, {"skill_desc", "plain"}},
         "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hr::previewText(c.record, "skill"), c.skill);
    }
    EXPECT_EQ(hr::previewText(json{{"talentinfo", {{"id", 1}, {"description", "t"}}}}, "talent"), "t");
}

TEST(HeroRecords, KeyedListsAndArraysReadAlike) {
    const json keyed = json::parse(R"({"1":{"id":1},"2":{"id":2},"4":{"id":4}})");
    const json array = json::parse(R"([{"id":1},{"id":2}])");
    // Keys 1, 2 and 4 count as 2: counting runs from key 1 and ends at the first gap.
    EXPECT_EQ(hr::count(keyed), 2u);
    EXPECT_EQ(hr::count(array), 2u);
    EXPECT_EQ(jsonInt(hr::entry(keyed, 2), "id"), 2);
    // Places start at 1 for arrays too, so place 2 is the array's element at index 1.
    EXPECT_EQ(jsonInt(hr::entry(array, 2), "id"), 2);
    // A place past the end and a value that is no list both give null, which lets callers ask
    // without checking first.
    EXPECT_TRUE(hr::entry(array, 3).is_null());
    EXPECT_TRUE(hr::entry(json("oops"), 1).is_null());
}

}  // namespace
