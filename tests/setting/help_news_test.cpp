// The help rows (their height rule and opening in place) and the news pop-up (its tick, what
// closing sends, its list, and its place on the main scene).
#include "setting/SettingFixture.h"

#include "guide/GuideManager.h"
#include "ui/setting/GameHelpLayer.h"
#include "ui/trends/TrendsLayer.h"

namespace {

using Help = SettingFixture;

// Rows are the byte count divided by 69, rounded up: 69 bytes fill one row, 70 need two, 139 need
// three, and no text takes none.
TEST(HelpRows, AnswerRowsCountUtf8Bytes) {
    struct Case {
        size_t bytes;
        int rows;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{69, 1}, Case{70, 2}, Case{138, 2}, Case{139, 3}})
        EXPECT_EQ(GameHelpLayer::answerRows(std::string(c.bytes, 'a')), c.rows) << c.bytes;
    // 23 Chinese characters are 69 bytes; one more needs a second row.
    std::string text;
    // 24 characters of 3 bytes are 72 bytes, hence two rows; counting characters instead would
    // give one.
    for (int i = 0; i < 24; ++i) text += "帮";
    EXPECT_EQ(GameHelpLayer::answerRows(text), 2);
}

// Each question and answer pair adds 42 plus 30 per answer row. The 70-byte answer takes two rows
// (60) and "short" takes one (30), so 30 + 102 + 72 + 15 = 219.
TEST(HelpRows, AddedHeightSumsThePairs) {
    const json section = json::array({{{"name", "武将"}},
                                      {{"ask", "a"}, {"answer", std::string(70, 'x')}},
                                      {{"ask", "b"}, {"answer", "short"}}});
    // 30 + (42 + 60) + (42 + 30), and 15 more.
    EXPECT_FLOAT_EQ(GameHelpLayer::addedHeight(section), 219);
    // Without pairs only the fixed 30 + 15 remain, and a section that is not an array gets the
    // same 45.
    EXPECT_FLOAT_EQ(GameHelpLayer::addedHeight(json::array({{{"name", "空"}}})), 45);
    EXPECT_FLOAT_EQ(GameHelpLayer::addedHeight(json("broken")), 45);
}

TEST_F(Help, ElevenClosedRowsThatOpenAndCloseInPlace) {
    auto help = GameHelpLayer::create();
    add(help);
    ASSERT_EQ(help->list()->getItems().size(), 11u);
    // Rows count from 1 and the gamehelp sections from 0, so row 2 belongs to section 1 below. The
    // pointer is used through both toggles, so opening must resize this node and not replace it.
    engine::Node* row = help->row(2);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->getContentSize().height, 50);
    const float added = GameHelpLayer::addedHeight(jsonGet(STRING.get("gamehelp"), size_t{1}));
    const float below = help->row(3)->getPositionY();

    ASSERT_TRUE(harness->tap("GameHelpLayer/row_2/toggle"));
    harness->step(1.0f / 60);
    EXPECT_FLOAT_EQ(row->getContentSize().height, 50 + added);
    EXPECT_NE(node("GameHelpLayer/row_2/body"), nullptr);
    // Heights grow upwards from the row's bottom edge, so the title bar has to rise by the added
    // height to stay on top of the body.
    EXPECT_FLOAT_EQ(node("GameHelpLayer/row_2/title_bar")->getPositionY(), 50 + added);
    // Ten closed rows and one open one, with no gap between them: 550 plus the added height.
    EXPECT_FLOAT_EQ(help->list()->getInnerContainerSize().height, 11 * 50 + added);

    ASSERT_TRUE(harness->tap("GameHelpLayer/row_2/toggle"));
    harness->step(1.0f / 60);
    EXPECT_FLOAT_EQ(row->getContentSize().height, 50);
    EXPECT_EQ(node("GameHelpLayer/row_2/body"), nullptr);
    EXPECT_FLOAT_EQ(node("GameHelpLayer/row_2/title_bar")->getPositionY(), 50);
    // Closing must give back all the space, or the rows would drift with every toggle.
    EXPECT_FLOAT_EQ(help->row(3)->getPositionY(), below);

    ASSERT_TRUE(harness->tap("GameHelpLayer/close_btn"));
    EXPECT_EQ(node("GameHelpLayer"), nullptr);
}

