// The crystal workshop as the player meets it: opened through the router from the cached reply,
// its eight columns, the arrows, collecting, unlocking and levelling up with the preview, the
// refusals and the tutorial window.
#include "hero/HeroFixture.h"

#include <optional>

#include "commonData/CombatInfo.h"
#include "dialog/ConfirmDialog.h"
#include "engine/ui/ListView.h"
#include "guide/GuideTables.h"
#include "ui/workshop/WorkShopLayer.h"
#include "ui/workshop/WorkShopUpLayer.h"

namespace {

// The closing slash lets widget names be appended directly, as the helpers below do.
constexpr const char* W = "WorkShopLayer/";

// Sites count from 1, and site(4) gives "WorkShopLayer/site_4/".
std::string site(int i) { return std::string(W) + "site_" + std::to_string(i) + "/"; }

// The amount a site holds is stored under "yield". The values are json and not int so that tests
// can pass strings as a server might. The same function builds expected records, and that
// comparison is strict about type: "14" does not equal 14.
json siteRecord(int i, json level, json full, json volume, json held, json add) {
    return {{"site", i}, {"level", level}, {"full_level", full}, {"volume", volume}, {"yield", held}, {"add", add}};
}

// Makes n open sites under the keys "1" to n, none at its highest level. Site i holds 10 * i of
// 100, so site 3 holds 30.
json sites(int n) {
    json list = json::object();
    for (int i = 1; i <= n; ++i) list[std::to_string(i)] = siteRecord(i, 1, 0, 100, 10 * i, 5);
    return list;
}

class Workshop : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // Gold events are kept in order of arrival. One without an argument is stored as null and
        // so still counts.
        Global::baseMgr->registerFn("updataGold", [this](const json* a) { golds.push_back(a ? *a : json()); });
    }
    // A given reply must be set before the router opens the screen; otherwise the sample world's
    // sites are shown. The result is null if the layer did not open, so tests check it first.
    WorkShopLayer* open(std::optional<json> first = std::nullopt) {
        if (first) reply("workshop", "index", *first);
        ui().openui("workshop");
        settle();
        harness->run(0.4f);
        return dynamic_cast<WorkShopLayer*>(node("WorkShopLayer"));
    }
    // Builds the whole reply instead of patching the sample one, so the screen gets exactly the
    // given list and none of the sample sites.
    WorkShopLayer* openWith(json list) { return open(json{{"status", 1}, {"all_jade", 700}, {"list", std::move(list)}}); }
    // The path is relative to the workshop layer. Buttons of the preview and the prompt lie
    // outside it and are tapped by their own paths.
    void tap(const std::string& path) {
        ASSERT_TRUE(harness->tap(std::string(W) + path)) << path;
        settle();
    }
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    // The bar's width, 0 when it is not shown.
    float bar(int i) const {
        // A hidden bar and a missing one both read as 0, so a width of 0 in a test means that
        // nothing is drawn.
        engine::Node* b = node(site(i) + "bar");
        return b && b->isVisible() ? b->getContentSize().width : 0;
    }
    // Takes a full path, unlike tap. A button counts as active only if it exists, is visible and
    // is enabled.
    bool active(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isVisible() && w->isEnabled();
    }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }

    // Collects the gold events. It lives through a change of scene, so the table of refusals
    // clears it for each case.
    std::vector<json> golds;
};

