// The nation hall as a player without a nation meets it on the sample world: the ranking page,
// its colours and guards, paging, search, applying, own applications and founding, with each
// refusal, an unreadable reply and a lost connection.
#include "friend/FriendFixture.h"

#include "engine/ui/EditBox.h"
#include "ui/country/CountryLayer.h"
#include "ui/country/CreateCountryLayer.h"

namespace {

using namespace friendTest;

const std::string kHall = "CountryLayer";

// Each test opens the hall, sets what the test server will answer next, taps nodes by path, then
// reads the scene and the requests that were sent. The path "CountryLayer" has to mean one hall,
// so tests that loop over cases clear the replies and remove the hall at the end of a pass before
// the next open().
class Hall : public FriendFixture {
protected:
    // A country of 0 is a player without a nation. The request record is cleared after the
    // opening, so counts in the tests start at zero, but replies are left alone: one set before
    // this call answers the opening itself, which
    // APageWithoutDetailsSelectsNothingAndAppliesNowhere relies on.
    CountryLayer* open(long long country = 0) {
        setLevel(200, country);
        afresh({"updataGold"});
        openKey("fu_12");
        server->clearRequests();
        return hall();
    }
    // Looked up again on each call, so after the hall has closed this gives null instead of an old
    // pointer.
    CountryLayer* hall() const { return dynamic_cast<CountryLayer*>(node(kHall)); }
    // Rows count from 1. The prefix brings its own underscore, and that matters: at("check_", 1)
    // is CountryLayer/check_1, at("check", 1) is CountryLayer/check1, and these are two different
    // nodes.
    std::string at(const char* prefix, int i) const { return kHall + "/" + prefix + std::to_string(i); }
    // The path must name a node that is on the scene, since the result of node() is used at once.
    // The point is the middle of the world box: edges at 300 and 360 give x = 330.
    Vec2 centre(const std::string& path) const {
        const engine::Rect r = node(path)->getWorldBoundingBox();
        return {(r.minX() + r.maxX()) / 2, (r.minY() + r.maxY()) / 2};
    }
    // A point of row i away from its king's name.
    Vec2 inRow(int i) const { return {500, centre(at("check_", i)).y}; }
    // A failed ASSERT leaves this helper but not the test that called it, so later expectations
    // still run and may fail as a result. The path in the message tells which tap was the first to
    // miss.
    void tapButton(const std::string& name) {
        ASSERT_TRUE(harness->tap(kHall + "/" + name)) << name;
        settleAll();
    }
    // Sets the text on the edit box directly, so no key events are involved. The caller still has
    // to tap search_btn to send it.
    void typeSearch(const std::string& text) {
        harness->run(0.35f);
        auto* box = dynamic_cast<engine::ui::EditBox*>(node(kHall + "/search_bg/search_box"));
        ASSERT_NE(box, nullptr);
        box->setText(text);
    }
    // All four channels are compared, so a red with an alpha other than 255 does not count.
    bool red(const std::string& path) const { return textColor(path) == engine::Color4B{255, 0, 0, 255}; }
    static std::string notJson() { return "<html>"; }
    // The in-process server answers by controller and method only.
    void answerPageTwo() { server->setReply("country", "get_rank", fixtures::read("world/country/get_rank/page=2.json")); }
    // Counts player card requests since the record was last cleared.
    size_t cards() const { return sent("information", "index"); }
};

TEST_F(Hall, TheRankingShowsItsPageWithTheFirstRowSelected) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(shown(kHall + "/country_list_layer"));
    EXPECT_FALSE(shown(kHall + "/country_member_layer"));
    EXPECT_EQ(text(kHall + "/page"), "1");
    EXPECT_EQ(text(kHall + "/country_name"), "青龙国");
    EXPECT_EQ(text(kHall + "/country_people"), "47/50");
    EXPECT_EQ(text(kHall + "/country_exp"), "1200/5000");
    // select() counts rows from 1; 0 stands for no selection, as the test with the details erased
    // shows.
    EXPECT_EQ(h->select(), 1);
    EXPECT_EQ(text(at("country_member_", 1)), "47/50");
    EXPECT_TRUE(red(at("country_name_", 1)));
    EXPECT_TRUE(shown(at("check", 1)));
    EXPECT_FALSE(shown(at("check", 2)));
    // Row 2 is the counterpart to row 1: a draw that painted all names red would pass the check
    // above but not this one.
    EXPECT_EQ(textColor(at("country_name_", 2)), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(text(kHall + "/apply_btn/apply_lbl"), STRING.text("apply"));
    screenshot("country_ranking", "nation-screens");
}

// The sample ranking ends at page 2, so right_btn is silent there and left_btn is silent on page
// 1. The two jump buttons send their page even when it is the one already shown: left_one_btn on
// page 1 still asks for "1", right_last_btn on page 2 still asks for "2".
TEST_F(Hall, PagingSendsWhereItLeads) {
    struct Case {
        const char* button;
        bool fromLast;
        std::string sent;  // "" nothing
    };
    const Case cases[] = {{"left_btn", false, ""},       {"right_btn", false, "2"},     {"left_one_btn", false, "1"},
                          {"right_last_btn", false, "2"}, {"right_btn", true, ""},      {"left_btn", true, "1"},
                          {"right_last_btn", true, "2"},  {"left_one_btn", true, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fromLast ? " from the last page" : " from page 1"));
        ASSERT_NE(open(), nullptr);
        if (c.fromLast) {
            // Has to come before the tap that leads to page 2, because the server does not look at
            // the page asked for and would answer with its usual ranking.
            answerPageTwo();
            tapButton("right_last_btn");
            // Drops the request that led to the last page; otherwise the count below would be one
            // too high for each of these cases.
            server->clearRequests();
        }
        tapButton(c.button);
        // The number is checked apart from the page, so a button that sends twice fails, and so
        // does one that sends where it should be silent.
        EXPECT_EQ(sent("country", "get_rank"), c.sent.empty() ? 0u : 1u);
        if (!c.sent.empty()) EXPECT_EQ(lastField("country", "get_rank", "page"), c.sent);
        server->clearReplies();
        hall()->removeFromParent();
    }
}

