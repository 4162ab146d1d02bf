// The team dungeon's screen: the stage list, the choice of panel, the team list with joining, the
// creation panel with its marks, buying tries and closing; every refusal and failure.
#include "teamdungeon/DungeonFixture.h"

#include <array>

#include "commonData/CombatInfo.h"

namespace {

using dungeonRules::Panel;

// The empty subclass gives these tests a suite name of their own; the sample server, the openers
// and the label helpers are all inherited. SetUp leaves the poll refused with status 0, so a panel
// seen here comes from the index reply or from an answer the test sets itself.
class Dungeon : public DungeonFixture {};

TEST_F(Dungeon, OpensOnTheTeamListWithTheStagesBeside) {
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->panel(), Panel::Teams);
    EXPECT_EQ(s->getLocalZOrder(), 10);
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::MoreHeroComabt});
    // The 3 is the number of tries in the sample world, put into the same template the screen
    // uses, so the check holds in whatever language the strings are.
    EXPECT_EQ(label("DungeonLayer/times_lbl"), StringTable::fill(STRING.text("today_last_times"), {"3"}));
    // Stages: the first selected, the closed third greyed and inert.
    EXPECT_EQ(label("stage_row_1/stage_name"), "黄巾之乱");
    EXPECT_TRUE(shown("stage_row_1/select_sign"));
    EXPECT_FALSE(shown("stage_row_2/select_sign"));
    EXPECT_FALSE(shown("stage_row_1/cover"));
    EXPECT_TRUE(shown("stage_row_3/cover"));
    // enabled() is false for a missing or hidden widget too, so the cover found on the row just
    // above is what shows that the row was built at all.
    EXPECT_FALSE(enabled("stage_row_3/stage_btn"));
    EXPECT_TRUE(showsFrame("stage_row_2/stage_btn", "elite_2.png"));
    // Teams: the leader's seat names the row; an extreme team is marked in quality colour 5.
    EXPECT_EQ(label("team_row_1/leader_name"), "白虎小七");
    EXPECT_EQ(label("team_row_2/leader_name"), "玄武大刀");
    EXPECT_FALSE(shown("team_row_1/extreme_lbl"));
    EXPECT_TRUE(shown("team_row_2/extreme_lbl"));
    // The label's colour carries alpha and the quality colour does not, so the three channels are
    // compared alone. Copying them into int arrays also makes a failure print numbers instead of
    // characters.
    const engine::Color4B painted = textColor("team_row_2/extreme_lbl");
    const engine::Color3B quality = CombatInfo().qualityColor(5);
    EXPECT_EQ((std::array<int, 3>{painted.r, painted.g, painted.b}), (std::array<int, 3>{quality.r, quality.g, quality.b}));
    EXPECT_EQ(label("team_row_2/num_lbl"), STRING.text("team_num") + "2/3");
    // The label follows the team's nation: joining these same rows further down sends country 0
    // for the first and 1 for the second.
    EXPECT_FALSE(shown("team_row_1/country_lbl"));
    EXPECT_EQ(label("team_row_2/country_lbl"), "魏国");
    EXPECT_FALSE(shown("DungeonLayer/nodata_img"));
    EXPECT_FALSE(shown("DungeonLayer/mark_all"));
    EXPECT_FALSE(shown("DungeonLayer/mark_nation"));
    // The enter handler's poll: no leader while the player is in no team.
    ASSERT_EQ(sent("get_teams"), 1u);
    // Stage 1 is selected on opening, so the poll asks for its teams without a tap.
    EXPECT_EQ(lastField("dungeon", "get_teams", "eliteid"), "1");
    EXPECT_EQ(lastField("dungeon", "get_teams", "leader"), "<absent>");
    screenshot("dungeon_team_list", "teamdungeon-screens");
}

