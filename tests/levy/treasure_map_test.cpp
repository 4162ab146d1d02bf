// The treasure map: the panels by team state, half and top level; the teams list; the actions and
// their refusals; the silent five-second poll; the payout dialog that never stacks.
#include "levy/LevyFixture.h"

#include "dialog/ConfirmDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/ui/Button.h"
#include "ui/treasuremap/TreasureMapLayer.h"

namespace {

// One-member team record in the shape the screen reads. For example team(506, "白虎老将", 2, 4) gives
// {"id":506,"list":[{"nickname":"白虎老将","type":2,"quality":4}]}; the outer braces in json::array
// make a list holding one object, not a list of pairs.
json team(long long id, const char* nick, int type, int quality) {
    return json{{"id", id}, {"list", json::array({{{"nickname", nick}, {"type", type}, {"quality", quality}}})}};
}

class TreasureMap : public LevyFixture {
protected:
    json data() const { return world("treasuremap/index.json"); }
    void open(const json& d) { openWith<TreasureMapLayer>("treasuremap", d); }
    // ASSERT_TRUE returns from this helper only, so a failed tap marks the test as failed but the
    // caller's next lines still run. It also forces the return type to be void. Where a tap may
    // rightly have no effect, the tests call harness->tap directly instead.
    void tap(const char* button) {
        ASSERT_TRUE(harness->tap(std::string("TreasureMapLayer/") + button));
        settle();
    }
    bool liveBtn(const char* b) const { return live(std::string("TreasureMapLayer/") + b); }
    std::string text(const char* n) const { return labelText(std::string("TreasureMapLayer/") + n); }
    bool on(const char* n) const { return shown(std::string("TreasureMapLayer/") + n); }
    // Looks only at direct children of the scene, so a dialog nested inside a layer would not be
    // counted. The parameter is a plain function pointer, which is why the lambdas passed below
    // must not capture anything.
    size_t count(bool (*is)(engine::Node*)) const {
        size_t n = 0;
        for (const auto& c : harness->scene()->getChildren()) n += is(c.get());
        return n;
    }
    size_t dialogs() const { return count([](engine::Node* n) { return dynamic_cast<ConfirmDialog*>(n) != nullptr; }); }
    size_t spinners() const { return count([](engine::Node* n) { return dynamic_cast<HttpWaitDialog*>(n) != nullptr; }); }
    // Counts every index request the server has recorded, whatever sent it. After open() the count
    // starts at 0, but an opening through the router is itself an index request and counts as 1.
    size_t polls() const { return server->requestsFor("treasuremap", "index").size(); }
    std::string caption() const {
        engine::Node* b = node("TreasureMapLayer/lvup_btn");
        auto c = b ? b->getChildByTag(TreasureMapLayer::kCaptionTag) : nullptr;
        auto* t = dynamic_cast<engine::ui::Text*>(c.get());
        return t ? t->getString() : "<none>";
    }
    // Visibility and z-order must agree. This is not the plain opposite of dissolveInFront(): both
    // are false when a panel is missing or when both panels are visible, so tests that need a
    // clean swap check the two together.
    bool createInFront() const {
        engine::Node* c = node("TreasureMapLayer/create_layer");
        engine::Node* d = node("TreasureMapLayer/dissolve_layer");
        return c && d && c->isVisible() && !d->isVisible() && c->getLocalZOrder() > d->getLocalZOrder();
    }
    bool dissolveInFront() const {
        engine::Node* c = node("TreasureMapLayer/create_layer");
        engine::Node* d = node("TreasureMapLayer/dissolve_layer");
        return c && d && d->isVisible() && !c->isVisible() && d->getLocalZOrder() > c->getLocalZOrder();
    }
};

// One row of the panel table. The first fields shape the opening record, with half telling whether
// a map is held; createFront, sell, refresh and lvup are the expected outcome. The name becomes
// part of the test name, so it must be unique and made of letters, digits or underscores.
struct Panel {
    const char* name;
    int teamStatus;
    bool half;
    int ismax;
    bool createFront;
    bool sell, refresh, lvup;
};

class TreasureMapPanels : public TreasureMap, public ::testing::WithParamInterface<Panel> {};

TEST_P(TreasureMapPanels, FollowTeamHalfAndTopLevel) {
    const Panel& c = GetParam();
    json d = data();
    d["team_status"] = c.teamStatus;
    if (c.teamStatus == 1) d["team"] = team(506, "白虎老将", 2, 4);
    // Must come before ismax is written, since replacing the map would wipe it. The record without
    // a half is therefore {"ismax":"0"} and not an empty object, so the screen may not take a
    // non-empty map as proof of a half.
    if (!c.half) d["map"] = json::object();
    // Sent as text, so the screen has to read "1" and "0" as numbers here.
    d["map"]["ismax"] = std::to_string(c.ismax);
    open(d);
    EXPECT_EQ(createInFront(), c.createFront);
    EXPECT_EQ(dissolveInFront(), !c.createFront);
    EXPECT_EQ(liveBtn("sell_btn"), c.sell);
    EXPECT_EQ(liveBtn("refresh_btn"), c.refresh);
    EXPECT_EQ(liveBtn("lvup_btn"), c.lvup);
    EXPECT_EQ(on("pic"), c.half);
    EXPECT_EQ(on("down_light"), c.half);
    EXPECT_EQ(text("last"), StringTable::fill(STRING.text("last_pan"), {"2"}));
    EXPECT_EQ(text("refresh_cost"), "20");
    // Without a half only the name is left to check: price, caption and team details below belong
    // to cases that hold one, so the case ends here.
    if (!c.half) {
        EXPECT_EQ(text("name"), STRING.text("no_pan"));
        return;
    }
    EXPECT_EQ(text("name"), "泰坦之眼：" + STRING.text("part", 1));
    EXPECT_EQ(text("sell_price"), "8000");
    EXPECT_EQ(caption(), STRING.text(c.ismax ? "pan_lv_max" : "pan_lv_up"));
    // Only ismax differs between the two half cases, and the price in the record stays the same.
    // The "0" at top level therefore has to come from the ismax flag, not from the record's price.
    EXPECT_EQ(text("lvup_cost"), c.ismax ? "0" : "50");
    // The member was built with type 2 and quality 4. Type picks the place, so pos2 gets the
    // scaled-down pan4.png while pos1 shows the part 1 picture, and the frame of box1 carries the
    // same 4.
    if (c.teamStatus == 1) {
        EXPECT_EQ(text("team_name"), "白虎老将");
        EXPECT_TRUE(framed(node("TreasureMapLayer/pos1"), "titanspop_part1.png"));
        EXPECT_TRUE(framed(node("TreasureMapLayer/pos2"), "pan4.png"));
        EXPECT_FLOAT_EQ(node("TreasureMapLayer/pos2")->getScaleX(), 0.33f);
        EXPECT_TRUE(framed(node("TreasureMapLayer/box1"), "titanspop_disc_box4.png"));
    }
}

// Being in a team switches off all three buttons whatever the half or level. Outside a team the
// top level switches off only the level-up, and a missing half switches off all three while the
// create panel stays in front.
INSTANTIATE_TEST_SUITE_P(Cases, TreasureMapPanels,
                         ::testing::Values(Panel{"NoTeamHalf", 0, true, 0, true, true, true, true},
                                           Panel{"NoTeamHalfAtTop", 0, true, 1, true, true, true, false},
                                           Panel{"NoTeamNoHalf", 0, false, 0, true, false, false, false},
                                           Panel{"TeamHalf", 1, true, 0, false, false, false, false},
                                           Panel{"TeamHalfAtTop", 1, true, 1, false, false, false, false},
                                           Panel{"TeamNoHalf", 1, false, 0, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cards lie two to a row, so five teams need three rows: row 3 shows card_1 only and there is no
// row 4.
TEST_F(TreasureMap, FiveTeamsInThreeRowsEachJoinSendsItsTeam) {
    server->setReply("treasuremap", "join", world("treasuremap/join.json").dump());
    open(data());
    ASSERT_NE(harness->findByTag(TreasureMapLayer::kListTag), nullptr);
    EXPECT_NE(node("TreasureMapLayer/team_row_3"), nullptr);
    EXPECT_EQ(node("TreasureMapLayer/team_row_4"), nullptr);
    EXPECT_TRUE(shown("TreasureMapLayer/team_row_3/card_1"));
    EXPECT_FALSE(shown("TreasureMapLayer/team_row_3/card_2"));
    EXPECT_EQ(labelText("TreasureMapLayer/team_row_1/card_2/card_name"), "常山子龙");
    // Team 502 holds half 2: its half on the right, the join button on the left.
    EXPECT_TRUE(shown("TreasureMapLayer/team_row_1/card_2/slot_half_2"));
    EXPECT_FALSE(shown("TreasureMapLayer/team_row_1/card_2/join_2"));
    EXPECT_TRUE(shown("TreasureMapLayer/team_row_1/card_2/join_1"));
    EXPECT_TRUE(framed(node("TreasureMapLayer/team_row_1/card_2/slot_box_1"), "titanspop_disc_box4.png"));

    ASSERT_TRUE(harness->tap("TreasureMapLayer/team_row_1/card_2/join_1"));
    settle();
    // The id has to be that of the tapped card, here the second one in the first row, so a handler
    // bound to the wrong card would show up.
    EXPECT_EQ(lastField("treasuremap", "join", "tid"), "502");
    // The reply says 1; the screen holds 0 and keeps its panels until a poll says otherwise.
    EXPECT_TRUE(createInFront());
    // The half's name changes as soon as the join is answered, while the swap of the panels waits
    // for the poll below.
    EXPECT_EQ(text("name"), STRING.text("no_pan"));

    // The next poll answers with the join record plus a team. Running 5.1 s passes the five-second
    // mark once, and settle() then lets that reply in before the panels are checked.
    json next = world("treasuremap/join.json");
    next["team"] = team(506, "白虎老将", 1, 3);
    server->setReply("treasuremap", "index", next.dump());
    harness->run(5.1f, 0.1f);
    settle();
    EXPECT_TRUE(dissolveInFront());
}

// With no teams the list view must still be built, just without items; a missing view would fail
// the null check first.
TEST_F(TreasureMap, AnEmptyListGivesAnEmptyView) {
    json d = data();
    d["list"] = json::array();
    open(d);
    auto* list = dynamic_cast<engine::ui::ListView*>(harness->findByTag(TreasureMapLayer::kListTag));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(TreasureMap, CreateAndLeaveSwapThePanels) {
    // The requests go to two controllers with different names: create, refresh, levelup and sale
    // use "treauremap", while index, join and exit use "treasuremap". The replies set here must
    // use the exact name the screen sends, or they are not matched to the request.
    server->setReply("treauremap", "create", world("treauremap/create.json").dump());
    server->setReply("treasuremap", "exit", world("treasuremap/exit.json").dump());
    open(data());
    // The result of the tap is left unchecked, because either outcome is fine as long as no exit
    // request leaves.
    harness->tap("TreasureMapLayer/dissolve_btn");
    settle();
    EXPECT_EQ(server->requestsFor("treasuremap", "exit").size(), 0u) << "the hidden panel's button is inert";
    tap("create_btn");
    EXPECT_TRUE(dissolveInFront());
    EXPECT_EQ(text("team_name"), "白虎老将");
    // Card 2 of row 3 is the sixth place at two cards a row. It was not shown for the five teams
    // at opening, so its presence goes with the newly created team, and it is gone again after
    // leaving.
    EXPECT_NE(node("TreasureMapLayer/team_row_3/card_2"), nullptr);
    EXPECT_FALSE(liveBtn("sell_btn"));
    // The create panel is now behind. A second tap on its button must send nothing, so the count
    // stays at the 1 from the first tap.
    harness->tap("TreasureMapLayer/create_btn");
    settle();
    EXPECT_EQ(server->requestsFor("treauremap", "create").size(), 1u);
    tap("dissolve_btn");
    EXPECT_TRUE(createInFront());
    EXPECT_TRUE(liveBtn("sell_btn"));
    EXPECT_TRUE(liveBtn("lvup_btn"));
    EXPECT_FALSE(shown("TreasureMapLayer/team_row_3/card_2"));
}

TEST_F(TreasureMap, SaleRefreshAndLevelUp) {
    recordEvents({"updataSilver", "updataGold"});
    server->setReply("treauremap", "refresh", world("treauremap/refresh.json").dump());
    // The reply says type 1 although the refresh has just turned the half into type 2. The name
    // must go on showing part 2, which proves that a level-up takes name, quality, prices and
    // ismax from the reply but not the type.
    server->setReply("treauremap", "levelup", R"({"status":1,"gold":1200,"map":{"name":"泰坦之心","levelup_price":0,)"
                                              R"("quality":5,"sale_price":15000,"ismax":1,"type":1,"id":1}})");
    server->setReply("treauremap", "sale", world("treauremap/sale.json").dump());
    open(data());
    tap("refresh_btn");
    EXPECT_EQ(text("name"), "泰坦之眼：" + STRING.text("part", 2)) << "only the half changes";
    EXPECT_EQ(text("sell_price"), "8000");
    tap("lvup_btn");
    EXPECT_EQ(text("name"), "泰坦之心：" + STRING.text("part", 2)) << "the type stays";
    EXPECT_EQ(text("lvup_cost"), "0");
    EXPECT_EQ(caption(), STRING.text("pan_lv_max"));
    EXPECT_FALSE(liveBtn("lvup_btn"));
    EXPECT_TRUE(framed(node("TreasureMapLayer/pic"), "pan5.png"));
    tap("sell_btn");
    // The level-up reply priced the half at 15000, yet the hint says 8000, so the amount is not
    // taken from that reply.
    EXPECT_EQ(hint(), StringTable::fill(STRING.text("sale_success"), {"8000"}));
    EXPECT_EQ(text("name"), STRING.text("no_pan"));
    EXPECT_EQ(text("last"), StringTable::fill(STRING.text("last_pan"), {"1"}));
    // Gold is told twice, first by the refresh and then by the level-up with its 1200. The sale
    // tells silver only, and once.
    EXPECT_EQ(fired["updataGold"], (std::vector<json>{1249980, 1200}));
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{98008000});
}

TEST_F(TreasureMap, ThePollRunsEveryFiveSecondsSilentlyAndStopsOnClose) {
    open(data());  // half a second in
    // The opening has used about 0.5 s, so this ends near 4.8 s, just short of the first poll. The
    // next 0.4 s carries the clock past 5 s.
    harness->run(4.3f, 0.1f);
    EXPECT_EQ(polls(), 0u);
    harness->run(0.4f, 0.1f);
    EXPECT_EQ(polls(), 1u);
    // Checked before settle(), while the reply may still be out, because that is when a spinner
    // would be up.
    EXPECT_EQ(spinners(), 0u);
    settle();

    // A stalled server: the polls go on leaving every 5 s, each without a spinner.
    standin::FaultSpec stall;
    stall.kind = standin::Fault::Stall;
    server->setFault("treasuremap", "index", stall);
    // Fifteen more seconds cross the marks at 10, 15 and 20 s. With the first poll that makes 4,
    // so an unanswered poll must not hold back the next one.
    harness->run(15.0f, 0.1f);
    EXPECT_EQ(polls(), 4u);
    EXPECT_EQ(spinners(), 0u);
    EXPECT_TRUE(liveBtn("sell_btn")) << "nothing is blocked";

    server->clearReplies();
    ASSERT_TRUE(harness->tap("TreasureMapLayer/close"));
    harness->run(0.5f, 0.05f);
    EXPECT_EQ(node("TreasureMapLayer"), nullptr);
    // Taken only after the layer is gone, so a poll sent while it was closing would not be blamed
    // on a timer that is still running. The 11 s that follow would hold two further polls.
    const size_t before = polls();
    harness->run(11.0f, 0.1f);
    EXPECT_EQ(polls(), before);
}

TEST_F(TreasureMap, APollAnsweredAfterCloseIsDropped) {
    // The payment is put in the poll's reply only; the screen opens on a record without it. A
    // dialog at the end could thus only come from the late reply.
    json paid = data();
    paid["add_silver"] = 60000;
    server->setReply("treasuremap", "index", paid.dump());
    open(data());
    // Steps of 10 ms for at most 6 s, stopping on the first frame in which the poll has left.
    // Coarser steps could let the reply arrive before the layer is removed, and the test would
    // then prove nothing.
    for (int frame = 0; frame < 600 && polls() == 0; ++frame) harness->step(0.01f);
    ASSERT_EQ(polls(), 1u);
    ASSERT_GT(server->pending(), 0u) << "the reply is still on its way";
    // Removed directly rather than through the close button, so no frames pass in which the reply
    // could still reach a living layer.
    node("TreasureMapLayer")->removeFromParent();
    settle();
    EXPECT_EQ(dialogs(), 0u);
}

TEST_F(TreasureMap, AFailedOrRefusedPollChangesAndShowsNothing) {
    json d = data();
    // Starting without a half makes a wrongly applied reply visible: the first case carries a map
    // with an id, which would replace the "no half" name.
    d["map"] = json::object();
    open(d);
    // This local array hides the fixture's polls() method for the rest of the test. The cases are
    // a refusal, a transport error, a body that is not JSON, and valid JSON that is a string
    // instead of an object.
    const struct {
        std::string reply;
        standin::Fault fault;
    } polls[] = {{R"({"status":0,"map":{"id":1}})", standin::Fault::None},
                 {"", standin::Fault::HttpError},
                 {"", standin::Fault::NotJson},
                 {R"("odd")", standin::Fault::None}};
    for (const auto& p : polls) {
        server->clearReplies();
        answer("treasuremap", "index", p.reply, p.fault);
        // Five seconds plus the settling time always contains at least one poll, whatever point of
        // the period the loop starts from.
        harness->run(5.0f, 0.1f);
        settle();
        EXPECT_TRUE(toasts().empty()) << p.reply;
        EXPECT_EQ(text("name"), STRING.text("no_pan"));
    }
    server->clearReplies();
    server->setReply("treasuremap", "index", data().dump());
    harness->run(5.0f, 0.1f);
    settle();
    EXPECT_TRUE(on("pic")) << "a later poll with a half shows it again";
    EXPECT_TRUE(on("down_light"));
}

TEST_F(TreasureMap, ThePayoutDialogNeverStacksAndOpensItselfOncePerPeriod) {
    json d = data();
    // The payment is in the opening record and in each poll after it, so the dialog has a reason
    // to open every five seconds; only the layer's own rules hold it back.
    d["add_silver"] = 60000;
    server->setReply("treasuremap", "index", d.dump());
    open(d);
    EXPECT_EQ(dialogs(), 1u);
    harness->run(5.1f, 0.1f);
    settle();
    EXPECT_EQ(dialogs(), 1u) << "one is up";
    for (const auto& c : harness->scene()->getChildren())
        if (dynamic_cast<ConfirmDialog*>(c.get())) c->removeFromParent();
    harness->step(1.0f / 60);
    // Two more polls bring the payment while no dialog is up, so it is the period and not the
    // no-stacking rule that keeps it closed here.
    harness->run(10.0f, 0.1f);
    settle();
    EXPECT_EQ(dialogs(), 0u) << "within the period";
    // By now more than 55 s have passed since the opening. The period has to be longer than the
    // roughly 15 s before the last check and over by this point.
    harness->run(40.0f, 0.25f);
    settle();
    EXPECT_EQ(dialogs(), 1u);
}

// One refused action: the reply to give for controller c and method m, the button that sends it,
// and the string key of the hint expected. The button value "join" is special, as that button sits
// inside a team card and not directly under the layer.
struct Refused {
    const char* name;
    const char* c;
    const char* m;
    const char* button;
    int teamStatus;
    std::string reply;
    const char* hint;
};

class TreasureMapRefused : public TreasureMap, public ::testing::WithParamInterface<Refused> {};

TEST_P(TreasureMapRefused, ChangesNothing) {
    const Refused& c = GetParam();
    recordEvents({"updataSilver", "updataGold"});
    server->setReply(c.c, c.m, c.reply);
    json d = data();
    d["team_status"] = c.teamStatus;
    // The dissolve button works only when its panel is in front, so the exit cases need a team in
    // the opening record.
    if (c.teamStatus) d["team"] = team(506, "白虎老将", 1, 3);
    open(d);
    if (std::string(c.button) == "join")
        ASSERT_TRUE(harness->tap("TreasureMapLayer/team_row_1/card_1/join_2"));
    else
        ASSERT_TRUE(harness->tap(std::string("TreasureMapLayer/") + c.button));
    settle();
    EXPECT_EQ(hint(), STRING.text(c.hint));
    // Some refusals carry data that would change the name if it were used before the status is
    // checked: an empty map for the sale, and type 2 for the refresh.
    EXPECT_EQ(text("name"), "泰坦之眼：" + STRING.text("part", 1));
    EXPECT_EQ(createInFront(), c.teamStatus == 0);
    EXPECT_TRUE(fired["updataSilver"].empty() && fired["updataGold"].empty());
}

// The case name is built by joining two adjacent string literals, so n must be a literal and not a
// variable. EXIT is the one macro that sets a team status of 1.
#define SALE(n, r, h) Refused{"Sale" n, "treauremap", "sale", "sell_btn", 0, r, h}
#define REFRESH(n, r, h) Refused{"Refresh" n, "treauremap", "refresh", "refresh_btn", 0, r, h}
#define LVUP(n, r, h) Refused{"LevelUp" n, "treauremap", "levelup", "lvup_btn", 0, r, h}
#define CREATE(n, r, h) Refused{"Create" n, "treauremap", "create", "create_btn", 0, r, h}
#define EXIT(n, r, h) Refused{"Exit" n, "treasuremap", "exit", "dissolve_btn", 1, r, h}
#define JOIN(n, r, h) Refused{"Join" n, "treasuremap", "join", "join", 0, r, h}
// Status codes mean different things per action, so each needs its own table: -1 is a closed
// activity for all six, but 2 is too little gold for a refresh, an existing team for create, and
// unknown for a level-up. A join reply that is an array also ends as the undefined error.
INSTANTIATE_TEST_SUITE_P(
    Replies, TreasureMapRefused,
    ::testing::Values(
        SALE("Closed", R"({"status":-1})", "activity_closed"), SALE("InTeam", R"({"status":-2})", "can_not_sell_in_team"),
        SALE("NoMap", R"({"status":-3})", "no_map_to_sell"), SALE("Charge", R"({"status":-4})", "deduct_gold_fail"),
        SALE("Other", R"({"status":0,"map":{}})", "undefined_error"),
        REFRESH("NoGold", R"({"status":2})", "no_gold_for_refresh"), REFRESH("Closed", R"({"status":-1})", "activity_closed"),
        REFRESH("InTeam", R"({"status":-2})", "can_not_refresh_in_team"), REFRESH("NoMap", R"({"status":-3})", "no_treasuremap"),
        REFRESH("Charge", R"({"status":-4})", "deduct_gold_fail"), REFRESH("Update", R"({"status":-5})", "update_fail"),
        REFRESH("Other", R"({"status":3,"type":2})", "undefined_error"),
        LVUP("Wait", R"({"status":0})", "wait_for_treasuremap_lvup"), LVUP("Full", R"({"status":3})", "treasuremap_full_lv"),
        LVUP("Closed", R"({"status":-1})", "activity_closed"), LVUP("InTeam", R"({"status":-2})", "can_not_lvup_in_team"),
        LVUP("NoMap", R"({"status":-3})", "no_lvup_map"), LVUP("Charge", R"({"status":-4})", "deduct_gold_fail"),
        LVUP("Update", R"({"status":-5})", "update_fail"), LVUP("Two", R"({"status":2})", "undefined_error"),
        CREATE("Have", R"({"status":2})", "have_team_already"), CREATE("Closed", R"({"status":-1})", "activity_closed"),
        CREATE("NoMap", R"({"status":-2})", "treasure_map_no_exist"), CREATE("Failed", R"({"status":-3})", "create_team_fail"),
        CREATE("Zero", R"({"status":0})", "undefined_error"),
        EXIT("Closed", R"({"status":-1})", "activity_closed"), EXIT("Dissolved", R"({"status":-2})", "team_is_dissolve"),
        EXIT("NoTeam", R"({"status":-3})", "team_not_exist"), EXIT("Other", R"({"status":0})", "undefined_error"),
        JOIN("Wait", R"({"status":0})", "wait_for_join_team"), JOIN("Had", R"({"status":2})", "you_had_join_a_team"),
        JOIN("HasHalf", R"({"status":3})", "team_have_treasuremap"), JOIN("Mismatch", R"({"status":4})", "treasuremap_not_match"),
        JOIN("Closed", R"({"status":-1})", "activity_closed"), JOIN("Paired", R"({"status":-2})", "team_get_treasuremap"),
        JOIN("Info", R"({"status":-3})", "get_treasuremap_info_fail"), JOIN("Other", R"([])", "undefined_error")),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureMap, TheRouterOpensItFromLevel27) {
    router->live = true;
    server->setReply("treasuremap", "index", data().dump());
    // Both levels run in one test. At 26 the router must send nothing, so the single index request
    // counted afterwards belongs to level 27. The level is given as text.
    for (const char* level : {"26", "27"}) {
        (*gameData.HERO_INFO)["level"] = level;
        Global::uiMgr->openui("fu_35");
        settle();
    }
    EXPECT_EQ(polls(), 1u);
    EXPECT_NE(node("TreasureMapLayer"), nullptr);
}

}  // namespace
