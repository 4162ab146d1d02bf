// The mailbox shell: opening it from the HUD's key and by a player's name, the tabs and what they
// send, the notices tab, and the flag of the screen it was opened over.
#include "mail/MailFixture.h"

#include "engine/ui/ListView.h"
#include "ui/mail/MailGKLayer.h"

namespace {

class Mailbox : public MailFixture {};

TEST_F(Mailbox, HudKeyOpensTheNoticesWhateverTheStatus) {
    // One good answer and one refusal without a list: the mailbox must open on its notices tab for
    // both.
    for (const char* reply : {R"({"status":1,"list":[{"info":"维护完成"}]})", R"({"status":-3})"}) {
        SCOPED_TRACE(reply);
        server->setReply("message", "get_notice", reply);
        Global::uiMgr->openui("email_but");
        settle();
        auto* box = dynamic_cast<MailLayer*>(node("MailLayer"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->type(), 1);
        EXPECT_NE(node("MailLayer/xinjian_die/MailGKLayer"), nullptr);
        // Slots count from 0 and tabs from 1, so tab 1 has its mark in slot 0.
        EXPECT_EQ(node("mail_open_mark")->getPosition(), MailLayer::kMarkSlots[0]);
        EXPECT_FALSE(waiting());
        // Cleared away so that the second pass finds the mailbox it opened itself and not this
        // one.
        box->removeFromParent();
    }
}

TEST_F(Mailbox, NoticesAreWrappedPlainRows) {
    json list = json::array();
    // The "%s" must reach the screen as typed; passed through a formatter it would be replaced or
    // misread.
    for (int i = 1; i <= 150; ++i) list.push_back({{"info", "公告 %s " + std::to_string(i)}});
    openMailbox({{"status", 1}, {"list", list}});
    auto* notices = dynamic_cast<engine::ui::ListView*>(node("MailGKLayer/notice_list"));
    ASSERT_NE(notices, nullptr);
    // 150 notices go in and the list stops at 100.
    EXPECT_EQ(notices->getItems().size(), 100u);
    EXPECT_EQ(text("notice_row_100/info"), "公告 %s 100");
    auto* info = dynamic_cast<engine::ui::Text*>(node("notice_row_1/info"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTextAreaSize().width, MailGKLayer::kWrapWidth);
    // The row takes its height from the wrapped text, so a long notice gets a taller row and does
    // not run into the next one.
    EXPECT_EQ(node("notice_row_1")->getContentSize().height, info->getContentSize().height);
}

// What one tab must send and which layer it must show. The layer name also becomes the test's
// name, so it has to be unique and plain.
struct TabCase {
    int tab;
    const char* c;
    Fields fields;
    const char* layer;
};

class MailboxTabs : public MailFixture, public ::testing::WithParamInterface<TabCase> {};

TEST_P(MailboxTabs, TapSendsTheFolderRequestAndSwitchesOnAnyReply) {
    const TabCase& t = GetParam();
    auto box = openMailbox(fixture("world/message/get_notice.json"));
    // Removes anything the opening may have sent, so the log starts with the tap.
    server->clearRequests();
    ASSERT_TRUE(tap("MailLayer/tab_" + std::to_string(t.tab)));
    auto asked = sent(t.c, "get_message");
    ASSERT_EQ(asked.size(), 1u);
    // These fields must be present and equal; at() throws if one is missing, which fails the test.
    // Surplus fields are dealt with separately below.
    for (const auto& [k, v] : t.fields) EXPECT_EQ(asked[0].at(k), v) << k;
    // Other fields may ride along, but these three tell the folders apart. For tab 4 neither f nor
    // t may appear, and for the others no serverid.
    for (const char* absent : {"f", "t", "serverid"})
        if (!t.fields.count(absent)) {
            EXPECT_EQ(asked[0].count(absent), 0u) << absent;
        }
    EXPECT_EQ(box->type(), t.tab);
    ASSERT_NE(box->tabLayer(), nullptr);
    EXPECT_EQ(box->tabLayer()->getName(), t.layer);
    EXPECT_EQ(node("mail_open_mark")->getPosition(), MailLayer::kMarkSlots[static_cast<size_t>(t.tab - 1)]);
    EXPECT_EQ(node("MailGKLayer"), nullptr);
    EXPECT_EQ(clicks, 1);

    // The tab shown again: nothing goes out.
    server->clearRequests();
    ASSERT_TRUE(tap("MailLayer/tab_" + std::to_string(t.tab)));
    EXPECT_EQ(server->requestCount(), 0u);

    // A refusal still switches, to an empty folder; a transport failure does not switch.
    server->setReply("message", "get_notice", R"({"status":-1})");
    // Moves back to the notices, so that the failing request afterwards starts from a different
    // tab.
    ASSERT_TRUE(tap("MailLayer/tab_1"));
    EXPECT_EQ(box->type(), 1);
    EXPECT_NE(node("MailGKLayer"), nullptr);
    server->setFault(t.c, "get_message", {standin::Fault::HttpError});
    ASSERT_TRUE(tap("MailLayer/tab_" + std::to_string(t.tab)));
    // The tab number and the layer both stay on the notices: the switch happens on the reply, not
    // on the tap.
    EXPECT_EQ(box->type(), 1);
    EXPECT_NE(node("MailGKLayer"), nullptr);
    EXPECT_FALSE(waiting());
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, MailboxTabs,
    ::testing::Values(TabCase{2, "message", {{"f", "0"}, {"p", "1"}, {"per", "100"}, {"t", "1"}}, "MailSXLayer"},
                      TabCase{3, "message", {{"f", "1"}, {"p", "1"}, {"per", "100"}, {"t", "1"}}, "MailFXLayer"},
                      TabCase{4, "gmmail", {{"p", "1"}, {"per", "100"}, {"serverid", "7"}}, "MailGMLayer"},
                      TabCase{5, "message", {{"f", "1"}, {"p", "1"}, {"per", "100"}, {"t", "4"}}, "MailWGLayer"}),
    [](const auto& info) { return std::string(info.param.layer); });

TEST_F(Mailbox, UnreadableTabReplyKeepsTheTab) {
    auto box = openMailbox(fixture("world/message/get_notice.json"));
    // The answer arrives but cannot be parsed, which must count as a failure and not as a refusal,
    // since a refusal would switch to an empty folder.
    server->setFault("message", "get_message", {standin::Fault::NotJson});
    ASSERT_TRUE(tap("MailLayer/tab_2"));
    EXPECT_EQ(box->type(), 1);
    EXPECT_NE(node("MailGKLayer"), nullptr);
    EXPECT_FALSE(waiting());
}

// A screen that ignores its own taps while a dialog is over it.
struct Caller : engine::Layer, DialogOwner {
    int taps = 0;
    void tapped() {
        // The flag comes from DialogOwner and is set from outside, so the counter shows whether
        // the mailbox has raised or cleared it.
        if (!Dialog) ++taps;
    }
};

TEST_F(Mailbox, ByNameOpensComposeOnTheSentTabOverTheCaller) {
    auto card = std::make_shared<Caller>();
    card->setName("FriendInfoLayer");
    scene()->addChild(card, 5);
    // The caller is passed along so the mailbox can raise its Dialog flag on opening and lower it
    // on closing.
    Global::uiMgr->openui("sendEmailByName", json{{"name", "白虎小七"}}, card);
    settle();
    auto asked = sent("message", "get_message");
    ASSERT_EQ(asked.size(), 1u);
    for (const auto& [k, v] : Fields{{"f", "1"}, {"p", "1"}, {"per", "100"}, {"t", "1"}}) EXPECT_EQ(asked[0].at(k), v);
    auto* box = dynamic_cast<MailLayer*>(node("MailLayer"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type(), 3);
    EXPECT_EQ(node("mail_open_mark")->getPosition(), MailLayer::kMarkSlots[2]);
    auto* sentTab = dynamic_cast<MailFolderLayer*>(node("MailFXLayer"));
    ASSERT_NE(sentTab, nullptr);
    EXPECT_TRUE(sentTab->composeInFront());
    // Without a player's name the sent folder would open on its first letter; here none is
    // selected.
    EXPECT_EQ(sentTab->click_id(), 0u);
    EXPECT_EQ(text("MailFXLayer/name_box"), "白虎小七");
    EXPECT_TRUE(shown("MailFXLayer/read_panel"));

    // The caller's taps wait for the mailbox, whichever tabs were visited, and work again after.
    EXPECT_TRUE(card->Dialog);
    // Going to another tab and back builds the sent folder anew, which is what the next check on
    // the name box needs.
    ASSERT_TRUE(tap("MailLayer/tab_2"));
    ASSERT_TRUE(tap("MailLayer/tab_3"));
    // A tab built again is no longer opened for that player.
    EXPECT_EQ(text("MailFXLayer/name_box"), "");
    card->tapped();
    // The flag has survived two tab changes: it belongs to the mailbox as a whole and not to the
    // folder that was open first.
    EXPECT_EQ(card->taps, 0);
    ASSERT_TRUE(tap("MailLayer/close_btn"));
    EXPECT_EQ(node("MailLayer"), nullptr);
    EXPECT_FALSE(card->Dialog);
    card->tapped();
    EXPECT_EQ(card->taps, 1);
}

TEST_F(Mailbox, CallerGoneFirstIsLeftAlone) {
    auto menu = std::make_shared<Caller>();
    // This caller was never added to the scene, so the flag cannot depend on finding it there.
    Global::uiMgr->openui("sendEmailByName", json{{"name", "小七"}}, menu);
    settle();
    ASSERT_NE(node("MailLayer"), nullptr);
    EXPECT_TRUE(menu->Dialog);  // a record that is no screen: set and cleared all the same
    // Drops the test's reference while the mailbox is still open, so closing has to work without a
    // caller whose flag it could clear.
    menu.reset();
    ASSERT_TRUE(tap("MailLayer/close_btn"));
    EXPECT_EQ(node("MailLayer"), nullptr);
}

TEST_F(Mailbox, ByNameRefusedShowsNoMailAndOpensNothing) {
    // The status must be the number 1: the string "1" is refused like -1, and so are a bare string
    // and an array.
    for (const char* reply : {R"({"status":-1})", R"({"status":"1"})", R"("busy")", R"([1])"}) {
        SCOPED_TRACE(reply);
        server->setReply("message", "get_message", reply);
        Global::uiMgr->openui("sendEmailByName", json{{"name", "小七"}});
        settle();
        EXPECT_EQ(node("MailLayer"), nullptr);
        ASSERT_FALSE(sceneHints().empty());
        // The hint goes to the scene, since no mailbox exists that could carry it.
        EXPECT_EQ(sceneHints().back(), STRING.text("no_mail"));
        EXPECT_FALSE(waiting());
    }
    // For a transport failure only two things are required here: no mailbox and no wait left over.
    server->setFault("message", "get_message", {standin::Fault::HttpError});
    Global::uiMgr->openui("sendEmailByName", json{{"name", "小七"}});
    settle();
    EXPECT_EQ(node("MailLayer"), nullptr);
    EXPECT_FALSE(waiting());
}

TEST_F(Mailbox, ReplyAfterTheMailboxClosedDoesNothing) {
    auto box = openMailbox(fixture("world/message/get_notice.json"));
    std::weak_ptr<MailLayer> gone = box;
    // Taps through the harness without settling, so the request is still unanswered when the
    // mailbox is removed.
    harness->tap("MailLayer/tab_2");
    box->removeFromParent();
    box.reset();
    settle();
    // The test has dropped its own reference, so an expired pointer shows that the pending request
    // did not keep the mailbox alive.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(node("MailSXLayer"), nullptr);
}

}  // namespace
