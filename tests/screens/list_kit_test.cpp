// The list step of the screen kit: which records of a server list become rows and in what
// order, rows built from a row layout (a widget it lacks logged once for the list), and a cell's
// tap that does nothing once its screen is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// Reduces the rows to their places, counted from 1 in the server's list, so that one vector
// comparison checks both which records were taken and their order.
std::vector<size_t> places(const std::vector<kit::ListEntry>& rows) {
    std::vector<size_t> out;
    for (const kit::ListEntry& r : rows) out.push_back(r.place);
    return out;
}

TEST(ListRows, KeepsObjectsInOrderUpToTheFirstGap) {
    // Reads the field through jsonInt, so the text "1" counts as ready and a record without the
    // field does not: the filtered case below keeps places 1 and 3 of four.
    const kit::Keep ready = [](const json& r) { return jsonInt(r, "ready") == 1; };
    // Higher level first. Levels 1, 3, 1 and "3" must come out as places 2, 4, 1, 3: the text "3"
    // ties with the number 3, and ties keep their list order.
    const kit::Before byLevel = [](const json& a, const json& b) { return jsonInt(a, "lv") > jsonInt(b, "lv"); };
    struct Case {
        const char* name;
        const char* list;
        kit::Keep keep;
        kit::Before before;
        std::vector<size_t> places;
    };
    // The two list forms treat holes differently. In an array an entry that is no record is
    // skipped but still uses up its place, so five entries with three bad ones give places 1 and
    // 5. In a keyed object reading goes "1", "2", "3" and stops at the first missing key, so "4"
    // is not reached after a gap, and "0", "x" and "01" are not places at all. A place is the one
    // in the source list, not the one after filtering or sorting.
    const Case cases[] = {
        {"an array", R"([{"id":1},{"id":2},{"id":3}])", {}, {}, {1, 2, 3}},
        {"keyed from 1, out of order in the text", R"({"2":{"id":2},"1":{"id":1},"3":{"id":3}})", {}, {}, {1, 2, 3}},
        {"keyed with a gap: what follows it is not read", R"({"1":{},"2":{},"4":{}})", {}, {}, {1, 2}},
        {"keyed from 0 or with other keys", R"({"0":{},"1":{},"x":{},"01":{}})", {}, {}, {1}},
        {"entries that are not records keep their places", R"([{"id":1},7,null,"x",{"id":5}])", {}, {}, {1, 5}},
        {"filtered", R"([{"ready":1},{"ready":0},{"ready":"1"},{}])", ready, {}, {1, 3}},
        {"sorted, equals kept in list order", R"([{"lv":1},{"lv":3},{"lv":1},{"lv":"3"}])", {}, byLevel, {2, 4, 1, 3}},
        {"filtered and sorted", R"([{"lv":1,"ready":1},{"lv":2},{"lv":3,"ready":1}])", ready, byLevel, {3, 1}},
        {"not a list", R"("heroes")", {}, {}, {}},
        {"nothing", "null", {}, {}, {}},
        {"empty", "{}", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json list = json::parse(c.list);
        const std::vector<kit::ListEntry> rows = kit::listRows(list, c.keep, c.before);
        EXPECT_EQ(places(rows), c.places);
        for (const kit::ListEntry& r : rows) EXPECT_TRUE(r.record->is_object());
    }
}

// Gives each test a small row layout on disk, a resolver that finds it under "area/", a record of
// the log lines and a running scene. The layout has a widget "title" and no "badge", which the
// tests on missing widgets rely on.
class ListKit : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        // Tests within one process share the name, which works because TearDown removes the
        // directory.
        dir_ = fs::temp_directory_path() / ("hg_list_kit_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The stream is a temporary, so it is closed and the file complete at the end of this
        // statement, before a test can load the layout.
        std::ofstream(dir_ / "row.json") << R"({"type": "Button", "name": "row", "size": [200, 40],
            "children": [{"type": "Text", "name": "title", "text": "x", "size": [40, 30], "position": [30, 20]}]})";
        // Maps "area/row.json" to row.json in the test directory. A name without the prefix, or
        // one with no file behind it, gives nullopt; "area/gone.json" is how the tests get a
        // missing layout.
        engine::ui::LayoutLoader::setResolver([this](const std::string& name) -> std::optional<std::string> {
            const std::string area = "area/";
            if (name.rfind(area, 0) != 0 || !fs::is_regular_file(dir_ / name.substr(area.size()))) return std::nullopt;
            return (dir_ / name.substr(area.size())).string();
        });
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        harness_.runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The sink and the resolver both capture this fixture, so they are taken down before it is
        // destroyed. lines_ is declared after harness_ and therefore dies first: a line logged
        // while the harness shuts down would otherwise be written to a dead vector.
        engine::setLogSink(nullptr);
        engine::ui::LayoutLoader::setResolver(nullptr);
        engine::ui::LayoutLoader::clearCache();
        fs::remove_all(dir_);
    }
    // Counts lines that contain the text, not occurrences: a line holding it twice adds 1.
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : lines_) n += l.find(part) != std::string::npos;
        return n;
    }

    // The screen side of the tap tests: picked records which handlers ran and in what order, and
    // busy lets a test hold a request open.
    struct Owner {
        std::vector<size_t> picked;
        bool busy = false;
        bool waiting() const { return busy; }  // as a kit screen with a request out
    };

    engine::Harness harness_{1136, 768};
    fs::path dir_;
    std::vector<std::string> lines_;
};

