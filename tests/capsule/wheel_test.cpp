// The prize wheel: the stepping to the server's slot with its tail, the special state swapping
// the prizes and forcing a free spin, the ranking kept or replaced, the rank texts, the slot
// captions, the claim's cooldown, the shared record's method, and nothing after close.
#include "capsule/CapsuleFixture.h"

#include "engine/ui/ListView.h"
#include "tool/CommonTool.h"
#include "ui/zhuanzhuanle/zhuanzhuanle.h"

namespace {

// Ten slots with ids firstId to firstId + 9. Different first ids (101, 201, 301) let a test tell
// which reply's list the screen holds. Values are 100 * (i + 1), so the third is 300; the first
// can be set apart to try a limit.
json slots(int firstId, json firstValue = 50) {
    json list = json::array();
    for (int i = 0; i < 10; ++i) list.push_back({{"id", firstId + i}, {"gettype", "2"}, {"getvalue", i == 0 ? firstValue : json(100 * (i + 1))}});
    return list;
}

// The entries carry no rank of their own, so the number shown in a row comes from its position.
// Uids count up from 70001, which makes the third player 70003.
json users(const std::vector<std::string>& names) {
    json list = json::array();
    for (size_t i = 0; i < names.size(); ++i) list.push_back({{"uid", 70001 + i}, {"nickname", names[i]}, {"times", 9 - i}, {"reward", 30000}});
    return list;
}

// An empty rank stands for a player who is not ranked. The end value tells whether the activity is
// over, and spin replies do not carry it.
json opening(json rank = "3", json end = 0) {
    return {{"status", 1}, {"time", "12-28 ~ 01-03"}, {"end", std::move(end)}, {"list", slots(101)}, {"userlist", users({"甲", "乙", "丙"})},
            {"my_rank", {{"rank", std::move(rank)}, {"my_reward", "30000"}}}, {"times", 7}, {"extreme", 0}, {"lottery", 0},
            {"costgold", 20}, {"is_cd", 0}, {"cd", 0}};
}

// Has no userlist, so by default a spin leaves the ranking alone; a test adds one when it wants
// the rows replaced.
json spinReply(json id, json extreme = 0, json list = slots(101)) {
    return {{"status", 1}, {"info", {{"id", std::move(id)}, {"gettype", "1"}, {"getvalue", 66}, {"all_act", 90}, {"all_silver", 1200}, {"all_gold", 480}}},
            {"popo", 0}, {"times", 8}, {"extreme", std::move(extreme)}, {"list", std::move(list)},
            {"my_rank", {{"rank", "3"}, {"my_reward", "30000"}}}, {"lottery", 0}, {"costgold", 20}};
}

class Wheel : public CapsuleFixture {
protected:
    std::shared_ptr<zhuanzhuanle> open(json reply = opening()) { return screen = openWith<zhuanzhuanle>("springlottery", std::move(reply)); }
    // Taps the spin and waits for the reply; the stepping has begun.
    void spin(const json& reply) {
        server->setReply("springlottery", "action", reply.dump());
        ASSERT_TRUE(harness->tap("zhuanzhuanle/start_btn"));
        settle();
    }
    // Covers the longest run: 20 steps take 19 * 0.1 s plus the 0.3 s tail, 2.2 s in all.
    void stepsEnd() { harness->run(2.5f, 1.0f / 60); }
    size_t rankRows() const {
        auto* list = dynamic_cast<engine::ui::ListView*>(node("zhuanzhuanle/rank_list"));
        return list ? list->getItems().size() : 0;
    }
    std::shared_ptr<zhuanzhuanle> screen;
};

TEST(WheelSteps, OneLapThenOnToTheTarget) {
    struct Case {
        int cursor, target, steps;
    };
    // A full lap of 10 comes first, then the way forward to the target, where standing on it
    // already counts as another 10. From 3 to 2 is 9 forward, giving 19; from 10 to 1 wraps round
    // to 1 forward, giving 11. For slots 1 to 10 the result therefore lies between 11 and 20.
    for (const Case c : {Case{1, 1, 20}, Case{1, 2, 11}, Case{10, 1, 11}, Case{3, 2, 19}, Case{5, 10, 15}})
        EXPECT_EQ(wheel::steps(c.cursor, c.target), c.steps) << c.cursor << "->" << c.target;
}

TEST_F(Wheel, ASpinStepsToTheServersSlotWithItsTail) {
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    open();
    EXPECT_EQ(screen->cursor(), 1);
    spin(spinReply(101));  // the cursor's own slot: two laps
    EXPECT_EQ(sent("springlottery", "action"), 1u);
    // The balances are announced with the reply, while the wheel is still turning, and not with
    // the toast.
    EXPECT_EQ(fired["updataPower"], std::vector<json>{90});
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{1200});
    EXPECT_EQ(fired["updataGold"], std::vector<json>{480});
    EXPECT_FALSE(live("zhuanzhuanle/start_btn"));
    // At 2.1 s the last step has been made and frame 1 is lit, yet the tail holds the toast back
    // until 2.2 s.
    harness->run(19 * 0.1f + 0.2f, 1.0f / 60);
    EXPECT_TRUE(screen->spinning()) << "the tail is 0.3 s";
    EXPECT_EQ(node("prize_hint"), nullptr);
    EXPECT_TRUE(frameIs("zhuanzhuanle/frame1", "jiangpinkuangxuanzhong.png"));
    harness->run(0.2f, 1.0f / 60);
    EXPECT_FALSE(screen->spinning());
    EXPECT_EQ(screen->cursor(), 1);
    ASSERT_NE(node("prize_hint"), nullptr);
    EXPECT_EQ(labelText("prize_hint/prize_amount"), "x66");
    EXPECT_TRUE(live("zhuanzhuanle/start_btn"));

