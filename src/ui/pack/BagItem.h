// BagItem: the square cell that draws one item record (frame, icon, badges). The bag and the
// strengthening grid build their pages from it.
#pragma once

#include <memory>

#include "engine/scene/Sprite.h"
#include "tool/JsonRead.h"

class BagItem : public engine::Sprite {
public:
    static constexpr const char* kPlainFrame = "props_box_1.png";
    static constexpr const char* kMark = "props_box_selected.png";

    // An empty cell on the plain frame; the quality is taken for the callers' sake only.
    static std::shared_ptr<BagItem> create(long long quality = 1);
    const char* typeName() const override { return "BagItem"; }

    // Keeps the record and draws it when there is one.
    void setData(const json& record);
    const json& getData() const { return data_; }
    // Forgets the record; what is drawn stays.
    void clear();
    // Shows the level on the badge, making the badge when the cell has none.
    void update_lv(const std::string& level);
    // Each true adds one mark: callers unmark the old cell first.
    void setSelected(bool on);
    // Removes everything drawn on the frame (the frame keeps its picture).
    void wipe();

    bool isClick = false;
    engine::NodePtr icon;

private:
    void init();
    engine::Rect iconBox() const;  // the icon's box in the cell
    engine::NodePtr levelBadge_;
    json data_;
};

namespace bagItem {
// Places an item's icon on a frame by the type rule (goods centred, the rest 5 right of and
// 10 above the frame's lower left corner) at its type's scale.
void placeIcon(engine::Node& frame, engine::Node& icon, const json& record);
}  // namespace bagItem