TEST_F(Hall, AShortPageHidesItsEmptySlots) {
    ASSERT_NE(open(), nullptr);
    // The hall has already drawn page 1, so slots that were in use there must be hidden again when
    // the shorter page arrives.
    answerPageTwo();
    tapButton("right_btn");
    EXPECT_EQ(text(kHall + "/page"), "2");
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Page 2 holds two nations for five slots: slot 2 expects true for all seven parts, slot 3
        // expects false for all seven. A part left out of the hiding code shows up by its prefix.
        for (const char* p : {"country_rank_", "country_name_", "country_lv_", "country_member_", "country_king_",
                              "check_", "line"})
            EXPECT_EQ(shown(at(p, i)), i <= 2) << p;
    }
}

// The page number may move only once a usable reply is in. Both the number and the first name are
// checked, because a change applied by halves would move one without the other.
TEST_F(Hall, ARefusedOrLostPageKeepsThePageInHand) {
    struct Case {
        const char* name;
        std::function<void(ScenarioServer&)> answer;
        std::string hint;
    };
    // Four ways to fail: a refusal with its own text, a status without one (-9, which falls to
    // undefined_error), a body that is not JSON, and an HTTP error 500. For the last two the empty
    // hint means that the toast is not checked.
    const Case cases[] = {
        {"level", [](ScenarioServer& s) { s.setReply("country", "get_rank", R"({"status":2})"); }, "lv_not_enough"},
        {"other", [](ScenarioServer& s) { s.setReply("country", "get_rank", R"({"status":-9})"); }, "undefined_error"},
        {"unreadable", [](ScenarioServer& s) { s.setReply("country", "get_rank", notJson()); }, ""},
        {"lost", [](ScenarioServer& s) { s.setFault("country", "get_rank", {standin::Fault::HttpError, 500}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(), nullptr);
        c.answer(*server);
        tapButton("right_btn");
        EXPECT_EQ(sent("country", "get_rank"), 1u);
        EXPECT_EQ(text(kHall + "/page"), "1");
        EXPECT_EQ(text(at("country_name_", 1)), "青龙国");
        if (!c.hint.empty()) EXPECT_EQ(lastHint(), STRING.text(c.hint));
        server->clearReplies();
        hall()->removeFromParent();
    }
}

TEST_F(Hall, SelectingARowFetchesItsDetailsAndTheKingOpensHisCard) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    tapAt(inRow(2));
    settleAll();
    EXPECT_EQ(h->select(), 2);
    // The id comes from the row's nation, not from its place: row 2 holds nation 102.
    EXPECT_EQ(lastField("country", "get_info", "id"), "102");
    EXPECT_EQ(text(kHall + "/country_name"), "白虎国");
    EXPECT_TRUE(red(at("country_name_", 2)));
    EXPECT_FALSE(red(at("country_name_", 1)));
    tapAt(inRow(2));  // the selected row again: nothing
    settleAll();
    // Still one request after two taps on row 2, so the second tap sent nothing.
    EXPECT_EQ(sent("country", "get_info"), 1u);
    // The king of an unselected row: selected and his card opened with one tap.
    tapAt(centre(at("country_king_", 3)));
    settleAll();
    EXPECT_EQ(h->select(), 3);
    EXPECT_EQ(lastField("country", "get_info", "id"), "103");
    // The one tap on the king's name sent two requests: get_info for nation 103, then the card of
    // the king, uid 70003.
    EXPECT_EQ(cards(), 1u);
    EXPECT_EQ(lastField("information", "index", "uid"), "70003");
}

TEST_F(Hall, RowsAreInertUnderADialogAndOutsideTheirBand) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    // Both points are at the height of row 2, but x = 320 and x = 965 fall left and right of the
    // band that takes taps; inRow() uses x = 500, which is inside it.
    tapAt({320, inRow(2).y});
    tapAt({965, inRow(2).y});
    settleAll();
    // The flag is set by hand with no dialog on the scene, which shows that the flag alone blocks
    // the rows.
    h->Dialog = true;
    tapAt(inRow(3));
    settleAll();
    // One check covers all three taps, as nothing clears the record between them.
    EXPECT_EQ(sent("country", "get_info"), 0u);
    EXPECT_EQ(h->select(), 1);
}

