// The screen kit's list step: a list is a row layout per kind of row (under res/layout/<area>/),
// filled from one record per row, with its cell clicks bound by name; which records it shows,
// and in what order, is a plain function over the reply.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "tool/JsonRead.h"

namespace kit {

// One kind of row: its layout, the widgets its fill reads, and the name each built row takes
// (`prefix` and the row's place, from 1).
struct RowKind {
    const char* layout;
    std::vector<std::string> widgets;
    std::string prefix;
};

// A fresh row of that kind, named prefix + place; null when the layout does not load (logged
// under the screen's name).
engine::ui::WidgetPtr loadRow(const std::string& screen, const RowKind& kind, size_t place);
// Logs one line for each widget of `kind` that `row` lacks, as bind does for a screen.
void checkRow(const std::string& screen, const RowKind& kind, engine::Node& row);

// A fresh row of `kind` for place `place` of rows made one at a time (a list grown row by row):
// as loadRow, and the row of place 1 is checked against the kind's widgets, as buildRows checks
// its first row.
engine::ui::WidgetPtr loadCheckedRow(const std::string& screen, const RowKind& kind, size_t place);
// Cell `index` (from 0) of a table view takes a fresh row of `kind`, named by its place and laid
// at the cell's corner. A table view makes its cells one at a time and in any order, so only the
// cell of the first place checks its row. Null when the layout does not load.
engine::ui::WidgetPtr cellRow(const std::string& screen, const RowKind& kind, engine::Node& cell, size_t index);

// The parts of a row of `kind` (the children of its root, a plain Widget at the parent's corner)
// moved onto `parent` itself, where and at the z-orders the layout puts them, with no holder
// between: for parts a panel holds as its own children (a task slot's stars). The row is checked
// against the kind's widgets first; part n is named `prefix` + n. None when the layout does not
// load.
std::vector<engine::NodePtr> spreadRow(const std::string& screen, const RowKind& kind, engine::Node& parent,
                                       const std::string& prefix);
// The children of `row` moved onto `parent`, each `by` further than the layout put it and named
// `name(part, n)` (n from 1, in drawing order).
std::vector<engine::NodePtr> moveParts(engine::Node& row, engine::Node& parent, engine::Vec2 by,
                                       const std::function<std::string(const engine::Node& part, size_t n)>& name);
// The first child of `row` that is a T: a part a row layout leaves unnamed, as the screen always
// has (a name would be a new node for scripts to see).
template <class T>
T* partOf(engine::Node& row) {
    for (const engine::NodePtr& c : row.getChildren())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// A row kind's layout, resolved and parsed once for a whole list (a patch that lands later is
// read by the next list); null, logged under the screen's name, when it does not load.
engine::ui::LayoutTemplatePtr prepareRow(const std::string& screen, const RowKind& kind);
// A fresh row from a prepared layout, named prefix + place.
engine::ui::WidgetPtr makeRow(const engine::ui::LayoutTemplate& layout, const RowKind& kind, size_t place);
// The size a list lays a row out with.
engine::Size rowSize(const engine::Node& row);

// The row kinds one list has met, each layout prepared once for the list; `size` is what the
// kind's first row came out as, for its rows not made yet.
struct PreparedKind {
    const RowKind* kind;
    engine::ui::LayoutTemplatePtr layout;
    engine::Size size;
};
// The kind among `kinds`, prepared and added the first time (`fresh` tells which); null when its
// layout does not load.
PreparedKind* preparedKind(std::vector<PreparedKind>& kinds, const std::string& screen, const RowKind& kind, bool& fresh);

// A record of a server list with its place in that list (from 1), which a click reports back.
struct ListEntry {
    size_t place;
    const json* record;
};
using Keep = std::function<bool(const json& record)>;
using Before = std::function<bool(const json& a, const json& b)>;
// The rows of a server list: an array's elements, or an object's entries "1", "2", … up to the
// first gap; only objects, and of those the ones `keep` accepts, stably ordered by `before`.
// The pointers point into `list`.
std::vector<ListEntry> listRows(const json& list, const Keep& keep = {}, const Before& before = {});

// One row of `kind` per entry, named by its place, the first checked against the kind's widgets,
// each drawn by `fill`; for rows the caller places itself (a page view's pages, the parts of a
// panel). It stops at a layout that does not load.
template <class Entry>
std::vector<engine::ui::WidgetPtr> buildRows(const std::string& screen, const RowKind& kind,
                                             const std::vector<Entry>& entries,
                                             const std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)>& fill) {
    std::vector<engine::ui::WidgetPtr> rows;
    if (entries.empty()) return rows;
    engine::ui::LayoutTemplatePtr layout = prepareRow(screen, kind);
    if (!layout) return rows;
    for (const Entry& e : entries) {
        auto row = makeRow(*layout, kind, rows.size() + 1);
        if (!row) break;
        if (rows.empty()) checkRow(screen, kind, *row);
        rows.push_back(row);
        fill(*row, e, rows.size());
    }
    return rows;
}

// Fills `list` with one row per entry, in order, of the kind `kindOf` gives for it (the kinds of
// one list share their prefix: rows are named by their place in the list); `fill` draws the
// entry on its row. A widget a layout lacks is logged once for the list, not once per row. The
// rows built.
//
// The list makes a row only when it is needed (near the view, or asked for by place or name),
// and may let it go and make it again: the entries are kept with the list, and `fill`, `kindOf`
// and whatever they read must stay valid while the list lives (capture by value, or the screen).
// A row is all that `fill` draws on it: a screen that changes a row afterwards refills it
// (ListView::remakeItem) or keeps it with ListView::getItem. The first row of each kind is made at once, and
// the others take its size until they are made.
template <class Entry>
size_t fillList(engine::ui::ListView& list, const std::string& screen,
                std::function<const RowKind&(const Entry&)> kindOf, std::vector<Entry> entries,
                std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)> fill) {
    struct Rows {
        std::vector<Entry> entries;
        std::function<const RowKind&(const Entry&)> kindOf;
        std::function<void(engine::ui::Widget&, const Entry&, size_t)> fill;
    };
    auto rows = std::make_shared<const Rows>(Rows{std::move(entries), std::move(kindOf), std::move(fill)});
    std::vector<PreparedKind> kinds;
    size_t place = 0;
    for (size_t i = 0; i < rows->entries.size(); ++i) {
        const RowKind& kind = rows->kindOf(rows->entries[i]);
        bool fresh = false;
        PreparedKind* known = preparedKind(kinds, screen, kind, fresh);
        if (!known) break;
        engine::ui::WidgetPtr first;
        if (fresh) {
            first = makeRow(*known->layout, kind, place + 1);
            if (!first) break;
            checkRow(screen, kind, *first);
            rows->fill(*first, rows->entries[i], place + 1);
            known->size = rowSize(*first);
        }
        ++place;
        list.pushBackLazyItem(
            kind.prefix + std::to_string(place), known->size,
            [rows, i, place, layout = known->layout, &kind]() -> engine::NodePtr {
                auto row = makeRow(*layout, kind, place);
                if (row) rows->fill(*row, rows->entries[i], place);
                return row;
            },
            first);
    }
    return place;
}

