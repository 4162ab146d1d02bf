// Chat records and lines as functions: markup through the chat window's line, the HUD ticker's
// reading, the horn split, the tabs, and the filing of poll and send replies.
#include <gtest/gtest.h>

#include "commonData/MegColor.h"
#include "commonData/StringTable.h"
#include "common/ProcessGuard.h"
#include "tool/ChatLine.h"

namespace {

using chat::ChatAction;
using engine::Color3B;

// Turns chat text into coloured runs, tabs, horn parts and stored records with no window open, and
// compares them with tables of expected values. The markup, prefix and ticker tests build a record
// with record(), pass it with the fixed texts() to windowLine or tickerLine, and give the result
// to expectRuns, which reduces each run's tap to a word through what(). The filing tests each fill
// a GameData of their own, so no buffer or queue carries over. The last test alone reads the text
// table and writes the shared gameData.
constexpr Color3B W{255, 255, 255}, C{246, 242, 194}, G{47, 218, 7}, Y{255, 255, 0}, B{0, 255, 0},
    P{198, 13, 122}, O{255, 128, 0}, N{255, 184, 39};

// Element i of megType belongs to kind i but is written i + 1, so kind 0 shows "[1]" and kind 6
// shows "[7]". A record with the nickname "me" counts as the player's own line. YOU and JOIN occur
// in no test message, so a run that shows them can only come from a replacement.
chat::ChatTexts texts() {
    chat::ChatTexts t;
    for (size_t i = 0; i < 12; ++i) t.megType[i] = "[" + std::to_string(i + 1) + "]";
    // Indexed by kind, like megType. Kinds 3 to 5 and 8 to 11 share one colour, so a mix-up among
    // them shows only in the prefix text.
    t.megColor = {Color3B{12, 255, 202}, P, P, Color3B{242, 106, 40}, Color3B{242, 106, 40}, Color3B{242, 106, 40},
                  N, Y, Color3B{242, 106, 40}, Color3B{242, 106, 40}, Color3B{242, 106, 40}, Color3B{242, 106, 40}};
    t.say = ":";
    t.you = "YOU";
    t.intoTeam = "JOIN";
    t.ownName = "me";
    return t;
}

// What a run does, in one word and its request fields.
std::string what(const chat::ChatRun& r) {
    switch (r.action) {
        // dump() keeps the JSON type visible: the number 88 gives 88, the text "88" would keep its
        // quotes, and a floating-point 88 would give 88.0. An expected "menu 阿九 88" therefore also
        // demands a whole number.
        case ChatAction::player_menu: return "menu " + r.name + " " + r.uid.dump();
        case ChatAction::look_combat: return "look " + std::to_string(r.id);
        case ChatAction::replay:
            // A replay run must carry its link, since the controller and method are read through
            // it.
            return std::string("replay ") + r.link->controller + "/" + r.link->method + " " + std::to_string(r.id);
        case ChatAction::into_team:
            return "team " + std::to_string(r.team[0]) + "|" + std::to_string(r.team[1]) + "|" + std::to_string(r.team[2]);
        // A run can take the tap and still lead nowhere, for example a label whose id is too large
        // to be exact. "tap" keeps that case apart from plain text, which gives an empty word.
        case ChatAction::none: return r.tappable ? "tap" : "";
    }
    // Reached only by a value outside the cases above. No table expects "?", so such a run fails
    // its comparison.
    return "?";
}

// The tables fill this by position: text, colour, then the word from what(). Changing the field
// order changes the meaning of every row.
struct Want {
    std::string text;
    Color3B color;
    std::string what;
};

// The type is JSON so that a case can pass a number, a text, true or null as the kind. The uid is
// fixed at 88, which is where "menu 阿九 88" in the tables comes from. The result is dereferenced at
// once, so pass only values that readChatRecord accepts as a record.
chat::ChatRecord record(json type, std::string message, std::string nickname = "阿九") {
    return *chat::readChatRecord({{"type", type}, {"nickname", nickname}, {"uid", 88}, {"message", message}});
}

void expectRuns(const std::vector<chat::ChatRun>& runs, const std::vector<Want>& want) {
    // Must come before the loop, which indexes runs by the length of want. A failed ASSERT leaves
    // only this helper, so the calling test goes on with its next case.
    ASSERT_EQ(runs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, want[i].text);
        EXPECT_EQ(runs[i].color, want[i].color);
        EXPECT_EQ(what(runs[i]), want[i].what);
    }
}

