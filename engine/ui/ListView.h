// A scroll view that stacks its items in one column (vertical) or one row (horizontal) with a
// margin between them. Items that change size are laid out again on the next frame.
//
// An item may be pushed unmade, with what makes it: the list makes it when it comes within reach
// of the view, or when it is asked for by its place (getItem) or its name (findWidget), so a long
// list costs what its view shows. Items the list made for the view alone are let go again when
// they are far out of it, and made afresh when the player scrolls back.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    // Where an item sits across the list: left/right/centre for vertical lists,
    // top/bottom/centre for horizontal ones.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    // Makes an unmade item; null when it cannot be made (it stays empty).
    using Maker = std::function<NodePtr()>;

    static std::shared_ptr<ListView> create();
    ListView();
    const char* typeName() const override { return "ListView"; }

    // Only vertical and horizontal; anything else is taken as vertical.
    void setDirection(Direction d) override;

    void pushBackCustomItem(const NodePtr& item);
    void insertCustomItem(const NodePtr& item, size_t index);
    // An item made when it is needed. `name` is the name the made item carries (it is found by
    // it before it is made); `size` holds its place until then. `made`, when given, is the item
    // made already (the list may still let it go and make it again).
    void pushBackLazyItem(const std::string& name, Size size, Maker make, const NodePtr& made = nullptr);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    // The items, made or not.
    size_t itemCount() const { return slots_.size(); }
    // The item at that place, made now if it was not; it is kept from then on, as the caller
    // may change it. Null past the end.
    NodePtr getItem(size_t index) const;
    // Every item, each made now and kept (a long list loses its saving: prefer getItem).
    // Reading the items or the container lays out pending changes first, so what is read is
    // where the items will be drawn.
    const std::vector<NodePtr>& getItems() const;
    // The item at that place if it is made, without making it.
    Node* madeItem(size_t index) const { return index < slots_.size() ? slots_[index].node.get() : nullptr; }
    // An item the list makes is made afresh where it is made now (a screen whose row shows state
    // that changed); an unmade one shows it when it is made.
    void remakeItem(size_t index);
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
    // before the items are read), and makes the unmade ones within reach of the view.
    void doLayout();
    void requestDoLayout() { dirty_ = true; }

    // Places the item so that its point `itemAnchor` (0..1 of its size) lies at
    // `positionRatioInView` (0..1 of the view): by default the item's top at the view's top
    // (vertical) or its left at the view's left (horizontal). Clamped to the list's ends.
    void jumpToItem(size_t index, Vec2 positionRatioInView = {-1, -1}, Vec2 itemAnchor = {-1, -1});
    void scrollToItem(size_t index, float time, Vec2 positionRatioInView = {-1, -1}, Vec2 itemAnchor = {-1, -1});
    // Scrolls the least that brings the item whole into the view (its start edge first where it
    // is longer than the view), and makes it.
    void revealItem(size_t index);

    void update(float dt) override;
    std::string describe() const override;
    Node* childOnDemand(const std::string& name) override;
    void revealChild(Node* item) override;

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;
    void onInnerMoved() override { viewMoved_ = true; }

private:
    struct Slot {
        NodePtr node;   // null while unmade
        Maker make;     // empty for an item pushed made: it stays for good
        std::string name;
        Size size;      // laid out with; an unmade item's last known size
        bool kept = false;  // asked for from outside: never let go
    };
    void layoutIfDirty() const {
        if (dirty_) const_cast<ListView*>(this)->doLayout();
    }
    Vec2 itemTarget(size_t index, Vec2 ratio, Vec2 anchor);
    // Where the item's box lies in the container.
    Rect slotBox(size_t index) const;
    void place(size_t index);
    // Where the view starts, as a distance from the container's start edge along the list, and
    // its length.
    struct Span {
        float from, length;
    };
    Span viewSpan() const;
    Node* make(size_t index, bool keep);
    void letGo(size_t index);
    // Makes the items within reach of the view and lets go the ones far from it.
    void fillView();
    void slotsChanged();
    // The first made item after that place, to keep the container's children in order.
    Node* madeAfter(size_t index) const;
    std::vector<Slot> slots_;
    std::vector<float> starts_;  // each item's distance from the start edge, along the list
    mutable std::vector<NodePtr> all_;
    mutable std::unordered_map<std::string, size_t> unmadeByName_;
    mutable bool namesStale_ = true;
    size_t lazy_ = 0;      // items with a maker
    size_t lastMade_ = 0;  // no item after this place is made
    bool viewMoved_ = true;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Left;
    bool dirty_ = true;
    bool filling_ = false;
};
using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace engine::ui
