// The hero altar as the player meets it: opened through the router on the sample world's
// roster, paging and picking heroes, sending out and recalling, the dismissal with its cooldown
// and its confirmation, the refusals, and leaving.
#include "hero/HeroFixture.h"

#include "commonData/GameData.h"
#include "dialog/ConfirmDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "guide/GuideTables.h"
#include "ui/mainMap/HeroAltarLayer.h"

namespace {

using engine::Vec2;

// Each test puts replies to the "muster" requests in place, opens the altar through the router and
// taps by node path or by screen position. The helpers settle after a tap, so the checks that
// follow see the screen after its reply. roster() and details() build replies for cases the sample
// world does not cover.
class Altar : public HeroFixture {
protected:
    static constexpr const char* H = "HeroAltarLayer/";

    // A given roster must be set before openui, because the altar is built from the "index" reply,
    // and the same reply answers later openings until it is cleared or set anew. Null comes back
    // when the altar did not open.
    HeroAltarLayer* open(std::optional<json> roster = std::nullopt) {
        if (roster) reply("muster", "index", *roster);
        ui().openui("fu_47");
        settle();
        harness->run(0.4f);
        return altar();
    }
    // The world's roster again, with no reply or request of an earlier case left.
    HeroAltarLayer* openAfresh() {
        server->clearReplies();
        server->clearRequests();
        return open();
    }
    HeroAltarLayer* altar() const { return dynamic_cast<HeroAltarLayer*>(node("HeroAltarLayer")); }
    std::string sentField(const char* m, const char* name) const {
        auto r = server->requestsFor("muster", m);
        if (r.empty()) return "<none>";
        auto it = r.back().form.find(name);
        return it == r.back().form.end() ? field(r.back(), name) : it->second;
    }
    size_t sent(const char* m) const { return server->requestsFor("muster", m).size(); }
    std::string cellPath(size_t i, const char* part) const {
        return std::string(H) + "hero_cell_" + std::to_string(i) + "/" + part;
    }
    std::string title(const std::string& name) const {
        auto* b = dynamic_cast<engine::ui::Button*>(node(std::string(H) + name));
        return b ? b->getTitleText() : "<none>";
    }
    // Heroes are picked by position on the grid, not by a button of their own, so these taps need
    // screen points.
    void tapAt(Vec2 p) {
        harness->tap(p);
        settle();
    }
    // ASSERT_TRUE leaves this helper, not the test that called it: a missed tap is recorded as a
    // failure, but the test's next lines still run.
    void tapAltar(const std::string& name) {
        ASSERT_TRUE(harness->tap(std::string(H) + name)) << name;
        settle();
    }
    void confirm(const char* dialog) {
        ASSERT_TRUE(harness->tap(std::string(dialog) + "/right_btn")) << dialog;
        settle();
    }
    // Guards the empty list, on which back() would be undefined.
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    // Listens for an event and returns the number to pass to count(). The counter is shared
    // between the listener and counters_, so it lives as long as either of them holds it. An event
    // without a payload stores a null json in last.
    int fired(const char* event, json* last = nullptr) {
        auto n = std::make_shared<int>(0);
        Global::baseMgr->registerFn(event, [n, last](const json* a) {
            ++*n;
            if (last) *last = a ? *a : json();
        });
        counters_.push_back(n);
        return static_cast<int>(counters_.size()) - 1;
    }
    int count(int counter) const { return *counters_[static_cast<size_t>(counter)]; }
    std::vector<std::shared_ptr<int>> counters_;

