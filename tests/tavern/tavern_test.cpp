// The tavern as the player meets it: opened through the router on the sample world, its tabs,
// the hero and bundle cells, recruiting with its confirmation, buying bundles, the refusals and
// the ways out.
#include "hero/HeroFixture.h"

#include <optional>

#include "dialog/ConfirmDialog.h"
#include "dialog/GainHeroDialog.h"
#include "commonData/GameData.h"
#include "engine/ui/ListView.h"
#include "guide/GuideTables.h"
#include "tool/ExTool.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"
#include "ui/mainMap/TavernLayer.h"

namespace {

// Prefix for the node paths of this screen. The tests below open the tavern through the router,
// tap nodes under this prefix and compare what is shown with the requests the server logged. The
// opening reply supplies the balances as well as the first list; later tab replies change only the
// list, and purchases change one balance. That is why many tests go back to the opening figures of
// 1200, 300 and 50.
constexpr const char* T = "TavernLayer/";

// Cells count from one. The path ends in a slash so that a child's name can be added straight to
// it.
std::string cell(int i) { return std::string(T) + "tavern_cell_" + std::to_string(i) + "/"; }

class Tavern : public HeroFixture {
protected:
    // A given reply stands in for the first tab's list and must be in place before the router
    // opens the screen, which asks for that list at once. The short run after settle() gives the
    // opening time to finish before a test taps anything.
    TavernLayer* open(std::optional<json> first = std::nullopt) {
        if (first) reply("tavern", "get_list", *first);
        ui().openui("fu_52");
        settle();
        harness->run(0.4f);
        return tavern();
    }
    // Gives null when the screen is closed, which the leaving tests use as their proof.
    TavernLayer* tavern() const { return dynamic_cast<TavernLayer*>(node("TavernLayer")); }
    // Goes through the node's name, so a node that can't be tapped is a failure. Tests that expect
    // a tap to have no effect tap a point instead.
    void tap(const std::string& name) {
        ASSERT_TRUE(harness->tap(std::string(T) + name)) << name;
        settle();
    }
    // Builds its own path because cell() ends in a slash and names what is inside the cell, not
    // the cell itself.
    void tapCell(int i) {
        ASSERT_TRUE(harness->tap(std::string(T) + "tavern_cell_" + std::to_string(i))) << i;
        settle();
    }
    // A running total since the log was last cleared. Tests compare it before and after a tap to
    // show that a tap sent nothing.
    size_t sent(const char* m) const { return server->requestsFor("tavern", m).size(); }
    // A field of the last request of that method, from its form or its query.
    std::string lastSent(const char* m, const char* name) const {
        auto r = server->requestsFor("tavern", m);
        // Keeps "no request at all" apart from a request that lacks the field.
        if (r.empty()) return "<none>";
        // The form is looked at first, so it wins if a name stands in both places.
        if (auto it = r.back().form.find(name); it != r.back().form.end()) return it->second;
        return field(r.back(), name);
    }
    // The sample world's reply for a tab other than the first.
    json worldTab(int tab) const {
        // Read from the sample world's files because the server is given the tab's reply by hand
        // before the tab is tapped.
        return json::parse(fixtures::read("world/tavern/get_list/tab=" + std::to_string(tab) + ".json"));
    }
    std::string lastHint() const {
        // Reads the newest hint, so an earlier one still on screen doesn't hide it.
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    // The first tab's reply of the sample world with its list replaced.
    json firstWith(json list) const {
        // The rest of the reply is kept, the balances above all, so a test can change the heroes
        // without upsetting the money.
        json w = worldReply("tavern", "get_list");
        w["list"] = std::move(list);
        return w;
    }
    std::string money(int rune) const { return text(std::string(T) + "money_" + std::to_string(rune)); }
    // True only if the named rune is visible and the other two are hidden. Two icons shown at once
    // therefore fail, which a check of the one icon would miss.
    bool runeShown(const char* prefix, int rune) const {
        for (int r = 1; r <= 3; ++r)
            if (shown(std::string(T) + prefix + std::to_string(r)) != (r == rune)) return false;
        return true;
    }
};

// A hero entry with enough detail to fill the panel. The pay type and the open flag are json so
// that a test can pass text, a number or nothing.
json hero(long long id, long long price, json paytype, long long isown = 0, json open = 1) {
    json h = {{"generalid", id},
              {"price", price},
              {"paytype", paytype},
              {"isown", isown},
              {"info",
               {{"name", "将" + std::to_string(id)}, {"image", id}, {"type", 1}, {"star", 3}, {"wuli", 90}, {"zhili", 50},
                {"tili", 70}, {"talent", {{"name", "勇"}, {"description", "攻"}}}, {"skill", {{"name", "斩"}, {"description", "砍"}}}}}};
    // Null leaves the key out altogether, which is a case of its own: a hero without the flag is
    // not closed.
    if (!open.is_null()) h["open"] = open;
    return h;
}
// A bundle entry. The position simply repeats the id; the cells take their order from the keys of
// the list, not from it.
json bundle(long long id, long long times, long long price, json paytype) {
    return {{"generalid", id}, {"name", "礼包" + std::to_string(id)}, {"position", id}, {"times", times},
            {"price", price},  {"paytype", paytype}};
}

TEST_F(Tavern, OpensOnTheFirstTabWithTheOpeningBalances) {
    const long long before = notices();
    TavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    // The paging fields are part of what the server is asked, so the opening request is checked
    // whole and not just for its tab.
    EXPECT_EQ(lastSent("get_list", "page"), "1");
    EXPECT_EQ(lastSent("get_list", "perpage"), "9");
    EXPECT_EQ(lastSent("get_list", "tab"), "1");
    // The opening gives exactly one notice, which the close test below counts on.
    EXPECT_EQ(notices() - before, 1);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::HeroTavern});
    EXPECT_TRUE(Global::baseMgr->isRegistered(TavernLayer::kRecruitEvent));
    EXPECT_EQ(money(1), "1200");
    EXPECT_EQ(money(2), "300");
    EXPECT_EQ(money(3), "50");
    EXPECT_EQ(t->markID(), 1);
    EXPECT_TRUE(shown(std::string(T) + "tab_light_1"));
    EXPECT_FALSE(shown(std::string(T) + "tab_light_2"));
    // The trade button must lie above the tabs.
    EXPECT_GT(node(std::string(T) + "trade_btn")->getLocalZOrder(), node(std::string(T) + "tab_1")->getLocalZOrder());