// The index reply alone decides the panel: listed teams give the list, an empty array the creation
// panel, and a team led by 60001 the player's own, even though other teams are listed beside it.
TEST_F(Dungeon, TheBuildingChoosesItsPanel) {
    struct Case {
        const char* what;
        int opened;  // 0 teams as listed, 1 none, 2 one led by the player
        Panel panel;
    };
    const Case cases[] = {{"teams listed", 0, Panel::Teams}, {"no teams", 1, Panel::Create}, {"the player leads one", 2, Panel::MyTeam}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen opened by one case is not closed in the loop, so the next case needs a fresh
        // main scene before it opens its own.
        runMainScene();
        DungeonLayer* s = c.opened == 0 ? open() : c.opened == 1 ? openEmpty() : openLeading();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->panel(), c.panel);
        for (const char* p : {"team_panel", "create_panel", "myteam_panel"}) {
            engine::Node* n = node(std::string("DungeonLayer/") + p);
            ASSERT_NE(n, nullptr);
            // p is a plain char pointer; wrapping the literal in std::string makes this compare
            // the text and not two addresses.
            const bool up = (c.panel == Panel::Teams && p == std::string("team_panel")) ||
                            (c.panel == Panel::Create && p == std::string("create_panel")) ||
                            (c.panel == Panel::MyTeam && p == std::string("myteam_panel"));
            EXPECT_EQ(n->isVisible(), up) << p;
            // The three panels stay in the tree and trade places. With no teams, create_panel is
            // visible at order 2 while team_panel and myteam_panel are hidden at 1.
            EXPECT_EQ(n->getLocalZOrder(), up ? 2 : 1) << p;
        }
        if (c.panel == Panel::Create) {
            // These are the amounts for stage 1, the stage selected on opening; a tap on stage 2
            // changes the silver to x15000 in the next test.
            EXPECT_EQ(label("DungeonLayer/reward_silver"), "x12000");
            EXPECT_EQ(label("DungeonLayer/reward_cards"), "x2");
            EXPECT_EQ(label("DungeonLayer/extreme_price"), "x50");
            EXPECT_TRUE(shown("DungeonLayer/mark_all"));
            EXPECT_FALSE(shown("DungeonLayer/mark_nation"));
        }
    }
}

// A successful reply is read in order of weight: my_team wins over the list sent with it, then a
// filled list, then an empty one. A refusal leaves the panel as it was and shows a hint.
TEST_F(Dungeon, AStageTapShowsWhatTheReplyBrings) {
    struct Case {
        const char* what;
        json reply;
        Panel panel;
        std::string hint;
    };
    const json teams = worldReply("dungeon", "get_teams")["team"];
    const Case cases[] = {
        {"the player's team", {{"status", 1}, {"team", teams}, {"my_team", ownTeam(false)}}, Panel::MyTeam, ""},
        {"open teams", {{"status", 1}, {"team", teams}}, Panel::Teams, ""},
        {"no teams", {{"status", 1}, {"team", json::array()}}, Panel::Create, ""},
        {"no such stage", {{"status", -1}}, Panel::Teams, "dungeon_id_empty"},
        {"another refusal", {{"status", -7}}, Panel::Teams, "undefined_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        DungeonLayer* s = open();
        ASSERT_NE(s, nullptr);
        // Opening has already sent one poll. Without clearing it the count below would be 2 and
        // would not prove that the tap sent a request.
        server->clearRequests();
        // Set after open(), because the enter handler polls with the same method and would
        // otherwise take this answer before the stage is tapped.
        reply("dungeon", "get_teams", c.reply);
        ASSERT_TRUE(harness->tap("stage_row_2/stage_btn"));
        settle();
        ASSERT_EQ(sent("get_teams"), 1u);
        EXPECT_EQ(lastField("dungeon", "get_teams", "eliteid"), "2");
        // The selection moves to stage 2 in all five cases, the refused ones included: it does not
        // wait for a good answer.
        EXPECT_EQ(s->select_id, json(2));
        EXPECT_TRUE(shown("stage_row_2/select_sign"));
        EXPECT_FALSE(shown("stage_row_1/select_sign"));
        EXPECT_EQ(s->panel(), c.panel);
        if (c.panel == Panel::Create) EXPECT_EQ(label("DungeonLayer/reward_silver"), "x15000");
        if (!c.hint.empty()) EXPECT_TRUE(hinted(c.hint));
        // Restores the refusal, or the next case's opening poll would get this case's teams and
        // could change the panel before the tap.
        quietPolls();
    }
}

TEST_F(Dungeon, ClosedStagesAndStagesInATeamStayPut) {
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    server->clearRequests();
    // The tap's result is left unchecked because the button is disabled; what counts is that no
    // request goes out and the selection stays.
    harness->tap("stage_row_3/stage_btn");
    settle();
    EXPECT_EQ(sent("get_teams"), 0u);
    EXPECT_TRUE(shown("stage_row_1/select_sign"));
    EXPECT_FALSE(shown("stage_row_3/select_sign"));

    runMainScene();
    s = openLeading();
    ASSERT_NE(s, nullptr);
    server->clearRequests();
    // Here the button does take the tap, so it is the screen that ignores it: while the player is
    // in a team the stage stays at 1 and nothing is sent.
    ASSERT_TRUE(harness->tap("stage_row_2/stage_btn"));
    settle();
    EXPECT_EQ(sent("get_teams"), 0u);
    EXPECT_EQ(s->select_id, json(1));
    EXPECT_TRUE(shown("stage_row_1/select_sign"));
}

// The same empty reply to a stage tap leads to the creation panel. Asked for through this button,
// the list is shown regardless, with the no-data picture in place of rows.
TEST_F(Dungeon, OtherTeamsShowTheListEvenWhenEmpty) {
    DungeonLayer* s = openEmpty();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->panel(), Panel::Create);
    reply("dungeon", "get_teams", json{{"status", 1}, {"team", json::array()}});
    ASSERT_TRUE(harness->tap("DungeonLayer/other_teams_btn"));
    settle();
    EXPECT_EQ(s->panel(), Panel::Teams);
    EXPECT_TRUE(shown("DungeonLayer/nodata_img"));
    EXPECT_EQ(node("team_row_1"), nullptr);
    // Back to the creation panel by the list's own button.
    ASSERT_TRUE(harness->tap("DungeonLayer/create_team_btn"));
    settle();
    EXPECT_EQ(s->panel(), Panel::Create);
}

