// The beaten-box dialogs: a hit, the top-up score claim and the ranking, each against the event
// screen they report to.
#include "tree/EventFixture.h"

#include "ui/beat/BeatLayer.h"
#include "ui/beat/BeatRules.h"
#include "ui/beat/BeatSelectLayer.h"
#include "ui/beat/GiveScoreLayer.h"
#include "ui/beat/ScoreRankLayer.h"

namespace {

// The dialogs open over a live event screen, and the tests check both sides: what the dialog shows
// and what the screen has stored and drawn. The sample event starts at score 130 with the third
// reward closed.
class BeatDialogs : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // The events are recorded before the screen opens, so nothing it fires is missed.
        recordEvents({"updataPower", "updataSilver", "updataGold"});
        screen = openWith<BeatLayer>("beaten", fixture("beatenbox/index.json"));
    }
    // Opens the hammer dialog by tapping a box on the screen, then lets 0.4 seconds pass before
    // its buttons are used.
    void openHammers(int box = 4) {
        harness->tap(centre("BeatLayer/prop" + std::to_string(box)));
        harness->run(0.4f, 1.0f / 30);
    }
    // Counts from 1, so 0 would wrap round to a huge index. It reads through screen and can't be
    // used once that is reset.
    const json& entry(size_t i) const { return jsonList(screen->data(), "reward")[i - 1].get(); }
    std::shared_ptr<BeatLayer> screen;
};

// The second hammer is used so that the sent id, 2, can't be mistaken for a default of 1.
TEST_F(BeatDialogs, HammersShowTheirPricesAndAHitSendsTheHammersId) {
    openHammers();
    EXPECT_EQ(labelText("BeatSelectLayer/btn1/diamond"), "x20");
    EXPECT_EQ(labelText("BeatSelectLayer/btn2/diamond"), "x50");
    server->setReply("beatenbox", "beaten", fixtures::read("world/beatenbox/beaten.json"));
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn2"));
    settle();
    EXPECT_EQ(lastField("beatenbox", "beaten", "id"), "2");
    EXPECT_NE(node("BeatLayer/beat_anim"), nullptr);
    EXPECT_EQ(labelText("BeatLayer/score"), "210");
    // The new score of 210 opens the third reward but not the fourth.
    EXPECT_EQ(jsonInt(entry(3), "open"), 1);
    EXPECT_EQ(jsonInt(entry(4), "open"), 0);
    EXPECT_NE(node("hit_toast/hit_icon")->describe().find("exploit.png"), std::string::npos) << "8 is exploit for a prize";
    EXPECT_EQ(sceneZ("hit_toast"), 30);
    EXPECT_EQ(fired["updataGold"].size(), 1u);
    EXPECT_NE(node("BeatSelectLayer"), nullptr) << "it stays open";
}

// A reward opened at 210 must stay open when a later reply reports 150, while the score label does
// follow the latest reply down.
TEST_F(BeatDialogs, TwoHitsInARowNeverCloseAReachedThreshold) {
    openHammers();
    // The replies are queued because both hits make the same request but need different answers,
    // 210 first and then 150.
    server->queueReply("beatenbox", "beaten", fixtures::read("world/beatenbox/beaten.json"));
    json second = json::parse(fixtures::read("world/beatenbox/beaten.json"));
    second["number"] = 150;  // a stale, lower score
    server->queueReply("beatenbox", "beaten", second.dump());
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn1"));
    settle();
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn1"));
    settle();
    EXPECT_EQ(jsonInt(entry(3), "open"), 1);
    EXPECT_EQ(labelText("BeatLayer/score"), "150");
}

struct HitRefusal {
    int status;
    const char* text;
};

// Runs the same checks once for each status, on a new fixture each time.
class BeatHitRefused : public BeatDialogs, public ::testing::WithParamInterface<HitRefusal> {};

TEST_P(BeatHitRefused, ChangesNothing) {
    openHammers();
    server->setReply("beatenbox", "beaten", json{{"status", GetParam().status}}.dump());
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn1"));
    settle();
    EXPECT_NE(hints().find(STRING.text(GetParam().text)), std::string::npos) << hints();
    // The values from opening: 130 points, the third reward closed, no total fired and no hit
    // animation. The dialog stays open.
    EXPECT_EQ(labelText("BeatLayer/score"), "130");
    EXPECT_EQ(jsonInt(entry(3), "open"), 0);
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_EQ(node("BeatLayer/beat_anim"), nullptr);
    EXPECT_NE(node("BeatSelectLayer"), nullptr);
}