// The same with one kind of row for every entry.
template <class Entry>
size_t fillList(engine::ui::ListView& list, const std::string& screen, const RowKind& kind, std::vector<Entry> entries,
                std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)> fill) {
    return fillList<Entry>(
        list, screen, [&kind](const Entry&) -> const RowKind& { return kind; }, std::move(entries), std::move(fill));
}

// Every row built at once, as fillList draws them, for a short list whose `fill` keeps what it
// builds (the rows' buttons, a count) or names widgets inside its rows that are looked up before
// their row would be made.
template <class Entry>
size_t fillListNow(engine::ui::ListView& list, const std::string& screen,
                   const std::function<const RowKind&(const Entry&)>& kindOf, const std::vector<Entry>& entries,
                   const std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)>& fill) {
    std::vector<PreparedKind> kinds;
    size_t place = 0;
    for (const Entry& e : entries) {
        const RowKind& kind = kindOf(e);
        bool fresh = false;
        PreparedKind* known = preparedKind(kinds, screen, kind, fresh);
        if (!known) break;
        auto row = makeRow(*known->layout, kind, place + 1);
        if (!row) break;
        if (fresh) checkRow(screen, kind, *row);
        ++place;
        fill(*row, e, place);
        list.pushBackCustomItem(row);
    }
    return place;
}

