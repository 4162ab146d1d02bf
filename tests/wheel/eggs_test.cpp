// The golden eggs: the countdowns and captions, a hit through its shine to the hand-off, the
// refusals, the blocker, and `open_card` once the screen is gone.
#include "wheel/WheelFixture.h"

#include "common/ScreenShot.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"
#include "ui/hitegg/EggRules.h"
#include "ui/hitegg/HitEggLayer.h"

namespace {

TEST(EggRules, CountdownsCaptionsAndPlaces) {
    // 90061 seconds are one day, one hour, one minute and one second. The day part appears only
    // above 86400: exactly one day still reads as 24 hours.
    EXPECT_EQ(hitegg::countdownText(86400 + 3600 + 61), "1" + STRING.text("day_char") + " 01:01:01" + STRING.text("last_free"));
    EXPECT_EQ(hitegg::countdownText(86400), "24:00:00" + STRING.text("last_free"));
    EXPECT_EQ(hitegg::countdownText(59), "00:00:59" + STRING.text("last_free"));

    // `entry` is the index into the `hit_egg` texts, and `priced` tells whether a price stands
    // beside the text.
    struct C {
        int egg;
        long long cd;
        int entry;
        bool priced;
    };
    // Eggs 1 and 2 are free at cooldown 0 (entry 1) and cost diamonds while it runs (entry 2). Egg
    // 3 has a price and entry 4 in both states.
    for (const C& c : {C{1, 0, 1, false}, C{2, 0, 1, false}, C{1, 30, 2, true}, C{2, 30, 2, true}, C{3, 0, 4, true}, C{3, 30, 4, true}}) {
        const hitegg::Caption got = hitegg::captionOf(c.egg, c.cd);
        EXPECT_EQ(got.entry, c.entry) << c.egg << "/" << c.cd;
        EXPECT_EQ(got.priced, c.priced) << c.egg << "/" << c.cd;
    }

    // Places run five to a group and count from 1: 5 closes the first group at {1, 5} and 6 opens
    // the second at {2, 1}.
    const std::pair<int, std::pair<int, int>> places[] = {{1, {1, 1}}, {5, {1, 5}}, {6, {2, 1}}, {10, {2, 5}}, {11, {3, 1}}};
    for (const auto& p : places) EXPECT_EQ(hitegg::placeOf(p.first), p.second) << p.first;
    // A page holds twelve and a started page counts whole, so 12 gives 1 and 13 gives 2. Nothing
    // to show gives no page.
    EXPECT_EQ(hitegg::pagesFor(0), 0);
    EXPECT_EQ(hitegg::pagesFor(12), 1);
    EXPECT_EQ(hitegg::pagesFor(13), 2);

    const json hero = {{"type", 5}, {"value", {{"name", "马超"}, {"image", 15}}}};
    // Works on a copy, so `hero` itself keeps no `already_have` and can serve below as the case
    // where the field is absent.
    auto with = [&hero](const json& have) {
        json h = hero;
        h["already_have"] = have;
        return h;
    };
    // Only a hero entry (type 5) can branch: `already_have` 0 is a new hero, 1 an owned one, as
    // number or text. Another value, or none, falls back to GoOn so that the flow still has a next
    // step.
    EXPECT_EQ(hitegg::nextAfter({{"type", 2}, {"value", 3}}), hitegg::Next::GoOn);
    EXPECT_EQ(hitegg::nextAfter(with(0)), hitegg::Next::NewHero);
    EXPECT_EQ(hitegg::nextAfter(with("1")), hitegg::Next::OwnedHero);
    EXPECT_EQ(hitegg::nextAfter(with(7)), hitegg::Next::GoOn) << "never stands still";
    EXPECT_EQ(hitegg::nextAfter(hero), hitegg::Next::GoOn);
    EXPECT_EQ(hitegg::rewardPicture(hero), "a15.png");
    EXPECT_EQ(hitegg::rewardCaption(hero), "马超");
    EXPECT_EQ(hitegg::rewardPicture({{"type", 9}}), hitegg::kUnknownPicture);
}

// Takes the sample world's reply and replaces just the cooldowns, so prices and descriptions in
// these tests are the sample's. `list` counts from 0 and the eggs from 1. The default for egg 2,
// 90061, is a day and 01:01:01.
json eggsReply(long long cd1 = 0, long long cd2 = 90061, long long cd3 = 0) {
    json r = json::parse(fixtures::read("world/hit_egg/index.json"));
    r["list"][0]["eggcd"] = cd1;
    r["list"][1]["eggcd"] = cd2;
    r["list"][2]["eggcd"] = cd3;
    return r;
}

// `return_jade` and `return_paytype` matter for an owned hero: the dialog's text names 30 of the
// `rune` entry 2. The image is text here, while the rules test above uses a number.
json heroEntry(int have) {
    return {{"type", 5}, {"value", {{"name", "马超"}, {"image", "15"}}}, {"already_have", have}, {"return_jade", 30}, {"return_paytype", 2}};
}

// A good hit brings the new gold total and the cooldowns of all three eggs, keyed by egg number,
// not only that of the egg hit. `reward` is an object keyed from "1".
std::string hitReply(const json& reward) {
    return json{{"status", 1}, {"all_gold", 4800}, {"eggcd", {{"1", 86400}, {"2", 600}, {"3", 0}}}, {"reward", reward}}.dump();
}

class EggsTest : public WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        recordEvents({"updataGold"});
    }
    // With `settleFor` 0 the clock doesn't run at all, so a test can look at the screen as created
    // and count the time from there.
    std::shared_ptr<HitEggLayer> open(json reply = eggsReply(), float settleFor = 0.5f) {
        eggs = openEggs(std::move(reply), settleFor);
        return eggs;
    }
    // Joins text and price into one string, so that a price which should be absent fails the
    // comparison too. A paid egg 2 reads as `hit_egg` entry 2 followed by "+x88"; a free one has
    // no plus.
    std::string caption(int k) const {
        const std::string at = "HitEggLayer/hit_" + std::to_string(k) + "/caption/";
        std::string out = labelText(at + "caption_text");
        if (node(at + "caption_diamond")) out += "+" + labelText(at + "caption_price");
        return out;
    }
    bool buttonsLive() const {
        return live("HitEggLayer/hit_1") && live("HitEggLayer/hit_2") && live("HitEggLayer/hit_3");
    }
    // Keeps the screen alive after it has left the scene; a test that needs it truly gone has to
    // reset this.
    std::shared_ptr<HitEggLayer> eggs;
};

