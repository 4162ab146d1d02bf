// The web entry with host reports: what each host field switches, which battle plays, the tap
// hand over the end of a battle, the share to the host's address, and text that does not decode.
#include "TeamBattleFixture.h"

#include "combat/GuideDialog.h"
#include "common/FixtureReplies.h"
#include "common/ScenarioServer.h"
#include "common/TestServices.h"
#include "commonData/CombatInfo.h"
#include "commonData/FirstCombatInfo.h"
#include "engine/ui/Text.h"
#include "net/HttpManager.h"
#include "web/WebEntry.h"

// Tests that hand reports to web::JsEnter as text and then read three places: the running scene,
// gameData, and the calls recorded in js. A step of zero seconds follows each report so the scene
// it starts is the running one before anything is checked. Battles are then driven through the
// base fixture's harness, by waiting for trace events or tapping, and the host's answer is read as
// the list of callJS arguments, where {1} means a single call with 1.
class WebEntryTest : public TeamBattleTest, protected TestServices {
protected:
    void SetUp() override {
        TeamBattleTest::SetUp();
        // The switch to the narrow points outlives a report, so CombatInfo is reloaded here and
        // again in TearDown. Without both, a test that entered a narrow report would move the
        // battle points of whichever test runs next.
        reloadCombatInfo();
        APP_DATA.IS_H5 = true;
        // The web build has no player record.
        gameData.HERO_INFO = nullptr;
        root = engine::Scene::create();
        root->setName("host_page");
        harness->runScene(root);
    }
    void TearDown() override {
        stopServer();
        reloadCombatInfo();
        TeamBattleTest::TearDown();
    }
    void enter(const json& report) { enterText(report.dump()); }
    void enterText(const std::string& text) {
        // JsEnter takes raw text rather than parsed JSON, which lets the decoding test pass broken
        // input through the same path as real reports.
        web::JsEnter(text);
        harness->step(0);
    }
    // Null when the running scene is not a CombatScene, for instance while host_page is still up,
    // so tests assert the result before they use it.
    RoleLayer* fighters() const {
        auto* scene = engine::nodeAs<CombatScene>(running());
        return scene ? scene->roleLayer() : nullptr;
    }
    // Looks through the direct children of the running scene by name, so it finds the hand only
    // when it hangs on the scene itself. It needs a running scene.
    engine::Node* hand() const {
        for (const auto& c : running()->getChildren())
            if (c->getName() == "GuideDialog") return c.get();
        return nullptr;
    }
};

// The order of the reports matters: the change to the narrow points is one-way, so both normal
// cases must come before the narrow report.
TEST_F(WebEntryTest, ANarrowScreenKeepsTheNarrowPointsForTheRestOfTheRun) {
    const engine::Vec2 normal = CombatInfo().battlePoint(1);
    const engine::Vec2 narrow = CombatInfo().narrow_hero_cp[0];
    // If the two points were equal, every comparison below would hold whatever the entry did.
    ASSERT_NE(normal, narrow);
    json plain = battleFixture("host_narrow_no_result.json");
    plain.erase("screenScale");
    enter(plain);
    EXPECT_EQ(CombatInfo().battlePoint(1), normal) << "no screenScale: the normal points";
    plain["screenScale"] = 1.4;
    enter(plain);
    EXPECT_EQ(CombatInfo().battlePoint(1), normal);

    enter(battleFixture("host_narrow_no_result.json"));
    EXPECT_EQ(CombatInfo().battlePoint(1), narrow);
    ASSERT_TRUE(fighters() && fighters()->fighter(1));
    EXPECT_EQ(fighters()->fighter(1)->getPosition(), narrow);
    // This report still carries screenScale 1.4, which gave the normal point a few lines up. Now
    // it leaves the narrow one in place.
    enter(plain);
    EXPECT_EQ(CombatInfo().battlePoint(1), narrow) << "a later report of the run keeps them";
}

