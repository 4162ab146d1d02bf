// The hero manual and its collection achievements as the player meets them: pages of nine, the
// faded heroes not owned, the totals, the achievement list with its panels, the rank-up with its
// confirmation and the rank preview.
#include "herohall/HallFixture.h"

#include "commonData/StringTable.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "ui/mainMap/AchieveListDialog.h"
#include "ui/mainMap/HeroAchieveLayer.h"

namespace {

using engine::Vec2;

// Node paths are spelled from the root name down, so these prefixes go in front of the name of
// each part. They end in a slash, and the bare names without it find the windows themselves.
constexpr const char* H = "HeroAchieveLayer/";
constexpr const char* L = "AchieveListDialog/";
// The text colours the tests compare: black for a zero bonus, green for one above zero, grey for
// the rank of a set that is not complete.
const engine::Color4B kBlack{0, 0, 0, 255}, kGreen{30, 150, 40, 255}, kGrey{130, 130, 130, 255};

// Takes i counted from 1, as the node names and ranks are, and reads the JSON list from 0:
// hall("rank", 5) reads element 4. An i of 0 would turn into a huge index, so pass 1 or more.
std::string hall(const char* list, int i) {
    return jsonToStr(jsonGet(jsonGet(STRING.get("hero_achieve"), list), size_t(i - 1)));
}
std::string attrName(const char* key) { return STRING.text("hero_achieve", key); }

// Drives the manual through its node paths. open() brings up the layer, openList() goes on from
// there to the achievement dialog, and panel() names parts inside one of its sets. The windows are
// looked up again on each call, so a test sees null once one has gone.
class Manual : public HallFixture {
protected:
    // Sets the given index reply before opening, since the layer asks for its data as it opens.
    // Without an argument the fixture's own world answers. Returns null when no manual came up, so
    // callers assert on it first.
    HeroAchieveLayer* open(std::optional<json> index = std::nullopt) {
        if (index) reply("general_book", "index", *index);
        ui().openui("fu_53");
        settleAll();
        return manual();
    }
    HeroAchieveLayer* manual() const { return dynamic_cast<HeroAchieveLayer*>(node("HeroAchieveLayer")); }
    AchieveListDialog* list() const { return dynamic_cast<AchieveListDialog*>(node("AchieveListDialog")); }
    // The third set stands below the list's fold.
    void scrollToEnd() {
        if (auto* v = dynamic_cast<engine::ui::ListView*>(node(std::string(L) + "set_list"))) v->jumpToBottom();
        settle();
    }
    // Opens the manual first unless one is already on screen. A given list reply has to be in
    // place before the tap, which is what sends the request. The run afterwards gives the dialog
    // time to come in, and null means that it did not.
    AchieveListDialog* openList(std::optional<json> sets = std::nullopt) {
        if (!manual() && !open()) return nullptr;
        if (sets) reply("general_book", "get_achievement_list", *sets);
        tapNode(std::string(H) + "achieve_btn");
        harness->run(0.4f);
        return list();
    }
    // Makes n heroes with bonus code 1 and their own number as the value. The odd ones are owned:
    // book(3) owns heroes 1 and 3 but not 2.
    static json book(size_t n) {
        json b = json::array();
        for (size_t i = 1; i <= n; ++i)
            b.push_back({{"isown", i % 2}, {"image", i}, {"name", "将" + std::to_string(i)}, {"addtype", 1}, {"addvalue", i}});
        return b;
    }
    // Sets count from 1 here, while the reply's achievement array counts from 0: panel(1, ...)
    // shows element 0.
    std::string panel(size_t set, const std::string& part) const {
        return std::string(L) + "achieve_set_" + std::to_string(set) + "/" + part;
    }
};

TEST_F(Manual, PagesOfNineWithTheirDots) {
    struct Case {
        size_t entries, pages, lastPageCells;
    };
    // Nothing, one full page, one hero too many, and three full pages. Ten heroes give 9 on page 1
    // and 1 on page 2, and 27 give exactly three pages with no empty fourth.
    for (const Case& c : {Case{0, 0, 0}, Case{9, 1, 9}, Case{10, 2, 1}, Case{27, 3, 9}}) {
        SCOPED_TRACE(c.entries);
        fresh();
        HeroAchieveLayer* m = open(json{{"status", 1}, {"book", book(c.entries)}, {"addition", json::object()}});
        ASSERT_NE(m, nullptr);
        auto* view = dynamic_cast<engine::ui::PageView*>(node(std::string(H) + "book_pages"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getPages().size(), c.pages);
        EXPECT_EQ(m->pages(), c.pages);
        // One marker whatever the count, one dot per page, 40 apart and centred.
        EXPECT_NE(node(std::string(H) + "dot_marker"), nullptr);
        // The dot after the last must be missing, which catches one drawn too many. With no heroes
        // this looks for dot_1, so an empty book has no dots at all.
        EXPECT_EQ(node(std::string(H) + "dot_" + std::to_string(c.pages + 1)), nullptr);
        // The checks below index the last page with pages - 1, which would wrap round to a huge
        // unsigned number for an empty book.
        if (c.pages == 0) continue;
        // A page has nine children besides its hero cells, whether or not it is full. With 10
        // heroes page 2 holds 10 children, and 10 - 9 leaves the one cell.
        EXPECT_EQ(view->getPage(c.pages - 1)->getChildren().size() - 9, c.lastPageCells);
        const float first = at(std::string(H) + "dot_1").x;
        // Three pages put the dots at -40, 0 and 40: the last is 40 * 2 = 80 from the first, and
        // the first stands at -20 * 2 = -40. A single page has its dot at 0.
        EXPECT_FLOAT_EQ(at(std::string(H) + "dot_" + std::to_string(c.pages)).x - first, 40.0f * float(c.pages - 1));
        EXPECT_FLOAT_EQ(first, -20.0f * float(c.pages - 1));
        EXPECT_EQ(at(std::string(H) + "dot_marker"), at(std::string(H) + "dot_1"));
        if (c.entries == 10) {
            // The tenth hero stands top left on page 2.
            EXPECT_EQ(at(std::string(H) + "book_cell_10"), at(std::string(H) + "book_page_2/cell_1"));
            // The view counts pages from 0 and the layer's page() from 1, so index 1 has to read
            // back as page 2, with the marker moved to the second dot.
            view->setCurPageIndex(1);
            settle();
            EXPECT_EQ(m->page(), 2);
            EXPECT_EQ(at(std::string(H) + "dot_marker"), at(std::string(H) + "dot_2"));
        }
    }
}

TEST_F(Manual, OwnedHeroesAreOpaqueAndBadgedTheOthersFadedButTheirBonus) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        size_t cell;
        bool owned;
        std::string bonus;
    };
    // Bonus texts follow the attribute code. Codes 10 and 12 are the pair to keep apart here: the
    // first takes a percent sign in a cell and the second does not.
    const Case cases[] = {
        {1, true, attrName("zhili") + "+20"},
        {4, true, attrName("crit_rate") + "+3%"},  // code 10
        {6, true, attrName("chushishiqi") + "+5"},  // code 12: no "%"
        {7, false, attrName("p_attack") + "+60"},
        {10, false, attrName("mingzhong") + "+2%"},
    };
    // The tenth hero is on the second page: the player turns to it, and its fades run there.
    auto* view = dynamic_cast<engine::ui::PageView*>(node(std::string(H) + "book_pages"));
    ASSERT_NE(view, nullptr);
    view->setCurPageIndex(1);
    settleAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string cell = std::string(H) + "book_cell_" + std::to_string(c.cell) + "/";
        EXPECT_EQ(text(cell + "bonus"), c.bonus);
        EXPECT_EQ(shown(cell + "own"), c.owned);
        // Fading is set on each part and not on the whole cell: frame, head and name drop to 150
        // when the hero is not owned, while the bonus text stays at 255 either way.
        for (const char* part : {"frame", "head", "name"}) EXPECT_EQ(node(cell + part)->getOpacity(), c.owned ? 255 : 150) << part;
        EXPECT_EQ(node(cell + "bonus")->getOpacity(), 255);
    }
}