TEST_F(Workshop, OpensOnTheWorldsSites) {
    WorkShopLayer* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getLocalZOrder(), 10);
    // Opening puts one window id on the guide's stack, and closing has to take it off again.
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::LevySilver});
    EXPECT_EQ(text(std::string(W) + "stone_num"), "5200");
    auto* list = dynamic_cast<engine::ui::ListView*>(node(std::string(W) + "site_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 8u);
    EXPECT_FALSE(list->isBounceEnabled());

    // Sites 1 to 3 open (3, 50 and 0 of 100, 100, 300), site 4 the first closed one.
    EXPECT_NEAR(bar(1), 172 * 0.155, 0.01);
    EXPECT_NEAR(bar(2), 86, 0.01);
    EXPECT_EQ(bar(3), 0);
    EXPECT_EQ(text(site(1) + "yield_lbl"), "3");
    EXPECT_EQ(text(site(1) + "volume_num"), "100");
    EXPECT_EQ(text(site(1) + "add_lbl"), "12" + STRING.text("every_hour"));
    EXPECT_EQ(text(site(1) + "badge_num"), "1");
    EXPECT_TRUE(showsFrame(site(1) + "level_pic", "practice_lv3.png"));
    EXPECT_TRUE(active(site(1) + "lvup_btn"));
    EXPECT_TRUE(active(site(1) + "collect_btn"));
    EXPECT_FALSE(active(site(3) + "lvup_btn"));  // at its highest level
    EXPECT_TRUE(active(site(3) + "collect_btn"));
    EXPECT_FALSE(shown(site(3) + "closed"));
    EXPECT_TRUE(shown(site(4) + "closed"));
    EXPECT_TRUE(active(site(4) + "unlock_btn"));
    EXPECT_FALSE(active(site(4) + "collect_btn"));
    // A closed site has no record, and its volume reads 0.
    EXPECT_EQ(text(site(4) + "volume_num"), "0");
    EXPECT_EQ(text(site(8) + "badge_num"), "8");
    // Sites beyond the first closed one offer no unlock button, so sites can only be opened in
    // order.
    for (int i : {5, 8}) EXPECT_FALSE(active(site(i) + "unlock_btn")) << i;
}

// The sites open from the first up to the first missing key. With key 3 gone from five sites, 3 to
// 8 are drawn closed although 4 and 5 have records, and the button stands on 3. A list given as an
// array of one opens site 1 and puts the button on 2.
TEST_F(Workshop, TheUnlockButtonStandsOnTheFirstClosedSite) {
    struct Case {
        const char* what;
        json list;
        int unlockAt;  // 0: none
    };
    json gap = sites(5);
    gap.erase("3");
    const Case cases[] = {{"all eight", sites(8), 0}, {"none", json::object(), 1}, {"a gap after 2", gap, 3},
                          {"a list, not a record", json::array({siteRecord(1, 0, 0, 10, 0, 1)}), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        ASSERT_NE(openWith(c.list), nullptr);
        const int unlockAt = c.unlockAt;
        for (int i = 1; i <= 8; ++i) {
            EXPECT_EQ(active(site(i) + "unlock_btn"), i == unlockAt) << i;
            // With all eight open, unlockAt is 0 and no site may look closed. Otherwise the closed
            // look begins at the site with the button and runs to the end.
            EXPECT_EQ(shown(site(i) + "closed"), unlockAt && i >= unlockAt) << i;
        }
    }
}

// The width is the share held times 172, with limits at both ends. 250 of 100 stops at 172, 3 of
// 100 is raised to 26.66, and an amount of 0 hides the bar, as a number or a string. A volume of 0
// with something held gives a full bar, so there is no division by zero to draw from.
TEST_F(Workshop, BarsByWhatASiteHolds) {
    struct Case {
        json held, volume;
        double width;  // 0: hidden
    };
    const Case cases[] = {{3, 100, 172 * 0.155}, {50, 100, 86}, {0, 100, 0},  {"0", 100, 0},
                          {100, 100, 172},       {250, 100, 172}, {5, 0, 172}, {"50", "100", 86}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.dump() + " of " + c.volume.dump());
        runMainScene();
        ASSERT_NE(openWith({{"1", siteRecord(1, 0, 0, c.volume, c.held, 1)}}), nullptr);
        EXPECT_NEAR(bar(1), c.width, 0.01);
        if (c.width > 0) {
            // Only the width follows the amount; the height stays 21.
            EXPECT_NEAR(node(site(1) + "bar")->getContentSize().height, 21, 0.01);
        }
    }
}

TEST_F(Workshop, TheArrowsStepAQuarterBetweenTheEnds) {
    WorkShopLayer* w = open();
    ASSERT_NE(w, nullptr);
    auto* list = dynamic_cast<engine::ui::ListView*>(node(std::string(W) + "site_list"));
    // At the left end the arrow must do nothing, and the position stays 0.
    tap("left_btn");
    EXPECT_EQ(w->position(), 0);
    const float start = list->getInnerContainerPosition().x;
    // Five taps for four steps: the position has to stop at 4.
    for (int i = 1; i <= 5; ++i) tap("right_btn");
    EXPECT_EQ(w->position(), 4);
    // The list scrolls over time, so its place is read only after the clock has moved on.
    harness->run(0.6f);
    const float end = list->getInnerContainerPosition().x;
    // Position 4 is the far end, where the list has moved by its inner width less the width in
    // view.
    EXPECT_NEAR(start - end, list->getInnerContainerSize().width - list->getContentSize().width, 0.5);
    tap("left_btn");
    EXPECT_EQ(w->position(), 3);
    harness->run(0.6f);
    // Position 3 of 4 lies at three quarters of the full travel.
    EXPECT_NEAR(start - list->getInnerContainerPosition().x, 0.75 * (start - end), 0.5);
}

TEST_F(Workshop, CollectingShowsTheRepliedBalanceAndLeavesTheRecord) {
    WorkShopLayer* w = open();
    ASSERT_NE(w, nullptr);
    // The balance comes as a string and differs from 5200 plus the 3 collected, so the check below
    // tells the replied balance from a sum worked out on the screen.
    reply("workshop", "get_reward", {{"status", 1}, {"all_jade", "9000"}, {"add", 3}});
    tap("site_1/collect_btn");
    EXPECT_EQ(lastField("workshop", "get_reward", "s"), "1");
    EXPECT_EQ(text(std::string(W) + "stone_num"), "9000");
    EXPECT_EQ(bar(1), 0);
    EXPECT_EQ(text(site(1) + "yield_lbl"), "0");
    EXPECT_NEAR(bar(2), 86, 0.01);
    // The column shows 0, but the stored record still holds the 3. Collecting redraws the site
    // without writing to its data.
    EXPECT_EQ(jsonInt(jsonPath(w->data(), {"list", "1"}), "yield"), 3);
    bool toast = false;
    for (const auto& c : scene()->getChildren())
        if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->picture) {
            toast = engine::ui::findWidget(h->picture.get(), "collected_count") != nullptr;
            EXPECT_EQ(c->getLocalZOrder(), 20);
        }
    EXPECT_TRUE(toast);
    // Collecting changes the crystals and must not announce a change of gold.
    EXPECT_TRUE(golds.empty());
}