    // The first hero is selected and detailed: wuli red for a type-1 hero, zhili black.
    EXPECT_EQ(t->cellCount(), 4u);
    EXPECT_EQ(t->clickId(), 1);
    EXPECT_TRUE(shown(cell(1) + "selected"));
    EXPECT_FALSE(shown(cell(2) + "selected"));
    EXPECT_TRUE(shown(std::string(T) + "hero_panel"));
    EXPECT_FALSE(shown(std::string(T) + "card_panel"));
    EXPECT_EQ(text(std::string(T) + "hero_name"), "赵云");
    EXPECT_EQ(text(std::string(T) + "wuli_lbl"), STRING.text("hero_achieve", "wuli") + STRING.text("colon_china"));
    // The trailing space belongs to the text that the screen builds.
    EXPECT_EQ(text(std::string(T) + "wuli_val"), "85 ");
    EXPECT_EQ(textColor(std::string(T) + "wuli_val"), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(textColor(std::string(T) + "zhili_val"), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(text(std::string(T) + "talent_text"),
              STRING.text("talent") + "-勇猛" + STRING.text("colon_china") + "攻击时有几率造成额外伤害");
    EXPECT_EQ(text(std::string(T) + "price_lbl"), STRING.text("need") + STRING.text("colon") + "800");
    EXPECT_TRUE(runeShown("price_rune_", 1));
    EXPECT_TRUE(showsFrame(cell(1) + "portrait", "b1.png"));
    EXPECT_EQ(text(cell(2) + "name"), "诸葛亮");
    // The second hero is of another type than the first, so a fixed type icon would be caught
    // here.
    EXPECT_TRUE(showsFrame(cell(2) + "type_icon", "herotype2.png"));
    // Checking both sides of the edge shows that the stars stop at five.
    EXPECT_TRUE(shown(cell(1) + "star_5"));
    EXPECT_FALSE(shown(cell(1) + "star_6"));
}

// The same rule as the caption test of the rules, now seen on the screen: the mark on the cell,
// the button and the caption must agree. A hero that is owned and closed shows the owned mark
// alone, and the closed flag has no effect on tab 2.
TEST_F(Tavern, CellsAndRecruitCaptionsByOwnedAndOpen) {
    struct Case {
        int tab;
        json entry;
        bool ownedMark, closedMark, recruit;
        int caption;
    };
    const Case cases[] = {
        {1, hero(1, 10, 1, 0, 1), false, false, true, 1},
        {1, hero(1, 10, 1, 0, 0), false, true, false, 3},
        {1, hero(1, 10, 1, 1, 0), true, false, false, 2},
        {2, hero(1, 10, 1, 0, 0), false, false, true, 1},
        {2, hero(1, 10, 1, 1, nullptr), true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump() + " tab " + std::to_string(c.tab));
        runMainScene();
        // A single pair in braces becomes an object with the key "1", which is the shape the cells
        // are read from.
        const json list = {{"1", c.entry}};
        if (c.tab == 1) {
            ASSERT_NE(open(firstWith(list)), nullptr);
        } else {
            // Tab 2 can only be reached from an open tavern. The screen opens on the sample's
            // first tab, and the entry is put in as the reply just before the switch.
            ASSERT_NE(open(), nullptr);
            reply("tavern", "get_list", {{"status", 1}, {"list", list}});
            tap("tab_2");
        }
        EXPECT_EQ(shown(cell(1) + "isown"), c.ownedMark);
        EXPECT_EQ(shown(cell(1) + "closed"), c.closedMark);
        EXPECT_EQ(shown(std::string(T) + "recruit_btn"), c.recruit);
        EXPECT_EQ(text(std::string(T) + "recruit_lbl"), STRING.text("zhaomu", c.caption));
        // Otherwise the next case on tab 2 would open on this case's list.
        server->clearReplies();
    }
}

TEST_F(Tavern, TheTabs) {
    TavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    const size_t first = sent("get_list");

    // Tapping the tab that is already current must not ask the server again.
    tap("tab_1");
    EXPECT_EQ(sent("get_list"), first);

    // Tab 2 reports to the tutorial and shows its own list; the balances stay.
    long long before = notices();
    // Set just before the tap, since the switch asks for the list at once.
    reply("tavern", "get_list", worldTab(2));
    tap("tab_2");
    EXPECT_EQ(sent("get_list"), first + 1);
    EXPECT_EQ(lastSent("get_list", "tab"), "2");
    EXPECT_EQ(notices() - before, 1);
    EXPECT_EQ(t->cellCount(), 3u);
    EXPECT_EQ(text(cell(1) + "name"), "张辽");
    // The balances come from the opening and are not cleared when a new list arrives.
    EXPECT_EQ(money(1), "1200");

    // Tab 3 reports nothing and shows bundles.
    before = notices();
    reply("tavern", "get_list", worldTab(3));
    tap("tab_3");
    EXPECT_EQ(notices() - before, 0);
    // The tab number and the kind of details change together here. The refused switch below is
    // where they part.
    EXPECT_EQ(t->markID(), 3);
    EXPECT_TRUE(shown(std::string(T) + "card_panel"));
    EXPECT_FALSE(shown(std::string(T) + "hero_panel"));
    EXPECT_TRUE(showsFrame(cell(3) + "picture", "barpop_lv3.png"));

    // A refused switch: the tapped tab is current, the old list stays; tapping it again sends nothing.
    server->setReply("tavern", "get_list", R"({"status":-2})");
    // The tab is marked before the answer is known, and a refusal does not put it back. From here
    // the mark says 1 while the cells are still the bundles of tab 3.
    tap("tab_1");
    EXPECT_EQ(lastHint(), STRING.text("get_had_hero_list_fail"));
    EXPECT_EQ(t->markID(), 1);
    EXPECT_TRUE(shown(std::string(T) + "tab_light_1"));
    EXPECT_FALSE(shown(std::string(T) + "tab_light_3"));
    EXPECT_TRUE(showsFrame(cell(3) + "picture", "barpop_lv3.png"));
    // The bundles on screen keep their own details.
    tapCell(2);
    EXPECT_TRUE(shown(std::string(T) + "card_panel"));
    EXPECT_FALSE(shown(std::string(T) + "hero_panel"));
    EXPECT_EQ(text(std::string(T) + "card_name"), "双份突飞令");
    const size_t refused = sent("get_list");
    tap("tab_1");
    EXPECT_EQ(sent("get_list"), refused);
    // A refused tab can be asked for again only by way of another tab, and the switch away sends
    // its request as usual.
    tap("tab_2");
    EXPECT_EQ(sent("get_list"), refused + 1);
}

// Each case opens on the sample's first tab with its four heroes, then lets the switch to tab 2
// fail in one way. The tab mark moves in each of them; the list survives unless the reply has
// status 1.
TEST_F(Tavern, ListRefusalsKeepTheList) {
    struct Case {
        const char* what;
        std::string reply;  // empty: a transport failure
        std::string hint;   // empty: none from the screen
        long long reports;  // to the tutorial
    };
    const Case cases[] = {
        {"-1", R"({"status":-1})", STRING.text("get_hero_price_fail"), 0},
        {"-2", R"({"status":-2})", STRING.text("get_had_hero_list_fail"), 0},
        {"-3", R"({"status":-3})", STRING.text("bar_no_hero_info"), 0},
        {"5", R"({"status":5})", STRING.text("barpop_lv_too_low"), 0},
        {"other", R"({"status":9})", STRING.text("undefined_error"), 0},
        {"list not a record", R"({"status":1,"list":"x"})", "", 1},
        {"unreadable", "{oops", "", 0},
        {"transport", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // The failing list reply of the case before must be gone before open(), which asks the
        // same method.
        server->clearReplies();
        TavernLayer* t = open();
        ASSERT_NE(t, nullptr);
        if (c.reply.empty())
            server->setFault("tavern", "get_list", {standin::Fault::HttpError, 500});
        else
            server->setReply("tavern", "get_list", c.reply);
        // Both counts are taken after the opening, so its own notice and hints don't count against
        // the switch.
        const size_t hints = hintTexts().size();
        const long long before = notices();
        tap("tab_2");
        // The tutorial hears of the switch only when the reply has status 1, even if its list
        // can't be read.
        EXPECT_EQ(notices() - before, c.reports);
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), c.hint);
        }
        // The search from position 0 is a test for the start of the text. It picks out the one
        // reply that was accepted but has no usable list.
        if (c.hint.empty() && c.reply.rfind("{\"status\":1", 0) == 0) {
            // Read as an empty tab: nothing selected, nothing to buy.
            EXPECT_EQ(t->cellCount(), 0u);
            EXPECT_FALSE(shown(std::string(T) + "hero_panel"));
            EXPECT_FALSE(shown(std::string(T) + "card_panel"));
        } else {
            EXPECT_EQ(t->cellCount(), 4u);
            EXPECT_EQ(text(cell(1) + "name"), "赵云");
            if (c.hint.empty()) {
                // For an unreadable or lost reply the screen itself has no message. One hint may
                // still appear from elsewhere, but no more than that.
                EXPECT_LE(hintTexts().size(), hints + 1);
            }
        }
        EXPECT_EQ(t->markID(), 2);
        // A screen left waiting would ignore further taps, so the wait must end on failures too.
        EXPECT_FALSE(t->waiting());
        // Only the fault is cleared here; the reply is cleared at the top of the loop.
        server->setFault("tavern", "get_list", {});
    }
}

