#include "dialog/BuyTimesConfirm.h"

#include <cmath>

#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace buyTimes {

namespace {

std::string leftLine(const json& timesLeft) {
    return StringTable::fill(STRING.text("today_last_times"), {jsonToStr(timesLeft)});
}

void setLine(engine::Node* dialog, const char* name, const std::string& text) {
    if (!dialog) return;
    if (auto* l = dynamic_cast<engine::Label*>(engine::ui::findWidget(dialog, name))) l->setString(text);
}

}  // namespace

std::string whole(const json& v) { return numText(std::floor(jsonToNum(v))); }

engine::NodePtr content(const std::string& price, const std::string& left) {
    auto node = engine::Node::create();
    node->setName("buy_times");
    float x = 0;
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
    diamond->setScale(0.8f);
    place(diamond, diamond->getContentSize().width * 0.8f, 0);
    auto amount = label("cost_gold", price);
    place(amount, amount->getContentSize().width + 6, 0);
    auto what = label("buy_what", STRING.text("buy_pk_times"));
    place(what, what->getContentSize().width, 0);
    x = 0;
    place(label("buy_left", left), 0, -45);
    return node;
}

engine::NodePtr content(const json& price, const json& timesLeft) { return content(whole(price), leftLine(timesLeft)); }

void update(engine::Node* dialog, const json& timesLeft, const json* price) {
    setLine(dialog, "buy_left", leftLine(timesLeft));
    if (price) setLine(dialog, "cost_gold", whole(*price));
}

std::shared_ptr<ConfirmDialog> open(const json& price, const std::string& left, const std::string& event,
                                    const std::shared_ptr<DialogOwner>& owner) {
    auto dialog = ConfirmDialog::create(content(jsonToStr(price), left), owner);
    dialog->setName("ConfirmDialog");
    dialog->setFunc(STRING.text("buy"), event, true);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kZ);
    return dialog;
}

void redraw(engine::Node* dialog, const json& price, const std::optional<std::string>& left) {
    if (!price.is_null()) setLine(dialog, "cost_gold", jsonToStr(price));
    if (left) setLine(dialog, "buy_left", *left);
}

}  // namespace buyTimes
