#include "base/ListKit.h"

#include <algorithm>

#include "engine/base/Log.h"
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

void checkRow(const std::string& screen, const RowKind& kind, engine::Node& row) {
    for (const std::string& name : engine::ui::missingWidgets(&row, kind.widgets))
        engine::log("screen " + screen + ": row layout " + kind.layout + " has no widget " + name);
}

std::vector<ListEntry> listRows(const json& list, const Keep& keep, const Before& before) {
    std::vector<ListEntry> rows;
    const auto take = [&](size_t place, const json& record) {
        if (record.is_object() && (!keep || keep(record))) rows.push_back({place, &record});
    };
    if (list.is_array()) {
        for (size_t i = 0; i < list.size(); ++i) take(i + 1, list[i]);
    } else if (list.is_object()) {
        for (size_t i = 1;; ++i) {
            auto it = list.find(std::to_string(i));
            if (it == list.end()) break;
            take(i, *it);
        }
    }
    if (before)
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const ListEntry& a, const ListEntry& b) { return before(*a.record, *b.record); });
    return rows;
}

}  // namespace kit