TEST_F(WebEntryTest, SoundShakeAndSpeedFollowTheHostFields) {
    struct Case {
        json fields;
        bool sound, shake, speed;
    };
    // atkMusic drives both sound flags. The shake follows effect inside info, not at the top
    // level: the first case has a top-level effect of 1 and expects no shake. speedUp counts as
    // the number 1 but not as the string "1", and an absent field reads as off.
    const Case cases[] = {
        {{{"atkMusic", 1}, {"speedUp", 1}, {"effect", 1}}, true, false, true},
        {{{"atkMusic", 0}, {"info", {{"effect", 1}}}}, false, true, false},
        {{{"speedUp", "1"}}, false, false, false},
        {json::object(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        // Each flag starts as the opposite of what is expected, so a report that left it untouched
        // would fail.
        gameData.bSOUND_EFF = gameData.bBACK_MUSIC = !c.sound;
        gameData.bSHAKE = !c.shake;
        json report = battleFixture("two_sides_plain.json");
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
            // The info fields are merged, because assigning the object would drop the rest of the
            // fixture's info. Other keys are set at the top level.
            if (it.key() == "info") report["info"].update(it.value());
            else report[it.key()] = it.value();
        }
        enter(report);
        EXPECT_EQ(gameData.bSOUND_EFF, c.sound);
        EXPECT_EQ(gameData.bBACK_MUSIC, c.sound);
        EXPECT_EQ(gameData.bSHAKE, c.shake);
        ASSERT_TRUE(fighters());
        EXPECT_EQ(harness->find("fast_btn")->isVisible(), c.speed);
    }
}

TEST_F(WebEntryTest, TheTapHandWithoutAResultScreenShowsAndTheHostIsToldAtOnce) {
    enter(battleFixture("host_narrow_no_result.json"));
    ASSERT_TRUE(until("result", "none"));
    harness->step(0);
    // No tap has been made: with no result screen to confirm, the end of the battle alone makes
    // the call.
    EXPECT_EQ(js->calls(), std::vector<int>{1});
    engine::Node* tapHand = hand();
    ASSERT_TRUE(tapHand);
    EXPECT_EQ(tapHand->getLocalZOrder(), GuideDialog::kZ);
}

TEST_F(WebEntryTest, TheTapHandOverAResultPassesOnlyTouchesNearConfirm) {
    enter(battleFixture("host_stage_result.json"));
    ASSERT_TRUE(until("result", "PvEFinishLayer"));
    harness->step(0);
    ASSERT_TRUE(hand());
    // With a result screen up the host waits for confirm, so the list must still be empty here.
    EXPECT_TRUE(js->calls().empty());
    // Replay and share are swallowed; the button under the circle takes its tap.
    harness->tap(engine::Vec2(568, 259));
    harness->tap(engine::Vec2(383, 259));
    harness->step(0);
    EXPECT_FALSE(find("replay"));
    EXPECT_FALSE(find("share"));
    harness->tap(GuideDialog::kTarget);
    harness->step(0);
    EXPECT_EQ(js->calls(), std::vector<int>{1});
    EXPECT_TRUE(find("confirm", "callJS"));
    EXPECT_TRUE(hand()) << "the hand never removes itself";
}

TEST_F(WebEntryTest, TheHandPassesTouchesWithinItsReachOfConfirm) {
    // The cases describe a circle of radius 100 around (754, 259), edge included: 100 to the right
    // passes and 101 does not. (825, 330) lies 71 away on both axes, about 100.4 in a straight
    // line, so it fails although a square of the same reach would let it through.
    const std::pair<engine::Vec2, bool> cases[] = {
        {{754, 259}, true}, {{854, 259}, true}, {{754, 160}, true}, {{825, 330}, false}, {{855, 259}, false},
        {{100, 700}, false}};
    for (const auto& [at, passes] : cases) EXPECT_EQ(GuideDialog::passesThrough(at), passes) << at.x << "," << at.y;
}

TEST_F(WebEntryTest, TheShareOfAResultPostsToTheHostsAddress) {
    ASSERT_TRUE(startServer());
    json report = battleFixture("host_stage_result.json");
    // The hand would swallow a tap on the share button, so the report is stripped of its guide.
    report.erase("guide");
    report["shareUrl"] = server->baseUrl() + "share.php?id=77";
    enter(report);
    ASSERT_TRUE(until("result", "PvEFinishLayer"));
    harness->step(0);
    ASSERT_TRUE(harness->tap("PvEFinishLayer/share_btn"));
    // Gives the request and its reply frames to travel in. The count below then also shows that
    // one tap sends one request.
    for (int i = 0; i < 10; ++i) harness->step(1.0f / 60);
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_NE(server->lastRequest()->path.find("share.php"), std::string::npos);
    EXPECT_TRUE(find("share", "h5"));
    stopServer();
}

TEST_F(WebEntryTest, FirstCombatPlaysTheBuiltInBattlesWithTheirOwnFields) {
    enter(battleFixture("host_first_combat.json"));
    EXPECT_EQ(gameData.COMBAT_INFO, FirstCombatInfo());
    EXPECT_TRUE(jsonBool(*gameData.COMBAT_INFO, "next_combat"));
    EXPECT_TRUE(engine::nodeAs<CombatScene>(running())) << "the built-in battles, not the team battle";
    EXPECT_NE(CombatInfo().battlePoint(1), CombatInfo().narrow_hero_cp[0]) << "the host's screenScale is not read";
    // Each pass taps a story layer if one is up, then lets the battle run on towards its result.
    // The limit of 40 passes makes a stuck battle fail at the assertion below instead of looping
    // for ever.
    for (int i = 0; i < 40 && !find("result"); ++i) {
        if (harness->find("PlotDialogueLayer")) tapStory();
        until("result", "", 100);
    }
    ASSERT_TRUE(find("next-combat")) << joined();
    EXPECT_EQ(find("result")->detail, "PvEFinishLayer");
    harness->step(0);
    EXPECT_FALSE(hand()) << "the host's guide is not consulted";
}

TEST_F(WebEntryTest, AGroupCombatReportPlaysTheTeamBattleForTheReportsUid) {
    enter(battleFixture("host_team.json"));
    ASSERT_TRUE(layer());
    ASSERT_TRUE(harness->tap("skip_btn"));
    harness->step(0);
    // The cast gives null both for a missing widget and for one that is not a Text, so the
    // assertion covers both.
    auto* silver = dynamic_cast<engine::ui::Text*>(harness->find("GCombatFinishLayer/silver_amount"));
    ASSERT_TRUE(silver);
    EXPECT_EQ(silver->getString(), "X800");
    EXPECT_FALSE(harness->find("GCombatFinishLayer/leap_amount")->isVisible());
    ASSERT_TRUE(harness->tap("GCombatFinishLayer/confirm_btn"));
    harness->step(0);
    EXPECT_EQ(js->calls(), std::vector<int>{1});
}

TEST_F(WebEntryTest, TextThatDoesNotDecodePlaysNothingAndEndsTheWait) {
    enter(battleFixture("two_sides_plain.json"));
    engine::Scene* playing = running();
    const SharedJson stored = gameData.COMBAT_INFO;
    // Besides the empty, plain and cut-off texts, the list has an array and a string. Those two
    // are valid JSON, but a report has to be an object.
    for (const char* text : {"", "not json", "[1, 2]", "\"text\"", "{\"a\": "}) {
        SCOPED_TRACE(text);
        // A fresh recorder for each text keeps the expected list at a single call instead of a
        // growing one.
        js = std::make_shared<engine::RecordingJsManager>();
        engine::setJsManager(js);
        enterText(text);
        EXPECT_EQ(js->calls(), std::vector<int>{1});
        EXPECT_EQ(running(), playing);
        // Compares pointers: the stored report must be the same object, not an equal replacement.
        EXPECT_EQ(gameData.COMBAT_INFO, stored);
    }
}

TEST_F(WebEntryTest, TheFirstReportStartsTheEngineWhenNoSceneRuns) {
    // SetUp left host_page running, so the director is emptied to make JsEnter start from nothing.
    engine::Director::instance().reset();
    ASSERT_FALSE(running());
    web::JsEnter(battleFixture("two_sides_plain.json").dump());
    harness->step(0);
    EXPECT_TRUE(engine::nodeAs<CombatScene>(running()));
}
