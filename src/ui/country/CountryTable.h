// What the treasury, worship, banquet and remonstrance screens share: a table of rows from one
// row layout, built only for the rows in view; lines of mixed colours and icons set by their
// measured widths; and a button lit or dimmed as one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class TableView;
class Widget;
}  // namespace engine::ui

namespace nationKit {

struct TableSpec {
    const kit::RowKind* kind;
    engine::Size row;
    engine::Size view;
    engine::Vec2 at;   // the view's lower-left corner in its parent
    const char* name;  // the table's node name
};
// Rows asked of `count` and drawn by `fill` on a fresh row of the kind, only while `owner` lives;
// a reused cell is emptied first. Null without a parent.
engine::ui::TableView* buildTable(engine::Node* parent, const std::string& screen, std::weak_ptr<engine::Node> owner,
                                  const TableSpec& spec, std::function<size_t()> count,
                                  std::function<void(engine::ui::Widget& row, size_t index)> fill);

// One piece of a line: a text in its colour and size, or a sheet picture at its scale.
struct Piece {
    std::string text;
    engine::Color3B colour{0, 0, 0};
    float size = 18;
    std::string frame = {};  // a picture when set
    float scale = 1;
    std::string name = {};
};
inline Piece icon(const std::string& frame, float scale, const std::string& name = {}) {
    return Piece{{}, {}, 0, frame, scale, name};
}
// The pieces left to right, each just after the previous one's measured width, centred on y 0.
engine::NodePtr line(const std::string& name, const std::vector<Piece>& pieces);

// A button bright and taking taps, or dimmed and taking none.
void light(engine::Node* button, bool on);

}  // namespace nationKit
