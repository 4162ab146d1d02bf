// The campaign race: missions in pages of four with their dots, the claim button by progress, a
// claim with the bubble flag and its toast, its refusals, and the countdown's day part.
#include "capsule/CapsuleFixture.h"

#include "engine/ui/PageView.h"
#include "ui/zhengzhanjingsu/JingSuLayer.h"

namespace {

// Each value is worked out from i, so a check can name it: mission 4 has id "504", type 2, star
// "5" and gold 40. Ids and stars are text while the other numbers are not, so the screen has to
// take both.
json mission(int i, json openStatus) {
    return {{"missionid", std::to_string(500 + i)}, {"image", 1000 + i}, {"name", "敌将" + std::to_string(i)},
            {"type", 1 + i % 3}, {"star", std::to_string(1 + i % 5)}, {"gold", 10 * i}, {"open_status", std::move(openStatus)}};
}

// Mission 2 is already claimed and mission 3 is not yet complete, with its state given as text.
// The rest can be claimed, which is why the tests tap cells 1 and 4. The time left is an hour
// unless a test gives its own.
json raceReply(size_t count, long long seconds = 3600) {
    json list = json::array();
    for (size_t i = 1; i <= count; ++i) list.push_back(mission(static_cast<int>(i), i == 2 ? json(2) : i == 3 ? json("1") : json(0)));
    return {{"status", 1}, {"race_dateline", seconds}, {"list", list}};
}

class Race : public CapsuleFixture {
protected:
    std::shared_ptr<JingSuLayer> open(json reply) { return screen = openWith<JingSuLayer>("jingsu", std::move(reply)); }
    // Cells are numbered through all the pages, not afresh on each: place 5 is the first cell of
    // the second page. Without a part the path is that of the cell itself.
    std::string cell(int place, const std::string& part = "") const {
        return "JingSuLayer/race_cell_" + std::to_string(place) + (part.empty() ? "" : "/" + part);
    }
    // Gives null both when the node is missing and when it is not a page view.
    engine::ui::PageView* pages() const { return dynamic_cast<engine::ui::PageView*>(node("JingSuLayer/mission_pages")); }
    std::shared_ptr<JingSuLayer> screen;
};

TEST_F(Race, EightMissionsMakeTwoPagesWithTheirDots) {
    open(raceReply(8));
    ASSERT_NE(pages(), nullptr);
    EXPECT_EQ(pages()->getPages().size(), 2u);
    EXPECT_TRUE(frameIs("JingSuLayer/dot_1", "common_circle1.png"));
    EXPECT_TRUE(frameIs("JingSuLayer/dot_2", "common_circle0.png"));
    EXPECT_EQ(node("JingSuLayer/dot_3"), nullptr);
    EXPECT_EQ(node(cell(5))->getParent()->getName(), "race_page_2");
    // Pages count from 0 here while dots and page names count from 1, so page 1 lights dot_2. The
    // run that follows lets the scroll finish before the dots are read.
    pages()->scrollToPage(1);
    harness->run(1.0f, 1.0f / 30);
    EXPECT_TRUE(frameIs("JingSuLayer/dot_2", "common_circle1.png"));
    EXPECT_TRUE(frameIs("JingSuLayer/dot_1", "common_circle0.png"));
}

TEST_F(Race, MissionsPastTheLastFullPageGetAPageOfTheirOwn) {
    // Six missions fill one page of four and leave two, so the page count has to round up. The
    // free places on the second page get no empty cells, hence no cell 7.
    open(raceReply(6));
    EXPECT_EQ(pages()->getPages().size(), 2u);
    EXPECT_NE(node(cell(6)), nullptr);
    EXPECT_EQ(node(cell(7)), nullptr);
}

// All of it follows from mission 1: image 1001 gives b1001.png, type 1 + 1 % 3 = 2 gives
// herotype2.png, and star "2" gives a second star but no third.
TEST_F(Race, ACellShowsItsEnemyTargetAndReward) {
    open(raceReply(4));
    EXPECT_TRUE(frameIs(cell(1, "enemy"), "b1001.png"));
    EXPECT_TRUE(frameIs(cell(1, "herotype"), "herotype2.png"));
    EXPECT_EQ(labelText(cell(1, "name")), "敌将1");
    EXPECT_EQ(labelText(cell(1, "target")), STRING.text("mission_target") + STRING.text("kill") + "敌将1");
    EXPECT_EQ(labelText(cell(1, "gold")), "x10");
    EXPECT_NE(node(cell(1, "stars/star_2")), nullptr) << "the star count came as text";
    EXPECT_EQ(node(cell(1, "stars/star_3")), nullptr);
}

// What one open_status must look like: whether the button can be pressed, whether the claimed
// stamp shows, and the key of the button's caption.
struct Look {
    json openStatus;
    bool live, stamp;
    const char* caption;
};

class RaceButton : public Race, public ::testing::WithParamInterface<Look> {};

TEST_P(RaceButton, FollowsTheMissionsProgress) {
    json reply = raceReply(4);
    // List index 0 is the mission shown in cell 1. Only its state is changed, so the case under
    // test does not touch the other cells.
    reply["list"][0]["open_status"] = GetParam().openStatus;
    open(reply);
    EXPECT_EQ(live(cell(1, "claim_btn")), GetParam().live);
    EXPECT_EQ(title(cell(1, "claim_btn")), STRING.text(GetParam().caption));
    EXPECT_EQ(shown(cell(1, "got")), GetParam().stamp);
}

// The order of the states is easy to misread: 0 is ready to claim, 1 is not yet complete and 2 is
// already claimed. A missing state must not be read as 0, or the button would offer a claim; it
// looks like state 1 without the stamp.
INSTANTIATE_TEST_SUITE_P(OpenStatus, RaceButton,
                         ::testing::Values(Look{0, true, false, "complete"}, Look{"0", true, false, "complete"},
                                           Look{1, false, false, "no_complete"}, Look{2, false, true, "already_complete"},
                                           Look{"2", false, true, "already_complete"}, Look{json(), false, false, "no_complete"}));

TEST_F(Race, AClaimMarksItsButtonAndSetsTheBubbleFlag) {
    recordEvents({"updataGold"});
    (*gameData.HERO_INFO)["race_popo"] = 1;
    // The reply's gold and the mission's own are made to differ: 640 goes to the gold event, while
    // the toast shows x40, the reward of mission 4. The popo value of 0 has to replace the 1 set
    // above.
    server->setReply("jingsu", "reward", R"({"status":1,"gold":"640","popo":0})");
    open(raceReply(4));
    ASSERT_TRUE(harness->tap(cell(4, "claim_btn")));
    settle();
    EXPECT_EQ(field("jingsu", "reward", "id"), "504");
    EXPECT_FALSE(live(cell(4, "claim_btn")));
    EXPECT_EQ(title(cell(4, "claim_btn")), STRING.text("already_complete"));
    EXPECT_EQ(jsonGet(*gameData.HERO_INFO, "race_popo"), json(0));
    EXPECT_EQ(fired["updataGold"], std::vector<json>{640}) << "the text taken as its number";
    EXPECT_EQ(labelText("race_got_hint/race_got_text"), STRING.text("task_get"));
    EXPECT_EQ(labelText("race_got_hint/race_got_amount"), "x40");
    EXPECT_TRUE(live(cell(1, "claim_btn"))) << "the other cells keep their state";
}

// As with the drinks, an empty hint leaves the hint unchecked; the button, flag, event and toast
// are checked in every case.
struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;
};

