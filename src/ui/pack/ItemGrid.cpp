/*
 * Fills a page view with item cells and finds them again by an index that starts at 1 and runs on
 * through the pages. build passes fillPages a function that draws one sheet and notes its cells in
 * cells_, and cell reads that table. The remaining functions handle page turns, page dots and the
 * quality colours of a detail view.
 */
#include "ui/pack/ItemGrid.h"

#include <algorithm>

#include "commonData/HeroRecords.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "ui/pack/BagItem.h"

namespace itemGrid {

std::vector<std::string> cellNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= kPerPage; ++k) names.push_back("cell_" + std::to_string(k));
    return names;
}

void Grid::build(engine::ui::PageView& view, const std::string& screen, const kit::RowKind& page, size_t pages,
                 std::function<const json&(size_t index)> record) {
    view_ = std::static_pointer_cast<engine::ui::PageView>(view.self());
    // Entries start out empty and are filled as sheets are drawn; the table holds cells weakly,
    // since the sheets own them.
    cells_->assign(pages * kPerPage, {});
    const engine::Size size = view.getContentSize();
    // Captures the table pointer, the size and the record source, but not the Grid itself.
    auto draw = [cells = cells_, size, record = std::move(record)](engine::ui::Widget& sheet, size_t p) {
        sheet.setContentSize(size);
        sheet.setTouchEnabled(false);
        // A cell takes its place's spot in the page; the place itself holds nothing to draw.
        size_t k = 0;
        for (const std::string& name : cellNames()) {
            ++k;
            auto cell = BagItem::create(1);
            if (engine::Node* spot = engine::ui::findWidget(&sheet, name)) {
                cell->setPosition(spot->getPosition());
                spot->removeFromParent();
            }
            // The cell takes over the name once the place is removed, so a search by name finds
            // the cell.
            cell->setName(name);
            // Pages count from 1 here: the third cell of page 2 gets index kPerPage + 3.
            const size_t index = (p - 1) * kPerPage + k;
            const json& item = record(index);
            if (item.is_object()) cell->setData(item);
            sheet.addChild(cell);
            (*cells)[index - 1] = cell;
        }
    };
    // A bare cell name is the first page's, as a search of the whole grid finds it.
    kit::fillPages(view, screen, page, pages, std::move(draw),
                   [](const std::string& name) -> size_t { return kit::numberAfter(name, "cell_") != 0 ? 1 : 0; });
}

BagItem* Grid::cell(size_t index) const {
    auto view = view_.lock();
    if (!view || index < 1 || index > cells_->size()) return nullptr;
    view->getPage((index - 1) / kPerPage);
    // The entry is empty until draw has run for its page, and the result is then null. The raw
    // pointer returned does not keep the cell alive.
    return (*cells_)[index - 1].lock().get();
}

void followPages(engine::ui::PageView& view, std::function<void(int page)> turned) {
    view.addEventListener([turned = std::move(turned)](engine::ui::PageView* sender, engine::ui::PageView::EventType) {
        // The view counts from 0 and the listener from 1, so index 2 is reported as page 3.
        turned(static_cast<int>(sender->getCurPageIndex()) + 1);
    });
}

void addDots(engine::Node& root, size_t pages, const std::function<engine::Vec2(size_t i)>& at) {
    kit::addPageDots(root, pages, at, 2, kMaxDots);
}

void showDots(engine::Node& root, size_t pages, int page) {
    // Uses the same upper limit as addDots, and a negative page becomes 0 before the unsigned
    // cast.
    kit::lightPageDot(root, std::min(pages, kMaxDots), static_cast<size_t>(std::max(page, 0)));
}

// Either node may be null or of another class; the cast then gives null and that part is skipped.
// The frame comes back without its old big icon, ready for a new one.
engine::ui::ImageView* showQuality(engine::Node* name, engine::Node* bigFrame, const json& quality) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(name)) {
        const engine::Color3B c = heroRecords::itemColor(quality);
        t->setTextColor({c.r, c.g, c.b, 255});
    }
    auto* frame = dynamic_cast<engine::ui::ImageView*>(bigFrame);
    if (!frame) return nullptr;
    frame->loadTexture(heroRecords::bigBoxFrame(jsonToInt(quality)), engine::ui::TextureResType::Plist);
    heroRecords::setGlow(*frame, quality, true);
    frame->removeChildByName("big_icon");
    return frame;
}

}  // namespace itemGrid
