// The mailbox's rules as functions: what each tab and folder sends, which notices and letters
// become rows, and the checks before a letter goes.
#include <gtest/gtest.h>

#include "common/ProcessGuard.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "ui/mail/MailRules.h"

namespace {

class MailRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The request builder reads these globals. The two addresses differ so that a case can
        // tell which one a tab uses, and the server id must turn up in game-master requests as the
        // string "7".
        APP_DATA.T2_URL = "http://game/index.php?";
        APP_DATA.GM_URL = "http://gm/index.php?";
        gameData.ServerID = "7";
    }
    ProcessGuard guard;
};

TEST_F(MailRules, EachTabAsksItsOwnFolder) {
    struct Case {
        int tab;
        const char* base;
        const char* c;
        const char* m;
        // Compared as whole objects, so a surplus field fails too. Here the numbers are still
        // numbers, unlike in the folder tests, which see them as received text.
        json fields;
    } cases[] = {
        {1, "http://game/index.php?", "message", "get_notice", json::object()},
        {2, "http://game/index.php?", "message", "get_message", {{"f", 0}, {"p", 1}, {"per", 100}, {"t", 1}}},
        {3, "http://game/index.php?", "message", "get_message", {{"f", 1}, {"p", 1}, {"per", 100}, {"t", 1}}},
        {4, "http://gm/index.php?", "gmmail", "get_message", {{"p", 1}, {"per", 100}, {"serverid", "7"}}},
        {5, "http://game/index.php?", "message", "get_message", {{"f", 1}, {"p", 1}, {"per", 100}, {"t", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const kit::Request r = mail::folderRequest(c.tab);
        EXPECT_EQ(r.base, c.base);
        EXPECT_EQ(r.c, c.c);
        EXPECT_EQ(r.m, c.m);
        EXPECT_EQ(r.fields, c.fields);
    }
}

// Detail, send, delete and delete-all fields of the four folders, side by side.
TEST_F(MailRules, FoldersSendTheirOwnFields) {
    // The id is a number and the type a string, and both must pass through unchanged: rt is
    // expected as "10", not 10.
    const json record = {{"id", 55}, {"name", "白虎小七"}, {"type", "10"}};
    struct Case {
        const mail::Member& m;
        // The expected objects bring out the small differences: f goes with sent's detail and
        // delete but only with the king's detail, and the inbox never has it.
        json detail, send, del, delAll;
    } cases[] = {
        {mail::inbox(), {{"t", 2}, {"id", 55}, {"rt", "10"}}, {{"n", "阿斗"}, {"i", "a&t=9"}}, {{"t", 1}, {"id", 55}},
         {{"t", 1}}},
        {mail::sent(), {{"f", 1}, {"t", 2}, {"id", 55}, {"rt", "10"}}, {{"n", "阿斗"}, {"i", "a&t=9"}},
         {{"f", 1}, {"t", 1}, {"id", 55}}, {{"t", 1}}},
        {mail::king(), {{"f", 1}, {"t", 2}, {"id", 55}, {"rt", "10"}},
         {{"sure", 0}, {"t", 2}, {"n", "asdasd"}, {"i", "a&t=9"}}, {{"t", 1}, {"id", 55}}, {{"t", 1}}},
        {mail::gm(), {{"id", 55}}, {{"i", "a&t=9"}}, {{"id", 55}}, json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m.name);
        EXPECT_EQ(mail::detailFields(c.m, record), c.detail);
        // The same name is handed to all four: inbox and sent pass it on, the king's folder
        // replaces it with "asdasd", and the game-master folder drops it.
        EXPECT_EQ(mail::sendFields(c.m, "阿斗", "a&t=9"), c.send);
        EXPECT_EQ(mail::deleteFields(c.m, json(55)), c.del);
        EXPECT_EQ(mail::deleteAllFields(c.m), c.delAll);
        // Every game-master request names the game server the player is on.
        const kit::Request r = mail::request(c.m, "index", mail::detailFields(c.m, record));
        EXPECT_EQ(r.c, c.m.gm ? "gmmail" : "message");
        // The server id is added by request() and not by detailFields(), whose game-master result
        // above is the id alone.
        EXPECT_EQ(r.fields.contains("serverid"), c.m.gm);
    }
}

TEST_F(MailRules, SendChecksTheNameThenTheText) {
    // An untouched box can hold its prompt, so a text equal to the prompt has to be refused like
    // an empty one.
    const std::string prompt = STRING.text("ID_92"), textPrompt = STRING.text("ID_93");
    struct Case {
        const mail::Member& m;
        std::string name, text, refused;
    } cases[] = {
        {mail::inbox(), "", "hi", "error_1"},      {mail::inbox(), prompt, "hi", "error_1"},
        {mail::inbox(), "阿斗", "", "error_3"},     {mail::sent(), "阿斗", textPrompt, "error_3"},
        {mail::king(), "", "hi", "error_1"},       {mail::king(), "x", "hi", ""},
        {mail::sent(), "", "", "error_1"},         {mail::inbox(), "阿斗", "hi", ""},
        // The game-master form has no recipient: only its text is checked.
        {mail::gm(), "", "hi", ""},                {mail::gm(), "GM", "", "error_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m.name) + " [" + c.name + "] [" + c.text + "]");
        // An empty result means that the letter may go. With both boxes empty the answer is
        // error_1, which shows that the name is checked first. The king's folder still requires a
        // name, although it is not the one sent.
        EXPECT_EQ(mail::sendCheck(c.m, c.name, c.text), c.refused);
    }
}

TEST(MailNotices, FirstHundredUpToTheFirstMissingEntry) {
    json many = json::array();
    for (int i = 1; i <= 150; ++i) many.push_back({{"info", "n" + std::to_string(i)}});
    // The null in fifth place ends the reading: four rows come out and "f" is never reached.
    json gap = json::array({{{"info", "a"}}, {{"info", "b"}}, {{"info", "c"}}, {{"info", "d"}}, nullptr, {{"info", "f"}}});
    // A list may also come as an object keyed from "1". Keys 1 and 2 are read, 3 is missing, and
    // so 4 is not looked at, which gives two rows.
    json keyed = {{"1", {{"info", "a"}}}, {"2", {{"info", "b"}}}, {"4", {{"info", "d"}}}};
    struct Case {
        const char* what;
        json reply;
        size_t rows;
    } cases[] = {
        {"150 entries", {{"list", many}}, 100},
        {"fifth missing", {{"list", gap}}, 4},
        {"keyed with a gap", {{"list", keyed}}, 2},
        {"no list", {{"status", 0}}, 0},
        {"list not a list", {{"list", "busy"}}, 0},
        {"not a record", json("busy"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mail::noticeTexts(c.reply).size(), c.rows);
    }
    // Shows that the first hundred are kept and not the last: the final text is n100, not n150.
    EXPECT_EQ(mail::noticeTexts({{"list", many}}).back(), "n100");
}

TEST(MailLetters, AtMostTwentyRowsOfRecords) {
    json many = json::array();
    for (int i = 1; i <= 35; ++i) many.push_back({{"id", i}});
    // Letters treat a bad entry differently from notices: the string in the middle is skipped and
    // the record after it still becomes a row, so two remain.
    json holes = json::array({{{"id", 1}}, "x", {{"id", 3}}});
    EXPECT_EQ(mail::letterRows({{"list", many}}).size(), 20u);
    // Places count from 1, so the last of twenty rows is 20.
    EXPECT_EQ(mail::letterRows({{"list", many}}).back().place, 20u);
    EXPECT_EQ(mail::letterRows({{"list", holes}}).size(), 2u);
    EXPECT_TRUE(mail::letterRows({{"status", -1}}).empty());
    EXPECT_TRUE(mail::letterRows(json::array()).empty());
}

TEST_F(MailRules, RowCaptionsByFolder) {
    // The type is the string "10" here and the number 0 in the plain letter, so the caption has to
    // cope with both forms.
    const json king = {{"name", "曹操"}, {"message", "粮草"}, {"type", "10"}};
    const json plain = {{"name", "小七"}, {"message", "你好 %s {0}"}, {"type", 0}};
    using P = std::pair<std::string, std::string>;
    // The extra parentheses keep the macro from splitting the pair at its comma.
    EXPECT_EQ(mail::rowCaption(mail::inbox(), king), (P{STRING.text("king_mail"), "曹操"}));
    // A letter's text is shown as it came, never as a format.
    EXPECT_EQ(mail::rowCaption(mail::inbox(), plain), (P{"[小七]", "你好 %s {0}"}));
    // The same king record gets the ordinary caption in the sent folder: the special one depends
    // on the folder as well as on the type.
    EXPECT_EQ(mail::rowCaption(mail::sent(), king), (P{"[曹操]", "粮草"}));
    EXPECT_EQ(mail::rowCaption(mail::gm(), plain), (P{"[小七]", "你好 %s {0}"}));
    // The king's folder puts a fixed title in front and the name second, so the letter's text does
    // not appear in the row at all.
    EXPECT_EQ(mail::rowCaption(mail::king(), plain),
              (P{STRING.text("zhi") + STRING.text("king") + STRING.text("colon"), "小七"}));
}

}  // namespace
