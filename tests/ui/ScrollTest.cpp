#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TableView.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A vertical list of 200 x 300 at (100, 100) holding ten 200 x 100 buttons "row0".."row9".
struct ListScene {
    Harness h;
    std::shared_ptr<ListView> list = ListView::create();
    std::vector<int> clicks;
    std::vector<ScrollView::EventType> events;

    ListScene() {
        auto scene = Scene::create();
        list->setContentSize({200, 300});
        list->setPosition(100, 100);
        for (int i = 0; i < 10; ++i) {
            auto b = Button::create();
            b->setName("row" + std::to_string(i));
            b->setContentSize({200, 100});
            b->addClickEventListener([this, i](Widget*) { clicks.push_back(i); });
            list->pushBackCustomItem(b);
        }
        list->addEventListener([this](ScrollView*, ScrollView::EventType t) {
            if (t != ScrollView::EventType::Scrolling) events.push_back(t);
        });
        scene->addChild(list);
        h.runScene(scene);
        h.step(1.0f / 60);
    }
    int count(ScrollView::EventType t) const { return int(std::count(events.begin(), events.end(), t)); }
};

TEST(ListViewTest, StartsAtTheTopWithItemsStackedDownwards) {
    ListScene s;
    EXPECT_EQ(s.list->getInnerContainerSize(), Size(200, 1000));
    EXPECT_EQ(s.list->getInnerContainerPosition(), Vec2(0, -700));
    // row0 is the top one: its centre is 50 points below the list's top edge.
    EXPECT_EQ(Harness::centerOf(s.h.find("row0")), Vec2(200, 350));
    EXPECT_EQ(Harness::centerOf(s.h.find("row2")), Vec2(200, 150));
}

TEST(ListViewTest, DragScrollsWithoutTappingThenTapHitsTheSettledItem) {
    ListScene s;
    s.h.drag(Vec2(200, 150), Vec2(200, 350), 10);  // drag up by 200, beginning on row2
    s.h.run(3);                           // inertia ends
    EXPECT_TRUE(s.clicks.empty());
    float y = s.list->getInnerContainerPosition().y;
    EXPECT_GT(y, -500);  // moved by at least the drag
    EXPECT_LE(y, 0);
    EXPECT_FALSE(s.list->isAutoScrolling());

    // Whatever row lies at the tapped point now is the one that clicks.
    Vec2 p(200, 250);
    int expected = -1;
    for (int i = 0; i < 10; ++i)
        if (s.h.find("row" + std::to_string(i))->hitTest(p)) expected = i;
    s.h.tap(p);
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0], expected);
}

TEST(ListViewTest, SmallJitterStillTaps) {
    ListScene s;
    s.h.drag(Vec2(200, 350), Vec2(203, 354), 2);
    EXPECT_EQ(s.clicks, std::vector<int>{0});
}

TEST(ListViewTest, TapOnARowScrolledOutOfViewDoesNothing) {
    ListScene s;
    // row3 lies below the list's lower edge, hidden by its clipping.
    s.h.tap(Vec2(200, 60));
    EXPECT_TRUE(s.clicks.empty());
}

// Scrolled by half a row: row0 and row3 each show one half inside the list's clip.
TEST(ListViewTest, TapsAtTheClipEdgesReachOnlyWhatShows) {
    struct Case {
        float y;
        int row;  // -1: no click
    } cases[] = {
        {375, 0},   // the shown half of row0
        {425, -1},  // its hidden half, above the list
        {125, 3},   // the shown half of row3
        {75, -1},   // its hidden half, below the list
        {25, -1},   // row4, wholly below the list
        {275, 1},
    };
    ListScene s;
    s.list->setInnerContainerPosition({0, -650});
    s.h.step(1.0f / 60);
    for (const Case& c : cases) {
        s.clicks.clear();
        s.h.tap(Vec2(200, c.y));
        EXPECT_EQ(s.clicks, c.row < 0 ? std::vector<int>{} : std::vector<int>{c.row}) << "tap at y " << c.y;
    }
}

// The rows' places are read again when they move, with no change to the tree.
TEST(ListViewTest, TapFollowsRowsThatMovedSinceTheLastTap) {
    ListScene s;
    s.h.tap(Vec2(200, 250));
    ASSERT_EQ(s.clicks, std::vector<int>{1});
    Node* row1 = s.h.find("row1");
    Node* row2 = s.h.find("row2");
    const Vec2 at1 = row1->getPosition();
    row1->setPosition(row2->getPosition());
    row2->setPosition(at1);
    s.h.step(1.0f / 60);
    s.clicks.clear();
    s.h.tap(Vec2(200, 250));
    EXPECT_EQ(s.clicks, std::vector<int>{2});
}