TEST_F(ListKit, FillsOneRowPerEntryAndLogsAMissingWidgetOnce) {
    // A kind is the layout, the widgets the screen needs from it and the prefix of the row names.
    // "badge" is not in row.json, so it is the one that must be reported.
    const kit::RowKind kind = {"area/row.json", {"title", "badge"}, "entry_"};
    auto list = engine::ui::ListView::create();
    const std::vector<std::string> names = {"a", "b", "c"};
    const size_t built = kit::fillList<std::string>(*list, "Probe", kind, names,
                                                     [](engine::ui::Widget& row, const std::string& name, size_t) {
                                                         auto* t = engine::ui::findWidgetAs<engine::ui::Text>(&row, "title");
                                                         if (t) t->setString(name);
                                                     });
    EXPECT_EQ(built, 3u);
    ASSERT_EQ(list->getItems().size(), 3u);
    // Items are indexed from 0 but named from 1, so the item at index 2 is entry_3.
    EXPECT_EQ(list->getItems()[2]->getName(), "entry_3");
    auto* third = engine::ui::findWidgetAs<engine::ui::Text>(list->getItems()[2].get(), "title");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getString(), "c");
    EXPECT_EQ(logged("screen Probe: row layout area/row.json has no widget badge"), 1u);
    // A substring count over the whole log, so this also shows that a widget the layout does have
    // is not mentioned.
    EXPECT_EQ(logged("title"), 0u);
}

// Two entries but one expected line: the missing layout is reported for the list, not again for
// each entry.
TEST_F(ListKit, AMissingRowLayoutBuildsNoRowAndSaysSo) {
    const kit::RowKind kind = {"area/gone.json", {}, "entry_"};
    auto list = engine::ui::ListView::create();
    const std::vector<int> entries = {1, 2};
    EXPECT_EQ(kit::fillList<int>(*list, "Probe", kind, entries, [](engine::ui::Widget&, const int&, size_t) {}), 0u);
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(logged("screen Probe: no row layout area/gone.json"), 1u);
}

TEST_F(ListKit, ACellTapReachesItsScreenOnlyWhileItLives) {
    const kit::RowKind kind = {"area/row.json", {}, "entry_"};
    auto owner = std::make_shared<Owner>();
    auto row = kit::loadRow("Probe", kind, 1);
    ASSERT_NE(row, nullptr);
    // An empty cell name puts the handler on the row itself.
    kit::onCell<Owner>(*row, "", owner, [](Owner& me) { me.picked.push_back(1); }, kit::Quiet);
    kit::onCell<Owner>(*row, "title", owner, [](Owner& me) { me.picked.push_back(2); }, kit::Latch);
    // A cell the row lacks must be passed over quietly: the call returns and 3 never turns up in
    // picked.
    kit::onCell<Owner>(*row, "no_such_cell", owner, [](Owner& me) { me.picked.push_back(3); }, kit::Quiet);
    row->setPosition(300, 300);
    harness_.scene()->addChild(row);
    harness_.step(1.0f / 60);
    harness_.tap(row.get());
    EXPECT_EQ(owner->picked, std::vector<size_t>{1});
    // The latched cell: taken while nothing is out, not while a request is.
    auto* title = engine::ui::findWidget(row.get(), "title");
    // The title has to take touches itself, or a tap on it would not be its own. The cast down
    // from Node holds because the layout makes "title" a Text.
    static_cast<engine::ui::Widget*>(title)->setTouchEnabled(true);
    owner->busy = true;
    harness_.tap(title);
    // Still {1}: the busy owner refuses the latched handler, and the tap does not fall through to
    // the row either, which would have given {1, 1}.
    EXPECT_EQ(owner->picked, std::vector<size_t>{1});
    owner->busy = false;
    harness_.tap(title);
    EXPECT_EQ(owner->picked, (std::vector<size_t>{1, 2}));
    // The weak pointer shows that the handlers do not keep their owner alive: after the reset it
    // must have expired, although the row and its handlers still exist. The tap that follows then
    // runs with no owner to reach.
    std::weak_ptr<Owner> gone = owner;
    owner.reset();
    harness_.tap(row.get());
    EXPECT_TRUE(gone.expired());
}