TEST_F(EggsTest, CooldownsFallByTwoInTheFirstSecondAndShowAboveTheirButtons) {
    open(eggsReply(0, 90061, 5), 0);
    // The countdown isn't made with the screen; it appears within the first 0.35 seconds, still
    // with the full value.
    EXPECT_FALSE(exists("HitEggLayer/cd_2"));
    harness->run(0.35f, 0.05f);
    EXPECT_EQ(labelText("HitEggLayer/cd_2"), hitegg::countdownText(90061));
    EXPECT_TRUE(exists("HitEggLayer/cd_bg_2"));
    EXPECT_FALSE(exists("HitEggLayer/cd_1"));
    // 1.05 seconds have passed in all, and each running cooldown has lost two: 90061 is 90059 and
    // 5 is 3. Egg 1 stays at 0 instead of going negative.
    harness->run(0.7f, 0.05f);
    EXPECT_EQ(eggs->cooldown(2), 90059);
    EXPECT_EQ(eggs->cooldown(3), 3);
    EXPECT_EQ(eggs->cooldown(1), 0);
    const engine::Node* label = node("HitEggLayer/cd_2");
    const engine::Node* button = node("HitEggLayer/hit_2");
    ASSERT_TRUE(label && button);
    EXPECT_EQ(label->getPositionY(), button->getPositionY() + 50);
    EXPECT_EQ(count("cd_2"), 1u) << "made once, then updated";
}