// Query and purchase share one request row. A query drops "t" but leaves "s" as the last purchase
// set it, so the first query has neither field, and after site 4 is unlocked the query for site 5
// still names 4. The purchase itself writes the right site.
TEST_F(Workshop, UnlockingTwiceKeepsTheFirstSiteInTheSecondQuery) {
    WorkShopLayer* w = open();
    ASSERT_NE(w, nullptr);
    reply("open_workshop_site", "index", {{"status", 1}, {"price", 800}});
    tap("site_4/unlock_btn");
    EXPECT_EQ(lastField("open_workshop_site", "index", "t"), "<absent>");
    EXPECT_EQ(lastField("open_workshop_site", "index", "s"), "<absent>");
    int z = 0;
    ASSERT_NE(onScene<ConfirmDialog>(&z), nullptr);
    EXPECT_EQ(z, WorkShopLayer::kConfirmZ);
    EXPECT_EQ(text("ConfirmDialog/unlock_price_num"), "800");
    EXPECT_EQ(text("ConfirmDialog/unlock_what"), STRING.text("unclock") + "?");
    EXPECT_TRUE(showsFrame("ConfirmDialog/unlock_diamond", "diamond.png"));
    EXPECT_TRUE(w->Dialog);
    // The screen below takes no tap while it is up.
    harness->tap(engine::Harness::centerOf(node(site(1) + "collect_btn")));
    settle();
    EXPECT_EQ(sent("workshop", "get_reward"), 0u);

    // Query and purchase go to the same address, so the reply is swapped after the prompt has
    // opened and before it is confirmed.
    reply("open_workshop_site", "index", {{"status", 1}, {"all_gold", 4000}, {"volume", 120}, {"add", "14"}});
    confirm();
    EXPECT_EQ(lastField("open_workshop_site", "index", "t"), "1");
    EXPECT_EQ(lastField("open_workshop_site", "index", "s"), "4");
    EXPECT_EQ(golds, std::vector<json>{4000});
    // The new record is built on the client: level 0, nothing held, and volume and add taken from
    // the reply. The add keeps its type, so it is stored as the string "14".
    EXPECT_EQ(jsonPath(w->data(), {"list", "4"}), siteRecord(4, 0, 0, 120, 0, "14"));
    // Site 3 must still be at its highest level; the unlock may not write into the neighbouring
    // record.
    EXPECT_EQ(jsonInt(jsonPath(w->data(), {"list", "3"}), "full_level"), 1);
    EXPECT_FALSE(shown(site(4) + "closed"));
    EXPECT_EQ(text(site(4) + "volume_num"), "120");
    EXPECT_TRUE(active(site(4) + "lvup_btn"));
    EXPECT_FALSE(active(site(4) + "unlock_btn"));
    // With site 4 open, the button moves on to site 5.
    EXPECT_TRUE(active(site(5) + "unlock_btn"));

    // The second query leaves the site alone: the row still names site 4.
    tap("right_btn");
    harness->run(0.6f);
    reply("open_workshop_site", "index", {{"status", 1}, {"price", 1600}});
    tap("site_5/unlock_btn");
    EXPECT_EQ(lastField("open_workshop_site", "index", "t"), "<absent>");
    EXPECT_EQ(lastField("open_workshop_site", "index", "s"), "4");
    reply("open_workshop_site", "index", {{"status", 1}, {"all_gold", 2400}, {"volume", 130}, {"add", 15}});
    confirm();
    EXPECT_EQ(lastField("open_workshop_site", "index", "s"), "5");
    EXPECT_TRUE(active(site(6) + "unlock_btn"));

    // Collecting from site 3 and levelling it up touch only site 3.
    reply("workshop", "get_reward", {{"status", 1}, {"all_jade", 1}, {"add", 0}});
    tap("site_3/collect_btn");
    EXPECT_EQ(lastField("workshop", "get_reward", "s"), "3");
}