class RaceRefused : public Race, public ::testing::WithParamInterface<Refused> {};

TEST_P(RaceRefused, LeavesTheButtonAsItWas) {
    recordEvents({"updataGold"});
    (*gameData.HERO_INFO)["race_popo"] = 1;
    answer("jingsu", "reward", GetParam().reply, GetParam().fault);
    open(raceReply(4));
    ASSERT_TRUE(harness->tap(cell(1, "claim_btn")));
    settle();
    if (*GetParam().hint) {
        EXPECT_EQ(hint(), STRING.text(GetParam().hint));
    }
    EXPECT_TRUE(live(cell(1, "claim_btn")));
    // The flag was set to 1 before the tap, so a refusal that wrote to it would show here.
    EXPECT_EQ(jsonGet(*gameData.HERO_INFO, "race_popo"), json(1));
    EXPECT_TRUE(fired["updataGold"].empty());
    EXPECT_EQ(node("race_got_hint"), nullptr);
}

// One refusal comes with its status as the text "-3" and must be matched like a number. A status
// of 7 is outside the known ones and falls to the general error text.
INSTANTIATE_TEST_SUITE_P(
    Replies, RaceRefused,
    ::testing::Values(Refused{"Ended", R"({"status":-1})", standin::Fault::None, "activity_end"},
                      Refused{"NotCrossed", R"({"status":-2})", standin::Fault::None, "checkpoint_not_cross"},
                      Refused{"Had", R"({"status":"-3"})", standin::Fault::None, "had_receive"},
                      Refused{"NoInfo", R"({"status":-4})", standin::Fault::None, "reward_info_no_exist"},
                      Refused{"Other", R"({"status":7,"meg":"x"})", standin::Fault::None, "undefined_error"},
                      Refused{"Unreadable", "", standin::Fault::NotJson, ""},
                      Refused{"TransportFailure", "", standin::Fault::HttpError, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct Left {
    long long seconds;
    bool days;
};

class RaceCountdown : public Race, public ::testing::WithParamInterface<Left> {};

TEST_P(RaceCountdown, ShowsDaysOnlyWhenThereIsOne) {
    open(raceReply(4, GetParam().seconds));
    const std::string shownText = labelText("JingSuLayer/cd_time");
    EXPECT_EQ(shownText.find(STRING.text("day")) != std::string::npos, GetParam().days) << shownText;
    // The screen is compared with the same function that formats the time, so this checks which
    // seconds are shown, and the line above checks the day part by itself.
    EXPECT_EQ(shownText, race::countdown(GetParam().seconds));
    // One second of frames brings one tick, so a start of 86400 must then read as 86399.
    harness->run(1.0f, 1.0f / 30);
    EXPECT_EQ(labelText("JingSuLayer/cd_time"), race::countdown(GetParam().seconds - 1));
}

// Exactly 24 hours still shows no day part, while 25 hours does, so a full day alone is not enough
// to bring it up.
INSTANTIATE_TEST_SUITE_P(Hours, RaceCountdown, ::testing::Values(Left{24 * 3600, false}, Left{25 * 3600, true}));

}  // namespace