// A table view asks for its cells one at a time and in any order: each gets its row at its corner,
// and only the cell of the first place says what the row lacks.
TEST_F(ListKit, ATableCellTakesItsRowAndOnlyTheFirstPlaceIsChecked) {
    const kit::RowKind kind = {"area/row.json", {"title", "badge"}, "entry_"};
    std::vector<engine::NodePtr> cells;
    // Out of order and with index 0 twice, as a table may ask. Indexes count from 0 and names from
    // 1, so index 2 gives entry_3. Only index 0 reports the missing badge, hence two lines after
    // four cells.
    for (size_t index : {2u, 0u, 1u, 0u}) {
        SCOPED_TRACE(index);
        auto cell = engine::Node::create();
        cells.push_back(cell);
        auto row = kit::cellRow("Probe", kind, *cell, index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getParent(), cell.get());
        EXPECT_EQ(row->getName(), "entry_" + std::to_string(index + 1));
        EXPECT_EQ(row->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(row->getPosition(), engine::Vec2(0, 0));
    }
    EXPECT_EQ(logged("screen Probe: row layout area/row.json has no widget badge"), 2u);  // place 1, made twice

    auto cell = engine::Node::create();
    // Without a layout the caller gets null and the cell stays empty, with the failure logged.
    EXPECT_EQ(kit::cellRow("Probe", {"area/gone.json", {}, "entry_"}, *cell, 0), nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    EXPECT_EQ(logged("screen Probe: no row layout area/gone.json"), 1u);
}

// Parts laid out in a row layout land on the panel itself: no holder between, each where and at
// the z-order the layout puts it, named by the caller in the order they are drawn.
TEST_F(ListKit, ASpreadRowPutsItsPartsOnThePanelItself) {
    // Two parts share z 2 and are split by the one at z 3, so drawing order differs from layout
    // order: a, c, b. That makes "b" star_2_3 and the last element of the result, though it stands
    // second in the layout.
    std::ofstream(dir_ / "parts.json") << R"({"type": "Widget", "name": "holder", "anchor": [0, 0], "children": [
        {"type": "Text", "name": "title", "text": "a", "position": [10, 20], "z": 2},
        {"type": "Text", "text": "b", "position": [30, 20], "z": 3},
        {"type": "Text", "text": "c", "position": [50, 20], "z": 2}]})";
    // The prefix of the kind plays no part here; the names asserted below come from the "star_2_"
    // argument.
    const kit::RowKind kind = {"area/parts.json", {"title", "badge"}, "unused_"};
    auto panel = engine::Node::create();
    const auto parts = kit::spreadRow("Probe", kind, *panel, "star_2_");
    ASSERT_EQ(parts.size(), 3u);
    std::vector<std::string> names;
    for (const engine::NodePtr& c : panel->getChildren()) names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"star_2_1", "star_2_2", "star_2_3"}));
    auto* last = dynamic_cast<engine::ui::Text*>(parts[2].get());  // drawn by z, then as laid out
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getString(), "b");
    EXPECT_EQ(last->getParent(), panel.get());
    EXPECT_EQ(last->getPosition(), engine::Vec2(30, 20));
    EXPECT_EQ(last->getLocalZOrder(), 3);
    EXPECT_EQ(engine::ui::findWidget(panel.get(), "holder"), nullptr);
    EXPECT_EQ(logged("screen Probe: row layout area/parts.json has no widget badge"), 1u);
    // A spread that fails returns no parts and leaves the three already on the panel alone.
    EXPECT_TRUE(kit::spreadRow("Probe", {"area/gone.json", {}, ""}, *panel, "x_").empty());
    EXPECT_EQ(panel->getChildrenCount(), 3u);
}