TEST_F(Manual, TheTotalsPanel) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int code;
        const char* value;
        engine::Color4B colour;
    };
    // The world's addition: wuli 25, zhili 20, tili 18, attack 40, crit 3, power 5.
    const Case cases[] = {{1, "+25", kGreen}, {4, "+40", kGreen}, {5, "+0", kBlack}, {8, "+0", kBlack},
                          {9, "+0%", kBlack}, {10, "+3", kGreen}, {12, "+5", kGreen}, {14, "+0%", kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(text(std::string(H) + "attr_val_" + std::to_string(c.code)), c.value);
        EXPECT_EQ(textColor(std::string(H) + "attr_val_" + std::to_string(c.code)), c.colour);
    }
    EXPECT_EQ(text(std::string(H) + "attr_name_8"), attrName("lelseife_num") + STRING.text("colon"));
    EXPECT_EQ(text(std::string(H) + "hit_2"), hall("hit", 2));
    EXPECT_EQ(title(std::string(H) + "achieve_btn"), STRING.text("activity", 4, 4));
    // A reply naming just one attribute shows the text of the absent ones. Code 12 falls back to
    // "+0%", though its value above was "+5" without the sign, and code 4 falls back to "+0".
    fresh();
    ASSERT_NE(open(json{{"status", 1}, {"book", book(1)}, {"addition", {{"wuli", 1}}}}), nullptr);
    EXPECT_EQ(text(std::string(H) + "attr_val_12"), "+0%");
    EXPECT_EQ(text(std::string(H) + "attr_val_4"), "+0");
}

