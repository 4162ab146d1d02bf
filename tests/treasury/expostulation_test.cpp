// The remonstrances: the tabs and their looks, the row button by `support`, `status` and
// `free_support`, a support keeping the table's offset, a claim's toast, adoption only on status
// 1, the empty-list picture, and each request's refusals.
#include "TreasuryFixture.h"

#include "ui/country/ExpostulationLayer.h"

namespace {

using namespace treasuryTest;

// Path prefix of the nodes inside the remonstrance screen. The claim's toast is looked up without
// it.
const std::string kE = "ExpostulationLayer/";

class Expostulation : public TreasuryFixture {
protected:
    // Opens the screen on its first tab with the given index reply, or with the sample world's. A
    // missing layer comes back as null.
    ExpostulationLayer* open(const json& given = nullptr) {
        openOn("expostulation", "expostulation", "index", given);
        return dynamic_cast<ExpostulationLayer*>(node("ExpostulationLayer"));
    }
    static json world() { return json::parse(fixtures::read("world/expostulation/index.json")); }
    // Builds a list of n copies of the world's first entry, which is unsupported and running, so
    // each row can be supported. Ids count up from 500 while rows count from 1, so row 12 holds id
    // 511.
    static json running(int n) {
        json r = world();
        json list = json::array();
        for (int i = 0; i < n; ++i) {
            json e = r["list"][0];
            e["id"] = 500 + i;
            list.push_back(e);
        }
        r["list"] = list;
        return r;
    }
    std::string row(int i) const { return kE + "proposal_row_" + std::to_string(i) + "/"; }
    // A line is drawn as several text pieces side by side, so its wording is the pieces joined in
    // child order. A missing line gives an empty string, not a failure.
    std::string lineText(const std::string& path) const {
        std::string out;
        if (engine::Node* l = node(path))
            for (const auto& c : l->getChildren())
                if (auto* t = dynamic_cast<engine::ui::Text*>(c.get())) out += t->getString();
        return out;
    }
    // A tab counts as selected when its button shows this frame; the type held by the layer is a
    // separate matter and can differ after a refusal.
    bool selectedLook(int tab) const {
        return showsFrame(kE + "list" + std::to_string(tab) + "_btn", "tufeiaixia.png");
    }
};

// A status of 2 decides first: the row reads complete whether it was supported or not. Otherwise a
// supported row is going and disabled, and an unsupported one offers support. The free mark needs
// an unsupported row and a free support still left, as number or text.
TEST(ExpostulationRules, TheRunningButtonFollowsSupportStatusAndTheFreeSupport) {
    struct Case {
        json support, status, free;
        const char* label;
        bool enabled, low, isFree;
    };
    const Case cases[] = {{0, 1, 1, "support", true, true, true},   {0, 1, 0, "support", true, true, false},
                          {"0", 1, "1", "support", true, true, true}, {1, 1, 1, "going", false, false, false},
                          {1, 2, 0, "complete", true, false, false}, {0, 2, 1, "complete", true, false, false},
                          {0, 3, 1, "support", true, true, true}};
    for (const Case& c : cases) {
        const auto look = expostulationRules::runningLook({{"support", c.support}, {"status", c.status}}, c.free);
        SCOPED_TRACE(c.support.dump() + c.status.dump() + c.free.dump());
        EXPECT_STREQ(look.label, c.label);
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(look.low, c.low);
        EXPECT_EQ(look.free, c.isFree);
    }
    // A status of 3 gets the look of an enabled support button but no act, so what a tap does must
    // be taken from actOf and not from the look.
    EXPECT_EQ(expostulationRules::actOf({{"status", 3}}), expostulationRules::Act::Nothing);
    EXPECT_EQ(expostulationRules::actOf({{"status", "2"}}), expostulationRules::Act::Claim);
}

// The world's first three rows cover the three button states: open to support, already supported,
// and ready to claim. A supported row is dark, while a finished one lights up again.
TEST_F(Expostulation, RowsShowTheirFourLinesAndButtons) {
    open();
    EXPECT_TRUE(selectedLook(1));
    EXPECT_EQ(lineText(row(1) + "line1"), "丞相【关云长】" + STRING.text("expostulation") + "：广开言路");
    EXPECT_EQ(lineText(row(1) + "line2"),
              STRING.text("expostulation_texttext") + "广纳贤士之言15" + STRING.text("ID_21") + "(3/15)");
    EXPECT_EQ(lineText(row(1) + "line3"), STRING.text("expostulation_reward") + "30000" + STRING.text("silver") + "，80" +
                                              STRING.text("country_contribute"));
    EXPECT_EQ(title(row(1) + "row_btn"), STRING.text("support"));
    EXPECT_TRUE(lit(row(1) + "row_btn"));
    EXPECT_EQ(lineText(row(1) + "cost/mark"), STRING.text("first_free"));
    EXPECT_EQ(title(row(2) + "row_btn"), STRING.text("going"));
    EXPECT_FALSE(lit(row(2) + "row_btn"));
    EXPECT_EQ(title(row(3) + "row_btn"), STRING.text("complete"));
    EXPECT_TRUE(lit(row(3) + "row_btn"));
    EXPECT_EQ(node(kE + "nodata"), nullptr);
    // Without the free support each unsupported row names its price.
    json r = world();
    r["free_support"] = 0;
    open(r);
    EXPECT_EQ(lineText(row(1) + "cost/mark"), "20" + STRING.text("gold"));
}

// Twenty rows are used so the list is long enough to scroll; a reload that jumped back to the top
// would then show in the offset.
TEST_F(Expostulation, ASupportReloadsKeepingTheOffsetAndSpendsTheFreeSupport) {
    ExpostulationLayer* e = open(running(20));
    ASSERT_NE(e, nullptr);
    auto* table = e->table();
    ASSERT_NE(table, nullptr);
    // Rows are 110 high, so an offset of 1100 moves the first ten out of view and brings row 12
    // into it.
    scrollTo(*table, 110 * 10);
    // One frame lets the table build the rows for its new offset; the lookup of row 12 depends on
    // it.
    harness->step(1.0f / 60);
    ASSERT_NE(node(row(12)), nullptr);
    tapPath(row(12) + "row_btn");
    EXPECT_EQ(lastField("expostulation", "support", "id"), "511");
    // The gold total is fired even though this support used up the free one.
    EXPECT_EQ(fired["updataGold"], std::vector<json>{5000});
    EXPECT_FLOAT_EQ(scrolled(*table), 1100);
    EXPECT_EQ(title(row(12) + "row_btn"), STRING.text("going"));
    EXPECT_FALSE(lit(row(12) + "row_btn"));
    // The free support belongs to the player, not to a row, so spending it on row 12 puts the
    // price on row 13.
    EXPECT_EQ(lineText(row(13) + "cost/mark"), "20" + STRING.text("gold")) << "the free support is spent";
}

// Row 3 holds entry 303, the finished one. Once it is claimed the list shrinks to three and 304
// moves up to index 2, which shows that the right entry was taken out.
TEST_F(Expostulation, AClaimRemovesTheRowAndShowsItsToast) {
    ExpostulationLayer* e = open();
    ASSERT_NE(e, nullptr);
    tapPath(row(3) + "row_btn");
    EXPECT_EQ(lastField("expostulation", "get_reward", "id"), "303");
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{1305000});
    EXPECT_EQ(jsonListSize(jsonGet(e->data(), "list")), 3u);
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(e->data(), "list"), size_t(2)), "id"), 304) << "the others keep their order";
    ASSERT_NE(node("expostulation_reward"), nullptr);
    EXPECT_NE(node("expostulation_reward/claim_reward/silver_icon"), nullptr);
}

