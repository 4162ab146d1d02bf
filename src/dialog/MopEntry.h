// The result row of the sweep and quick-training dialogs: a plate with its title along the top,
// then two gain lines, each a caption, the experience icon and the amount.
#pragma once

#include <string>
#include <vector>

#include "base/ListKit.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace mopEntry {

inline const kit::RowKind kRow = {"stage/mop_entry.json",
                                  {"mop_header", "mop_title", "mop_player", "mop_player_icon", "mop_player_amount",
                                   "mop_hero", "mop_hero_icon", "mop_hero_amount", "mop_item"},
                                  "mop_entry_"};

// The next result row of `list` (named by its place, the first one checked), not added yet;
// null when its layout does not load.
engine::ui::WidgetPtr nextRow(const std::string& screen, engine::ui::ListView& list);

struct Lines {
    std::string title;
    std::string caption1, amount1;
    std::string caption2, amount2;
};
// Sizes the row (its parts keep their distance from its top) and draws the lines; each icon and
// amount follow the end of their caption.
void fill(engine::ui::Widget& row, float width, float height, const Lines& lines);

// The widgets of the four choices of the shared sweep layout "stage/quicktrain_1.json": each
// choice's mark, count, price and price icon.
std::vector<std::string> choiceWidgets();

// The sweep price confirmation's one line: the question, a diamond and the price with "to sweep",
// at `size`; the price part is named "mop_cost".
engine::NodePtr priceLine(double cost, float size);

}  // namespace mopEntry
