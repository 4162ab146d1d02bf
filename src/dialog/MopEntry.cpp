#include "dialog/MopEntry.h"

#include "base/Screen.h"
#include "engine/ui/LayoutLoader.h"

namespace mopEntry {

namespace {

void line(engine::Node& row, const std::string& name, const std::string& caption, const std::string& amount) {
    engine::Node* text = engine::ui::findWidget(&row, name);
    engine::Node* icon = engine::ui::findWidget(&row, name + "_icon");
    engine::Node* value = engine::ui::findWidget(&row, name + "_amount");
    kit::setText(text, caption);
    kit::setText(value, amount);
    if (!text || !icon || !value) return;
    const float end = text->getContentSize().width;
    icon->setPositionX(text->getPositionX() + 4 + end);
    value->setPositionX(text->getPositionX() + 10 + end + icon->getContentSize().width * icon->getScaleX());
}

}  // namespace

void fill(engine::ui::Widget& row, float width, float height, const Lines& lines) {
    const engine::Size laid = row.getContentSize();
    const float up = height - laid.height;
    const float across = (width - laid.width) / 2;
    row.setContentSize({width, height});
    for (const auto& child : row.getChildren()) {
        child->setPositionY(child->getPositionY() + up);
        if (child->getName() == "mop_header") child->setPositionX(child->getPositionX() + across);
    }
    kit::setText(engine::ui::findWidget(&row, "mop_title"), lines.title);
    line(row, "mop_player", lines.caption1, lines.amount1);
    line(row, "mop_hero", lines.caption2, lines.amount2);
}

}  // namespace mopEntry
