// The team battle played from team reports on the virtual clock, checked from its trace and its
// tree: lanes handing a team over, waiting, beaten attackers, healing, teams without a total,
// empty lanes, skip, the result's rewards, replay and confirm.
#include "TeamBattleFixture.h"

#include "combatFinish/GCombatFinishLayer.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/ui/Text.h"
#include "manager/RouterScreens.h"

namespace {

// Each chained exchange starts on the frame the last one ended: up to one frame late per exchange.
constexpr double kFrame = 1.0 / 60;

// Reads the wording from the string table, so the toast check compares against the same entry and
// not a copied text.
std::string text(const std::string& key) { return STRING.text(key); }

}  // namespace

TEST_F(TeamBattleTest, ATeamThatClearsItsLaneMovesOnWhereTheLaneWaitedForIt) {
    playTeam(battleFixture("team_hand_over.json"));
    ASSERT_TRUE(layer());
    EXPECT_EQ(layer()->type, (std::map<std::string, int>{{"101", 1}, {"102", 1}, {"103", 1}}));
    // One record starts in each lane at the same moment. Exchanges is the length of the record,
    // which may be more than what gets played when a team falls early.
    EXPECT_EQ(details("lane-record"), (std::vector<std::string>{"lane=1 entry=1 uid=101 exchanges=1",
                                                               "lane=2 entry=1 uid=102 exchanges=3",
                                                               "lane=3 entry=1 uid=103 exchanges=4"}));
    // Long enough for the whole battle. An exchange lasts 1.94 seconds; lane 2 needs three (5.82)
    // and the team it hands over needs one more in lane 3, which ends at 7.76.
    run(9);
    // Lane 3's attacker falls in exchange 2 of 4; exchanges 3 and 4 never play.
    EXPECT_TRUE(find("team-gone", "lane=3 side=left uid=103"));
    EXPECT_FALSE(find("exchange", "lane=3 k=3")) << joined();
    // The second exchange ends at 3.88 seconds. The tolerance is a frame per exchange because the
    // small delays add up along the chain.
    EXPECT_NEAR(clockOf("team-gone", "lane=3 side=left"), 2 * 1.94, 2 * kFrame);
    // Lane 3 then waits for team 102, still fighting in lane 2, and plays as soon as it clears.
    EXPECT_EQ(details("lane-wait"), std::vector<std::string>{"lane=3 entry=2 uid=102"});
    EXPECT_NEAR(clockOf("lane-clear", "lane=2 uid=102"), 3 * 1.94, 3 * kFrame);
    auto second = find("lane-record", "lane=3 entry=2 uid=102");
    ASSERT_TRUE(second) << joined();
    // An exact comparison of the clocks: the waiting lane must start in the very frame in which
    // the other one clears, not in the next.
    EXPECT_EQ(second->clock, find("lane-clear", "lane=2")->clock) << "at once";
    // Lane 2 is missing here because it ends by handing its team on, which is traced as
    // lane-clear; lanes 1 and 3 have nothing left to wait for.
    EXPECT_EQ(details("lane-over"), (std::vector<std::string>{"lane=1", "lane=3"}));
    // The map holds a state by attacker uid. All three start at 1; 101 ends at 10 after clearing
    // lane 1, 102 at 30 after its last win in lane 3, and the beaten 103 at 0.
    EXPECT_EQ(layer()->type, (std::map<std::string, int>{{"101", 10}, {"102", 30}, {"103", 0}}));
    // Team 102 left lane 2 and stands in lane 3 with the HP of its last hit.
    EXPECT_EQ(layer()->team(2), nullptr);
    GroupSprite* moved = layer()->team(3);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->info.uid, "102");
    EXPECT_EQ(moved->shownHp(), 570);
    // A full bar has scale 6.6, so 570 of 900 HP gives 4.18. The moved team keeps its own total
    // and doesn't take over that of the team it replaces.
    EXPECT_NEAR(moved->barScale(), 6.6 * 570 / 900, 1e-4);
    EXPECT_EQ(moved->getPosition(), engine::Vec2(200, 150));
    EXPECT_EQ(layer()->team(6), nullptr) << "the last defender's HP is gone";
    // Lane 1's team stays where its record left it.
    ASSERT_TRUE(layer()->team(1));
    EXPECT_EQ(layer()->team(1)->shownHp(), 950);
    EXPECT_EQ(layer()->team(1)->getRoleNumber(), 2);
    // Four exchange lengths, 7.76 seconds: three in lane 2 and then one in lane 3. The result
    // waits for the slowest chain, not for a fixed time.
    EXPECT_NEAR(clockOf("result", "GCombatFinishLayer"), 4 * 1.94, 4 * kFrame);
    EXPECT_TRUE(harness->find("GCombatFinishLayer"));
    EXPECT_FALSE(harness->find("skip_btn"));
}

