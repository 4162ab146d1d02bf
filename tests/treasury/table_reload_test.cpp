// A table reloaded where it was scrolled to: the offset kept, held within a shorter content, and
// the shown cells asked again of the source; and a line of pieces set by their measured widths.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "ui/country/CountryTable.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Distance scrolled down from the top. At the top the container's y equals view height minus
// content height, which is negative for long content. With a 200-point view, 1000 points of
// content and y at -500, the result is -500 - (-800) = 300.
float offsetOf(const TableView& t) {
    return t.getInnerContainerPosition().y - (t.getContentSize().height - t.getInnerContainerSize().height);
}

TEST(TableReload, KeepsTheOffsetHeldWithinTheNewContent) {
    struct Case {
        size_t rowsAfter;
        float scrolledTo, kept;
    };
    // 50-point rows in a 200-point view; 20 rows scroll 800 points.
    const Case cases[] = {{20, 300, 300}, {10, 600, 300}, {3, 600, 0}, {0, 100, 0}, {20, 0, 0}};
    // Ten rows are 500 points and scroll 300 at most, so 600 is held to 300. Three rows are 150
    // points, less than the view, so the offset falls to 0, as it does with no rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowsAfter);
        Harness h;
        size_t rows = 20;
        size_t asked = 0;
        TableViewDataSource src;
        // Captured by reference, so changing rows later changes what the table is told at its next
        // reload.
        src.numberOfCellsInTableView = [&rows](TableView*) { return rows; };
        src.tableCellSizeForIndex = [](TableView*, size_t) { return Size(300, 50); };
        src.tableCellAtIndex = [&asked](TableView* t, size_t) {
            ++asked;
            TableViewCellPtr cell = t->dequeueCell();
            return cell ? cell : TableViewCell::create();
        };
        auto table = TableView::create(src, {300, 200});
        auto scene = Scene::create();
        scene->addChild(table);
        h.runScene(scene);
        h.step(1.0f / 60);
        // The reverse of offsetOf: with 20 rows, an offset of 300 puts y at -800 + 300 = -500.
        table->setInnerContainerPosition({0, table->getContentSize().height - table->getInnerContainerSize().height + c.scrolledTo});
        rows = c.rowsAfter;
        // Zeroed after the first load and the scroll, so that only what the reload asks for is
        // counted.
        asked = 0;
        table->reloadDataKeepingOffset();
        EXPECT_FLOAT_EQ(offsetOf(*table), c.kept);
        EXPECT_EQ(table->numberOfCells(), rows);
        EXPECT_LE(asked, 5u) << "only the cells in view are asked for";
        // An offset of 300 has row 6 at the top, and that cell must exist. With no rows there is
        // none to look for.
        if (rows > 0) EXPECT_NE(table->cellAtIndex(size_t(c.kept / 50)), nullptr);
    }
}

TEST(PieceLine, EachPieceStartsWhereThePreviousEnds) {
    Harness h;
    auto line = nationKit::line("l", {{"丞相", {160, 82, 45}}, {"【关云长】"}, {"15", {255, 0, 0}, 24}});
    const auto& kids = line->getChildren();
    ASSERT_EQ(kids.size(), 3u);
    float x = 0;
    for (const auto& k : kids) {
        EXPECT_FLOAT_EQ(k->getPositionX(), x);
        EXPECT_GT(k->getContentSize().width, 0);
        // The content size is unscaled, so the scale is needed to get the width a piece really
        // takes up in the line.
        x += k->getContentSize().width * k->getScale();
    }
    EXPECT_FLOAT_EQ(line->getContentSize().width, x);
    auto* red = dynamic_cast<Text*>(kids[2].get());
    ASSERT_NE(red, nullptr);
    // The colour was given with three parts; the fourth, opacity, must come out as 255.
    EXPECT_EQ(red->getTextColor(), (Color4B{255, 0, 0, 255}));
}

}  // namespace
