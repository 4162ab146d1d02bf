// The team dungeon's own team and poll on the virtual clock: the poll every 3 seconds, one at a
// time, stopping after a transport failure; the battle it hands to a member; the leader's start,
// kicks, leaving, reordering and invitation; the return from the team battle; the invitation link.
#include "teamdungeon/DungeonFixture.h"

namespace {

using dungeonRules::Panel;

// Adds to the shared dungeon fixture the replies and the held transport that the poll tests need.
// The tests script a server reply, run the virtual clock past a poll, and then look at the screen
// or at the requests sent.
class DungeonTeam : public DungeonFixture {
protected:
    // Parsed anew on each call, so a test can alter its copy, as the one about returning from
    // battle does with `info`.
    json report() const { return json::parse(fixtures::read("battle/team_hand_over.json")); }
    // A successful reply with the sample world's team list, in which the top-level keys of
    // `changes` are added or replace those present. Because teams are always listed unless
    // overridden, a player taken out of the team lands on the list.
    json poll(const json& changes) const {
        json r = {{"status", 1}, {"team", worldReply("dungeon", "get_teams")["team"]}};
        // poll({}) passes a null value, and update() throws on anything but an object.
        if (changes.is_object()) r.update(changes);
        return r;
    }
    // The polls through a gate that the test opens.
    std::shared_ptr<PollGate> gate() {
        // The gate sits in front of the server's transport. While `hold` is true, polls wait in
        // `held` until release() answers one with the body it is given. Both tests that use it
        // install it before opening the screen.
        auto g = std::make_shared<PollGate>(server->transport());
        useTransport(g);
        Global::httpMgr->setEvents(Global::baseMgr.get());
        return g;
    }
};

TEST_F(DungeonTeam, APollEveryThreeSecondsAndASlowOneDelaysTheNext) {
    auto g = gate();
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sent("get_teams"), 1u);
    // The extra 0.05 seconds carries the clock just past the first period, so each later run of
    // 3.0 seconds contains one poll.
    harness->run(3.05f);
    EXPECT_EQ(sent("get_teams"), 2u);
    harness->run(3.0f);
    EXPECT_EQ(sent("get_teams"), 3u);
    // A reply that takes 7 seconds: no poll goes out beside it.
    g->hold = true;
    harness->run(3.0f);
    ASSERT_EQ(g->held.size(), 1u);
    // Two more periods pass while the first poll is unanswered, yet `held` stays at one.
    harness->run(7.0f);
    EXPECT_EQ(g->held.size(), 1u);
    EXPECT_FALSE(s->polling());
    g->hold = false;
    // Even a refused reply counts as an answer: status 0 changes no panel but lets the countdown
    // start again. Only a transport failure stops the polls for good.
    g->release(json{{"status", 0}}.dump());
    EXPECT_TRUE(s->polling());
    const size_t before = sent("get_teams");
    harness->run(3.0f);
    EXPECT_EQ(sent("get_teams"), before + 1);
}

TEST_F(DungeonTeam, APollRedrawsTheTeamListOnlyWhenItChanged) {
    DungeonLayer* s = open();
    ASSERT_NE(s, nullptr);
    engine::Node* first = node("team_row_1");
    ASSERT_NE(first, nullptr);
    reply("dungeon", "get_teams", poll({}));
    harness->run(3.05f);
    settle();
    // The same node pointer means that the row was kept, not rebuilt with equal text.
    EXPECT_EQ(node("team_row_1"), first);
    json more = poll({});
    // The sample list has two teams, so this addition makes the third row, and the stored list
    // must grow to 3 with it.
    more["team"].push_back({{"team", ownTeam(false)}, {"num", 2}});
    reply("dungeon", "get_teams", more);
    harness->run(3.0f);
    settle();
    EXPECT_EQ(s->panel(), Panel::Teams);
    EXPECT_NE(node("team_row_3"), nullptr);
    EXPECT_EQ(jsonListSize(jsonGet(*s->data, "team")), 3u);
}

