// The paged grid of item cells that the bag and the strengthening screen share: a page's cells
// are made when the page is needed, and the row of page dots follows the page shown.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/ListKit.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

class BagItem;
namespace engine::ui {
class ImageView;
class PageView;
}

namespace itemGrid {

inline constexpr int kPerPage = 16;
inline constexpr size_t kMaxDots = 12;

// The names of a page's cells, "cell_1".."cell_16" (four rows of four): the widgets a page
// layout places.
std::vector<std::string> cellNames();
// Pages "page_1".. from the page layout of `page`, each cell drawn where the layout places its
// cell, from `record(i)` (null past the list) as the page is made. A page that was only looked at
// may be let go and drawn again from the records; one whose cell was asked for stays.
class Grid {
public:
    void build(engine::ui::PageView& view, const std::string& screen, const kit::RowKind& page, size_t pages,
               std::function<const json&(size_t index)> record);
    // The cell of list index i (from 1), its page made and kept; null past the pages.
    BagItem* cell(size_t index) const;

private:
    std::weak_ptr<engine::ui::PageView> view_;
    // Filled as pages are made; a page let go leaves its cells expired.
    std::shared_ptr<std::vector<std::weak_ptr<BagItem>>> cells_ = std::make_shared<std::vector<std::weak_ptr<BagItem>>>();
};
// Calls back with the page shown (from 1) on every turn.
void followPages(engine::ui::PageView& view, std::function<void(int page)> turned);
// Dots "dot_1".. on `root`; only the first twelve are shown.
void addDots(engine::Node& root, size_t pages, const std::function<engine::Vec2(size_t i)>& at);
// The dot of the page shown (from 1) lit, the others dark.
void showDots(engine::Node& root, size_t pages, int page);

// The details beside the grid, by the item's quality: the name in its colour, the big frame of
// it with its glow and without the last icon. The frame, to take the new icon; null without one.
engine::ui::ImageView* showQuality(engine::Node* name, engine::Node* bigFrame, const json& quality);

}  // namespace itemGrid