TEST_F(Tavern, ARecruitmentConfirmedBuysTheHeroItAskedAbout) {
    TavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    // The second hero is chosen so that neither the default selection nor rune 1 can give the
    // right answer by chance.
    tapCell(2);
    EXPECT_EQ(t->clickId(), 2);
    EXPECT_TRUE(runeShown("price_rune_", 2));
    tap("recruit_btn");
    int z = 0;
    auto* d = onScene<ConfirmDialog>(&z);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(z, TavernLayer::kConfirmZ);
    // The question alone sends nothing.
    EXPECT_EQ(sent("buy"), 0u);
    EXPECT_EQ(text("ConfirmDialog/recruit_ask"), STRING.text("ID_109"));
    EXPECT_TRUE(showsFrame("ConfirmDialog/recruit_rune", "rune2.png"));
    EXPECT_EQ(text("ConfirmDialog/recruit_what"), StringTable::fill(STRING.text("ID_110"), {"1500", "诸葛亮"}));
    // While this flag is up the list is locked. That ties the purchase to the hero named in the
    // question.
    EXPECT_TRUE(t->Dialog);
    // The list below takes no selection while it is up.
    harness->tap(engine::Harness::centerOf(node(std::string(T) + "tavern_cell_1")));
    settle();
    EXPECT_EQ(t->clickId(), 2);

    // The request goes out on confirm(), so the reply can still be set while the question is up.
    // The balance is given as text to show that this is read too.
    server->setReply("tavern", "buy", R"({"status":1,"type":2,"jade":"120"})");
    confirm();
    EXPECT_EQ(lastSent("buy", "generalid"), "102");
    EXPECT_EQ(money(2), "120");
    EXPECT_EQ(money(1), "1200");
    // The balance is written into the screen's own data as well as the label, and later price
    // checks can then use it.
    EXPECT_EQ(jsonToNum(jsonPath(t->data(), {"jade", "2"})), 120);
    EXPECT_FALSE(shown(std::string(T) + "recruit_btn"));
    EXPECT_EQ(text(std::string(T) + "recruit_lbl"), STRING.text("zhaomu", 2));
    // The cell and the panel change in place: no new list is asked of the server for it.
    EXPECT_TRUE(shown(cell(2) + "isown"));
    EXPECT_FLOAT_EQ(node(cell(2) + "isown")->getScaleX(), 0.8f);
    EXPECT_NE(onScene<GainHeroDialog>(&z), nullptr);
    EXPECT_EQ(z, TavernLayer::kGainZ);
    // The lock must be lifted once the purchase is done, or no other cell could be chosen.
    EXPECT_FALSE(t->Dialog);
}

