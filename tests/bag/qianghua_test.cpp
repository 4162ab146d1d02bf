// Strengthening as the player meets it: the grid and its dots, picks by tap with their detail
// requests, the rate-boost tick, single attempts and runs of ten on the virtual clock, and
// where the tutorial taps.
#include "bag/BagFixture.h"

#include "commonData/StringTable.h"
#include "engine/ui/Button.h"
#include "ui/pack/BagItem.h"
#include "ui/qianghua/qianghua.h"

namespace {

using engine::Vec2;

// The grid counts like the bag's, but its rows are 117 apart and its columns 110. Place 2 gives r
// = 1 and c = 2, so x = 600 + 55 + 110 = 765 and y = 149 + 540 - 117 = 572.
Vec2 place(int k) {
    const int r = (k + 3) / 4, c = k - 4 * (r - 1);
    return {600.0f + 55 + 110.0f * (c - 1), 149.0f + 540 - 117.0f * r};
}
// Centre of the rate-boost tick on screen; the tick test measures its hit box outwards from here.
const Vec2 kTick{400, 295};

// A win carries the item's new values as well as the balances, so both the panel and the cell can
// be redrawn from it.
const char* kWin = R"({"status":1,"newlevel":4,"newpower":66,"silver":1400,"gold":12,"rate":"75%","all_silver":900,"all_gold":50,"baoji":0})";
// Status -6 is a lost attempt, not a refusal: a run of ten goes on after it. It brings balances
// but no item values, so the panel has nothing to change to.
const char* kLose = R"({"status":-6,"all_silver":800,"all_gold":40})";

// The list is an object keyed "1" to "n", not an array as in the bag. Starting from json::object()
// keeps it an object for n = 0. Ids are 500 plus the position, so entry 17 is recognised by 517.
json equipmentList(int n) {
    json data = {{"status", 1}, {"list", json::object()}};
    for (int i = 1; i <= n; ++i)
        data["list"][std::to_string(i)] = {{"id", 500 + i}, {"equipid", 1101}, {"name", "刀"}, {"type", 2},
                                           {"quality", 3},  {"level", "2"},    {"needlevel", 5}, {"powerup", 40}};
    data["info"] = {{"name", "刀"}, {"quality", 3}, {"equipid", 1101}, {"needlevel", 5}, {"level", 2}, {"powerup", 40}, {"type", 2}};
    data["rule"] = {{"silver", 100}, {"gold", 5}, {"rate", "50%"}};
    return data;
}

class Strengthen : public BagFixture {
protected:
    // The index reply is set before the screen opens, because opening is what asks for it; without
    // data the sample world answers. Callers must check the result for null.
    qianghua* open(std::optional<json> data = std::nullopt) {
        if (data) reply("strengthen", "index", *data);
        ui().openui("fu_8");
        settle();
        harness->run(0.4f);
        return dynamic_cast<qianghua*>(node("qianghua"));
    }
    engine::ui::Button* button(const char* name) const { return dynamic_cast<engine::ui::Button*>(node(std::string("qianghua/") + name)); }
    // The placeholder text lets a comparison fail readably when the button is missing, instead of
    // ending the program on a null pointer.
    std::string moreLabel() const { return button("more_btn") ? button("more_btn")->getTitleText() : "<none>"; }
    std::string times(int n) const { return StringTable::fill(STRING.text("strength_times"), {std::to_string(n)}); }
    // Idle means that both buttons are usable and the label is back at ten. All three are checked
    // because a run dims the buttons and counts the label down. The screen must be open, as the
    // buttons are used without a null check.
    bool idle() const { return button("more_btn")->isEnabled() && button("strength_btn")->isEnabled() && moreLabel() == times(10); }
    // Counts the attempts recorded by the server since its list was last cleared, failed ones
    // included, so a test with several cases has to clear the list between them.
    size_t attempts() const { return sent("strengthen", "item"); }
    BagItem* cellAt(int page, int k) const {
        return dynamic_cast<BagItem*>(node("qianghua/page_" + std::to_string(page) + "/cell_" + std::to_string(k)));
    }
    void queue(std::initializer_list<const char*> replies) {
        for (const char* r : replies) server->queueReply("strengthen", "item", r);
    }
};

TEST_F(Strengthen, GridPagesAndDots) {
    struct Case {
        int items;
        size_t pages;
        size_t dotsShown;
        float firstDotX;
    };
    // An empty list still has one page and one dot, unlike the bag, which has none. The row starts
    // at x 825 for one dot and moves left to 810 for two.
    for (const Case& c : {Case{0, 1, 1, 825}, Case{16, 1, 1, 825}, Case{17, 2, 2, 810}, Case{200, 13, 12, 630}}) {
        SCOPED_TRACE(c.items);
        runMainScene();
        qianghua* q = open(equipmentList(c.items));
        ASSERT_NE(q, nullptr);
        EXPECT_NE(node("qianghua/page_" + std::to_string(c.pages)), nullptr);
        EXPECT_EQ(node("qianghua/page_" + std::to_string(c.pages + 1)), nullptr);
        size_t shown = 0;
        for (size_t i = 1; i <= c.pages; ++i) shown += this->shown("qianghua/dot_" + std::to_string(i));
        EXPECT_EQ(shown, c.dotsShown);
        EXPECT_FLOAT_EQ(at("qianghua/dot_1").x, c.firstDotX);
        EXPECT_FLOAT_EQ(at("qianghua/dot_1").y, 142);
        if (c.items == 17) {
            EXPECT_EQ(jsonInt(cellAt(2, 1)->getData(), "id"), 517);
            EXPECT_TRUE(cellAt(2, 2)->getData().is_null());
        }
        if (c.items == 0) {
            // An empty grid: no cell is selected and the buttons send nothing.
            EXPECT_EQ(cellAt(1, 1)->getChildByName("selected"), nullptr);
            tapAt(place(1));
            ASSERT_TRUE(harness->tap("qianghua/strength_btn"));
            ASSERT_TRUE(harness->tap("qianghua/more_btn"));
            settle();
            EXPECT_EQ(attempts(), 0u);
            EXPECT_EQ(sent("strengthen", "info"), 0u);
        }
        q->removeFromParent();
    }
}

TEST_F(Strengthen, TheTutorialsThreePointsLieOnTheirControls) {
    ASSERT_NE(open(), nullptr);
    engine::Node* single = node("qianghua/strength_btn");
    ASSERT_NE(single, nullptr);
    const engine::Rect box = single->getWorldBoundingBox();
    EXPECT_NEAR(box.midX(), 427, 1);
    EXPECT_NEAR(box.midY(), 200, 1);
    EXPECT_NEAR(box.size.width, 180, 1);
    EXPECT_NEAR(box.size.height, 50, 1);
    // The tutorial's point is 7 above the centre of place 2, which is at (765, 572). It needs to
    // hit the cell, not its middle.
    EXPECT_TRUE(cellAt(1, 2)->getWorldBoundingBox().containsPoint({765, 579}));
    EXPECT_TRUE(node("qianghua/close")->getWorldBoundingBox().containsPoint({1045, 650}));
    // Closing reports once and pops the window.
    const long long before = notices();
    tapAt({1045, 650});
    harness->run(0.4f);
    EXPECT_EQ(notices(), before + 1);
    EXPECT_EQ(node("qianghua"), nullptr);
}

TEST_F(Strengthen, PicksAskForTheItemsRecord) {
    qianghua* q = open();
    ASSERT_NE(q, nullptr);
    const long long before = notices();
    // The item already selected: the click only.
    tapAt(place(1));
    EXPECT_EQ(sent("strengthen", "info"), 0u);
    // A move of 30 points selects nothing.
    press(place(2) - Vec2{15, 0});
    harness->touchMove(place(2) + Vec2{15, 0});
    release(place(2) + Vec2{15, 0});
    EXPECT_EQ(q->selected(), 1u);
    // Item 2: its record, whose level 0 keeps the badge the cell had.
    tapAt(place(2));
    settle();
    EXPECT_EQ(q->selected(), 2u);
    ASSERT_EQ(sent("strengthen", "info"), 1u);
    EXPECT_EQ(field(last("strengthen", "info"), "id"), "1002");
    EXPECT_EQ(text("qianghua/name_lbl"), "玄铁刀");
    EXPECT_EQ(text("qianghua/rate_lbl"), "90%");
    EXPECT_FALSE(shown("qianghua/wearer_badge"));
    EXPECT_EQ(cellAt(1, 2)->getChildByName("level_badge"), nullptr);
    EXPECT_EQ(cellAt(1, 1)->getChildByName("selected"), nullptr);
    EXPECT_NE(cellAt(1, 2)->getChildByName("selected"), nullptr);
    EXPECT_EQ(notices(), before + 1);
    // A refused record: the hint, the panel as it was.
    reply("strengthen", "info", {{"status", -1}});
    // The refusal concerns the request, not the pick: the panel keeps item 2's name, the hint
    // explains why, and the report count stays where the successful pick left it.
    tapAt(place(3));
    settle();
    EXPECT_EQ(text("qianghua/name_lbl"), "玄铁刀");
    EXPECT_EQ(hintTexts().back(), STRING.text("equip_not_exist"));
    EXPECT_EQ(notices(), before + 1);
}

TEST_F(Strengthen, ASingleAttemptWinsOrLoses) {
    recordEvents({"updataSilver", "updataGold", "zlupdataCombatNumber", "updataDailyTask"});
    (*gameData.HERO_INFO)["daily_task"] = {{"status", 2}, {"type", 8}, {"plan", 3}, {"value", 5}, {"name", "强化"}};
    qianghua* q = open();
    ASSERT_NE(q, nullptr);
    const long long before = notices();
    ASSERT_TRUE(harness->tap("qianghua/strength_btn"));
    settle();
    ASSERT_EQ(attempts(), 1u);
    EXPECT_EQ(field(last("strengthen", "item"), "id"), "1001");
    // The tick is not set on opening, so the attempt goes out without the boost.
    EXPECT_EQ(field(last("strengthen", "item"), "ratetype"), "0");
    EXPECT_EQ(text("qianghua/level_lbl"), "4");
    EXPECT_EQ(text("qianghua/power_lbl"), "66");
    EXPECT_EQ(text("qianghua/silver_lbl"), "1400");
    EXPECT_EQ(text("qianghua/page_1/cell_1/level_badge/level"), "4");
    EXPECT_NE(node("qianghua/big_frame/burst"), nullptr);
    EXPECT_NE(node("result/title"), nullptr);
    ASSERT_NE(node("result/crit"), nullptr);  // baoji 1: the picture of grade 2, 260 to the right
    EXPECT_FLOAT_EQ(at("result/crit").x, 260);
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{98800});
    EXPECT_EQ(fired["zlupdataCombatNumber"], std::vector<json>{12345});
    ASSERT_EQ(fired["updataDailyTask"].size(), 1u);
    // The task's plan was set to 3 before the screen opened, and one attempt raises it to 4. The
    // loss below fires the event again, since an attempt counts whether it wins or not.
    EXPECT_EQ(jsonNum(fired["updataDailyTask"][0], "plan"), 4);
    EXPECT_EQ(notices(), before + 1);
    // The burst lasts 12 x 0.05 = 0.6 s, so 0.7 s is just enough to see it removed.
    harness->run(0.7f);
    EXPECT_EQ(node("qianghua/big_frame/burst"), nullptr);  // 12 frames of 0.05 s
    EXPECT_TRUE(idle());
    // A loss: the balances and the daily task move, the panel keeps its values, no report.
    queue({kLose});
    ASSERT_TRUE(harness->tap("qianghua/strength_btn"));
    settle();
    EXPECT_EQ(text("qianghua/level_lbl"), "4");
    EXPECT_EQ(text("qianghua/silver_lbl"), "1400");
    // 40 is all_gold from the losing reply: balances are passed on even when the item does not
    // change.
    EXPECT_EQ(fired["updataGold"].back(), 40);
    EXPECT_EQ(fired["updataDailyTask"].size(), 2u);
    EXPECT_EQ(fired["zlupdataCombatNumber"].size(), 1u);
    EXPECT_EQ(notices(), before + 1);
}

