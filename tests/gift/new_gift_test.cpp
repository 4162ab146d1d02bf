// The new-server gifts: the countdown past zero, the three heroes, a day's claim with its scroll,
// drop list and the owned-hero rules (runes, the one-line toast, no dialog), the hero dialog
// after the drop list, and nothing once the screen has closed.
#include "gift/GiftFixture.h"

#include "ui/gift/GiftRows.h"
#include "ui/gift/NewServerGiftLayer.h"

namespace {

// The image equals the id, so hero 102 can be recognised by the picture a102.png.
json hero(int id, const std::string& name) { return {{"id", id}, {"image", id}, {"name", name}, {"type", 1}, {"star", 6}}; }

// With `claimable` 0 the days are open to claim; otherwise just that day is, and the rest are type
// 2. `claimed` wins over both. So days(9) gives day 9 type 1 and the others 2, and days(0, 7)
// gives day 7 type 3 and the others 1.
json days(int claimable = 0, int claimed = 0) {
    json list = json::array();
    for (int d = 1; d <= 30; ++d) {
        const int type = d == claimed ? 3 : (claimable == 0 || d == claimable) ? 1 : 2;
        json r = {{"type", type}, {"gettype1", 1}, {"getvalue1", 1000 * d}, {"gettype2", 4}, {"getvalue2", 2300 + d},
                  {"gettype3", 0}, {"gettype4", 0},
                  {"equip", {{"2", {{"id", 2300 + d}, {"name", "虎头湛金枪"}, {"quality", 4}, {"type", 2}, {"power", 9}}}}}};
        // The hero sits in slot 4 while slot 3 stays empty, so these days have a gap between their
        // rewards.
        if (d == 2 || d == 7 || d == 30) {
            r["gettype4"] = 6;
            r["getvalue4"] = 1;
            // Day 7's name carries format marks: it must come out as it stands.
            r["hero"] = {{"4", hero(100 + d, d == 7 ? "英雄%s%d" : "英雄" + std::to_string(d))}};
        }
        list.push_back(r);
    }
    return list;
}

// `cd` is sent as text and counts seconds: 90061 is one day, one hour, one minute and one second.
// The three heroes are keyed by their day.
json newGift(long long cd = 90061) {
    return {{"status", 1}, {"cd", std::to_string(cd)},
            {"info", {{"2", hero(102, "英雄2")}, {"7", hero(107, "英雄7")}, {"30", hero(130, "英雄30")}}}, {"list", days()}};
}

// Unlike a level claim, this reply brings the whole list again. A null `heroExists` leaves the
// field out altogether, which gives tests three cases: absent, 0 and 1.
std::string claimReply(int day, json heroExists) {
    json r = {{"status", 1}, {"list", days(0, day)}, {"all_gold", 66}};
    if (!heroExists.is_null()) r["hero_exists"] = heroExists;
    return r.dump();
}

class NewGift : public GiftFixture {
protected:
    std::shared_ptr<NewServerGiftLayer> open(json reply = newGift()) {
        return screen = openWith<NewServerGiftLayer>("newgift", std::move(reply));
    }
    // Calls the claim directly, so the day's row need not be scrolled into view first.
    void claim(int day, json heroExists) {
        server->setReply("newgift", "get", claimReply(day, std::move(heroExists)));
        screen->get_reward(day);
        settle();
    }
    // Until the drop list has gone and fired its event.
    void dropListEnds() { harness->run(2.0f, 1.0f / 30); }
    std::shared_ptr<NewServerGiftLayer> screen;
};

// The hero is in slot 4 but third in the drop list, because the empty slot 3 is skipped. Being
// owned, it becomes 2750 runes, and the toast takes the place of the hero dialog.
TEST_F(NewGift, DaySevenWithTheHeroOwnedGivesRunesAToastAndNoDialog) {
    open();
    claim(7, 1);
    EXPECT_EQ(lastField("newgift", "get", "day"), "7");
    EXPECT_TRUE(showsFrame("DropHintLayer/icon_3", "rune2.png"));
    EXPECT_EQ(labelText("DropHintLayer/value_3"), "2750");
    EXPECT_FLOAT_EQ(node("DropHintLayer/icon_3")->getScale(), 0.55f);
    EXPECT_EQ(labelText("DropHintLayer/value_2"), "x1") << "the equipment";
    ASSERT_NE(node("new_gift_exist_hint"), nullptr);
    const std::string said = labelText("new_gift_exist_hint/exist_text");
    // The marks in the name must survive being filled into the toast's text; treating the result
    // as a format again would change them.
    EXPECT_NE(said.find("英雄%s%d"), std::string::npos) << said;
    EXPECT_EQ(said, StringTable::fill(STRING.text("new_gift_exist"), {"英雄%s%d"}));
    EXPECT_EQ(labelText("new_gift_exist_hint/exist_amount"), "x2750");
    EXPECT_EQ(labelText("new_gift_exist_hint/exist_give"), STRING.text("give_you"));
    dropListEnds();
    EXPECT_EQ(node("GainHeroDialog"), nullptr);
}

// A reply without `hero_exists` counts as a hero not yet owned. The drop list shows the hero
// itself, and the dialog waits for the list's end.
TEST_F(NewGift, DayTwoWithoutTheHeroShowsItThenItsDialogAfterTheDropList) {
    open();
    claim(2, json());
    EXPECT_TRUE(showsFrame("DropHintLayer/icon_3", "a102.png"));
    EXPECT_EQ(labelText("DropHintLayer/value_3"), "英雄2");
    EXPECT_EQ(node("new_gift_exist_hint"), nullptr);
    EXPECT_EQ(node("GainHeroDialog"), nullptr) << "not before the drop list ends";
    dropListEnds();
    ASSERT_NE(node("GainHeroDialog"), nullptr);
    EXPECT_EQ(node("GainHeroDialog")->getLocalZOrder(), NewServerGiftLayer::kGainZ);
}

class NewGiftNoHeroDay : public NewGift, public ::testing::WithParamInterface<int> {};

// Day 5 has no hero, so `hero_exists` must have no effect whatever it says; -1 stands for leaving
// the field out.
TEST_P(NewGiftNoHeroDay, DayFiveShowsNoDialog) {
    open();
    claim(5, GetParam() < 0 ? json() : json(GetParam()));
    dropListEnds();
    EXPECT_EQ(node("GainHeroDialog"), nullptr);
    EXPECT_EQ(node("new_gift_exist_hint"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(HeroExists, NewGiftNoHeroDay, ::testing::Values(-1, 0, 1));

// The level gift tests have a struct of this name too; the unnamed namespace keeps the two types
// apart.
struct Scroll {
    int day;
    float by;
};

class NewGiftScroll : public NewGift, public ::testing::WithParamInterface<Scroll> {};

// Measured from 20 rows down: day 28 ends at 21 rows, while days 29 and 30 stay where they are.
TEST_P(NewGiftScroll, OneRowOnBelowDay29) {
    open();
    gift::setOffset(*table("NewServerGiftLayer"), 20 * gift::kRowHeight);
    claim(GetParam().day, 0);
    harness->run(0.4f, 1.0f / 30);
    EXPECT_NEAR(screen->offset(), 20 * gift::kRowHeight + GetParam().by, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Days, NewGiftScroll, ::testing::Values(Scroll{28, gift::kRowHeight}, Scroll{29, 0}, Scroll{30, 0}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(NewGift, TheRowsComeFromTheClaimAndTheOpeningScrollFromTheFirstClaimable) {
    json reply = newGift();
    reply["list"] = days(9);
    open(reply);
    // Day 9 is the first claimable, so the eight rows before it are scrolled away.
    EXPECT_FLOAT_EQ(screen->offset(), 8 * gift::kRowHeight);
    EXPECT_EQ(labelText("NewServerGiftLayer/gift_row_9/caption"), STRING.text("new_gift_caption") + "9");
    claim(9, 0);
    EXPECT_EQ(title("NewServerGiftLayer/gift_row_9/claim_btn"), STRING.text("already_complete"));
    EXPECT_EQ(jsonStr(screen->data(), "all_gold"), "66");
}

// Starting at one second, three more seconds take the count through zero and below, and the label
// has to change at every step of the way.
TEST_F(NewGift, TheCountdownGoesOnPastZero) {
    open(newGift(1));
    std::vector<std::string> seen{labelText("NewServerGiftLayer/cd_lbl")};
    for (int i = 0; i < 3; ++i) {
        harness->run(1.0f, 1.0f / 30);
        seen.push_back(labelText("NewServerGiftLayer/cd_lbl"));
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
    // The label shows the value from before the last count down, so it is one ahead of `cd_time`.
    EXPECT_EQ(seen.back(), kit::countdownText(screen->cd_time + 1));
    EXPECT_LT(screen->cd_time, 0);
    EXPECT_NE(node("NewServerGiftLayer"), nullptr);
}

// Day 30 has a hero not owned yet, so its dialog would follow the drop list if the screen were
// still open.
TEST_F(NewGift, ClosingDuringTheDropListShowsNothingMore) {
    open();
    claim(30, 0);
    ASSERT_NE(node("DropHintLayer"), nullptr);
    ASSERT_TRUE(harness->tap("NewServerGiftLayer/close"));
    dropListEnds();
    EXPECT_EQ(node("NewServerGiftLayer"), nullptr);
    EXPECT_EQ(node("GainHeroDialog"), nullptr);
}

TEST_F(NewGift, PortraitsAndHeroAndEquipmentSlotsOpenTheirCards) {
    open();
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(harness->tap("NewServerGiftLayer/hero_" + std::to_string(i)));
    ASSERT_EQ(router->calls.size(), 3u);
    const char* names[] = {"英雄2", "英雄7", "英雄30"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(router->calls[i].first, "look_hero_info");
        EXPECT_EQ(jsonStr(router->calls[i].second, "name"), names[i]);
    }
    router->calls.clear();
    gift::setOffset(*table("NewServerGiftLayer"), gift::endOffset(30));
    // One frame lets the table place the rows for the new offset before they are tapped.
    harness->step(1.0f / 60);
    // Slots keep their number from the record, so the hero is reward_4 here although slot 3 is
    // empty; the drop list closes that gap instead.
    ASSERT_TRUE(harness->tap("NewServerGiftLayer/gift_row_30/reward_4"));
    ASSERT_TRUE(harness->tap("NewServerGiftLayer/gift_row_30/reward_1"));  // silver: nothing
    ASSERT_TRUE(harness->tap("NewServerGiftLayer/gift_row_29/reward_2"));
    ASSERT_EQ(router->calls.size(), 2u);
    EXPECT_EQ(router->calls[0].first, "look_hero_info");
    EXPECT_EQ(jsonStr(router->calls[0].second, "name"), "英雄30");
    EXPECT_EQ(router->calls[1].first, "look_item");
    EXPECT_EQ(jsonInt(router->calls[1].second, "id"), 2329);
}

struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    bool hint;
};

class NewGiftRefused : public NewGift, public ::testing::WithParamInterface<Refused> {};

// The screen's data is compared whole with a copy taken before the claim, so a partly applied
// refusal would show too.
TEST_P(NewGiftRefused, ChangesNothing) {
    answer("newgift", "get", GetParam().reply, GetParam().fault);
    open();
    const json before = screen->data();
    screen->get_reward(3);
    settle();
    if (GetParam().hint) {
        EXPECT_EQ(hint(), STRING.text("undefined_error"));
    }
    EXPECT_EQ(screen->data(), before);
    EXPECT_EQ(node("DropHintLayer"), nullptr);
}

// The refusal's own text under "meg" is not what the player sees; the expected hint is the general
// one.
INSTANTIATE_TEST_SUITE_P(
    Replies, NewGiftRefused,
    ::testing::Values(Refused{"Refused", R"({"status":-2,"meg":"已领取"})", standin::Fault::None, true},
                      Refused{"Unreadable", "", standin::Fault::NotJson, false},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