// The status is negated for the test's name because googletest allows no minus sign there: -3
// becomes Status3. Each status may therefore appear only once.
INSTANTIATE_TEST_SUITE_P(Statuses, BeatHitRefused,
                         ::testing::Values(HitRefusal{-1, "activity_closed"}, HitRefusal{-2, "beatenbox_get_item_info_fail"},
                                           HitRefusal{-3, "buy_diamond"}, HitRefusal{-4, "get_reward_info_fail"},
                                           HitRefusal{-5, "warena_reduce_gold_error"}, HitRefusal{-7, "undefined_error"}),
                         [](const auto& i) { return "Status" + std::to_string(-i.param.status); });

// The second tap is the real check: it reaches the server only if the unreadable reply released
// the hammers.
TEST_F(BeatDialogs, AnUnreadableHitFreesTheHammers) {
    openHammers();
    answer("beatenbox", "beaten", "", standin::Fault::NotJson);
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn1"));
    settle();
    EXPECT_EQ(labelText("BeatLayer/score"), "130");
    heal("beatenbox", "beaten", fixtures::read("world/beatenbox/beaten.json"));
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn1"));
    settle();
    EXPECT_EQ(labelText("BeatLayer/score"), "210");
}

// The hammer dialog outlives the event screen here. Its button can still be tapped, but it must
// send no request when there is no screen to report to.
TEST_F(BeatDialogs, AHitAfterTheScreenClosedTellsItNothing) {
    openHammers();
    server->setReply("beatenbox", "beaten", fixtures::read("world/beatenbox/beaten.json"));
    // A weak pointer, since an owning one would keep the screen alive and hide a leak.
    std::weak_ptr<BeatLayer> gone = screen;
    screen->removeFromParent();
    // The fixture owns the screen as well, so removing it from the scene is not enough to destroy
    // it.
    screen.reset();
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("BeatSelectLayer/btn1"));
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(server->requestsFor("beatenbox", "beaten").size(), 0u) << "no hit without the event screen";
}

// The claim's reply sets the score to 360 in the dialog and on the event screen. That opens the
// third reward and leaves the fourth closed.
TEST_F(BeatDialogs, TheTopUpScoreClaimGreysItsButtonAndShowsTheNewScore) {
    server->setReply("beatenbox", "get_pay_chip_info", fixtures::read("world/beatenbox/get_pay_chip_info.json"));
    server->setReply("beatenbox", "get_pay_chip", fixtures::read("world/beatenbox/get_pay_chip.json"));
    ASSERT_TRUE(harness->tap("BeatLayer/rank_btn"));
    settle();
    harness->run(0.5f, 1.0f / 30);
    EXPECT_EQ(sceneZ("GiveScoreLayer"), 11);
    EXPECT_EQ(labelText("GiveScoreLayer/already_pay"), "300");
    EXPECT_EQ(labelText("GiveScoreLayer/get_score"), "150");
    ASSERT_TRUE(live("GiveScoreLayer/get_btn"));
    ASSERT_TRUE(harness->tap("GiveScoreLayer/get_btn"));
    settle();
    EXPECT_EQ(labelText("GiveScoreLayer/get_score"), "360");
    EXPECT_FALSE(live("GiveScoreLayer/get_btn"));
    EXPECT_EQ(labelText("BeatLayer/score"), "360");
    EXPECT_EQ(jsonInt(entry(3), "open"), 1);
    EXPECT_EQ(jsonInt(entry(4), "open"), 0);
}

// With nothing to claim the button is grey from the start. A refused claim leaves it live, so the
// player can try again, and the screen's score stays at 130.
TEST_F(BeatDialogs, TheTopUpScoreClaimIsGreyWithoutScoreAndItsRefusalsShow) {
    // The dialog gets only a weak pointer to the screen, so it doesn't keep it alive.
    auto dialog = GiveScoreLayer::create(json{{"gold", 0}, {"get", 0}, {"isget", "0"}}, std::weak_ptr<BeatHost>(screen));
    add(dialog, 11);
    EXPECT_FALSE(live("GiveScoreLayer/get_btn"));
    // Both dialogs share one node name, so the first has to go before the second is looked up by
    // path.
    dialog->removeFromParent();
    add(GiveScoreLayer::create(json{{"gold", 10}, {"get", 5}, {"isget", "1"}}, std::weak_ptr<BeatHost>(screen)), 11);
    server->setReply("beatenbox", "get_pay_chip", R"({"status":-3})");
    ASSERT_TRUE(harness->tap("GiveScoreLayer/get_btn"));
    settle();
    EXPECT_NE(hints().find(STRING.text("beatenbox_no_unfetch_score")), std::string::npos);
    EXPECT_TRUE(live("GiveScoreLayer/get_btn"));
    EXPECT_EQ(labelText("BeatLayer/score"), "130");
}

// The uid is kept as json so that one type can hold a number, a text or null.
struct Own {
    const char* name;
    json uid;
    bool ranked;
};