TEST_F(Dungeon, JoiningSendsTheRowsTeamAndShowsTheMemberView) {
    struct Case {
        const char* row;
        const char* country;
        const char* leader;
    };
    // Both rows are needed to show that the request is built from the tapped row: the first must
    // send 0 and 50002, the second 1 and 50003.
    for (const Case& c : {Case{"team_row_1", "0", "50002"}, Case{"team_row_2", "1", "50003"}}) {
        SCOPED_TRACE(c.row);
        runMainScene();
        DungeonLayer* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(harness->tap(std::string(c.row) + "/join_btn"));
        settle();
        EXPECT_EQ(lastField("dungeon", "join", "country"), c.country);
        EXPECT_EQ(lastField("dungeon", "join", "leader"), c.leader);
        EXPECT_EQ(lastField("dungeon", "join", "eliteid"), "1");
        EXPECT_EQ(s->panel(), Panel::MyTeam);
    }
    // The member's view of 50002's team: no start, no reorder, the badge only on the leader's seat.
    EXPECT_FALSE(shown("DungeonLayer/start_btn"));
    // The pointer to the layer ended with the loop, so these checks go by node path on the screen
    // left by the last join.
    EXPECT_EQ(title("DungeonLayer/leave_btn"), STRING.text("exit"));
    // With no start button beside it, the leave button stands at x 944; for a leader, who has
    // both, it stands at 711.
    EXPECT_EQ(at("DungeonLayer/leave_btn"), (engine::Vec2{944, 183}));
    for (const char* b : {"swap_1", "swap_2a", "swap_2b", "swap_3"}) EXPECT_FALSE(shown(std::string("DungeonLayer/") + b)) << b;
    EXPECT_TRUE(shown("DungeonLayer/head_btn_1"));
    // For a member the head button serves as a badge: it carries the leader's frame but cannot be
    // pressed, hence shown yet not enabled.
    EXPECT_TRUE(showsFrame("DungeonLayer/head_btn_1", "duizhangbiao.png"));
    EXPECT_FALSE(enabled("DungeonLayer/head_btn_1"));
    EXPECT_FALSE(shown("DungeonLayer/head_btn_2"));
    EXPECT_EQ(label("DungeonLayer/name_2"), "白虎老将");
    EXPECT_EQ(label("DungeonLayer/level_2"), "Lv.200");
    EXPECT_TRUE(showsFrame("DungeonLayer/head_2", "boy.png"));
    // A free seat swaps its name for the waiting sign, so exactly one of the two may be visible.
    EXPECT_TRUE(shown("DungeonLayer/wait_3"));
    EXPECT_FALSE(shown("DungeonLayer/name_3"));
}