TEST_F(Hall, TheOwnNationIsPurpleUnselectableAndLeadsBack) {
    // A member reaches the ranking from the member panel (its own ranking page).
    setLevel(200, 103);
    // This test builds the hall by hand instead of through open(). The data is stored under
    // country_data before create(), and update_country_list() below then draws the ranking, where
    // the own nation 103 is in row 3.
    Global::dataMgr->put("country_data", std::make_shared<json>(worldReply("country", "get_rank")));
    auto hallNode = CountryLayer::create();
    scene()->addChild(hallNode, 10);
    settle();
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
    hallNode->update_country_list();
    EXPECT_EQ(textColor(at("country_name_", 3)), (engine::Color4B{128, 0, 128, 255}));
    for (const char* hidden : {"check_3", "check3", "search_btn", "have_apply_btn", "create_country_bt", "search_bg"})
        EXPECT_FALSE(shown(kHall + "/" + hidden)) << hidden;
    tapAt(inRow(3));
    settleAll();
    EXPECT_EQ(sent("country", "get_info"), 0u);
    // One button has two uses. With a nation of one's own it carries another label and asks for
    // member_list; the two counts below make sure that no application goes out with it.
    EXPECT_EQ(text(kHall + "/apply_btn/apply_lbl"), STRING.text("return_my_country"));
    server->clearReplies();
    tapButton("apply_btn");
    EXPECT_EQ(sent("country", "member_list"), 1u);
    EXPECT_EQ(sent("country", "apply"), 0u);
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
}

TEST_F(Hall, SearchAsksByNameAndShowsPageOne) {
    ASSERT_NE(open(), nullptr);
    typeSearch("朱雀");
    tapButton("search_btn");
    EXPECT_EQ(lastField("country", "search", "name"), "朱雀");
    EXPECT_EQ(text(kHall + "/page"), "1");
    EXPECT_EQ(text(at("country_name_", 1)), "朱雀国");
    // The result holds a single nation, so the slots after it must be hidden just as on a short
    // page.
    EXPECT_FALSE(shown(at("country_name_", 2)));
    server->setReply("country", "search", R"({"status":-2})");
    tapButton("search_btn");
    EXPECT_EQ(lastHint(), STRING.text("country_not_exist"));
    // The refused search leaves the earlier result on screen, not an empty list.
    EXPECT_EQ(text(at("country_name_", 1)), "朱雀国");
}

