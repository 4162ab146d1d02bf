// The tolerant readers against the shapes replies really arrive in.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tool/JsonRead.h"

namespace {

// Runs the tolerant JSON readers over tables of values and texts, first single numbers, strings
// and booleans, then members and paths, then lists, and last the decoding of whole texts. Input
// that does not fit gives the caller's default, the shared null or an empty list instead of an
// exception. Decoding is compared with the JSON library's own parser through expectAsTheLibrary,
// which uses sameValue so that a differing number type counts as a difference. The nesting limit
// has a test of its own, outside that comparison.
struct NumCase {
    const char* name;
    json value;
    // The rows use -1, which none of their values converts to, so -1 in a result column means that
    // the default was taken.
    double def;
    double num;
    // Kept apart from num because the two readers can differ: 2.75 gives 2 here, and 1e30 is a
    // valid double but gives the default as an integer.
    long long integer;
};

class NumberReading : public ::testing::TestWithParam<NumCase> {};

TEST_P(NumberReading, ReadsNumbersAndNumericTextAndFallsBackOtherwise) {
    const NumCase& c = GetParam();
    EXPECT_DOUBLE_EQ(jsonToNum(c.value, c.def), c.num);
    EXPECT_EQ(jsonToInt(c.value, static_cast<long long>(c.def)), c.integer);
}

// Text counts only if all of it is a number, apart from blanks around it: "12abc" gives the
// default and not 12. "1e400" is past the range of a double and is refused, as are "nan" and
// "inf", so no non-finite value gets in through text.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberReading,
    ::testing::Values(
        NumCase{"int", 12, -1, 12, 12},
        NumCase{"negative", -7, -1, -7, -7},
        NumCase{"float", 2.75, -1, 2.75, 2},
        NumCase{"negativeFloatTruncatesTowardZero", -2.75, -1, -2.75, -2},
        NumCase{"text", "120", -1, 120, 120},
        NumCase{"textWithBlanks", " 42 ", -1, 42, 42},
        NumCase{"textFloat", "3.5", -1, 3.5, 3},
        NumCase{"textPlus", "+8", -1, 8, 8},
        NumCase{"textExponent", "1e3", -1, 1000, 1000},
        NumCase{"textTrailingJunk", "12abc", -1, -1, -1},
        NumCase{"emptyText", "", -1, -1, -1},
        NumCase{"textNan", "nan", -1, -1, -1},
        NumCase{"textInf", "inf", -1, -1, -1},
        NumCase{"textHuge", "1e400", -1, -1, -1},
        NumCase{"trueIsOne", true, -1, 1, 1},
        NumCase{"falseIsZero", false, -1, 0, 0},
        NumCase{"null", nullptr, -1, -1, -1},
        NumCase{"array", json::array({1}), -1, -1, -1},
        NumCase{"object", json::object({{"a", 1}}), -1, -1, -1},
        NumCase{"tooBigForInteger", 1e30, -1, 1e30, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
// double would return ...992.
TEST(NumberReading, LongIdsInTextStayExact) {
    // A double would round this; ids are compared exactly.
    EXPECT_EQ(jsonToInt(json("9007199254740993")), 9007199254740993LL);
    // The largest unsigned value does not fit a signed 64-bit integer. The default here is -5
    // because a plain cast would wrap to -1, which could pass for a default of -1.
    EXPECT_EQ(jsonToInt(json(std::numeric_limits<uint64_t>::max()), -5), -5);
    // A NaN held as a JSON number is refused just like the text "nan".
    EXPECT_EQ(jsonToNum(json(std::numeric_limits<double>::quiet_NaN()), 4), 4);
}

TEST(TextReading, NumbersPrintWithoutDecimalPartWhenWhole) {
    struct Case { json value; const char* text; } cases[] = {
        {12, "12"}, {12.0, "12"}, {-3.0, "-3"}, {2.5, "2.5"}, {0.1, "0.1"},
        {1e15, "1000000000000000"}, {-0.0, "0"}, {"abc", "abc"}, {"", ""},
        {true, "true"}, {false, "false"},
    };
    // Whole doubles print all their digits without an exponent, so 1e15 becomes 1 and fifteen
    // zeros, and negative zero loses its sign.
    for (const auto& c : cases) EXPECT_EQ(jsonToStr(c.value, "def"), c.text) << c.value.dump();
    EXPECT_EQ(jsonToStr(json(nullptr), "def"), "def");
    EXPECT_EQ(jsonToStr(json::array(), "def"), "def");
    EXPECT_EQ(jsonToStr(json::object(), "def"), "def");
    // Infinity has no digits to print, so it comes out as zero.
    EXPECT_EQ(numText(std::numeric_limits<double>::infinity()), "0");
}

TEST(BoolReading, AcceptsBoolsNumbersAndTheirTexts) {
    // For values that can be read, the default is the opposite of the expected result, so a reader
    // that merely returned its default would fail. "yes" is not understood and appears with both
    // defaults to show that each is passed through.
    struct Case { json value; bool def; bool expect; } cases[] = {
        {true, false, true},   {false, true, false}, {1, false, true},     {0, true, false},
        {2.5, false, true},    {"1", false, true},   {"0", true, false},   {"true", false, true},
        {"false", true, false}, {"yes", true, true}, {"yes", false, false}, {nullptr, true, true},
        {json::array(), true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonToBool(c.value, c.def), c.expect) << c.value.dump();
}

TEST(MemberAccess, MissingKeysAndNonObjectsGiveTheSharedNull) {
    // Nested pairs that start with a string become objects, while {1, 2} becomes an array. The
    // numbers are partly text and the name is a number, to mix the types a reader must accept.
    json reply = {{"status", "1"}, {"info", {{"gold", "300"}, {"name", 77}}}, {"list", {1, 2}}};
    EXPECT_EQ(jsonInt(reply, "status"), 1);
    EXPECT_EQ(jsonInt(jsonGet(reply, "info"), "gold"), 300);
    EXPECT_EQ(jsonStr(jsonGet(reply, "info"), "name"), "77");
    EXPECT_EQ(jsonToInt(jsonPath(reply, {"info", "gold"})), 300);
    // Deep paths through missing or wrongly typed members.
    EXPECT_TRUE(jsonPath(reply, {"info", "gold", "x", "y"}).is_null());
    EXPECT_TRUE(jsonPath(reply, {"nope", "x"}).is_null());
    // Addresses are compared, not values: a miss refers to one long-lived null, so the returned
    // reference stays valid even when the value asked was a temporary, as in the next checks.
    EXPECT_EQ(&jsonGet(reply, "nope"), &jsonNull());
    EXPECT_EQ(&jsonGet(json(5), "a"), &jsonNull());
    EXPECT_EQ(&jsonGet(json("text"), "a"), &jsonNull());
    // An index into an object is a miss, although the object has members.
    EXPECT_EQ(&jsonGet(reply, size_t{0}), &jsonNull());
    EXPECT_EQ(jsonToInt(jsonGet(jsonGet(reply, "list"), 1)), 2);
    // The list has two elements, so index 2 is the first one past the end.
    EXPECT_EQ(&jsonGet(jsonGet(reply, "list"), 2), &jsonNull());
    EXPECT_EQ(jsonStr(reply, "missing", "none"), "none");
    EXPECT_EQ(jsonNum(json::array(), "x", 9), 9);
    EXPECT_TRUE(jsonHas(reply, "info"));
    // A key is not turned into an index: "0" does not find the first element of an array.
    EXPECT_FALSE(jsonHas(json::array({1}), "0"));
    EXPECT_TRUE(jsonNull().is_null());
}

std::vector<long long> ints(const json& v) {
    std::vector<long long> out;
    // Keeps the order in which jsonList hands out the elements, so the callers check order as well
    // as content.
    for (const json& e : jsonList(v)) out.push_back(jsonToInt(e));
    return out;
}

TEST(ListReading, ArraysAndObjectsKeyedByNumbers) {
    using V = std::vector<long long>;
    EXPECT_EQ(ints(json::array({3, "4", 5})), (V{3, 4, 5}));
    // Keyed lists are ordered by number, not by key text ("10" sorts after "9").
    json keyed = {{"10", 10}, {"2", 2}, {"1", 1}, {"9", 9}};
    // In the object itself the keys are sorted as text, 1, 10, 2, 9, so the list has to sort them
    // again by value.
    EXPECT_EQ(ints(keyed), (V{1, 2, 9, 10}));
    // Gaps close up; non-numeric keys are not elements.
    json gaps = {{"1", 1}, {"4", 4}, {"7", 7}, {"count", 3}, {"-1", -1}, {"1.5", 0}};
    EXPECT_EQ(ints(gaps), (V{1, 4, 7}));
    // The size counts elements, not members: three of the six keys qualify, and "count", "-1" and
    // "1.5" do not.
    EXPECT_EQ(jsonListSize(gaps), 3u);
    // Zero, an over-long key and an empty object.
    EXPECT_EQ(ints(json{{"0", 0}, {"1", 1}}), (V{0, 1}));
    // Twenty-two digits do not fit a 64-bit integer, so the key is left out instead of being
    // wrapped to some other position.
    EXPECT_EQ(ints(json{{"1234567890123456789012", 5}}), V{});
    EXPECT_EQ(ints(json::object()), V{});
    // Single values are not wrapped into a list of one, and text is not split at its commas.
    for (const json& wrong : {json(nullptr), json(3), json("1,2"), json(true)}) {
        EXPECT_TRUE(jsonList(wrong).empty()) << wrong.dump();
        EXPECT_EQ(jsonListSize(wrong), 0u);
    }
}

TEST(ListReading, MutableElementsChangeTheReplyInPlace) {
    json reply = {{"heros", {{"2", {{"lv", 1}}}, {"1", {{"lv", 1}}}}}};
    // The list must refer to the elements inside the reply; if it held copies, the writes here
    // would be lost and the next checks would still see 1.
    for (json& hero : jsonList(reply["heros"])) hero["lv"] = 5;
    EXPECT_EQ(reply["heros"]["1"]["lv"], 5);
    EXPECT_EQ(reply["heros"]["2"]["lv"], 5);
    EXPECT_EQ(jsonList(reply, "heros").size(), 2u);
    EXPECT_TRUE(jsonList(reply, "nope").empty());
}

TEST(Decoding, RepliesNestedPastTheLimitAreRefusedOthersDecodeAsParsed) {
    // Gives depth opening brackets and as many closing ones, for example "[[]]" for 2.
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Case {
        std::string text;
        bool decodes;
    };
    // The limit itself still decodes and one level more does not. The last text goes far deeper,
    // inside an object, and must be refused in the ordinary way rather than exhaust the stack.
    const Case cases[] = {
        {R"({"status": 1, "list": [{"id": "7"}], "n": null})", true},
        {"null", true},
        {"[1, 2", false},
        {"", false},
        {nested(kMaxJsonDepth), true},
        {nested(kMaxJsonDepth + 1), false},
        {R"({"a":)" + nested(200000) + "}", false},
    };
    for (const Case& c : cases) {
        const json v = jsonDecode(c.text);
        // Only the start of the text is printed, as the deepest one has more than 400000
        // characters.
        EXPECT_EQ(!v.is_discarded(), c.decodes) << c.text.substr(0, 40);
        if (c.decodes) {
            // Reached only for texts that decode, since this form of parse throws on an error.
            EXPECT_EQ(v, json::parse(c.text)) << c.text.substr(0, 40);
        }
    }
}

// Equal and of the same types all the way down (an unsigned 5 equals an integer 5 under ==).
bool sameValue(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // Equal sizes are needed before the loop, which tests only the end of a and would
        // otherwise run past the end of b.
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameValue(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    // NaN is unequal to itself, so two NaN results need a check of their own to count as the same.
    if (a.is_number_float()) return std::isnan(a.get<double>()) ? std::isnan(b.get<double>()) : a == b;
    return a == b;
}

// jsonDecode takes the texts the library's parser takes, into the same values.
void expectAsTheLibrary(const std::string& text) {
    const json mine = jsonDecode(text);
    // Without exceptions the library returns a discarded value on an error, the same signal
    // jsonDecode gives, so the two can be compared directly.
    const json theirs = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Stops this helper when only one side accepted the text, as there are then no two values to
    // compare.
    ASSERT_EQ(mine.is_discarded(), theirs.is_discarded()) << '"' << text << '"';
    if (!mine.is_discarded()) {
        EXPECT_TRUE(sameValue(mine, theirs)) << '"' << text << "\" gave " << mine.dump() << ", not " << theirs.dump();
    }
}

TEST(Decoding, TakesWhatTheLibraryTakesIntoTheSameValues) {
    // The long numbers sit on both sides of a type change: 18446744073709551615 is the largest
    // unsigned 64-bit value and the next one becomes a double, as does the one below
    // -9223372036854775808. Texts with a zero byte are given with their length, because a string
    // built from the literal alone would end at that byte.
    const std::string cases[] = {
        // numbers: signs, zeros, fractions, exponents, the edges of the whole-number types
        "0", "-0", "7", "-7", "01", "-01", "1.", ".5", "+1", "-", "1.5", "-0.0", "1e5", "1E+5", "2e-3", "1e", "1e+",
        "0.1e1", "1.5.3", "123456789012345678", "1234567890123456789", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "1e999", "-1e999", "12345678901234567890123", "4.2x",
        // literals and blanks
        "true", "false", "null", "tru", "nulll", "True", " \t\r\n null \n", "\f1", "", " ", "[1] x",
        // strings: escapes, surrogates, control characters, UTF-8 well formed or not
        R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u4e2d")", R"("\uD83D\uDE00")", R"("\uD83D")",
        R"("\uDE00")", R"("\uD83Dx")", R"("\uD83D\u0041")", R"("\u12")", R"("\u12G4")", R"("\x")", R"("\u0000")",
        "\"tab\there\"", "\"\x7f\"", "\"\xc3\xa9\"", "\"\xe4\xb8\xad\"", "\"\xf0\x9f\x98\x80\"", "\"\xc0\x80\"",
        "\"\xc2\"", "\"\xe0\x80\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\x80\"",
        "\"unterminated", "\"a\nb\"",
        // containers
        "[]", "{}", "[1,2,3]", "[1,]", "[,1]", "[1 2]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":1,\"a\":2}",
        "{\"b\":[{\"c\":null}],\"a\":{}}", "[[[]]]", "[", "{", "]", "{\"a\":}", "[1]]", "{\"a\":1}}",
        // a byte order mark, whole or cut; a zero byte ends the text outside a string
        "\xEF\xBB\xBF[1]", "\xEF\xBB[1]", " \xEF\xBB\xBF[1]", std::string("[1]\0junk", 8), std::string("[1\0]", 4),
        std::string("\"a\0\"", 4), std::string("5\0", 2),
    };
    for (const std::string& text : cases) expectAsTheLibrary(text);
}

// Texts cut and changed at random out of a reply: whatever they have become, the two agree.
TEST(Decoding, AgreesWithTheLibraryOnMangledReplies) {
    // A well-formed start text with escapes, raw UTF-8, exponents, nested containers and the
    // extreme whole numbers, so that a single edit can hit any of these.
    const std::string reply =
        R"({"status":1,"info":{"win":2,"battle_type":"map_action","n":-12.5e3,"u":"\u8d75\u4e91 赵云"},)"
        R"("battle":{"process":[{"attackor":"3","hurt":[{"pos":4,"blood":-350,"power":null}],"hit":true}]},)"
        R"("list":[0,1e2,18446744073709551615,-9223372036854775808,false,"\"x\\"]})";
    // One byte is picked at a time, so the accented letter contributes half a UTF-8 sequence; 0xff
    // cannot occur in UTF-8 and 0x01 is a control character.
    const std::string alphabet = "{}[]:,\"\\u0123456789eE.+-tfnrl aé\xff\x01";
    // A fixed seed gives the same 4000 texts in each run, so a mismatch can be repeated. The
    // unsigned arithmetic wraps by definition.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 4000; ++round) {
        std::string text = reply;
        for (int edits = next() % 4 + 1; edits > 0; --edits) {
            // One past the last byte is allowed so that an insertion can append; erasing and
            // replacing skip that position. It also keeps the divisor above zero when the text has
            // become empty.
            const size_t at = next() % (text.size() + 1);
            switch (next() % 3) {
                case 0: text.insert(at, 1, alphabet[next() % alphabet.size()]); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = alphabet[next() % alphabet.size()]; break;
            }
        }
        // Some texts are also cut short, at any length from nothing to the whole.
        if (next() % 8 == 0) text.resize(next() % (text.size() + 1));
        expectAsTheLibrary(text);
    }
}

}  // namespace