// A button that hangs out of its row takes touches only inside the row, as it is drawn only
// with the row, unless the row opts out of culling.
TEST(ListViewTest, ChildHangingOutOfItsRowTakesTouchesThereOnlyWhenTheRowOptsOut) {
    for (bool optOut : {false, true}) {
        ListScene s;
        auto tab = Button::create();
        tab->setContentSize({40, 120});
        tab->setAnchorPoint({0, 0});
        tab->setPosition(0, -60);  // y 240 to 360: from inside row0 down over row1
        int tabClicks = 0;
        tab->addClickEventListener([&](Widget*) { ++tabClicks; });
        Node* row0 = s.h.find("row0");
        row0->addChild(tab);
        row0->setCullingEnabled(!optOut);
        nodeAs<Widget>(s.h.find("row1"))->setTouchEnabled(false);
        s.h.step(1.0f / 60);
        s.h.tap(Vec2(110, 330));  // inside row0 and the tab
        EXPECT_EQ(tabClicks, 1) << "opt out " << optOut;
        s.h.tap(Vec2(110, 390));  // inside row0 above the tab: the row itself
        EXPECT_EQ(s.clicks, std::vector<int>{0}) << "opt out " << optOut;
        tabClicks = 0;
        s.h.tap(Vec2(110, 280));  // over row1, which takes no touch
        EXPECT_EQ(tabClicks, optOut ? 1 : 0) << "opt out " << optOut;
    }
}

TEST(ListViewTest, ScrollToPercentOverTimeReachesTheBottomOnce) {
    ListScene s;
    s.list->scrollToPercentVertical(100, 0.5f, false);
    s.h.run(0.25f);
    float mid = s.list->getInnerContainerPosition().y;
    EXPECT_GT(mid, -700);
    EXPECT_LT(mid, 0);
    s.h.run(0.3f);
    EXPECT_EQ(s.list->getInnerContainerPosition().y, 0);
    EXPECT_EQ(s.count(ScrollView::EventType::ScrollToBottom), 1);
    EXPECT_EQ(s.count(ScrollView::EventType::AutoscrollEnded), 1);

    s.list->jumpToTop();
    EXPECT_EQ(s.list->getInnerContainerPosition().y, -700);
    EXPECT_EQ(s.count(ScrollView::EventType::ScrollToTop), 1);
}

TEST(ListViewTest, WithoutBounceADragStopsAtTheEnds) {
    ListScene s;
    s.h.drag(Vec2(200, 350), Vec2(200, 150), 10);  // pull down past the top
    EXPECT_EQ(s.list->getInnerContainerPosition().y, -700);
    s.list->setBounceEnabled(true);
    s.h.touchDown({200, 350});
    s.h.touchMove({200, 250});  // past the top the list follows at half the finger's speed
    EXPECT_EQ(s.list->getInnerContainerPosition().y, -750);
    s.h.touchUp({200, 250});
    s.h.run(1);
    EXPECT_EQ(s.list->getInnerContainerPosition().y, -700);
}

TEST(ListViewTest, ItemChangesAreLaidOutAgain) {
    ListScene s;
    s.list->setItemsMargin(10);
    auto first = s.list->getItem(0);
    first->setContentSize({200, 150});  // grows after being added
    s.h.step(1.0f / 60);
    EXPECT_EQ(s.list->getInnerContainerSize().height, 150 + 9 * 100 + 9 * 10);
    Node* row1 = s.h.find("row1");
    EXPECT_EQ(row1->getBoundingBox().maxY(), s.list->getInnerContainerSize().height - 160);

    auto extra = Button::create();
    extra->setName("extra");
    extra->setContentSize({200, 40});
    s.list->insertCustomItem(extra, 1);
    EXPECT_EQ(s.list->getIndex(extra.get()), 1);
    EXPECT_EQ(s.list->getIndex(row1), 2);
    s.list->removeItem(0);
    EXPECT_EQ(s.list->getItems().size(), 10u);
    EXPECT_EQ(s.h.find("row0"), nullptr);
    EXPECT_EQ(s.list->getIndex(extra.get()), 0);
    EXPECT_EQ(extra->getBoundingBox().maxY(), s.list->getInnerContainerSize().height);
}

TEST(ListViewTest, JumpAndScrollToAnItem) {
    ListScene s;
    s.list->jumpToItem(4);
    EXPECT_EQ(s.h.find("row4")->getWorldBoundingBox().maxY(), 400);  // its top at the list's top
    s.list->jumpToItem(9);                                             // clamped to the bottom end
    EXPECT_EQ(s.list->getInnerContainerPosition().y, 0);
    s.list->scrollToItem(1, 0.4f);
    s.h.run(0.5f);
    EXPECT_EQ(s.h.find("row1")->getWorldBoundingBox().maxY(), 400);
}

