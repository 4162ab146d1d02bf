// The lucky wheel: its stepping on the virtual clock, the start button's latch through a draw,
// a purchase and a refusal, the tiers, the results by prize, the gift panel and the close.
#include "wheel/WheelFixture.h"

#include "common/ScreenShot.h"
#include "ui/lottery/LotteryLayer.h"
#include "ui/lottery/LotteryRules.h"

namespace {

// `count` includes the frame the highlight starts on. `to` 0 stands for a prize that isn't on the
// wheel, and `last` is the frame expected at the end.
struct Steps {
    int from, to;
    size_t count;
    int last;
};

// The starting frame plus two turns of eight make 17 entries, and the way on to the prize adds to
// that. From 3 to 2 it is seven more, 24; from 8 to 1 it wraps and adds one, 18. With no prize the
// list stops at 17, back on the start.
TEST(LotteryRules, StepsAreTwoTurnsThenOnToThePrize) {
    for (const Steps& c : {Steps{3, 3, 17, 3}, Steps{3, 2, 24, 2}, Steps{5, 8, 20, 8}, Steps{8, 1, 18, 1},
                           Steps{4, 0, 17, 4}}) {
        const std::vector<int> s = lottery::stepFrames(c.from, c.to);
        EXPECT_EQ(s.size(), c.count) << c.from << "->" << c.to;
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.front(), c.from);
        EXPECT_EQ(s.back(), c.last);
        // Frames count from 1 to 8, so the next one is s % 8 + 1: 7 leads to 8 and 8 to 1.
        for (size_t i = 1; i < s.size() && i < 16; ++i) EXPECT_EQ(s[i], s[i - 1] % 8 + 1);
    }
}

TEST(LotteryRules, TiersFindsAndLooks) {
    // Each pair is a login run and its tier. The run stays in tier 3 at 6 days and reaches 4 at 7,
    // stays in 5 at 29 and reaches 6 at 30, and does not go beyond. Less than one day is no tier.
    const std::pair<double, int> tiers[] = {{0, 0}, {0.5, 0}, {1, 1}, {6, 3}, {7, 4}, {29, 5}, {30, 6}, {400, 6}};
    for (const auto& t : tiers) EXPECT_EQ(lottery::tierOf(t.first), t.second) << t.first;

    // `findSite` gives a place counted from 1, with 0 for not found. Ids compare as numbers
    // whatever their form, so 9.0 matches "9" and "7" matches the text "7". A list that isn't an
    // array finds nothing.
    const json list = json::parse(R"([{"id":"7"},{"id":8},{"id":"x"},{"id":9.0}])");
    EXPECT_EQ(lottery::findSite(list, 8), 2);
    EXPECT_EQ(lottery::findSite(list, "7"), 1);
    EXPECT_EQ(lottery::findSite(list, "9"), 4);
    EXPECT_EQ(lottery::findSite(list, "x"), 0) << "only numbers compare";
    EXPECT_EQ(lottery::findSite(list, 99), 0);
    EXPECT_EQ(lottery::findSite(json("oops"), 1), 0);

    // The look follows `gettype`: 8 has a smaller scale and a toast icon, 4 builds its picture
    // from `gimage`, and an unknown type falls back to the placeholder picture with the amount,
    // "x6".
    EXPECT_EQ(lottery::prizeLook({{"gettype", 8}, {"getvalue", 3}}).scale, 0.4f);
    EXPECT_EQ(lottery::prizeLook({{"gettype", 8}, {"getvalue", 3}}).toastIcon, "practicepop_ft.png");
    EXPECT_EQ(lottery::prizeLook({{"gettype", 4}, {"gimage", "12"}, {"gname", "赵云"}}).picture, "a12.png");
    const lottery::PrizeLook odd = lottery::prizeLook({{"gettype", 42}, {"getvalue", 6}});
    EXPECT_EQ(odd.picture, lottery::kUnknownPicture);
    EXPECT_EQ(odd.caption, "x6");
    // The jackpot needs type 2 and a value of exactly 500, as number or text; 501 is no more a
    // jackpot than 499.
    for (const auto& [value, won] : std::vector<std::pair<json, bool>>{{499, false}, {500, true}, {"500", true}, {501, false}})
        EXPECT_EQ(lottery::jackpot({{"gettype", 2}, {"getvalue", value}}), won) << value;
    EXPECT_FALSE(lottery::jackpot({{"gettype", 1}, {"getvalue", 500}}));
}