    spin(spinReply("102"));  // one ahead: one lap and one step
    // 11 steps have 10 gaps, so the tail runs from 1.0 to 1.3 s; the two checks fall at 1.2 and
    // 1.4 s.
    harness->run(10 * 0.1f + 0.2f, 1.0f / 60);
    EXPECT_TRUE(screen->spinning());
    harness->run(0.2f, 1.0f / 60);
    EXPECT_FALSE(screen->spinning());
    EXPECT_EQ(screen->cursor(), 2);
    EXPECT_TRUE(frameIs("zhuanzhuanle/frame2", "jiangpinkuangxuanzhong.png"));
    EXPECT_TRUE(frameIs("zhuanzhuanle/frame1", "jiangpinkuang.png"));
}

TEST_F(Wheel, AnEquipmentToastsItsNameInRedAndAHeroItsHeadAndCaption) {
    json reply = opening();
    reply["list"][2] = {{"id", 103}, {"gettype", "8"}, {"image", "2301"}, {"quality", 5}, {"str", "虎头湛金枪"}};
    reply["list"][3] = {{"id", 104}, {"gettype", "13"}, {"image", "105"}, {"quality", 6}, {"str", "赵云"}};
    open(reply);
    json equip = spinReply(103);
    equip["list"] = reply["list"];
    equip["info"]["gettype"] = 8;
    // For an equipment, getvalue is an object holding the name, where the plain prizes send an
    // amount.
    equip["info"]["getvalue"] = {{"name", "虎头湛金枪"}};
    spin(equip);
    stepsEnd();
    EXPECT_EQ(labelText("prize_hint/prize_name"), "虎头湛金枪");
    const engine::Color3B red = node("prize_hint/prize_name")->getColor();
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    // Gives the first toast time to leave, since the next one is looked up under the same node
    // name.
    harness->run(3.0f, 1.0f / 30);
    json hero = spinReply(104);
    hero["list"] = reply["list"];
    hero["info"]["gettype"] = "13";
    // The 1 is not shown: a hero's caption is the str of its slot in the list.
    hero["info"]["getvalue"] = 1;
    spin(hero);
    stepsEnd();
    EXPECT_TRUE(frameIs("prize_hint/prize_icon", "a105.png"));
    EXPECT_EQ(labelText("prize_hint/prize_amount"), "赵云");
}

