// The hall's member and applicants panels: the rights of each post, row colours and the kick
// button, the last-activity texts, the notice, the applicants, kicking and leaving, each with
// its refusals, an unreadable reply and a lost connection.
#include "NationFixture.h"

#include "net/HttpMessage.h"

namespace {

using namespace nationTest;

// Adds nothing to NationFixture but the suite name. open() takes the member list reply as its
// argument and clears all other replies, before and after the hall opens, so a test passes its
// list to open() and sets further replies afterwards. Player 60001 of nation 12 then stands on the
// member panel with an empty request record.
class NationMembers : public NationFixture {};

TEST_F(NationMembers, EachPostSeesItsRights) {
    struct Case {
        long long job;
        std::string dump;  // shown: notice field, publish, refresh, applicants, kick, select box; the plain notice
    };
    // One digit per node, in the order of the loop below, then a dash and the plain notice.
    // "000000-1" for job 4 means that the six officer's nodes are hidden and the notice is a
    // label; jobs 1 to 3 get the edit box in its place.
    const Case cases[] = {{1, "111111-0"}, {2, "111111-0"}, {3, "111111-0"}, {4, "000000-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_NE(open(memberList({{"job", c.job}})), nullptr);
        std::string dump;
        for (const std::string& p : {kHall + "/notice_input", kMembers + "modify_btn", kMembers + "member_btn",
                                     kMembers + "agree_btn", kMembers + "kick_btn", row(1) + "select_bg"})
            dump += shown(p) ? "1" : "0";
        dump += std::string("-") + (shown(kHall + "/notice_text") ? "1" : "0");
        EXPECT_EQ(dump, c.dump);
        // These four do not depend on the post, so they are checked on each pass.
        for (const char* always : {"kingdom_bg_btn", "my_country_rank_btn", "exit_btn", "usurp_btn"})
            EXPECT_TRUE(shown(kMembers + always)) << always;
        // Read for jobs 1 to 3 too, where the label is hidden, so its text has to be set whatever
        // the post is.
        EXPECT_EQ(text(kHall + "/notice_text"), "每晚八点国战，准时集合！");
        if (c.job == 1) screenshot("country_members", "nation-screens");
        hall()->removeFromParent();
    }
}

TEST_F(NationMembers, TheMemberPanelDrawsTheListAndTheOwnStanding) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
    EXPECT_FALSE(shown(kHall + "/country_list_layer"));
    EXPECT_EQ(text(kHall + "/country_name"), "苍龙国");
    EXPECT_EQ(text(kHall + "/country_people"), "7/50");
    EXPECT_EQ(text(kMembers + "my_rank"), "3");
    EXPECT_EQ(text(row(2) + "nickname"), "青衫客");
    EXPECT_EQ(text(row(2) + "job_name"), "丞相");
    EXPECT_EQ(text(row(2) + "contribute"), "5200");
    EXPECT_EQ(text(row(2) + "allcontribute"), "80000");
    // With no time to tell, the row shows a bare 0 without a unit, followed by the word for
    // "before".
    EXPECT_EQ(text(row(7) + "dateline"), "0" + STRING.text("before"));
    // Row 1 is the player's own and selected: purple all the same; the others black.
    EXPECT_EQ(h->select_member(), 1);
    // The player's own colour wins over the selection colour: row 1 is selected, yet it is not
    // red.
    EXPECT_EQ(colourOf(row(1) + "nickname"), kPurple);
    EXPECT_EQ(colourOf(row(2) + "level"), kBlack);
    EXPECT_TRUE(shown(row(1) + "select"));
    EXPECT_FALSE(shown(row(2) + "select"));
    // A name opens its player's card, except under a dialog; it selects nothing.
    tapPath(row(2) + "nickname");
    EXPECT_EQ(sent("information", "index"), 1u);
    EXPECT_EQ(lastField("information", "index", "uid"), "60009");
    // The name takes the tap for itself, so the row under it is not selected.
    EXPECT_EQ(h->select_member(), 1);
    for (const auto& child : scene()->getChildren())
        if (child.get() != h && child->getTag() != APP_DATA.BACKGROUND_LAYER_TAG) child->removeFromParent();
    settle();
    h->Dialog = true;
    // Drops the card request made above, so that the zero below speaks for the two taps under the
    // dialog flag alone.
    server->clearRequests();
    tapPath(row(3) + "nickname");
    tapPath(row(3) + "bg");
    EXPECT_EQ(sent("information", "index"), 0u);
    EXPECT_EQ(h->select_member(), 1);
}

TEST_F(NationMembers, LastActivityTexts) {
    struct Case {
        json seconds;
        std::string count, unit;
    };
    // The largest unit that fits is used and the rest is cut off: 3599 / 60 is 59.98 and gives 59
    // minutes, 3600 gives 1 hour. A number sent as a string counts like a number ("7200" is 2
    // hours); null and the empty string give 0 without a unit.
    const Case cases[] = {{nullptr, "0", ""},     {59, "59", "second"},   {60, "1", "minute"},
                          {3599, "59", "minute"}, {3600, "1", "hour"},    {86400, "1", "day"},
                          {"7200", "2", "hour"},  {"", "0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds.dump());
        EXPECT_EQ(countryRules::swith_time(c.seconds), c.count + (c.unit.empty() ? "" : STRING.text(c.unit)));
    }
}

TEST_F(NationMembers, AnOfficersKickIsBrightOnlyOnLowerPosts) {
    // The player's own post is set to 3, whatever the sample list says.
    CountryLayer* h = open(memberList({{"job", 3}}));
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(bright(kMembers + "kick_btn"));  // set for the first row, the king's
    // Lower posts have higher numbers, so the button is bright where the row's post is greater
    // than 3. Row 3 has post 3, equal to the player's, and stays dark; row 4 has post 4 and is
    // bright.
    const bool brightFor[] = {false, false, false, true, true, true, true};  // posts 1, 2, 3, 4, 5, 6, 6
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        tapPath(row(i) + "bg");
        EXPECT_EQ(h->select_member(), i);
        EXPECT_EQ(bright(kMembers + "kick_btn"), brightFor[i - 1]);
        EXPECT_TRUE(shown(row(i) + "select"));
        EXPECT_EQ(colourOf(row(i) + "nickname"), i == 1 ? kPurple : kRed);
        // Row 1 has no row before it. From row 2 on, the row selected just before must lose its
        // red: it turns black, or purple again if it is the player's own row.
        if (i > 1) {
            EXPECT_EQ(colourOf(row(i - 1) + "nickname"), i - 1 == 1 ? kPurple : kBlack);
        }
    }
    // Selecting a member is purely local, unlike on the ranking page, where a row tap fetches
    // details.
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(NationMembers, ARowTapKeepsTheListWhereItWasScrolled) {
    json reply = memberList();
    // Twenty more rows on top of the seven make the list longer than its window, so that there is
    // something to scroll.
    for (int i = 0; i < 20; ++i)
        reply["list"].push_back({{"uid", 61000 + i}, {"nickname", "兵" + std::to_string(i)}, {"job", 6}, {"dateline", i}});
    CountryLayer* h = open(reply);
    ASSERT_NE(h, nullptr);
    auto* list = dynamic_cast<engine::ui::ListView*>(node(kMembers + "member_list"));
    ASSERT_NE(list, nullptr);
    const engine::Vec2 top = list->getInnerContainerPosition();
    list->setInnerContainerPosition({top.x, top.y + 300});
    // Read back instead of taken as top.y + 300, so the comparison below rests on the position the
    // list really took.
    const engine::Vec2 scrolled = list->getInnerContainerPosition();
    // If the list had not moved, the check after the redraw would pass without proving anything.
    ASSERT_NE(scrolled.y, top.y);
    h->update_country_member();  // the same list, made again from data
    EXPECT_EQ(list->getInnerContainerPosition().y, scrolled.y);
    // The pointer is compared, so the rows must be made again inside the same list; a new list
    // would lose the scroll position. 7 + 20 rows give the 27 below.
    EXPECT_EQ(node(kMembers + "member_list"), list);
    EXPECT_EQ(list->getItems().size(), 27u);
}

TEST_F(NationMembers, TheApplicationsBadge) {
    struct Case {
        json audit;
        bool shownWith;
    };
    const Case cases[] = {{2, true}, {0, false}, {nullptr, false}, {"3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.audit.dump());
        json reply = memberList();
        // The null case stands for a reply without the field, so the key is removed instead of
        // being sent as null.
        if (c.audit.is_null())
            reply.erase("audit");
        else
            reply["audit"] = c.audit;
        ASSERT_NE(open(reply), nullptr);
        EXPECT_EQ(shown(kMembers + "audit_bg"), c.shownWith);
        if (c.shownWith) {
            // Read only where the badge shows. The count may come as a number (2) or as a string
            // ("3").
            EXPECT_EQ(text(kMembers + "audit_bg/text"), jsonToStr(c.audit));
        }
        hall()->removeFromParent();
    }
}

TEST_F(NationMembers, PublishingTheNotice) {
    struct Case {
        std::string reply, hint;
    };
    const Case cases[] = {{R"({"status":1})", "modify_success"},   {R"({"status":-1})", "msg_more_than_70"},
                          {R"({"status":3})", "have_not_change"},  {R"({"status":-2})", "power_too_low"},
                          {R"({"status":-4})", "undefined_error"}, {notJson(), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ASSERT_NE(open(), nullptr);
        auto* box = dynamic_cast<engine::ui::EditBox*>(node(kHall + "/notice_input"));
        ASSERT_NE(box, nullptr);
        // The characters & = + % have a meaning in a form body. Sent unescaped, "&country=1" would
        // read as a second country field and the plus as a space, so the two checks below cover
        // the nation id as well as the content.
        const std::string typed = "集合&country=1+2%";  // reaches the server as typed
        box->setText(typed);
        server->setReply("country", "publish_notice", c.reply);
        tapPath(kMembers + "modify_btn");
        EXPECT_EQ(lastField("country", "publish_notice", "country"), "12");
        EXPECT_EQ(lastField("country", "publish_notice", "content"), typed);
        if (!c.hint.empty()) {
            EXPECT_TRUE(hinted(c.hint)) << c.hint;
        }
        // What was typed stays in the box after each answer, refusals included, so the player can
        // change it and publish again.
        EXPECT_EQ(box->getText(), typed);
        hall()->removeFromParent();
    }
}

TEST_F(NationMembers, RefreshTakesTheNewListAndAFailureKeepsTheOld) {
    ASSERT_NE(open(), nullptr);
    json fresh = memberList();
    // JSON arrays count from 0 and rows from 1, so this removes the member of row 2, and the one
    // from row 3 moves up into that row.
    fresh["list"].erase(1);
    server->setReply("country", "member_list", fresh.dump());
    tapPath(kMembers + "member_btn");
    EXPECT_EQ(text(row(2) + "nickname"), "赵子龙");
    // A refusal, a body that is not JSON, and valid JSON that is an array where an object is
    // expected. In each case the list from the good refresh has to stay, not the one from the
    // opening.
    for (const std::string& bad : {std::string(R"({"status":-3})"), notJson(), std::string(R"([1])")}) {
        SCOPED_TRACE(bad);
        server->setReply("country", "member_list", bad);
        tapPath(kMembers + "member_btn");
        EXPECT_EQ(text(row(2) + "nickname"), "赵子龙");
        EXPECT_TRUE(shown(kHall + "/country_member_layer"));
    }
    server->setFault("country", "member_list", {standin::Fault::HttpError, 500});
    tapPath(kMembers + "member_btn");
    EXPECT_EQ(text(row(2) + "nickname"), "赵子龙");
}

TEST_F(NationMembers, ApplicantsAreAnsweredOneByOne) {
    ASSERT_NE(open(), nullptr);
    tapPath(kMembers + "agree_btn");
    ASSERT_TRUE(shown(kHall + "/join_apply_layer"));
    EXPECT_FALSE(shown(kHall + "/country_member_layer"));
    EXPECT_EQ(text(joinRow(1) + "nickname"), "孙伯符");
    EXPECT_EQ(text(joinRow(2) + "level"), "78");
    EXPECT_EQ(text(kJoin + "audit_bg/text"), "2");  // the member list's count
    screenshot("country_applicants", "nation-screens");
    struct Case {
        const char* button;
        std::string reply;
        bool removed;
        std::string hint;
    };
    // The order matters, as all cases work on one panel. The first three leave both applicants in
    // place and the last two take one each, so the count runs 2, 2, 2, 1, 0. Status -2 shows a
    // toast and still removes the row, as that applicant can no longer be answered.
    const Case cases[] = {{"agree", R"({"status":2})", false, "country_is_full"},
                          {"ignore", R"({"status":-9})", false, "type_error"},
                          {"agree", notJson(), false, ""},
                          {"ignore", R"({"status":-2})", true, "hsa_country_or_cancle"},
                          {"agree", R"({"status":1})", true, ""}};
    size_t left = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.reply);
        // Read from the panel on each pass, because row 1 changes hands once the first applicant
        // is gone. The uid expected below then changes from 60020 to 60021, which shows that the
        // button follows the row's new content.
        const std::string first = text(joinRow(1) + "nickname");
        const std::string uid = first == "孙伯符" ? "60020" : "60021";
        server->setReply("country", "audit", c.reply);
        tapPath(joinRow(1) + c.button);
        EXPECT_EQ(lastField("country", "audit", "uid"), uid);
        // One method serves both buttons; the type tells them apart, 1 to accept and 2 to ignore.
        EXPECT_EQ(lastField("country", "audit", "type"), std::string(c.button) == "agree" ? "1" : "2");
        if (c.removed) --left;
        EXPECT_EQ(hall()->applicants().size(), left);
        if (!c.hint.empty()) {
            EXPECT_TRUE(hinted(c.hint)) << c.hint;
        }
    }
    EXPECT_EQ(node(joinRow(1)), nullptr);
}

TEST_F(NationMembers, TheApplicantsPanelShownAgainListsTheNewReply) {
    ASSERT_NE(open(), nullptr);
    tapPath(kMembers + "agree_btn");
    ASSERT_EQ(hall()->applicants().size(), 2u);
    server->setReply("country", "aduit_list",
                     R"({"status":1,"audit":1,"list":[{"uid":"60030","nickname":"陆伯言","level":70}]})");
    // On this panel agree_btn is the refresh, while the "agree" inside a row accepts that
    // applicant. It asks for the same list as the button of that name on the member panel.
    tapPath(kJoin + "agree_btn");
    EXPECT_EQ(text(joinRow(1) + "nickname"), "陆伯言");
    EXPECT_EQ(node(joinRow(2)), nullptr);
    EXPECT_EQ(text(kJoin + "audit_bg/text"), "1");
    tapPath(joinRow(1) + "agree");
    // The row's button must carry the uid of the new reply, not of the applicant who stood in row
    // 1 before.
    EXPECT_EQ(lastField("country", "audit", "uid"), "60030");
    // Its own refresh shows the panel even for nobody; the member panel's does not.
    server->setReply("country", "aduit_list", R"({"status":1,"list":[]})");
    tapPath(kJoin + "agree_btn");
    EXPECT_TRUE(shown(kHall + "/join_apply_layer"));
    // The reply has no "audit" field, so the badge goes away instead of keeping the earlier count
    // of 1.
    EXPECT_FALSE(shown(kJoin + "audit_bg"));
    // Also drops the empty applicants list, which is why it is set again below before the member
    // panel's button is tried.
    server->clearReplies();
    tapPath(kJoin + "member_btn");
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
    server->setReply("country", "aduit_list", R"({"status":1,"list":[]})");
    tapPath(kMembers + "agree_btn");
    // From the member panel an empty list gives a toast and no change of panel.
    EXPECT_TRUE(hinted("no_one_apply"));
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
    server->setReply("country", "aduit_list", R"({"status":-1})");
    tapPath(kMembers + "agree_btn");
    EXPECT_TRUE(hinted("no_power"));
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
}

TEST_F(NationMembers, IgnoringAllEmptiesTheList) {
    ASSERT_NE(open(), nullptr);
    tapPath(kMembers + "agree_btn");
    server->setReply("country", "ignore_all", R"({"status":-2})");
    tapPath(kJoin + "all_ignore_btn");
    EXPECT_TRUE(hinted("no_power"));
    // Neither refusal may touch the list; it is emptied only when the server answers 1.
    EXPECT_EQ(hall()->applicants().size(), 2u);
    server->setReply("country", "ignore_all", R"({"status":-7})");
    tapPath(kJoin + "all_ignore_btn");
    EXPECT_TRUE(hinted("get_country_list_fail"));
    EXPECT_EQ(hall()->applicants().size(), 2u);
    server->setReply("country", "ignore_all", R"({"status":1})");
    tapPath(kJoin + "all_ignore_btn");
    EXPECT_EQ(hall()->applicants().size(), 0u);
    EXPECT_EQ(node(joinRow(1)), nullptr);
}

TEST_F(NationMembers, KickingTakesOnlyTheCountFromTheReply) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    // The kick goes to the selected member, so the row has to be selected first. Row 4 is uid
    // 60011, a post below the player's, which makes the button bright.
    tapPath(row(4) + "bg");
    ASSERT_TRUE(bright(kMembers + "kick_btn"));
    tapPath(kMembers + "kick_btn");
    // Kicking takes two requests: kick_out_info asks first, and its answer opens the confirmation;
    // kick_out follows when that is confirmed.
    EXPECT_EQ(lastField("country", "kick_out_info", "uid"), "60011");
    ConfirmDialog* d = confirmation("kick_confirm");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(h->Dialog);
    EXPECT_EQ(d->right_btn_label->getString(), STRING.text("kick"));
    EXPECT_EQ(label("kick_confirm/confirm_bg/content"), StringTable::fill(STRING.text("country_kick"), {"关云长"}));
    // Rows take no selection under it.
    tapPath(row(5) + "bg");
    EXPECT_EQ(h->select_member(), 4);
    json reply = worldReply("country", "kick_out");
    // The reply is given another nation's name and an empty notice. If the hall took over the
    // whole "country" part, both would show up in the checks below, where just the member count
    // may change, from 7 to 6.
    reply["country"]["name"] = "别国";
    reply["country"]["notice"] = "";
    server->setReply("country", "kick_out", reply.dump());
    confirm("kick_confirm");
    EXPECT_EQ(lastField("country", "kick_out", "uid"), "60011");
    EXPECT_FALSE(h->Dialog);
    EXPECT_EQ(text(kHall + "/country_people"), "6/50");
    EXPECT_EQ(text(kHall + "/country_name"), "苍龙国");
    EXPECT_EQ(jsonStr(jsonGet(h->data(), "country"), "notice"), "每晚八点国战，准时集合！");
    // The kicked member's row is gone and the next member has moved up into row 4.
    EXPECT_EQ(text(row(4) + "nickname"), "张翼德");
}

TEST_F(NationMembers, KickRefusals) {
    struct Case {
        const char* method;
        std::string reply, hint;
    };
    // The method names the step that is refused. At kick_out_info no confirmation opens at all; at
    // kick_out it has been opened and confirmed before the refusal arrives.
    const Case cases[] = {{"kick_out_info", R"({"status":-3})", "his_job_lv_more_higher"},
                          {"kick_out_info", notJson(), ""},
                          {"kick_out", R"({"status":4})", "in_countrybattle_freeze"},
                          {"kick_out", R"({"status":-9})", "get_member_list_fail"},
                          {"kick_out", notJson(), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.reply);
        CountryLayer* h = open();
        ASSERT_NE(h, nullptr);
        server->setReply("country", c.method, c.reply);
        tapPath(row(4) + "bg");
        tapPath(kMembers + "kick_btn");
        if (std::string(c.method) == "kick_out") confirm("kick_confirm");
        EXPECT_EQ(confirmation("kick_confirm"), nullptr);
        // A refusal at either step leaves the member and the count of 7 as they were.
        EXPECT_EQ(text(row(4) + "nickname"), "关云长");
        EXPECT_EQ(text(kHall + "/country_people"), "7/50");
        if (!c.hint.empty()) {
            EXPECT_TRUE(hinted(c.hint)) << c.hint;
        }
        // The flag must be down again after a refusal too, or rows and names would take no more
        // taps.
        EXPECT_FALSE(h->Dialog);
        h->removeFromParent();
    }
}

TEST_F(NationMembers, LeavingEndsOnTheRankingWithoutANation) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    tapPath(kMembers + "exit_btn");
    ASSERT_NE(confirmation("betray_confirm"), nullptr);
    EXPECT_EQ(label("betray_confirm/confirm_bg/betray_text/betary_country"), STRING.text("betary_country"));
    auto* tip = node("betray_confirm/confirm_bg/betray_text/betary_tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getColor(), (engine::Color3B{255, 0, 0}));
    harness->run(0.5f);
    screenshot("country_leave", "nation-screens");
    confirm("betray_confirm");
    EXPECT_EQ(sent("country", "betray"), 1u);
    // Leaving takes two requests: betray, then the first page of the ranking, which is what the
    // hall shows next.
    EXPECT_EQ(lastField("country", "get_rank", "page"), "1");
    EXPECT_EQ(countryRules::ownCountry(), 0);
    EXPECT_TRUE(shown(kHall + "/country_list_layer"));
    // The first three are hidden from a member who looks at the ranking, so their return shows
    // that the hall now treats the player as one without a nation. The mark check1 shows that row
    // 1 is selected.
    for (const char* offered : {"search_btn", "have_apply_btn", "create_country_bt", "check1"})
        EXPECT_TRUE(shown(kHall + "/" + offered)) << offered;
    EXPECT_EQ(text(kHall + "/apply_btn/apply_lbl"), STRING.text("apply"));
}

TEST_F(NationMembers, ALeaveWhoseRankingIsRefusedStaysStale) {
    struct Case {
        const char* method;
        std::string reply, hint;
        bool ranked;  // the ranking asked for
    };
    // In the first two cases the server accepts the leave and the ranking after it fails; in the
    // last two the leave itself is refused and no ranking is asked for.
    const Case cases[] = {{"get_rank", R"({"status":2})", "lv_not_enough", true},
                          {"get_rank", notJson(), "", true},
                          {"betray", R"({"status":5})", "in_countryboss_freeze", false},
                          {"betray", R"({"status":-5})", "update_player_info_fail", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.reply);
        ASSERT_NE(open(), nullptr);
        server->setReply("country", c.method, c.reply);
        tapPath(kMembers + "exit_btn");
        confirm("betray_confirm");
        EXPECT_EQ(sent("country", "get_rank"), c.ranked ? 1u : 0u);
        // The player's nation is reset to 0 only when the ranking has arrived. Until then it stays
        // 12 and the member panel stays up, even though the leave was accepted in the first two
        // cases.
        EXPECT_EQ(countryRules::ownCountry(), 12);
        EXPECT_TRUE(shown(kHall + "/country_member_layer"));
        if (!c.hint.empty()) {
            EXPECT_TRUE(hinted(c.hint)) << c.hint;
        }
        // The own ranking page goes without the page the leave set on the shared row.
        server->clearReplies();
        tapPath(kMembers + "my_country_rank_btn");
        // The own ranking page is asked for without a page number, so "<absent>" is expected even
        // right after a leave that had asked for page 1.
        EXPECT_EQ(lastField("country", "get_rank", "page"), "<absent>");
        EXPECT_TRUE(shown(kHall + "/country_list_layer"));
        hall()->removeFromParent();
    }
}

}  // namespace
