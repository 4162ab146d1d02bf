// The cross-server ladder's rules as functions: reward kinds, the entry's claim and marks, the
// page's row states and paging.
#include <gtest/gtest.h>

#include "ui/cross_server/CrossServerRules.h"

namespace cr = crossRules;

namespace {

// Types come as numbers or as strings, and both must map alike. A type without a picture, such as
// 0, 9, "x" or null, gives an empty name but still scale 1, so a scale of 1 does not show that the
// kind is known.
TEST(CrossRules, RewardKindsAndTheirScales) {
    struct Case {
        json type;
        std::string picture;
        float scale;
    };
    const Case cases[] = {
        {1, "worshippop_type2.png", 1}, {"2", "rune1.png", 1},       {4, "rune3.png", 1},
        {5, "worshippop_type3.png", 1}, {6, "barpop_lv1.png", 0.5f}, {"8", "barpop_lv3.png", 0.5f},
        {0, "", 1},                     {9, "", 1},                  {"x", "", 1},
        {nullptr, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.dump());
        const cr::Kind k = cr::rewardKind(c.type);
        EXPECT_EQ(k.picture, c.picture);
        EXPECT_FLOAT_EQ(k.scale, c.scale);
    }
}

// The claim follows from the bet record alone, the cooldown from the whole entry: the reward's cd
// goes first, the bet's stands in when the reward has none. So 9 beats 5 in the first case, "5" is
// read as 5 in the second, and -3 comes through unclamped.
TEST(CrossRules, WhatTheClaimFetchesAndItsCooldown) {
    struct Case {
        const char* what;
        json entry;
        cr::Claim claim;
        long long cd;
    };
    const Case cases[] = {
        {"support wins over a bet", {{"bet", {{"support", "a"}, {"nickname", "b"}, {"cd", 5}}}, {"reward", {{"cd", 9}}}},
         cr::Claim::Rank, 9},
        {"a bet, reward without cd", {{"bet", {{"nickname", "b"}, {"cd", "5"}}}, {"reward", {{"rank", 3}}}}, cr::Claim::Bet, 5},
        {"an empty bet name", {{"bet", {{"nickname", ""}, {"cd", 5}}}, {"reward", {{"cd", -3}}}}, cr::Claim::None, -3},
        {"no bet, no reward", json::object(), cr::Claim::None, 0},
        {"odd records", {{"bet", "x"}, {"reward", 7}}, cr::Claim::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cr::claimOf(jsonGet(c.entry, "bet")), c.claim);
        EXPECT_EQ(cr::cooldown(c.entry), c.cd);
    }
}

// The marks compare values, not text: 5 against "2" gives 1, the reverse gives -1, and equal or
// null ranks give 0.
TEST(CrossRules, RankMarks) {
    EXPECT_EQ(cr::rankMark(5, "2"), 1);
    EXPECT_EQ(cr::rankMark("2", 5), -1);
    EXPECT_EQ(cr::rankMark(3, "3"), 0);
    EXPECT_EQ(cr::rankMark(nullptr, 3), 0);
}

// A challenge of "0" counts as unset and lets the bet decide. A bet of 2 wins over the row being
// the player's own, which hides the action only when no bet is recorded.
TEST(CrossRules, RowActionsByTheFirstStateThatHolds) {
    struct Case {
        json row;
        cr::Action action;
    };
    const Case cases[] = {
        {{{"challenge", 1}, {"bet", 1}}, cr::Action::Challenge},
        {{{"challenge", "0"}, {"bet", "1"}}, cr::Action::Bet},
        {{{"bet", 2}, {"myself", 1}}, cr::Action::Placed},
        {{{"bet", 0}}, cr::Action::Hidden},
        {{{"myself", 1}}, cr::Action::Hidden},
        {{{"bet", 7}}, cr::Action::Unknown},
        {json::object(), cr::Action::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.dump());
        EXPECT_EQ(cr::actionOf(c.row), c.action);
    }
    EXPECT_EQ(cr::medal(2), "top2.png");
    EXPECT_EQ(cr::medal("3"), "top3.png");
    EXPECT_EQ(cr::medal(4), "");
}

// Previous and Next give no page at their ends, while First and Last name their target even when
// already there. With no pages at all, Last asks for page 0, not 1.
TEST(CrossRules, PagingStopsSilentlyAtTheEnds) {
    using P = cr::Paging;
    struct Case {
        P which;
        long long page, pages;
        std::optional<long long> wanted;
    };
    const Case cases[] = {
        {P::Previous, 1, 3, std::nullopt}, {P::Previous, 2, 3, 1}, {P::Next, 3, 3, std::nullopt}, {P::Next, 2, 3, 3},
        {P::First, 1, 3, 1},               {P::Last, 3, 3, 3},     {P::Next, 1, 1, std::nullopt}, {P::Last, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.which)) + " at " + std::to_string(c.page) + "/" + std::to_string(c.pages));
        EXPECT_EQ(cr::pageWanted(c.which, c.page, c.pages), c.wanted);
    }
}

}  // namespace
