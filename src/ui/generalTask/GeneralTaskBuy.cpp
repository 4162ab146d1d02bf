#include "ui/generalTask/GeneralTaskBuy.h"

#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "tool/Totals.h"

namespace generalTask {

namespace {

constexpr float kTextSize = 22;

std::string leftLine(const json& times) { return StringTable::fill(STRING.text("today_last_times"), {jsonToStr(times)}); }

std::shared_ptr<engine::Label> label(const std::string& name, const std::string& text) {
    auto l = engine::Label::createWithTTF(text, STRING.TYPE(), kTextSize);
    l->setName(name);
    l->setAnchorPoint({0, 0.5f});
    return l;
}

}  // namespace

kit::Request buyRequest(int t) {
    return {.key = "general_buy", .fields = {{"t", t}}, .otherwise = "can_not_buy_times_yet"};
}

std::shared_ptr<ConfirmDialog> openBuyConfirm(const json& reply, const std::shared_ptr<DialogOwner>& owner) {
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
    auto price = label("cost_gold", jsonToStr(jsonGet(reply, "price")));
    price->setPosition(x, 0);
    content->addChild(price);
    auto what = label("buy_what", STRING.text("buy_pk_times"));
    what->setPosition(x + price->getContentSize().width + 60, 0);
    content->addChild(what);
    auto left = label("buy_left", leftLine(jsonGet(reply, "times")));
    left->setPosition(0, -(ask->getContentSize().height + 10));
    content->addChild(left);

    auto dialog = ConfirmDialog::create(engine::NodePtr(content), owner);
    dialog->setName("ConfirmDialog");
    dialog->setFunc(STRING.text("buy"), kBuyEvent, true);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, kConfirmZ);
    return dialog;
}

void bought(ConfirmDialog* dialog, const json& reply) {
    totals::fire("updataGold", reply, "all_gold");
    totals::fire("general_updataGold", reply, "all_gold");
    if (!dialog) return;
    if (auto* cost = dynamic_cast<engine::Label*>(engine::ui::findWidget(dialog, "cost_gold")); cost && jsonHas(reply, "price"))
        cost->setString(jsonToStr(jsonGet(reply, "price")));
    if (auto* left = dynamic_cast<engine::Label*>(engine::ui::findWidget(dialog, "buy_left")); left && jsonHas(reply, "times"))
        left->setString(leftLine(jsonGet(reply, "times")));
}

}  // namespace generalTask
