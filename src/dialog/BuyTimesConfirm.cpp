#include "dialog/BuyTimesConfirm.h"

#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace buyTimes {

namespace {

constexpr float kTextSize = 22;

std::shared_ptr<engine::Label> label(const std::string& name, const std::string& text) {
    auto l = engine::Label::createWithTTF(text, STRING.TYPE(), kTextSize);
    l->setName(name);
    l->setAnchorPoint({0, 0.5f});
    return l;
}

engine::Label* part(ConfirmDialog* dialog, const char* name) {
    return dialog ? dynamic_cast<engine::Label*>(engine::ui::findWidget(dialog, name)) : nullptr;
}

}  // namespace

std::shared_ptr<ConfirmDialog> open(const json& price, const std::string& left, const std::string& event,
                                    const std::shared_ptr<DialogOwner>& owner) {
    auto content = engine::Node::create();
    content->setName("buy_times");
    auto ask = label("buy_ask", STRING.text("confrim_buy"));
    content->addChild(ask);
    float x = ask->getContentSize().width + 30;
    auto diamond = engine::Sprite::createWithSpriteFrameName("diamond.png");
    diamond->setName("buy_diamond");
    diamond->setScale(0.85f);
    diamond->setAnchorPoint({0, 0.5f});
    diamond->setPosition(x, 0);
    content->addChild(diamond);
    x += diamond->getContentSize().width * 0.85f;
    auto cost = label("cost_gold", jsonToStr(price));
    cost->setPosition(x, 0);
    content->addChild(cost);
    auto what = label("buy_what", STRING.text("buy_pk_times"));
    what->setPosition(x + cost->getContentSize().width + 60, 0);
    content->addChild(what);
    auto second = label("buy_left", left);
    second->setPosition(0, -(ask->getContentSize().height + 10));
    content->addChild(second);

    auto dialog = ConfirmDialog::create(engine::NodePtr(content), owner);
    dialog->setName("ConfirmDialog");
    dialog->setFunc(STRING.text("buy"), event, true);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kZ);
    return dialog;
}

void redraw(ConfirmDialog* dialog, const json& price, const std::optional<std::string>& left) {
    if (auto* cost = part(dialog, "cost_gold"); cost && !price.is_null()) cost->setString(jsonToStr(price));
    if (auto* line = part(dialog, "buy_left"); line && left) line->setString(*left);
}

}  // namespace buyTimes