// A page view of 400 x 300 at (100, 100) with three pages.
struct PageScene {
    Harness h;
    std::shared_ptr<PageView> pages = PageView::create();
    std::vector<long> turned;

    PageScene() {
        auto scene = Scene::create();
        pages->setContentSize({400, 300});
        pages->setPosition(100, 100);
        for (int i = 0; i < 3; ++i) {
            auto p = Layout::create();
            p->setName("page" + std::to_string(i));
            auto b = Button::create();
            b->setContentSize({100, 100});
            b->setPosition(200, 150);
            p->addChild(b);
            pages->addPage(p);
        }
        pages->addEventListener([this](PageView* v, PageView::EventType) { turned.push_back(v->getCurPageIndex()); });
        scene->addChild(pages);
        h.runScene(scene);
        h.step(1.0f / 60);
    }
};

TEST(PageViewTest, SwipeTurnsOnePageAndReportsIt) {
    PageScene s;
    s.h.drag(Vec2(400, 250), Vec2(250, 250), 6);  // left swipe, beginning on page 0's button
    s.h.run(1);
    EXPECT_EQ(s.pages->getCurPageIndex(), 1);
    EXPECT_EQ(s.turned, std::vector<long>{1});
    EXPECT_EQ(s.pages->getInnerContainerPosition().x, -400);
    EXPECT_EQ(Harness::centerOf(s.h.find("page1")), Vec2(300, 250));

    s.h.drag(Vec2(250, 250), Vec2(450, 250), 6);  // back to the first
    s.h.run(1);
    EXPECT_EQ(s.pages->getCurPageIndex(), 0);
    EXPECT_EQ(s.turned, (std::vector<long>{1, 0}));
}

TEST(PageViewTest, ShortDragOrSwipePastTheEndKeepsThePage) {
    PageScene s;
    s.h.drag(Vec2(300, 250), Vec2(285, 250), 3);
    s.h.run(1);
    s.h.drag(Vec2(300, 250), Vec2(450, 250), 6);  // nothing before the first page
    s.h.run(1);
    EXPECT_EQ(s.pages->getCurPageIndex(), 0);
    EXPECT_TRUE(s.turned.empty());
    EXPECT_EQ(s.pages->getInnerContainerPosition().x, 0);

    s.pages->scrollToPage(2);
    s.h.run(1);
    EXPECT_EQ(s.pages->getCurPageIndex(), 2);
    EXPECT_EQ(s.pages->getInnerContainerPosition().x, -800);
    EXPECT_EQ(s.turned, std::vector<long>{2});
}

TEST(TableViewTest, MakesOnlyShownCellsAndReusesThem) {
    Harness h;
    int made = 0;
    TableViewDataSource src;
    src.numberOfCellsInTableView = [](TableView*) { return size_t(100); };
    src.tableCellSizeForIndex = [](TableView*, size_t) { return Size(300, 50); };
    src.tableCellAtIndex = [&](TableView* t, size_t) {
        TableViewCellPtr c = t->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            ++made;
        }
        return c;
    };
    auto table = TableView::create(src, {300, 200});
    table->setPosition(100, 100);
    std::vector<long> touched;
    table->setCellTouchedCallback([&](TableView*, TableViewCell* c) { touched.push_back(c->getIdx()); });
    auto scene = Scene::create();
    scene->addChild(table);
    h.runScene(scene);
    h.step(1.0f / 60);

    EXPECT_EQ(table->usedCells().size(), 4u);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getWorldBoundingBox().maxY(), 300);  // filled from the top
    EXPECT_EQ(table->cellAtIndex(4), nullptr);

    for (int i = 0; i < 6; ++i) {
        h.drag(Vec2(250, 150), Vec2(250, 290), 7);
        h.run(2);
    }
    table->jumpToBottom();
    EXPECT_NE(table->cellAtIndex(99), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_LE(made, 6);  // the rest came from reuse
    EXPECT_TRUE(touched.empty());

    h.tap(Vec2(250, 120));  // the lowest shown cell
    EXPECT_EQ(touched, std::vector<long>{99});
}

// The table of the last test with 300 x 50 cells, each holding a button that covers it.
struct TableScene {
    Harness h;
    std::shared_ptr<Node> dialog = Node::create();
    std::weak_ptr<TableView> table;
    std::vector<long> touched;

