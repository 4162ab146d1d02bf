// The pure helpers of CommonTool, as tables of cases.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Node.h"
#include "tool/CommonTool.h"

namespace {

using CommonTool::stringToTable;

ChatSegment seg(std::string s, std::optional<double> n1 = {}, std::optional<double> n2 = {}) {
    return ChatSegment{std::move(s), n1, n2};
}

struct ChatCase {
    const char* text;
    std::vector<ChatSegment> segments;
};

TEST(StringToTable, CutsChatTextIntoPlainRunsAndBraceGroups) {
    const ChatCase cases[] = {
        {"ab{1,Name,77}cd", {seg("ab"), seg("Name", 1, 77), seg("cd")}},
        {"a{1,x,2}", {seg("a"), seg("x", 1, 2)}},
        {"plain text", {seg("plain text")}},
        // An empty text has no segment; a text of markup bytes alone has one empty segment.
        {"", {}},
        {"{5,Bob,9}", {seg("Bob", 5, 9)}},
        // Only num_2: the part before its digits.
        {"{Bob,9}", {seg("Bob", {}, 9)}},
        // Only num_1: the part after its digits.
        {"{5,Bob}", {seg("Bob", 5)}},
        // Both numbers are the same digits: nothing lies between.
        {"{12}", {seg("", 12, 12)}},
        {"{}", {seg("")}},
        // Shortest run from a "{" to the next "}"; an unclosed brace stays plain.
        {"x{a{1}y", {seg("x"), seg("", 1, 1), seg("y")}},
        {"x{1,open", {seg("open", 1)}},
        {"}{", {seg("")}},
        {"a}b{2,c,3}", {seg("ab"), seg("c", 2, 3)}},
        {"{1,a,2}{3,b,4}", {seg("a", 1, 2), seg("b", 3, 4)}},
        // num_2 is the first digit run that ends at a "}", not the first digits.
        {"{n7m,88}", {seg("n7m", {}, 88)}},
        {"你好{3,玩家,10}", {seg("你好"), seg("玩家", 3, 10)}},
    };
    for (const auto& c : cases) EXPECT_EQ(stringToTable(c.text), c.segments) << c.text;
}

TEST(TableNum, CountsConsecutiveKeysFromOne) {
    struct Case { json v; size_t n; } cases[] = {
        {{{"1", 0}, {"2", 0}, {"4", 0}}, 2},
        {json::object(), 0},
        {{{"2", 0}, {"3", 0}}, 0},
        {{{"1", nullptr}}, 1},
        // Only keys as a number is written: "01", "+2" and "2 " are not "2".
        {{{"1", 0}, {"01", 0}, {"+2", 0}, {"2 ", 0}}, 1},
        {{{"1", 0}, {"3", 0}, {"2", 0}, {"9999999999999999999", 0}, {"184467440737095516170", 0}}, 3},
        {json::array({1, 2, 3}), 3},
        {json("1"), 0},
        {json(nullptr), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonTool::table_num(c.v), c.n) << c.v.dump();
}

TEST(StringSplit, KeepsEmptyPieces) {
    using V = std::vector<std::string>;
    struct Case { const char* text; char sep; V pieces; } cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a,b,", ',', {"a", "b", ""}},
        {",a", ',', {"", "a"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"abc", ',', {"abc"}},
        {"", ',', {""}},
        {"1_2_3", '_', {"1", "2", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonTool::string_split(c.text, c.sep), c.pieces) << c.text;
}

TEST(SecondTotime, SplitsDaysOnlyPastTwentyFourHours) {
    struct Case { long long s; const char* text; long long days; } cases[] = {
        {0, "00:00:00", 0},
        {3725, "01:02:05", 0},
        {59, "00:00:59", 0},
        {86400, "24:00:00", 0},
        {90000, "01:00:00", 1},
        {90061, "01:01:01", 1},
        {2 * 86400, "00:00:00", 2},
        {-5, "00:00:00", 0},
    };
    for (const auto& c : cases) {
        auto [text, days] = CommonTool::secondTotime(c.s);
        EXPECT_EQ(text, c.text) << c.s;
        EXPECT_EQ(days, c.days) << c.s;
    }
}

TEST(NumToTenThousand, AboveTenThousandGivesWholeTenThousandsAndTheUnit) {
    struct Case { double n; const char* text; } cases[] = {
        {10000, "10000"}, {9999, "9999"}, {25000, "2万"}, {10001, "1万"},
        {1250000, "125万"}, {0, "0"}, {-20000, "-20000"}, {12.5, "12.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonTool::NumToTenThousand(c.n, "万"), c.text) << c.n;
}

TEST(ToColorByString, ReadsCharactersTwelveToSeventeenAsHex) {
    struct Case { const char* text; engine::Color3B color; } cases[] = {
        {"0123456789aff8000", {255, 128, 0}},
        {"0123456789aa0b0c0rest", {160, 176, 192}},
        {"0123456789aFFEEDD", {255, 238, 221}},
        // Too short, or not hex: white, never a read past the end.
        {"", engine::Color3B::white()},
        {"0123456789aff00", engine::Color3B::white()},
        {"0123456789azz0000", engine::Color3B::white()},
        {"0123456789a+f0000", engine::Color3B::white()},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonTool::ToColorByString(c.text), c.color) << c.text;
}

TEST(TableToUrl, JoinsSetFieldsAndEncodesValues) {
    json fields = {{"a", 1}, {"b", "x y"}, {"skip", nullptr}, {"c", 2.5}};
    EXPECT_EQ(CommonTool::tableToUrl("http://h/index.php?", "", fields),
              "http://h/index.php?a=1&b=x%20y&c=2.5&");
    EXPECT_EQ(CommonTool::tableToUrl("base?", "m=go&", json::object()), "base?m=go&");
    EXPECT_EQ(CommonTool::tableToUrl("base?", "", json(nullptr)), "base?");
}

TEST(TableToUrl, TypedTextCannotAddOrOverrideAField) {
    json fields = {{"name", "bob&token=evil=1#x"}, {"mac", "00:00:00:00:00:00"}};
    std::string url = CommonTool::tableToUrl("u?", "", fields);
    EXPECT_EQ(url, "u?mac=00%3A00%3A00%3A00%3A00%3A00&name=bob%26token%3Devil%3D1%23x&");
    EXPECT_EQ(CommonTool::urlEncode("中"), "%E4%B8%AD");
}

TEST(AddToChatMeg, KeepsThirtyDroppingTheOldest) {
    json buffer = json::array();
    for (int i = 0; i < 29; ++i) CommonTool::addToChatMeg(buffer, i);
    EXPECT_EQ(buffer.size(), 29u);
    CommonTool::addToChatMeg(buffer, 29);
    ASSERT_EQ(buffer.size(), 30u);
    EXPECT_EQ(buffer.front(), 0);
    CommonTool::addToChatMeg(buffer, 30);
    ASSERT_EQ(buffer.size(), 30u);
    EXPECT_EQ(buffer.front(), 1);
    EXPECT_EQ(buffer.back(), 30);

    // A buffer that was never filled starts as a list; a wrong one is left alone.
    json none;
    CommonTool::addToChatMeg(none, "m");
    EXPECT_EQ(none, json::array({"m"}));
    json wrong = {{"a", 1}};
    CommonTool::addToChatMeg(wrong, "m");
    EXPECT_EQ(wrong, (json{{"a", 1}}));
}

TEST(HitTests, EdgesAreOutside) {
    auto node = engine::Node::create();
    node->setPosition(100, 50);
    node->setContentSize({40, 20});
    struct Case { float x, y; bool in; } nodeCases[] = {
        {100, 50, true}, {119.9f, 59.9f, true}, {120, 50, false}, {80, 50, false},
        {100, 60, false}, {100, 40, false}, {0, 0, false},
    };
    for (const auto& c : nodeCases)
        EXPECT_EQ(CommonTool::containPointBuyNode(c.x, c.y, *node), c.in) << c.x << "," << c.y;

    struct SizeCase { float x, y; bool in; } sizeCases[] = {
        {100, 50, true}, {109.9f, 50, true}, {110, 50, false}, {100, 60, false}, {90.1f, 40.1f, true},
    };
    for (const auto& c : sizeCases)
        EXPECT_EQ(CommonTool::containPointBuySize(c.x, c.y, 100, 50, {40, 40}), c.in)
            << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(CommonTool::distance({0, 0}, {3, 4}), 5);
}

TEST(CreateRoleNmae, StaysWithinFifteenBytesAndVariesWithinOneSecond) {
    RoleNameLists lists;
    // Three-byte characters: a given name of up to 3 characters and a family name of up to 2
    // fit; the long ones never do.
    lists.man_name_first = {"长长长长长长", "云", "飞羽", "子龙"};
    lists.man_name_last = {"赵", "诸葛", "长长长长长长"};
    lists.woman_name_first = {"小乔", "貂蝉", "甄", "婉儿", "文姬"};
    lists.woman_name_last = {"乔", "孙", "蔡", "黄", "甄", "王"};
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        std::string name = CommonTool::createRoleNmae(true, lists);
        ASSERT_FALSE(name.empty());
        EXPECT_LE(name.size(), CommonTool::kRoleNameMaxBytes) << name;
        seen.insert(name);
        std::string woman = CommonTool::createRoleNmae(false, lists);
        EXPECT_LE(woman.size(), CommonTool::kRoleNameMaxBytes) << woman;
    }
    // Drawn back to back, as a player taps the dice: the names are not all one.
    EXPECT_GT(seen.size(), 1u);
}

TEST(CreateRoleNmae, GivesUpWhenNothingFits) {
    RoleNameLists lists;
    lists.man_name_first = {"长长长长长长"};
    lists.man_name_last = {"长长长长长长"};
    EXPECT_EQ(CommonTool::createRoleNmae(true, lists), "");
    EXPECT_EQ(CommonTool::createRoleNmae(false, lists), "");
}

}  // namespace