// With no sites at all the first record has to be created under "1". The reply has no balance, so
// no gold event may follow, yet the site still opens.
TEST_F(Workshop, UnlockingTheFirstSiteOfNone) {
    WorkShopLayer* w = openWith(json::object());
    ASSERT_NE(w, nullptr);
    reply("open_workshop_site", "index", {{"status", 1}, {"price", 100}});
    tap("site_1/unlock_btn");
    reply("open_workshop_site", "index", {{"status", 1}, {"volume", 50}, {"add", 2}});
    confirm();
    EXPECT_EQ(jsonPath(w->data(), {"list", "1"}), siteRecord(1, 0, 0, 50, 0, 2));
    EXPECT_TRUE(golds.empty());  // the reply carried no balance
    EXPECT_TRUE(active(site(2) + "unlock_btn"));
    EXPECT_TRUE(active(site(1) + "collect_btn"));
}

TEST_F(Workshop, LevellingUpThroughThePreview) {
    WorkShopLayer* w = open();
    ASSERT_NE(w, nullptr);
    tap("site_2/lvup_btn");
    // Without "t" the request only asks for the preview; the confirmation sends the same request
    // with "t" set to 1.
    EXPECT_EQ(lastField("workshop", "levelup", "t"), "<absent>");
    EXPECT_EQ(lastField("workshop", "levelup", "s"), "2");
    EXPECT_TRUE(Global::baseMgr->isRegistered(WorkShopLayer::kLevelEvent));
    int z = 0;
    auto* up = onScene<WorkShopUpLayer>(&z);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(z, WorkShopLayer::kPreviewZ);
    // The preview pushes the same window id a second time. The stack then holds two entries, and
    // closing the preview must remove just one.
    EXPECT_EQ(Global::guide->winStack(), (std::vector<int>{WinID::LevySilver, WinID::LevySilver}));
    EXPECT_EQ(text("WorkShopUpLayer/now_name"), "初级矿场");
    EXPECT_EQ(textColor("WorkShopUpLayer/now_name"), engine::Color4B(CombatInfo().qualityColor(3), 255));
    EXPECT_EQ(textColor("WorkShopUpLayer/name"), engine::Color4B(CombatInfo().qualityColor(4), 255));
    EXPECT_EQ(text("WorkShopUpLayer/now_result"), "60%");
    EXPECT_EQ(text("WorkShopUpLayer/result"), "70%");
    EXPECT_EQ(text("WorkShopUpLayer/add"), "18");
    EXPECT_EQ(text("WorkShopUpLayer/now_volume"), "100");
    EXPECT_EQ(text("WorkShopUpLayer/price"), "300");

    // Set only now, because the query that opened the preview went to the same address and needed
    // the sample world's answer.
    reply("workshop", "levelup", {{"status", 1}, {"all_gold", "7"}, {"volume", 500}, {"yield", 40}, {"level", 5},
                                  {"full_level", 1}, {"add", 60}});
    ASSERT_TRUE(harness->tap("WorkShopUpLayer/confirm"));
    settle();
    EXPECT_EQ(onScene<WorkShopUpLayer>(), nullptr);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::LevySilver});
    EXPECT_EQ(lastField("workshop", "levelup", "t"), "1");
    EXPECT_EQ(lastField("workshop", "levelup", "s"), "2");
    // The balance is handed on as it came: the string "7", not the number.
    EXPECT_EQ(golds, std::vector<json>{"7"});
    // All five values of the record come from the reply, including what the site holds, so nothing
    // from before the level-up may remain.
    EXPECT_EQ(jsonPath(w->data(), {"list", "2"}), siteRecord(2, 5, 1, 500, 40, 60));
    EXPECT_EQ(lastHint(), STRING.text("practice_lv_up_success"));
    EXPECT_FALSE(active(site(2) + "lvup_btn"));
    // The picture number is one above the level: level 5 shows practice_lv6.png.
    EXPECT_TRUE(showsFrame(site(2) + "level_pic", "practice_lv6.png"));
    // Now 40 of 500 is a share of 0.08, below the minimum, so the bar shrinks from 86 to 26.66.
    EXPECT_NEAR(bar(2), 172 * 0.155, 0.01);
    EXPECT_EQ(text(site(2) + "volume_num"), "500");
    // Only site 2's column changed.
    EXPECT_NEAR(bar(1), 172 * 0.155, 0.01);
    EXPECT_EQ(text(site(1) + "volume_num"), "100");
}

