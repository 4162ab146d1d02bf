// The golden eggs' results: the ten-draw's reveal, standing at each hero, its grid and closing
// buttons; the single result's price and hit again; the prize preview's pages, dots and cards.
#include "wheel/WheelFixture.h"

#include "common/ScreenShot.h"
#include "manager/BaseManager.h"
#include "ui/hitegg/EggBreakLayer.h"
#include "ui/hitegg/GetTenRewardLayer.h"
#include "ui/hitegg/HitEggLayer.h"
#include "ui/hitegg/PreviewRewardLayer.h"

namespace {

// A hero reward, type 5. The tests below turn on `have`: 0 brings up GainHeroDialog and halts the
// reveal, 1 brings up a ConfirmDialog that names the runes given instead. That notice is filled
// from the name, return_jade (30) and return_paytype (2, the index into the "rune" texts).
json hero(int have, const char* name = "马超") {
    return {{"type", 5}, {"value", {{"name", name}, {"image", "15"}}}, {"already_have", have}, {"return_jade", 30}, {"return_paytype", 2}};
}

// Ten rewards, with the given ones in their places, egg 3 at 880.
json tenRecord(std::initializer_list<std::pair<int, json>> special = {}) {
    json r = {{"id", 3}, {"price", 880}};
    // 1 + n % 4 stays within 1 to 4 (n = 3 gives 4, n = 4 gives 1), so no filler reward is a hero
    // and the reveal halts only where a test puts one.
    for (int n = 1; n <= 10; ++n) r[std::to_string(n)] = {{"type", 1 + n % 4}, {"value", n}};
    // Written after the fillers, so a special replaces the one under the same key.
    for (const auto& s : special) r[std::to_string(s.first)] = s.second;
    return r;
}

class ResultsTest : public WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        // Stands in for the opener of eggs: a press on "again" ends up in `hits` as the egg id it
        // passed, and no request is made.
        Global::baseMgr->registerFn("open_card", [this](const json& egg) { hits.push_back(egg); });
    }
    std::shared_ptr<GetTenRewardLayer> ten(json record) {
        auto layer = GetTenRewardLayer::create(std::move(record));
        add(layer, 25);
        return layer;
    }
    // Counts from box 1 up to the first gap, so a result of 10 proves that boxes 1 to 10 all
    // exist, while a box revealed out of turn would not be counted.
    int boxes() const {
        int n = 0;
        while (exists("GetTenRewardLayer/reward_box_" + std::to_string(n + 1))) ++n;
        return n;
    }
    std::vector<json> hits;
};

// Box n is due at 0.4 * (n - 1) s: the checks at 0.05, 0.35 and 0.45 s bracket the second box, and
// at 1.25 s the fourth has just come (1.2 s). The dialog follows within the next 0.4 s. The fine
// 0.01 s steps matter, as the checks sit only 0.05 s from a box's due time.
TEST_F(ResultsTest, ANewHeroAtFourStopsTheRevealUntilItsConfirm) {
    auto layer = ten(tenRecord({{4, hero(0)}}));
    harness->run(0.05f, 0.01f);
    EXPECT_EQ(boxes(), 1);
    harness->run(0.3f, 0.01f);
    EXPECT_EQ(boxes(), 1);
    EXPECT_TRUE(exists("GetTenRewardLayer/reward_box_1/caption_1"));
    harness->run(0.1f, 0.01f);
    EXPECT_EQ(boxes(), 2) << "0.4 s apart";
    harness->run(0.8f, 0.01f);
    EXPECT_EQ(boxes(), 4);
    EXPECT_FALSE(exists("GainHeroDialog"));
    harness->run(0.4f, 0.01f);
    ASSERT_TRUE(exists("GainHeroDialog"));
    EXPECT_EQ(node("GainHeroDialog")->getLocalZOrder(), GetTenRewardLayer::kDialogZ);
    EXPECT_EQ(labelText("GetTenRewardLayer/reward_box_4/caption_4"), "马超");
    // Long enough for seven more boxes, so a reveal that merely paused would be caught here.
    harness->run(3.0f, 0.05f);
    EXPECT_EQ(boxes(), 4) << "the sequence stands at the hero";
    ASSERT_TRUE(harness->tap("GainHeroDialog/confirm_btn"));
    harness->run(0.05f, 0.01f);
    EXPECT_EQ(boxes(), 5);
    // Box 5 came with the confirm, so box 10 is due 2.0 s after it, and the rest of the 2.5 s
    // leaves time for the buttons.
    harness->run(2.5f, 0.05f);
    EXPECT_EQ(boxes(), 10);
    EXPECT_TRUE(visible("GetTenRewardLayer/again_btn"));
    EXPECT_TRUE(visible("GetTenRewardLayer/close_btn"));
    // The counter ends one past the tenth reward.
    EXPECT_EQ(layer->select, 11);
}