// The numbers are those of the apply method and do not carry over: a level that is too low is 3
// here, 2 for get_rank and 4 for create. Status -1 is the odd one out, since the hall answers it
// by fetching the member list and changing to the member panel.
TEST_F(Hall, ApplyingAnswersEachStatus) {
    struct Case {
        std::string reply;
        std::string hint;  // "" none asserted
        bool members;      // the member panel after a fresh member list
    };
    const Case cases[] = {{R"({"status":1})", "apply_success", false},
                          {R"({"status":2})", "country_is_full", false},
                          {R"({"status":3})", "lv_not_enough", false},
                          {R"({"status":-2})", "country_not_exist", false},
                          {R"({"status":-3})", "you_had_apply_this_country", false},
                          {R"({"status":-4})", "apply_country_fail", false},
                          {R"({"status":-8})", "undefined_error", false},
                          {R"({"status":-1})", "", true},
                          {notJson(), "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ASSERT_NE(open(), nullptr);
        server->setReply("country", "apply", c.reply);
        tapButton("apply_btn");
        // Nothing was tapped in the list, so the nation applied to is the one selected on opening:
        // row 1, id 101, on page 1.
        EXPECT_EQ(lastField("country", "apply", "id"), "101");
        EXPECT_EQ(lastField("country", "apply", "page"), "1");
        if (!c.hint.empty()) EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(sent("country", "member_list"), c.members ? 1u : 0u);
        EXPECT_EQ(shown(kHall + "/country_member_layer"), c.members);
        server->clearReplies();
        hall()->removeFromParent();
    }
}

TEST_F(Hall, APageWithoutDetailsSelectsNothingAndAppliesNowhere) {
    json page = worldReply("country", "get_rank");
    // The "country" part carries the details of the selected nation. Without it the list still
    // arrives but nothing is selected, and apply_btn has no id to send.
    page.erase("country");
    server->setReply("country", "get_rank", page.dump());
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->select(), 0);
    EXPECT_EQ(text(kHall + "/country_name"), "");
    EXPECT_EQ(text(kHall + "/country_people"), "");
    EXPECT_EQ(text(kHall + "/country_exp"), "");
    tapButton("apply_btn");
    EXPECT_EQ(sent("country", "apply"), 0u);
}

TEST_F(Hall, OwnApplicationsDownToEmpty) {
    ASSERT_NE(open(), nullptr);
    tapButton("have_apply_btn");
    const std::string list = kHall + "/own_applies/apply_list/";
    EXPECT_FALSE(shown(kHall + "/country_list_layer"));
    EXPECT_EQ(text(list + "apply_row_1/name"), "白虎国");
    EXPECT_TRUE(red(list + "apply_row_1/name"));
    EXPECT_EQ(text(kHall + "/own_applies/caption_5"), STRING.text("country_apply", 5));
    screenshot("country_own_applies", "nation-screens");
    ASSERT_TRUE(harness->tap(kHall + "/own_applies/cancle_apply_btn"));
    settleAll();
    // Cancelling goes by the selected row. With 102 gone the next application moves up to row 1,
    // is selected and has its details fetched, hence the get_info for 104 below.
    EXPECT_EQ(lastField("country", "del_apply", "id"), "102");
    EXPECT_EQ(text(list + "apply_row_1/name"), "玄武国");
    EXPECT_EQ(lastField("country", "get_info", "id"), "104");
    // Without this the get_info for 104 would still be in the record, and the zero expected after
    // the second cancel would fail.
    server->clearRequests();
    ASSERT_TRUE(harness->tap(kHall + "/own_applies/cancle_apply_btn"));
    settleAll();
    EXPECT_EQ(node(list + "apply_row_1"), nullptr);
    EXPECT_EQ(sent("country", "get_info"), 0u);
    ASSERT_TRUE(harness->tap(kHall + "/own_applies/return_btn"));
    settleAll();
    EXPECT_TRUE(shown(kHall + "/country_list_layer"));
    // The panel is taken off the scene, not just hidden, so its node is gone as well.
    EXPECT_EQ(node(kHall + "/own_applies"), nullptr);
}