// The button of such a row still looks enabled, so the tap itself has to be checked. The two
// counts are added because a sum of 0 means neither request went out.
TEST_F(Expostulation, AnEntryNeitherRunningNorCompleteIsInert) {
    json r = world();
    r["list"][0]["status"] = 3;
    open(r);
    tapPath(row(1) + "row_btn");
    EXPECT_EQ(sent("expostulation", "support") + sent("expostulation", "get_reward"), 0u);
}

// The right to adopt comes from the status of the whole reply, not from the entries. Status 2
// delivers the list as well, but its rows get no button.
TEST_F(Expostulation, TabTwoAdoptsOnlyOnStatusOne) {
    struct Case {
        int status;
        bool button;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.status);
        ExpostulationLayer* e = open();
        ASSERT_NE(e, nullptr);
        json r = json::parse(fixtures::read("world/expostulation/authstr.json"));
        r["status"] = c.status;
        reply("expostulation", "authstr", r);
        tapPath(kE + "list2_btn");
        EXPECT_EQ(e->type(), 2);
        EXPECT_EQ(e->adopt(), c.button);
        EXPECT_TRUE(selectedLook(2));
        EXPECT_EQ(shown(row(1) + "row_btn"), c.button);
        EXPECT_EQ(lineText(row(1) + "line2").find("("), std::string::npos) << "no progress on tab 2";
        // With no button there is nothing to tap, so the status 2 case ends here.
        if (!c.button) continue;
        tapPath(row(1) + "row_btn");
        EXPECT_EQ(lastField("expostulation", "adopt", "id"), "305");
        EXPECT_EQ(jsonListSize(jsonGet(e->data(), "list")), 1u);
    }
}

