/*
 * Builds the news pop-up in code: a panel, a close button, a tick with its caption, and a list
 * that holds a single text item. Tapping the tick only flips a flag on the screen; the flag is
 * read once, on closing, to decide whether a request is sent. Entering and leaving the scene push
 * and pop the same guide window, so the two calls must stay paired.
 */
#include "ui/trends/TrendsLayer.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"

namespace {
const engine::Color4B kBlack{0, 0, 0, 255};
}

void TrendsLayer::init(const json& reply) {
    setName(typeName());
    addChild(KillMessageDialog::create(), -1);
    const engine::Vec2 centre = dialogkit::screenCentre();
    auto panel = engine::Sprite::create("res/" + std::string(kPanel));
    panel->setName("panel");
    panel->setPosition(centre);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();

    // The pictures come from the sprite sheet if it is already loaded, else from loose files of
    // the same names. The type passed below has to match the place where they are found.
    const bool sheet = engine::SpriteFrameCache::instance().hasSpriteFrame("btn_close_0.png");
    auto close = engine::ui::Button::create("btn_close_0.png", "btn_close_1.png", {},
                                            sheet ? engine::ui::TextureResType::Plist : engine::ui::TextureResType::Local);
    close->setName("close_btn");
    close->setPosition(centre.x + ps.width / 2, centre.y + ps.height / 2);
    kit::onCell<TrendsLayer>(*close, "", weak(), [](TrendsLayer& me) { me.onClose(); }, kit::Quiet);
    addChild(close, 2);

    // The tap area is the tick's, and stays live while the tick itself is hidden.
    tick_ = dialogkit::picture("select_sign.png");
    tick_->setName("tick");
    tick_->setVisible(false);
    auto tickBtn = engine::ui::Layout::create();
    tickBtn->setName("tick_btn");
    tickBtn->setContentSize(tick_->getContentSize());
    tickBtn->setAnchorPoint({0.5f, 0.5f});
    tickBtn->setPosition(83, 45);
    tickBtn->setTouchEnabled(true);
    // The position is measured inside the tap area, which has the tick's own size, so half that
    // size centres it.
    tick_->setPosition(tick_->getContentSize().width / 2, tick_->getContentSize().height / 2);
    tickBtn->addChild(tick_);
    kit::onCell<TrendsLayer>(*tickBtn, "", weak(), [](TrendsLayer& me) { me.onTick(); }, kit::Quiet);
    panel->addChild(tickBtn, 1);

    auto caption = dialogkit::label(STRING.text("not_tip_trends"), 20);
    caption->setName("caption");
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(120, 42);
    panel->addChild(caption, 1);

    auto list = engine::ui::ListView::create();
    list->setName("news_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize({kListWidth, kListHeight});
    // With the anchor at the top left, the list hangs down from y 450 to 450 - 370 = 80, clear of
    // the tick centred at y 45.
    list->setAnchorPoint({0, 1});
    list->setPosition(35, 450);
    // One item, as high as its wrapped text.
    const std::vector<std::string> news = {jsonStr(jsonGet(reply, "list"), "info")};
    kit::fillListNow<std::string>(*list, typeName(), kNewsItem, news, [](engine::ui::Widget& item, const std::string& info, size_t) {
        item.setName("news_item");
        auto* text = engine::ui::findWidgetAs<engine::ui::Text>(&item, "news_text");
        if (!text) return;
        text->setString(info);
        // The height is read only after the text is set; read earlier, it would not fit this news.
        item.setContentSize({kListWidth, text->getContentSize().height});
    });
    panel->addChild(list, 1);
}

void TrendsLayer::onTick() {
    noMore_ = !noMore_;
    tick_->setVisible(noMore_);
}

void TrendsLayer::onClose() {
    if (!beginClose()) return;
    kit::playClick();
    // Sent as the pop-up leaves: its reply is no one's.
    if (noMore_) request({.key = "update_trends_status"});
    // Removal may drop the last other owner, so this pointer keeps the screen alive until the
    // method returns.
    auto keep = shared();
    removeFromParent();
}

void TrendsLayer::onEnter() {
    kit::Screen<TrendsLayer>::onEnter();
    if (Global::guide) Global::guide->pushWin(WinID::Astrology_12);
}

void TrendsLayer::onExit() {
    if (Global::guide) Global::guide->popWin(WinID::Astrology_12);
    kit::Screen<TrendsLayer>::onExit();
}