// A long list on stage: 40-point rows in a 200-point view.
class LongList : public ListKit {
protected:
    // 500 rows of 40 points make 20000 points of content for a 200-point view, so nearly all rows
    // are out of sight at any moment.
    static constexpr size_t kRows = 500;

    // The base goes first: it writes the row layout, sets the resolver and starts the scene that
    // the list is added to. The closing step is the frame in which the first rows are made.
    void SetUp() override {
        ListKit::SetUp();
        list_ = engine::ui::ListView::create();
        list_->setContentSize({200, 200});
        harness_.scene()->addChild(list_);
        fill();
        harness_.step(1.0f / 60);
    }
    // Each row's title is its place and the text the screen keeps for it.
    void fill() {
        // The callback outlives this call, since rows are made later as they come near the view.
        // It reads marks_ when a row is made, so a mark set after the fill shows only on rows made
        // after that. Looking up a place without a mark adds an empty text, which leaves the title
        // as the bare number.
        std::vector<size_t> places;
        for (size_t i = 1; i <= kRows; ++i) places.push_back(i);
        kit::fillList<size_t>(*list_, "Probe", kind_, places, [this](engine::ui::Widget& row, const size_t& at, size_t) {
            ++fills_;
            kit::setText(engine::ui::findWidget(&row, "title"), std::to_string(at) + marks_[at]);
        });
    }
    // Probes each index with madeItem, which gives null for a row not made and does not make it,
    // so counting leaves the list as it was.
    size_t made() const {
        size_t n = 0;
        for (size_t i = 0; i < list_->itemCount(); ++i) n += list_->madeItem(i) != nullptr;
        return n;
    }
    // Takes a place from 1 while madeItem counts from 0: title(400) reads madeItem(399).
    std::string title(size_t place) const {
        auto* t = engine::ui::findWidgetAs<engine::ui::Text>(list_->madeItem(place - 1), "title");
        return t ? t->getString() : "(not made)";
    }
    // Scrolled so that the row at `place` is at the top of the view.
    void scrollTo(size_t place) {
        // A frame follows the jump so that the caller looks at the list after it has caught up
        // with the new offset.
        list_->jumpToItem(place - 1);
        harness_.step(1.0f / 60);
    }

    const kit::RowKind kind_ = {"area/row.json", {"title"}, "entry_"};
    engine::ui::ListViewPtr list_;
    std::map<size_t, std::string> marks_;
    // Runs of the fill callback, which is rows made, including those made again. A test sets it to
    // 0 to measure a single refill.
    size_t fills_ = 0;
};

TEST_F(LongList, MakesOnlyTheRowsNearTheViewAndLaysOutThemAll) {
    EXPECT_EQ(list_->itemCount(), kRows);
    // The full 20000 points, though only a few rows exist: the height comes from the count, not
    // from the rows made.
    EXPECT_EQ(list_->getInnerContainerSize().height, 40.0f * kRows);
    // The view shows five rows; a few more are made ahead of it.
    EXPECT_GE(made(), 5u);
    EXPECT_LE(made(), 10u);
    // Each row made so far was filled exactly once.
    EXPECT_EQ(fills_, made());
    EXPECT_EQ(title(1), "1");
    EXPECT_EQ(list_->madeItem(kRows - 1), nullptr);
    // The dump lists what exists and says how much the list holds.
    EXPECT_NE(list_->dumpTree().find("rows=500"), std::string::npos);
}

