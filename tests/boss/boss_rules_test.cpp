// The world boss's decisions: the hit rows, the one-second tick and the reward kind shown.
#include <gtest/gtest.h>

#include "ui/boss/BossRules.h"

namespace {

namespace br = bossRules;

// Rows are counted from 1 over the entries present, not by their keys: the keyed list has only "1"
// and "3", so row 2 gives the record under "3" and row 3 falls past the end. A missing row, a
// missing list and an entry that is a number all give the passed placeholder and the text "0", and
// a numeric hit comes back as text.
TEST(BossRules, MissingHitRowsShowThePlaceholder) {
    const json two = json::parse(R"([{"nickname":"赵云","hit":"1200"},{"nickname":"关羽","hit":900}])");
    const json keyed = json::parse(R"({"1":{"nickname":"赵云","hit":5},"3":{"nickname":"张飞","hit":1}})");
    struct Case {
        const char* what;
        json top;
        int row;
        std::string name, hit;
    };
    const Case cases[] = {
        {"first of two", two, 1, "赵云", "1200"},
        {"hit as a number", two, 2, "关羽", "900"},
        {"third of two", two, 3, "-", "0"},
        {"no list", json(), 1, "-", "0"},
        {"keyed, gap closed", keyed, 2, "张飞", "1"},
        {"keyed, past the end", keyed, 3, "-", "0"},
        {"a row that is no record", json::array({1}), 1, "-", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [name, hit] = br::topRow(c.top, c.row, "-");
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(hit, c.hit);
    }
}

TEST(BossRules, TheTickShowsTheValueBeforeLoweringIt) {
    br::Clock clock{.countdown = 2, .cd = 3};
    struct Step {
        std::string countdown, start;
        int now;
    };
    // The countdown starts at 2 and the start time at 3, so the first tick shows both untouched
    // and leaves 1 and 2. The third tick still shows 00:00:01 with now at 1, though it lowers cd
    // to 0. The fourth finds cd at 0, and only then does the start text go empty and now drop to
    // 0.
    const Step steps[] = {{"00:00:02", "00:00:03", 1},
                          {"00:00:01", "00:00:02", 1},
                          {"00:00:00", "00:00:01", 1},
                          {"00:00:00", "", 0},
                          {"00:00:00", "", 0}};
    // One clock runs through all the steps, so each row depends on the ticks before it and the
    // order of the rows matters.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const br::TickTexts t = br::tick(clock);
        EXPECT_EQ(t.countdown, steps[i].countdown);
        EXPECT_EQ(t.start, steps[i].start);
        EXPECT_EQ(clock.now, steps[i].now);
    }
    EXPECT_EQ(clock.countdown, 0);
    EXPECT_EQ(clock.cd, 0);
}

TEST(BossRules, TheFirstKindPaidIsChosen) {
    struct Case {
        const char* reward;
        int kind;
        std::string icon;
    };
    // An amount counts only when it is above zero, as a number or as text. In the first row get1
    // is 0, so get2 with its 30 wins and get4 is not looked at for the result. Zero, a negative, a
    // word or a null reward gives kind 0, whose icon name is empty.
    const Case cases[] = {
        {R"({"get1":0,"get2":30,"get3":0,"get4":5})", 2, "rune2.png"},
        {R"({"get1":"4","get2":30})", 1, "rune1.png"},
        {R"({"get3":"2"})", 3, "rune3.png"},
        {R"({"get4":"5"})", 4, "diamond.png"},
        {R"({"get1":0,"get2":"0","get3":-1,"get4":"x"})", 0, ""},
        {R"(null)", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        const int kind = br::chosenKind(json::parse(c.reward));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(br::kindIcon(kind), c.icon);
    }
}

}  // namespace
