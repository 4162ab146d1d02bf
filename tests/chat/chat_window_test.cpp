// The chat window as the player meets it: each tab's lines, taps on links, sends on each channel
// with every answer, the echo of a private line, the channel picker, and the player menu and
// name entry over it.
#include "chat/ChatFixture.h"

#include "commonData/MegColor.h"
#include "commonData/StringTable.h"
#include "engine/ui/ListView.h"
#include "ui/message/ChatWindowRules.h"

namespace {

using engine::Vec2;

const json kWorld = {{"type", 0}, {"nickname", "白虎小七"}, {"uid", 50002}, {"message", "大家好"}};
// The uid 50001 is the player's own: the line is expected to name its speaker 你, while uid 50002
// keeps its nickname.
const json kOwnWorld = {{"type", 0}, {"nickname", "青龙阿九"}, {"uid", 50001}, {"message", "我来了"}};
// This uid is text where the world records carry a number, so both forms have to be read.
// kNationText does the same for the type, with "6" beside the 6 of kNation.
const json kPrivate = {{"type", 1}, {"nickname", "白虎小七"}, {"uid", "50002"}, {"message", "在吗"}};
// A link in a message is written in braces as kind, shown text and argument. This one lists as the
// runs 求组, 黄巾之乱 and 副本 after the prefix, and a tap on the middle one asks for the replay with id
// 1.
const json kStage = {{"type", 3}, {"message", "求组{3,黄巾之乱,1}副本"}};
const json kNation = {{"type", 6}, {"nickname", "朱雀"}, {"uid", 50003}, {"message", "国战集合"}};
const json kNationText = {{"type", "6"}, {"nickname", "朱雀"}, {"uid", 50003}, {"message", "再集合"}};
const json kEvent = {{"type", 7}, {"message", "{9,活动,}开启"}};
const json kReport = {{"type", 9}, {"message", "{2,战报,77}"}};
const json kUnknown = {{"type", 42}, {"message", "未知"}};

class ChatWindow : public ChatFixture {};

TEST_F(ChatWindow, EachTabListsItsKindsUnderItsMarker) {
    file({kWorld, kOwnWorld, kPrivate, kStage, kNation, kNationText, kEvent, kReport, kUnknown});
    ASSERT_NE(open(), nullptr);
    struct Case {
        int tab;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2, {"[国家]|朱雀|：|国战集合", "[国家]|朱雀|：|再集合"}},
        {3, {"[私聊]|白虎小七|：|在吗"}},
        {4, {"[系统]|求组|黄巾之乱|副本", "[战报]|战报"}},
        {5, {"[活动]|活动|开启"}},
        {1, {"[世界]|白虎小七|：|大家好", "[世界]|你|：|我来了", "[私聊]|白虎小七|：|在吗", "[系统]|求组|黄巾之乱|副本",
             "[国家]|朱雀|：|国战集合", "[国家]|朱雀|：|再集合", "[活动]|活动|开启", "[战报]|战报", "未知"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(harness->tap("ChitChatLayer/tab_" + std::to_string(c.tab)));
        settle();
        EXPECT_EQ(gameData.SHOW_MEG_TYPE, c.tab);
        EXPECT_EQ(lines(), c.lines);
        // The marker moves 128 points a tab from x 186, so tab 4 puts it at 186 + 128 * 3 = 570,
        // the value checked again after the window is reopened.
        EXPECT_EQ(at("ChitChatLayer/tab_marker"), (Vec2{186.f + 128.f * (c.tab - 1), 606}));
    }
    // Colours of one line of each sort: prefix, speaker, say, a stage link, a private plain run.
    EXPECT_EQ(run(1, 1)->getTextColor(), engine::Color4B(MEG_COLOR[1], 255));
    EXPECT_EQ(run(1, 2)->getTextColor(), (engine::Color4B{246, 242, 194, 255}));
    EXPECT_EQ(run(1, 3)->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(run(4, 3)->getTextColor(), (engine::Color4B{47, 218, 7, 255}));
    EXPECT_EQ(run(3, 4)->getTextColor(), engine::Color4B(MEG_COLOR[2], 255));

    // The tab survives the window; the channel does not.
    ASSERT_TRUE(harness->tap("ChitChatLayer/tab_4"));
    // Moves the channel off world before the window closes; otherwise the reopened window's
    // snderType of 1 would prove nothing about the channel being reset.
    window()->setPrivateTarget("白虎小七", 50002);
    ASSERT_TRUE(harness->tap("ChitChatLayer/close_btn"));
    harness->run(0.3f);
    EXPECT_EQ(window(), nullptr);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(at("ChitChatLayer/tab_marker").x, 570);
    EXPECT_EQ(window()->snderType, 1);
    EXPECT_EQ(text("ChitChatLayer/channel_lbl"), STRING.text("meg_send_type", 1));
}

TEST_F(ChatWindow, LinkTapsOpenTheirScreensOrReplays) {
    struct Case {
        const char* name;
        json record;
        // Runs count from 1 and the prefix is the first: the link of "{2,战报,77}" is run 2, while
        // the stage link has 求组 before it and is run 3.
        int runAt;
        const char* c;  // the request it sends; null: none
        const char* m;
        std::map<std::string, std::string> fields;
        int status;  // of the reply
        int battles;
        bool menu;
    };
    const json invite = {{"type", 3}, {"message", "{1,into_team<7|50002|1>,5}"}};
    // The leader's uid is not a number here, and such an invitation must send nothing. In the
    // well-formed one, 7|50002|1 is split into eliteid, leader and country.
    const json broken = {{"type", 3}, {"message", "{1,into_team<7|x|1>,5}"}};
    const Case cases[] = {
        {"speaker", kWorld, 2, nullptr, nullptr, {}, 1, 0, true},
        {"player link", {{"type", 3}, {"message", "{1,白虎小七,50002}"}}, 2, nullptr, nullptr, {}, 1, 0, true},
        {"report", kReport, 2, "message", "report_detail", {{"id", "77"}, {"guidestatus", "1"}}, 1, 1, false},
        {"stage replay", kStage, 3, "map", "report_detail", {{"id", "1"}}, 1, 1, false},
        {"stage replay refused", kStage, 3, "map", "report_detail", {{"id", "1"}}, 0, 0, false},
        {"tower replay", {{"type", 4}, {"message", "{4,塔,12}"}}, 2, "tower", "get_report_info", {{"id", "12"}}, 1, 1, false},
        {"island replay", {{"type", 11}, {"message", "{11,岛,13}"}}, 2, "island", "get_report_info", {{"id", "13"}}, 1, 1, false},
        {"team invitation", invite, 2, "dungeon", "join", {{"eliteid", "7"}, {"leader", "50002"}, {"country", "1"}}, 1, 0, false},
        {"broken invitation", broken, 2, nullptr, nullptr, {}, 1, 0, false},
        {"id with no action", {{"type", 3}, {"message", "{5,+100}"}}, 2, nullptr, nullptr, {}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        // The buffer lives in gameData and outlasts the window, so it is emptied for each row; a
        // leftover record would push the tapped line away from place 1.
        gameData.ALL_CHAT_MEG = json::array();
        file({c.record});
        battles = 0;
        // A row that expects a replay needs a battle record in the answer. The refused row gets
        // the same record with status 0, which shows that the status alone keeps the battle from
        // starting.
        const bool replays = c.battles > 0 || c.status != 1;
        if (replays) {
            json r = worldReply(c.c, c.m);
            r["status"] = c.status;
            reply(c.c, c.m, r);
        }
        ASSERT_NE(open(), nullptr);
        server->clearRequests();
        engine::ui::Text* t = run(1, c.runAt);
        ASSERT_NE(t, nullptr);
        harness->tap(t);
        settle();
        harness->run(0.2f);
        if (c.c) {
            ASSERT_EQ(server->requestsFor(c.c, c.m).size(), 1u);
            const auto sent = server->requestsFor(c.c, c.m).back();
            for (const auto& [k, v] : c.fields) EXPECT_EQ(ChatFixture::sent(sent, k), v) << k;
            if (std::string(c.c) == "map" || std::string(c.c) == "tower" || std::string(c.c) == "island")
                EXPECT_EQ(ChatFixture::sent(sent, "mybattle_type"), "<absent>");
        } else {
            EXPECT_EQ(server->requestCount(), 0u);
        }
        EXPECT_EQ(battles, c.battles);
        EXPECT_FALSE(spinner());
        EXPECT_EQ(countOf<ClickNameDialog>() > 0, c.menu);
        engine::Director::instance().popToRootScene();
        settle();
    }
}

// The drag starts on the same run that the report row above taps to start a replay, and moves 40
// points up, so the movement alone must cancel the tap.
TEST_F(ChatWindow, ADragOverALinkOnlyScrolls) {
    file({kReport});
    ASSERT_NE(open(), nullptr);
    server->clearRequests();
    const Vec2 from = engine::Harness::centerOf(run(1, 2));
    harness->drag(from, from + Vec2{0, 40});
    settle();
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_EQ(battles, 0);
}

// The buffer starts empty in each row, so the records gained and the lines listed must be the same
// number. World lines come from the list in the answer; the private line has no such list and is
// filed by the window itself on status 1.
TEST_F(ChatWindow, SendsOnEachChannelWithEveryAnswer) {
    struct Case {
        const char* name;
        int channel;
        std::string reply;  // empty: a transport failure
        std::string hint;   // empty: none
        size_t buffered;    // records the buffer gains
        std::string first = {};  // the first listed line, when one is
    };
    const std::string two = R"({"status":1,"list":[{"type":0,"nickname":"a","uid":1,"message":"一"},{"type":0,"nickname":"b","uid":2,"message":"二"}]})";
    const Case cases[] = {
        {"world, two records", 1, two, "", 2},
        {"world without list", 1, R"({"status":1})", "", 0},
        // The echo spells the line out: you, to, the target as a player link, say, the text as typed.
        {"private echo", 3, R"({"status":1})", "", 1, "[私聊]|你 |对 |白虎小七|：|a&b=c+d%{1,x,2}"},
        {"empty", 1, R"({"status":2})", STRING.text("msg_not_null"), 0},
        {"too long", 2, R"({"status":3})", STRING.text("msg_too_long"), 0},
        {"too fast", 3, R"({"status":4})", STRING.text("send_too_fast"), 0},
        {"no nation", 2, R"({"status":5})", STRING.text("no_country_no_func"), 0},
        {"world level", 1, R"({"status":6,"msg":"x"})", STRING.text("chars_lv50_vip1"), 0},
        {"nation msg", 2, R"({"status":6,"msg":"等级不足"})", "等级不足", 0},
        {"private without msg", 3, R"({"status":6})", STRING.text("undefined_error"), 0},
        {"other", 1, R"({"status":9})", STRING.text("undefined_error"), 0},
        {"unreadable", 1, "not json", "", 0},
        {"transport failure", 2, "", "", 0},
    };
    // Status 6 reads differently by channel: world shows its fixed level text even with a msg,
    // nation shows the msg it was given, and private without one falls back to the undefined
    // error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        gameData.ALL_CHAT_MEG = json::array();
        gameData.IS_UPDATA_MEGBOX = false;
        server->clearReplies();
        if (c.reply.empty())
            server->setFault("chat", "send", {standin::Fault::HttpError, 500});
        else
            server->setReply("chat", "send", c.reply);
        ChitChatLayer* w = open(c.channel == 3 ? json{{"type", 3}, {"name", "白虎小七"}, {"uid", 50002}} : json());
        ASSERT_NE(w, nullptr);
        // The first tap opens the picker, the second takes the nation row at y 235, between
        // private at 200 and world at 273. Private needs no picker, as opening with a target
        // record sets channel 3.
        if (c.channel == 2) {
            tapAt({176, 161});
            tapAt({176, 235});
        }
        ASSERT_EQ(w->snderType, c.channel);
        server->clearRequests();
        // The text holds characters that have a meaning in a form body (&, =, +, %) and a link in
        // braces. The request must carry it unchanged, and the echo must show it as one plain run,
        // not as a link.
        typeLine("a&b=c+d%{1,x,2}");
        ASSERT_TRUE(harness->tap("ChitChatLayer/send_btn"));
        settle(20);
        ASSERT_EQ(server->requestsFor("chat", "send").size(), 1u);
        const auto sent = server->requestsFor("chat", "send").back();
        EXPECT_EQ(sent.path.find("chat.php"), 1u);
        EXPECT_EQ(ChatFixture::sent(sent, "message"), "a&b=c+d%{1,x,2}");
        // A field that the request lacks reads as "<absent>": country belongs to nation sends and
        // uid to private ones.
        EXPECT_EQ(ChatFixture::sent(sent, "country"), c.channel == 2 ? "1" : "<absent>");
        EXPECT_EQ(ChatFixture::sent(sent, "uid"), c.channel == 3 ? "50002" : "<absent>");
        // The field is cleared whatever the answer is, including the HTTP error and the unreadable
        // reply.
        EXPECT_EQ(dynamic_cast<engine::ui::EditBox*>(node("ChitChatLayer/meg_field"))->getText(), "");
        EXPECT_FALSE(spinner());
        if (!c.hint.empty()) EXPECT_TRUE(hasHint(c.hint)) << ::testing::PrintToString(hintTexts());
        EXPECT_EQ(gameData.ALL_CHAT_MEG.size(), c.buffered);
        EXPECT_EQ(lines().size(), c.buffered);
        EXPECT_EQ(gameData.IS_UPDATA_MEGBOX, c.buffered > 0);
        if (!c.first.empty()) EXPECT_EQ(line(1), c.first);
    }
}

// The answer has no list, so each tab relies on the local echo. It enters the buffer under all
// five tabs; the tab decides only whether the open list shows it.
TEST_F(ChatWindow, TheEchoIsListedUnderTabsOneAndThreeOnly) {
    server->setReply("chat", "send", R"({"status":1})");
    for (int tab = 1; tab <= 5; ++tab) {
        SCOPED_TRACE(tab);
        runMainScene();
        gameData.ALL_CHAT_MEG = json::array();
        gameData.SHOW_MEG_TYPE = tab;
        // The target record has no type here; a name and a uid are enough to open on the private
        // channel.
        ASSERT_NE(open({{"name", "白虎小七"}, {"uid", 50002}}), nullptr);
        typeLine("你好");
        harness->tap("ChitChatLayer/send_btn");
        settle();
        EXPECT_EQ(gameData.ALL_CHAT_MEG.size(), 1u);
        EXPECT_EQ(lines().size(), tab == 1 || tab == 3 ? 1u : 0u);
    }
}

// Thirty records fill the buffer. The answer adds one, l1 is dropped to keep the count at 30, and
// l2 becomes the first. The open list just gains a line and shows 31 until it is emptied.
TEST_F(ChatWindow, TheOldestLineLeavesTheBufferButStaysListedUntilRebuilt) {
    std::vector<json> thirty;
    for (int i = 1; i <= 30; ++i) thirty.push_back({{"type", 0}, {"nickname", "n"}, {"uid", 1}, {"message", "l" + std::to_string(i)}});
    file(thirty);
    server->setReply("chat", "send", R"({"status":1,"list":[{"type":0,"nickname":"青龙阿九","uid":50001,"message":"新"}]})");
    ASSERT_NE(open(), nullptr);
    harness->tap("ChitChatLayer/send_btn");
    settle();
    EXPECT_EQ(gameData.ALL_CHAT_MEG.size(), 30u);
    EXPECT_EQ(gameData.ALL_CHAT_MEG[0]["message"][0]["str"], "l2");
    EXPECT_EQ(lines().size(), 31u);
    ASSERT_TRUE(harness->tap("ChitChatLayer/clear_btn"));
    EXPECT_TRUE(gameData.ALL_CHAT_MEG.empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(ChatWindow, ThePickerTakesOnlyItsZones) {
    // Twelve lines: the last one lies under the picker's private row, its speaker in the column.
    std::vector<json> many(12, kWorld);
    file(many);
    ChitChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    harness->run(0.2f);
    const Vec2 privateRow{225, 200};
    engine::ui::Text* speaker = run(12, 2);
    ASSERT_NE(speaker, nullptr);
    // If the speaker did not lie under this point, the taps below would say nothing about which of
    // the two, line or picker, takes them.
    ASSERT_TRUE(speaker->getWorldBoundingBox().containsPoint(privateRow)) << speaker->getWorldBoundingBox().origin.y;

    tapAt(privateRow);  // closed: the line under it takes the tap
    settle();
    EXPECT_EQ(countOf<ClickNameDialog>(), 1u);
    EXPECT_EQ(countOf<InputNameDialog>(), 0u);
    for (auto* d : childrenOfType<ClickNameDialog>(scene())) d->removeFromParent();

    tapAt({176, 161});  // opens the picker
    EXPECT_TRUE(w->isOpen);
    EXPECT_TRUE(shown("ChitChatLayer/picker"));
    EXPECT_FALSE(shown("ChitChatLayer/channel_btn"));
    tapAt(privateRow);
    settle();
    EXPECT_EQ(countOf<InputNameDialog>(), 1u);
    EXPECT_EQ(countOf<ClickNameDialog>(), 0u);
    EXPECT_TRUE(w->is_InputName);
    EXPECT_FALSE(w->isOpen);
    tapAt({176, 161});
    tapAt(privateRow);  // a second one is not opened
    settle();
    EXPECT_EQ(countOf<InputNameDialog>(), 1u);
    tapAt({176, 273});  // world
    EXPECT_EQ(w->snderType, 1);
    EXPECT_FALSE(w->isOpen);
}

// The reply is left in flight while the window goes away. When it comes, its handler must touch
// neither the buffer nor the battles, and the spinner must still be gone.
TEST_F(ChatWindow, RepliesAfterTheWindowHasGoneChangeNothing) {
    struct Case {
        const char* name;
        const char* tap;  // a button of the window, or a line's run
    };
    for (const Case& c : {Case{"send", "ChitChatLayer/send_btn"}, Case{"replay", "ChitChatLayer/meg_line_1/run_3"}}) {
        SCOPED_TRACE(c.name);
        runMainScene();
        gameData.ALL_CHAT_MEG = json::array();
        file({kStage});
        ASSERT_NE(open(), nullptr);
        battles = 0;
        // The window goes in the frame of the tap, before the answer's frame.
        const Vec2 p = engine::Harness::centerOf(node(c.tap));
        harness->touchDown(p);
        harness->step(1.0f / 60);
        harness->touchUp(p);
        // Without a request still waiting, the removal would come after the answer and the test
        // would pass for nothing.
        ASSERT_GT(server->pending(), 0u);
        window()->removeFromParent();
        settle();
        EXPECT_EQ(gameData.ALL_CHAT_MEG.size(), 1u);
        EXPECT_EQ(battles, 0);
        EXPECT_FALSE(spinner());
    }
}

TEST_F(ChatWindow, APrivateTargetShowsItsNameAndNarrowsTheField) {
    ChitChatLayer* w = open({{"type", 3}, {"name", "白虎小七"}, {"uid", 50002}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->snderType, 3);
    EXPECT_TRUE(shown("ChitChatLayer/name_lbl"));
    EXPECT_EQ(text("ChitChatLayer/name_lbl"), STRING.fill(STRING.text("ID_117"), {"白虎小七"}));
    EXPECT_EQ(text("ChitChatLayer/channel_lbl"), STRING.text("meg_send_type", 2));
    const float nameWidth = node("ChitChatLayer/name_lbl")->getContentSize().width;
    EXPECT_GT(nameWidth, 0);
    // The label takes its width from the field, so x plus width stays 238 + 590 = 828. A name 100
    // points wide would give a field of 490 at x 338.
    EXPECT_FLOAT_EQ(node("ChitChatLayer/meg_field")->getContentSize().width, 590 - nameWidth);
    EXPECT_FLOAT_EQ(at("ChitChatLayer/meg_field").x, 238 + nameWidth);
    // Back to world: no label, the whole field.
    tapAt({176, 161});
    tapAt({176, 273});
    EXPECT_FALSE(shown("ChitChatLayer/name_lbl"));
    EXPECT_FLOAT_EQ(node("ChitChatLayer/meg_field")->getContentSize().width, 590);
    EXPECT_FLOAT_EQ(at("ChitChatLayer/meg_field").x, 238);
}

}  // namespace
