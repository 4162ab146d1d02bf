/*
 * Builds the promo picture and its two buttons in code and plays a scaling animation on the way in
 * and out. Both buttons end in leave, which removes the layer once the exit animation is over and,
 * for the go button, then opens the card screen.
 */
#include "ui/goldpig/MonthCardLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/goldpig/GoldPigLayer.h"

namespace {

// The size the placeholder takes while the sheet lacks the picture; the picture brings its own.
constexpr engine::Size kPlaceholderSize{640, 400};

std::shared_ptr<engine::ui::Button> makeButton(const std::string& name, const std::string& frame, engine::Size size) {
    auto b = engine::ui::Button::create(frame, frame, "", engine::ui::TextureResType::Plist);
    b->setName(name);
    // Without this the button would follow its frame's own size and the size set below would not
    // hold.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(size);
    return b;
}

}  // namespace

void MonthCardLayer::init() {
    setName(typeName());
    // The card screen frees the sheet when it goes; the promo leaves it loaded.
    kit::loadSheet(kFiles.sheet);
    addChild(KillMessageDialog::create(), -1);
    auto bg = engine::ui::ImageView::create(kPicture, engine::ui::TextureResType::Plist);
    bg->setName("month_bg");
    if (!engine::SpriteFrameCache::instance().getSpriteFrame(kPicture)) {
        bg->ignoreContentAdaptWithSize(false);
        bg->setContentSize(kPlaceholderSize);
    }
    // Read only after the placeholder size is settled, because both buttons are placed by it. At
    // 640 by 400 the go button sits at (320, 70) and the close button at (620, 380).
    const engine::Size size = bg->getContentSize();
    bg->setPosition({APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2});
    addChild(bg, 1);
    picture_ = bg.get();

    auto go = makeButton("go_btn", "month_go.png", {220, 70});
    go->setTitleText(STRING.text("liji_go"));
    go->setTitleFontSize(26);
    go->setPosition({size.width / 2, 70});
    bg->addChild(go, 1);
    auto close = makeButton("close", "btn_close_0.png", {60, 60});
    close->setPosition({size.width - 20, size.height - 20});
    bg->addChild(close, 2);
    std::weak_ptr<MonthCardLayer> w = weak();
    go->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->leave(true);
    });
    close->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = w.lock()) me->leave(false);
    });
    CommonTool::ScaleShow(bg.get());
}

void MonthCardLayer::leave(bool toCard) {
    // Lets one press through; another press on either button during the exit animation does
    // nothing.
    if (!beginClose()) return;
    kit::playClick();
    std::weak_ptr<MonthCardLayer> w = weak();
    CommonTool::ScaleExit(picture_, [w, toCard] {
        auto me = w.lock();
        if (!me) return;
        me->removeFromParent();
        // The argument is what makes GoldPigLayer::init add its badge.
        if (toCard && Global::uiMgr) Global::uiMgr->openui("fu_15", json(GoldPigLayer::kFromPromo));
    });
}