TEST_F(Wheel, TheSpecialStateSwapsThePrizesAndForcesAFreeSpin) {
    open();
    EXPECT_TRUE(shown("zhuanzhuanle/cost_lbl"));
    // With extreme 1, the reply to an ordinary spin enters the special state and its list becomes
    // the record's. The swap shows in the first id, which turns from 101 to 201.
    spin(spinReply(103, 1, slots(201)));
    stepsEnd();
    EXPECT_TRUE(screen->special());
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(screen->record(), "list"), 0), "id"), 201);
    EXPECT_FALSE(shown("zhuanzhuanle/cost_lbl")) << "free although the reply said 0";
    EXPECT_FALSE(shown("zhuanzhuanle/times_bg"));
    EXPECT_TRUE(shown("zhuanzhuanle/cat_text"));
    EXPECT_TRUE(frameIs("zhuanzhuanle/cat", "newyearlotterypop_cat2.png"));

    spin(spinReply(202, 1, slots(301)));  // every special reply brings its list
    stepsEnd();
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(screen->record(), "list"), 0), "id"), 301);

    // Leaving the state takes the reply's list as well, so prizes are replaced on entering, on
    // staying and on leaving. The flag comes as text here.
    spin(spinReply(203, "0", slots(401)));
    stepsEnd();
    EXPECT_FALSE(screen->special());
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(screen->record(), "list"), 0), "id"), 401);
    EXPECT_TRUE(shown("zhuanzhuanle/cost_lbl"));
    EXPECT_EQ(labelText("zhuanzhuanle/cost_lbl"), "20");
    EXPECT_TRUE(shown("zhuanzhuanle/times_bg"));
    EXPECT_FALSE(shown("zhuanzhuanle/cat_text"));

    spin(spinReply(402, 0, slots(501)));  // ordinary to ordinary: the list stays
    stepsEnd();
    EXPECT_EQ(jsonInt(jsonGet(jsonGet(screen->record(), "list"), 0), "id"), 401);
}

TEST_F(Wheel, TheRankingIsKeptWithoutAUserlistAndReplacedWithOne) {
    open();
    EXPECT_EQ(rankRows(), 3u);
    EXPECT_EQ(labelText("zhuanzhuanle/rank_list/rank_entry_2/nickname"), "乙");
    EXPECT_EQ(labelText("zhuanzhuanle/rank_list/rank_entry_2/reward"), "3" + STRING.text("ten_thousand"));
    spin(spinReply(102));
    stepsEnd();
    EXPECT_EQ(rankRows(), 3u);
    json withUsers = spinReply(103);
    withUsers["userlist"] = users({"丁", "戊"});
    // Two names after three: ending with two rows shows that the old ones were removed and not
    // added to.
    spin(withUsers);
    stepsEnd();
    EXPECT_EQ(rankRows(), 2u);
    EXPECT_EQ(labelText("zhuanzhuanle/rank_list/rank_entry_1/nickname"), "丁");
    EXPECT_EQ(labelText("zhuanzhuanle/rank_list/rank_entry_1/rank"), "1");
}

TEST_F(Wheel, ANicknameOpensThePlayerCardOverTheWheel) {
    open();
    ASSERT_TRUE(harness->tap("zhuanzhuanle/rank_list/rank_entry_3/nickname"));
    ASSERT_EQ(router->calls.size(), 1u);
    EXPECT_EQ(router->calls[0].first, "friend_info");
    EXPECT_EQ(router->calls[0].second, json(70003));
}

struct RankCase {
    const char* name;
    json end;
    // A key into the string table, not the text itself.
    const char* text;
    bool claimLive;
};

class WheelNoRank : public Wheel, public ::testing::WithParamInterface<RankCase> {};