TEST_F(Strengthen, RunsOfTenOnTheClock) {
    struct Case {
        const char* name;
        std::vector<const char*> replies;
        size_t attempts;
        long long reports;
    };
    // Reports follow wins, attempts follow requests. Ten attempts with one loss give 9 reports;
    // three wins and a refusal with -4 give 4 attempts and 3 reports, and the run stops there.
    const Case cases[] = {
        {"a loss goes on", {kWin, kWin, kWin, kLose, kWin, kWin, kWin, kWin, kWin, kWin}, 10, 9},
        {"a refusal stops", {kWin, kWin, kWin, R"({"status":-4})"}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMainScene();
        // The cases use the same server, so the attempts of the first would otherwise be added to
        // those of the second.
        server->clearRequests();
        ASSERT_NE(open(), nullptr);
        for (const char* r : c.replies) server->queueReply("strengthen", "item", r);
        const long long before = notices();
        ASSERT_TRUE(harness->tap("qianghua/more_btn"));
        settle();
        EXPECT_EQ(attempts(), 1u);
        // The pause: both dimmed, then the label counts down as the next attempt goes out.
        EXPECT_FALSE(button("more_btn")->isEnabled());
        EXPECT_FALSE(button("strength_btn")->isEnabled());
        // The pause is bracketed from both sides: nothing new has gone out after 0.4 s, and the
        // second attempt has by 0.7 s. Changing the pause means changing these two steps.
        harness->run(0.4f);
        EXPECT_EQ(attempts(), 1u);
        harness->run(0.3f);
        EXPECT_EQ(attempts(), 2u);
        EXPECT_EQ(moreLabel(), times(9));
        // Up to eight attempts remain, each after a pause of less than 0.7 s, so ten seconds
        // covers the whole run with room to spare.
        harness->run(10.0f);
        EXPECT_EQ(attempts(), c.attempts);
        EXPECT_TRUE(idle());
        EXPECT_EQ(notices() - before, c.reports);
        node("qianghua")->removeFromParent();
    }
}

TEST_F(Strengthen, ChangingTheItemInAPauseEndsTheRun) {
    qianghua* q = open();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(harness->tap("qianghua/more_btn"));
    settle();
    // The pick falls in the pause after the first attempt. When the pause ends the selected item
    // is no longer the one the run began with, so no second attempt is sent.
    tapAt(place(2));
    settle();
    harness->run(1.0f);
    EXPECT_EQ(attempts(), 1u);
    EXPECT_TRUE(idle());
    // Back on the first item before the pause ends: the run goes on.
    tapAt(place(1));
    settle();
    ASSERT_TRUE(harness->tap("qianghua/more_btn"));
    settle();
    tapAt(place(2));
    settle();
    tapAt(place(1));
    settle();
    // The item is compared when the pause ends, not at the moment of the pick, so leaving and
    // coming back does no harm. The count is 1 from the first run plus 2 from this one.
    harness->run(0.7f);
    EXPECT_EQ(attempts(), 3u);
    harness->run(10.0f);
    // One attempt from the run that was cut short and ten from the full one.
    EXPECT_EQ(attempts(), 11u);
    EXPECT_TRUE(idle());
}

TEST_F(Strengthen, ATransportFailureReturnsToIdle) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(harness->tap("qianghua/more_btn"));
    settle();
    // Set during the pause, so the first attempt has succeeded and it is the second, sent by the
    // timer, that fails. The label had begun to count down and must return to ten.
    server->setFault("strengthen", "item", {standin::Fault::HttpError, 500});
    harness->run(0.7f);
    settle();
    EXPECT_EQ(attempts(), 2u);
    EXPECT_TRUE(idle());
    // An unreadable reply ends the run with the buttons usable.
    server->setFault("strengthen", "item", {});
    // The reply is given as raw text because it has to be broken JSON, which a json value could
    // not express.
    server->setReply("strengthen", "item", "{oops");
    ASSERT_TRUE(harness->tap("qianghua/strength_btn"));
    settle();
    EXPECT_TRUE(button("strength_btn")->isEnabled());
    EXPECT_TRUE(button("more_btn")->isEnabled());
}

