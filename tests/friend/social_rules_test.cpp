// The social screens' decisions as functions: row numbers and paging of the friend list, its
// row hit region, the notice viewer's buttons by kind, the invitation claim looks, the red
// packet's time line and swipe, and which totals a reply carries.
#include <gtest/gtest.h>

#include "dialog/CircleDialog.h"
#include "tool/Totals.h"
#include "ui/Invitation/invitate.h"
#include "ui/friend/FriendLayer.h"
#include "ui/redpacket/RedPacketLayer.h"

namespace {

// The cases fit (page - 1) * 4 + row with both counted from 1: page 3 follows 8 earlier rows, so
// its rows 1 and 4 are numbers 9 and 12.
TEST(FriendRules, RowsAreNumberedAcrossPages) {
    EXPECT_EQ(friendRules::ordinal(1, 1), 1);
    EXPECT_EQ(friendRules::ordinal(1, 4), 4);
    EXPECT_EQ(friendRules::ordinal(3, 1), 9);
    EXPECT_EQ(friendRules::ordinal(3, 4), 12);
}

// A target of 0 stands for no move, which works because pages count from 1. The same page is never
// given as a target: Last on page 3 of 3 yields 0, not 3.
TEST(FriendRules, PagingActsOnlyWhereItLeadsSomewhere) {
    using T = friendRules::Turn;
    struct Case {
        T turn;
        long long page, all, to;
    };
    const Case cases[] = {
        {T::First, 1, 3, 0}, {T::First, 2, 3, 1},    {T::Previous, 1, 3, 0}, {T::Previous, 3, 3, 2},
        {T::Next, 3, 3, 0},  {T::Next, 1, 3, 2},     {T::Last, 3, 3, 0},     {T::Last, 1, 3, 3},
        // A list without pages goes nowhere.
        {T::Next, 1, 0, 0},  {T::Last, 1, 0, 0},
    };
    // The trace carries the turn as a number and the page it started from, so a failing row of the
    // table can be told from its neighbours.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.turn)) + " from " + std::to_string(c.page));
        EXPECT_EQ(friendRules::target(c.turn, c.page, c.all), c.to);
    }
}

// The null case matters because the function takes a C string: it must give empty text for null
// just as for "", with no empty brackets in either case.
TEST(FriendRules, APostIsBracketedOnlyWhenThereIsOne) {
    EXPECT_EQ(friendRules::post("将军"), "[将军]");
    EXPECT_EQ(friendRules::post(""), "");
    EXPECT_EQ(friendRules::post(nullptr), "");
}

TEST(FriendRules, TheRowLessItsRightSixtyPointsTakesTheTap) {
    // Centre {400, 50} and size {800, 100} make a row from x 0 to 800 and y 0 to 100. Taking 60
    // off the right moves the limit to 800 - 60 = 740.
    const engine::Vec2 c{400, 50};
    const engine::Size s{800, 100};
    struct Case {
        engine::Vec2 p;
        bool in;
    };
    // The edges themselves are outside: x 0 and 740 miss while 1 and 739 hit, and y 0 and 100 miss
    // while 99 hits.
    for (const Case& k : {Case{{1, 50}, true}, Case{{0, 50}, false}, Case{{739, 50}, true}, Case{{740, 50}, false},
                          Case{{790, 50}, false}, Case{{400, 99}, true}, Case{{400, 100}, false}, Case{{400, 0}, false}}) {
        SCOPED_TRACE(std::to_string(k.p.x) + "," + std::to_string(k.p.y));
        EXPECT_EQ(friendRules::inRow(k.p, c, s, 60), k.in);
    }
}