// A tag: bytes 12 to 17 hold ff8000; cut to 16, 17, 18 or 19 bytes.
const std::string kTag17 = "color=#0000ff8000";

TEST(ChatWindowLine, MarkupCases) {
    struct Case {
        const char* name;
        long long type;  // 3: a server line, prefix only; 1: a private line
        std::string message;
        std::vector<Want> segments;
    };
    // In "{1,name,123}" the kind stands before the first comma and the id is the digits right
    // before the closing brace, so "{5,+100}" leaves only "+" as its label. The tag's ff8000 reads
    // as 255, 128, 0, which is O. In the case of a character across the tag's end, 16 bytes plus
    // the 3 of "中" make 19: byte 17 is no hex digit, so the colour stays W, and the character is
    // kept whole although the text would start at its last byte.
    const Case cases[] = {
        {"player link", 3, "{1,name,123}", {{"name", C, "menu name 123"}}},
        {"links and plain runs", 3, "{1,A,1}:{2,B,77} won",
         {{"A", C, "menu A 1"}, {":", W, ""}, {"B", G, "look 77"}, {" won", W, ""}}},
        {"digits before the brace are the id", 3, "{5,+100}", {{"+", Y, "tap"}}},
        {"kind without id", 3, "{5,level 12,}", {{"level 12", Y, ""}}},
        {"id without kind", 3, "{abc,123}", {{"abc", W, "tap"}}},
        {"id without kind, private line", 1, "{abc,123}", {{"abc", P, "tap"}}},
        {"commas removed", 3, "a,b,,c", {{"abc", W, ""}}},
        {"no empty final run", 3, "x{1,y,2}", {{"x", W, ""}, {"y", C, "menu y 2"}}},
        {"empty text", 3, "", {}},
        {"unclosed kind loses what is before it", 3, "ab{12,cd", {{"cd", B, ""}}},
        {"lone closing brace", 3, "a}b", {{"ab", W, ""}}},
        {"leading zeros", 3, "{01,n,007}", {{"n", C, "menu n 7"}}},
        {"stage replay", 3, "{3,s,5}", {{"s", G, "replay map/report_detail 5"}}},
        {"tower replay", 3, "{4,t,6}", {{"t", G, "replay tower/get_report_info 6"}}},
        {"island replay", 3, "{11,i,7}", {{"i", G, "replay island/get_report_info 7"}}},
        {"yellow tag", 3, "{9,y,1}", {{"y", Y, "tap"}}},
        {"green text", 3, "{12,g}", {{"g", B, ""}}},
        {"kind without a colour", 3, "{7,x,5}", {{"x", W, "tap"}}},
        {"private line: a kind keeps its colour", 1, "{12,go}{0,k}", {{"go", B, ""}, {"k", W, ""}}},
        {"private line: plain runs in the private colour", 1, "hi", {{"hi", P, ""}}},
        // Ids are used only when exact (up to 2^53 - 1); otherwise the label stays, the tap does nothing.
        {"largest exact id", 3, "{1,n,9007199254740991}", {{"n", C, "menu n 9007199254740991"}}},
        {"2^53 is not exact", 3, "{1,n,9007199254740992}", {{"n", C, "tap"}}},
        {"twenty digits", 3, "{2,r,12345678901234567890}", {{"r", G, "tap"}}},
        {"four hundred digits", 3, "{4,t," + std::string(400, '9') + "}", {{"t", G, "tap"}}},
        // Colour tags: "color" and at least 17 bytes; bytes 12 to 17 the colour, the text from byte 19.
        {"tag of 16 bytes is text", 3, kTag17.substr(0, 16), {{kTag17.substr(0, 16), W, ""}}},
        {"tag of 17 bytes", 3, kTag17, {{"", O, ""}}},
        {"tag of 18 bytes", 3, kTag17 + ">", {{"", O, ""}}},
        {"tag of 19 bytes", 3, kTag17 + ">x", {{"x", O, ""}}},
        {"tag in a group", 3, "{" + kTag17 + ">,hello}", {{"hello", O, ""}}},
        {"tag with non-hex bytes", 3, "color=#0000zz8000>x", {{"x", W, ""}}},
        {"tag in upper case", 3, "color=#0000FF8000>x", {{"x", O, ""}}},
        {"character across the tag's end", 3, kTag17.substr(0, 16) + "中", {{"中", W, ""}}},
        {"tag in a private line", 1, kTag17 + ">x", {{"x", P, ""}}},
        {"kind colour before the tag's", 3, "{2," + kTag17 + ">x,5}", {{"x", G, "look 5"}}},
        {"tag colour on a kind without one", 3, "{7," + kTag17 + ">x}", {{"x", O, ""}}},
        // Team invitations: an id and "into_team"; three whole numbers between "<" and ">".
        {"invitation", 3, "{2,into_team<1001|42|1>,9}", {{"JOIN", G, "team 1001|42|1"}}},
        {"invitation of a kind without colour", 3, "{6,into_team<1|2|0>,9}", {{"JOIN", W, "team 1|2|0"}}},
        {"invitation without kind", 3, "{into_team<1|2|0>,9}", {{"JOIN", W, "team 1|2|0"}}},
        {"invitation without id is text", 3, "{2,into_team<1|2|0>}", {{"into_team<1|2|0>", G, ""}}},
        {"invitation without <", 3, "{2,into_team 1|2|0>,9}", {{"JOIN", G, "tap"}}},
        {"invitation without >", 3, "{2,into_team<1|2|0,9}", {{"JOIN", G, "tap"}}},
        {"invitation with > first", 3, "{2,into_team>1|2|0<,9}", {{"JOIN", G, "tap"}}},
        {"invitation with one bar", 3, "{2,into_team<1|2>,9}", {{"JOIN", G, "tap"}}},
        {"invitation with four parts", 3, "{2,into_team<1|2|0|4>,9}", {{"JOIN", G, "tap"}}},
        {"invitation with an empty part", 3, "{2,into_team<1||0>,9}", {{"JOIN", G, "tap"}}},
        {"invitation with a word", 3, "{2,into_team<a|2|0>,9}", {{"JOIN", G, "tap"}}},
        {"invitation with a sign", 3, "{2,into_team<-1|2|0>,9}", {{"JOIN", G, "tap"}}},
        {"invitation with a blank", 3, "{2,into_team< 1|2|0>,9}", {{"JOIN", G, "tap"}}},
        {"invitation past 2^53", 3, "{2,into_team<1|9007199254740992|0>,9}", {{"JOIN", G, "tap"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = chat::windowLine(record(c.type, c.message), texts());
        // A private line opens with three runs, prefix, nickname and colon; a server line opens
        // with its prefix alone. A case of another type would need its own count here.
        const size_t head = c.type == 1 ? 3 : 1;
        // Guards the iterator arithmetic below, which would pass the end if fewer than head runs
        // came back. Unlike a failure inside expectRuns, one here ends the whole test.
        ASSERT_EQ(runs.size(), head + c.segments.size());
        // Only the message's runs are compared; the opening runs are checked in PrefixAndSpeaker.
        expectRuns(std::vector<chat::ChatRun>(runs.begin() + static_cast<long>(head), runs.end()), c.segments);
    }
}

TEST(ChatWindowLine, PrefixAndSpeaker) {
    struct Case {
        const char* name;
        json type;
        std::string nickname;
        std::vector<Want> runs;
    };
    const Color3B world{12, 255, 202}, server{242, 106, 40};
    // The speaker is named for kinds 0, 1 and 6, and "6" as text counts as 6. The player's own
    // name becomes YOU and loses its menu. Kind 101 borrows the prefix and colour of kind 1 but
    // names no speaker. A kind that is unknown or no whole number drops the prefix and speaker,
    // yet the message is still shown, in white.
    const Case cases[] = {
        {"world", 0, "阿九", {{"[1]", world, ""}, {"阿九", C, "menu 阿九 88"}, {":", W, ""}, {"x", W, ""}}},
        {"own world line", 0, "me", {{"[1]", world, ""}, {"YOU", C, ""}, {":", W, ""}, {"x", W, ""}}},
        {"private", 1, "阿九", {{"[2]", P, ""}, {"阿九", C, "menu 阿九 88"}, {":", W, ""}, {"x", P, ""}}},
        {"nation as text", "6", "阿九", {{"[7]", N, ""}, {"阿九", C, "menu 阿九 88"}, {":", W, ""}, {"x", W, ""}}},
        {"server line", 7, "阿九", {{"[8]", Y, ""}, {"x", W, ""}}},
        {"last kind", 11, "阿九", {{"[12]", server, ""}, {"x", W, ""}}},
        {"own private echo", 101, "", {{"[2]", P, ""}, {"x", P, ""}}},
        {"unknown kind", 42, "阿九", {{"x", W, ""}}},
        {"negative kind", -1, "阿九", {{"x", W, ""}}},
        {"kind as a word", "abc", "阿九", {{"x", W, ""}}},
        {"kind with a fraction", 1.5, "阿九", {{"x", W, ""}}},
        {"kind as true", true, "阿九", {{"x", W, ""}}},
        {"no kind", nullptr, "阿九", {{"x", W, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRuns(chat::windowLine(record(c.type, "x", c.nickname), texts()), c.runs);
    }
}

TEST(ChatTickerLine, CompactReading) {
    const std::string message = "{1,a,1}{2,b,2}{9,c}{3,d,4}{4,e}{5,f}{11,g}{12,h}{7,i}j{2,into_team<1|2|0>,9}" + kTag17 + ">k";
    // Only kinds 1, 2 and 9 bring a colour here; "d" of kind 3 and "h" of kind 12 are white,
    // though the window colours both. Tags and invitations are not interpreted: the invitation
    // stays as written, green from its kind 2, and the tag is shown as text.
    const std::vector<Want> segments = {{"a", C, ""}, {"b", G, ""}, {"c", Y, ""}, {"d", W, ""}, {"e", W, ""},
                                       {"f", W, ""}, {"g", W, ""}, {"h", W, ""}, {"i", W, ""}, {"j", W, ""},
                                       {"into_team<1|2|0>", G, ""}, {kTag17 + ">k", W, ""}};
    struct Case {
        json type;
        std::string nickname;
        std::vector<Want> head;
    };
    // Differs from the window in two ways: the player's own name stays "me" instead of YOU, and
    // the colon takes the name's colour instead of white.
    const Case cases[] = {
        {0, "阿九", {{"[1]", {12, 255, 202}, ""}, {"阿九", C, ""}, {":", C, ""}}},
        {0, "me", {{"[1]", {12, 255, 202}, ""}, {"me", C, ""}, {":", C, ""}}},
        {1, "阿九", {{"[2]", P, ""}, {"阿九", C, ""}, {":", C, ""}}},
        {6, "阿九", {{"[7]", N, ""}, {"阿九", C, ""}, {":", C, ""}}},
        {3, "阿九", {{"[4]", {242, 106, 40}, ""}}},
        {101, "", {{"[2]", P, ""}}},
        {42, "阿九", {}},
        {"x", "阿九", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.dump());
        std::vector<Want> want = c.head;
        // The same segments follow each head, so the record's kind must not affect the message.
        // Even the private kind 1 leaves plain text white here.
        want.insert(want.end(), segments.begin(), segments.end());
        const auto runs = chat::tickerLine(record(c.type, message, c.nickname), texts());
        expectRuns(runs, want);
        // The message holds ids and an invitation that would take taps in the window; in the
        // ticker no run may.
        for (const auto& r : runs) EXPECT_FALSE(r.tappable);
    }
}

TEST(ChatTabs, ByKind) {
    struct Case {
        std::optional<long long> type;
        std::vector<int> tabs;
    };
    // Tab 1 lists each kind but 2, the horn, which no tab shows. Kind 101 goes with the private
    // kind 1 into tab 3. Unknown kinds and a missing one, written {}, appear in tab 1 alone.
    const Case cases[] = {
        {0, {1}}, {1, {1, 3}}, {2, {}}, {3, {1, 4}}, {4, {1, 4}}, {5, {1, 4}}, {6, {1, 2}}, {7, {1, 5}},
        {8, {1, 4}}, {9, {1, 4}}, {10, {1, 4}}, {11, {1, 4}}, {101, {1, 3}}, {12, {1}}, {-1, {1}}, {{}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> shown;
        // Runs one step past tabs 1 to 5 on both sides, so a line that shows up in tab 0 or 6
        // fails too.
        for (int t = 0; t <= 6; ++t)
            if (chat::shownInTab(c.type, t)) shown.push_back(t);
        EXPECT_EQ(shown, c.tabs) << (c.type ? *c.type : -999);
    }
}

TEST(HornSplit, ColouredGroupAfterAPlainPrefix) {
    struct Case {
        std::string message, prefix, coloured;
        Color3B color;
    };
    // The split needs "color" somewhere in the message, a closed group, and a comma inside it
    // after at least 17 bytes. "color p{0123456789aff8000,c}" splits because "color" may stand
    // outside the group and bytes 12 to 17 are still ff8000. The first comma ends the tag, so
    // "a,b" keeps its own, and text after the closing brace is dropped. If a condition fails, the
    // whole message stays in prefix, with coloured empty and the colour white.
    const Case cases[] = {
        {"今晚八点国战", "今晚八点国战", "", W},
        {"系统：{" + kTag17 + ">,恭喜玩家}", "系统：", "恭喜玩家", O},
        {"p{" + kTag17 + ">,c}after", "p", "c", O},
        {"p{" + kTag17 + ",c}", "p", "c", O},
        {"p{" + kTag17 + ">,a,b}", "p", "a,b", O},
        {"color p{0123456789aff8000,c}", "color p", "c", O},
        {"p{" + kTag17.substr(0, 16) + ",c}", "p{" + kTag17.substr(0, 16) + ",c}", "", W},
        {"p{" + kTag17 + ">}x,y", "p{" + kTag17 + ">}x,y", "", W},
        {"p{" + kTag17 + ">,c", "p{" + kTag17 + ">,c", "", W},
        {"color only", "color only", "", W},
        {"p{0123456789aff80000,c}", "p{0123456789aff80000,c}", "", W},
        {"", "", "", W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const chat::HornSplit s = chat::hornSplit(c.message);
        EXPECT_EQ(s.prefix, c.prefix);
        EXPECT_EQ(s.coloured, c.coloured);
        EXPECT_EQ(s.color, c.color);
    }
}

// Poll and send replies go through one filing: what each kind does to the buffer and the queue.
TEST(ChatFiling, RepliesFillTheBufferAndTheHornQueue) {
    GameData data;
    const json list = json::parse(R"([
        {"type": 0, "nickname": "阿九", "uid": 7, "message": "{1,A,1} hi"},
        {"type": 1, "nickname": "阿九", "uid": "7", "message": "secret"},
        {"type": 2, "nickname": "朱雀", "message": "{1,not cut,1}"},
        {"type": 3, "message": "{3,s,5}"},
        {"type": "6", "nickname": "阿九", "uid": 7, "message": "nation"},
        {"type": 7, "message": "seven", "extra": 1},
        {"type": 9, "message": "{9,n,1}"},
        {"type": 42, "message": "unknown"},
        {"type": "abc", "message": "word"},
        5, "text", null,
        {"type": 3, "message": 17}
    ])");
    const chat::ChatFiled filed = chat::fileChatList(list, data);
    // Of 13 entries, the number, the text and the null are no records, which leaves 10: one for
    // the horn queue and nine for the buffer.
    EXPECT_EQ(filed.records, 10u);
    EXPECT_EQ(filed.horn, 1u);
    EXPECT_TRUE(data.IS_UPDATA_MEGBOX);
    ASSERT_EQ(data.ALL_CHAT_MEG.size(), 9u);
    // The returned lines have the same form as the stored ones. The two lists match only because
    // the buffer began empty and nine lines do not overflow it.
    EXPECT_EQ(json(filed.lines), data.ALL_CHAT_MEG);

    // The horn's 2 is missing, "6" has become the number 6, and "abc" has become null rather than
    // dropping its record.
    const std::vector<json> types = {0, 1, 3, 6, 7, 9, 42, nullptr, 3};
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(data.ALL_CHAT_MEG[i]["type"], types[i]) << i;
    EXPECT_EQ(data.ALL_CHAT_MEG[0]["message"],
              json::parse(R"([{"str": "A", "num_1": 1.0, "num_2": 1.0}, {"str": " hi"}])"));
    // Unlike the type, a uid sent as text is stored as text.
    EXPECT_EQ(data.ALL_CHAT_MEG[1]["uid"], "7");
    EXPECT_FALSE(data.ALL_CHAT_MEG[5].contains("extra"));
    EXPECT_EQ(data.ALL_CHAT_MEG[8]["message"], json::array());  // a message that is no text

    ASSERT_EQ(data.HORN_MEGS.megs.size(), 1u);
    // A horn message is queued as raw text, the form hornSplit takes, while the buffer holds
    // messages already cut into segments.
    EXPECT_EQ(data.HORN_MEGS.megs[0]["message"], "{1,not cut,1}");
    EXPECT_EQ(data.HORN_MEGS.megs[0]["nickname"], "朱雀");

    // What is stored reads back to the same line.
    const chat::ChatRecord stored = chat::storedChatRecord(data.ALL_CHAT_MEG[0]);
    EXPECT_EQ(chat::windowLine(stored, texts()), chat::windowLine(*chat::readChatRecord(list[0]), texts()));
    EXPECT_EQ(stored.uid, 7);
}

TEST(ChatFiling, ThirtyRecordsAtMostOldestOut) {
    GameData data;
    json list = json::array();
    for (int i = 1; i <= 31; ++i) list.push_back({{"type", 0}, {"message", "line " + std::to_string(i)}});
    chat::fileChatList(list, data);
    ASSERT_EQ(data.ALL_CHAT_MEG.size(), 30u);
    EXPECT_EQ(data.ALL_CHAT_MEG.front()["message"][0]["str"], "line 2");
    EXPECT_EQ(data.ALL_CHAT_MEG.back()["message"][0]["str"], "line 31");

    // A later reply pushes out in turn; horn lines never take a place.
    chat::fileChatList(json::parse(R"({"1": {"type": 2, "message": "h"}, "2": {"type": 3, "message": "late"}})"),
                       data);
    ASSERT_EQ(data.ALL_CHAT_MEG.size(), 30u);
    EXPECT_EQ(data.ALL_CHAT_MEG.front()["message"][0]["str"], "line 3");
    EXPECT_EQ(data.ALL_CHAT_MEG.back()["message"][0]["str"], "late");
    EXPECT_EQ(data.HORN_MEGS.megs.size(), 1u);
}

TEST(ChatFiling, EmptyOrUnreadableListsChangeNothing) {
    // An object counts as a list only with keys such as "1" and "2", so the record under "a" is
    // not read.
    for (const char* list : {"[]", "null", "\"x\"", "7", "{}", "[1, \"a\", null]", "{\"a\": {\"type\": 0}}"}) {
        SCOPED_TRACE(list);
        GameData data;
        const chat::ChatFiled filed = chat::fileChatList(json::parse(list), data);
        EXPECT_EQ(filed.records, 0u);
        EXPECT_FALSE(data.IS_UPDATA_MEGBOX);
        EXPECT_TRUE(data.ALL_CHAT_MEG.empty());
        EXPECT_TRUE(data.HORN_MEGS.megs.empty());
    }
    // Horn lines alone still ask the HUD to redraw.
    GameData data;
    chat::fileChatList(json::parse(R"([{"type": 2, "message": "h"}])"), data);
    EXPECT_TRUE(data.IS_UPDATA_MEGBOX);
    EXPECT_TRUE(data.ALL_CHAT_MEG.empty());
}

TEST(ChatStoredRecord, SegmentsAsTheBufferHoldsThem) {
    // The window's own private echo is stored as segments; its typed text keeps its braces.
    const json echo = json::parse(R"({"type": 101, "message": [
        {"str": "你 ", "num_1": 1}, {"str": "对 "}, {"str": "阿九", "num_1": 1, "num_2": 88},
        {"str": "："}, {"str": "a,{b}"}, 7, {"str": "n", "num_1": true, "num_2": "12"}]})");
    // Segments are not parsed again, so "a,{b}" keeps its comma and braces. The bare 7 is skipped.
    // For "n", true is no kind, but "12" counts as an id, so it takes the private colour and a tap
    // without an action.
    expectRuns(chat::windowLine(chat::storedChatRecord(echo), texts()),
               {{"[2]", P, ""}, {"你 ", C, ""}, {"对 ", P, ""}, {"阿九", C, "menu 阿九 88"}, {"：", P, ""},
                {"a,{b}", P, ""}, {"n", P, "tap"}});
    // Segments keyed "1", "2", ...; a message that is no list has none.
    EXPECT_EQ(chat::storedChatRecord(json::parse(R"({"message": {"1": {"str": "x"}, "2": {"str": "y"}}})")).message.size(),
              2u);
    EXPECT_TRUE(chat::storedChatRecord(json::parse(R"({"message": 5})")).message.empty());
    EXPECT_TRUE(chat::storedChatRecord(json("not a record")).message.empty());
}

TEST(ChatTexts, FromTheTextTableAndThePlayerRecord) {
    ProcessGuard guard;
    // Set before chatTexts() runs, because ownName is taken from this record.
    gameData.HERO_INFO = std::make_shared<json>(json{{"nickname", "主公"}});
    const chat::ChatTexts t = chat::chatTexts();
    EXPECT_EQ(t.megType[0], STRING.text("meg_type", "1"));
    EXPECT_EQ(t.megType[11], STRING.text("meg_type", "12"));
    EXPECT_EQ(t.say, STRING.text("meg_type", "say"));
    EXPECT_EQ(t.you, STRING.text("you"));
    EXPECT_EQ(t.intoTeam, STRING.text("into_team"));
    // The equalities above would also hold if both sides gave the marker; these two checks demand
    // real table text.
    EXPECT_NE(t.you, StringTable::marker("you"));
    EXPECT_NE(t.intoTeam, StringTable::marker("into_team"));
    // MEG_COLOR is read one place higher than megColor: kind 6 takes entry 7.
    EXPECT_EQ(t.megColor[6], MEG_COLOR[7]);
    EXPECT_EQ(t.ownName, "主公");
}

}  // namespace
