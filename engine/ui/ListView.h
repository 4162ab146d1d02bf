// A scroll view that stacks its items in one column (vertical) or one row (horizontal) with a
// margin between them. Items that change size are laid out again on the next frame.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    // Where an item sits across the list: left/right/centre for vertical lists,
    // top/bottom/centre for horizontal ones.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static std::shared_ptr<ListView> create();
    ListView();
    const char* typeName() const override { return "ListView"; }

    // Only vertical and horizontal; anything else is taken as vertical.
    void setDirection(Direction d) override;

    void pushBackCustomItem(const NodePtr& item);
    void insertCustomItem(const NodePtr& item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    // Reading the items or the container lays out pending changes first, so what is read is
    // where the items will be drawn.
    NodePtr getItem(size_t index) const;
    const std::vector<NodePtr>& getItems() const {
        layoutIfDirty();
        return items_;
    }
    // -1 when the node is not an item of this list.
    long getIndex(const Node* item) const;
    Size getInnerContainerSize() const {
        layoutIfDirty();
        return ScrollView::getInnerContainerSize();
    }
    Vec2 getInnerContainerPosition() const {
        layoutIfDirty();
        return ScrollView::getInnerContainerPosition();
    }

    void setItemsMargin(float m);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }

    // Lays the items out now (otherwise done once a frame after items or their sizes change, and
    // before the items are read).
    void doLayout();
    void requestDoLayout() { dirty_ = true; }

    // Places the item so that its point `itemAnchor` (0..1 of its size) lies at
    // `positionRatioInView` (0..1 of the view): by default the item's top at the view's top
    // (vertical) or its left at the view's left (horizontal). Clamped to the list's ends.
    void jumpToItem(size_t index, Vec2 positionRatioInView = {-1, -1}, Vec2 itemAnchor = {-1, -1});
    void scrollToItem(size_t index, float time, Vec2 positionRatioInView = {-1, -1}, Vec2 itemAnchor = {-1, -1});

    void update(float dt) override;

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;

private:
    void layoutIfDirty() const {
        if (dirty_) const_cast<ListView*>(this)->doLayout();
    }
    Vec2 itemTarget(size_t index, Vec2 ratio, Vec2 anchor);
    std::vector<NodePtr> items_;
    std::vector<Size> sizes_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Left;
    bool dirty_ = true;
};
using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace engine::ui