TEST_F(ResultsTest, AnOwnedHeroAtTenShowsTheRunesThenTheClosingButtons) {
    ten(tenRecord({{10, hero(1, "赵云")}}));
    // Box 10 is due at 3.6 s, and the remainder lets the notice open.
    harness->run(4.5f, 0.05f);
    EXPECT_EQ(boxes(), 10);
    EXPECT_EQ(count("ConfirmDialog"), 1u);
    EXPECT_NE(harness->dumpTree().find(StringTable::fill(STRING.text("have_hero"), {"赵云", "30", STRING.text("rune", 2)})),
              std::string::npos);
    // A hero in the last place holds back the closing buttons too; they wait for "hitegg_hero",
    // just as a next box would.
    EXPECT_FALSE(visible("GetTenRewardLayer/again_btn"));
    Global::baseMgr->applyFn("hitegg_hero");  // what the notice's button fires
    harness->step(0.05f);
    EXPECT_TRUE(visible("GetTenRewardLayer/again_btn"));
    EXPECT_EQ(title("GetTenRewardLayer/again_btn"), STRING.text("hit_egg", 5));
    EXPECT_EQ(title("GetTenRewardLayer/close_btn"), STRING.text("close"));
}

TEST_F(ResultsTest, RowTwoHoldsSixToTenFromTheLeftAndOddHeroesGoOn) {
    // Neither oddity may halt the sequence: an already_have of 9 with no return fields, and a type
    // of 42. A halt at either would leave boxes() at 3 or 7.
    ten(tenRecord({{3, {{"type", 5}, {"value", {{"name", "怪"}, {"image", 1}}}, {"already_have", 9}}}, {7, {{"type", 42}, {"value", 1}}}}));
    harness->run(4.5f, 0.05f);
    ASSERT_EQ(boxes(), 10) << "an odd hero and an unknown code go on";
    auto at = [this](int n) { return node("GetTenRewardLayer/reward_box_" + std::to_string(n))->getPosition(); };
    // Pairs each box with the one above it, 6 with 1 up to 10 with 5. Y grows upwards, so the
    // lower row has the smaller y.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(at(5 + c).x, at(c).x);
        EXPECT_LT(at(5 + c).y, at(c).y);
        EXPECT_EQ(at(5 + c).y, at(6).y);
    }
    EXPECT_LT(at(1).x, at(2).x);
}

TEST_F(ResultsTest, MoreThanTenRewardsGoOnToFurtherRows) {
    json r = tenRecord();
    r["11"] = {{"type", 1}, {"value", 11}};
    ten(r);
    harness->run(5.0f, 0.05f);
    ASSERT_EQ(boxes(), 11);
    EXPECT_LT(node("GetTenRewardLayer/reward_box_11")->getPositionY(), node("GetTenRewardLayer/reward_box_6")->getPositionY());
}