// The price holds as long as the cooldown runs. Once it reaches 0, the label and its background
// are removed and the caption turns to the free entry without a new reply.
TEST_F(EggsTest, ARunOutCooldownGoesAndTheButtonHitsFree) {
    open(eggsReply(2, 0, 0), 0);
    harness->run(0.35f, 0.05f);
    EXPECT_TRUE(exists("HitEggLayer/cd_1"));
    EXPECT_EQ(caption(1), STRING.text("hit_egg", 2) + "+x20");
    harness->run(1.7f, 0.05f);
    EXPECT_FALSE(exists("HitEggLayer/cd_1"));
    EXPECT_FALSE(exists("HitEggLayer/cd_bg_1"));
    EXPECT_EQ(caption(1), STRING.text("hit_egg", 1));
}

TEST_F(EggsTest, CaptionsOfFreePaidAndTheThirdEgg) {
    open(eggsReply(0, 300, 300), 0);
    // These captions are read before the clock has run: they depend on the reply, not on the
    // countdown labels, which come later.
    EXPECT_EQ(caption(1), STRING.text("hit_egg", 1));
    EXPECT_EQ(caption(2), STRING.text("hit_egg", 2) + "+x88");
    EXPECT_EQ(caption(3), STRING.text("hit_egg", 4) + "+x880");
    harness->run(0.35f, 0.05f);
    EXPECT_TRUE(exists("HitEggLayer/cd_3")) << "the third egg shows its countdown and still its price";
    EXPECT_EQ(caption(3), STRING.text("hit_egg", 4) + "+x880");
    EXPECT_EQ(labelText("HitEggLayer/desc_2"), STRING.text("egg_result") + "大概率获得二级符石，有机会获得武将");
}

// `z` is compared only for nodes on the scene; the `egg_break` case ends before that check.
struct HandOffCase {
    const char* name;
    json reward;
    const char* opens;  // a node on the scene, or "egg_break" through the router
    int z;
};

// Types cycle through 1 to 4 (n = 1 gives 2, n = 3 gives 4, n = 4 gives 1), so no hero is among
// them and the number of rewards alone selects the ten-reward screen.
json tenRewards() {
    json r;
    for (int n = 1; n <= 10; ++n) r[std::to_string(n)] = {{"type", 1 + n % 4}, {"value", n}};
    return r;
}