    // Builds n heroes with ids from 301 and pictures from 1, of whom hero 1 is out and the others
    // rest. A null saleCd leaves the key out altogether instead of sending null, which is the
    // reply of a player who has no sale.
    static json roster(size_t n, json saleCd = 0) {
        json list = json::object();
        for (size_t i = 1; i <= n; ++i)
            list[std::to_string(i)] = {{"id", 300 + i}, {"name", "将" + std::to_string(i)}, {"image", i}, {"quality", 2},
                                       {"goout", i == 1 ? 1 : 0}};
        json r = {{"status", 1}, {"list", list}, {"first", details(301, 1)}};
        if (!saleCd.is_null()) r["sale_cd"] = saleCd;
        return r;
    }
    // Level and zhili are text and the other numbers plain, so the screen has to read both forms.
    // The type decides which attribute is shown in red.
    static json details(long long id, int goout, int type = 1) {
        return {{"id", id},       {"image", 3},   {"name", "将"},  {"level", "12"}, {"wuli", 150}, {"zhili", "90"},
                {"tili", 110},    {"type", type}, {"star", 3},     {"goout", goout},
                {"talent", {{"name", "勇"}, {"description", "攻击+10%"}}}, {"skill", {{"name", "斩"}, {"description", "单体"}}}};
    }
};

TEST_F(Altar, OpensOnTheWorldRosterWithHeroOneSelectedAndShown) {
    const long long before = notices();
    HeroAltarLayer* a = open();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sentField("index", "page"), "1");
    // The whole roster is asked for at once; turning pages then needs no further request.
    EXPECT_EQ(sentField("index", "perpage"), "999");
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroAltar});
    // At least one more, not exactly one, as other notices may come with the opening.
    EXPECT_GE(notices(), before + 1);  // the router's report
    EXPECT_EQ(a->heroes(), 6u);
    EXPECT_EQ(a->clickId(), 1u);
    EXPECT_TRUE(shown(cellPath(1, "selected")));
    EXPECT_FALSE(shown(cellPath(2, "selected")));
    // Hero 1 is out and hero 2 rests in the sample world; the send-out and recall cases build on
    // this.
    EXPECT_TRUE(shown(cellPath(1, "out_flag")));
    EXPECT_FALSE(shown(cellPath(2, "out_flag")));
    EXPECT_EQ(text(cellPath(2, "name")), "诸葛亮");
    EXPECT_EQ(node(std::string(H) + "hero_cell_7"), nullptr);
    EXPECT_EQ(text(std::string(H) + "hero_name"), "赵云");
    EXPECT_EQ(text(std::string(H) + "hero_lv"), "Lv.29");
    EXPECT_EQ(text(std::string(H) + "talent_lbl"), "天赋·赵云：攻击时提高10%伤害");
    // ID_49 is the button's title for a hero who is out, ID_50 for one who rests.
    EXPECT_EQ(title("goout_btn"), STRING.text("ID_49"));
    EXPECT_TRUE(shown(std::string(H) + "sale_btn"));
    EXPECT_FALSE(shown(std::string(H) + "cd_panel"));
    EXPECT_FALSE(shown(std::string(H) + "sale_panel"));
    EXPECT_NE(node(std::string(H) + "star_row/star_3"), nullptr);
    EXPECT_EQ(node(std::string(H) + "star_row/star_4"), nullptr);
}

// Type 1 makes wuli red. Type 2 and the unlisted 0 both make zhili red, so 1 is the special value
// and the rest share one branch.
TEST_F(Altar, TheMainAttributeIsRedByClass) {
    const engine::Color4B red{200, 30, 30, 255}, black{0, 0, 0, 255};
    for (int type : {1, 2, 0}) {
        SCOPED_TRACE(type);
        json r = roster(1);
        r["first"] = details(301, 1, type);
        ASSERT_NE(open(r), nullptr);
        EXPECT_EQ(textColor(std::string(H) + "wuli_num"), type == 1 ? red : black);
        EXPECT_EQ(textColor(std::string(H) + "zhili_num"), type == 1 ? black : red);
        EXPECT_EQ(text(std::string(H) + "zhili_num"), "90");
        // The altar must go before the next round, or a lookup by name could find the old one.
        altar()->removeFromParent();
        settle();
    }
}

TEST_F(Altar, TenHeroesGiveTwoPagesWhoseDotsTheMarkerFollows) {
    HeroAltarLayer* a = open(roster(10));
    ASSERT_NE(a, nullptr);
    auto* view = dynamic_cast<engine::ui::PageView*>(node(std::string(H) + "hero_grid"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getPages().size(), 2u);
    // Each page carries nine fixed spots besides its cells, so page 1 has 18 children and page 2,
    // with hero 10 alone, has 10.
    EXPECT_EQ(view->getPage(0)->getChildren().size() - 9, 9u);  // nine spots and nine cells
    EXPECT_EQ(view->getPage(1)->getChildren().size() - 9, 1u);
    EXPECT_EQ(at(std::string(H) + "dot_1"), (Vec2{805, 140}));
    EXPECT_EQ(at(std::string(H) + "dot_2"), (Vec2{845, 140}));
    EXPECT_EQ(at(std::string(H) + "dot_marker"), (Vec2{805, 140}));
    // The page view counts from 0 and pageIndex() from 1, so index 1 here is page 2 below, with
    // the marker on the second dot.
    view->setCurPageIndex(1);
    settle();
    EXPECT_EQ(a->pageIndex(), 2);
    EXPECT_EQ(at(std::string(H) + "dot_marker"), (Vec2{845, 140}));
    // Page 2 holds hero 10 only: its second cell's spot picks nothing.
    harness->run(0.5f);
    tapAt({825, 551});
    EXPECT_EQ(sent("get_general_info"), 0u);
    // The first cell of page 2 is hero 9 + 1 = 10, whose id in roster() is 310.
    tapAt({690, 551});
    EXPECT_EQ(sentField("get_general_info", "gid"), "310");
}

// The selection moves when the reply is good, not when the finger lifts: the refused cases send
// their request and still leave hero 1 selected and shown.
TEST_F(Altar, TappingAHeroAsksForHisDetailsOnlyWhenItIsAnother) {
    struct Case {
        const char* what;
        Vec2 down, up;
        const char* reply;   // null: the world's
        size_t requests;
        size_t selected;
        const char* hint;    // null: none
    };
    // The swipe ends on hero 2 but has moved 10 points, one more than a tap may. A status of 1
    // whose info is not an object counts as a refusal and gives the same hint.
    const Case cases[] = {
        {"hero 2", {825, 551}, {825, 551}, nullptr, 1, 2, nullptr},
        {"the selected hero", {690, 551}, {690, 551}, nullptr, 0, 1, nullptr},
        {"left of the grid", {560, 551}, {560, 551}, nullptr, 0, 1, nullptr},
        {"a swipe", {815, 551}, {825, 551}, nullptr, 0, 1, nullptr},
        {"refused", {825, 551}, {825, 551}, R"({"status":-1})", 1, 1, "can_not_get_hero_data"},
        {"no info", {825, 551}, {825, 551}, R"({"status":1,"info":"x"})", 1, 1, "can_not_get_hero_data"},
        {"unreadable", {825, 551}, {825, 551}, "not json", 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroAltarLayer* a = openAfresh();
        ASSERT_NE(a, nullptr);
        // Set after the opening, so the bad reply meets the tap and not the roster.
        if (c.reply) server->setReply("muster", "get_general_info", c.reply);
        const long long before = notices();
        // Hints pile up over the cases, so a case without one is checked by an unchanged count.
        const size_t hints = hintTexts().size();
        press(c.down);
        release(c.up);
        settle();
        a = altar();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(sent("get_general_info"), c.requests);
        EXPECT_EQ(a->clickId(), c.selected);
        EXPECT_EQ(shown(cellPath(c.selected, "selected")), true);
        EXPECT_EQ(text(std::string(H) + "hero_name"), c.selected == 2 ? "诸葛亮" : "赵云");
        if (c.selected == 2) {
            EXPECT_EQ(sentField("get_general_info", "gid"), "102");
            EXPECT_FALSE(shown(cellPath(1, "selected")));
            EXPECT_EQ(title("goout_btn"), STRING.text("ID_50"));
            // A pick that went through reports once, which is what a tutorial step waiting for it
            // relies on.
            EXPECT_EQ(notices(), before + 1);
        }
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        // The unreadable reply is left out because the transport may show a hint of its own.
        if (!c.hint && std::string(c.what) != "unreadable") {
            EXPECT_EQ(hintTexts().size(), hints);
        }
        a->removeFromParent();
        settle();
    }
}

// One button serves both ways: a hero who is out is recalled through go_rest and one who rests is
// sent out through go_battle. Each case names the replies in turn and the state the screen must
// end in.
TEST_F(Altar, SendingOutAndRecalling) {
    struct Case {
        const char* what;
        bool heroTwo;                 // hero 2 rests: a send-out; else hero 1 is recalled
        // A second reply is there when the first has status 2, the server's question, and the
        // player's yes sends the request again.
        std::vector<const char*> replies;  // the first request's, then the confirmed one's
        bool out;                     // the shown hero out afterwards
        const char* hint;             // null: none
        int combatEvents;
        size_t goRest1;               // confirmed recalls sent
    };
    // Status 4 has two readings: on the first recall it means the last hero out and has its own
    // hint, on the confirmed recall it is just undefined_error. Status 3 is the full line-up on a
    // send-out.
    const Case cases[] = {
        {"recall", false, {R"({"status":1,"combat":"8650"})"}, false, nullptr, 1, 0},
        {"recall without combat", false, {R"({"status":1})"}, false, nullptr, 0, 0},
        {"recall asks, confirmed", false, {R"({"status":2})", R"({"status":1,"combat":5})"}, false, nullptr, 1, 1},
        {"recall asks, confirmed refused 4", false, {R"({"status":2})", R"({"status":4})"}, true, "undefined_error", 0, 1},
        {"recall of the last hero out", false, {R"({"status":4})"}, true, "unless_one_hero_expedition", 0, 0},
        {"recall refused otherwise", false, {R"({"status":9,"meg":"x"})"}, true, "undefined_error", 0, 0},
        {"send-out", true, {R"({"status":1,"combat":7})"}, true, nullptr, 0, 0},
        {"send-out with the line-up full", true, {R"({"status":3})"}, false, "can_not_expedition", 0, 0},
        {"send-out refused otherwise", true, {R"({"status":-5})"}, false, "undefined_error", 0, 0},
        {"send-out unreadable", true, {"<html>"}, false, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroAltarLayer* a = openAfresh();
        ASSERT_NE(a, nullptr);
        // Opening selects hero 1, so the send-out cases must first pick hero 2, who rests.
        if (c.heroTwo) tapAt({825, 551});
        ASSERT_EQ(a->clickId(), c.heroTwo ? 2u : 1u);
        const char* m = c.heroTwo ? "go_battle" : "go_rest";
        // Queued, not set, because go_rest may be asked twice in one case and must get a different
        // answer each time.
        for (const char* r : c.replies) server->queueReply("muster", m, r);
        json combat;
        const int events = fired("zlupdataCombatNumber", &combat);
        // Taken after hero 2 was picked, since the pick makes a report of its own and would spoil
        // the count at the end.
        const long long before = notices();
        tapAltar("goout_btn");
        // The key is spelled "confrim" for go_battle and go_rest but "confirm" for sale_general.
        // Both are names in the requests, so neither may be changed to match the other.
        EXPECT_EQ(sentField(m, "confrim"), "0");
        EXPECT_EQ(sentField(m, "gid"), c.heroTwo ? "102" : "101");
        if (c.replies.size() == 2) {
            ASSERT_NE(node("hero_sleep_ask"), nullptr);
            EXPECT_TRUE(a->Dialog);
            // This point is cell 4, and the world has six heroes, so without the open question the
            // tap would pick one.
            tapAt({690, 401});  // the grid takes no pick under the question
            EXPECT_EQ(sent("get_general_info"), 0u);
            confirm("hero_sleep_ask");
            EXPECT_EQ(sentField("go_rest", "confrim"), "1");
            EXPECT_EQ(sentField("go_rest", "gid"), "101");
        }
        // The first recall is always sent with 0 and is taken off here: a confirmed recall leaves
        // 2 - 1 = 1, a plain one 1 - 1 = 0. A send-out makes no go_rest request, so nothing is
        // taken off.
        EXPECT_EQ(server->requestsFor("muster", "go_rest").size() - (c.heroTwo ? 0 : 1), c.goRest1);
        EXPECT_EQ(jsonInt(a->heroData(), "goout"), c.out ? 1 : 0);
        EXPECT_EQ(title("goout_btn"), STRING.text(c.out ? "ID_49" : "ID_50"));
        EXPECT_EQ(shown(cellPath(a->clickId(), "out_flag")), c.out);
        // The event comes from a recall whose last reply carries combat, as number or as text. A
        // send-out fires none, even with combat in its reply.
        EXPECT_EQ(count(events), c.combatEvents);
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        // Only a done send-out tells the tutorial.
        EXPECT_EQ(notices() - before, c.heroTwo && c.out ? 1 : 0);
        a->removeFromParent();
        settle();
    }
}

// The button and the cooldown panel exclude each other, and without a sale_cd neither is shown.
// The short cooldown at the end checks the change from one to the other while the altar stays
// open.
TEST_F(Altar, TheDismissButtonWaitsOutTheCooldownOnTheClock) {
    struct Case {
        json saleCd;
        bool button, panel;
        const char* clock;
    };
    const Case cases[] = {{nullptr, false, false, ""}, {0, true, false, ""}, {90061, false, true, "1天01:01:01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleCd.dump());
        HeroAltarLayer* a = open(roster(3, c.saleCd));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(shown(std::string(H) + "sale_btn"), c.button);
        EXPECT_EQ(shown(std::string(H) + "cd_panel"), c.panel);
        if (c.panel) {
            EXPECT_EQ(text(std::string(H) + "cd_time"), c.clock);
            harness->run(1.0f);
            // The first second already counts here, unlike on the advancement screen, whose first
            // tick repeats the starting value.
            EXPECT_EQ(text(std::string(H) + "cd_time"), "1天01:01:00");
        }
        // Three more seconds must change nothing in which of the two is shown: the long cooldown
        // goes on, and an open or hidden sale stays as it was.
        harness->run(3.0f);
        EXPECT_EQ(shown(std::string(H) + "sale_btn"), c.button);
        a->removeFromParent();
        settle();
    }
    // A short cooldown runs out: the panel goes and the button comes.
    HeroAltarLayer* a = open(roster(3, 2));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(text(std::string(H) + "cd_time"), "00:00:02");
    // A tenth over the second, so that the tick is surely past. With the next full second 2.1 have
    // run, and the two seconds of cooldown are used up.
    harness->run(1.1f);
    EXPECT_EQ(text(std::string(H) + "cd_time"), "00:00:01");
    EXPECT_FALSE(shown(std::string(H) + "sale_btn"));
    harness->run(1.0f);
    EXPECT_FALSE(shown(std::string(H) + "cd_panel"));
    EXPECT_TRUE(shown(std::string(H) + "sale_btn"));
}

// Dismissal takes two requests under one name: confirm 0 asks for the quote and opens the sale
// panel, confirm 1 carries it out after the dialog. The good reply is a whole roster, from which a
// new altar is built in place of the old.
TEST_F(Altar, ADoneDismissalRebuildsTheScreenFromItsReply) {
    HeroAltarLayer* a = open();
    ASSERT_NE(a, nullptr);
    tapAltar("sale_btn");
    EXPECT_EQ(sentField("sale_general", "confirm"), "0");
    EXPECT_EQ(sentField("sale_general", "gid"), "101");
    EXPECT_FALSE(shown(std::string(H) + "detail_panel"));
    EXPECT_TRUE(shown(std::string(H) + "sale_panel"));
    EXPECT_EQ(text(std::string(H) + "sale_vip"), "VIP3");
    EXPECT_EQ(text(std::string(H) + "sale_ratio"), "50%");
    EXPECT_EQ(text(std::string(H) + "sale_num"), "X40");
    EXPECT_TRUE(showsFrame(std::string(H) + "sale_rune", "rune2.png"));
    // Back and again.
    tapAltar("sale_back");
    EXPECT_TRUE(shown(std::string(H) + "detail_panel"));
    EXPECT_FALSE(shown(std::string(H) + "sale_panel"));
    tapAltar("sale_btn");
    tapAltar("sale_ok");
    ASSERT_NE(node("zhejiu_tip"), nullptr);
    // Set this late because the quote uses the same request name; any earlier, this roster would
    // have answered the quote.
    server->setReply("muster", "sale_general", fixtures::read("world/muster/sale_general/confirm=1.json"));
    const long long before = notices();
    confirm("zhejiu_tip");
    EXPECT_EQ(sentField("sale_general", "confirm"), "1");
    EXPECT_EQ(sentField("sale_general", "gid"), "101");
    HeroAltarLayer* next = altar();
    ASSERT_NE(next, nullptr);
    // The old pointer is compared as an address and must not be followed, as its layer has been
    // replaced.
    EXPECT_NE(next, a);
    EXPECT_EQ(screens().size(), 1u);
    // Six heroes less the dismissed one. The rest move up, so the second hero of before is now
    // hero 1, selected and shown.
    EXPECT_EQ(next->heroes(), 5u);
    EXPECT_EQ(next->clickId(), 1u);
    EXPECT_EQ(text(std::string(H) + "hero_name"), "诸葛亮");
    EXPECT_EQ(text(cellPath(1, "name")), "诸葛亮");
    EXPECT_TRUE(shown(std::string(H) + "cd_panel"));
    // The new cooldown is one full day, which the altar writes as 24 hours without a day count.
    EXPECT_EQ(text(std::string(H) + "cd_time"), "24:00:00");
    // One entry, not two: replacing the altar must leave the window stack as a single opening
    // does.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroAltar});
    EXPECT_EQ(notices(), before);  // a dismissal reports nothing
}

// A refusal leaves the player where he was: on the details if the quote was refused, on the sale
// panel if the confirmed request was. The same layer and all six heroes must remain.
TEST_F(Altar, DismissalRefusalsChangeNothing) {
    struct Case {
        const char* what;
        bool confirmed;      // refused on the confirmed request, else on the quote
        const char* reply;
        const char* hint;    // null: the transport's own
    };
    // Two cases have status 1 and are refused all the same, because the reply lacks what the next
    // step needs: a quote without its rule, and a roster whose list is a number.
    const Case cases[] = {
        {"vip", false, R"({"status":-1})", "vip_lv_not_enough"},
        {"cooling", false, R"({"status":-2})", "musterpop_cd_not_end"},
        {"gem", true, R"({"status":-11})", "musterpop_add_gem_fail"},
        {"unlisted", true, R"({"status":-12,"meg":"x"})", "undefined_error"},
        {"a quote without its rule", false, R"({"status":1,"reward":{"type":1,"num":2}})", "undefined_error"},
        {"a roster without a list", true, R"({"status":1,"list":5})", "undefined_error"},
        {"unreadable", true, "{", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroAltarLayer* a = openAfresh();
        ASSERT_NE(a, nullptr);
        // The order of reply and tap differs by case. A confirmed refusal needs the world's quote
        // first and is set after it; a refused quote must be in place before the sale button is
        // tapped.
        if (c.confirmed) {
            tapAltar("sale_btn");
            tapAltar("sale_ok");
            server->setReply("muster", "sale_general", c.reply);
            confirm("zhejiu_tip");
        } else {
            server->setReply("muster", "sale_general", c.reply);
            tapAltar("sale_btn");
        }
        EXPECT_EQ(altar(), a);
        EXPECT_EQ(a->heroes(), 6u);
        EXPECT_EQ(shown(std::string(H) + "sale_panel"), c.confirmed);
        EXPECT_EQ(shown(std::string(H) + "detail_panel"), !c.confirmed);
        if (c.hint) {
            EXPECT_EQ(lastHint(), STRING.text(c.hint));
        }
        a->removeFromParent();
        settle();
    }
}

// Each way out starts from a fresh altar and counts the notices anew, since they differ in whether
// the altar fades and whether it reports.
TEST_F(Altar, LeavingByCloseByTheDismissalPanelAndByATab) {
    // Close: fades, then tells the tutorial and goes.
    ASSERT_NE(open(), nullptr);
    long long before = notices();
    tapAltar("close_btn");
    // Still there after the tap has settled, because the fade has yet to run; the report comes
    // with the removal.
    EXPECT_NE(altar(), nullptr);
    harness->run(0.3f);
    EXPECT_EQ(altar(), nullptr);
    EXPECT_EQ(notices(), before + 1);
    EXPECT_TRUE(Global::guide->winStack().empty());

    // The dismissal panel's close: at once, untold.
    ASSERT_NE(open(), nullptr);
    tapAltar("sale_btn");
    before = notices();
    tapAltar("sale_close");
    EXPECT_EQ(altar(), nullptr);
    // Time for a late report to come, had one been put off as with the close button.
    harness->run(0.3f);
    EXPECT_EQ(notices(), before);

    // A tab: the hero screen comes once its request succeeded, the altar fades and reports.
    ASSERT_NE(open(), nullptr);
    before = notices();
    // The tab sends a request first, and the altar stays until the other screen is there, so a
    // failed request would not leave the player with none.
    tapAltar("btn1");
    EXPECT_NE(node("HeroLayer"), nullptr);
    harness->run(0.3f);
    EXPECT_EQ(altar(), nullptr);
    EXPECT_GE(notices(), before + 1);
    // Its own tab only clicks.
    server->clearRequests();
    ui().openui("fu_47");
    settle();
    harness->run(0.4f);
    // Cleared again after the opening, whose own "index" request would otherwise be counted for
    // the tab.
    server->clearRequests();
    tapAltar("btn3");
    EXPECT_EQ(sent("index"), 0u);
}

// No hero means no page, hence no dot, and nothing to act on. The sale button stays hidden though
// sale_cd is 0, which would show it if a hero were selected.
TEST_F(Altar, AnEmptyRosterShowsAnEmptyGridAndNoActions) {
    HeroAltarLayer* a = open(json{{"status", 1}, {"list", json::object()}, {"sale_cd", 0}});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->heroes(), 0u);
    EXPECT_EQ(node(std::string(H) + "dot_1"), nullptr);
    EXPECT_FALSE(shown(std::string(H) + "goout_btn"));
    EXPECT_FALSE(shown(std::string(H) + "sale_btn"));
    // The place of cell 1, which is hero 1 on any roster that has heroes.
    tapAt({690, 551});
    EXPECT_EQ(sent("get_general_info"), 0u);
}

// A refused "index" must stop before anything is built: no altar, just the hint.
TEST_F(Altar, ARefusedRosterOpensNothing) {
    reply("muster", "index", json{{"status", -1}});
    ui().openui("fu_47");
    settle();
    EXPECT_EQ(altar(), nullptr);
    EXPECT_EQ(lastHint(), STRING.text("get_hero_list"));
}

}  // namespace

namespace {

// For people: the altar with hero 2 shown, its second page, and the dismissal panel, at 16:9
// and 4:3, left in the build folder (altar-screens/).
TEST_F(Altar, PicturesAtBothShapes) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& s : {Shape{"16x9", 1920, 1080}, Shape{"4x3", 1024, 768}}) {
        SCOPED_TRACE(s.name);
        // The old harness is destroyed before the new one is made. Assigning alone would build the
        // second while the first still exists.
        harness.reset();
        harness = std::make_unique<engine::Harness>(s.width, s.height);
        const std::string tag = std::string("_") + s.name;
        // The scene belonged to the old harness, so it has to be set up again for each shape.
        runMainScene();
        ASSERT_NE(open(json::parse(fixtures::read("altar/roster_ten.json"))), nullptr);
        screenshot("altar" + tag, "altar-screens");
        // Hero 2 as a resting one of type 2, so the picture shows the other button title and zhili
        // in red.
        reply("muster", "get_general_info", {{"status", 1}, {"info", details(302, 0, 2)}});
        tapAt({825, 551});
        screenshot("altar_hero2" + tag, "altar-screens");
        // Drops the ten-hero roster and the details, so the dismissal picture shows the sample
        // world.
        server->clearReplies();
        altar()->removeFromParent();
        settle();
        ASSERT_NE(open(), nullptr);
        tapAltar("sale_btn");
        screenshot("altar_dismissal" + tag, "altar-screens");
        server->clearReplies();
    }
}

}  // namespace

namespace {

// The tutorial's altar steps of ID_1 on the real altar: hero 2 (resting in the sample world) is
// picked and sent out, each tap bringing the report that ends its step, and the altar closed.
TEST_F(Altar, TheTutorialPicksSendsOutAndCloses) {
    GuideManager& g = *Global::guide;
    // The tutorial is put on step 20 before the altar opens, so that the altar comes up with that
    // step already waiting.
    guidesteps::runFrom("ID_1", 20);
    ASSERT_NE(open(), nullptr);
    // Step 20 picks hero 2, step 21 sends him out and step 22 closes the altar. Asserting the step
    // before each tap stops the test at the first one that did not move on.
    for (long long id = 20; id <= 22; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(guidesteps::shownId(), id);
        // Taps where the tutorial itself points, not at a node, so a cell or button moved away
        // from the tutorial's place fails here.
        harness->tap(guidesteps::shownPlace());
        settle();
        // Long enough for the altar's fade after the last tap, which must be over before the altar
        // is looked for below.
        harness->run(1.0f);
    }
    EXPECT_EQ(altar(), nullptr);
    // Both requests must name hero 2, whose id is 102: the pick has to be finished before the
    // send-out, or hero 1 would be meant.
    EXPECT_EQ(sentField("get_general_info", "gid"), "102");
    EXPECT_EQ(sentField("go_battle", "gid"), "102");
    // The close's report ends step 22: the tutorial stands on the next one, waiting for the city.
    EXPECT_EQ(g.guiPlan.id, 23);
    EXPECT_FALSE(g.guiPlan.bCom);
}

}  // namespace
