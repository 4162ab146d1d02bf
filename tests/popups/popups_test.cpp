// The reward and notice pop-ups: what they show from their records, how they close, what they
// hold of the tutorial and the dialog queue, and the rating prompt's request.
#include "commonData/EffectsInfo.h"
#include "common/GuideSteps.h"
#include "commonData/LvOpenFuncInfo.h"
#include "common/HarnessWait.h"
#include "dialog/AttackNandiHintDialog.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/GoToEvaluate.h"
#include "dialog/UpGradeDialog.h"
#include "dialog/VipLayerEffects.h"
#include "dialog/KillMessageDialog.h"
#include "engine/scene/Label.h"
#include "map/CityFixture.h"

namespace {

// Checks the pop-ups by driving the real dialogs through the harness: a test creates a dialog from
// a JSON record, adds it to the scene or queues it, lets time pass, then taps by node path and
// looks at what is left. Leftovers are judged by the dialog's parent, the number of blockers in
// the scene and the tutorial's pause count, which are shared and must be back to normal after
// closing. The two icon tables need no scene and are checked as plain functions. The rating prompt
// runs once per kind of server reply, with the fixture's server and native call record as
// witnesses.
struct IconCase {
    json value;
    const char* image;
};

// A number may come as a JSON number or as text, as "7" does here. Null and an array are not
// errors: they give advanced_icon.png, the same picture as 40.
TEST(LevelUpIcons, OpenedFunctionByIconNumber) {
    const IconCase cases[] = {{1, "gotoItem_treasure_chest.png"}, {"7", "gotoItem_mine_jiong.png"},
                              {27, "gotoItme_hero_throne.png"},   {40, "advanced_icon.png"},
                              {nullptr, "advanced_icon.png"},     {json::array(), "advanced_icon.png"}};
    // The loop covers all rows in one test, so the dumped value is what tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(LvOpenFuncInfo::image(c.value), c.image) << c.value.dump();
}

// Type 1 is silver, and so is whatever has no picture of its own: 4, 12, the text "x" and null.
TEST(LevelUpIcons, RewardByType) {
    const IconCase cases[] = {{1, "silver.png"},      {"2", "diamond.png"},        {3, "practicepop_ft.png"},
                              {4, "silver.png"},      {5, "act.png"},              {6, "original_soul.png"},
                              {7, "rune1.png"},       {8, "rune2.png"},            {9, "rune3.png"},
                              {12, "silver.png"},     {"x", "silver.png"},         {nullptr, "silver.png"}};
    for (const auto& c : cases) EXPECT_EQ(upgradeRewardIcon(c.value), c.image) << c.value.dump();
}

class Popups : public CityFixture {
protected:
    std::string text(const std::string& path, engine::Node* from = nullptr) {
        auto* l = dynamic_cast<engine::Label*>(harness->find(path, from));
        return l ? l->getString() : "<none>";
    }
    // Counts direct children of the scene only, each match adding 1. A blocker hung deeper in the
    // tree would not be seen.
    size_t blockers() const {
        size_t n = 0;
        for (const auto& c : harness->scene()->getChildren()) n += c->getName() == "popup_blocker";
        return n;
    }
};

// The record gives only the new level, and as text: "2" must show as the step from Lv.1 to Lv.2.
// Type 2 picks diamond.png and icon 40 picks advanced_icon.png, as in the tables above.
TEST_F(Popups, LevelUpShowsTheLevelStepAndIcons) {
    auto d = UpGradeDialog::create(json{{"level", "2"}, {"type", 2}, {"param", "50"}, {"info", "训练场"}, {"icon", 40}});
    harness->scene()->addChild(d, 10);
    harness->step(0.6f);
    EXPECT_EQ(text("old_level", d.get()), "Lv.1");
    EXPECT_EQ(text("new_level", d.get()), "Lv.2");
    EXPECT_EQ(text("reward_amount", d.get()), "50");
    // An icon is recognised by the picture's file name inside the node's description.
    EXPECT_NE(harness->find("open_icon", d.get())->describe().find("advanced_icon.png"), std::string::npos);
    EXPECT_NE(harness->find("reward_icon", d.get())->describe().find("diamond.png"), std::string::npos);
    EXPECT_EQ(blockers(), 1u);
    harness->screenshot("levelup_popup.png");  // for people to look at
}

TEST_F(Popups, LevelUpClosesWithItsOwnBlockerOnly) {
    // Another screen's blocker under the same tag stays.
    auto other = KillMessageDialog::create();
    harness->scene()->addChild(other, 3, KillMessageDialog::kTag);
    // Only the level is given: the dialog has to open and close without type, param, info or icon.
    auto d = UpGradeDialog::create(json{{"level", 9}});
    harness->scene()->addChild(d, 10);
    harness->step(0.6f);
    ASSERT_TRUE(harness->tap("UpGradeDialog/confirm_btn"));
    harness->run(0.4f);
    EXPECT_EQ(harness->find("UpGradeDialog"), nullptr);
    // The other dialog is still in the scene at this point and yet the count is 0, so its node
    // does not go by the counted name. That is why its survival needs the separate parent check
    // below.
    EXPECT_EQ(blockers(), 0u);
    EXPECT_EQ(other->getParent(), harness->scene());
}

// The clock decides, not the taps. Taps at about 0.02 s and 2.5 s do nothing, REMOVE is still
// false at about 2.9 s and true at about 3.1 s. The next tap starts the fade: partly faded but
// still in the scene after 0.25 s, detached by 0.55 s.
TEST_F(Popups, VipCelebrationIgnoresTouchesFor3sThenFadesOut) {
    // Nothing in the test resumes the guide, so the count of 0 at the end shows that the
    // celebration gives this pause back when it leaves.
    Global::guide->pause();  // the flip-card dialog's
    auto v = std::static_pointer_cast<VipLayerEffects>(EffectsInfo::getVip1Effects());
    harness->scene()->addChild(v, 100);
    harness->step(1.0f / 60);
    harness->tap(engine::Vec2{568, 384});
    harness->run(2.5f);
    harness->tap(engine::Vec2{568, 384});
    harness->run(0.4f);
    EXPECT_FALSE(v->REMOVE);
    EXPECT_EQ(v->getOpacity(), 255);
    EXPECT_NE(harness->find("vip1_picture", v.get()), nullptr);
    harness->run(0.2f);
    // The flag turns true through time alone, and only a tap made after that starts the fade.
    ASSERT_TRUE(v->REMOVE);
    harness->tap(engine::Vec2{568, 384});
    harness->run(0.25f);
    EXPECT_LT(v->getOpacity(), 255);
    EXPECT_EQ(v->getParent(), harness->scene());
    harness->run(0.3f);
    EXPECT_EQ(v->getParent(), nullptr);
    EXPECT_EQ(Global::guide->pauseCount(), 0);
}

TEST_F(Popups, HeroPopupAddedDirectlyClosesNormally) {
    int eggs = 0;
    // Counts the calls of the registered function, which closing the pop-up must make exactly
    // once.
    Global::baseMgr->registerFn("hitegg_hero", [&eggs] { ++eggs; });
    auto d = GainHeroDialog::create(json{{"name", "青龙阿九"}, {"image", "105"}});
    harness->scene()->addChild(d, 20);
    harness->step(1.0f / 60);
    // The dialog pauses the guide by itself once shown, unlike the celebration above, where the
    // test had to do it. The count must drop to 0 again after closing.
    EXPECT_EQ(Global::guide->pauseCount(), 1);
    EXPECT_EQ(opened(), std::vector<std::string>{"hero_info"});
    EXPECT_EQ(text("name_plate/hero_name", d.get()), "青龙阿九");
    harness->screenshot("hero_popup.png");
    // A guide step is put up while the pop-up is open, so the tap on the confirm button has to
    // produce exactly one report as well as close the dialog.
    guidesteps::show(json::array({568, 200}), json::array({140, 50}));
    EXPECT_NE(harness->find("hero_picture", d.get())->describe().find("b105.png"), std::string::npos);
    ASSERT_TRUE(harness->tap("GainHeroDialog/confirm_btn"));
    // No time passes between the tap and this check: the hero pop-up leaves at once, whereas the
    // level-up tests run 0.4 s first.
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(eggs, 1);
    EXPECT_EQ(guidesteps::reports(), 1);
    EXPECT_EQ(Global::guide->pauseCount(), 0);
}

TEST_F(Popups, QueuedHeroThenLevelUpShowOneAfterTheOther) {
    auto& queue = *Global::dialogManager;
    // Queue order is show order, so the hero must come first. The image is a plain number here and
    // text in the test before.
    queue.addDialog(GainHeroDialog::create(json{{"name", "甲"}, {"image", 3}}));
    queue.addDialog(UpGradeDialog::create(json{{"level", 5}, {"type", 1}, {"param", 100}, {"icon", 2}}));
    EXPECT_EQ(blockers(), 1u);  // the level-up's, from the moment it is queued
    queue.startShow();
    harness->step(0.6f);
    // One dialog at a time: the level-up stays out of the scene while the hero is up, even though
    // its blocker is already there.
    EXPECT_NE(harness->find("GainHeroDialog"), nullptr);
    EXPECT_EQ(harness->find("UpGradeDialog"), nullptr);
    ASSERT_TRUE(harness->tap("GainHeroDialog/confirm_btn"));
    // Closing the first dialog brings up the second without another startShow().
    harness->step(0.6f);
    ASSERT_NE(harness->find("UpGradeDialog"), nullptr);
    ASSERT_TRUE(harness->tap("UpGradeDialog/confirm_btn"));
    harness->run(0.4f);
    EXPECT_EQ(harness->find("UpGradeDialog"), nullptr);
    EXPECT_EQ(blockers(), 0u);
    // The queue stops by itself once its last dialog has closed, and no blocker or guide pause is
    // left behind.
    EXPECT_FALSE(queue.IS_START());
    EXPECT_EQ(Global::guide->pauseCount(), 0);
}

TEST_F(Popups, PictureNoticeClosesOnlyByItsButton) {
    auto d = AttackNandiHintDialog::create(3);
    harness->scene()->addChild(d, 40);
    harness->step(0.6f);
    EXPECT_NE(harness->find("notice_picture", d.get())->describe().find("dragon_gold_effects.jpg"), std::string::npos);
    // A tap away from the button must leave the notice where it is.
    harness->tap(engine::Vec2{200, 200});
    EXPECT_EQ(d->getParent(), harness->scene());
    ASSERT_TRUE(harness->tap("AttackNandiHintDialog/close_btn"));
    harness->run(0.3f);
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(blockers(), 0u);
}

// --- the rating prompt ---

enum class RatingReply { Granted, Refused, TransportFailure, Unreadable };
// One row pairs a server reply with the three results expected from it. The name becomes part of
// the test's name, so it has to be unique and use only letters, digits and underscores.
struct RatingCase {
    const char* name;
    RatingReply reply;
    // True where no usable answer came back. In these rows it is the opposite of storeOpened: the
    // prompt either stays or leaves for the store.
    bool promptStays;
    bool storeOpened;
    bool rewardBox;
};

class RatingPrompt : public Popups, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPrompt, GoButton) {
    const RatingCase& c = GetParam();
    // The store link depends on the channel, so it is set before the tap and the same value is
    // used for the expected link below.
    APP_DATA.PACKAGE_CHANNEL = "VINTREL_GRENLO";
    // A refusal is still a readable answer: the prompt closes and the store opens, only the reward
    // box is missing. The granted case sets nothing and relies on the server's usual reply.
    if (c.reply == RatingReply::Refused) server->setReply("clickreward", "index", R"({"status":0,"meg":"已领取过"})");
    if (c.reply == RatingReply::TransportFailure) server->setFault("clickreward", "index", {standin::Fault::HttpError});
    if (c.reply == RatingReply::Unreadable) server->setFault("clickreward", "index", {standin::Fault::NotJson});
    auto d = GoToEvaluate::create();
    harness->scene()->addChild(d, 10);
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("GoToEvaluate/go_btn"));
    // The reply arrives while the harness is pumped, so wait until the dialog no longer reports
    // waiting, which must also happen after a failed or unreadable reply.
    pumpHarnessUntil(*harness, [&] { return !d->waiting(); }, 120, false);
    harness->run(0.5f);
    ASSERT_EQ(server->requestsFor("clickreward", "index").size(), 1u);
    EXPECT_EQ(d->getParent() != nullptr, c.promptStays);
    const auto urls = native.callsOf("openUrl");
    EXPECT_EQ(!urls.empty(), c.storeOpened);
    // The comparison above has already reported a missing call; the guard only keeps the index off
    // an empty list.
    if (!urls.empty()) {
        EXPECT_EQ(urls[0].args[0], GoToEvaluate::storeLink("VINTREL_GRENLO"));
    }
    EXPECT_EQ(harness->find("pingjia_box") != nullptr, c.rewardBox);
    if (c.promptStays) {  // the player may tap again
        ASSERT_TRUE(harness->tap("GoToEvaluate/go_btn"));
        harness->run(0.5f);
        // The total goes from 1 to 2, so the button works again after a failure and one tap still
        // sends one request.
        EXPECT_EQ(server->requestsFor("clickreward", "index").size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, RatingPrompt,
                         ::testing::Values(RatingCase{"granted", RatingReply::Granted, false, true, true},
                                           RatingCase{"refused", RatingReply::Refused, false, true, false},
                                           RatingCase{"transport_failure", RatingReply::TransportFailure, true, false, false},
                                           RatingCase{"unreadable", RatingReply::Unreadable, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Popups, RatingCloseSendsNothing) {
    auto d = GoToEvaluate::create();
    harness->scene()->addChild(d, 10);
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("GoToEvaluate/close_btn"));
    EXPECT_EQ(d->getParent(), nullptr);
    // Counts requests to every address, so opening the prompt may not send anything either.
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace
