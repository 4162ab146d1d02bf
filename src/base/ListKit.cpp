/*
 * Turns row layouts and JSON lists into the rows, pages and page dots of a screen. A row is either
 * loaded from its layout for one use, or its layout is prepared once as a template and built many
 * times; checkRow logs the widgets a built row lacks. Long page views stay cheap because pages and
 * dots are made when needed and found by the number in their name, so the numbering from 1 and the
 * prefixes must match what numberAfter reads.
 */
#include "base/ListKit.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

namespace kit {

engine::ui::WidgetPtr loadRow(const std::string& screen, const RowKind& kind, size_t place) {
    engine::ui::WidgetPtr row = engine::ui::LayoutLoader::load(kind.layout);
    if (!row) {
        engine::log("screen " + screen + ": no row layout " + kind.layout);
        return nullptr;
    }
    row->setName(kind.prefix + std::to_string(place));
    return row;
}

engine::ui::WidgetPtr loadCheckedRow(const std::string& screen, const RowKind& kind, size_t place) {
    engine::ui::WidgetPtr row = loadRow(screen, kind, place);
    // Only the row at place 1 is checked, so a missing widget is logged for the first row and not
    // again for each one below it.
    if (row && place == 1) checkRow(screen, kind, *row);
    return row;
}

engine::ui::WidgetPtr cellRow(const std::string& screen, const RowKind& kind, engine::Node& cell, size_t index) {
    // Cells count from 0 and row names from 1: index 0 gives the name ending in 1.
    engine::ui::WidgetPtr row = loadCheckedRow(screen, kind, index + 1);
    if (!row) return nullptr;
    row->setAnchorPoint({0, 0});
    row->setPosition({0, 0});
    cell.addChild(row);
    return row;
}

std::vector<engine::NodePtr> spreadRow(const std::string& screen, const RowKind& kind, engine::Node& parent,
                                       const std::string& prefix) {
    engine::ui::WidgetPtr row = loadCheckedRow(screen, kind, 1);
    if (!row) return {};
    // Only the row's children move to the parent; the row itself is dropped when this returns.
    return moveParts(*row, parent, {0, 0},
                     [&prefix](const engine::Node&, size_t n) { return prefix + std::to_string(n); });
}

std::vector<engine::NodePtr> moveParts(engine::Node& row, engine::Node& parent, engine::Vec2 by,
                                       const std::function<std::string(const engine::Node& part, size_t n)>& name) {
    std::vector<engine::NodePtr> parts;
    // A copy, because removeChild changes the row's own list during the loop. Its shared pointers
    // also keep each part alive between leaving the row and joining the parent.
    const std::vector<engine::NodePtr> children = row.getChildren();
    for (const engine::NodePtr& part : children) {
        row.removeChild(part.get());
        part->setName(name(*part, parts.size() + 1));
        // Only the offset is added; the row's own position and scale are not carried over to the
        // part.
        part->setPosition(part->getPosition() + by);
        parent.addChild(part);
        parts.push_back(part);
    }
    return parts;
}

engine::ui::LayoutTemplatePtr prepareRow(const std::string& screen, const RowKind& kind) {
    engine::ui::LayoutTemplatePtr layout = engine::ui::LayoutLoader::prepare(kind.layout);
    if (!layout) engine::log("screen " + screen + ": no row layout " + kind.layout);
    return layout;
}

engine::ui::WidgetPtr makeRow(const engine::ui::LayoutTemplate& layout, const RowKind& kind, size_t place) {
    engine::ui::WidgetPtr row = layout.build();
    if (row) row->setName(kind.prefix + std::to_string(place));
    return row;
}

engine::Size rowSize(const engine::Node& row) {
    const engine::Size s = row.getContentSize();
    return {s.width * row.getScaleX(), s.height * row.getScaleY()};
}

// Kinds are told apart by address, not by content, so pass the same long-lived RowKind object each
// time. The returned pointer goes into the vector and may dangle once another kind is added. fresh
// is true only on the call that prepared the layout; a failed one stores nothing and is tried
// again next time.
PreparedKind* preparedKind(std::vector<PreparedKind>& kinds, const std::string& screen, const RowKind& kind, bool& fresh) {
    fresh = false;
    for (PreparedKind& k : kinds)
        if (k.kind == &kind) return &k;
    engine::ui::LayoutTemplatePtr layout = prepareRow(screen, kind);
    if (!layout) return nullptr;
    fresh = true;
    kinds.push_back({&kind, std::move(layout), {}});
    return &kinds.back();
}

bool fillPages(engine::ui::PageView& view, const std::string& screen, const RowKind& kind, size_t count,
               std::function<void(engine::ui::Widget& page, size_t number)> draw,
               std::function<size_t(const std::string& name)> holder) {
    // No pages counts as success, and the view's page finder is left as it was.
    if (count == 0) return true;
    engine::ui::LayoutTemplatePtr layout = prepareRow(screen, kind);
    if (!layout) return false;
    auto checked = std::make_shared<bool>(false);
    // One copy of draw serves all the page makers, which may run long after this function has
    // returned. They hold kind by reference, so it must outlive the view.
    auto shared = std::make_shared<const std::function<void(engine::ui::Widget&, size_t)>>(std::move(draw));
    // Found by rule, not by a table of every page's names: a long roster's pages cost no lookups.
    const size_t first = view.pageCount();
    // Pages already in the view shift the result: with first 3 and count 5, the page numbered 2 is
    // at index 4. The holder is asked only when the name is not prefix plus number, and a number
    // above count finds nothing.
    view.setPageFinder([&kind, first, count, holder = std::move(holder)](const std::string& name) -> std::optional<size_t> {
        size_t page = numberAfter(name, kind.prefix);
        if (page == 0 && holder) page = holder(name);
        if (page == 0 || page > count) return std::nullopt;
        return first + page - 1;
    });
    for (size_t p = 1; p <= count; ++p)
        view.addLazyPage([layout, &kind, p, screen, checked, shared]() -> engine::ui::WidgetPtr {
            engine::ui::WidgetPtr page = makeRow(*layout, kind, p);
            if (!page) return nullptr;
            // The flag is shared by all the makers, so the check runs on whichever page is built
            // first, not necessarily page 1.
            if (!std::exchange(*checked, true)) checkRow(screen, kind, *page);
            (*shared)(*page, p);
            return page;
        });
    return true;
}

namespace {
constexpr const char* kDarkDot = "common_circle0.png";
constexpr const char* kLitDot = "common_circle1.png";
// Points around a dot's place that count as the dot when asking whether it can be seen.
constexpr float kDotReach = 64;

// The dots of a long page view: one a page, each made when it comes into view or is asked for
// by name, so that a roster of a thousand pages opens and closes with the few dots the screen
// shows. The made ones lie in order and follow the row's opacity (a fade of the screen).
class PageDots : public engine::Node {
public:
    PageDots(std::vector<engine::Vec2> places, int z, size_t shown)
        : places_(std::move(places)), made_(places_.size(), nullptr), z_(z), shown_(shown) {}
    const char* typeName() const override { return "PageDots"; }
    std::string describe() const override { return "dots=" + std::to_string(places_.size()); }

    // Looking up dot_3 makes that dot if it is not there yet; a name without a number from 1 to
    // the number of places gives null.
    engine::Node* childOnDemand(const std::string& name) override {
        const size_t n = numberAfter(name, "dot_");
        return n >= 1 && n <= places_.size() ? make(n) : nullptr;
    }

    // Dots not made yet get this opacity in make.
    void setOpacity(uint8_t o) override {
        Node::setOpacity(o);
        for (const engine::NodePtr& dot : made_)
            if (dot) dot->setOpacity(o);
    }

    // Dot `page` lit and the others of the first `count` dark, those made later too.
    void light(size_t count, size_t page) {
        // count is cut to the places there are. A page of 0 or above count leaves all the dots
        // dark.
        count_ = std::min(count, places_.size());
        lit_ = page;
        for (size_t n = 1; n <= count_; ++n)
            if (engine::Node* dot = made(n)) setFrame(dot, n == lit_ ? kLitDot : kDarkDot);
    }

protected:
    void beforeChildren(engine::Renderer& r, const engine::Affine& world) override {
        // The dots stand still on the row: what can be seen changes only when the row moves.
        if (looked_ && world == lookedFrom_) return;
        looked_ = true;
        lookedFrom_ = world;
        // Drawing makes only the first shown_ dots; those beyond are made by name alone.
        const size_t shown = std::min(shown_, places_.size());
        for (size_t n = 1; n <= shown; ++n) {
            if (made(n)) continue;
            const engine::Vec2 at = places_[n - 1];
            const engine::Rect box(at.x - kDotReach, at.y - kDotReach, 2 * kDotReach, 2 * kDotReach);
            // The box is 128 points square with the dot's place at its centre, so a dot is made
            // slightly before its place comes into view.
            if (!r.outOfView(world.hull(box))) make(n);
        }
    }

private:
    // A dot a screen took away is made again.
    engine::Node* made(size_t n) const {
        // The pointer in made_ keeps a removed dot alive, so the parent tells whether it is still
        // on the row.
        const engine::NodePtr& dot = made_[n - 1];
        return dot && dot->getParent() == this ? dot.get() : nullptr;
    }

    engine::Node* make(size_t n) {
        if (engine::Node* dot = made(n)) return dot;
        // The lit state comes from the last light call, so a dot made late shows the right
        // picture.
        auto dot = engine::ui::ImageView::create(n <= count_ && n == lit_ ? kLitDot : kDarkDot,
                                                 engine::ui::TextureResType::Plist);
        dot->setName("dot_" + std::to_string(n));
        dot->setPosition(places_[n - 1]);
        dot->setLocalZOrder(z_);
        if (n > shown_) dot->setVisible(false);
        if (getOpacity() != 255) dot->setOpacity(getOpacity());
        engine::Node* after = nullptr;
        // Finds the next higher dot already made, to keep the children in number order: with 1 and
        // 5 made, dot 3 goes in before 5. It is null when no higher one exists.
        for (size_t k = n + 1; k <= made_.size() && !after; ++k) after = made(k);
        addChildBefore(dot, after);
        made_[n - 1] = dot;
        return dot.get();
    }

    std::vector<engine::Vec2> places_;
    std::vector<engine::NodePtr> made_;  // by number
    int z_;
    size_t shown_;
    size_t count_ = 0, lit_ = 0;
    bool looked_ = false;
    engine::Affine lookedFrom_;
};
}  // namespace

void addPageDots(engine::Node& holder, size_t pages, const std::function<engine::Vec2(size_t n)>& at, int z, size_t shown) {
    if (pages == 0) return;
    std::vector<engine::Vec2> places;
    places.reserve(pages);
    // The places are worked out here once, so at is not kept after the call.
    for (size_t n = 1; n <= pages; ++n) places.push_back(at(n));
    holder.addChild(std::make_shared<PageDots>(std::move(places), z, shown), z);
}

void lightPageDot(engine::Node& holder, size_t count, size_t page) {
    // Only addPageDots makes dots, on a row of its own (none for no page).
    for (const engine::NodePtr& child : holder.getChildren())
        if (auto* dots = dynamic_cast<PageDots*>(child.get())) {
            dots->light(count, page);
            return;
        }
}

engine::Node* addPageMarker(engine::Node& holder, engine::Vec2 at, int z) {
    auto marker = engine::ui::ImageView::create(kLitDot, engine::ui::TextureResType::Plist);
    marker->setName("dot_marker");
    marker->setPosition(at);
    holder.addChild(marker, z);
    // The holder owns the marker; the plain pointer is good only while it stays there.
    return marker.get();
}

// With the prefix cell_, the name cell_12 gives 12, while cell_, cell_1a and cell_0 give 0, which
// stands for no match.
size_t numberAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        // Testing n before the multiplication keeps it at 1000000009 or less, so a long run of
        // digits can't overflow.
        if (c < '0' || c > '9' || n > 100000000) return 0;
        n = n * 10 + size_t(c - '0');
    }
    // "cell_01" is no row's name.
    return name[prefix.size()] == '0' ? 0 : n;
}

void checkRow(const std::string& screen, const RowKind& kind, engine::Node& row) {
    for (const std::string& name : engine::ui::missingWidgets(&row, kind.widgets))
        engine::log("screen " + screen + ": row layout " + kind.layout + " has no widget " + name);
}

std::vector<ListEntry> listRows(const json& list, const Keep& keep, const Before& before) {
    std::vector<ListEntry> rows;
    const auto take = [&](size_t place, const json& record) {
        // The entry points into list, so the list must outlive the rows and stay unchanged.
        if (record.is_object() && (!keep || keep(record))) rows.push_back({place, &record});
    };
    if (list.is_array()) {
        // Skipped records still use up their place: if the second of three is dropped, the places
        // are 1 and 3.
        for (size_t i = 0; i < list.size(); ++i) take(i + 1, list[i]);
    } else if (list.is_object()) {
        // An object is read by the keys 1, 2, 3 and so on up to the first gap: with 1, 2 and 4,
        // only the first two are taken.
        for (size_t i = 1;; ++i) {
            auto it = list.find(std::to_string(i));
            if (it == list.end()) break;
            take(i, *it);
        }
    }
    // Ties keep their list order, and each entry keeps its original place after sorting.
    if (before)
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const ListEntry& a, const ListEntry& b) { return before(*a.record, *b.record); });
    return rows;
}

}  // namespace kit
