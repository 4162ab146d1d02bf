// The invite screen, its rules page and the code dialog as the player meets them: the code and
// count, the milestones by completion, claims with each reply, and codes with each status.
#include "friend/FriendFixture.h"

#include "dialog/HintDialog.h"
#include "engine/ui/EditBox.h"
#include "ui/Invitation/invitate.h"
#include "ui/Invitation/my_invitation.h"

namespace {

using namespace friendTest;

// Opens the invite screen through the same key the game uses and finds its parts by node path.
// Helpers that return a pointer give null when the node is missing or of another type, so a test
// asserts on the result before using it.
class Invitations : public FriendFixture {
protected:
    // A given state must be set as the reply before the key opens the screen, because the screen
    // is built from that reply. Without one, the fixture's own invitation/index reply is used.
    invitate* open(std::optional<json> state = std::nullopt) {
        if (state) reply("invitation", "index", *state);
        openKey("fu_41");
        return dynamic_cast<invitate*>(node("invitate"));
    }
    // Rows count from 1: row(2, "claim_btn") is "invitate/milestone_2/claim_btn".
    std::string row(int i, const char* part) const { return "invitate/milestone_" + std::to_string(i) + "/" + part; }
    // The result of the tap is not checked here; a button that could not be tapped shows up as a
    // null dialog in the caller.
    my_invitation* openCodeDialog() {
        harness->tap("invitate/code_btn");
        settle();
        return dynamic_cast<my_invitation*>(node("my_invitation"));
    }
    // Looked up anew at each call, so it turns null once the dialog has closed instead of keeping
    // a stale pointer.
    engine::ui::EditBox* box() const { return dynamic_cast<engine::ui::EditBox*>(node("my_invitation/code_box")); }
    // Finds the first hint on the scene that carries a picture. Hints without one are passed over,
    // so a plain text hint does not count as the reward toast.
    HintDialog* toast() const {
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->picture) return h;
        return nullptr;
    }
};