TEST_F(LongList, RowsScrolledFarAwayAreLetGoAndMadeAgainAsTheyWere) {
    // Row 2 is already on view with the title "2". The mark can show only if the row is dropped
    // and made anew, which the "2 kept" at the end proves.
    marks_[2] = " kept";
    // Steps of two rows, less than the five in view, so every row up to 400 passes through it. The
    // last stop is 399, which leaves 400 as the second row shown.
    for (size_t place = 1; place <= 400; place += 2) scrollTo(place);
    EXPECT_EQ(list_->madeItem(0), nullptr);
    EXPECT_EQ(title(400), "400");
    EXPECT_LE(made(), 40u);
    // Each made row sits where its place puts it, and the container keeps them in order.
    const std::vector<engine::NodePtr>& children = list_->getInnerContainer()->getChildren();
    // Y grows upwards, so a later row must have a strictly smaller Y than the one before it.
    for (size_t k = 1; k < children.size(); ++k) EXPECT_GT(children[k - 1]->getPositionY(), children[k]->getPositionY());
    // Place 400 ends 400 rows below the top: 20000 - 16000 puts its lower edge at 4000.
    EXPECT_EQ(list_->madeItem(399)->getBoundingBox().minY(), list_->getInnerContainerSize().height - 40.0f * 400);
    scrollTo(1);
    EXPECT_EQ(title(2), "2 kept");
    EXPECT_EQ(list_->madeItem(399), nullptr);
}

TEST_F(LongList, AFillAgainKeepsTheOffsetAndRefillsOnlyWhatIsInView) {
    scrollTo(300);
    const engine::Vec2 at = list_->getInnerContainerPosition();
    // Cleared after the scroll so that only the refill is counted. The offset goes back before the
    // next frame, so that frame makes the rows around place 300: at most 12 fills, not 500.
    fills_ = 0;
    list_->removeAllItems();
    fill();
    list_->setInnerContainerPosition(at);
    harness_.step(1.0f / 60);
    EXPECT_EQ(list_->getInnerContainerPosition(), at);
    EXPECT_EQ(title(300), "300");
    EXPECT_LE(fills_, 12u);
}

TEST_F(LongList, ARowNamedOutOfViewIsMadeAndATapBringsItIntoView) {
    // Looking up a row by name makes it if it is not there yet; entry_250 is index 249, some 9960
    // points below the top. The path lookup after it does the same for a row named on the way to
    // its child.
    auto* row = engine::ui::findWidget(harness_.scene(), "entry_250");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, list_->madeItem(249));
    engine::Node* title = engine::ui::findWidgetByPath(harness_.scene(), "entry_251/title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), list_->madeItem(250));
    auto picked = std::make_shared<Owner>();
    kit::onCell<Owner>(*row, "", picked, [](Owner& me) { me.picked.push_back(250); }, kit::Quiet);
    harness_.tap(row);
    EXPECT_EQ(picked->picked, std::vector<size_t>{250});
    // The tap must have scrolled the list, because the row's box now lies wholly inside the view.
    const engine::Rect view = list_->getWorldBoundingBox(), box = row->getWorldBoundingBox();
    EXPECT_GE(box.minY(), view.minY());
    EXPECT_LE(box.maxY(), view.maxY());
    // A row a lookup reached stays, however far the player scrolls away.
    scrollTo(1);
    // The same pointer, not just some row: code that found a row may hold on to it and its
    // handlers, so scrolling must not drop it as it drops other rows.
    EXPECT_EQ(list_->madeItem(249), row);
    EXPECT_EQ(engine::ui::findWidget(harness_.scene(), "entry_600"), nullptr);
}

// Changing marks_ does not touch a row already made; the screen has to ask for it again.
// remakeItem counts from 0, so 2 is place 3.
TEST_F(LongList, AMadeRowIsMadeAgainWhereTheScreenAsks) {
    marks_[3] = " picked";
    EXPECT_EQ(title(3), "3");
    list_->remakeItem(2);
    EXPECT_EQ(title(3), "3 picked");
}