TEST_F(ResultsTest, AgainFiresTheEggAndCloseOnlyCloses) {
    ten(tenRecord());
    harness->run(4.5f, 0.05f);
    ASSERT_TRUE(harness->tap("GetTenRewardLayer/again_btn"));
    harness->step(0.02f);
    EXPECT_FALSE(exists("GetTenRewardLayer"));
    // The braces make a list of one element, the id 3 from the record, not a vector of three.
    EXPECT_EQ(hits, std::vector<json>{3});
    EXPECT_FALSE(Global::baseMgr->isRegistered("hitegg_hero"));

    ten(tenRecord());
    harness->run(4.5f, 0.05f);
    ASSERT_TRUE(harness->tap("GetTenRewardLayer/close_btn"));
    harness->step(0.02f);
    EXPECT_FALSE(exists("GetTenRewardLayer"));
    // Still the one hit from the first half, so closing added none.
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ResultsTest, ClosingTheEggsScreenLeavesANewerHeroHandlerAlone) {
    // With the hero at 2, the layer is waiting for its confirm after 1 s, so its own handler is
    // registered when the newer one takes the same name. Removing the layer must then not
    // unregister by name alone.
    auto layer = ten(tenRecord({{2, hero(0)}}));
    harness->run(1.0f, 0.05f);
    bool mine = false;
    Global::baseMgr->registerFn("hitegg_hero", [&mine] { mine = true; });
    layer->removeFromParent();
    ASSERT_TRUE(Global::baseMgr->isRegistered("hitegg_hero"));
    Global::baseMgr->applyFn("hitegg_hero");
    EXPECT_TRUE(mine);
}

TEST_F(ResultsTest, TheSingleResultShowsTheEggsPriceAndHitsItAgain) {
    const json record = json::parse(fixtures::read("wheel/egg_break.json"));
    auto single = EggBreakLayer::create(record);
    add(single, 21);
    harness->run(0.6f, 0.05f);
    EXPECT_EQ(labelText("EggBreakLayer/reward_num"), "x3");
    EXPECT_EQ(labelText("EggBreakLayer/again_btn/caption/caption_text"), STRING.text("hit_egg", 3));
    EXPECT_EQ(labelText("EggBreakLayer/again_btn/caption/caption_price"), "x88");
    ASSERT_TRUE(harness->tap("EggBreakLayer/again_btn"));
    harness->step(0.02f);
    EXPECT_FALSE(exists("EggBreakLayer")) << "removed at once";
    EXPECT_EQ(hits, std::vector<json>{2});
}

// The scripted reply carries no price, so the x88 shows that the eggs' screen puts it into the
// data it hands to "egg_break". The router only records that call, which is why the test builds
// the result layer itself.
TEST_F(ResultsTest, TheSingleResultsHitAgainReachesTheEggsScreen) {
    server->setReply("hit_egg", "hit",
                     R"({"status":1,"all_gold":4800,"eggcd":{"2":600},"reward":{"1":{"type":2,"value":3}}})");
    auto eggs = openEggs(json::parse(fixtures::read("world/hit_egg/index.json")));
    ASSERT_TRUE(harness->tap("HitEggLayer/hit_2"));
    settle();
    harness->run(1.5f, 0.05f);
    ASSERT_EQ(keys(), std::vector<std::string>{"egg_break"});
    auto single = EggBreakLayer::create(router->calls[0].second);
    add(single, 21);
    harness->run(0.6f, 0.05f);
    EXPECT_EQ(labelText("EggBreakLayer/again_btn/caption/caption_price"), "x88");
    ASSERT_TRUE(harness->tap("EggBreakLayer/again_btn"));
    settle();
    // One request from the tap on the egg and one from "again", both for egg 2.
    EXPECT_EQ(sent("hit_egg", "hit"), 2u);
    EXPECT_EQ(lastField("hit_egg", "hit", "id"), "2");
}

TEST_F(ResultsTest, TheSingleResultClosesAfterItsPopOut) {
    auto single = EggBreakLayer::create(json::parse(fixtures::read("wheel/egg_break.json")));
    add(single, 21);
    harness->run(0.6f, 0.05f);
    ASSERT_TRUE(harness->tap("EggBreakLayer/close"));
    // Unlike "again", which removes the layer at once, closing plays out first: still there after
    // 0.05 s, gone by 0.35 s.
    harness->step(0.05f);
    EXPECT_TRUE(exists("EggBreakLayer"));
    harness->run(0.3f, 0.05f);
    EXPECT_FALSE(exists("EggBreakLayer"));
    EXPECT_TRUE(hits.empty());
}

json previewOf(size_t n) {
    json all = json::parse(fixtures::read("world/hit_egg/index.json"))["preview"];
    json out = json::array();
    // Repeats the sample prizes from the start when n exceeds their number; the sample list must
    // not be empty, or the remainder divides by zero.
    for (size_t i = 0; i < n; ++i) out.push_back(all[i % all.size()]);
    return out;
}