// The rune to change is named by the reply's type, not by the hero's own pay type. The first hero
// costs rune 1, yet type 3 sets rune 3 to zero and leaves rune 1 at 1200. A balance left out
// counts as zero, while one that is present but unreadable is refused in the next test.
TEST_F(Tavern, ABuyReplyWithoutJadeLeavesThePaidRuneAtZero) {
    TavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    tap("recruit_btn");
    server->setReply("tavern", "buy", R"({"status":1,"type":3})");
    confirm();
    EXPECT_EQ(money(3), "0");
    EXPECT_EQ(money(1), "1200");
    EXPECT_TRUE(shown(cell(1) + "isown"));
}

// A status of 1 is not enough for success: the reply must also name a rune from 1 to 3 and not
// carry an unreadable balance. Both are checked before anything is changed, so a bad reply leaves
// the money, the mark and the button as they were.
TEST_F(Tavern, BuyRefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::string reply;  // empty: a transport failure
        std::string hint;   // empty: none from the screen
    };
    const Case cases[] = {
        {"-1", R"({"status":-1})", STRING.text("add_hero_fail")},
        {"-2", R"({"status":-2})", STRING.text("newbar_un_win")},
        {"-3", R"({"status":-3})", STRING.text("advancedpop_shengwang_buzu")},
        {"2", R"({"status":2})", STRING.text("buy_hero_fail")},
        {"3", R"({"status":3})", STRING.text("jade_not_enough_for_hero")},
        {"4", R"({"status":4})", STRING.text("had_this_hero")},
        {"5", R"({"status":5})", STRING.text("barpop_lv_too_low")},
        {"other", R"({"status":7})", STRING.text("undefined_error")},
        {"no rune named", R"({"status":1,"type":9,"jade":5})", STRING.text("undefined_error")},
        {"balance not a number", R"({"status":1,"type":1,"jade":{"a":1}})", STRING.text("undefined_error")},
        {"unreadable", "{oops", ""},
        {"transport", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case an unowned first hero and fresh balances.
        runMainScene();
        TavernLayer* t = open();
        ASSERT_NE(t, nullptr);
        tap("recruit_btn");
        // The reply of the case before may still be set; the fault stands in front of it for the
        // transport case.
        if (c.reply.empty())
            server->setFault("tavern", "buy", {standin::Fault::HttpError, 500});
        else
            server->setReply("tavern", "buy", c.reply);
        confirm();
        // Meaningful only because the log is cleared at the end of each case.
        EXPECT_GT(sent("buy"), 0u);
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), c.hint);
        }
        EXPECT_EQ(money(1), "1200");
        EXPECT_FALSE(shown(cell(1) + "isown"));
        EXPECT_TRUE(shown(std::string(T) + "recruit_btn"));
        EXPECT_EQ(onScene<GainHeroDialog>(), nullptr);
        EXPECT_FALSE(t->waiting());
        server->setFault("tavern", "buy", {});
        // The fault and the log live in the server and are not reset by a new scene.
        server->clearRequests();
    }
}