    TableScene() {
        TableViewDataSource src;
        src.numberOfCellsInTableView = [](TableView*) { return size_t(20); };
        src.tableCellSizeForIndex = [](TableView*, size_t) { return Size(300, 50); };
        src.tableCellAtIndex = [](TableView* t, size_t) {
            TableViewCellPtr c = t->dequeueCell();
            if (c) return c;
            c = TableViewCell::create();
            auto b = Button::create();
            b->setContentSize({300, 50});
            b->setPosition(150, 25);
            c->addChild(b);
            return c;
        };
        auto t = TableView::create(src, {300, 200});
        t->setPosition(100, 100);
        t->setCellTouchedCallback([this](TableView*, TableViewCell* c) { touched.push_back(c->getIdx()); });
        table = t;
        dialog->addChild(t);
        auto scene = Scene::create();
        scene->addChild(dialog);
        h.runScene(scene);
        h.step(1.0f / 60);
    }
};

// A cell callback that closes the dialog holding the table (so the table is freed) while the
// touch came through a widget inside the cell.
TEST(TableViewTest, CellCallbackThatFreesTheTableIsSafe) {
    TableScene s;
    s.table.lock()->setCellTouchedCallback([&](TableView*, TableViewCell* c) {
        s.touched.push_back(c->getIdx());
        s.dialog->removeFromParent();
        s.dialog.reset();
    });
    s.h.tap(Vec2(250, 275));
    EXPECT_EQ(s.touched, std::vector<long>{0});
    EXPECT_TRUE(s.table.expired());
}

TEST(TableViewTest, CancelledTouchIsNoTap) {
    for (bool onButton : {true, false}) {
        SCOPED_TRACE(onButton ? "through the cell's button" : "on the table itself");
        TableScene s;
        if (!onButton)
            for (auto& c : s.table.lock()->usedCells()) c->removeAllChildren();
        s.h.touchDown(Vec2(250, 275));
        s.h.step(1.0f / 60);
        Director::instance().eventDispatcher().touchCancel(0);
        s.h.step(1.0f / 60);
        EXPECT_TRUE(s.touched.empty());
        EXPECT_FALSE(s.table.lock()->isDragging());
    }
}

// A drag whose touch leaves the stage mid-gesture (its item, or the whole list, is taken off)
// must not leave the scroll view held: later timed scrolls still run.
struct LeaveCase {
    const char* name;
    std::function<void(ListScene&)> takeOff;  // between the drag's moves and its release
    std::function<void(ListScene&)> putBack;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class ScrollTouchLeaves : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(ScrollTouchLeaves, ScrollViewLetsGo) {
    ListScene s;
    s.h.touchDown(Vec2(200, 150));  // on row2
    s.h.step(1.0f / 60);
    s.h.touchMove(Vec2(200, 200));
    s.h.touchMove(Vec2(200, 250));
    ASSERT_TRUE(s.list->isDragging());
    GetParam().takeOff(s);
    s.h.touchUp(Vec2(200, 250));
    s.h.step(1.0f / 60);
    GetParam().putBack(s);
    s.h.step(1.0f / 60);
    EXPECT_FALSE(s.list->isDragging());
    s.list->scrollToPercentVertical(100, 0.2f, false);
    s.h.run(0.5f);
    EXPECT_EQ(s.list->getInnerContainerPosition().y, 0);
    EXPECT_TRUE(s.clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ListViewTest, ScrollTouchLeaves,
    ::testing::Values(
        LeaveCase{"ItemRemoved", [](ListScene& s) { s.list->removeItem(2); }, [](ListScene&) {}},
        LeaveCase{"ListRemovedAndPutBack", [](ListScene& s) { s.list->removeFromParent(); },
                  [](ListScene& s) { s.h.scene()->addChild(s.list); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same when the scroll view itself holds the touch (it began between its items).
TEST(TableViewTest, TableRemovedMidDragLetsGo) {
    TableScene s;
    auto table = s.table.lock();
    for (auto& c : table->usedCells()) c->removeAllChildren();
    s.h.touchDown(Vec2(250, 150));
    s.h.step(1.0f / 60);
    s.h.touchMove(Vec2(250, 200));
    s.h.touchMove(Vec2(250, 250));
    ASSERT_TRUE(table->isDragging());
    table->removeFromParent();
    s.h.touchUp(Vec2(250, 250));
    s.h.step(1.0f / 60);
    s.dialog->addChild(table);
    s.h.step(1.0f / 60);
    EXPECT_FALSE(table->isDragging());
    table->scrollToBottom(0.2f, false);
    s.h.run(0.5f);
    EXPECT_EQ(table->getInnerContainerPosition().y, 0);
}

}  // namespace