// A page holds twelve boxes, so 13 prizes fill page 1 and leave one on page 2, whose other eleven
// boxes must show no picture.
TEST_F(ResultsTest, ThirteenPrizesMakeTwoPagesAndTwoDots) {
    auto preview = PreviewRewardLayer::create(previewOf(13));
    add(preview, 20);
    EXPECT_TRUE(exists("PreviewRewardLayer/preview_page_2"));
    EXPECT_FALSE(exists("PreviewRewardLayer/preview_page_3"));
    EXPECT_TRUE(exists("PreviewRewardLayer/dot_2"));
    EXPECT_FALSE(exists("PreviewRewardLayer/dot_3"));
    EXPECT_TRUE(showsFrame("PreviewRewardLayer/dot_1", "common_circle1.png"));
    EXPECT_TRUE(showsFrame("PreviewRewardLayer/dot_2", "common_circle0.png"));
    EXPECT_TRUE(visible("PreviewRewardLayer/preview_page_2/box_1/pic"));
    for (int i = 2; i <= 12; ++i) EXPECT_FALSE(visible("PreviewRewardLayer/preview_page_2/box_" + std::to_string(i) + "/pic")) << i;
    EXPECT_EQ(labelText("PreviewRewardLayer/preview_page_1/box_2/name"), "一级符石");
}

TEST_F(ResultsTest, AnEmptyPreviewHasNoPageAndNoDot) {
    auto preview = PreviewRewardLayer::create(json::array());
    add(preview, 20);
    EXPECT_FALSE(exists("PreviewRewardLayer/preview_page_1"));
    EXPECT_FALSE(exists("PreviewRewardLayer/dot_1"));
    // A preview that is not a list at all must be survived like an empty one, staying at page 0.
    auto odd = PreviewRewardLayer::create(json("nonsense"));
    add(odd, 20);
    EXPECT_EQ(odd->page(), 0);
}

TEST_F(ResultsTest, AHeroBoxOpensItsCardAndOtherBoxesNothing) {
    auto preview = PreviewRewardLayer::create(previewOf(13));
    add(preview, 20);
    harness->run(0.2f, 0.05f);
    // The tap's own result is left unchecked, since only the absence of a routed call counts.
    harness->tap("PreviewRewardLayer/preview_page_1/box_2/pic");
    EXPECT_TRUE(router->calls.empty());
    ASSERT_TRUE(harness->tap("PreviewRewardLayer/preview_page_1/box_1/pic"));
    ASSERT_EQ(keys(), std::vector<std::string>{"look_hero_info"});
    EXPECT_EQ(jsonInt(router->calls[0].second, "image"), 12);
    EXPECT_EQ(node("PreviewRewardLayer/preview_page_1/box_1/pic")->getScaleX(), 0.85f);
    ASSERT_TRUE(harness->tap("PreviewRewardLayer/close"));
    harness->step(0.02f);
    EXPECT_FALSE(exists("PreviewRewardLayer"));
}

struct Device {
    const char* name;
    int width, height;
};

class ResultScreens : public ResultsTest, public ::testing::WithParamInterface<Device> {};

TEST_P(ResultScreens, TheTenDrawHalfRevealedTheSingleAndThePreview) {
    onDevice(GetParam().width, GetParam().height);
    const json record = tenRecord({{4, hero(2)}});
    // 2.1 s lies between box 4 (1.2 s) and box 10 (3.6 s), so the picture shows a partly filled
    // grid whether or not the hero halts it.
    shootScreen(*harness, "wheel_screens", std::string("GetTenRewardLayer_") + GetParam().name,
                [&record] { return GetTenRewardLayer::create(record); }, 2.1f);
    const json single = json::parse(fixtures::read("wheel/egg_break.json"));
    shootScreen(*harness, "wheel_screens", std::string("EggBreakLayer_") + GetParam().name,
                [&single] { return EggBreakLayer::create(single); });
    const json prizes = previewOf(13);
    shootScreen(*harness, "wheel_screens", std::string("PreviewRewardLayer_") + GetParam().name,
                [&prizes] { return PreviewRewardLayer::create(prizes); });
}

// The device name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, hence "16x9" rather than "16:9". It also ends the screenshot names, so it must
// differ per device.
INSTANTIATE_TEST_SUITE_P(Devices, ResultScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