// Walks the three milestone rows of the standing reply, one for each state a row can show here,
// then closes the screen and checks that it leaves the window stack.
TEST_F(Invitations, TheScreenShowsTheCodeCountAndMilestones) {
    invitate* s = open();
    ASSERT_NE(s, nullptr);
    // The whole stack is compared, so a second entry for the same screen would fail as well. It
    // must be empty again after the close.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::InviteFriends});
    EXPECT_EQ(text("invitate/code_lbl"), "HG7K2Q9M");
    EXPECT_EQ(text("invitate/count_lbl"), "8/20");
    EXPECT_TRUE(shown("invitate/code_btn"));
    // The label is a key for the string table, not the text itself; the frame names are compared
    // as they are.
    struct Case {
        int row;
        std::string label;
        bool enabled, progress;
        engine::Color4B colour;
        const char* bg;
        const char* icon;
    };
    const engine::Color4B black{0, 0, 0, 255}, green{34, 139, 34, 255};
    // Row 1 is already claimed: button off and progress hidden. Row 2 is reached but unclaimed,
    // and is the only one with a live button, green progress and the other background. Row 3 is
    // not reached, so its progress shows in black.
    const Case cases[] = {
        {1, "already_complete", false, false, black, "invitationpop_li1.png", "diamond.png"},
        {2, "complete", true, true, green, "invitationpop_li2.png", "rune2.png"},
        {3, "no_complete", false, true, black, "invitationpop_li1.png", "rune3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(title(row(c.row, "claim_btn")), STRING.text(c.label));
        EXPECT_EQ(enabled(row(c.row, "claim_btn")), c.enabled);
        EXPECT_EQ(shown(row(c.row, "progress")), c.progress);
        EXPECT_EQ(textColor(row(c.row, "progress")), c.colour);
        EXPECT_TRUE(showsFrame(row(c.row, "bg"), c.bg));
        EXPECT_TRUE(showsFrame(row(c.row, "reward_icon"), c.icon));
    }
    // Eight players entered the code; this milestone needs ten.
    EXPECT_EQ(text(row(3, "title")), StringTable::fill(STRING.text("invitation"), {"10"}));
    // The row counts against its own goal, 8/10, while the head of the screen shows 8/20 for the
    // same eight players.
    EXPECT_EQ(text(row(3, "progress")), STRING.text("current_progress") + "8/10");
    screenshot("invitate", "social-screens");
    ASSERT_TRUE(harness->tap("invitate/close"));
    // The close needs some time on the harness clock before the node is gone.
    harness->run(0.3f);
    EXPECT_EQ(node("invitate"), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// The state is the standing reply with only its status changed, so the hidden button can come from
// nothing else.
TEST_F(Invitations, StatusTwoHidesTheCodeButton) {
    json state = worldReply("invitation", "index");
    state["status"] = 2;
    ASSERT_NE(open(state), nullptr);
    EXPECT_FALSE(shown("invitate/code_btn"));
    // Checked apart from visibility, since a node can be hidden and still be enabled.
    EXPECT_FALSE(enabled("invitate/code_btn"));
}

// Each reply to a claim is played on a newly opened screen. Only status 1 turns the row to
// claimed; a refusal leaves it as it was, with a hint that tells why.
TEST_F(Invitations, ClaimingAMilestone) {
    struct Case {
        const char* what;
        json reply;
        std::string hint;
        bool claimed;
        json gold;  // null: updataGold not fired
    };
    // The balance is passed on in the type it came in: 1250 stays a number and "1250" stays text,
    // and the two do not compare equal as JSON. A claim without a balance still marks the row but
    // fires no event.
    const Case cases[] = {
        {"claimed", {{"status", 1}, {"all_gold", 1250}}, "invitation_get_reward", true, 1250},
        {"claimed, the balance as text", {{"status", 1}, {"all_gold", "1250"}}, "invitation_get_reward", true, "1250"},
        {"claimed without a balance", {{"status", 1}}, "invitation_get_reward", true, nullptr},
        {"too few", {{"status", 2}}, "inviteitem_people_not_enough", false, nullptr},
        {"had it", {{"status", 3}}, "had_receive", false, nullptr},
        {"other", {{"status", 8}, {"meg", "x"}}, "undefined_error", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The request counts and fired events below are those of one case, so each case has to
        // start from zero.
        afresh({"updataGold"});
        ASSERT_NE(open(), nullptr);
        reply("invitation", "get_reward", c.reply);
        // Row 2: a rune reward that has been reached.
        ASSERT_TRUE(harness->tap(row(2, "claim_btn")));
        settleAll();
        // The id sent is the milestone's, and it arrives as text.
        EXPECT_EQ(lastField("invitation", "get_reward", "id"), "2");
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(enabled(row(2, "claim_btn")), !c.claimed);
        EXPECT_EQ(shown(row(2, "progress")), !c.claimed);
        EXPECT_EQ(title(row(2, "claim_btn")), STRING.text(c.claimed ? "already_complete" : "complete"));
        if (c.gold.is_null()) {
            EXPECT_TRUE(fired["updataGold"].empty());
        } else {
            // A vector of one value also proves that the event fired exactly once.
            EXPECT_EQ(fired["updataGold"], std::vector<json>{c.gold});
        }
        // A claimed button takes no second tap.
        harness->tap(row(2, "claim_btn"));
        settleAll();
        EXPECT_EQ(sent("invitation", "get_reward"), c.claimed ? 1u : 2u);
        server->clearReplies();
    }
}

// The page lies over the invite screen, and closing it must take away the page alone.
TEST_F(Invitations, TheRulesPageOpensAndCloses) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(harness->tap("invitate/rules_btn"));
    settle();
    ASSERT_NE(node("invitation_playmethod"), nullptr);
    ASSERT_TRUE(harness->tap("invitation_playmethod/close"));
    settle();
    EXPECT_EQ(node("invitation_playmethod"), nullptr);
    EXPECT_NE(node("invitate"), nullptr);
}

// Sends the same code against each reply. Acceptance closes the dialog and pays out; everything
// else keeps it open, with the box either cleared or left as typed.
TEST_F(Invitations, EnteringACode) {
    struct Case {
        const char* what;
        json reply;
        std::string hint;  // "" none
        // The two flags are separate because a dialog that stays may keep its text: status 6 and
        // an unreadable reply leave "AB12CD" in the box, while statuses 2 to 5 clear it.
        bool closes, emptied;
    };
    // A null reply means that none is set, so the accepted case runs on the fixture's own reply.
    // The unreadable one is valid JSON but a bare string, not an object with a status.
    const Case cases[] = {
        {"accepted", nullptr, "", true, false},
        {"dropped", {{"status", 2}}, "inviteitem_code_drop", false, true},
        {"wrong", {{"status", 3}}, "invitation_error", false, true},
        {"had it", {{"status", 4}}, "had_receive", false, true},
        {"used up", {{"status", 5}}, "inviteitem_code_too_much_error", false, true},
        {"other", {{"status", 6}}, "", false, false},
        {"unreadable", "no reply", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        afresh({"updataGold", "updataSilver"});
        ASSERT_NE(open(), nullptr);
        if (!c.reply.is_null()) reply("invitation", "change", c.reply);
        ASSERT_NE(openCodeDialog(), nullptr);
        ASSERT_TRUE(harness->type("AB12CD", "my_invitation/code_box"));
        ASSERT_TRUE(harness->tap("my_invitation/confirm_btn"));
        settleAll();
        EXPECT_EQ(lastField("invitation", "change", "code"), "AB12CD");
        // Compares two truths, so a dialog that closes when it should stay fails just like one
        // that stays when it should close.
        EXPECT_EQ(node("my_invitation") == nullptr, c.closes);
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        // A refused code must pay nothing: no gold event and no reward toast. The rest of the loop
        // body is for the accepted case alone.
        if (!c.closes) {
            ASSERT_NE(box(), nullptr);
            EXPECT_EQ(box()->getText(), c.emptied ? "" : "AB12CD");
            EXPECT_TRUE(fired["updataGold"].empty());
            EXPECT_EQ(toast(), nullptr);
            continue;
        }
        // 1300 and 58000 are the new balances from the standing reply; the toast shows the amounts
        // won instead, such as 100 gold.
        EXPECT_EQ(fired["updataGold"], std::vector<json>{1300});
        EXPECT_EQ(fired["updataSilver"], std::vector<json>{58000});
        HintDialog* t = toast();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->picture->getName(), "reward_line");
        for (const char* part : {"reward_text", "reward_gold_icon", "reward_gold", "reward_silver_icon", "reward_silver"})
            EXPECT_NE(t->picture->getChildByName(part), nullptr) << part;
        auto* first = t->picture->getChildByName("reward_text").get();
        // The line is laid out from its own width: a first label 100 wide would stand at -(30 +
        // 100) = -130.
        EXPECT_FLOAT_EQ(first->getPositionX(), -(30 + first->getContentSize().width));
        auto* gold = dynamic_cast<engine::Label*>(t->picture->getChildByName("reward_gold").get());
        ASSERT_NE(gold, nullptr);
        // The comma belongs to the gold label, as the silver icon and amount follow it on the same
        // line.
        EXPECT_EQ(gold->getString(), "100,");
        // The invite screen is not redrawn: its code button stays until it is opened again.
        EXPECT_TRUE(shown("invitate/code_btn"));
    }
}

// An empty box is not held back on the client: it sends one request with an empty code. The status
// 3 reply keeps the dialog open, so the typing below goes into the same box.
TEST_F(Invitations, TheCodeBoxTakesSixteenCharactersAndSendsAnEmptyOneAsItIs) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(openCodeDialog(), nullptr);
    reply("invitation", "change", {{"status", 3}});
    ASSERT_TRUE(harness->tap("my_invitation/confirm_btn"));
    settleAll();
    EXPECT_EQ(sent("invitation", "change"), 1u);
    EXPECT_EQ(lastField("invitation", "change", "code"), "");
    // Seventeen characters are typed, ten Chinese and seven Latin, and only the G is lost. The
    // limit therefore counts characters and not bytes, since the sixteen kept ones take 36 bytes
    // in UTF-8.
    ASSERT_TRUE(harness->type("一二三四五六七八九十ABCDEFG", "my_invitation/code_box"));
    EXPECT_EQ(box()->getText(), "一二三四五六七八九十ABCDEF");
}

}  // namespace
