// A scroll view whose cells come from a data source: only the cells in view exist, and cells
// that scroll out are kept for the source to reuse (dequeueCell).
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class TableView;

class TableViewCell : public Node {
public:
    static std::shared_ptr<TableViewCell> create();
    TableViewCell() { setAnchorPoint({0, 0}); }
    const char* typeName() const override { return "TableViewCell"; }
    long getIdx() const { return idx_; }
    void setIdx(long i) { idx_ = i; }
    std::string describe() const override { return " idx=" + std::to_string(idx_); }

private:
    long idx_ = -1;
};
using TableViewCellPtr = std::shared_ptr<TableViewCell>;

struct TableViewDataSource {
    std::function<size_t(TableView*)> numberOfCellsInTableView;
    std::function<Size(TableView*, size_t)> tableCellSizeForIndex;
    // Returns the cell for the index: a dequeued one refilled, or a new one.
    std::function<TableViewCellPtr(TableView*, size_t)> tableCellAtIndex;
};

class TableView : public ScrollView {
public:
    using CellCallback = std::function<void(TableView*, TableViewCell*)>;

    static std::shared_ptr<TableView> create(TableViewDataSource source, Size viewSize);
    TableView();
    const char* typeName() const override { return "TableView"; }

    // Cells are filled from the top (vertical) or from the left (horizontal).
    void setDirection(Direction d) override;
    void setDataSource(TableViewDataSource source) { source_ = std::move(source); }
    void setCellTouchedCallback(CellCallback cb) { touched_ = std::move(cb); }

    // Asks the source again for the count, the sizes and the shown cells; back to the top.
    void reloadData();
    // The same, staying where the view was scrolled to, held within the new content.
    void reloadDataKeepingOffset();
    // Refills one shown cell from the source.
    void updateCellAtIndex(size_t index);
    // The shown cell for an index, or null when it is out of view.
    TableViewCell* cellAtIndex(size_t index) const;
    // A cell that scrolled out, for the source to refill; null when none is free.
    TableViewCellPtr dequeueCell();
    size_t numberOfCells() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
    const std::vector<TableViewCellPtr>& usedCells() const { return used_; }

    void onEnter() override;

protected:
    void onInnerMoved() override;
    void onTap(Vec2 world) override;

private:
    void reload(bool keepOffset);
    void layoutVisibleCells();
    Rect slot(size_t index) const;
    void placeCell(size_t index);
    TableViewDataSource source_;
    CellCallback touched_;
    std::vector<float> offsets_;
    std::vector<TableViewCellPtr> used_;
    std::deque<TableViewCellPtr> free_;
    bool loaded_ = false;
    bool laying_ = false;
};
using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace engine::ui