TEST_P(WheelNoRank, ShowsItsTextInPlaceOfTheRows) {
    open(opening("", GetParam().end));
    EXPECT_FALSE(shown("zhuanzhuanle/rank_row"));
    EXPECT_FALSE(shown("zhuanzhuanle/reward_row"));
    EXPECT_EQ(labelText("zhuanzhuanle/rank_state"), STRING.text(GetParam().text));
    EXPECT_EQ(live("zhuanzhuanle/get_button"), GetParam().claimLive);
    if (!GetParam().claimLive) {
        EXPECT_EQ(title("zhuanzhuanle/get_button"), STRING.text("complete"));
    }
    // After a spin the opening's end is no longer read.
    json reply = spinReply(102);
    reply["my_rank"]["rank"] = "";
    spin(reply);
    stepsEnd();
    EXPECT_EQ(labelText("zhuanzhuanle/rank_state"), STRING.text("no_rank"));
    reply["my_rank"]["rank"] = "8";
    // The wheel already stands on slot 2, so this second 102 goes two full laps, which stepsEnd()
    // still covers.
    spin(reply);
    stepsEnd();
    EXPECT_EQ(node("zhuanzhuanle/rank_state"), nullptr);
    EXPECT_TRUE(shown("zhuanzhuanle/rank_row"));
    EXPECT_EQ(labelText("zhuanzhuanle/rank_lbl"), "8");
}