// Prices are set around the opening balances of 1200, 300 and 50. Bundle 1 costs 1000 and can be
// bought; bundle 2 costs exactly 300 and can be bought too; bundle 3 costs 51 against 50 and
// can't; bundle 4 costs exactly 50 and can. So a price equal to the balance is enough. Pay type 5
// falls to rune 3.
TEST_F(Tavern, BundlesAgainstTheBalanceAndAfterAPurchase) {
    TavernLayer* t = open();
    ASSERT_NE(t, nullptr);
    // The zero balances are a trap: if the tab's reply were read for money, no bundle could be
    // bought.
    reply("tavern", "get_list",
          {{"status", 1},
           {"jade", {{"1", 0}, {"2", 0}, {"3", 0}}},  // a tab's balances are not read
           {"list", {{"1", bundle(301, 1, 1000, 1)}, {"2", bundle(302, 2, 300, "2")}, {"3", bundle(303, 10, 51, 5)},
                     {"4", bundle(304, 10, 50, 5)}}}});
    tap("tab_3");
    struct Case {
        int cell;
        int rune;
        bool buyable;
        const char* desc;
    };
    const Case cases[] = {{1, 1, true, "tufei 1"}, {2, 2, true, "tufei 2"}, {3, 3, false, "tufei 3"}, {4, 3, true, "tufei 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        tapCell(c.cell);
        EXPECT_EQ(t->clickId(), c.cell);
        EXPECT_TRUE(runeShown("card_rune_", c.rune));
        // The button is hidden, not dimmed, when the balance is too low.
        EXPECT_EQ(shown(std::string(T) + "buy_btn"), c.buyable);
    }
    // The loop ended on cell 4, so its count of 10 is the one filled into the third text.
    EXPECT_EQ(text(std::string(T) + "card_desc"), StringTable::fill(STRING.text("tufei", 3), {"10"}));
    EXPECT_EQ(text(std::string(T) + "card_tip"), STRING.text("tufei", 4));

    // Bought at once; the new balance drops below the price, so the button goes.
    tapCell(1);
    // 999 is one short of the price of 1000, so the same bundle can't be bought twice.
    server->setReply("tavern", "buy", R"({"status":1,"type":1,"jade":999})");
    tap("buy_btn");
    // Unlike a hero, a bundle is bought without a question.
    EXPECT_EQ(onScene<ConfirmDialog>(), nullptr);
    EXPECT_EQ(lastSent("buy", "generalid"), "301");
    EXPECT_EQ(money(1), "999");
    EXPECT_FALSE(shown(std::string(T) + "buy_btn"));
    int z = 0;
    auto* toast = onScene<HintDialog>(&z);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(z, TavernLayer::kToastZ);
    EXPECT_NE(node("HintDialog/bundle_bought"), nullptr);
    EXPECT_NE(node("HintDialog/bought_icon"), nullptr);
    // The count is the number of times in the bundle, which is 1 for the first.
    EXPECT_EQ(text("HintDialog/bought_count"), "X1");

    // A hidden button buys nothing.
    const size_t buys = sent("buy");
    // Tapped by its position, since a hidden node is expected to take no tap. The request count
    // shows that the purchase itself is blocked and not just out of sight.
    harness->tap(engine::Harness::centerOf(node(std::string(T) + "buy_btn")));
    settle();
    EXPECT_EQ(sent("buy"), buys);
}

// The switch to tab 2 is there to show that a later list doesn't report the balances a second
// time.
TEST_F(Tavern, TheBalancesGoToAnalyticsOnceWhenItIsOn) {
    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
    // The flag is set before the tool is made and the screen opened, since the balances are
    // reported from the opening.
    APP_DATA.IS_OPEN_DATAEYE = true;
    Global::exTool = std::make_shared<ExTool>(native, host, APP_DATA);
    ASSERT_NE(open(), nullptr);
    tap("tab_2");
    std::vector<std::string> calls;
    for (const auto& call : native.callsOf("dataEyeSetCoinNum")) calls.push_back(call.args.at(0) + "=" + call.args.at(1));
    // The order counts as well as the values: runes 1, 2, 3, each with its balance as text.
    EXPECT_EQ(calls, (std::vector<std::string>{"jade_1=1200", "jade_2=300", "jade_3=50"}));
    // The tool and the flag are shared by the whole program. They are put back here, while the two
    // local recorders still exist, so that later tests report nothing.
    Global::exTool.reset();
    APP_DATA.IS_OPEN_DATAEYE = false;
}

// The two ways out differ in their notices: closing gives one of its own, while leaving for the
// rune trade leaves that to the screen that opens.
TEST_F(Tavern, LeavingByCloseAndByTheRuneTrade) {
    const long long before = notices();
    ASSERT_NE(open(), nullptr);
    tap("close");
    // Closing takes some time, so the screen is looked for only after it.
    harness->run(0.5f);
    EXPECT_EQ(tavern(), nullptr);
    EXPECT_EQ(notices() - before, 2);  // the opener's, then the close's
    EXPECT_TRUE(Global::guide->winStack().empty());
    // The recruit handler was registered by the opening and must go with the screen, or it could
    // be called for a tavern that no longer exists.
    EXPECT_FALSE(Global::baseMgr->isRegistered(TavernLayer::kRecruitEvent));

    ASSERT_NE(open(), nullptr);
    const long long opened = notices();
    tap("trade_btn");
    // No extra run is needed here: the tavern is gone as soon as the trade's request has settled.
    EXPECT_EQ(tavern(), nullptr);
    EXPECT_EQ(server->requestsFor("tavern", "index").size(), 1u);
    EXPECT_EQ(notices() - opened, 1);  // the rune trade's opener, none from the tavern
}

TEST_F(Tavern, LeavingKeepsANewerScreensRecruitHandler) {
    ASSERT_NE(open(), nullptr);
    int fired = 0;
    auto other = std::make_shared<int>(0);
    // The new owner replaces the tavern's handler for the same event. Removing by name alone on
    // leaving would take this one away as well.
    Global::baseMgr->registerFn(TavernLayer::kRecruitEvent, other, [&fired](int&) { ++fired; });
    tap("close");
    harness->run(0.5f);
    ASSERT_EQ(tavern(), nullptr);
    Global::baseMgr->applyFn(TavernLayer::kRecruitEvent);
    // Exactly one call shows that the newer handler survived the close and that the event has not
    // kept two handlers.
    EXPECT_EQ(fired, 1);
}

TEST_F(Tavern, Pictures) {
    picturesAtBothShapes("tavern-screens", {{"fu_52", "TavernLayer"}});
    // The bundles' tab after a purchase, its toast up.
    ASSERT_NE(open(), nullptr);
    // The pictures helper has its own openings, so the bundles are put in only now, just before
    // the switch to their tab.
    reply("tavern", "get_list", worldTab(3));
    tap("tab_3");
    tap("buy_btn");
    // Long enough for the toast to show and short enough for it to be still there in the picture.
    harness->run(0.3f);
    screenshot("TavernLayer_bundles_4x3", "tavern-screens");
}

}  // namespace