TEST_F(DungeonTeam, ATransportFailureStopsThePollUntilTheScreenPollsDirectly) {
    enum class Restart { Leave, Return, Enter };
    // Each way back starts from a fresh main scene and a stopped poll. The request log is cleared
    // as well, so the counts 1, 2 and 3 below hold for every round.
    for (Restart how : {Restart::Leave, Restart::Return, Restart::Enter}) {
        SCOPED_TRACE(static_cast<int>(how));
        runMainScene();
        server->clearRequests();
        server->setFault("dungeon", "get_teams", {standin::Fault::HttpError, 500});
        DungeonLayer* s = openAsMember();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(sent("get_teams"), 1u);
        EXPECT_FALSE(hintTexts().empty());  // the transport's own notice
        // Ten seconds would hold three polls if the timer were still going.
        harness->run(10.0f);
        EXPECT_EQ(sent("get_teams"), 1u);
        server->setFault("dungeon", "get_teams", {});
        quietPolls();
        switch (how) {
            case Restart::Leave:
                reply("dungeon", "out_team", json{{"status", 1}});
                ASSERT_TRUE(harness->tap("DungeonLayer/leave_btn"));
                settle();
                EXPECT_EQ(s->find_leader(), json());
                break;
            // The same call that refreshes the screen after a team battle.
            case Restart::Return: s->updataLayer(jsonNull()); break;
            case Restart::Enter: {
                // Covering the screen with another scene and uncovering it runs its enter handler
                // again, which polls.
                engine::Director::instance().pushScene(engine::Scene::create());
                settle();
                engine::Director::instance().popScene();
                settle();
                break;
            }
        }
        // The restart itself sends one poll at once; the next count shows that the regular timer
        // is going again too.
        EXPECT_EQ(sent("get_teams"), 2u);
        harness->run(3.05f);
        EXPECT_EQ(sent("get_teams"), 3u);
    }
}