template <class Entry>
size_t fillListNow(engine::ui::ListView& list, const std::string& screen, const RowKind& kind,
                   const std::vector<Entry>& entries,
                   const std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)>& fill) {
    return fillListNow<Entry>(list, screen, [&kind](const Entry&) -> const RowKind& { return kind; }, entries, fill);
}

// Fills a page view with `count` pages of `kind` (named prefix + number, from 1), each made only
// when it is needed (near the view, or asked for by place or by a name it holds) and perhaps let
// go and made again: `draw` puts page `number`'s content on it, from state that outlives the
// view; `holder` tells which page number holds a name (0: none), so that a lookup finds what a
// page holds before it is made. The first page made is checked against the kind's widgets.
// False when the layout does not load.
bool fillPages(engine::ui::PageView& view, const std::string& screen, const RowKind& kind, size_t count,
               std::function<void(engine::ui::Widget& page, size_t number)> draw,
               std::function<size_t(const std::string& name)> holder);
// The dots under a page view, one a page: "dot_1", "dot_2", … at z-order `z`, dark, dot n where
// `at(n)` puts it, on a row of their own on `holder` (its dump line says "dots=N"). Each is made
// when it comes into view or a lookup names it; those after the first `shown` are hidden (a long
// bag keeps its row short). The page shown is marked either by its dot lit (lightPageDot) or by
// one lit marker over the dark dots, moved along as the page turns (addPageMarker).
void addPageDots(engine::Node& holder, size_t pages, const std::function<engine::Vec2(size_t n)>& at, int z = 0,
                 size_t shown = SIZE_MAX);
// Dot `page` (from 1) lit, the other dots of the first `count` dark.
void lightPageDot(engine::Node& holder, size_t count, size_t page);
// The lit marker, "dot_marker", at `at` and z-order `z` on `holder`.
engine::Node* addPageMarker(engine::Node& holder, engine::Vec2 at, int z);

// The number after `prefix` in `name` ("cell_12" is 12 after "cell_"); 0 when `name` is not
// the prefix and a number from 1.
size_t numberAfter(const std::string& name, const std::string& prefix);

// Binds a tap on the widget `cell` of a row (the row itself when `cell` is empty) to its screen:
// the handler runs only while the screen lives, with the click sound when asked, and, with
// Latch on a kit screen, only while none of its requests is out.
template <class S>
void onCell(engine::Node& row, const std::string& cell, std::weak_ptr<S> owner, std::function<void(S&)> handler,
            unsigned tap = Sound) {
    auto* w = cell.empty() ? dynamic_cast<engine::ui::Widget*>(&row) : engine::ui::findWidgetAs<engine::ui::Widget>(&row, cell);
    if (!w) return;
    w->addClickEventListener([owner = std::move(owner), handler = std::move(handler), tap](engine::ui::Widget*) {
        auto me = owner.lock();
        if (!me) return;
        if constexpr (requires { me->waiting(); }) {
            if ((tap & Latch) && me->waiting()) return;
        }
        if (tap & Sound) playClick();
        handler(*me);
    });
}

}  // namespace kit
