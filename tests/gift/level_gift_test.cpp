// The level gifts: the id each row claims with, the opening scroll, a claim's row, scroll, drop
// list and totals, its refusals, and what the tutorial hears from slot taps and the close.
#include "gift/GiftFixture.h"

#include "ui/gift/GiftRows.h"
#include "ui/gift/LevelGiftLayer.h"

namespace {

// Four slots of different kinds: silver, an equipment, a soul and runes. The details of slots 2
// and 3 sit under the slot's number as a text key, "information"/"2" and "soul"/"3", while silver
// and runes need just their amount.
json levelRow(int level, int type) {
    return {{"level", level}, {"type", type}, {"gettype1", 1}, {"getvalue1", 8000}, {"gettype2", 4}, {"getvalue2", 2205},
            {"gettype3", 6}, {"getvalue3", 1}, {"gettype4", 7}, {"getvalue4", 40},
            {"information", {{"2", {{"id", 2205}, {"name", "玄铁重剑"}, {"quality", 3}, {"type", 1}, {"power", 80}, {"needlevel", level}}}}},
            {"soul", {{"3", {{"image", 205}, {"name", "武魂·刚"}}}}}};
}

// Rows of levels 15, 20, ... with the given types.
json levelReply(std::vector<int> types) {
    json list = json::array();
    for (size_t i = 0; i < types.size(); ++i) list.push_back(levelRow(15 + 5 * static_cast<int>(i), types[i]));
    return {{"status", 1}, {"list", list}};
}

class LevelGift : public GiftFixture {
protected:
    // Keeps the screen in the fixture as well as returning it, so tests can read its offset and
    // data later.
    std::shared_ptr<LevelGiftLayer> open(json reply) { return screen = openWith<LevelGiftLayer>("levelgift", std::move(reply)); }
    std::shared_ptr<LevelGiftLayer> screen;
};

// `place` is the row's position in the list, counted from 1, and `giftid` is text because the sent
// field is compared as text.
struct Id {
    int place;
    int level;
    const char* giftid;
};

class LevelGiftId : public LevelGift, public ::testing::WithParamInterface<Id> {};

// The id comes from the level, not from the place: 15 / 5 - 2 = 1 and 20 / 5 - 2 = 2 would fit
// both, but level 50 in the third row has to send 8.
TEST_P(LevelGiftId, TheClaimSendsLevelOverFiveLessTwo) {
    json reply = {{"status", 1}, {"list", json::array({levelRow(15, 1), levelRow(20, 1), levelRow(50, 1)})}};
    server->setReply("levelgift", "get", R"({"status":1})");
    open(reply);
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_" + std::to_string(GetParam().place) + "/claim_btn"));
    settle();
    EXPECT_EQ(lastField("levelgift", "get", "giftid"), GetParam().giftid);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGiftId, ::testing::Values(Id{1, 15, "1"}, Id{2, 20, "2"}, Id{3, 50, "8"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Type 3 is a claimed row, 1 a claimable one and 2 one that cannot be claimed yet. The first 1 is
// the fifth row, so four row heights are scrolled away, and row 4 has no node once it is out of
// view.
TEST_F(LevelGift, OpensWithTheFirstClaimableRowAtTheTop) {
    open(levelReply({3, 3, 3, 3, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(screen->offset(), 4 * gift::kRowHeight);
    EXPECT_NE(node("LevelGiftLayer/gift_row_5"), nullptr);
    EXPECT_EQ(node("LevelGiftLayer/gift_row_4"), nullptr);
}

TEST_F(LevelGift, OpensAtItsStartWithoutAClaimableRow) {
    open(levelReply({3, 3, 2, 2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(screen->offset(), 0);
}

// `by` is how far the list should move from where the test put it.
struct Scroll {
    long long giftid;
    float by;
};

class LevelGiftScroll : public LevelGift, public ::testing::WithParamInterface<Scroll> {};

// The list is set two rows down after opening, since a claimable first row opens it at 0 and a
// known start is needed to measure from. Id 13 then ends at three rows, while 14 and 15 stay at
// two.
TEST_P(LevelGiftScroll, OneRowOnOnlyBelowFourteen) {
    server->setReply("levelgift", "get", R"({"status":1})");
    open(levelReply(std::vector<int>(16, 1)));
    gift::setOffset(*table("LevelGiftLayer"), 2 * gift::kRowHeight);
    // Claimed by id without a tap, as the row of such an id need not be in view.
    screen->get_reward(GetParam().giftid);
    settle();
    // Gives the scroll time to finish; the tolerance of 1 takes up rounding in the movement.
    harness->run(0.4f, 1.0f / 30);
    EXPECT_NEAR(screen->offset(), 2 * gift::kRowHeight + GetParam().by, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ids, LevelGiftScroll,
                         ::testing::Values(Scroll{13, gift::kRowHeight}, Scroll{14, 0}, Scroll{15, 0}),
                         [](const auto& info) { return "Gift" + std::to_string(info.param.giftid); });

TEST_F(LevelGift, AClaimMarksItsRowLocallyDropsItAndFiresTheTotals) {
    recordEvents({"updataPower", "updataSilver", "updataGold"});
    server->setReply("levelgift", "get", R"({"status":1,"all_act":"100","all_silver":5,"all_gold":9})");
    open(levelReply({1, 1, 2}));
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_1/claim_btn"));
    settle();
    // The reply holds no list, so the change from 1 to 3 is made in the screen's own data, and the
    // button and the background follow from it.
    EXPECT_EQ(jsonInt(jsonList(screen->data(), "list")[0].get(), "type"), 3);
    EXPECT_EQ(title("LevelGiftLayer/gift_row_1/claim_btn"), STRING.text("already_complete"));
    EXPECT_FALSE(live("LevelGiftLayer/gift_row_1/claim_btn"));
    EXPECT_TRUE(showsFrame("LevelGiftLayer/gift_row_1/row_bg", "jiangpinlan.png"));
    EXPECT_TRUE(live("LevelGiftLayer/gift_row_2/claim_btn"));
    EXPECT_EQ(sent("levelgift", "index"), 0u) << "the list is not fetched again";
    // The reply gives this total as the text "100", but the event has to carry the number 100.
    EXPECT_EQ(fired["updataPower"], std::vector<json>{100});
    EXPECT_EQ(fired["updataGold"], std::vector<json>{9});
    // Silver and runes show an amount at scale 0.7; the equipment and the soul show their name at
    // 0.55. The order is that of the row's slots.
    const std::pair<const char*, float> drops[] = {{"x8000", 0.7f}, {"玄铁重剑", 0.55f}, {"武魂·刚", 0.55f}, {"x40", 0.7f}};
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(labelText("DropHintLayer/value_" + n), drops[i].first);
        EXPECT_FLOAT_EQ(node("DropHintLayer/icon_" + n)->getScale(), drops[i].second);
    }
    EXPECT_TRUE(showsFrame("DropHintLayer/icon_3", "soul_205.png"));
    EXPECT_TRUE(showsFrame("DropHintLayer/icon_4", "rune2.png"));
}

// Level 15 stands second here but claims with id 1. Using the id as a row number would mark the
// level 20 row, so the claimed row has to be found by its level.
TEST_F(LevelGift, TheClaimedRowIsTheOneOfItsLevelWhereverItStands) {
    server->setReply("levelgift", "get", R"({"status":1})");
    json reply = {{"status", 1}, {"list", json::array({levelRow(20, 1), levelRow(15, 1)})}};
    open(reply);
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_2/claim_btn"));
    settle();
    EXPECT_EQ(lastField("levelgift", "get", "giftid"), "1");
    EXPECT_EQ(jsonInt(jsonList(screen->data(), "list")[0].get(), "type"), 1);
    EXPECT_EQ(jsonInt(jsonList(screen->data(), "list")[1].get(), "type"), 3);
}

// `hint` is true where the server answered with a readable refusal, and false where no usable
// reply arrived.
struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    bool hint;
};

class LevelGiftRefused : public LevelGift, public ::testing::WithParamInterface<Refused> {};

TEST_P(LevelGiftRefused, ShowsTheGeneralTextAndChangesNothing) {
    answer("levelgift", "get", GetParam().reply, GetParam().fault);
    open(levelReply({1, 2}));
    // A copy, not a reference, so the comparison after the claim would notice a change to any
    // field.
    const json before = screen->data();
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_1/claim_btn"));
    settle();
    if (GetParam().hint) {
        EXPECT_EQ(hint(), STRING.text("undefined_error"));
    }
    EXPECT_EQ(screen->data(), before);
    EXPECT_EQ(node("DropHintLayer"), nullptr);
    EXPECT_TRUE(live("LevelGiftLayer/gift_row_1/claim_btn"));
}

// The first reply brings a text of its own under "meg", and the general text must be shown all the
// same.
INSTANTIATE_TEST_SUITE_P(
    Replies, LevelGiftRefused,
    ::testing::Values(Refused{"WithItsOwnText", R"({"status":-1,"meg":"等级不足"})", standin::Fault::None, true},
                      Refused{"Zero", R"({"status":0})", standin::Fault::None, true},
                      Refused{"Unreadable", "", standin::Fault::NotJson, false},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A slot tap is reported whether or not it opens something: silver and the soul count as two
// reports while the router gets no call. The equipment adds the third report and the one call.
TEST_F(LevelGift, TheTutorialHearsEverySlotTapAndTheCloseOnceAfterItsFade) {
    open(levelReply({1, 2}));
    guidesteps::listen();
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_1/reward_1"));  // silver
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_1/reward_3"));  // a soul
    EXPECT_EQ(guidesteps::reports(), 2);
    EXPECT_TRUE(router->calls.empty());
    ASSERT_TRUE(harness->tap("LevelGiftLayer/gift_row_1/reward_2"));  // the equipment
    EXPECT_EQ(guidesteps::reports(), 3);
    EXPECT_EQ(keys(), std::vector<std::string>{"look_item"});
    EXPECT_EQ(jsonStr(router->calls[0].second, "name"), "玄铁重剑");

    ASSERT_TRUE(harness->tap("LevelGiftLayer/close"));
    // A second tap on the closing screen must not add a report: the total ends at 4, three slots
    // and one close.
    harness->tap("LevelGiftLayer/close");
    harness->step(0.05f);
    EXPECT_EQ(guidesteps::reports(), 3) << "not before the fade has ended";
    harness->run(1.0f, 1.0f / 30);
    EXPECT_EQ(node("LevelGiftLayer"), nullptr);
    EXPECT_EQ(guidesteps::reports(), 4);
}

}  // namespace