class BeatRankOwn : public BeatDialogs, public ::testing::WithParamInterface<Own> {};

TEST_P(BeatRankOwn, TheOwnRewardByUid) {
    // The player record is set before the dialog is created, since the dialog picks out the
    // player's own reward by uid.
    record({{"uid", GetParam().uid}});
    add(ScoreRankLayer::create(fixture("beatenbox/get_rank_list.json")), 11);
    // 60001 is in the list as the third row, with 8 runes, and is found whether the uid is a
    // number or text. An unknown or null uid hides the picture and shows the no-rank text.
    EXPECT_EQ(visible("ScoreRankLayer/pic"), GetParam().ranked);
    EXPECT_EQ(labelText("ScoreRankLayer/num"), GetParam().ranked ? "x8" : STRING.text("no_rank"));
    if (GetParam().ranked) EXPECT_NE(node("ScoreRankLayer/pic")->describe().find("rune2.png"), std::string::npos);
    EXPECT_EQ(labelText("ScoreRankLayer/rank_row_3/place_num"), "3");
    EXPECT_EQ(labelText("ScoreRankLayer/rank_row_3/rune_num"), "x8");
}

INSTANTIATE_TEST_SUITE_P(Players, BeatRankOwn,
                         ::testing::Values(Own{"Ranked", 60001, true}, Own{"RankedAsText", "60001", true},
                                           Own{"NotRanked", 60002, false}, Own{"NoUid", nullptr, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// A claimable reward reads as complete although 100 seconds are left on its countdown. A success
// doesn't grey the button, so a second claim goes out and the server refuses it with -5.
TEST_F(BeatDialogs, AClaimableRankingShowsCompleteAndStaysLiveAfterItsClaim) {
    json reply = fixture("beatenbox/get_rank_list.json");
    reply["isget"] = "1";
    reply["cd"] = 100;
    add(ScoreRankLayer::create(reply), 11);
    // Two seconds in steps of 0.1 would give a running countdown time to overwrite the text.
    harness->run(2.0f, 0.1f);
    EXPECT_EQ(labelText("ScoreRankLayer/Label_99"), STRING.text("complete"));
    server->setReply("beatenbox", "get_rank_reward", fixtures::read("world/beatenbox/get_rank_reward.json"));
    ASSERT_TRUE(harness->tap("ScoreRankLayer/get_btn"));
    settle();
    EXPECT_NE(node("rank_toast/rank_icon")->describe().find("rune2.png"), std::string::npos);
    EXPECT_TRUE(live("ScoreRankLayer/get_btn"));
    server->setReply("beatenbox", "get_rank_reward", R"({"status":-5})");
    ASSERT_TRUE(harness->tap("ScoreRankLayer/get_btn"));
    settle();
    EXPECT_NE(hints().find(STRING.text("had_receive")), std::string::npos);
}

// Reaching zero doesn't make the reward claimable. From 2 the count passes zero and stands at -2
// after four seconds, with the button still grey.
TEST_F(BeatDialogs, AnUnclaimableRankingCountsDownWithoutEverEnabling) {
    json reply = fixture("beatenbox/get_rank_list.json");
    reply["cd"] = 2;
    add(ScoreRankLayer::create(reply), 11);
    EXPECT_EQ(labelText("ScoreRankLayer/Label_99"), kit::countdownText(2));
    EXPECT_FALSE(live("ScoreRankLayer/get_btn"));
    harness->run(4.0f, 0.1f);
    EXPECT_FALSE(live("ScoreRankLayer/get_btn"));
    EXPECT_EQ(labelText("ScoreRankLayer/Label_99"), kit::countdownText(-2));
}

TEST_F(BeatDialogs, RankRewardRefusals) {
    json reply = fixture("beatenbox/get_rank_list.json");
    // The flag is a number here and a text in the claimable case above; both make the button live.
    reply["isget"] = 1;
    add(ScoreRankLayer::create(reply), 11);
    // One dialog takes all four refusals in turn, so the button must work again after each. -4 and
    // -9 have no text of their own and share "undefined_error".
    for (const auto& [status, text] : std::vector<std::pair<int, const char*>>{
             {-1, "activity_closed"}, {-2, "activity_cannot_receive"}, {-4, "undefined_error"}, {-9, "undefined_error"}}) {
        server->setReply("beatenbox", "get_rank_reward", json{{"status", status}}.dump());
        ASSERT_TRUE(harness->tap("ScoreRankLayer/get_btn"));
        settle();
        EXPECT_NE(hints().find(STRING.text(text)), std::string::npos) << status;
    }
    // The reward toast belongs to a successful claim, so none may appear after refusals alone.
    EXPECT_EQ(node("rank_toast"), nullptr);
}

}  // namespace
