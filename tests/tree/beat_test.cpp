// The beaten-box screen: picking a box, the hammer's animation, the threshold rows, their claim and
// popup, and the buttons to its dialogs.
#include "tree/EventFixture.h"

#include "dialog/ConfirmDialog.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/beat/BeatLayer.h"
#include "ui/beat/BeatRules.h"

namespace {

// Drives a live BeatLayer. `open` serves a reply, builds the screen from it and keeps it in
// `screen`. Tests then tap through the harness, call the layer directly, and compare the drawn
// nodes with the JSON behind them. Call `open` or `openWorld` before any other helper, as they all
// read the built scene.
class Beat : public EventFixture {
protected:
    std::shared_ptr<BeatLayer> open(json reply) { return screen = openWith<BeatLayer>("beaten", std::move(reply)); }
    std::shared_ptr<BeatLayer> openWorld() { return open(fixture("beatenbox/index.json")); }
    // Aims at a point, not at a node: propK stays hidden until its box is selected, but its centre
    // still marks where the box lies. The result of the tap is dropped, so a tap that a dialog
    // swallows only shows in what the test checks next.
    void tapBox(int k) {
        harness->tap(centre("BeatLayer/prop" + std::to_string(k)));
        harness->step(1.0f / 60);
    }
    // Looks only at the scene's direct children, which is where the dialogs are added. Each
    // comparison adds 0 or 1.
    size_t dialogs(int tag) const {
        size_t n = 0;
        for (const engine::NodePtr& c : harness->scene()->getChildren()) n += c->getTag() == tag;
        return n;
    }
    // Counts from 1 so that `entry(2)` is the data behind beat_row_2. Passing 0 would wrap around,
    // because the index is unsigned.
    const json& entry(size_t i) const { return jsonList(screen->data(), "reward")[i - 1].get(); }
    std::string claimTitle(int i) const { return title("BeatLayer/beat_row_" + std::to_string(i) + "/claim_btn"); }
    // Names in the order the list holds them, which shows whether a rebuilt row went back to its
    // old place.
    std::vector<std::string> rowOrder() const {
        std::vector<std::string> out;
        auto* list = dynamic_cast<engine::ui::ListView*>(node("BeatLayer/reward_list"));
        for (const engine::NodePtr& item : list->getItems()) out.push_back(item->getName());
        return out;
    }
    std::shared_ptr<BeatLayer> screen;
};

TEST_F(Beat, BuildsScoreCountdownRowsAndNoSelectionShown) {
    openWorld();
    EXPECT_EQ(labelText("BeatLayer/score"), "130");
    // Box 1 is already the selection before any tap, although no box is marked. Tests that pick a
    // box therefore use another number, or a refused tap would look like a success.
    EXPECT_EQ(screen->select(), 1);
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(visible("BeatLayer/prop" + std::to_string(k)));
    // The rows are numbered in data order but listed backwards, so the last threshold stands at
    // the top.
    EXPECT_EQ(rowOrder(), (std::vector<std::string>{"beat_row_5", "beat_row_4", "beat_row_3", "beat_row_2", "beat_row_1"}));
    EXPECT_EQ(labelText("BeatLayer/cd_lbl"), kit::countdownText(176400));
    EXPECT_NE(node("BeatLayer/strip_1"), nullptr);
}

TEST_F(Beat, WithoutACountdownItShowsZero) {
    json reply = fixture("beatenbox/index.json");
    // A reply without the `cd` key has to open normally and count as 0.
    reply.erase("cd");
    open(reply);
    EXPECT_EQ(labelText("BeatLayer/cd_lbl"), kit::countdownText(0));
}

TEST_F(Beat, ARowDrawsItsState) {
    openWorld();
    // The three button texts follow an entry's `open` value: 2 is already claimed, 1 can be
    // claimed, 0 is not reached yet. Rows 1, 2 and 3 of the sample data cover them in that order,
    // and only the middle one has a live button.
    EXPECT_EQ(claimTitle(1), STRING.text("already_complete"));
    EXPECT_FALSE(live("BeatLayer/beat_row_1/claim_btn"));
    EXPECT_NE(node("BeatLayer/beat_row_1/box_btn")->describe().find("bxkq.png"), std::string::npos);
    EXPECT_TRUE(visible("BeatLayer/beat_row_1/bar_fill"));
    EXPECT_EQ(claimTitle(2), STRING.text("complete"));
    EXPECT_TRUE(live("BeatLayer/beat_row_2/claim_btn"));
    EXPECT_EQ(claimTitle(3), STRING.text("no_get"));
    EXPECT_FALSE(visible("BeatLayer/beat_row_3/bar_fill"));
    EXPECT_NE(node("BeatLayer/beat_row_3/box_btn")->describe().find("bx.png"), std::string::npos);
    // a claimed box still opens its popup
    ASSERT_TRUE(harness->tap("BeatLayer/beat_row_1/box_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(dialogs(beat::kRewardTag), 1u);
}

TEST(BeatSegments, TheLastRowHoldsTheTopEvenAlone) {
    // With one row, index 1 is both first and last, so the test for the last row has to come
    // before the one for the first. Of three rows, 3 is Top and 1 is Bottom because the list shows
    // the highest number first.
    EXPECT_EQ(beat::segmentOf(1, 1), beat::Segment::Top);
    EXPECT_EQ(beat::segmentOf(1, 3), beat::Segment::Bottom);
    EXPECT_EQ(beat::segmentOf(2, 3), beat::Segment::Middle);
    EXPECT_EQ(beat::segmentOf(3, 3), beat::Segment::Top);
}

TEST_F(Beat, TheRewardPopupDrawsTextAndExploitSlots) {
    openWorld();
    engine::Scene* scene = harness->scene();
    // `reward_layer` only builds the popup here and the test adds it to the scene itself. No claim
    // took place, which is why the stamp is expected to be hidden further down.
    scene->addChild(screen->reward_layer(2), 20);
    harness->step(1.0f / 60);
    auto* text = dynamic_cast<engine::ui::Text*>(node("beat_reward_layer/slot_text_3"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "神秘礼包");
    EXPECT_EQ(text->getTextColor(), engine::Color4B(engine::Color3B{255, 0, 0}));
    EXPECT_FALSE(visible("beat_reward_layer/slot_icon_3"));
    EXPECT_EQ(labelText("beat_reward_layer/slot_text_1"), "x50000");
    EXPECT_FALSE(visible("beat_reward_layer/got_stamp"));
    EXPECT_EQ(labelText("beat_reward_layer/title"), "100" + STRING.text("score") + STRING.text("get_reward"));
    ASSERT_TRUE(harness->tap("beat_reward_layer/close_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(dialogs(beat::kRewardTag), 0u);
    // The first popup must be closed by now: both carry the same name, so the path below would
    // otherwise be ambiguous. Slot 3 holds plain text for row 2 but a picture for row 3.
    scene->addChild(screen->reward_layer(3), 20);
    harness->step(1.0f / 60);
    EXPECT_NE(node("beat_reward_layer/slot_icon_3")->describe().find("exploit.png"), std::string::npos);
}

// What lies over the screen when a box is tapped.
enum class Over { Nothing, GiveScore, Ranking, RewardPopup, Information, Confirmation, Outside };

// `name` becomes the end of the generated test name, so it must be unique and made of letters and
// digits only.
struct Pick {
    const char* name;
    Over over;
    bool selects;
};

class BeatPick : public Beat, public ::testing::WithParamInterface<Pick> {};

TEST_P(BeatPick, ABoxIsPickedOnlyWithNothingOverTheScreen) {
    server->setReply("beatenbox", "get_pay_chip_info", fixtures::read("world/beatenbox/get_pay_chip_info.json"));
    server->setReply("beatenbox", "get_rank_list", fixtures::read("world/beatenbox/get_rank_list.json"));
    openWorld();
    switch (GetParam().over) {
        // The button names run crosswise to what they open: `rank_btn` leads to the top-up score
        // and `give_score_btn` to the ranking.
        case Over::GiveScore: ASSERT_TRUE(harness->tap("BeatLayer/rank_btn")); break;
        case Over::Ranking: ASSERT_TRUE(harness->tap("BeatLayer/give_score_btn")); break;
        case Over::RewardPopup: ASSERT_TRUE(harness->tap("BeatLayer/beat_row_2/box_btn")); break;
        case Over::Information: ASSERT_TRUE(harness->tap("BeatLayer/Button_5")); break;
        // This dialog is put on the scene by the test and not opened by the screen, so the screen
        // has to notice foreign dialogs as well as its own.
        case Over::Confirmation: harness->scene()->addChild(ConfirmDialog::create(std::string("?")), 60); break;
        default: break;
    }
    settle();
    harness->run(0.5f, 1.0f / 30);
    if (GetParam().over == Over::Outside) {
        harness->tap(engine::Vec2{40, 40});
        harness->step(1.0f / 60);
    } else {
        tapBox(6);
    }
    // 6 if the pick went through, otherwise still the initial 1. The mark and the selection dialog
    // must agree with it, so a refused tap leaves no half-made pick.
    EXPECT_EQ(screen->select(), GetParam().selects ? 6 : 1);
    EXPECT_EQ(visible("BeatLayer/prop6"), GetParam().selects);
    EXPECT_EQ(dialogs(beat::kSelectTag), GetParam().selects ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BeatPick,
                         ::testing::Values(Pick{"Nothing", Over::Nothing, true}, Pick{"GiveScore", Over::GiveScore, false},
                                           Pick{"Ranking", Over::Ranking, false},
                                           Pick{"RewardPopup", Over::RewardPopup, false},
                                           Pick{"Information", Over::Information, false},
                                           Pick{"Confirmation", Over::Confirmation, false},
                                           Pick{"OutsideEveryBox", Over::Outside, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The selection dialog is the exception to the rule above: while it is open, a tap on another box
// still counts. Going from 2 to 9 moves the mark and must not stack a second dialog.
TEST_F(Beat, AnotherBoxUnderTheHammersMovesTheSelectionOnly) {
    openWorld();
    tapBox(2);
    ASSERT_EQ(dialogs(beat::kSelectTag), 1u);
    EXPECT_EQ(sceneZ("BeatSelectLayer"), 10);
    tapBox(9);
    EXPECT_EQ(screen->select(), 9);
    EXPECT_TRUE(visible("BeatLayer/prop9"));
    EXPECT_FALSE(visible("BeatLayer/prop2"));
    EXPECT_EQ(dialogs(beat::kSelectTag), 1u);
}

TEST_F(Beat, TheAnimationPlaysNineFramesAtTheSelectedBox) {
    openWorld();
    tapBox(5);
    screen->beat_animation(2);
    engine::Node* anim = node("BeatLayer/beat_anim");
    ASSERT_NE(anim, nullptr);
    const engine::Vec2 at = engine::Harness::centerOf(anim), box = centre("BeatLayer/prop5");
    EXPECT_NEAR(at.x, box.x, 0.5f);
    EXPECT_NEAR(at.y, box.y, 0.5f);
    // Nine frames of 0.1 s last 0.9 s. The node must still exist at 0.85 s and be gone at 1.0 s,
    // so the two checks enclose the end without depending on the exact frame.
    harness->run(0.85f, 0.05f);
    EXPECT_NE(node("BeatLayer/beat_anim"), nullptr) << "nine frames of 0.1 s";
    harness->run(0.15f, 0.05f);
    EXPECT_EQ(node("BeatLayer/beat_anim"), nullptr);
}

TEST_F(Beat, AScoreReachesEveryThresholdBelowItAndLeavesClaimedOnesAlone) {
    openWorld();
    // Rows 3 and 4 go from 0 to 1 at 450 while row 5 stays at 0. Row 1 is at 2 and must not fall
    // back to 1, or a claimed reward could be claimed again.
    screen->reachScore(450);
    EXPECT_EQ(jsonInt(entry(1), "open"), 2);
    EXPECT_EQ(jsonInt(entry(2), "open"), 1);
    EXPECT_EQ(jsonInt(entry(3), "open"), 1);
    EXPECT_EQ(jsonInt(entry(4), "open"), 1);
    EXPECT_EQ(jsonInt(entry(5), "open"), 0);
    EXPECT_EQ(claimTitle(1), STRING.text("already_complete"));
    EXPECT_EQ(claimTitle(3), STRING.text("complete"));
    EXPECT_EQ(claimTitle(4), STRING.text("complete"));
    EXPECT_EQ(claimTitle(5), STRING.text("no_get"));
    EXPECT_EQ(rowOrder(), (std::vector<std::string>{"beat_row_5", "beat_row_4", "beat_row_3", "beat_row_2", "beat_row_1"}));
}

TEST_F(Beat, AClaimStampsThePopupAndRebuildsItsRowInPlace) {
    storeTotals();
    server->setReply("beatenbox", "get_box_reward", fixtures::read("world/beatenbox/get_box_reward.json"));
    openWorld();
    ASSERT_TRUE(harness->tap("BeatLayer/beat_row_2/claim_btn"));
    settle();
    // The request carries the row number, counted from 1, as text.
    EXPECT_EQ(lastField("beatenbox", "get_box_reward", "id"), "2");
    EXPECT_EQ(dialogs(beat::kRewardTag), 1u);
    EXPECT_TRUE(visible("beat_reward_layer/got_stamp"));
    // The claim moves the entry from 1 to 2, and the row is rebuilt from that value. The order
    // check below catches a rebuilt row that was appended at the end instead of put back in its
    // place.
    EXPECT_EQ(jsonInt(entry(2), "open"), 2);
    EXPECT_EQ(claimTitle(2), STRING.text("already_complete"));
    EXPECT_EQ(rowOrder(), (std::vector<std::string>{"beat_row_5", "beat_row_4", "beat_row_3", "beat_row_2", "beat_row_1"}));
    EXPECT_EQ(fired["updataPower"].size(), 1u);
    EXPECT_EQ(fired["updataGold"].size(), 1u);
}

// `text` is a key into the string table, not the wording the player sees.
struct ClaimRefusal {
    int status;
    const char* text;
};

class BeatClaimRefused : public Beat, public ::testing::WithParamInterface<ClaimRefusal> {};

TEST_P(BeatClaimRefused, ShowsItsTextAndKeepsTheRow) {
    // The refusal holds nothing but a status, so the screen has to decide on that before it reads
    // any reward field.
    server->setReply("beatenbox", "get_box_reward", json{{"status", GetParam().status}}.dump());
    openWorld();
    ASSERT_TRUE(harness->tap("BeatLayer/beat_row_2/claim_btn"));
    settle();
    EXPECT_NE(hints().find(STRING.text(GetParam().text)), std::string::npos) << hints();
    EXPECT_EQ(jsonInt(entry(2), "open"), 1);
    EXPECT_EQ(dialogs(beat::kRewardTag), 0u);
    EXPECT_TRUE(live("BeatLayer/beat_row_2/claim_btn"));
}

// -8 shows the general text undefined_error. Test names may not contain a minus sign, so the
// status is negated: -5 becomes Status5.
INSTANTIATE_TEST_SUITE_P(Statuses, BeatClaimRefused,
                         ::testing::Values(ClaimRefusal{-1, "activity_closed"}, ClaimRefusal{-2, "get_activity_info_fail"},
                                           ClaimRefusal{-3, "beatenbox_get_box_reward_info_fail"},
                                           ClaimRefusal{-4, "beatenbox_get_box_reward_not_reach"},
                                           ClaimRefusal{-5, "reward_had_receive"},
                                           ClaimRefusal{-6, "beatenbox_add_receive_history_fail"},
                                           ClaimRefusal{-8, "undefined_error"}),
                         [](const auto& i) { return "Status" + std::to_string(-i.param.status); });

TEST_F(Beat, TheRankingDialogGetsTheScreensCountdown) {
    server->setReply("beatenbox", "get_rank_list", fixtures::read("world/beatenbox/get_rank_list.json"));
    openWorld();
    harness->run(3.0f, 0.1f);
    // Read after three simulated seconds and just before the tap, so the dialog must take over the
    // running countdown and not the value the screen was opened with.
    const long long now = screen->cdTime();
    ASSERT_TRUE(harness->tap("BeatLayer/give_score_btn"));
    settle();
    ASSERT_EQ(dialogs(beat::kRankTag), 1u);
    EXPECT_EQ(sceneZ("ScoreRankLayer"), 11);
    EXPECT_EQ(labelText("ScoreRankLayer/Label_99"), kit::countdownText(now));
}

TEST_F(Beat, TheRankingAndTopUpRequestsShowTheirRefusals) {
    server->setReply("beatenbox", "get_rank_list", R"({"status":-3})");
    server->setReply("beatenbox", "get_pay_chip_info", R"({"status":-2})");
    openWorld();
    ASSERT_TRUE(harness->tap("BeatLayer/give_score_btn"));
    settle();
    ASSERT_TRUE(harness->tap("BeatLayer/rank_btn"));
    settle();
    // Both texts are looked for after the second refusal, so the hints of both requests have to be
    // present together.
    EXPECT_NE(hints().find(STRING.text("undefined_error")), std::string::npos);
    EXPECT_NE(hints().find(STRING.text("get_user_info_fail")), std::string::npos);
    // The counts are unsigned, so a sum of zero means that neither dialog opened.
    EXPECT_EQ(dialogs(beat::kRankTag) + dialogs(beat::kGiveTag), 0u);
}

}  // namespace