json prizes() { return json::parse(fixtures::read("world/lottery/index.json"))["list"]; }

// The login run and the draws left sit deep under `log` and `info`, while the purchase counts are
// at the top. The defaults leave two draws and all five purchases.
json wheelReply(long long day = 6, long long total = 2, long long bought = 0, long long limit = 5) {
    return {{"status", 1},
            {"list", prizes()},
            {"buy_times", bought},
            {"buy_times_limit", limit},
            {"log", {{"info", {{"day", day}, {"total_num", total}}}}}};
}

// The draw's reply for the prize of frame k (ids 101 to 108 in the sample world).
std::string drawReply(const json& id, long long type = 3, json value = 30, long long left = 1) {
    // The id is passed as json, so a test can send it as text or number. `left` becomes
    // `total_num`, here at the top level and not under `log` as in the screen's own reply. The
    // three totals are fixed, so the tests can compare them.
    json info = {{"id", id}, {"gettype", type}, {"getvalue", value}, {"all_act", 116}, {"all_silver", 52000}, {"all_gold", 4930}};
    // Type 4 is the hero, whose dialog needs a name and a picture.
    if (type == 4) {
        info["gname"] = "赵云";
        info["gimage"] = "12";
    }
    return json{{"status", 1}, {"info", info}, {"buy_times", 0}, {"buy_times_limit", 5}, {"total_num", left}}.dump();
}

class LotteryTest : public WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        recordEvents({"updataGold", "updataSilver", "updataPower"});
    }
    std::shared_ptr<LotteryLayer> open(json reply = wheelReply()) {
        wheel = openWith<LotteryLayer>("lottery", std::move(reply));
        return wheel;
    }
    // Returns with the draw's reply handled and the stepping under way; the test itself then runs
    // the clock to the landing.
    void draw() {
        ASSERT_TRUE(harness->tap("LotteryLayer/start_btn"));
        settle();
    }
    bool startLive() const { return live("LotteryLayer/start_btn"); }
    std::shared_ptr<LotteryLayer> wheel;
};

// `steps` is the length of the `stepFrames` list for the same pair, so 3 to 3 is 17.
struct Landing {
    const char* name;
    int from, to;
    int steps;
};

class LotteryLanding : public LotteryTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LotteryLanding, StepsOneTenthEachAndRestsOnThePrize) {
    const Landing& c = GetParam();
    // The prize at frame k has id 100 + k, so 103 rests on frame 3.
    server->setReply("start_lottery", "index", drawReply(std::to_string(100 + c.to)));
    open();
    // Set before the draw, because the steps are laid out from the frame the wheel rests on.
    wheel->now_site = c.from;
    draw();
    // A step takes a tenth of a second, so 17 steps land at 1.7. At 1.65 all steps have been
    // taken, yet the last frame still has to stand out its time: no totals have been sent and the
    // start button is still dead.
    const float rest = c.steps * 0.1f;
    harness->run(rest - 0.05f, 0.01f);
    EXPECT_EQ(wheel->stepsTaken(), c.steps);
    EXPECT_TRUE(fired["updataGold"].empty()) << "the totals wait for the landing";
    EXPECT_FALSE(startLive());
    harness->run(0.1f, 0.01f);
    EXPECT_EQ(wheel->litFrame(), c.to);
    EXPECT_EQ(wheel->now_site, c.to);
    // One event only: the totals must be sent once per landing, not with each step.
    ASSERT_EQ(fired["updataGold"].size(), 1u);
    EXPECT_EQ(fired["updataPower"].at(0), 116);
    EXPECT_EQ(fired["updataSilver"].at(0), 52000);
    EXPECT_EQ(fired["updataGold"].at(0), 4930);
    // The count of the reply, 1, is written into the screen's data in place of the 2 it opened
    // with, and with a draw left the start button comes back.
    EXPECT_EQ(jsonInt(jsonPath(wheel->data(), {"log", "info"}), "total_num"), 1);
    EXPECT_TRUE(startLive());
}