TEST_F(Strengthen, TheTickFlipsOnItsGrownBoxAndStaysAcrossRuns) {
    qianghua* q = open();
    ASSERT_NE(q, nullptr);
    // The hit box reaches 12.5 points beyond the picture on either side. One tap lands a point
    // outside that edge and one a point inside, so a change of the margin by more than a point
    // fails here.
    const float half = node("qianghua/tick")->getContentSize().width / 2 + 12.5f;
    tapAt(kTick + Vec2{half + 1, 0});
    EXPECT_EQ(q->ratetype(), 0);
    tapAt(kTick + Vec2{half - 1, 0});
    EXPECT_EQ(q->ratetype(), 1);
    EXPECT_TRUE(shown("qianghua/tick"));
    // Two attempts in a row show that sending one does not clear the tick. The run between them
    // gives the result time to play out.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(harness->tap("qianghua/strength_btn"));
        settle();
        harness->run(0.7f);
        EXPECT_EQ(field(last("strengthen", "item"), "ratetype"), "1");
    }
    // Picking another item redraws the panel, and the tick has to survive that as well; a tap on
    // it is what clears it.
    tapAt(place(2));
    settle();
    EXPECT_EQ(q->ratetype(), 1);
    tapAt(kTick);
    EXPECT_EQ(q->ratetype(), 0);
    EXPECT_FALSE(shown("qianghua/tick"));
}

}  // namespace

namespace {

TEST_F(Strengthen, TheHeroTabOpensTheHeroScreenAndClosesThisOneWithoutAReport) {
    ASSERT_NE(open(), nullptr);
    const long long before = notices();
    ASSERT_TRUE(harness->tap("qianghua/btn2"));  // its own tab: the click only
    settle();
    EXPECT_NE(node("qianghua"), nullptr);
    ASSERT_TRUE(harness->tap("qianghua/btn1"));
    settle();
    // The wait lets the old screen close before its node is looked up.
    harness->run(0.4f);
    EXPECT_NE(node("HeroLayer"), nullptr);
    EXPECT_EQ(node("qianghua"), nullptr);
    EXPECT_EQ(notices(), before + 1);  // the hero screen's opener, not this screen's close
}

}  // namespace