// A long page view: pages of four cells, made near the page shown or when a cell is named.
TEST_F(ListKit, APageViewMakesPagesNearTheViewAndFindsACellOnAnUnmadePage) {
    auto view = engine::ui::PageView::create();
    view->setContentSize({200, 200});
    harness_.scene()->addChild(view);
    constexpr size_t kCells = 2000, kPerPage = 4, kPages = kCells / kPerPage;
    const kit::RowKind page = {"area/row.json", {"title"}, "page_"};
    size_t drawn = 0;
    ASSERT_TRUE(kit::fillPages(
        *view, "Probe", page, kPages,
        [&drawn](engine::ui::Widget& sheet, size_t number) {
            ++drawn;
            // Cells are numbered through all pages: page 1 holds 1 to 4, and page 500 holds 499 *
            // 4 + 1 = 1997 to 2000.
            for (size_t c = 1; c <= kPerPage; ++c) {
                auto cell = engine::ui::Widget::create();
                cell->setName("cell_" + std::to_string((number - 1) * kPerPage + c));
                sheet.addChild(cell);
            }
        },
        [](const std::string& name) {
            // The inverse of the naming above, which lets a lookup find the page to make for a
            // cell: cell_1999 gives 1998 / 4 + 1 = 500. 0 stands for no page, and the range check
            // matters because 2001 would otherwise give page 501.
            const size_t i = kit::numberAfter(name, "cell_");
            return i >= 1 && i <= kCells ? (i - 1) / kPerPage + 1 : 0;
        }));
    harness_.step(1.0f / 60);
    EXPECT_EQ(view->pageCount(), kPages);
    // At rest the view shows one page, and only that one is made; a drag makes the page it
    // uncovers before the frame that first shows it is drawn.
    EXPECT_EQ(drawn, 1u);
    EXPECT_EQ(view->madePage(1), nullptr);
    // The moves drag the page 30 points to the left. They do not make the next page by themselves;
    // the step after them does.
    harness_.touchDown({150, 100});
    harness_.touchMove({140, 100});
    harness_.touchMove({120, 100});
    EXPECT_EQ(view->madePage(1), nullptr);
    harness_.step(1.0f / 60);
    EXPECT_NE(view->madePage(1), nullptr);
    EXPECT_EQ(drawn, 2u);
    harness_.touchUp({120, 100});
    harness_.run(0.5f);
    // Settling after the release must not run on to far pages: the last one is still unmade.
    EXPECT_EQ(view->madePage(kPages - 1), nullptr);
    EXPECT_NE(view->dumpTree().find("pages=500"), std::string::npos);

    engine::Node* cell = engine::ui::findWidget(harness_.scene(), "cell_1999");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getParent(), view->madePage(kPages - 1));
    ASSERT_NE(engine::ui::findWidget(harness_.scene(), "page_250"), nullptr);
    EXPECT_EQ(engine::ui::findWidget(harness_.scene(), "page_250"), view->madePage(249));
    const size_t before = drawn;
    // Names just outside both ranges, and one with no number. They must find nothing and also make
    // no page on the way, which the unchanged drawn count checks.
    for (const char* none : {"cell_2001", "cell_0", "page_501", "page_0", "cell_"})
        EXPECT_EQ(engine::ui::findWidget(harness_.scene(), none), nullptr) << none;
    EXPECT_EQ(drawn, before);
}