class EggsHandOff : public EggsTest, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(EggsHandOff, AfterTheShineTheRewardsGoWhereTheyBelong) {
    const HandOffCase& c = GetParam();
    server->setReply("hit_egg", "hit", hitReply(c.reward));
    open();
    ASSERT_TRUE(harness->tap("HitEggLayer/hit_2"));
    settle();
    EXPECT_EQ(lastField("hit_egg", "hit", "id"), "2");
    // Gold and cooldown take effect as soon as the reply is in, while the shine still runs. Only
    // the rewards and the buttons wait for its end.
    EXPECT_EQ(fired["updataGold"], std::vector<json>{4800});
    EXPECT_EQ(eggs->cooldown(2), 600);
    EXPECT_FALSE(buttonsLive());
    EXPECT_TRUE(exists("HitEggLayer/egg_shine"));
    harness->run(1.1f, 0.05f);
    EXPECT_TRUE(router->calls.empty()) << "not before the shine ends";
    EXPECT_EQ(count("GetTenRewardLayer") + count("GainHeroDialog") + count("ConfirmDialog"), 0u);
    // The shine ends between 1.1 and 1.3 seconds after the reply settled; a change to its length
    // has to move both of these runs.
    harness->run(0.2f, 0.05f);
    EXPECT_TRUE(buttonsLive());
    EXPECT_FALSE(exists("HitEggLayer/egg_shine"));
    if (std::string(c.opens) == "egg_break") {
        ASSERT_EQ(keys(), std::vector<std::string>{"egg_break"});
        // The router's data is the reward object plus `id` and `price`: egg 2, its price of 88,
        // and the reward still under "1".
        EXPECT_EQ(jsonInt(router->calls[0].second, "id"), 2);
        EXPECT_EQ(jsonInt(router->calls[0].second, "price"), 88);
        EXPECT_EQ(jsonInt(jsonGet(router->calls[0].second, "1"), "value"), 3);
        return;
    }
    // The hero dialog fetches the player record itself; nothing else goes through the router.
    for (const std::string& k : keys()) EXPECT_EQ(k, "hero_info");
    engine::Node* opened = nullptr;
    // Looks at the scene's direct children only, since a local z-order compares siblings: the
    // dialog has to stand beside the egg screen, not inside it.
    for (const auto& n : harness->scene()->getChildren())
        if (std::string(n->typeName()) == c.opens) opened = n.get();
    ASSERT_NE(opened, nullptr) << c.opens;
    EXPECT_EQ(opened->getLocalZOrder(), c.z);
    if (std::string(c.opens) == "ConfirmDialog") {
        // The text is filled with the hero's name, the 30 of `return_jade`, and `rune` entry 2
        // chosen by `return_paytype`.
        EXPECT_NE(harness->dumpTree().find(StringTable::fill(STRING.text("have_hero"), {"马超", "30", STRING.text("rune", 2)})),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Rewards, EggsHandOff,
                         ::testing::Values(HandOffCase{"Ten", tenRewards(), "GetTenRewardLayer", 25},
                                           HandOffCase{"NewHero", {{"1", heroEntry(0)}}, "GainHeroDialog", 25},
                                           HandOffCase{"OwnedHero", {{"1", heroEntry(1)}}, "ConfirmDialog", 30},
                                           HandOffCase{"Other", {{"1", {{"type", 2}, {"value", 3}}}}, "egg_break", 21}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitRefused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;  // "-": none of this screen's; "prompt": the buy-diamonds prompt
};

class EggsRefused : public EggsTest, public ::testing::WithParamInterface<HitRefused> {};

TEST_P(EggsRefused, ShowTheirTextAndChangeNothing) {
    const HitRefused& c = GetParam();
    answer("hit_egg", "hit", c.reply, c.fault);
    open();
    // A copy taken before the hit, so a later change to the screen's data can't alter it.
    const json before = eggs->data();
    ASSERT_TRUE(harness->tap("HitEggLayer/hit_1"));
    settle();
    const std::string want = c.hint;
    if (want == "prompt")
        EXPECT_EQ(count("ConfirmDialog"), 1u);
    else if (want != "-")
        EXPECT_EQ(hint(), STRING.text(c.hint));
    // Two seconds go past the point where a shine would have handed over, so a late effect of the
    // refused hit would show as well.
    harness->run(2.0f, 0.05f);
    EXPECT_EQ(eggs->data()["list"][1]["price"], before["list"][1]["price"]);
    EXPECT_EQ(eggs->cooldown(1), 0);
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_TRUE(buttonsLive());
    EXPECT_TRUE(router->calls.empty());
    EXPECT_FALSE(exists("HitEggLayer/egg_shine"));
}

// NoReward has a success status and a gold total but an empty reward. It counts as a refusal, and
// the total must not be applied.
INSTANTIATE_TEST_SUITE_P(
    Replies, EggsRefused,
    ::testing::Values(HitRefused{"Closed", R"({"status":-1})", standin::Fault::None, "sanctumworld_func_close"},
                      HitRefused{"Parameter", R"({"status":-2})", standin::Fault::None, "parameter_error"},
                      HitRefused{"Info", R"({"status":-3})", standin::Fault::None, "eggpop_get_info_fail"},
                      HitRefused{"NoGold", R"({"status":-4})", standin::Fault::None, "prompt"},
                      HitRefused{"Reward", R"({"status":-5})", standin::Fault::None, "get_reward_info_fail"},
                      HitRefused{"HeroExists", R"({"status":-6})", standin::Fault::None, "eggpop_hero_exist"},
                      HitRefused{"Vip", R"({"status":-7})", standin::Fault::None, "vip_lv_too_low"},
                      HitRefused{"Other", R"({"status":-8})", standin::Fault::None, "undefined_error"},
                      HitRefused{"NoReward", R"({"status":1,"all_gold":1,"reward":[]})", standin::Fault::None,
                                 "undefined_error"},
                      HitRefused{"Unreadable", "", standin::Fault::NotJson, "-"},
                      HitRefused{"TransportFailure", "", standin::Fault::HttpError, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EggsTest, TheBlockerStandsOnTheSceneAndGoesWithTheScreen) {
    open();
    auto blocker = eggs->blocker();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->getParent(), harness->scene());
    EXPECT_EQ(blocker->getLocalZOrder(), HitEggLayer::kBlockerZ);
    EXPECT_EQ(blocker->getTag(), KillMessageDialog::kTag);
    // Another pop-up's blocker with the same tag stays.
    auto other = KillMessageDialog::create();
    harness->scene()->addChild(other, 5, KillMessageDialog::kTag);
    ASSERT_TRUE(harness->tap("HitEggLayer/close"));
    harness->run(1.0f, 0.05f);
    EXPECT_FALSE(exists("HitEggLayer"));
    EXPECT_EQ(blocker->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), harness->scene());

    // The second half leaves without the close button: removing the node directly has to take the
    // blocker along too.
    open();
    blocker = eggs->blocker();
    eggs->removeFromParent();
    EXPECT_EQ(blocker->getParent(), nullptr) << "gone with the screen, however it leaves";
}

// The screen is closed during the shine, and the two seconds that follow pass the moment of the
// hand-off. `open_card` stays registered after that, so its handler has to cope with a screen that
// no longer exists.
TEST_F(EggsTest, OpenCardAfterTheScreenClosedDoesNothing) {
    server->setReply("hit_egg", "hit", hitReply({{"1", {{"type", 2}, {"value", 3}}}}));
    open();
    ASSERT_TRUE(harness->tap("HitEggLayer/hit_1"));
    settle();
    ASSERT_TRUE(Global::baseMgr->isRegistered("open_card"));
    ASSERT_TRUE(harness->tap("HitEggLayer/close"));
    harness->run(2.0f, 0.05f);
    EXPECT_FALSE(exists("HitEggLayer"));
    // Drops the test's own reference, which would otherwise keep the screen alive for the handler.
    eggs.reset();
    EXPECT_TRUE(Global::baseMgr->isRegistered("open_card"));
    Global::baseMgr->applyFn("open_card", json(1));
    settle();
    EXPECT_EQ(sent("hit_egg", "hit"), 1u);
    EXPECT_TRUE(router->calls.empty()) << "the shine ended with its screen";
}

TEST_F(EggsTest, OpenCardHitsThatEggAgain) {
    server->setReply("hit_egg", "hit", hitReply({{"1", {{"type", 2}, {"value", 3}}}}));
    open();
    ASSERT_TRUE(harness->tap("HitEggLayer/hit_1"));
    settle();
    // Lets the first hit's shine finish, so the buttons are live again before the next hit is
    // asked for.
    harness->run(1.5f, 0.05f);
    // The argument chooses the egg: the first hit was on egg 1, and this one must send 3.
    Global::baseMgr->applyFn("open_card", json(3));
    settle();
    EXPECT_EQ(sent("hit_egg", "hit"), 2u);
    EXPECT_EQ(lastField("hit_egg", "hit", "id"), "3");
}

TEST_F(EggsTest, ThePreviewOpensOverTheEggs) {
    open();
    ASSERT_TRUE(harness->tap("HitEggLayer/preview_btn"));
    harness->step(0.05f);
    ASSERT_EQ(count("PreviewRewardLayer"), 1u);
    engine::Node* preview = nullptr;
    // `count` searches at any depth, so this loop shows in addition that the preview is a direct
    // child of the scene, where its z-order counts against the egg screen's.
    for (const auto& n : harness->scene()->getChildren())
        if (std::string(n->typeName()) == "PreviewRewardLayer") preview = n.get();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getLocalZOrder(), HitEggLayer::kPreviewZ);
}

struct Device {
    const char* name;
    int width, height;
};

class EggsScreens : public EggsTest, public ::testing::WithParamInterface<Device> {};

// Device size and cached reply are set before the shot, because the screen is created inside the
// callback.
TEST_P(EggsScreens, WithACountdown) {
    onDevice(GetParam().width, GetParam().height);
    cache("hit_egg", fixtures::read("world/hit_egg/index.json"));
    shootScreen(*harness, "wheel_screens", std::string("HitEggLayer_") + GetParam().name, [] {
        // Where the router puts it, above its blocker; the shot's own node stays empty.
        engine::Director::instance().getRunningScene()->addChild(HitEggLayer::create(), 20);
        return engine::Node::create();
    });
}

INSTANTIATE_TEST_SUITE_P(Devices, EggsScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