TEST_F(TeamBattleTest, ExchangesMoveTheTeamsAndTheirHitsLandAfterTheClash) {
    gameData.PLAY_TIME = 2;  // exchange times do not follow the speed
    playTeam(battleFixture("team_hand_over.json"));
    run(0.5);
    ASSERT_TRUE(layer()->team(1) && layer()->team(4));
    // Both teams have walked 268 points towards each other, from 200 to 468 and from 936 to 668,
    // and meet 200 points apart.
    EXPECT_EQ(layer()->team(1)->getPosition(), engine::Vec2(468, 550));
    EXPECT_EQ(layer()->team(4)->getPosition(), engine::Vec2(668, 550));
    // The three lanes fight at the same time, so one clash effect per lane is on screen at this
    // moment.
    int clashes = 0;
    for (const auto& c : layer()->getChildren())
        if (c->getName() == "clash") {
            ++clashes;
            EXPECT_EQ(c->getLocalZOrder(), GCombatLayer::kFrontZ);
        }
    EXPECT_EQ(clashes, 3);
    EXPECT_FALSE(find("hit"));
    // Brings the clock to 1.95, just past the end of the first exchange. At a doubled speed the
    // hit would have come near 0.97 and failed the next check.
    run(1.45);
    EXPECT_NEAR(clockOf("hit", "lane=1 side=left"), 1.94, 2 * kFrame);
    // The hit lands when the teams are back at their starting places, so the damage number rises
    // from the defender's home position.
    EXPECT_EQ(layer()->team(1)->getPosition(), engine::Vec2(200, 550));
    EXPECT_EQ(layer()->team(4)->getPosition(), engine::Vec2(936, 550));
    EXPECT_TRUE(harness->find("damage_number", layer()->team(4)));
}

TEST_F(TeamBattleTest, HealingTeamsWithoutATotalAndAnEmptyLane) {
    // Lane 3 must be reported over during the start itself; no time has run when the next line
    // reads the trace.
    playTeam(battleFixture("team_heal_no_total.json"));
    // Lane 3 has no record at all: over at once, its teams stay standing.
    EXPECT_EQ(details("lane-over"), std::vector<std::string>{"lane=3"});
    ASSERT_TRUE(layer()->team(3) && layer()->team(6));
    GroupSprite* healed = layer()->team(1);
    GroupSprite* noTotal = layer()->team(2);
    ASSERT_TRUE(healed && noTotal);
    // 500 of 1000 HP gives half of 6.6. The heal of 300 then makes it 800, and the bar 6.6 * 0.8 =
    // 5.28.
    EXPECT_NEAR(healed->barScale(), 3.3, 1e-4);
    // Without a total there is no share to work out, so the bar is shown full instead of being
    // divided by zero.
    EXPECT_EQ(noTotal->barScale(), 6.6f);
    // Passes 1.94 seconds, so the first exchange has landed and the second is under way.
    run(2);
    // hit_left -300 heals; hit 0 changes nothing.
    EXPECT_EQ(healed->shownHp(), 800);
    EXPECT_NEAR(healed->barScale(), 5.28, 1e-4);
    EXPECT_TRUE(harness->find("heal_number", healed));
    EXPECT_EQ(layer()->team(4)->shownHp(), 600);
    // A hit of 0 is not traced either, so the missing entry shows that the side was skipped, not
    // that it took a hit of nothing.
    EXPECT_FALSE(find("hit", "lane=1 side=right"));
    EXPECT_EQ(noTotal->barScale(), 6.6f) << "healing leaves a bar without a total full";
    // The clock reaches 4 seconds, past the second exchange at 3.88.
    run(2);
    // Slots without a figure change nothing; a slot outside 1 to 9 names none.
    EXPECT_EQ(healed->getRoleNumber(), 2);
    EXPECT_EQ(layer()->team(4)->getRoleNumber(), 1);
    // Figures are children tagged by their slot, so the one in slot 1 has fallen while two others
    // still count.
    EXPECT_FALSE(healed->getChildByTag(1));
    EXPECT_TRUE(find("team-gone", "lane=2 side=right uid=202")) << "damage removes a team without a total";
    // The clock reaches 8 seconds, past the fourth exchange at 7.76. Lane 2 has to play to its end
    // although its defender is long gone; stopping at the missing team would hold back the result.
    run(4);
    // The next exchange names the gone defender: nothing for it, and the chain goes on.
    EXPECT_TRUE(find("exchange", "lane=2 k=4")) << joined();
    EXPECT_TRUE(find("team-gone", "lane=2 side=left uid=102"));
    EXPECT_EQ(layer()->type["102"], 0);
    EXPECT_TRUE(harness->find("GCombatFinishLayer"));
    // The lane that was over from the start keeps both its teams to the end, even after the result
    // has opened.
    EXPECT_TRUE(layer()->team(3) && layer()->team(6));
}

TEST_F(TeamBattleTest, SkipMidExchangeShowsTheResultAtOnceAndFreezesTheTeams) {
    playTeam(battleFixture("team_hand_over.json"));
    // One second is about halfway through the first exchange of 1.94, so the teams are away from
    // their places and no hit has landed yet.
    run(1.0);
    GroupSprite* attacker = layer()->team(2);
    ASSERT_TRUE(attacker);
    const engine::Vec2 at = attacker->getPosition();
    ASSERT_TRUE(harness->tap("skip_btn"));
    // A step of no length lets the tap take effect without moving the clock, so the result must
    // open in that same moment.
    harness->step(0);
    EXPECT_TRUE(find("skip"));
    EXPECT_TRUE(harness->find("GCombatFinishLayer"));
    EXPECT_FALSE(harness->find("skip_btn"));
    // Indexed by lane number, so entry 0 is unused and stays 0. The skip marks the three lanes
    // over at once.
    EXPECT_EQ(layer()->over, (std::array<int, 4>{0, 1, 1, 1}));
    // Six seconds cover three full exchanges, so any timer left running would show up as a moved
    // team, a hit or a second result.
    run(6);
    EXPECT_EQ(attacker->getPosition(), at) << "the teams freeze where they are";
    EXPECT_FALSE(find("hit")) << "no exchange lands after the skip";
    EXPECT_EQ(details("result").size(), 1u);
}

TEST_F(TeamBattleTest, ATeamReportThatIsNotOneStillEndsOnTheResult) {
    // A long log of records without exchanges, one after another in one lane.
    json team = {{"uid", 101}, {"blood", 10}, {"allblood", 10}, {"matrix", {{"1", 1}}}};
    json longLog = json::array();
    // A record with an empty process ends as soon as it starts, so the lane has to get through
    // 5000 of them in a row without waiting for a frame. Starting each one from inside the last
    // would nest thousands of calls.
    for (int i = 0; i < 5000; ++i) longLog.push_back({{"1", {{"left", team}, {"process", json::object()}}}});
    json endless = {{"battle", {{"battle_ready", {{"1", {{"left", team}}}}}, {"battle_log", longLog}}}};
    // The first three reports break at different depths: no object at all, a string in place of
    // the battle, and a log whose entries are not records.
    for (const json& report : {json(nullptr), json{{"battle", "x"}}, json{{"battle", {{"battle_log", {1, "a"}}}}},
                               endless}) {
        // Names the failing report. The text is cut to 80 characters because the long log would
        // otherwise flood the output.
        SCOPED_TRACE(report.dump().substr(0, 80));
        // The trace is shared by the rounds, so the lane-over entries of the last report would be
        // counted again without this.
        lines.clear();
        playTeam(report);
        // Checked without running any time: with nothing to play, the three lanes are over as soon
        // as the scene has started.
        EXPECT_EQ(details("lane-over").size(), 3u);
        EXPECT_TRUE(harness->find("GCombatFinishLayer")) << "a result, on the scene it was due on";
    }
}