TEST_F(Workshop, ThePreviewsCloseSendsNothing) {
    ASSERT_NE(open(), nullptr);
    tap("site_1/lvup_btn");
    ASSERT_NE(onScene<WorkShopUpLayer>(), nullptr);
    // Opening the preview has already sent a query, so the count is taken here and compared, not
    // expected to be 0.
    const size_t queries = sent("workshop", "levelup");
    ASSERT_TRUE(harness->tap("WorkShopUpLayer/close"));
    settle();
    EXPECT_EQ(onScene<WorkShopUpLayer>(), nullptr);
    EXPECT_EQ(sent("workshop", "levelup"), queries);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::LevySilver});
}

// Each request's refusals, one table: the hint, and nothing changed.
TEST_F(Workshop, RefusalsOfEveryRequest) {
    // Unlocking and levelling up each take two requests to one address, so the table names the
    // step at which the refusal comes.
    enum class On { Collect, UnlockQuery, UnlockDo, LevelQuery, LevelDo };
    struct Case {
        On on;
        std::string reply;
        std::string hint;  // empty: the offer to buy diamonds, which a want of diamonds becomes; "?": the transport's
    };
    const std::string vipNamed = StringTable::fill(STRING.text("vip_lv_to_caiji"), {"6"});
    // A status has its meaning only together with its request: -3 is an empty site when collecting
    // and a VIP level when levelling up. If the reply names the VIP level, the hint does too;
    // otherwise the general text is used. Replies with status 1 but a missing or unreadable value
    // count as refused, even where they carry a balance.
    const Case cases[] = {
        {On::Collect, R"({"status":2})", STRING.text("lv_can_not_open_func")},
        {On::Collect, R"({"status":-1})", STRING.text("caiji_site_not_exist")},
        {On::Collect, R"({"status":-2})", STRING.text("caiji_site_close")},
        {On::Collect, R"({"status":-3})", STRING.text("current_0_for_get")},
        {On::Collect, R"({"status":-4})", STRING.text("get_fail")},
        {On::Collect, R"({"status":-5})", STRING.text("undefined_error")},
        {On::Collect, R"({"status":1,"all_jade":"lots","add":1})", STRING.text("undefined_error")},
        {On::Collect, "{oops", "?"},
        {On::Collect, "", "?"},
        {On::UnlockQuery, R"({"status":2})", STRING.text("lv_can_not_open_func")},
        {On::UnlockQuery, R"({"status":-1})", STRING.text("get_caiji_site_info_fail")},
        {On::UnlockQuery, R"({"status":-2})", STRING.text("caiji_site_all_open")},
        {On::UnlockQuery, R"({"status":-3})", STRING.text("caiji_site_open")},
        {On::UnlockQuery, R"({"status":-4,"viplevel":6})", vipNamed},
        {On::UnlockQuery, R"({"status":-4})", STRING.text("vip_lv_too_low")},
        {On::UnlockQuery, R"({"status":-5})", ""},
        {On::UnlockQuery, R"({"status":-6})", STRING.text("open_fail")},
        {On::UnlockQuery, R"({"status":-7})", STRING.text("deduct_gold_fail")},
        {On::UnlockQuery, R"({"status":-8})", STRING.text("undefined_error")},
        {On::UnlockDo, R"({"status":"-4","viplevel":"6"})", vipNamed},
        {On::UnlockDo, R"({"status":-7})", STRING.text("deduct_gold_fail")},
        {On::UnlockDo, R"({"status":1,"all_gold":5,"add":2})", STRING.text("undefined_error")},
        {On::LevelQuery, R"({"status":2})", STRING.text("lv_can_not_open_func")},
        {On::LevelQuery, R"({"status":-1})", STRING.text("caiji_site_not_exist")},
        {On::LevelQuery, R"({"status":-2})", STRING.text("caiji_site_close")},
        {On::LevelQuery, R"({"status":-3,"viplevel":6})", vipNamed},
        {On::LevelQuery, R"({"status":-3})", STRING.text("vip_lv_too_low")},
        {On::LevelQuery, R"({"status":-4})", ""},
        {On::LevelQuery, R"({"status":-5})", STRING.text("level_up_fail")},
        {On::LevelQuery, R"({"status":-6})", STRING.text("lv_is_full")},
        {On::LevelQuery, R"({"status":-7})", STRING.text("undefined_error")},
        {On::LevelDo, R"({"status":-6})", STRING.text("lv_is_full")},
        {On::LevelDo, R"({"status":1,"all_gold":5,"volume":1,"yield":1,"level":"x","full_level":0,"add":1})",
         STRING.text("undefined_error")},
        {On::LevelDo, R"({"nothing":1})", STRING.text("undefined_error")},
        {On::LevelDo, "", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        runMainScene();
        golds.clear();
        WorkShopLayer* w = open();
        ASSERT_NE(w, nullptr);
        // A copy of the whole data, so that the comparison after the refusal covers every record
        // and not only the site tapped.
        const json before = w->data();
        // An empty reply is a transport failure.
        const auto answer = [&](const char* ctl, const char* m) {
            if (c.reply.empty())
                server->setFault(ctl, m, {standin::Fault::HttpError, 500});
            else
                server->setReply(ctl, m, c.reply);
        };
        switch (c.on) {
            case On::Collect:
                answer("workshop", "get_reward");
                tap("site_1/collect_btn");
                break;
            case On::UnlockQuery:
                answer("open_workshop_site", "index");
                tap("site_4/unlock_btn");
                EXPECT_EQ(node("unlock_price"), nullptr);
                break;
            case On::UnlockDo:
                // The query is answered by the sample world so that the prompt can open. The
                // refusal is set after it and meets the confirmation; levelling up does the same
                // below.
                tap("site_4/unlock_btn");
                answer("open_workshop_site", "index");
                confirm();
                break;
            case On::LevelQuery:
                answer("workshop", "levelup");
                tap("site_1/lvup_btn");
                EXPECT_EQ(onScene<WorkShopUpLayer>(), nullptr);
                break;
            case On::LevelDo:
                tap("site_1/lvup_btn");
                answer("workshop", "levelup");
                ASSERT_TRUE(harness->tap("WorkShopUpLayer/confirm"));
                settle();
                break;
        }
        if (c.hint.empty())
            EXPECT_TRUE(buyPrompt());
        else if (c.hint != "?")
            EXPECT_EQ(lastHint(), c.hint);
        EXPECT_EQ(w->data(), before);
        EXPECT_TRUE(golds.empty());
        EXPECT_EQ(text(std::string(W) + "stone_num"), "5200");
        EXPECT_NEAR(bar(1), 172 * 0.155, 0.01);
        EXPECT_TRUE(active(site(4) + "unlock_btn"));
        server->clearReplies();
    }
}

// The preview is opened and closed first, so that its window id and the level handler are in play.
// After the workshop closes, the stack must be empty and the handler gone, or the event could
// reach a layer that no longer exists.
TEST_F(Workshop, ClosingTakesItsWindowAndHandlersAway) {
    ASSERT_NE(open(), nullptr);
    tap("site_1/lvup_btn");
    ASSERT_TRUE(harness->tap("WorkShopUpLayer/close"));
    settle();
    tap("close");
    harness->run(1.0f);
    EXPECT_EQ(node("WorkShopLayer"), nullptr);
    EXPECT_TRUE(Global::guide->winStack().empty());
    EXPECT_FALSE(Global::baseMgr->isRegistered(WorkShopLayer::kLevelEvent));
}

TEST_F(Workshop, Pictures) {
    picturesAtBothShapes("workshop-screens", {{"workshop", "WorkShopLayer"}});
    runMainScene();
    ASSERT_NE(open(), nullptr);
    tap("site_1/lvup_btn");
    // The preview gets half a second on the clock before the picture is taken.
    harness->run(0.5f);
    screenshot("WorkShopUpLayer_4x3", "workshop-screens");
}

}  // namespace