INSTANTIATE_TEST_SUITE_P(Ends, WheelNoRank,
                         ::testing::Values(RankCase{"Running", 0, "no_rank", true}, RankCase{"Ended", "1", "activity_end", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wheel, SlotCaptionsSplitOffTenThousandsAbove10000) {
    json reply = opening();
    // The limit is exclusive: 10000 is written in full, while 10001 becomes 1 with the
    // ten-thousand sign, its remainder dropped.
    reply["list"] = slots(101, 10000);
    reply["list"][1]["getvalue"] = "10001";
    reply["list"][2] = {{"id", 103}, {"gettype", "8"}, {"image", "2301"}, {"quality", 5}, {"str", "虎头湛金枪"}};
    reply["list"][3] = {{"id", 104}, {"gettype", "13"}, {"image", "105"}, {"quality", 6}, {"str", "赵云"}};
    open(reply);
    EXPECT_EQ(labelText("zhuanzhuanle/frame1/plate/caption"), "x10000");
    EXPECT_EQ(labelText("zhuanzhuanle/frame2/plate/caption"), "x1" + STRING.text("ten_thousand"));
    EXPECT_EQ(labelText("zhuanzhuanle/frame3/plate/caption"), "虎头湛金枪");
    EXPECT_TRUE(frameIs("zhuanzhuanle/pic3", "2301.png"));
    EXPECT_NE(node("zhuanzhuanle/frame3/glow"), nullptr);
    EXPECT_FLOAT_EQ(node("zhuanzhuanle/pic3")->getScale(), zhuanzhuanle::kPrizeScale);
    EXPECT_TRUE(frameIs("zhuanzhuanle/pic4", "a105.png"));
    EXPECT_TRUE(frameIs("zhuanzhuanle/pic5", "silver.png"));
    EXPECT_FLOAT_EQ(node("zhuanzhuanle/pic5")->getScale(), 1.0f);
    EXPECT_FALSE(shown("zhuanzhuanle/name1"));
}

TEST_F(Wheel, AClaimStartsTheCooldownThatFreesItAtZero) {
    recordEvents({"updataSilver"});
    (*gameData.HERO_INFO)["silver"] = 1000;
    // The gain is added to the silver held locally, 1000 + 30000 = 31000, since the reply sends a
    // reward and no new total.
    server->setReply("springlottery", "get_reward", R"({"status":1,"reward":"30000","is_cd":1,"cd_time":2})");
    open();
    EXPECT_EQ(title("zhuanzhuanle/get_button"), STRING.text("complete"));
    ASSERT_TRUE(harness->tap("zhuanzhuanle/get_button"));
    settle();
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{31000});
    EXPECT_EQ(labelText("claimed_hint/claimed_amount"), "x30000");
    EXPECT_FALSE(live("zhuanzhuanle/get_button"));
    EXPECT_EQ(title("zhuanzhuanle/get_button"), "00:00:02");
    // A cooldown of 2 s does not free the button on the second tick but on the one after it: at
    // 2.1 s it is still dead, at 3.1 s it is live.
    harness->run(2.1f, 1.0f / 30);
    EXPECT_FALSE(live("zhuanzhuanle/get_button"));
    harness->run(1.0f, 1.0f / 30);
    EXPECT_TRUE(live("zhuanzhuanle/get_button"));
    EXPECT_EQ(title("zhuanzhuanle/get_button"), STRING.text("complete"));
}

TEST_F(Wheel, ACooldownOf25HoursShowsTheClockAlone) {
    json reply = opening();
    reply["is_cd"] = "1";
    // 25 hours are 90000 s. The clock shows what is left once whole days are taken off, 1 hour,
    // and leaves the day out, whereas the capsule machine's countdown puts its days in front.
    reply["cd"] = 25 * 3600;
    open(reply);
    EXPECT_FALSE(live("zhuanzhuanle/get_button"));
    EXPECT_EQ(title("zhuanzhuanle/get_button"), "01:00:00");
}

TEST_F(Wheel, ARefusedClaimShowsTheServersText) {
    recordEvents({"updataSilver"});
    server->setReply("springlottery", "get_reward", R"({"status":-1,"msg":"尚未到领取时间"})");
    open();
    ASSERT_TRUE(harness->tap("zhuanzhuanle/get_button"));
    settle();
    EXPECT_EQ(hint(), "尚未到领取时间");
    EXPECT_TRUE(fired["updataSilver"].empty());
    EXPECT_TRUE(live("zhuanzhuanle/get_button"));
}

TEST_F(Wheel, TheSharedRecordGoesOutWithActionAndTheRouterSetsIndexAgain) {
    open();
    spin(spinReply(102));
    stepsEnd();
    // The spin left its method on the shared record. Opening through the router has to set index
    // again, or the wheel would ask for another spin instead of its opening data.
    EXPECT_EQ(Global::netMgr->get("springlottery").m(), "action");
    router->live = true;
    Global::uiMgr->openui("fu_17");
    settle();
    EXPECT_EQ(sent("springlottery", "index"), 1u);
    EXPECT_EQ(sent("springlottery", "action"), 1u);
}

// Either the reply is read or the fault takes its place, which is why the fault rows leave it
// empty. An empty hint means that none is checked.
struct SpinRefused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class WheelSpinRefused : public Wheel, public ::testing::WithParamInterface<SpinRefused> {};

TEST_P(WheelSpinRefused, GivesTheButtonBack) {
    recordEvents({"updataGold"});
    answer("springlottery", "action", GetParam().reply, GetParam().fault);
    open();
    ASSERT_TRUE(harness->tap("zhuanzhuanle/start_btn"));
    settle();
    if (*GetParam().hint) {
        EXPECT_EQ(hint(), GetParam().hint);
    }
    EXPECT_FALSE(screen->spinning());
    EXPECT_TRUE(live("zhuanzhuanle/start_btn"));
    EXPECT_TRUE(fired["updataGold"].empty());
    // Waits out a whole run, so a toast from a spin that began anyway would have appeared by now.
    stepsEnd();
    EXPECT_EQ(node("prize_hint"), nullptr);
}

// A refusal with its text, a body that is not JSON and a transport error all have to end alike:
// button live, no gold event, no toast.
INSTANTIATE_TEST_SUITE_P(Replies, WheelSpinRefused,
                         ::testing::Values(SpinRefused{"Refused", R"({"status":-2,"msg":"活动已结束"})", standin::Fault::None, "活动已结束"},
                                           SpinRefused{"Unreadable", "", standin::Fault::NotJson, ""},
                                           SpinRefused{"TransportFailure", "", standin::Fault::HttpError, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wheel, ClosingMidSpinShowsNoToast) {
    open();
    spin(spinReply(105));
    harness->run(0.3f, 1.0f / 60);
    ASSERT_TRUE(harness->tap("zhuanzhuanle/close_btn"));
    // Reaching slot 5 from slot 1 takes 14 steps, 1.6 s with the tail. Running past that moment
    // after the close shows that nothing is left to raise the toast.
    stepsEnd();
    EXPECT_EQ(node("zhuanzhuanle"), nullptr);
    EXPECT_EQ(node("prize_hint"), nullptr);
}

}  // namespace
