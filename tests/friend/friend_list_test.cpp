// The friend list as the player meets it: a page's header and rows numbered across pages, the
// paging guards and a refused page, removal through its confirmation with each reply, and the
// rows that open a friend's card (and those that do not).
#include "friend/FriendFixture.h"

#include "ui/friend/FriendLayer.h"

namespace {

using namespace friendTest;

// A successful page without friends: the list is an empty array and the count is 0 of 50.
json emptyPage() {
    return {{"status", 1}, {"page", 1}, {"all_page", 1}, {"now_number", 0}, {"all_number", 50}, {"online", 0},
            {"list", json::array()}};
}

class Friends : public FriendFixture {
protected:
    // Opens the list, with first as the answer to its opening request or the sample world's page
    // when none is given.
    FriendLayer* open(std::optional<json> first = std::nullopt) {
        if (first) reply("friend", "index", *first);
        openKey("fu_5");
        // Nothing queued for the opening may answer a later page request. A test that wants its
        // own later reply must therefore set it after open().
        server->clearReplies();
        return list();
    }
    FriendLayer* list() const { return dynamic_cast<FriendLayer*>(node("friend")); }
    std::string row(int i, const char* part) const { return "friend/row_" + std::to_string(i) + "/" + part; }
    // A point of row i's background, from its left edge (x) and its bottom (y).
    Vec2 inRow(int i, float x, float y) const {
        // The row must exist, since its box is read without a check. World coordinates are used
        // because tapAt() takes a point of the scene, not of the row.
        engine::Node* bg = node(row(i, "bg"));
        const engine::Rect r = bg->getWorldBoundingBox();
        return {r.minX() + x, r.minY() + y};
    }
    // Taps a button of the list by name. It hides the fixture's press() for a point within this
    // class, while tapAt(), defined in the base, still calls that one.
    void press(const char* button) {
        ASSERT_TRUE(harness->tap("friend/" + std::string(button)));
        settleAll();
    }
    // Opening a card sends this request, so its count tells how many rows reacted to a tap.
    size_t cards() const { return sent("information", "index"); }
};

TEST_F(Friends, APageShowsItsHeaderAndRows) {
    FriendLayer* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(lastField("friend", "index", "p"), "1");
    EXPECT_EQ(text("friend/number_lbl"), "10/50");
    EXPECT_EQ(text("friend/online_lbl"), "5");
    EXPECT_EQ(text("friend/page_lbl"), "1");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(text(row(i, "no")), std::to_string(i));
    EXPECT_EQ(text(row(1, "name")), "白虎小七");
    EXPECT_EQ(text(row(1, "level")), "Lv.21");
    EXPECT_EQ(text(row(1, "job")), "[将军]");
    EXPECT_EQ(text(row(2, "job")), "");  // no post, no brackets
    EXPECT_TRUE(showsFrame(row(1, "bg"), "haoyoudiban.png"));
    EXPECT_TRUE(showsFrame(row(1, "state"), "zaixian.png"));
    EXPECT_TRUE(showsFrame(row(2, "bg"), "friendspop_mask.png"));
    EXPECT_TRUE(showsFrame(row(2, "state"), "lixian.png"));
    screenshot("friend_list", "social-screens");
}

// The four rows stay with their numbers and the mask background, but their other parts are hidden
// and a tap asks for no card.
TEST_F(Friends, AnEmptyListShowsFourNumberedRowsThatDoNothing) {
    ASSERT_NE(open(emptyPage()), nullptr);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(row(i, "no")), std::to_string(i));
        EXPECT_TRUE(showsFrame(row(i, "bg"), "friendspop_mask.png"));
        for (const char* part : {"state", "name", "level", "country", "job", "del"}) EXPECT_FALSE(shown(row(i, part))) << part;
        tapAt(inRow(i, 100, 50));
        settle();
    }
    EXPECT_EQ(cards(), 0u);
}

