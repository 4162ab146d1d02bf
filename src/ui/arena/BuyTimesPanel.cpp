/*
 * Builds the row of labels and the diamond for the purchase confirmation, and rewrites two of
 * those labels later. content gives each piece a name, and update finds "buy_left" and "cost_gold"
 * by those names, so they must match in both places. Both go through leftLine and whole, so a
 * refreshed text has the same form as the first one.
 */
#include "ui/arena/BuyTimesPanel.h"

#include <cmath>

#include "commonData/StringTable.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"

namespace buyTimes {

namespace {
std::string leftLine(const json& timesLeft) {
    return StringTable::fill(STRING.text("today_last_times"), {jsonToStr(timesLeft)});
}
}  // namespace

// Rounds down: 12.7 becomes 12.
std::string whole(const json& v) { return numText(std::floor(jsonToNum(v))); }

engine::NodePtr content(const json& price, const json& timesLeft) {
    auto node = engine::Node::create();
    node->setName("buy_times");
    float x = 0;
    // x is the left edge of the next piece, moved on by the width passed in.
    auto place = [&](const engine::NodePtr& piece, float width, float y) {
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, y);
        node->addChild(piece);
        x += width;
    };
    auto label = [](const std::string& name, const std::string& text) {
        auto l = engine::Label::createWithTTF(text, STRING.TYPE(), 25);
        l->setName(name);
        return l;
    };
    auto ask = label("buy_ask", STRING.text("confrim_buy"));
    place(ask, ask->getContentSize().width, 0);
    auto diamond = engine::Sprite::createWithSpriteFrameName("diamond.png");
    diamond->setName("buy_diamond");
    // The content size ignores the scale, so a picture 50 wide must take up 40 here.
    diamond->setScale(0.8f);
    place(diamond, diamond->getContentSize().width * 0.8f, 0);
    auto amount = label("cost_gold", whole(price));
    place(amount, amount->getContentSize().width + 6, 0);
    auto what = label("buy_what", STRING.text("buy_pk_times"));
    place(what, what->getContentSize().width, 0);
    // Back to the left edge for the second line.
    x = 0;
    place(label("buy_left", leftLine(timesLeft)), 0, -45);
    return node;
}

void update(engine::Node* dialog, const json& timesLeft, const json* price) {
    if (!dialog) return;
    if (auto* left = dynamic_cast<engine::Label*>(engine::ui::findWidget(dialog, "buy_left")))
        left->setString(leftLine(timesLeft));
    // Null leaves the price as it stands.
    if (!price) return;
    if (auto* cost = dynamic_cast<engine::Label*>(engine::ui::findWidget(dialog, "cost_gold")))
        cost->setString(whole(*price));
}

}  // namespace buyTimes