namespace {

// The opening tutorial's tavern steps over the real tavern: its talk, tab 2, then the close.
class TavernGuide : public Tavern {};

// The tutorial is set up by hand at step 46 and must be running before the tavern opens, because
// the opening's notice is what drives it. Each pass then does what the current step asks, and the
// next pass proves that the step moved on by one.
TEST_F(TavernGuide, StepsFortySixToFortyEightEndOnTabTwoAndTheClose) {
    GuideManager& g = *Global::guide;
    guidesteps::clear();
    g.guideLayer = GuideManager::clientKinds();
    // This holds the whole list of steps. The step now being shown is read from
    // gameData.GUIDE_INFO in the loop.
    g.GUIDE_INFO = jsonGet(guideTables().guide("ID_1"), "steps");
    g.guiPlan = GuidePlan{46, false, -1};
    g.bGuide = true;
    ASSERT_NE(open(), nullptr);
    for (long long id = 46; id <= 48; ++id) {
        SCOPED_TRACE(id);
        // Stops the test at the first step that fails to follow, since later taps would hit the
        // wrong places.
        ASSERT_EQ(jsonInt(gameData.GUIDE_INFO, "id"), id);
        // A step with a place wants a tap at that point; a step without one is a talk. The place
        // is used before the tap, which may replace the current step.
        const json& place = jsonGet(gameData.GUIDE_INFO, "place");
        if (!place.is_array()) {
            // The talk: a tap a line until it ends.
            for (int line = 0; line < 20 && jsonInt(gameData.GUIDE_INFO, "id") == id; ++line) {
                harness->tap(engine::Vec2{568, 200});
                harness->step(0.03f);
            }
        } else {
            harness->tap(engine::Vec2{float(jsonToNum(jsonGet(place, size_t(0)))), float(jsonToNum(jsonGet(place, size_t(1))))});
        }
        settle();
        // Gives the screen time to finish a tab switch or the close before the next step is
        // checked.
        harness->run(1.0f);
    }
    EXPECT_EQ(tavern(), nullptr);
    // The last list asked for is that of tab 2, so the tutorial's taps landed on the real tab and
    // close buttons.
    EXPECT_EQ(lastSent("get_list", "tab"), "2");
    EXPECT_EQ(g.guiPlan.id, 49);  // the next step waits for the city
}

}  // namespace