// The sample world has three pages. On page 1 the first and previous buttons send nothing, and on
// page 3 the next and last buttons do the same.
TEST_F(Friends, PagingActsOnlyWhereItLeads) {
    struct Case {
        const char* button;
        long long from;
        std::string asked;  // "" nothing sent
    };
    const Case cases[] = {
        {"first_btn", 1, ""}, {"prev_btn", 1, ""}, {"next_btn", 1, "2"}, {"last_btn", 1, "3"},
        {"next_btn", 3, ""},  {"last_btn", 3, ""}, {"prev_btn", 3, "2"}, {"first_btn", 3, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        runMainScene();
        FriendLayer* f = open();
        ASSERT_NE(f, nullptr);
        // A new list starts on page 1, so page 3 is reached with the last button.
        if (c.from == 3) press("last_btn");
        ASSERT_EQ(f->page(), c.from);
        // Forgets the requests of the opening and of the way to page 3; otherwise they would count
        // as sent by the button under test.
        server->clearRequests();
        press(c.button);
        if (c.asked.empty()) {
            EXPECT_EQ(sent("friend", "index"), 0u);
            EXPECT_EQ(f->page(), c.from);
        } else {
            EXPECT_EQ(lastField("friend", "index", "p"), c.asked);
            EXPECT_EQ(std::to_string(f->page()), c.asked);
        }
    }
}

// The numbers run on with four rows a page: row i of page 3 shows 2 * 4 + i, so 9 to 12. The empty
// rows 3 and 4 are numbered as well.
TEST_F(Friends, PageThreeIsNumberedNineToTwelve) {
    FriendLayer* f = open();
    ASSERT_NE(f, nullptr);
    // The world's third page, as the stand-in server picks it by the page asked for.
    server->queueReply("friend", "index", fixtures::read("world/friend/index/p=3.json"));
    press("last_btn");
    EXPECT_EQ(text("friend/page_lbl"), "3");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(text(row(i, "no")), std::to_string(8 + i));
    EXPECT_EQ(text(row(2, "name")), "白泽");
    // The page holds two friends, so row 3 has its number 11 but no name.
    EXPECT_FALSE(shown(row(3, "name")));
}

// The page number moves only with a usable reply. Both a refusal with a status and a reply that is
// no object leave page 1 and its rows in place.
TEST_F(Friends, ARefusedPageKeepsThePage) {
    for (const json& refusal : {json{{"status", -1}, {"meg", "服务器的话"}}, json("not a page")}) {
        SCOPED_TRACE(refusal.dump());
        runMainScene();
        FriendLayer* f = open();
        ASSERT_NE(f, nullptr);
        reply("friend", "index", refusal);
        press("next_btn");
        // The hint is the client's own text, not the meg sent by the server.
        EXPECT_EQ(lastHint(), STRING.text("undefined_error"));
        EXPECT_EQ(f->page(), 1);
        EXPECT_EQ(text("friend/page_lbl"), "1");
        EXPECT_EQ(text(row(1, "name")), "白虎小七");
        server->clearReplies();
        press("next_btn");
        // With the refusal cleared, the same button asks for page 2 again, not for page 3: the
        // failed try was not counted.
        EXPECT_EQ(lastField("friend", "index", "p"), "2");
        EXPECT_EQ(f->page(), 2);
    }
}

// The delete button only opens the confirmation; the request goes out with its right button. The
// dialog closes and the flag falls whatever the reply, but only a success redraws the page.
TEST_F(Friends, RemovingAFriendAfterItsConfirmation) {
    struct Case {
        json reply;  // null: the world's
        std::string hint;
        bool redrawn;
    };
    const Case cases[] = {
        {nullptr, "del_success", true},
        {{{"status", -1}}, "friends_not_friend_to_delete", false},
        {{{"status", -2}}, "delete_friend", false},
        {{{"status", 5}}, "undefined_error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        runMainScene();
        FriendLayer* f = open();
        ASSERT_NE(f, nullptr);
        if (!c.reply.is_null()) reply("del_friend", "index", c.reply);
        ASSERT_TRUE(harness->tap(row(2, "del")));
        settle();
        ASSERT_NE(node("ConfirmDialog"), nullptr);
        // The flag is up while the confirmation is open and keeps the rows below from reacting.
        EXPECT_TRUE(f->Dialog);
        EXPECT_NE(label("ConfirmDialog/content").find("青龙"), std::string::npos);
        ASSERT_TRUE(harness->tap("ConfirmDialog/right_btn"));
        settleAll();
        EXPECT_EQ(node("ConfirmDialog"), nullptr);
        EXPECT_FALSE(f->Dialog);
        // Along with the friend's id goes the page on show, 1 here.
        EXPECT_EQ(lastField("del_friend", "index", "p"), "1");
        EXPECT_EQ(lastField("del_friend", "index", "f"), "50002");
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(text("friend/number_lbl"), c.redrawn ? "9/50" : "10/50");
        // The page is drawn from the reply, not by dropping a row: the sample reply has 青龙 first,
        // though it was the friend chosen for removal.
        EXPECT_EQ(text(row(1, "name")), c.redrawn ? "青龙" : "白虎小七");
    }
}

TEST_F(Friends, TheConfirmationsCloseButtonOnlyCloses) {
    FriendLayer* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(harness->tap(row(1, "del")));
    settle();
    // Under the confirmation the rows open nothing.
    tapAt(inRow(3, 100, 50));
    settle();
    EXPECT_EQ(cards(), 0u);
    ASSERT_TRUE(harness->tap("ConfirmDialog/close_btn"));
    settleAll();
    harness->run(0.3f);
    EXPECT_EQ(node("ConfirmDialog"), nullptr);
    EXPECT_FALSE(f->Dialog);
    // Closing the dialog must not count as agreeing to the removal.
    EXPECT_EQ(sent("del_friend", "index"), 0u);
}

// The right 60 points of a row are kept for the delete button, so a near miss there opens no card.
// The taps at 55 and 65 points from the right edge lie on either side of that border.
TEST_F(Friends, ARowLessItsRightSixtyPointsOpensTheFriendsCard) {
    FriendLayer* f = open();
    ASSERT_NE(f, nullptr);
    const float width = node(row(1, "bg"))->getContentSize().width;
    // Above the delete button, inside the strip it sits in.
    tapAt(inRow(1, width - 55, 95));
    settle();
    EXPECT_EQ(cards(), 0u);
    tapAt(inRow(1, width - 65, 95));
    settleAll();
    harness->run(0.4f);
    EXPECT_EQ(cards(), 1u);
    EXPECT_EQ(lastField("information", "index", "uid"), "50001");
    ASSERT_NE(node("FriendInfoLayer"), nullptr);
    // The list raises the same flag for a card as for its confirmation.
    EXPECT_TRUE(f->Dialog);
    // Under the card the rows open nothing more.
    tapAt(inRow(2, 100, 50));
    settle();
    // Still the one request from the first tap.
    EXPECT_EQ(cards(), 1u);
}

}  // namespace
