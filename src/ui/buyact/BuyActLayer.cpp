/*
 * Builds the stamina purchase dialog in code and keeps it open from one purchase to the next. init
 * creates the panel and its named labels, and the draw methods later find those labels by name
 * through panel_. A tap on buy sends the request, and bought passes the new totals on and redraws
 * whichever of stamina and price the reply carries.
 */
#include "ui/buyact/BuyActLayer.h"

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tool/Totals.h"

using engine::ui::Text;

namespace {

constexpr engine::Size kPanel{520, 340};
constexpr float kLineGap = 8;

std::shared_ptr<Text> label(engine::Node& parent, const std::string& name, const std::string& text, float y,
                            engine::Color3B colour = {255, 255, 255}) {
    // The text is centred on the panel's middle, x 260 for a width of 520.
    auto t = Text::create(text, STRING.TYPE(), 24);
    t->setName(name);
    t->setTextColor({colour.r, colour.g, colour.b, 255});
    t->setPosition({kPanel.width / 2, y});
    parent.addChild(t, 1);
    return t;
}

std::shared_ptr<engine::ui::Button> button(engine::Node& parent, const std::string& name, const char* titleKey,
                                           float x) {
    auto b = engine::ui::Button::create("btn_zhong_0.png", "btn_zhong_1.png", "btn_zhong_2.png",
                                        engine::ui::TextureResType::Plist);
    b->setName(name);
    b->setTitleText(STRING.text(titleKey));
    b->setTitleFontSize(24);
    b->setPosition({x, 60});
    parent.addChild(b, 1);
    return b;
}

}  // namespace

void BuyActLayer::init(const json& price) {
    setName(typeName());
    addChild(KillMessageDialog::create(), -1);  // shade at once: this dialog does not fade
    auto panel = engine::ui::ImageView::create("tishi.png", engine::ui::TextureResType::Plist);
    panel->setName("buy_act_panel");
    panel->setContentSize(kPanel);
    panel->setPosition({568, 384});
    addChild(panel, 1);
    // The layer's child tree owns the panel; panel_ only points at it.
    panel_ = panel.get();

    price_ = jsonToStr(price);
    label(*panel, "buy_lbl", STRING.text("confrim_buy"), 270);
    auto icon = engine::ui::ImageView::create("diamond.png", engine::ui::TextureResType::Plist);
    icon->setName("price_icon");
    icon->setScale(0.7f);
    panel->addChild(icon, 1);
    // Starts empty at the centre. drawPrice sets its text and final place, and so must run after
    // all four pieces of the row have been added.
    label(*panel, "price_lbl", "", 270, {255, 220, 64});
    label(*panel, "buy_act_lbl", STRING.text("confrim_buy_act"), 270);
    drawPrice();
    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    label(*panel, "act_lbl", "", 215);
    drawAct(jsonStr(hero, "act"));
    label(*panel, "tip_lbl", STRING.text("act_tip"), 160, {255, 64, 64});

    auto close = button(*panel, "close", "close", 150);
    kit::onCell<BuyActLayer>(*close, "", weak(), [](BuyActLayer& me) { me.removeFromParent(); });
    auto buy = button(*panel, "buy", "buy", kPanel.width - 150);
    kit::onCell<BuyActLayer>(*buy, "", weak(), [](BuyActLayer& me) { me.buy(); });
}

// The first line is four pieces in a row, centred on the panel whatever the price's width.
void BuyActLayer::drawPrice() {
    if (!panel_) return;
    // The text is set before anything is measured, because a longer price widens the whole row.
    kit::setText(engine::ui::findWidget(panel_, "price_lbl"), price_);
    std::vector<engine::Node*> row;
    for (const char* name : {"buy_lbl", "price_icon", "price_lbl", "buy_act_lbl"})
        if (engine::Node* n = engine::ui::findWidget(panel_, name)) row.push_back(n);
    float width = 0;
    // The icon is scaled to 0.7, so widths are multiplied by the scale. Each piece also adds a
    // gap, which counts one gap too many.
    for (engine::Node* n : row) width += n->getContentSize().width * n->getScaleX() + kLineGap;
    // Adding kLineGap back removes the extra gap. Pieces of 100, 40, 30 and 90 give a width of
    // 292, so the row starts at 118 and ends at 402, leaving 118 on both sides.
    float x = (kPanel.width - width + kLineGap) / 2;
    for (engine::Node* n : row) {
        const float w = n->getContentSize().width * n->getScaleX();
        n->setPosition({x + w / 2, 270});
        x += w + kLineGap;
    }
}

void BuyActLayer::drawAct(const std::string& act) {
    if (panel_) kit::setText(engine::ui::findWidget(panel_, "act_lbl"), STRING.text("current_act") + act);
}

void BuyActLayer::buy() {
    static constexpr kit::Refusal kRefusals[] = {{-1, {"no_gold"}}};
    // The request carries no price: the one on the panel is for display, and bought replaces it
    // with the one the reply names.
    request({.key = "buy_act", .fields = {{"t", 1}}, .refusals = kRefusals},
            [](BuyActLayer& me, const json& reply) { me.bought(reply); });
}

void BuyActLayer::bought(const json& reply) {
    kit::fireTotals(reply, {.act = "act", .gold = "gold"});
    // A reply without a numeric act leaves the old stamina line standing.
    if (totals::numeric(jsonGet(reply, "act"))) drawAct(jsonStr(reply, "act"));
    if (jsonHas(reply, "price")) {
        price_ = jsonStr(reply, "price");
        drawPrice();
    }
}
