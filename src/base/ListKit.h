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
#include "engine/ui/ListView.h"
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
    for (const Entry& e : entries) {
        auto row = loadRow(screen, kind, rows.size() + 1);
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
template <class Entry>
size_t fillList(engine::ui::ListView& list, const std::string& screen,
                const std::function<const RowKind&(const Entry&)>& kindOf, const std::vector<Entry>& entries,
                const std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)>& fill) {
    std::vector<const RowKind*> checked;
    size_t place = 0;
    for (const Entry& e : entries) {
        const RowKind& kind = kindOf(e);
        auto row = loadRow(screen, kind, place + 1);
        if (!row) break;
        if (std::find(checked.begin(), checked.end(), &kind) == checked.end()) {
            checkRow(screen, kind, *row);
            checked.push_back(&kind);
        }
        ++place;
        fill(*row, e, place);
        list.pushBackCustomItem(row);
    }
    return place;
}

// The same with one kind of row for every entry.
template <class Entry>
size_t fillList(engine::ui::ListView& list, const std::string& screen, const RowKind& kind,
                const std::vector<Entry>& entries,
                const std::function<void(engine::ui::Widget& row, const Entry& entry, size_t place)>& fill) {
    return fillList<Entry>(list, screen, [&kind](const Entry&) -> const RowKind& { return kind; }, entries, fill);
}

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