// The picture must come and go with the list on show: present on an empty first tab, gone once the
// second tab has entries, back on the return.
TEST_F(Expostulation, TheEmptyListPictureFollowsTheRunningList) {
    json empty = world();
    empty["list"] = json::array();
    open(empty);
    EXPECT_NE(node(kE + "nodata"), nullptr);
    reply("expostulation", "authstr", json::parse(fixtures::read("world/expostulation/authstr.json")));
    tapPath(kE + "list2_btn");
    EXPECT_EQ(node(kE + "nodata"), nullptr);
    json refusedEmpty = empty;
    // For the index request -2 still counts as a delivered list, so the screen must take the empty
    // one in. The same status on authstr is a refusal that keeps the old list.
    refusedEmpty["status"] = -2;
    reply("expostulation", "index", refusedEmpty);
    tapPath(kE + "list1_btn");
    EXPECT_NE(node(kE + "nodata"), nullptr) << "-2 delivers the list too";
}

// The tab's look changes with the tap, while type and data wait for a usable reply. After a
// refusal the second tab is therefore lit over the first tab's list, and the type is still 1.
TEST_F(Expostulation, ARefusedTabKeepsTheListButTheLooksAreSwitched) {
    struct Case {
        const char* tab;
        const char* m;
        Outcome how;
        int status;
        const char* hint;
    };
    const Case cases[] = {{"list2_btn", "authstr", Refused, -2, "no_expostulation"},
                          {"list2_btn", "authstr", Refused, -3, "get_expostulation_tmpl_fail"},
                          {"list2_btn", "authstr", Refused, 5, "undefined_error"},
                          {"list1_btn", "index", Refused, -1, "have_not_enter_the_country"},
                          {"list2_btn", "authstr", Unreadable, 0, nullptr},
                          {"list2_btn", "authstr", Lost, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m) + std::to_string(c.status));
        ExpostulationLayer* e = open();
        ASSERT_NE(e, nullptr);
        const json before = e->data();
        answer("expostulation", c.m, c.how, c.status);
        tapPath(kE + c.tab);
        // A null hint marks the unreadable and lost replies, for which the case checks no text.
        if (c.hint) EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(e->type(), 1);
        EXPECT_EQ(e->data(), before);
        if (std::string(c.tab) == "list2_btn") EXPECT_TRUE(selectedLook(2));
        server->setFault("expostulation", c.m, {});
    }
}

// The row picks the request: row 1 is open to support and row 3 is ready to claim, so one button
// path serves both. Lack of gold, -6 here, brings the offer to buy; the other statuses give a
// hint. The list is compared whole, so a row removed or marked too early would be noticed.
TEST_F(Expostulation, RefusedActionsChangeNothing) {
    struct Case {
        const char* m;
        int row;
        int status;
        const char* hint;
        bool buy;
    };
    const Case cases[] = {{"support", 1, -6, "no_gold", true},
                          {"support", 1, -5, "self_expostulation", false},
                          {"support", 1, -7, "support_lv_low_for_soul", false},
                          {"get_reward", 3, -1, "undefined_error", false},
                          {"get_reward", 3, 2, "undefined_error", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m) + std::to_string(c.status));
        ExpostulationLayer* e = open();
        ASSERT_NE(e, nullptr);
        const json before = e->data();
        answer("expostulation", c.m, Refused, c.status);
        tapPath(row(c.row) + "row_btn");
        if (c.buy)
            EXPECT_TRUE(buyPrompt()) << "the hint kit offers to buy";
        else
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        EXPECT_EQ(e->data(), before);
    }
    // The adoption's own texts.
    ExpostulationLayer* e = open();
    // Adoption is reached through the second tab, so that tab has to load before the refusal is
    // set up.
    reply("expostulation", "authstr", json::parse(fixtures::read("world/expostulation/authstr.json")));
    tapPath(kE + "list2_btn");
    answer("expostulation", "adopt", Refused, -2);
    tapPath(row(1) + "row_btn");
    EXPECT_EQ(lastHint(), STRING.text("job_too_low"));
    // Both entries are still there; an accepted adoption would have left one.
    EXPECT_EQ(jsonListSize(jsonGet(e->data(), "list")), 2u);
}

}  // namespace