// Each status code has its own text, and one outside the known range, such as -10, falls back to
// undefined_error. The -9 is sent as a string to show that codes are accepted as text as well as
// numbers.
TEST_F(Dungeon, ARefusedJoinShowsItsText) {
    const std::pair<json, const char*> cases[] = {
        {{{"status", -1}}, "canshu_lost"},   {{{"status", -2}}, "no_same_country"},   {{{"status", -3}}, "times_over"},
        {{{"status", -4}}, "join_fail"},     {{{"status", -5}}, "already_team"},      {{{"status", -6}}, "team_not_exist"},
        {{{"status", -7}}, "not_open_map"},  {{{"status", -8}}, "already_have_team"}, {{{"status", "-9"}}, "team_man"},
        {{{"status", -10}}, "undefined_error"},
        // A success without the team joined is no success.
        {{{"status", 1}, {"team", "none"}}, "undefined_error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.dump());
        runMainScene();
        DungeonLayer* s = open();
        ASSERT_NE(s, nullptr);
        reply("dungeon", "join", c.first);
        ASSERT_TRUE(harness->tap("team_row_1/join_btn"));
        settle();
        EXPECT_TRUE(hinted(c.second));
        // A refusal must not move the player off the list, so another team can be tried at once.
        EXPECT_EQ(s->panel(), Panel::Teams);
    }
}

TEST_F(Dungeon, TheMarksChooseTheNationOnlyOnTheCreationPanel) {
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    // The places are read up front and tapped as points, because the mark for the choice not in
    // force is hidden while its box still has to react. The value goes 0 on the list, 1 after the
    // nation's box on the creation panel, and back to 0 after the other.
    const engine::Vec2 nation = at("DungeonLayer/mark_nation");
    const engine::Vec2 all = at("DungeonLayer/mark_all");
    tapAt(nation);
    EXPECT_EQ(s->countryTeam(), 0);  // the team list is shown
    ASSERT_TRUE(harness->tap("DungeonLayer/create_team_btn"));
    settle();
    ASSERT_EQ(s->panel(), Panel::Create);
    tapAt(nation);
    EXPECT_EQ(s->countryTeam(), 1);
    EXPECT_TRUE(shown("DungeonLayer/mark_nation"));
    EXPECT_FALSE(shown("DungeonLayer/mark_all"));
    screenshot("dungeon_create", "teamdungeon-screens");
    tapAt({nation.x + 25, nation.y});  // outside the box
    EXPECT_EQ(s->countryTeam(), 1);
    tapAt(all);
    EXPECT_EQ(s->countryTeam(), 0);
}

TEST_F(Dungeon, CreatingATeamSendsItsKindAndNationAndShowsTheLeader) {
    struct Case {
        const char* button;
        const char* type;
    };
    // The two buttons differ in team_type alone: 0 for the ordinary team, 1 for the extreme one.
    // The nation comes from the mark tapped beforehand and is sent with either.
    for (const Case& c : {Case{"create_btn", "0"}, Case{"extreme_btn", "1"}}) {
        SCOPED_TRACE(c.button);
        runMainScene();
        DungeonLayer* s = openEmpty();
        ASSERT_NE(s, nullptr);
        tapAt(at("DungeonLayer/mark_nation"));
        ASSERT_TRUE(harness->tap(std::string("DungeonLayer/") + c.button));
        settle();
        EXPECT_EQ(lastField("dungeon", "create_team", "leader"), "60001");
        EXPECT_EQ(lastField("dungeon", "create_team", "eliteid"), "1");
        EXPECT_EQ(lastField("dungeon", "create_team", "team_type"), c.type);
        EXPECT_EQ(lastField("dungeon", "create_team", "country"), "1");
        EXPECT_EQ(s->panel(), Panel::MyTeam);
        // The marks belong to the creation panel and must go with it, though the nation had been
        // chosen.
        EXPECT_FALSE(shown("DungeonLayer/mark_nation"));
        EXPECT_TRUE(enabled("DungeonLayer/start_btn"));
        EXPECT_EQ(title("DungeonLayer/leave_btn"), STRING.text("dissolve"));
        EXPECT_EQ(at("DungeonLayer/leave_btn"), (engine::Vec2{711, 183}));
        EXPECT_EQ(jsonToInt(s->find_leader()), 60001);
    }
    const std::pair<int, const char*> refusals[] = {{-1, "canshu_lost"}, {-2, "create_fail"}, {-3, "times_over"},
                                                    {-4, "not_open_map"}, {-5, "dungeon_vip9_open"}, {-8, "undefined_error"}};
    // The codes are specific to the request: -4 means not_open_map here but join_fail when
    // joining, so the two tables cannot be shared.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.first);
        runMainScene();
        DungeonLayer* s = openEmpty();
        ASSERT_NE(s, nullptr);
        reply("dungeon", "create_team", json{{"status", c.first}});
        ASSERT_TRUE(harness->tap("DungeonLayer/create_btn"));
        settle();
        EXPECT_TRUE(hinted(c.second));
        EXPECT_EQ(s->panel(), Panel::Create);
    }
}

