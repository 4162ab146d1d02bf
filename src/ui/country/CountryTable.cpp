/*
 * Turns a TableSpec and two callbacks into a vertical table, sets Piece lists side by side in one
 * node, and switches a button's look and input together. The table pulls its data: the engine asks
 * for the row count, then for cells by index, and the owner is checked before either callback
 * runs. The spec itself may be a temporary, as its fields are copied, but `kind` is copied as a
 * pointer, so the RowKind must outlive the table.
 */
#include "ui/country/CountryTable.h"

#include <algorithm>

#include "commonData/StringTable.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace nationKit {

engine::ui::TableView* buildTable(engine::Node* parent, const std::string& screen, std::weak_ptr<engine::Node> owner,
                                  const TableSpec& spec, std::function<size_t()> count,
                                  std::function<void(engine::ui::Widget& row, size_t index)> fill) {
    if (!parent) return nullptr;
    engine::ui::TableViewDataSource source;
    // An expired owner or an empty `count` reports 0 rows, so a table that outlasts its screen
    // asks it for nothing.
    source.numberOfCellsInTableView = [owner, count](engine::ui::TableView*) -> size_t {
        return owner.lock() && count ? count() : 0;
    };
    source.tableCellSizeForIndex = [row = spec.row](engine::ui::TableView*, size_t) { return row; };
    source.tableCellAtIndex = [owner, screen, kind = spec.kind, fill](engine::ui::TableView* table, size_t index) {
        engine::ui::TableViewCellPtr cell = table->dequeueCell();
        if (!cell) cell = engine::ui::TableViewCell::create();
        // A reused cell keeps nothing of the record it showed.
        cell->removeAllChildren();
        if (!owner.lock()) return cell;
        auto row = kit::cellRow(screen, *kind, *cell, index);
        if (!row) return cell;
        if (fill) fill(*row, index);
        return cell;
    };
    auto table = engine::ui::TableView::create(std::move(source), spec.view);
    table->setName(spec.name);
    table->setDirection(engine::ui::ScrollView::Direction::Vertical);
    table->setBounceEnabled(false);
    table->setPosition(spec.at);
    engine::ui::TableView* raw = table.get();
    // From here the parent keeps the table alive; the raw pointer returned is valid only as long
    // as the table exists.
    parent->addChild(table);
    raw->reloadData();
    return raw;
}

engine::NodePtr line(const std::string& name, const std::vector<Piece>& pieces) {
    auto content = engine::Node::create();
    content->setName(name);
    float x = 0, h = 0;
    for (const Piece& p : pieces) {
        engine::NodePtr n;
        if (!p.frame.empty()) {
            n = engine::ui::ImageView::create(p.frame, engine::ui::TextureResType::Plist);
        } else {
            auto t = engine::ui::Text::create(p.text, STRING.TYPE(), p.size);
            t->setTextColor({p.colour.r, p.colour.g, p.colour.b, 255});
            n = t;
        }
        if (!p.name.empty()) n->setName(p.name);
        n->setAnchorPoint({0, 0.5f});
        n->setScale(p.scale);
        n->setPosition(x, 0);
        // The step uses the scaled width: an icon 100 wide at scale 0.4 moves x from 0 to 40,
        // where the next piece's left edge goes.
        x += n->getContentSize().width * p.scale;
        h = std::max(h, n->getContentSize().height * p.scale);
        content->addChild(n);
    }
    content->setContentSize({x, h});
    return content;
}

void light(engine::Node* button, bool on) {
    auto* b = dynamic_cast<engine::ui::Widget*>(button);
    if (!b) return;
    b->setBright(on);
    b->setEnabled(on);
    b->setTouchEnabled(on);
}

}  // namespace nationKit