// One dot a page, dark but the page shown; dots past the row's room are made hidden.
TEST(PageDots, OneDotAPageAndOnlyThePageShownLit) {
    auto holder = engine::Node::create();
    // Four dots at z 2 with room for three, so dot 4 exists but is hidden.
    kit::addPageDots(*holder, 4, [](size_t n) { return engine::Vec2{10.0f * static_cast<float>(n), 5}; }, 2, 3);
    const auto frame = [&](size_t n) {
        auto* dot = engine::ui::findWidgetAs<engine::ui::ImageView>(holder.get(), "dot_" + std::to_string(n));
        return dot ? dot->getVirtualRenderer()->file() : std::string("<none>");
    };
    // The holder gets a single child, the row that carries the dots; the dump still tells how many
    // there are.
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_NE(holder->dumpTree().find("dots=4"), std::string::npos);
    engine::Node* third = engine::ui::findWidget(holder.get(), "dot_3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getPosition(), engine::Vec2(30, 5));
    EXPECT_EQ(third->getLocalZOrder(), 2);
    EXPECT_TRUE(third->isVisible());
    EXPECT_FALSE(engine::ui::findWidget(holder.get(), "dot_4")->isVisible());
    struct Case {
        size_t page;
        std::vector<std::string> frames;
    };
    const std::string dark = "common_circle0.png", lit = "common_circle1.png";
    // The cases run on the same dots, so each must also darken the dot lit before it. Page 0
    // matches no dot and leaves all dark.
    const Case cases[] = {{2, {dark, lit, dark, dark}}, {1, {lit, dark, dark, dark}}, {0, {dark, dark, dark, dark}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        kit::lightPageDot(*holder, 4, c.page);
        EXPECT_EQ((std::vector<std::string>{frame(1), frame(2), frame(3), frame(4)}), c.frames);
    }
    // The marker uses the lit picture one z above the dots, and its name has no number, so it
    // cannot be taken for one of them.
    auto* marker = dynamic_cast<engine::ui::ImageView*>(kit::addPageMarker(*holder, {10, 5}, 3));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getName(), "dot_marker");
    EXPECT_EQ(marker->getVirtualRenderer()->file(), lit);
    EXPECT_EQ(marker->getLocalZOrder(), 3);
}

// A row of five hundred dots, 40 points apart, on a 1136-point stage: the dots on the stage are
// made at the first frame, the others when a lookup names them, each in its place and order, lit
// or faded as the row is.
TEST_F(ListKit, ALongDotRowMakesTheDotsInViewAndTheOthersWhenNamed) {
    harness_.setDrawEveryFrame(true);
    auto holder = engine::Node::create();
    harness_.scene()->addChild(holder);
    constexpr size_t kDots = 500, kShown = 480;
    kit::addPageDots(*holder, kDots, [](size_t n) { return engine::Vec2{40.0f * static_cast<float>(n), 100}; }, 2, kShown);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    engine::Node* row = holder->getChildren().front().get();
    // Adding 500 dots makes none of them yet; the step that follows does.
    EXPECT_EQ(row->getChildrenCount(), 0u);
    harness_.step(1.0f / 60);
    const size_t inView = row->getChildrenCount();
    EXPECT_GE(inView, 28u);  // x 40 to 1120
    EXPECT_LE(inView, 32u);
    EXPECT_NE(holder->dumpTree().find("dots=500"), std::string::npos);

    // Page 450 is lit before its dot exists. The dot made by the lookup must still come out lit,
    // so the row has to remember the page and not just change the dots it has.
    kit::lightPageDot(*holder, kDots, 450);
    engine::Node* far = engine::ui::findWidget(holder.get(), "dot_450");
    ASSERT_NE(far, nullptr);
    // 40 * 450 = 18000, far off the 1136-point stage.
    EXPECT_EQ(far->getPosition(), engine::Vec2(18000, 100));
    EXPECT_EQ(far->getLocalZOrder(), 2);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(far)->getVirtualRenderer()->file(), "common_circle1.png");
    // Only 480 of the dots have room, so 490 is made but hidden.
    EXPECT_FALSE(engine::ui::findWidget(holder.get(), "dot_490")->isVisible());
    for (const char* none : {"dot_501", "dot_0", "dot_01", "dot_"}) EXPECT_EQ(engine::ui::findWidget(holder.get(), none), nullptr) << none;
    ASSERT_NE(engine::ui::findWidget(holder.get(), "dot_200"), nullptr);
    std::vector<size_t> order;
    // Dot 200 was named after 450 and 490, yet must stand before them among the children. The
    // total is the dots in view plus these three.
    for (const auto& dot : row->getChildren()) order.push_back(kit::numberAfter(dot->getName(), "dot_"));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.size(), inView + 3);

    // A fade of the screen reaches the dots made and those made after it.
    row->setOpacity(100);
    EXPECT_EQ(far->getOpacity(), 100);
    EXPECT_EQ(engine::ui::findWidget(holder.get(), "dot_300")->getOpacity(), 100);
    harness_.step(1.0f / 60);
    // One more than before, for dot 300: the named dots stay after a frame although they are off
    // the stage, and the fade made no others.
    EXPECT_EQ(row->getChildrenCount(), inView + 4);
}

// 0 means no number, which is free to use because counting starts at 1. "01" is refused so that
// each number has one spelling, and a number too big for size_t gives 0 and not a wrapped value
// that might name a real cell.
TEST(NumberAfter, ReadsOnlyAPlainNumberFromOne) {
    const std::vector<std::pair<std::string, size_t>> cases = {
        {"cell_12", 12}, {"cell_1", 1}, {"cell_0", 0},   {"cell_01", 0},   {"cell_", 0},
        {"cell_1a", 0},  {"cel_1", 0},  {"xcell_1", 0},  {"cell_-1", 0},   {"cell_99999999999999999999", 0},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(kit::numberAfter(name, "cell_"), number) << name;
}

}  // namespace