// One request name serves two purposes, told apart by t: 0 asks for the price and opens the
// dialog, 1 buys a try. The dialog stays open between purchases and takes its next price from each
// answer.
TEST_F(Dungeon, TwoTriesBoughtInOneDialog) {
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    std::vector<json> gold;
    // Records what is broadcast after a purchase. A missing argument is kept as a null value, so
    // it would still be counted.
    Global::baseMgr->registerFn("updataGold", [&gold](const json* a) { gold.push_back(a ? *a : json()); });
    reply("dungeon", "buy", json{{"status", 1}, {"price", 20}, {"times", "3"}});
    ASSERT_TRUE(harness->tap("DungeonLayer/buy_btn"));
    settle();
    ASSERT_NE(node("buy_dialog"), nullptr);
    EXPECT_EQ(label("buy_dialog/buy_price"), "20");
    harness->run(1.0f);
    screenshot("dungeon_buy", "teamdungeon-screens");
    // Queued once the dialog is up, since the opening request would otherwise use up the first
    // answer. The second answer gives its numbers as text, and both forms must be read alike:
    // price 30 then 40, tries 4 then 5, diamonds 470 then 440.
    server->queueReply("dungeon", "buy", json{{"status", 1}, {"price", 30}, {"times", 4}, {"all_gold", 470}}.dump());
    server->queueReply("dungeon", "buy", json{{"status", 1}, {"price", "40"}, {"times", "5"}, {"all_gold", "440"}}.dump());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(harness->tap("buy_dialog/right_btn"));
        settle();
    }
    std::vector<std::string> kinds;
    for (const auto& r : server->requestsFor("dungeon", "buy")) kinds.push_back(field(r, "t"));
    EXPECT_EQ(kinds, (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_EQ(label("buy_dialog/buy_price"), "40");
    EXPECT_EQ(label("buy_dialog/buy_left"), StringTable::fill(STRING.text("today_last_times"), {"5"}));
    EXPECT_EQ(label("DungeonLayer/times_lbl"), StringTable::fill(STRING.text("today_last_times"), {"5"}));
    // The screen's own data has to follow the label, or a later redraw from it would bring back
    // the old number.
    EXPECT_EQ(jsonStr(*s->data, "number"), "5");
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_EQ(jsonToInt(gold.back()), 440);

    ASSERT_TRUE(harness->tap("buy_dialog/close_btn"));
    harness->run(0.5f);
    EXPECT_EQ(node("buy_dialog"), nullptr);

    // When the price request itself is refused there is nothing to offer, so the hint appears and
    // no dialog opens.
    reply("dungeon", "buy", json{{"status", 0}});
    ASSERT_TRUE(harness->tap("DungeonLayer/buy_btn"));
    settle();
    EXPECT_TRUE(hinted("undefined_error"));
    EXPECT_EQ(node("buy_dialog"), nullptr);

    // No diamonds: the offer to buy them, and the tries stay.
    reply("dungeon", "buy", json{{"status", 1}, {"price", 40}, {"times", 5}});
    ASSERT_TRUE(harness->tap("DungeonLayer/buy_btn"));
    settle();
    // Swapped after the dialog has opened: the price request must succeed and the purchase alone
    // be refused.
    reply("dungeon", "buy", json{{"status", -1}});
    ASSERT_TRUE(harness->tap("buy_dialog/right_btn"));
    settle();
    EXPECT_EQ(label("DungeonLayer/times_lbl"), StringTable::fill(STRING.text("today_last_times"), {"5"}));
    bool offered = false;
    // The offer is looked for by type among the scene's direct children, and the flag tells it
    // from an ordinary hint dialog.
    for (const auto& c : scene()->getChildren())
        if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->isBuyPrompt) offered = true;
    EXPECT_TRUE(offered);
}