class News : public SettingFixture {
protected:
    // Builds the pop-up from a reply whose list is an object holding the text. The result is null
    // if the layer did not reach the scene, so callers that use it check first.
    TrendsLayer* open(const std::string& info) {
        add(TrendsLayer::create(json{{"status", 1}, {"list", {{"info", info}}}}), 20);
        return dynamic_cast<TrendsLayer*>(node("TrendsLayer"));
    }
    size_t statusSent() const { return server->requestsFor("update_trends_status", "index").size(); }
};

// Only the final state of the tick counts: two taps cancel out and nothing is sent. The log is
// cleared for each case, so every count stands alone.
TEST_F(News, WhatClosingSendsFollowsTheTick) {
    struct Case {
        const char* name;
        int ticks;
        size_t sent;
    };
    for (Case c : {Case{"untouched", 0, 0}, Case{"ticked", 1, 1}, Case{"ticked and unticked", 2, 0}}) {
        server->clearRequests();
        TrendsLayer* news = open("今日有新活动");
        ASSERT_NE(news, nullptr) << c.name;
        EXPECT_FALSE(node("TrendsLayer/tick")->isVisible());
        for (int i = 0; i < c.ticks; ++i) ASSERT_TRUE(harness->tap("TrendsLayer/tick_btn")) << c.name;
        EXPECT_EQ(node("TrendsLayer/tick")->isVisible(), c.ticks % 2 == 1) << c.name;
        ASSERT_TRUE(harness->tap("TrendsLayer/close_btn"));
        // Gone at once, without waiting for the reply.
        EXPECT_EQ(node("TrendsLayer"), nullptr) << c.name;
        // The count waits until the server is idle, which also lets the reply arrive after its
        // layer is gone.
        settle();
        EXPECT_EQ(statusSent(), c.sent) << c.name;
    }
}

// The pop-up puts one entry on the guide's window stack, and closing has to take it off again.
TEST_F(News, HoldsTheTradeWindowWhileShown) {
    open("消息");
    EXPECT_EQ(Global::guide->winStack(), std::vector<int>{WinID::Astrology_12});
    ASSERT_TRUE(harness->tap("TrendsLayer/close_btn"));
    EXPECT_TRUE(Global::guide->winStack().empty());
}

TEST_F(News, ShortTextSitsAtTheTopAndLongTextScrolls) {
    open("短消息");
    auto* list = dynamic_cast<engine::ui::ListView*>(node("TrendsLayer/news_list"));
    ASSERT_NE(list, nullptr);
    engine::Node* item = list->getItems().at(0).get();
    // The item's bottom plus its height equals the list height, so a short item touches the top
    // edge instead of resting at the bottom.
    EXPECT_FLOAT_EQ(item->getPositionY() + item->getContentSize().height, TrendsLayer::kListHeight);
    ASSERT_TRUE(harness->tap("TrendsLayer/close_btn"));

    std::string text;
    for (int i = 0; i < 40; ++i) text += "国战将于今晚八点开始，请各位主公做好准备。";
    open(text);
    // The first list went with the closed pop-up, so the pointer has to be looked up again.
    list = dynamic_cast<engine::ui::ListView*>(node("TrendsLayer/news_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->getInnerContainerSize().height, TrendsLayer::kListHeight);
    const float before = list->getInnerContainerPosition().y;
    // Dragging up by 150 moves the inner container up, which brings later text into view.
    harness->drag(engine::Harness::centerOf(list), engine::Harness::centerOf(list) + engine::Vec2(0, 150));
    EXPECT_GT(list->getInnerContainerPosition().y, before);
}

// The main scene's news step builds this pop-up.
TEST_F(News, MainSceneShowsItAtLevel18) {
    record({{"level", 18}, {"trends_id", 3}});
    runMain();
    settle();
    ASSERT_NE(node("TrendsLayer"), nullptr);
    // The same z order that open() uses, so the other tests stack the pop-up as the main scene
    // does.
    EXPECT_EQ(node("TrendsLayer")->getLocalZOrder(), 20);
}

}  // namespace