// The right button is Close on the last notice and Next before it. The left one is Replay for
// kinds 3, 4 and 9; for the others it is Close while more notices follow and None on the last,
// where the right button already closes.
TEST(NoticeRules, ButtonsByKindAndPlace) {
    using A = CircleDialog::Action;
    struct Case {
        long long kind;
        bool last;
        A left, right;
    };
    const Case cases[] = {
        {1, true, A::None, A::Close},    {1, false, A::Close, A::Next},   {2, false, A::Close, A::Next},
        {7, true, A::None, A::Close},    {3, true, A::Replay, A::Close},  {4, false, A::Replay, A::Next},
        {9, true, A::Replay, A::Close},
        // Kinds without content of their own read as kind 1.
        {8, false, A::Close, A::Next},   {11, true, A::None, A::Close},   {0, true, A::None, A::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.last ? " last" : ""));
        const noticeRules::Buttons b = noticeRules::buttonsFor(c.kind, c.last);
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.right, c.right);
    }
}

// Completion runs 0 not complete, 2 claimable, 1 already claimed, so the numbers are not in order
// of progress. Only 2 enables the button and turns it green, and 1 also hides the progress.
TEST(InvitationRules, ClaimLooksByCompletion) {
    struct Case {
        long long completed;
        bool enabled;
        std::string label;
        bool progress, green;
    };
    for (const Case& c : {Case{0, false, "no_complete", true, false}, Case{2, true, "complete", true, true},
                          Case{1, false, "already_complete", false, false}}) {
        SCOPED_TRACE(c.completed);
        const auto look = invitationRules::claimLook(c.completed);
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(look.label, c.label);
        EXPECT_EQ(look.progressShown, c.progress);
        EXPECT_EQ(look.green, c.green);
    }
    EXPECT_EQ(invitationRules::rewardIcon(1), "rune2.png");
    EXPECT_EQ(invitationRules::rewardIcon(2), "rune3.png");
    EXPECT_EQ(invitationRules::rewardIcon(3), "diamond.png");
}

TEST(RedPacketRules, TheTimeLine) {
    using L = redPacketRules::Line;
    struct Case {
        long long time;
        L line;
    };
    // Both limits are pinned from each side: 1 still counts down and 0 can be robbed, -20 can
    // still be robbed and -21 is gone.
    for (const Case& c : {Case{75, L::Countdown}, Case{1, L::Countdown}, Case{0, L::Robbable}, Case{-20, L::Robbable},
                          Case{-21, L::Gone}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(redPacketRules::lineFor(c.time), c.line);
    }
}

TEST(RedPacketRules, OnlyAVerticalSwipeInsideTheBandOpens) {
    struct Case {
        const char* what;
        engine::Vec2 from, to;
        bool opens;
    };
    // The vertical travel must exceed 60 in either direction, so 300 to 360 fails and 300 to 361
    // opens. Both ends must also lie strictly between x 328 and 808; the cases that break this
    // rule travel 100 points, so that only the band can refuse them.
    const Case cases[] = {
        {"60 up", {568, 300}, {568, 360}, false},     {"61 up", {568, 300}, {568, 361}, true},
        {"61 down", {568, 400}, {568, 339}, true},    {"60 down", {568, 400}, {568, 340}, false},
        {"starts at 328", {328, 300}, {400, 400}, false}, {"ends at 808", {700, 300}, {808, 400}, false},
        {"just inside", {329, 300}, {807, 400}, true}, {"starts outside", {900, 300}, {700, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(redPacketRules::opens(c.from, c.to), c.opens);
    }
}

TEST(Totals, OnlyANumberOrNumericTextIsATotal) {
    // The reply holds one field of each JSON kind tried. The text "34" counts as a total but "abc"
    // does not, and true is refused although it could convert to 1.
    const json reply = {{"n", 12}, {"t", "34"}, {"word", "abc"}, {"yes", true}, {"rec", json::object()}, {"nul", nullptr}};
    struct Case {
        const char* field;
        bool carried;
    };
    // "missing" is not in the reply at all, so the lookup itself has to cope with an absent field
    // and answer false.
    for (const Case& c : {Case{"n", true}, Case{"t", true}, Case{"word", false}, Case{"yes", false}, Case{"rec", false},
                          Case{"nul", false}, Case{"missing", false}}) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(totals::carries(reply, c.field), c.carried);
    }
}

}  // namespace