INSTANTIATE_TEST_SUITE_P(Frames, LotteryLanding,
                         ::testing::Values(Landing{"ThreeToThree", 3, 3, 17}, Landing{"ThreeToTwo", 3, 2, 24},
                                           Landing{"FiveToEight", 5, 8, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The draw count has to stay above 0 after the first draw, or the second tap would meet a dead
// button: three at the start, two after the first.
TEST_F(LotteryTest, ASecondDrawStartsWhereTheFirstRestedAndANewScreenAtFrameOne) {
    open(wheelReply(6, 3));
    EXPECT_EQ(wheel->litFrame(), 1);
    server->setReply("start_lottery", "index", drawReply("104", 3, 30, 2));
    draw();
    harness->run(3.0f, 1.0f / 30);
    EXPECT_EQ(wheel->now_site, 4);
    server->setReply("start_lottery", "index", drawReply("106", 3, 30, 1));
    draw();
    harness->step(0.01f);
    EXPECT_EQ(wheel->litFrame(), 4) << "the highlight sets off from frame 4";
    harness->run(3.0f, 1.0f / 30);
    // From frame 4 to 6 the list has the 17 of two turns plus 2. Counted from frame 1 it would
    // have been 22.
    EXPECT_EQ(wheel->stepsTaken(), 19);
    EXPECT_EQ(wheel->now_site, 6);
    // The old screen goes first, so the node paths below can only find the new one.
    wheel->removeFromParent();
    open();
    EXPECT_EQ(wheel->now_site, 1);
    EXPECT_EQ(wheel->litFrame(), 1);
}

// One purchase gives one draw and brings the start button back. The purchase label shows what is
// left, not what was used: one bought of five reads 4 and 5. The gold total is called `gold` in
// this reply and `all_gold` in a draw's.
TEST_F(LotteryTest, NoDrawsLeftGreysStartAndABoughtOneFreesIt) {
    open(wheelReply(6, 0));
    EXPECT_FALSE(startLive());
    server->setReply("buy_lottery_times", "index",
                     R"({"status":1,"gold":4900,"buy_times":1,"buy_times_limit":5,"total_num":1})");
    ASSERT_TRUE(harness->tap("LotteryLayer/buy_btn"));
    settle();
    EXPECT_TRUE(startLive());
    EXPECT_EQ(fired["updataGold"], std::vector<json>{4900});
    EXPECT_EQ(labelText("LotteryLayer/last_buy_times"), StringTable::fill(STRING.text("last_lottery"), {"1"}));
    EXPECT_EQ(labelText("LotteryLayer/buy_times"), StringTable::fill(STRING.text("buy_times"), {"4", "5"}));
}

TEST_F(LotteryTest, ThePurchaseLimitTurnsBuyOffForGood) {
    // Four of five are bought, so a single purchase reaches the limit.
    open(wheelReply(6, 2, 4, 5));
    EXPECT_TRUE(live("LotteryLayer/buy_btn"));
    server->setReply("buy_lottery_times", "index", R"({"status":1,"gold":4900,"buy_times":5,"buy_times_limit":5,"total_num":3})");
    ASSERT_TRUE(harness->tap("LotteryLayer/buy_btn"));
    settle();
    EXPECT_FALSE(live("LotteryLayer/buy_btn"));
    // A later redraw whose counts would allow one more leaves it off.
    server->setReply("start_lottery", "index",
                     json{{"status", 1}, {"info", {{"id", "101"}, {"gettype", 1}, {"getvalue", 100}}},
                          {"buy_times", 4}, {"buy_times_limit", 5}, {"total_num", 2}}.dump());
    draw();
    harness->run(3.0f, 1.0f / 30);
    EXPECT_FALSE(live("LotteryLayer/buy_btn"));
}

// The purchase reports two draws, which would normally free the start button. While the highlight
// moves the latch has to win, or a second draw could start during the first.
TEST_F(LotteryTest, APurchaseWhileSteppingLeavesStartLatchedUntilTheLanding) {
    open(wheelReply(6, 1));
    server->setReply("start_lottery", "index", drawReply("105", 3, 30, 0));
    server->setReply("buy_lottery_times", "index", R"({"status":1,"gold":4900,"buy_times":1,"buy_times_limit":5,"total_num":2})");
    draw();
    harness->run(0.5f, 1.0f / 30);
    ASSERT_TRUE(harness->tap("LotteryLayer/buy_btn"));
    settle();
    EXPECT_FALSE(startLive()) << "still stepping";
    ASSERT_TRUE(harness->tap("LotteryLayer/start_btn"));
    settle();
    // The second tap sent nothing: the one request is the first draw's.
    EXPECT_EQ(sent("start_lottery", "index"), 1u);
    harness->run(3.0f, 1.0f / 30);
    EXPECT_EQ(wheel->now_site, 5);
    // The draw's own count lands last: 0 left.
    EXPECT_FALSE(startLive());
}

struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;  // "-": none of this screen's
};

class LotteryRefused : public LotteryTest, public ::testing::WithParamInterface<Refused> {};

// A refusal must undo the latch the tap has set, and leave the wheel as it was: no step, resting
// on frame 1, still two draws.
TEST_P(LotteryRefused, ARefusedDrawGivesTheStartBack) {
    const Refused& c = GetParam();
    answer("start_lottery", "index", c.reply, c.fault);
    open(wheelReply(6, 2));
    draw();
    if (std::string(c.hint) != "-") EXPECT_EQ(hint(), STRING.text(c.hint));
    // Longer than the longest spin, 24 steps or 2.4 seconds, so a spin started by mistake would
    // have landed by now.
    harness->run(3.0f, 1.0f / 30);
    EXPECT_EQ(wheel->stepsTaken(), 0);
    EXPECT_EQ(wheel->now_site, 1);
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_TRUE(startLive());
    EXPECT_EQ(jsonInt(jsonPath(wheel->data(), {"log", "info"}), "total_num"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LotteryRefused,
    ::testing::Values(Refused{"NoUser", R"({"status":-1})", standin::Fault::None, "no_user_data"},
                      Refused{"NoneLeft", R"({"status":-2})", standin::Fault::None, "lottery_times_is_0"},
                      Refused{"Other", R"({"status":-9})", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, "-"},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

// `button` is the path below the wheel's own node, so a claim can name a button inside a gift row.
struct OtherRefusal {
    const char* name;
    const char* c;
    const char* m;
    const char* button;
    int status;
    const char* hint;
};

class LotteryOtherRefusals : public LotteryTest, public ::testing::WithParamInterface<OtherRefusal> {};

TEST_P(LotteryOtherRefusals, ShowTheirTextAndChangeNothing) {
    const OtherRefusal& c = GetParam();
    open();
    // A copy to compare the whole data with afterwards, not just single fields.
    const json before = wheel->data();
    // The claim buttons stand in the gift panel, so the claim cases open it first. GiftsFail
    // instead refuses the request that opens the panel.
    if (std::string(c.c) == "rolegift" && std::string(c.m) == "get") {
        ASSERT_TRUE(harness->tap("LotteryLayer/register_btn"));
        settle();
    }
    server->setReply(c.c, c.m, json{{"status", c.status}}.dump());
    ASSERT_TRUE(harness->tap(std::string("LotteryLayer/") + c.button));
    settle();
    // `no_gold` marks the prompt here and is not looked up as a text: lacking diamonds opens a
    // dialog in place of a hint.
    if (std::string(c.hint) == "no_gold")
        EXPECT_EQ(count("ConfirmDialog"), 1u) << "the buy-diamonds prompt";
    else
        EXPECT_EQ(hint(), STRING.text(c.hint));
    EXPECT_EQ(wheel->data(), before);
    EXPECT_TRUE(fired["updataGold"].empty());
}

// The same status means different things per request: -1 is a lack of diamonds for a refresh or a
// purchase, but a failed reward for the gifts. A shared table of texts would break these cases.
INSTANTIATE_TEST_SUITE_P(
    Table, LotteryOtherRefusals,
    ::testing::Values(OtherRefusal{"RefreshNoGold", "lottery", "refresh", "refresh_btn", -1, "no_gold"},
                      OtherRefusal{"BuyNoGold", "buy_lottery_times", "index", "buy_btn", -1, "no_gold"},
                      OtherRefusal{"BuyFail", "buy_lottery_times", "index", "buy_btn", -2, "buy_fail"},
                      OtherRefusal{"BuyLimit", "buy_lottery_times", "index", "buy_btn", -3, "today_times_limited"},
                      OtherRefusal{"GiftsFail", "rolegift", "index", "register_btn", -1, "lotterypop_getreward_fail"},
                      OtherRefusal{"ClaimFail", "rolegift", "get", "gift_row_3/get_btn", -1, "lotterypop_getreward_fail"},
                      OtherRefusal{"ClaimNotDue", "rolegift", "get", "gift_row_3/get_btn", -2, "beatengod_get_box_reward_not_reach"},
                      OtherRefusal{"ClaimType", "rolegift", "get", "gift_row_3/get_btn", -3, "lotterypop_unknown_type"},
                      OtherRefusal{"ClaimHistory", "rolegift", "get", "gift_row_3/get_btn", -4, "beatengod_add_receive_history_fail"},
                      OtherRefusal{"ClaimReward", "rolegift", "get", "gift_row_3/get_btn", -5, "warena_fetch_reward_error"},
                      OtherRefusal{"ClaimInfo", "rolegift", "get", "gift_row_3/get_btn", -6, "champions_get_info_fail"},
                      OtherRefusal{"ClaimOther", "rolegift", "get", "gift_row_3/get_btn", -7, "undefined_error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly one box is gold, the one of the tier reached, so lower tiers turn white again. After 6
// days that is box 3, after 30 box 6, and at 0 none.
TEST_F(LotteryTest, TheTierOfTheLoginRunTurnsGold) {
    const engine::Color4B gold(engine::Color3B{255, 208, 0});
    const engine::Color4B white(engine::Color3B{255, 255, 255});
    for (const auto& [day, tier] : std::vector<std::pair<long long, int>>{{0, 0}, {6, 3}, {30, 6}}) {
        open(wheelReply(day));
        for (int k = 1; k <= 6; ++k) {
            const std::string box = "LotteryLayer/day_bg_" + std::to_string(k);
            EXPECT_EQ(colour(box + "/reward"), k == tier ? gold : white) << "day " << day << " box " << k;
            EXPECT_EQ(colour(box + "/day"), k == tier ? gold : white) << "day " << day << " box " << k;
        }
        EXPECT_EQ(labelText("LotteryLayer/login_day"), StringTable::fill(STRING.text("continue_day"), {std::to_string(day)}));
        // Removes this wheel before the next one opens, since the node paths would otherwise match
        // two of them.
        wheel->removeFromParent();
    }
}

TEST_F(LotteryTest, FiveHundredDiamondsAloneShowTheJackpot) {
    // The values on either side of 500 show the ordinary line, so the two displays replace each
    // other.
    for (const int value : {499, 500, 501}) {
        open();
        server->setReply("start_lottery", "index", drawReply("102", 2, value));
        draw();
        // From frame 1 to 2 there are 18 steps, 1.8 seconds, so the result is up by now. The next
        // run of 4.5 seconds lets the jackpot go by itself.
        harness->run(2.0f, 1.0f / 30);
        EXPECT_EQ(exists("jackpot_500"), value == 500) << value;
        EXPECT_EQ(exists("jackpot_shine"), value == 500) << value;
        EXPECT_EQ(exists("won_line"), value != 500) << value;
        harness->run(4.5f, 1.0f / 30);
        EXPECT_FALSE(exists("jackpot_500"));
        EXPECT_FALSE(exists("jackpot_shine"));
        wheel->removeFromParent();
    }
}

TEST_F(LotteryTest, AHeroShowsItsDialogOnlyAfterTheLanding) {
    open();
    server->setReply("start_lottery", "index", drawReply("104", 4, 1));
    draw();
    // From frame 1 to 4 there are 20 steps, so the landing comes at 2.0 seconds: 1.5 is still
    // before it, and the further second is past it.
    harness->run(1.5f, 1.0f / 30);
    EXPECT_FALSE(exists("GainHeroDialog"));
    EXPECT_TRUE(fired["updataGold"].empty());
    harness->run(1.0f, 1.0f / 30);
    ASSERT_TRUE(exists("GainHeroDialog"));
    EXPECT_EQ(node("GainHeroDialog")->getLocalZOrder(), LotteryLayer::kResultZ);
    EXPECT_EQ(fired["updataGold"].size(), 1u);
}

// Type 7 brings `itemname` instead of an amount, and the toast uses that name. The reply has no
// totals at all, which must not stop the landing.
TEST_F(LotteryTest, AnItemShowsItsNameAndLeapCardsTheirIcon) {
    open();
    server->setReply("start_lottery", "index",
                     json{{"status", 1}, {"info", {{"id", "107"}, {"gettype", 7}, {"itemname", "青釭剑"}}}, {"total_num", 1}}.dump());
    draw();
    harness->run(3.0f, 1.0f / 30);
    EXPECT_EQ(hint(), STRING.text("congratulation") + "青釭剑");
    EXPECT_TRUE(exists("LotteryLayer/frame_7/pic/glow"));
}

// After the refresh the ids run from 900 to 907, so the won id 106 is nowhere on the wheel. The
// highlight then ends on frame 3, where it set off, and not on 6, where the prize used to stand.
TEST_F(LotteryTest, AWonPrizeRerolledWhileSteppingEndsOnTheStartFrame) {
    open();
    wheel->now_site = 3;
    server->setReply("start_lottery", "index", drawReply("106"));
    json rerolled = prizes();
    for (size_t i = 0; i < rerolled.size(); ++i) rerolled[i]["id"] = 900 + static_cast<int>(i);
    server->setReply("lottery", "refresh", json{{"status", 1}, {"gold", 4000}, {"list", rerolled}}.dump());
    draw();
    // The refresh is tapped while the draw is still stepping; neither waits for the other.
    ASSERT_TRUE(harness->tap("LotteryLayer/refresh_btn"));
    settle();
    harness->run(3.0f, 1.0f / 30);
    EXPECT_EQ(wheel->now_site, 3);
    EXPECT_EQ(wheel->litFrame(), 3);
    // The result is built from the draw's own reply, since the new list no longer has that prize.
    EXPECT_TRUE(exists("won_line")) << "the result shows from the reply";
    EXPECT_TRUE(startLive());
}

TEST_F(LotteryTest, TheGiftPanelTakesTheWheelsPlaceAndItsCloseGivesItBack) {
    server->setReply("rolegift", "index", fixtures::read("world/rolegift/index.json"));
    server->setReply("rolegift", "get", fixtures::read("world/rolegift/get.json"));
    open();
    ASSERT_TRUE(harness->tap("LotteryLayer/register_btn"));
    settle();
    EXPECT_FALSE(visible("LotteryLayer/right_bg"));
    EXPECT_TRUE(visible("LotteryLayer/rolegift"));
    EXPECT_EQ(labelText("LotteryLayer/rolegift/data"), "2026-12-20");
    EXPECT_EQ(labelText("LotteryLayer/rolegift/day"), "9" + STRING.text("day"));
    EXPECT_EQ(labelText("LotteryLayer/rolegift/rune2"), "15");
    // The three states of a row: 1 is already claimed, 3 can be claimed, and 4 is not yet reached
    // and therefore dead.
    EXPECT_EQ(title("LotteryLayer/gift_row_1/get_btn"), STRING.text("already_complete"));
    EXPECT_EQ(title("LotteryLayer/gift_row_3/get_btn"), STRING.text("complete"));
    EXPECT_EQ(title("LotteryLayer/gift_row_4/get_btn"), STRING.text("no_complete"));
    EXPECT_FALSE(live("LotteryLayer/gift_row_4/get_btn"));
    EXPECT_TRUE(live("LotteryLayer/gift_row_3/get_btn"));
    EXPECT_TRUE(shown("LotteryLayer/gift_list") && node("LotteryLayer/gift_row_6"));

    auto* list = dynamic_cast<engine::ui::ListView*>(node("LotteryLayer/gift_list"));
    ASSERT_NE(list, nullptr);
    // Scrolled away from the top first, because a reload that went back to the start would
    // otherwise not be noticed.
    list->jumpToBottom();
    const engine::Vec2 scrolled = list->getInnerContainerPosition();
    // The wheel's buttons do nothing while the gift panel stands in its place.
    harness->tap("LotteryLayer/start_btn");
    harness->tap("LotteryLayer/refresh_btn");
    settle();
    EXPECT_EQ(sent("start_lottery", "index") + sent("lottery", "refresh"), 0u);

    // The claim reloads the rows in place. `list` is used again after it, so the list node has to
    // survive the reload; only its rows may be replaced.
    ASSERT_TRUE(harness->tap("LotteryLayer/gift_row_3/get_btn"));
    settle();
    EXPECT_EQ(lastField("rolegift", "get", "id"), "3");
    EXPECT_TRUE(exists("won_line"));
    EXPECT_EQ(labelText("LotteryLayer/rolegift/data"), "2026-12-20") << "the claim reply keeps the panel's date";
    EXPECT_EQ(labelText("LotteryLayer/rolegift/rune3"), "3");
    EXPECT_EQ(title("LotteryLayer/gift_row_3/get_btn"), STRING.text("already_complete"));
    EXPECT_EQ(list->getInnerContainerPosition(), scrolled) << "reloaded where it was";

    // The close button works in two stages: with the panel open it brings the wheel back, and only
    // the next tap closes the screen.
    ASSERT_TRUE(harness->tap("LotteryLayer/close"));
    harness->run(0.5f, 1.0f / 30);
    EXPECT_TRUE(visible("LotteryLayer/right_bg"));
    EXPECT_FALSE(visible("LotteryLayer/rolegift"));
    ASSERT_TRUE(harness->tap("LotteryLayer/close"));
    harness->run(1.0f, 1.0f / 30);
    EXPECT_FALSE(exists("LotteryLayer"));
}

// The status says success, but `add` and `list` have the wrong shape. The reply is then treated as
// an error, and the panel keeps its old values and its rows instead of being emptied.
TEST_F(LotteryTest, AnOddClaimReplyKeepsThePanel) {
    server->setReply("rolegift", "index", fixtures::read("world/rolegift/index.json"));
    server->setReply("rolegift", "get", R"({"status":1,"add":"?","list":7})");
    open();
    ASSERT_TRUE(harness->tap("LotteryLayer/register_btn"));
    settle();
    ASSERT_TRUE(harness->tap("LotteryLayer/gift_row_3/get_btn"));
    settle();
    EXPECT_EQ(hint(), STRING.text("undefined_error"));
    EXPECT_EQ(labelText("LotteryLayer/rolegift/rune2"), "15");
    EXPECT_TRUE(exists("LotteryLayer/gift_row_6"));
}

// A hero is drawn because its dialog stands on the scene and not in the wheel, so a late landing
// would leave it behind. The close comes 0.5 seconds into a spin of 2.0, and the totals are not
// sent either.
TEST_F(LotteryTest, ClosingMidDrawLandsNothing) {
    open();
    server->setReply("start_lottery", "index", drawReply("104", 4, 1));
    draw();
    harness->run(0.5f, 1.0f / 30);
    ASSERT_TRUE(harness->tap("LotteryLayer/close"));
    harness->run(3.0f, 1.0f / 30);
    EXPECT_FALSE(exists("LotteryLayer"));
    EXPECT_FALSE(exists("GainHeroDialog"));
    EXPECT_TRUE(fired["updataGold"].empty());
}

struct Device {
    const char* name;
    int width, height;
};

class LotteryScreens : public LotteryTest, public ::testing::WithParamInterface<Device> {};

// Both shots set the state directly, one by `change_frame` and one by `update_rolegift`, so the
// pictures depend neither on a draw's timing nor on a gift request.
TEST_P(LotteryScreens, MidSpinAndTheGiftPanel) {
    onDevice(GetParam().width, GetParam().height);
    // Cached once for both shots, since each creates a wheel of its own; it has to be there before
    // the first callback runs.
    cache("lottery", fixtures::read("world/lottery/index.json"));
    shootScreen(*harness, "wheel_screens", std::string("LotteryLayer_spin_") + GetParam().name, [] {
        auto w = LotteryLayer::create();
        w->change_frame(5);
        return w;
    });
    const json gifts = json::parse(fixtures::read("world/rolegift/index.json"));
    shootScreen(*harness, "wheel_screens", std::string("LotteryLayer_gifts_") + GetParam().name, [&gifts] {
        auto w = LotteryLayer::create();
        w->update_rolegift(gifts);
        return w;
    });
}

INSTANTIATE_TEST_SUITE_P(Devices, LotteryScreens, ::testing::Values(Device{"16x9", 1366, 768}, Device{"4x3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