TEST_F(Hall, AnEmptyOrRefusedApplicationListKeepsTheRanking) {
    struct Case {
        std::string reply, hint;
    };
    // An empty list is a success by its status (1) and is still handled like a refusal: a toast
    // and no panel. A status that is no number, "x", ends up at undefined_error.
    const Case cases[] = {{R"({"status":1,"list":[]})", "you_had_apply_not_country"},
                          {R"({"status":2})", "lv_not_enough"},
                          {R"({"status":-2})", "get_placard_fail"},
                          {R"({"status":"x"})", "undefined_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ASSERT_NE(open(), nullptr);
        server->setReply("country", "get_apply_list", c.reply);
        tapButton("have_apply_btn");
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_TRUE(shown(kHall + "/country_list_layer"));
        EXPECT_EQ(node(kHall + "/own_applies"), nullptr);
        server->clearReplies();
        hall()->removeFromParent();
    }
}

// Founding uses the create method twice: the button sends it bare to learn whether founding is
// allowed, and the dialog sends it with confirm and name. Both share one reply slot on the server,
// so a reply for the second step has to be set after the dialog is open.
TEST_F(Hall, FoundingProbesBareThenFounds) {
    CountryLayer* h = open();
    ASSERT_NE(h, nullptr);
    tapButton("create_country_bt");
    const std::string dlg = "CreateCountryLayer";
    ASSERT_NE(node(dlg), nullptr);
    EXPECT_EQ(text(dlg + "/price"), "500");
    EXPECT_TRUE(h->Dialog);
    auto* box = dynamic_cast<engine::ui::EditBox*>(node(dlg + "/name_box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 7);
    server->setReply("country", "create", R"({"status":-1})");
    ASSERT_TRUE(harness->tap(dlg + "/confirm_btn"));
    settleAll();
    EXPECT_EQ(lastHint(), STRING.text("name_can_not_be_space"));
    EXPECT_NE(node(dlg), nullptr);  // the player may change the name
    ASSERT_TRUE(harness->tap(dlg + "/cancle_btn"));
    settleAll();
    EXPECT_EQ(node(dlg), nullptr);
    EXPECT_FALSE(h->Dialog);
    // The refusal with -1 would otherwise answer the next bare request, and the dialog would not
    // open again.
    server->clearReplies();
    tapButton("create_country_bt");
    // lastField gives "<absent>" for a field that was not in the request. The latest create is the
    // bare one, though an earlier one carried a confirmation.
    EXPECT_EQ(lastField("country", "create", "confirm"), "<absent>");
    EXPECT_EQ(lastField("country", "create", "name"), "<absent>");
    dynamic_cast<engine::ui::EditBox*>(node(dlg + "/name_box"))->setText("新国");
    server->setReply("country", "create", fixtures::read("world/country/create/confirm=1.json"));
    screenshot("country_found", "nation-screens");
    ASSERT_TRUE(harness->tap(dlg + "/confirm_btn"));
    settleAll();
    EXPECT_EQ(lastField("country", "create", "confirm"), "1");
    EXPECT_EQ(lastField("country", "create", "name"), "新国");
    EXPECT_EQ(node(dlg), nullptr);
    EXPECT_EQ(countryRules::ownCountry(), 901);
    // An ASSERT, because the next line reads element 0. The event must fire once, with the new
    // amount of 1500 from the reply.
    ASSERT_EQ(fired["updataGold"].size(), 1u);
    EXPECT_EQ(fired["updataGold"][0], json(1500));
    EXPECT_EQ(lastHint(), STRING.text("create_country_success"));
    EXPECT_TRUE(shown(kHall + "/country_member_layer"));
    EXPECT_EQ(text(kHall + "/country_name"), "新国");
    EXPECT_FALSE(h->Dialog);
}

TEST_F(Hall, FoundingRefusalsAndTheDialogsExits) {
    struct Case {
        long long status;
        std::string hint;
    };
    const Case cases[] = {{4, "lv_not_enough"}, {-3, "country_name_is_exist"}, {-7, "deduct_gold_fail"},
                          {9, "undefined_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_NE(open(), nullptr);
        // Set before the button is tapped, so it is the bare request that is refused and no dialog
        // comes up.
        server->setReply("country", "create", json{{"status", c.status}}.dump());
        tapButton("create_country_bt");
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(node("CreateCountryLayer"), nullptr);
        server->clearReplies();
        hall()->removeFromParent();
    }
    // The dialog's close takes the hall with it.
    ASSERT_NE(open(), nullptr);
    tapButton("create_country_bt");
    ASSERT_TRUE(harness->tap("CreateCountryLayer/close"));
    settleAll();
    harness->run(0.5f);
    EXPECT_EQ(node("CreateCountryLayer"), nullptr);
    EXPECT_EQ(hall(), nullptr);
    // Short of diamonds, the toast offers to buy them.
    ASSERT_NE(open(), nullptr);
    server->setReply("country", "create", R"({"status":3})");
    tapButton("create_country_bt");
    size_t offers = 0;
    // The comparison yields 0 or 1 and is added up over the scene's direct children, so a second
    // offer would make the sum 2 and fail.
    for (const auto& child : scene()->getChildren()) offers += dynamic_cast<ConfirmDialog*>(child.get()) != nullptr;
    EXPECT_EQ(offers, 1u);
    EXPECT_EQ(node("CreateCountryLayer"), nullptr);
    server->clearReplies();
}

TEST_F(Hall, TheCloseButtonFadesTheHallOut) {
    ASSERT_NE(open(), nullptr);
    tapButton("close");
    // The hall leaves the scene only after its fade, so time has to run before the lookup.
    harness->run(0.5f);
    EXPECT_EQ(hall(), nullptr);
}

}  // namespace