// --- the result ---

struct RewardCase {
    const char* name;
    json info;
    bool h5;
    std::string silver, leap;  // "" : not shown
    // True for any outcome that shows no rewards, which covers a draw and win code 3 as well as a
    // defeat.
    bool lost;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
class TeamReward : public TeamBattleTest, public ::testing::WithParamInterface<RewardCase> {};

// Win codes and amounts are accepted as numbers or as strings. In these rows the leap amount is
// the quality and appears with itemtype 3 alone: quality "2" gives "X2", but itemtype 1 with
// quality 5 shows nothing. A win without a record for the player still shows silver, as "X0".
const RewardCase kRewardCases[] = {
    {"WonWithLeapCards", {{"win", 1}, {"60001", {{"silver", 1200}, {"itemtype", 3}, {"quality", "2"}}}}, false,
     "X1200", "X2", false},
    {"WonSilverOnly", {{"win", "1"}, {"60001", {{"silver", "800"}, {"itemtype", 1}, {"quality", 5}}}}, false, "X800",
     "", false},
    {"WonWithoutARecord", {{"win", 1}, {"60002", {{"silver", 5}}}}, false, "X0", "", false},
    {"WonByTheReportsUidOnTheWeb", {{"win", 1}, {"70007", {{"silver", 9}, {"itemtype", 3}, {"quality", 1}}}}, true,
     "X9", "X1", false},
    {"ThreeStarsShowNoRewards", {{"win", 3}, {"60001", {{"silver", 1200}}}}, false, "", "", true},
    {"Drawn", {{"win", 0}, {"60001", {{"silver", 1200}}}}, false, "", "", true},
    {"Lost", {{"win", -1}}, false, "", "", true},
};

TEST_P(TeamReward, ByUidAndWinCode) {
    const RewardCase& c = GetParam();
    // Set before the battle is played, as it decides which uid picks the reward record: the
    // player's own in the app, the report's on the web.
    APP_DATA.IS_H5 = c.h5;
    json report = battleFixture("team_hand_over.json");
    report["info"] = c.info;
    // Present in each row, so the app rows also show that the report's uid is ignored there.
    report["uid"] = 70007;
    playTeam(report);
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    engine::Node* screen = harness->find("GCombatFinishLayer");
    ASSERT_TRUE(screen);
    // A widget that is missing and one that is hidden both count as not shown, so a row doesn't
    // depend on how the screen leaves it out.
    auto shown = [&](const char* name) {
        engine::Node* n = engine::ui::findWidget(screen, name);
        return n && n->isVisible();
    };
    // Gives "" for a hidden text, matching the table's mark for "not shown", so a value left in an
    // invisible widget doesn't count.
    auto value = [&](const char* name) {
        auto* t = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(screen, name));
        return t && t->isVisible() ? t->getString() : std::string();
    };
    EXPECT_EQ(value("silver_amount"), c.silver);
    EXPECT_EQ(shown("silver_text"), !c.silver.empty());
    EXPECT_EQ(shown("silver_icon"), !c.silver.empty());
    EXPECT_EQ(value("leap_amount"), c.leap);
    EXPECT_EQ(shown("leap_icon"), !c.leap.empty());
    EXPECT_EQ(shown("lost_text"), c.lost);
    EXPECT_TRUE(shown("share_btn"));
}

INSTANTIATE_TEST_SUITE_P(Team, TeamReward, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The dungeon screen as the result sees it: counts its refreshes.
class DungeonStandIn : public engine::Layer, public RefreshableScreen {
public:
    // Ignores what it is given and just counts, so the tests can tell one refresh from none or
    // two.
    void updataLayer(const json&) override { ++calls; }
    int calls = 0;
};

}  // namespace

