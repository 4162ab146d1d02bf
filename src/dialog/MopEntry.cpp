/*
 * Lays out the result rows of the sweep dialogs and the price line of their confirmation. A row is
 * loaded by nextRow, then resized and written by fill, which places its icons and amounts by the
 * measured width of the captions.
 */
#include "dialog/MopEntry.h"

#include "base/Screen.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"

namespace mopEntry {

namespace {

void line(engine::Node& row, const std::string& name, const std::string& caption, const std::string& amount) {
    engine::Node* text = engine::ui::findWidget(&row, name);
    engine::Node* icon = engine::ui::findWidget(&row, name + "_icon");
    engine::Node* value = engine::ui::findWidget(&row, name + "_amount");
    // Both texts are set before anything is measured, because the positions below depend on the
    // new caption's width.
    kit::setText(text, caption);
    kit::setText(value, amount);
    if (!text || !icon || !value) return;
    const float end = text->getContentSize().width;
    icon->setPositionX(text->getPositionX() + 4 + end);
    // With a caption at x 20 that is 60 wide, the icon goes to 84; if the icon is 30 wide at scale
    // 0.5, the amount goes to 20 + 10 + 60 + 15 = 105.
    value->setPositionX(text->getPositionX() + 10 + end + icon->getContentSize().width * icon->getScaleX());
}

}  // namespace

void fill(engine::ui::Widget& row, float width, float height, const Lines& lines) {
    const engine::Size laid = row.getContentSize();
    // Heights count from the bottom, so a row growing from 100 to 130 lifts each child by 30 and
    // its distance from the top stays the same.
    const float up = height - laid.height;
    // Half the extra width keeps the header centred; the other parts keep their x.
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

engine::ui::WidgetPtr nextRow(const std::string& screen, engine::ui::ListView& list) {
    // Places count from 1: a list of two rows gives 3. Add the row before asking for another, or
    // both get the same place.
    const size_t place = list.itemCount() + 1;
    return kit::loadCheckedRow(screen, kRow, place);
}

std::vector<std::string> choiceWidgets() {
    std::vector<std::string> w;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        // The first choice gives check_1, use1, num_1, img1; the underscore is in only two of the
        // names.
        for (const std::string& part : {"check_" + n, "use" + n, "num_" + n, "img" + n}) w.push_back(part);
    }
    return w;
}

engine::NodePtr priceLine(double cost, float size) {
    auto content = engine::Node::create();
    content->setName("mop_price");
    float x = 0;
    auto place = [&](const engine::NodePtr& piece) {
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, 0);
        content->addChild(piece);
        x += piece->getContentSize().width * piece->getScaleX();
    };
    place(dialogkit::label(STRING.text("ID_109"), size));
    auto icon = dialogkit::picture("diamond.png");
    // Scaled before place() reads the scale: a diamond 40 wide advances x by 32.
    icon->setScale(0.8f);
    place(icon);
    auto amount = dialogkit::label(numText(cost) + STRING.text("gold") + STRING.text("go_mop"), size);
    amount->setName("mop_cost");
    place(amount);
    return content;
}

}  // namespace mopEntry