// The rule for choosing a report, seen through the whole screen: a report for seat 1 starts no
// battle for the player in seat 2, but it does when the reply has no my_team to find a seat in.
TEST_F(DungeonTeam, TheOwnSeatsReportStartsTheTeamBattle) {
    const json mine = ownTeam(false);  // the player in seat 2
    struct Case {
        const char* what;
        json reply;
        bool battle;
    };
    const Case cases[] = {
        {"own seat", poll({{"my_team", mine}, {"report", {{"site2", {{"report", report()}}}}}}), true},
        {"another seat", poll({{"my_team", mine}, {"report", {{"site1", {{"report", report()}}}}}}), false},
        {"no my_team: seat 1", poll({{"report", {{"site1", {{"report", report()}}}}}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        DungeonLayer* s = openAsMember();
        ASSERT_NE(s, nullptr);
        reply("dungeon", "get_teams", c.reply);
        harness->run(3.05f);
        settle();
        EXPECT_EQ(inBattle(), c.battle);
        if (c.battle) {
            // The battle keeps a reference to this screen so that it can be refreshed afterwards;
            // lock() must still give the live layer.
            EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock().get(), s);
            ASSERT_TRUE(gameData.COMBAT_INFO);
            EXPECT_EQ(jsonInt(jsonGet(*gameData.COMBAT_INFO, "info"), "win"), 1);
        } else {
            EXPECT_EQ(s->panel(), Panel::MyTeam);
        }
        quietPolls();
    }
}

TEST_F(DungeonTeam, PollsRedrawThePanelsAndTheInviteStaysHidden) {
    DungeonLayer* s = openLeading();
    ASSERT_NE(s, nullptr);
    reply("dungeon", "sendinvite", json{{"status", 1}});
    ASSERT_TRUE(harness->tap("DungeonLayer/invite_btn"));
    settle();
    EXPECT_EQ(lastField("dungeon", "sendinvite", "fid"), "1");
    EXPECT_EQ(lastField("dungeon", "sendinvite", "teamid"), "60001");
    EXPECT_EQ(lastField("dungeon", "sendinvite", "country"), "0");
    EXPECT_TRUE(hinted("had_sent_to_chat"));
    EXPECT_FALSE(shown("DungeonLayer/invite_btn"));
    json team = ownTeam(true);
    // A newcomer in seat 3 makes the team differ, so the poll has to redraw the panel. His name
    // shows that it did, and the invite button must stay hidden through that redraw.
    team["site3"] = seat(50005, "新人");
    reply("dungeon", "get_teams", poll({{"my_team", team}}));
    harness->run(3.05f);
    settle();
    EXPECT_EQ(lastField("dungeon", "get_teams", "leader"), "60001");
    EXPECT_EQ(label("DungeonLayer/name_3"), "新人");
    EXPECT_FALSE(shown("DungeonLayer/invite_btn"));
    screenshot("dungeon_own_team_leader", "teamdungeon-screens");

    // Taken out of the team while teams are listed: the list.
    json other = ownTeam(false);
    // my_team still comes back, but without the player in any seat, which is how the screen learns
    // of the removal. The leader is forgotten with it.
    other["site2"] = json::object();
    reply("dungeon", "get_teams", poll({{"my_team", other}}));
    harness->run(3.0f);
    settle();
    EXPECT_EQ(s->panel(), Panel::Teams);
    EXPECT_EQ(s->find_leader(), json());
    // Shown anew, the invite button is back.
    reply("dungeon", "get_teams", poll({{"my_team", ownTeam(false)}}));
    harness->run(3.0f);
    settle();
    EXPECT_EQ(s->panel(), Panel::MyTeam);
    EXPECT_TRUE(shown("DungeonLayer/invite_btn"));

    reply("dungeon", "sendinvite", json{{"status", 0}});
    ASSERT_TRUE(harness->tap("DungeonLayer/invite_btn"));
    settle();
    EXPECT_TRUE(hinted("invite_fail"));
}

// Each refusal code has its own hint, except that -3 and -4 share one. The request is checked in
// every row, since it must be the same whatever the answer: the empty third seat adds nothing to
// "60001,50002".
TEST_F(DungeonTeam, TheLeaderStartsTheTeamBattle) {
    struct Case {
        json reply;
        std::string hint;  // "" the battle
    };
    const Case cases[] = {{{{"status", -1}}, "dungeon_id_empty"}, {{{"status", -2}}, "member_not_enough"},
                          {{{"status", -3}}, "do_quick"},         {{{"status", -4}}, "do_quick"},
                          {{{"status", -5}}, "no_dungedon"},      {{{"status", -6}}, "undefined_error"},
                          {report(), ""}};
    for (const Case& c : cases) {
        // The battle report is long, so the trace keeps only the first 20 characters of the reply.
        SCOPED_TRACE(c.reply.dump().substr(0, 20));
        runMainScene();
        DungeonLayer* s = openLeading();
        ASSERT_NE(s, nullptr);
        reply("dungeon", "action", c.reply);
        ASSERT_TRUE(harness->tap("DungeonLayer/start_btn"));
        settle();
        EXPECT_EQ(lastField("dungeon", "action", "members"), "60001,50002");
        EXPECT_EQ(lastField("dungeon", "action", "leader"), "60001");
        EXPECT_EQ(lastField("dungeon", "action", "team_type"), "0");
        EXPECT_EQ(lastField("dungeon", "action", "eliteid"), "1");
        if (c.hint.empty()) {
            EXPECT_TRUE(inBattle());
            EXPECT_EQ(gameData.COMBAT_UPDATA_LAYER.lock().get(), s);
        } else {
            EXPECT_TRUE(hinted(c.hint));
            EXPECT_FALSE(inBattle());
        }
    }
}

TEST_F(DungeonTeam, BackFromTheTeamBattleThePollsDecideAgain) {
    struct Case {
        const char* what;
        json info;
        std::string tries;
    };
    // The report's `info` is keyed by uid. With an entry for 60001 the label shows its number, 2;
    // with only another player's entry it shows the 3 already in the screen's data. The data
    // itself stays at 3 in both cases.
    const Case cases[] = {
        {"the player's entry", {{"60001", {{"number", 2}}}}, "2"},
        {"no entry for the player", {{"60002", {{"number", 1}}}}, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        DungeonLayer* s = openLeading();
        ASSERT_NE(s, nullptr);
        json r = report();
        r["info"] = c.info;
        reply("dungeon", "action", r);
        ASSERT_TRUE(harness->tap("DungeonLayer/start_btn"));
        settle();
        ASSERT_TRUE(inBattle());
        // Cleared here so that only the polls sent after the return are counted.
        server->clearRequests();
        // As the team result screen leaves: back to the main scene, then the refresh.
        engine::Director::instance().popToRootScene();
        s->updataLayer(jsonNull());
        settle();
        EXPECT_EQ(label("DungeonLayer/times_lbl"), StringTable::fill(STRING.text("today_last_times"), {c.tries}));
        EXPECT_EQ(jsonStr(*s->data, "number"), "3");
        EXPECT_EQ(s->find_leader(), json());
        const auto polls = server->requestsFor("dungeon", "get_teams");
        ASSERT_EQ(polls.size(), 2u);  // the refresh's and the enter handler's
        // The leader is forgotten on return, so neither poll names one and the replies decide
        // afresh which panel is shown.
        for (const auto& p : polls) EXPECT_EQ(field(p, "leader"), "<absent>");
        EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::MoreHeroComabt});
    }
}

// Kicking and leaving send the same out_team request but read its status differently. On -4 a kick
// closes the screen with a hint, while leaving stays on the team panel and says nothing; on -3
// both go to the list.
TEST_F(DungeonTeam, KicksAndLeavesByTheirOwnTables) {
    struct Case {
        const char* what;
        const char* button;  // head_btn_2 kicks seat 2; leave_btn leaves
        json reply;
        Panel panel;
        bool removed;
        std::string hint;
    };
    json after = ownTeam(true);
    after["site2"] = json::object();
    const Case cases[] = {
        {"kicked", "head_btn_2", {{"status", 1}, {"team", after}}, Panel::MyTeam, false, ""},
        {"kick -1", "head_btn_2", {{"status", -1}}, Panel::MyTeam, false, "canshu_lost"},
        {"kick -2", "head_btn_2", {{"status", -2}}, Panel::MyTeam, false, "kick_fail"},
        {"kick -3", "head_btn_2", {{"status", -3}}, Panel::Teams, false, ""},
        {"kick -4", "head_btn_2", {{"status", -4}}, Panel::MyTeam, true, "team_not_exist"},
        {"kick other", "head_btn_2", {{"status", -9}}, Panel::MyTeam, false, "undefined_error"},
        {"leave -1", "leave_btn", {{"status", -1}}, Panel::MyTeam, false, "canshu_lost"},
        {"leave -3", "leave_btn", {{"status", -3}}, Panel::Teams, false, ""},
        {"leave -4", "leave_btn", {{"status", -4}}, Panel::MyTeam, false, ""},
        {"leave other", "leave_btn", {{"status", 7}}, Panel::MyTeam, false, "undefined_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        server->clearRequests();
        DungeonLayer* s = openLeading();
        ASSERT_NE(s, nullptr);
        reply("dungeon", "out_team", c.reply);
        ASSERT_TRUE(harness->tap(std::string("DungeonLayer/") + c.button));
        settle();
        harness->run(0.3f);
        ASSERT_EQ(sent("out_team"), 1u);
        // Leaving is sent as a kick of oneself: kickid is the player's own 60001, against 50002
        // for the member in seat 2.
        EXPECT_EQ(lastField("dungeon", "out_team", "kickid"), c.button == std::string("leave_btn") ? "60001" : "50002");
        EXPECT_EQ(lastField("dungeon", "out_team", "leader"), "60001");
        EXPECT_EQ(screen() == nullptr, c.removed);
        // After a removal `s` may point to a destroyed layer, so it is read only when the screen
        // is still there.
        if (!c.removed) EXPECT_EQ(s->panel(), c.panel);
        if (!c.hint.empty()) EXPECT_TRUE(hinted(c.hint));
        // An empty hint in the table means that no hint at all may appear, not merely that none is
        // checked.
        if (c.hint.empty()) EXPECT_TRUE(hintTexts().empty()) << testing::PrintToString(hintTexts());
        if (std::string(c.what) == "kicked") EXPECT_TRUE(shown("DungeonLayer/wait_2"));
    }
    // The leader's own badge kicks nobody.
    runMainScene();
    server->clearRequests();
    ASSERT_NE(openLeading(), nullptr);
    // The result of the tap is ignored on purpose: whether or not the badge takes it, no request
    // may go out.
    harness->tap("DungeonLayer/head_btn_1");
    settle();
    EXPECT_EQ(sent("out_team"), 0u);
}

TEST_F(DungeonTeam, ReorderingSwapsWholeSeats) {
    json data = world();
    json team = ownTeam(true);
    team["site2"] = json::object();
    // The listed team has the player leading from seat 1 with seats 2 and 3 empty, and the screen
    // opens on it as the own team. Only the taken seat offers a swap, so the buttons of seats 2
    // and 3 are hidden.
    data["team"].push_back({{"team", team}, {"num", 1}});
    DungeonLayer* s = open(data);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(enabled("DungeonLayer/swap_1"));
    EXPECT_FALSE(shown("DungeonLayer/swap_2a"));
    EXPECT_FALSE(shown("DungeonLayer/swap_3"));
    ASSERT_TRUE(harness->tap("DungeonLayer/swap_1"));
    settle();
    // All three seats are sent, the empty ones as "". The player has moved from seat 1 to seat 2,
    // and after the accepted reply seat 1 shows its waiting mark.
    EXPECT_EQ(lastField("dungeon", "update_site", "site1"), "");
    EXPECT_EQ(lastField("dungeon", "update_site", "site2"), "60001");
    EXPECT_EQ(lastField("dungeon", "update_site", "site3"), "");
    EXPECT_EQ(lastField("dungeon", "update_site", "leader"), "60001");
    EXPECT_EQ(label("DungeonLayer/name_2"), "青龙阿九");
    EXPECT_TRUE(shown("DungeonLayer/wait_1"));

    // Refused: the swap stays in the team record, the seats are not redrawn.
    reply("dungeon", "update_site", json{{"status", 0}});
    // This button trades seat 2 back with seat 1. The record is swapped before the answer arrives,
    // so after the refusal it has the player in seat 1 while the label still shows seat 2.
    ASSERT_TRUE(harness->tap("DungeonLayer/swap_2b"));
    settle();
    EXPECT_TRUE(hinted("undefined_error"));
    EXPECT_EQ(jsonStr(jsonGet(jsonGet(*s->data, "myteam"), "site1"), "nickname"), "青龙阿九");
    EXPECT_EQ(label("DungeonLayer/name_2"), "青龙阿九");
}

// Opening as a member goes through the link, which sends a join naming the leader 50002 and then
// shows that team with its stage selected.
TEST_F(DungeonTeam, TheInvitationLinkOpensTheOwnTeam) {
    DungeonLayer* s = openAsMember();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->panel(), Panel::MyTeam);
    EXPECT_EQ(s->select_id, json(1));
    EXPECT_EQ(jsonToInt(s->find_leader()), 50002);
    EXPECT_EQ(label("DungeonLayer/name_1"), "白虎小七");
    EXPECT_EQ(lastField("dungeon", "join", "leader"), "50002");
}

TEST_F(DungeonTeam, APollAnsweredAfterTheCloseChangesNothing) {
    auto g = gate();
    DungeonLayer* s = openAsMember();
    ASSERT_NE(s, nullptr);
    g->hold = true;
    harness->run(3.05f);
    ASSERT_EQ(g->held.size(), 1u);
    // Closing the screen while in a team first sends out_team, and the screen goes once that is
    // answered.
    reply("dungeon", "out_team", json{{"status", 1}});
    ASSERT_TRUE(harness->tap("DungeonLayer/close_btn"));
    settle();
    harness->run(0.5f);
    ASSERT_EQ(sent("out_team"), 1u);
    ASSERT_EQ(screen(), nullptr);
    // The late reply carries a report for the player's own seat, which would start the battle on a
    // live screen. Here the layer is gone, so the answer must be dropped without touching it.
    g->release(poll({{"my_team", ownTeam(false)}, {"report", {{"site2", {{"report", report()}}}}}}).dump());
    settle();
    EXPECT_FALSE(inBattle());
}

}  // namespace