TEST_F(TeamBattleTest, ShareShowsItsToastAndSendsNothing) {
    playTeam(battleFixture("team_hand_over.json"));
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    ASSERT_TRUE(harness->tap("GCombatFinishLayer/share_btn"));
    harness->step(0);
    bool toast = false;
    // The toast is looked for directly under the running scene, not under the result screen whose
    // button was tapped.
    for (const auto& c : running()->getChildren())
        if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label && h->label->getString() == text("ID_32")) {
            toast = true;
            EXPECT_EQ(c->getLocalZOrder(), 60);
        }
    EXPECT_TRUE(toast);
    // The single trace entry shows that the tap led to the toast and to nothing else that is
    // traced as a share.
    EXPECT_EQ(details("share"), std::vector<std::string>{"toast"});
}

TEST_F(TeamBattleTest, ReplayPlaysTheSameReportFromItsOpeningLineUp) {
    playTeam(battleFixture("team_hand_over.json"));
    // Plays to the end first, so the replay starts from a battle in which one team has moved and
    // others are gone.
    run(9);
    ASSERT_TRUE(harness->tap("GCombatFinishLayer/replay_btn"));
    harness->step(0);
    harness->step(0);
    EXPECT_FALSE(gameData.COMBAT_CLEAN);
    ASSERT_TRUE(layer());
    // The root and one battle. A pushed replay would make three, and confirm would have more than
    // one battle to leave.
    EXPECT_EQ(engine::Director::instance().sceneCount(), 2u) << "replaced, not pushed";
    EXPECT_EQ(details("group-scene").size(), 2u);
    EXPECT_FALSE(harness->find("GCombatFinishLayer"));
    ASSERT_TRUE(layer()->team(2));
    // Team 102 had finished in lane 3 and is back in lane 2, and the beaten 203 stands again. The
    // 300 HP in place 3 belongs to team 103, which had fallen, so nothing carries over from the
    // first run.
    EXPECT_EQ(layer()->team(2)->info.uid, "102");
    EXPECT_EQ(layer()->team(6)->info.uid, "203");
    EXPECT_EQ(layer()->team(3)->shownHp(), 300);
}

TEST_F(TeamBattleTest, ConfirmReturnsToTheRootAndRefreshesTheDungeonOnce) {
    auto dungeon = std::make_shared<DungeonStandIn>();
    playTeam(battleFixture("team_hand_over.json"));
    root->addChild(dungeon, 10);
    gameData.COMBAT_UPDATA_LAYER = dungeon;
    // Lowered first, so that the true expected below can come only from the confirm.
    gameData.COMBAT_CLEAN = false;
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    ASSERT_TRUE(harness->tap("GCombatFinishLayer/confirm_btn"));
    harness->step(0);
    harness->step(0);
    EXPECT_TRUE(gameData.COMBAT_CLEAN);
    EXPECT_EQ(running(), root.get());
    EXPECT_EQ(router->opened, std::vector<std::string>{"hero_info"});
    EXPECT_EQ(dungeon->calls, 1);
    // The hook is a weak pointer. The dungeon is still held by this test and by the root, so it
    // can have expired only by being reset, which keeps the screen from being refreshed a second
    // time.
    EXPECT_TRUE(gameData.COMBAT_UPDATA_LAYER.expired()) << "the main scene's own hook finds nothing";

    // Without a screen held there, confirm still leaves and refreshes the record.
    router->opened.clear();
    playTeam(battleFixture("team_hand_over.json"));
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    ASSERT_TRUE(harness->tap("GCombatFinishLayer/confirm_btn"));
    harness->step(0);
    EXPECT_EQ(running(), root.get());
    EXPECT_EQ(router->opened, std::vector<std::string>{"hero_info"});
    EXPECT_EQ(dungeon->calls, 1);
}

TEST_F(TeamBattleTest, OnTheWebConfirmOnlyTellsTheHost) {
    APP_DATA.IS_H5 = true;
    playTeam(battleFixture("team_hand_over.json"));
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    ASSERT_TRUE(harness->tap("GCombatFinishLayer/confirm_btn"));
    harness->step(0);
    // One call with code 1 is the whole effect on the web: no scene is left and no screen is
    // refreshed, because the page around the game decides what comes next.
    EXPECT_EQ(js->calls(), std::vector<int>{1});
    EXPECT_TRUE(router->opened.empty());
    EXPECT_NE(running(), root.get());
}
