#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine::ui {

std::shared_ptr<TableViewCell> TableViewCell::create() { return std::make_shared<TableViewCell>(); }

std::shared_ptr<TableView> TableView::create(TableViewDataSource source, Size viewSize) {
    auto t = std::make_shared<TableView>();
    t->setContentSize(viewSize);
    t->setDataSource(std::move(source));
    t->reloadData();
    return t;
}

TableView::TableView() { setDirection(Direction::Vertical); }

void TableView::setDirection(Direction d) {
    if (d != Direction::Horizontal) d = Direction::Vertical;
    ScrollView::setDirection(d);
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!loaded_) reloadData();
}

void TableView::reloadData() { reload(false); }

void TableView::reloadDataKeepingOffset() { reload(true); }

void TableView::reload(bool keepOffset) {
    loaded_ = true;
    const bool vertical = getDirection() == Direction::Vertical;
    const Size view = getContentSize();
    // Scrolled distance from the start: the top for a vertical table, the left otherwise.
    const Vec2 was = getInnerContainerPosition();
    const float from = vertical ? was.y - (view.height - getInnerContainerSize().height) : -was.x;
    for (auto& c : used_) {
        c->removeFromParent();
        c->setIdx(-1);
        free_.push_back(c);
    }
    used_.clear();
    size_t n = source_.numberOfCellsInTableView ? source_.numberOfCellsInTableView(this) : 0;
    offsets_.assign(1, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        Size s = source_.tableCellSizeForIndex ? source_.tableCellSizeForIndex(this, i) : Size();
        offsets_.push_back(offsets_.back() + std::max(0.0f, vertical ? s.height : s.width));
    }
    laying_ = true;
    setInnerContainerSize(vertical ? Size(view.width, offsets_.back()) : Size(offsets_.back(), view.height));
    if (keepOffset) {
        const Size in = getInnerContainerSize();
        const float end = std::max(0.0f, vertical ? in.height - view.height : in.width - view.width);
        const float at = std::clamp(from, 0.0f, end);
        setInnerContainerPosition(vertical ? Vec2(0, view.height - in.height + at) : Vec2(-at, 0));
    } else if (vertical) {
        jumpToTop();
    } else {
        jumpToLeft();
    }
    laying_ = false;
    layoutVisibleCells();
}

Rect TableView::slot(size_t index) const {
    Size in = getInnerContainerSize();
    float a = offsets_[index], b = offsets_[index + 1];
    if (getDirection() == Direction::Vertical) return Rect(0, in.height - b, in.width, b - a);
    return Rect(a, 0, b - a, in.height);
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    for (auto& c : used_)
        if (c->getIdx() == long(index)) return c.get();
    return nullptr;
}

TableViewCellPtr TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    TableViewCellPtr c = free_.front();
    free_.pop_front();
    return c;
}

void TableView::placeCell(size_t index) {
    if (!source_.tableCellAtIndex) return;
    TableViewCellPtr c = source_.tableCellAtIndex(this, index);
    if (!c) return;
    // A source that hands back a cell still in use elsewhere moves it here.
    std::erase(used_, c);
    std::erase(free_, c);
    if (c->getParent()) c->removeFromParent();
    Rect s = slot(index);
    c->setIdx(long(index));
    c->setPosition(s.origin);
    c->setContentSize(s.size);
    getInnerContainer()->addChild(c);
    used_.push_back(c);
}

void TableView::layoutVisibleCells() {
    if (laying_) return;
    laying_ = true;
    size_t n = numberOfCells();
    Vec2 p = getInnerContainerPosition();
    Size view = getContentSize();
    bool vertical = getDirection() == Direction::Vertical;
    // The shown window in the container's space.
    float lo = vertical ? -p.y : -p.x, hi = lo + (vertical ? view.height : view.width);
    auto shown = [&](size_t i) {
        Rect s = slot(i);
        float a = vertical ? s.minY() : s.minX(), b = vertical ? s.maxY() : s.maxX();
        return b > lo && a < hi;
    };
    std::vector<TableViewCellPtr> keep;
    for (auto& c : std::vector<TableViewCellPtr>(used_)) {
        if (c->getIdx() >= 0 && size_t(c->getIdx()) < n && shown(size_t(c->getIdx()))) {
            keep.push_back(c);
        } else {
            c->removeFromParent();
            c->setIdx(-1);
            free_.push_back(c);
        }
    }
    used_ = std::move(keep);
    for (size_t i = 0; i < n; ++i)
        if (shown(i) && !cellAtIndex(i)) placeCell(i);
    laying_ = false;
}

void TableView::updateCellAtIndex(size_t index) {
    if (index >= numberOfCells()) return;
    if (TableViewCell* c = cellAtIndex(index)) {
        for (auto& u : used_)
            if (u.get() == c) {
                TableViewCellPtr hold = u;
                std::erase(used_, hold);
                hold->removeFromParent();
                hold->setIdx(-1);
                free_.push_back(hold);
                break;
            }
    }
    placeCell(index);
}

void TableView::onInnerMoved() { layoutVisibleCells(); }

void TableView::onTap(Vec2 world) {
    if (!touched_) return;
    for (auto& c : std::vector<TableViewCellPtr>(used_))
        if (c->hitTest(world)) {
            CellCallback cb = touched_;
            cb(this, c.get());
            return;
        }
}

}  // namespace engine::ui