TEST_F(Dungeon, ClosingOutsideATeamFadesAway) {
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(harness->tap("DungeonLayer/close_btn"));
    // The layer goes away after a fade, so time has to run before its absence can be checked.
    harness->run(0.5f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(sent("out_team"), 0u);
    EXPECT_TRUE(Global::guide->winStack().empty());
}

// In a team, closing waits for the out_team answer. Any readable status closes the screen, even a
// refusal, while an unreadable or failed answer leaves it open.
TEST_F(Dungeon, ClosingInATeamLeavesItFirstWhateverTheAnswer) {
    struct Case {
        const char* what;
        json reply;
        standin::Fault fault;
        bool closes;
        std::string hint;
    };
    const Case cases[] = {
        {"left", {{"status", 1}}, standin::Fault::None, true, ""},
        {"-1", {{"status", -1}}, standin::Fault::None, true, "canshu_lost"},
        {"-2", {{"status", -2}}, standin::Fault::None, true, "kick_fail"},
        {"-3", {{"status", -3}}, standin::Fault::None, true, ""},
        {"-4", {{"status", -4}}, standin::Fault::None, true, "team_not_exist"},
        {"other", {{"status", -6}}, standin::Fault::None, true, "undefined_error"},
        {"unreadable", nullptr, standin::Fault::NotJson, false, ""},
        {"lost on the way", nullptr, standin::Fault::HttpError, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // The count of one out_team below is per case, so the requests of the case before must be
        // dropped.
        server->clearRequests();
        DungeonLayer* s = openAsMember();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->panel(), Panel::MyTeam);
        if (c.fault != standin::Fault::None)
            server->setFault("dungeon", "out_team", {c.fault, 500});
        else
            reply("dungeon", "out_team", c.reply);
        ASSERT_TRUE(harness->tap("DungeonLayer/close_btn"));
        settle();
        harness->run(0.5f);
        ASSERT_EQ(sent("out_team"), 1u);
        // Leaving uses the same request as removing a member: the player names himself as kickid
        // and the team by its leader.
        EXPECT_EQ(lastField("dungeon", "out_team", "kickid"), "60001");
        EXPECT_EQ(lastField("dungeon", "out_team", "leader"), "50002");
        EXPECT_EQ(screen() == nullptr, c.closes);
        // An empty hint means that the case makes no claim about hints, not that none may appear.
        if (!c.hint.empty()) EXPECT_TRUE(hinted(c.hint));
        // An empty fault lifts the one set for this case, so the next request is answered
        // normally.
        server->setFault("dungeon", "out_team", {});
    }
    // The leader is asked first.
    runMainScene();
    server->clearRequests();
    // The last answer set in the loop was a refusal with -6, so a plain success is put back before
    // the leader's turn.
    reply("dungeon", "out_team", json{{"status", 1}});
    ASSERT_NE(openLeading(), nullptr);
    ASSERT_TRUE(harness->tap("DungeonLayer/close_btn"));
    settle();
    // Nothing may be sent until the confirmation's right button is pressed; after that the leader
    // takes the same path as a member, with his own id as leader.
    EXPECT_EQ(sent("out_team"), 0u);
    ASSERT_NE(node("exit_confirm"), nullptr);
    ASSERT_TRUE(harness->tap("exit_confirm/right_btn"));
    settle();
    harness->run(0.5f);
    EXPECT_EQ(sent("out_team"), 1u);
    EXPECT_EQ(lastField("dungeon", "out_team", "leader"), "60001");
    EXPECT_EQ(screen(), nullptr);
}

}  // namespace