TEST_F(Manual, EveryIndexReplyIsReportedARefusalOpensNothing) {
    struct Case {
        const char* reply;
        const char* hint;
    };
    // Three statuses have hints of their own, and a status outside the known ones, here 7, falls
    // to the general error.
    const Case cases[] = {{R"({"status":-1})", "lv_not_enough"}, {R"({"status":-3})", "get_tujian_list_fail"},
                          {R"({"status":-4})", "get_chengjiu_info_fail"}, {R"({"status":7})", "undefined_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        server->setReply("general_book", "index", c.reply);
        // Taken before each opening because the counter runs on through the loop. A refusal must
        // raise it by exactly one, just as a success does further down.
        const long long before = notices();
        ui().openui("fu_53");
        settle();
        EXPECT_EQ(manual(), nullptr);
        EXPECT_EQ(notices(), before + 1);
        EXPECT_EQ(lastHint(), STRING.text(c.hint));
    }
    // Drops the last refusal so that the fixture's normal index reply answers the next opening.
    server->clearReplies();
    const long long before = notices();
    // A second screen name, fu_46, leads to the same layer as fu_53.
    ui().openui("fu_46");
    settleAll();
    ASSERT_NE(manual(), nullptr);
    EXPECT_EQ(sent("general_book", "index", "perpage"), "9999");
    EXPECT_EQ(notices(), before + 1);
    // The guide's stack holds the manual alone, so the four refused openings left no entries
    // behind.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroAchievement});
    tapNode(std::string(H) + "close_btn");
    harness->run(0.3f);
    EXPECT_EQ(manual(), nullptr);
    EXPECT_EQ(notices(), before + 1);  // the close reports nothing
}

TEST_F(Manual, TheAchievementsButton) {
    struct Case {
        const char* reply;
        bool opens;
        const char* hint;
    };
    // Success is status 0 for this request, unlike the index, where it is 1: a 1 here is an error
    // even with jade in the reply. The text "-1" counts as the number -1. The last reply is broken
    // JSON, for which no hint is named.
    const Case cases[] = {{R"({"status":-1})", false, "activity_closed"},
                          {R"({"status":"-1"})", false, "activity_closed"},
                          {R"({"status":0,"achievement":[],"jade":{}})", true, nullptr},
                          {R"({"status":1,"jade":{"2":5}})", false, "undefined_error"},
                          {"{", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        fresh();
        ASSERT_NE(open(), nullptr);
        server->setReply("general_book", "get_achievement_list", c.reply);
        const long long before = notices();
        tapNode(std::string(H) + "achieve_btn");
        EXPECT_EQ(list() != nullptr, c.opens);
        // The manual stays underneath in each case, whether the list opens over it or is refused.
        EXPECT_NE(manual(), nullptr);
        // Unlike the index reply, the answer to this button is not reported, so the counter stands
        // still.
        EXPECT_EQ(notices(), before);
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
    }
}

TEST_F(Manual, EachSetsPanel) {
    AchieveListDialog* l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(text(std::string(L) + "jade_2"), "340");
    EXPECT_EQ(text(std::string(L) + "jade_3"), "56");
    // Set 1: complete at rank 5, members in places 1 to 3, a number and a "0" in places 4 and 5.
    EXPECT_EQ(text(panel(1, "set_name")), "五虎上将");
    EXPECT_EQ(text(panel(1, "rank_lbl")), hall("rank", 5));
    // A member's cell is a child of its place. Places 1 to 3 get one, while a bare number or a "0"
    // in the reply leaves the place without a cell.
    EXPECT_NE(node(panel(1, "member_3/member_cell_3")), nullptr);
    EXPECT_EQ(node(panel(1, "member_4/member_cell_4")), nullptr);
    EXPECT_EQ(node(panel(1, "member_5/member_cell_5")), nullptr);
    EXPECT_FLOAT_EQ(node(panel(1, "member_1/member_cell_1"))->getScale(), 0.9f);
    EXPECT_TRUE(shown(panel(1, "member_1/member_cell_1/own")));
    // Each panel has both a live and a grey rank-up control and shows one of them, so the checks
    // come in pairs to catch both or neither being visible.
    EXPECT_TRUE(shown(panel(1, "up_btn")));
    EXPECT_FALSE(shown(panel(1, "up_grey")));
    // "0" black, "12" green, and no slot skipped in between.
    EXPECT_EQ(text(panel(1, "bonus_row/bonus_val_2")), "+0");
    EXPECT_EQ(textColor(panel(1, "bonus_row/bonus_val_2")), kBlack);
    EXPECT_EQ(text(panel(1, "bonus_row/bonus_val_3")), "+12");
    EXPECT_EQ(textColor(panel(1, "bonus_row/bonus_val_3")), kGreen);
    // Set 2: not complete: rank [7] in grey, zeros whatever its values, the grey control.
    EXPECT_EQ(text(panel(2, "rank_lbl")), hall("rank", 7));
    EXPECT_EQ(textColor(panel(2, "rank_lbl")), kGrey);
    EXPECT_EQ(text(panel(2, "bonus_row/bonus_val_1")), "+0");
    EXPECT_EQ(text(panel(2, "bonus_row/bonus_val_2")), "+0");  // code 12
    EXPECT_FALSE(shown(panel(2, "up_btn")));
    EXPECT_TRUE(shown(panel(2, "up_grey")));
    // The grey control says why it is grey: text 1 for a set that is not complete. Set 1 gets text
    // 2 after its rank-up in the next test.
    EXPECT_EQ(text(panel(2, "up_grey_lbl")), hall("up", 1));
    const engine::Node* notOwned = node(panel(2, "member_2/member_cell_2"));
    ASSERT_NE(notOwned, nullptr);
    // In this dialog a hero not owned is tinted grey through its colour, where the manual lowers
    // the opacity of its parts.
    EXPECT_EQ(notOwned->getColor(), (engine::Color3B{150, 150, 150}));
    EXPECT_FALSE(shown(panel(2, "member_2/member_cell_2/own")));
    // Set 3: an empty slot 2 is skipped; a percent code's incomplete zero is "+0%".
    EXPECT_EQ(node(panel(3, "bonus_row/bonus_val_2")), nullptr);
    EXPECT_EQ(text(panel(3, "bonus_row/bonus_val_1")), "+2");
}

TEST_F(Manual, ARankUpRedrawsOnePanel) {
    AchieveListDialog* l = openList();
    ASSERT_NE(l, nullptr);
    // Remembers the node itself and not its text. Finding the same pointer after the rank-up shows
    // that set 2's panel was not built again.
    engine::Node* other = node(panel(2, "set_name"));
    tapNode(panel(1, "up_btn"));
    const std::string C = "AchieveAffirmUpDialog/";
    ASSERT_NE(node("AchieveAffirmUpDialog"), nullptr);
    EXPECT_EQ(text(C + "now_1"), attrName("wuli") + "+30");
    EXPECT_EQ(text(C + "next_3"), attrName("crit_rate") + "+15");  // no "%" here
    EXPECT_EQ(text(C + "cost_num"), "80");
    EXPECT_TRUE(showsFrame(C + "cost_icon", "rune2.png"));
    tapNode(C + "ok_btn");
    // No time is run between the tap and this check: the confirmation has to close and the reply
    // has to be applied within the tap.
    EXPECT_EQ(node("AchieveAffirmUpDialog"), nullptr);
    EXPECT_EQ(sent("general_book", "levelup", "id"), "1");
    EXPECT_EQ(text(panel(1, "rank_lbl")), hall("rank", 6));
    EXPECT_EQ(text(panel(1, "bonus_row/bonus_val_1")), "+40");
    EXPECT_EQ(text(panel(1, "bonus_row/bonus_val_2")), "+10");
    // The bonus was a black "+0" before, so the colour must be set again together with the number.
    EXPECT_EQ(textColor(panel(1, "bonus_row/bonus_val_2")), kGreen);
    EXPECT_FALSE(shown(panel(1, "up_btn")));
    EXPECT_TRUE(shown(panel(1, "up_grey")));
    EXPECT_EQ(text(panel(1, "up_grey_lbl")), hall("up", 2));
    // Only kind 2 came back.
    EXPECT_EQ(text(std::string(L) + "jade_2"), "260");
    EXPECT_EQ(text(std::string(L) + "jade_3"), "56");
    EXPECT_EQ(node(panel(2, "set_name")), other);
    // The dialog's stored reply moves on too, not just the labels. Element 0 is set 1, and its
    // quality goes from 5 to 6.
    EXPECT_EQ(jsonGet(jsonGet(jsonGet(l->data(), "achievement"), size_t(0)), "quality"), json(6));
}

TEST_F(Manual, TheThirdSetSendsItsPositionAndAConfirmationAfterARankUpShowsTheNewRank) {
    AchieveListDialog* l = openList();
    ASSERT_NE(l, nullptr);
    // An addtype of 0 marks an empty slot, and the numbers come partly as text. "levelup" carries
    // the new rank, "next" the one after it with its price, and "jade" names kind 3 alone, so kind
    // 2 must keep its 340.
    reply("general_book", "levelup",
          {{"status", 1}, {"addition", {{"dodge", "4"}}}, {"levelup", {{"addtype1", 9}, {"addvalue1", "4"}, {"addtype2", 0}, {"addtype3", 0}, {"quality", 3}}},
           {"next", {{"addtype1", 9}, {"addvalue1", "6"}, {"paytype", 3}, {"number", 40}}}, {"jade", {{"3", "16"}}}});
    scrollToEnd();
    tapNode(panel(3, "up_btn"));
    const std::string C = "AchieveAffirmUpDialog/";
    EXPECT_EQ(node(C + "now_2"), nullptr);  // an empty slot has no line
    EXPECT_EQ(node(C + "next_2"), nullptr);
    EXPECT_NE(node(C + "next_1"), nullptr);
    EXPECT_TRUE(showsFrame(C + "cost_icon", "rune1.png"));
    tapNode(C + "ok_btn");
    EXPECT_EQ(sent("general_book", "levelup", "id"), "3");
    EXPECT_EQ(text(std::string(L) + "jade_3"), "16");
    EXPECT_EQ(text(std::string(L) + "jade_2"), "340");
    // The second confirmation has to come from the rank-up reply and not from the list first
    // loaded: "+4" is levelup's value, "+6" is next's, and paytype 3 picks rune3.png.
    tapNode(panel(3, "up_btn"));
    EXPECT_EQ(text(C + "now_1"), attrName("miss") + "+4");
    EXPECT_EQ(text(C + "next_1"), attrName("miss") + "+6");
    EXPECT_TRUE(showsFrame(C + "cost_icon", "rune3.png"));
    tapNode(C + "cancel_btn");
    EXPECT_EQ(node("AchieveAffirmUpDialog"), nullptr);
    // Still one request after the second confirmation, so cancelling sends nothing.
    EXPECT_EQ(count("general_book", "levelup"), 1u);
}

TEST_F(Manual, RankUpRefusalsChangeNothing) {
    struct Case {
        const char* reply;
        const char* hint;  // null: the transport's
    };
    // The fourth reply claims success but has text where the levelup object belongs. It must be
    // refused before anything is changed, like a status the dialog does not know.
    const Case cases[] = {{R"({"status":-5})", "jade_not_enough"}, {R"({"status":-7})", "level_up_fail"},
                          {R"({"status":-9})", "undefined_error"}, {R"({"status":1,"levelup":"x"})", "undefined_error"},
                          {"<html>", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        fresh();
        AchieveListDialog* l = openList();
        ASSERT_NE(l, nullptr);
        server->setReply("general_book", "levelup", c.reply);
        tapNode(panel(1, "up_btn"));
        tapNode("AchieveAffirmUpDialog/ok_btn");
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        EXPECT_EQ(text(panel(1, "rank_lbl")), hall("rank", 5));
        EXPECT_TRUE(shown(panel(1, "up_btn")));
        EXPECT_EQ(text(std::string(L) + "jade_2"), "340");
        // The stored rank is checked as well as the labels, since a half-applied reply could leave
        // the two apart.
        EXPECT_EQ(jsonGet(jsonGet(jsonGet(l->data(), "achievement"), size_t(0)), "quality"), json(5));
    }
}

TEST_F(Manual, ThePreviewListsRanksUpToTheFirstMissing) {
    ASSERT_NE(openList(), nullptr);
    tapNode(panel(2, "preview_btn"));
    harness->run(0.4f);
    const std::string P = "AchieveLookDialog/";
    ASSERT_NE(node("AchieveLookDialog"), nullptr);
    EXPECT_EQ(text(P + "title"), "卧龙凤雏");
    EXPECT_EQ(text(P + "rank_name_4"), hall("rank", 4));
    // The slots of a rank are joined without a separator and the closing text is added once at the
    // end, not after each bonus.
    EXPECT_EQ(text(P + "rank_bonus_1"), attrName("zhili") + "+8" + attrName("chushishiqi") + "+2" + STRING.text("YYCJ_all_heros"));
    EXPECT_EQ(text(P + "rank_bonus_5"), "");
    EXPECT_EQ(text(P + "hit_3"), hall("hit", 3));
    tapNode(P + "close_btn");
    harness->run(0.3f);
    EXPECT_EQ(node("AchieveLookDialog"), nullptr);
    // A rank with an empty slot lists its other slots only.
    scrollToEnd();
    // Set 3 has to be scrolled into view before its button can be tapped. Its ranks end at 3, so
    // the name of the fourth is empty.
    tapNode(panel(3, "preview_btn"));
    harness->run(0.4f);
    EXPECT_EQ(text(P + "rank_bonus_3"), attrName("miss") + "+4" + STRING.text("YYCJ_all_heros"));
    EXPECT_EQ(text(P + "rank_name_4"), "");
}

TEST_F(Manual, PicturesAtBothShapes) {
    picturesAtBothShapes("herohall-screens", {{"fu_53", "HeroAchieveLayer"}});
    atBothShapes([this](const std::string& shape) {
        // An ASSERT inside a lambda returns from the lambda alone, so a failure here skips the
        // remaining pictures of this shape.
        ASSERT_NE(openList(), nullptr);
        screenshot("AchieveListDialog_" + shape, "herohall-screens");
        tapNode(panel(1, "up_btn"));
        screenshot("AchieveAffirmUpDialog_" + shape, "herohall-screens");
    });
}

}  // namespace
