// The player menu and the name entry over the chat window, and the horn ticker on the virtual
// clock.
#include "chat/ChatFixture.h"

#include "commonData/StringTable.h"
#include "dialog/HornDialog.h"
#include "engine/ui/EditBox.h"

namespace {

using engine::Vec2;

class ChatDialogs : public ChatFixture {
protected:
    // Without a window the menu gets an empty weak pointer, so its private button has nothing to
    // act on. The scene owns the dialog, and the returned pointer is good until it closes.
    // Requests made while opening are cleared, so later counts hold those of the tapped button
    // alone.
    ClickNameDialog* menu(bool withWindow = true) {
        ChitChatLayer* w = withWindow ? open() : nullptr;
        std::weak_ptr<ChitChatLayer> chat;
        if (w) chat = std::static_pointer_cast<ChitChatLayer>(w->self());
        auto d = ClickNameDialog::create(std::string("白虎小七"), json(50002), chat);
        scene()->addChild(d, 10);
        harness->run(0.4f);
        server->clearRequests();
        return d.get();
    }
    // Reached by two taps at fixed points of the chat window, so a change to that window's layout
    // has to be followed here. Returns null when the entry did not come up; callers assert on it.
    InputNameDialog* nameEntry() {
        ChitChatLayer* w = open();
        tapAt({176, 161});
        tapAt({176, 198});
        settle();
        auto all = childrenOfType<InputNameDialog>(scene());
        server->clearRequests();
        return w && !all.empty() ? all.front() : nullptr;
    }
};

TEST_F(ChatDialogs, EachMenuButtonCallsItsRouterKey) {
    struct Case {
        const char* button;
        const char* c;
        const char* m;
        const char* field;
        const char* value;
        bool stays;
    };
    const Case cases[] = {
        {"challenge_btn", "challenge", "action", "uid", "50002", false},
        {"card_btn", "information", "index", "uid", "50002", true},
        {"letter_btn", "message", "get_message", "f", "1", false},
        {"friend_btn", "add_friend", "index", "f", "50002", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A button can close the menu or open something else, so each row begins on a new main
        // scene.
        runMainScene();
        ClickNameDialog* d = menu(false);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(harness->tap(std::string("ClickNameDialog/") + c.button));
        settle();
        ASSERT_EQ(server->requestsFor(c.c, c.m).size(), 1u);
        EXPECT_EQ(sent(server->requestsFor(c.c, c.m).back(), c.field), c.value);
        EXPECT_EQ(countOf<ClickNameDialog>(), c.stays ? 1u : 0u);
        // Drops any scene a button has pushed, so the next row starts from the root.
        engine::Director::instance().popToRootScene();
        settle();
    }
}

TEST_F(ChatDialogs, ClosingButtonsAndPrivateChat) {
    ClickNameDialog* d = menu(false);
    ASSERT_TRUE(harness->tap("ClickNameDialog/private_btn"));  // no window: nothing, it stays
    EXPECT_EQ(countOf<ClickNameDialog>(), 1u);
    ASSERT_TRUE(harness->tap("ClickNameDialog/close_btn_2"));
    EXPECT_EQ(countOf<ClickNameDialog>(), 0u);
    (void)d;

    runMainScene();
    menu(false);
    ASSERT_TRUE(harness->tap("ClickNameDialog/close_btn"));
    EXPECT_EQ(countOf<ClickNameDialog>(), 1u);  // fades out first
    harness->run(0.3f);
    EXPECT_EQ(countOf<ClickNameDialog>(), 0u);

    runMainScene();
    menu(true);
    ASSERT_TRUE(harness->tap("ClickNameDialog/private_btn"));
    EXPECT_EQ(countOf<ClickNameDialog>(), 0u);
    ChitChatLayer* w = window();
    ASSERT_NE(w, nullptr);
    // Private chat switches the window to type 3 and hands it the name and uid that the menu was
    // created with. The input field then shrinks below 590 to make room for the name label.
    EXPECT_EQ(w->snderType, 3);
    EXPECT_EQ(w->NAME, "白虎小七");
    EXPECT_EQ(w->send_uid, 50002);
    EXPECT_TRUE(shown("ChitChatLayer/name_lbl"));
    EXPECT_LT(node("ChitChatLayer/meg_field")->getContentSize().width, 590);
}

TEST_F(ChatDialogs, FriendRequestAnswers) {
    struct Case {
        const char* reply;
        const char* hint;
    };
    // Each listed status has its own string key, and one outside the list, such as 7, falls to
    // undefined_error. The menu stays open whatever the answer.
    const Case cases[] = {
        {R"({"status":1})", "add_success"},          {R"({"status":-1})", "friends_full"},
        {R"({"status":-2})", "friends_isfriend"},    {R"({"status":-3})", "friends_add_fail"},
        {R"({"status":-4})", "friends_canshu_error"}, {R"({"status":-5})", "friends_can_not_add_yourself"},
        {R"({"status":7})", "undefined_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        runMainScene();
        server->setReply("add_friend", "index", c.reply);
        menu(false);
        ASSERT_TRUE(harness->tap("ClickNameDialog/friend_btn"));
        settle();
        EXPECT_TRUE(hasHint(STRING.text(c.hint))) << ::testing::PrintToString(hintTexts());
        EXPECT_EQ(countOf<ClickNameDialog>(), 1u);
    }
}

TEST_F(ChatDialogs, NameEntryAnswers) {
    struct Case {
        const char* name;
        std::string typed;
        std::string reply;  // empty: nothing is sent
        std::string hint;
        bool found;
    };
    // The uid arrives as text in the found row and is kept as text, as the check on send_uid
    // shows. The last row is a body that is not JSON: it asks for no hint, but the spinner must be
    // gone and the entry still open.
    const Case cases[] = {
        {"empty", "", "", STRING.text("input_name_strs", 2), false},
        {"found", "白虎小七", R"({"status":"1","uid":"50002"})", "", true},
        {"unknown", "无名", R"({"status":2})", STRING.text("input_name_strs", 5), false},
        {"other", "无名", R"({"status":0})", STRING.text("error_hit", std::string_view("http_timeOut")), false},
        {"unreadable", "无名", "<html>", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        if (!c.reply.empty()) server->setReply("chat", "getuid", c.reply);
        InputNameDialog* d = nameEntry();
        ASSERT_NE(d, nullptr);
        // Belongs to the dialog, so it is read again only in rows where the dialog stays; after a
        // match it is gone too.
        auto* box = dynamic_cast<engine::ui::EditBox*>(node("InputNameDialog/name_box"));
        ASSERT_NE(box, nullptr);
        box->setText(c.typed);
        ASSERT_TRUE(harness->tap("InputNameDialog/confirm_btn"));
        settle();
        const auto asked = server->requestsFor("chat", "getuid");
        ASSERT_EQ(asked.size(), c.reply.empty() ? 0u : 1u);
        if (!asked.empty()) {
            EXPECT_EQ(sent(asked.back(), "name"), c.typed);
            EXPECT_EQ(asked.back().path.find("index.php"), 1u);  // the game server, not the chat server
        }
        if (!c.hint.empty()) EXPECT_TRUE(hasHint(c.hint)) << ::testing::PrintToString(hintTexts());
        EXPECT_FALSE(spinner());
        EXPECT_EQ(countOf<InputNameDialog>(), c.found ? 0u : 1u);
        ChitChatLayer* w = window();
        ASSERT_NE(w, nullptr);
        // Without a match the window remains on type 1, and is_InputName remains set while the
        // entry is open.
        EXPECT_EQ(w->snderType, c.found ? 3 : 1);
        EXPECT_EQ(w->is_InputName, !c.found);
        if (c.found) EXPECT_EQ(w->send_uid, "50002");
        if (!c.found) EXPECT_EQ(box->getText(), c.typed);
    }
}

TEST_F(ChatDialogs, TheNameBoxTakesSixteenCharacters) {
    // One byte against three in UTF-8, so a limit counted in bytes would fail the second case. The
    // expected text is 16 * ch.size() bytes, 16 or 48, out of the 17 or 51 typed.
    for (const std::string& ch : {std::string("a"), std::string("龙")}) {
        SCOPED_TRACE(ch);
        runMainScene();
        ASSERT_NE(nameEntry(), nullptr);
        std::string seventeen;
        for (int i = 0; i < 17; ++i) seventeen += ch;
        ASSERT_TRUE(harness->type(seventeen, "InputNameDialog/name_box"));
        auto* box = dynamic_cast<engine::ui::EditBox*>(node("InputNameDialog/name_box"));
        EXPECT_EQ(box->getText(), seventeen.substr(0, 16 * ch.size()));
    }
}

// --- horn ---

class Horn : public ChatFixture {
protected:
    std::vector<HornDialog*> horns() const { return childrenOfType<HornDialog>(scene()); }
    // Fills the queue before creating the ticker, then steps one frame so that its first line is
    // up. The scene owns the ticker, so the pointer must not be used after the last line has run
    // and the ticker has left.
    HornDialog* start(const std::vector<std::string>& lines) {
        gameData.HORN_MEGS.megs.clear();
        for (const std::string& l : lines) gameData.HORN_MEGS.megs.push_back({{"type", 2}, {"message", l}});
        scene()->addChild(HornDialog::create(), 40);
        harness->step(1.0f / 60);
        return horns().empty() ? nullptr : horns().front();
    }
    engine::Node* line() const { return node("HornDialog/horn_line"); }
};

TEST_F(Horn, LinesRunInOrderThenTheTickerRisesFadesAndLeaves) {
    HornDialog* h = start({"一号", "二号", "三号"});
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(gameData.HORN_MEGS.bHorn);
    for (const char* want : {"一号", "二号", "三号"}) {
        SCOPED_TRACE(want);
        // At most 20 s of frames, stopping on the first where the line is current. Its position is
        // then within one frame's travel of the edge, 50 / 60 = 0.83 points, which the tolerance
        // of 1 allows.
        for (int frame = 0; frame < 1200 && h->current() != want; ++frame) harness->step(1.0f / 60);
        ASSERT_EQ(horns().size(), 1u);
        ASSERT_EQ(h->current(), want);
        ASSERT_NE(line(), nullptr);
        // Enters at the right end of the window, 50 points a second.
        const float d = HornDialog::kWindowWidth + HornDialog::lineWidth(*line());
        EXPECT_NEAR(line()->getPositionX(), HornDialog::kWindowWidth, 1);
        EXPECT_FLOAT_EQ(h->runSeconds(), d / 50);
        const float x0 = line()->getPositionX();
        harness->run(1);
        EXPECT_NEAR(line()->getPositionX(), x0 - 50, 1);
    }
    for (int frame = 0; frame < 1200 && !h->closing(); ++frame) harness->step(1.0f / 60);
    // After the third: rising and fading, still on stage for 0.15 s.
    engine::Node* bar = node("HornDialog/horn_bg");
    ASSERT_NE(bar, nullptr);
    const float y0 = bar->getPositionY();
    // Two looks at a fade of 0.15 s: at 0.08 s the bar is still there and bHorn still set, at 0.23
    // s both are over. The ticker is gone by then, so h is not used again.
    harness->run(0.08f);
    EXPECT_GT(bar->getPositionY(), y0);
    EXPECT_LT(bar->getOpacity(), 255);
    EXPECT_TRUE(gameData.HORN_MEGS.bHorn);
    harness->run(0.15f);
    EXPECT_TRUE(horns().empty());
    EXPECT_FALSE(gameData.HORN_MEGS.bHorn);
}

TEST_F(Horn, ALineIsItsPrefixAndItsColouredText) {
    struct Case {
        const char* message;
        std::string text;
        engine::Color4B colour;  // of the last piece
    };
    // The last six hex digits give the colour: ff8000 is 255, 128, 0. Text behind the closing
    // brace is dropped. Without a brace, or with too short a colour, the message is printed whole
    // in white.
    const Case cases[] = {
        {"系统：{color=#0000ff8000>,恭喜玩家}", "系统：恭喜玩家", {255, 128, 0, 255}},
        {"系统：{color=#0000ff8000>,恭喜玩家}之后", "系统：恭喜玩家", {255, 128, 0, 255}},
        {"color 但没有括号", "color 但没有括号", {255, 255, 255, 255}},
        {"系统：{color=#00,短}", "系统：{color=#00,短}", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto l = HornDialog::initHornMeg({{"type", 2}, {"message", c.message}});
        std::string text;
        engine::Color4B last;
        for (const auto& child : l->getChildren())
            if (auto* t = dynamic_cast<engine::ui::Text*>(child.get())) {
                text += t->getString();
                last = t->getTextColor();
            }
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(last, c.colour);
    }
}

TEST_F(Horn, AVeryLongLineRunsToItsEndInPieces) {
    // Grows by 15 bytes a round until it holds at least 8000: 534 rounds, 2670 characters.
    std::string coloured;
    while (coloured.size() < 8000) coloured += "很长的喇叭";
    HornDialog* h = start({"前缀{color=#0000ff8000>," + coloured + "}"});
    ASSERT_NE(h, nullptr);
    const float width = HornDialog::lineWidth(*line());
    ASSERT_GT(width, 40000);
    float widest = 0;
    // However long the line, no single piece may reach a width of 2048, so the text has to be
    // spread over several nodes.
    for (const auto& child : line()->getChildren()) widest = std::max(widest, child->getContentSize().width);
    EXPECT_LT(widest, 2048);
    // Just before its time the end of the line is still in the window; then it is gone.
    harness->run(h->runSeconds() - 2);
    // With 2 s to go, 2 * 50 = 100 points of the line have still to pass, so its last piece must
    // reach beyond the window's left edge. The 2.2 s that follow take it past the end.
    engine::Node* last = line()->getChildren().back().get();
    EXPECT_GT(last->getWorldBoundingBox().maxX(), node("HornDialog/horn_window")->getWorldBoundingBox().minX());
    harness->run(2.2f);
    EXPECT_EQ(line(), nullptr);
}

}  // namespace
