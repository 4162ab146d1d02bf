/*
 * Builds a small pop-up with a text field and three buttons. create() makes the shared pointer
 * first and only then runs init(), because the button callbacks take weak pointers to the dialog
 * from it. Close drops the text, reset empties the field and leaves the dialog up, and confirm
 * sends the text through Global::baseMgr before removing the dialog. The sheet loaded in init() is
 * given up in onExit().
 */
#include "menu/CaptionInputDialog.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "manager/BaseManager.h"
#include "menu/CaptionLayer.h"

namespace {

std::shared_ptr<engine::ui::Button> named(std::shared_ptr<engine::ui::Button> b, const std::string& name,
                                          engine::Vec2 at) {
    b->setName(name);
    b->setPosition(at);
    return b;
}

}  // namespace

std::shared_ptr<CaptionInputDialog> CaptionInputDialog::create() {
    auto d = std::make_shared<CaptionInputDialog>();
    d->init();
    return d;
}

void CaptionInputDialog::init() {
    setName("CaptionInputDialog");
    addChild(KillMessageDialog::create(), 0);
    // Loaded before the pictures and buttons below are built.
    kit::loadSheet(kFiles.sheet);

    auto panel = dialogkit::picture("exchange_bg.png");
    panel->setName("exchange_bg");
    panel->setPosition(568, 384);
    addChild(panel, 1);

    auto title = dialogkit::label(STRING.text("please_enter_comments", 1), 30);
    title->setName("title");
    title->setTextColor(engine::Color4B(0, 0, 0, 255));
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(380, 465);
    addChild(title, 2);

    // The "Paint Boy" face is not shipped: the box writes in the UI font.
    box_ = engine::ui::EditBox::create({390, 54});
    box_->setName("input_box");
    box_->setPosition(568, 405);
    box_->setFontSize(25);
    box_->setFontColor({255, 255, 255});
    box_->setPlaceHolder(STRING.text("please_enter_comments", 2));
    box_->setPlaceholderFontColor({255, 255, 255});
    box_->setPlaceholderFontSize(25);
    // The length is limited here only; the confirm callback passes the text on without a check of
    // its own.
    box_->setMaxLength(kMaxChars);
    box_->setReturnType(engine::ui::EditBox::KeyboardReturnType::Done);
    box_->setText("");
    addChild(box_, 2);

    // The buttons are children of the dialog and own their callbacks, so a shared pointer captured
    // there would form a cycle and keep the dialog alive after its removal.
    std::weak_ptr<engine::Node> w = weak_from_this();
    auto close = named(popup::frameButton("btn_close_0.png", "btn_close_1.png"), "close_btn", {780, 470});
    close->addClickEventListener([w](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me) return;
        kit::playClick();
        me->removeFromParent();
    });
    addChild(close, 3);

    auto reset = named(dialogkit::zhongButton(), "reset_btn", {458, 325});
    dialogkit::buttonLabel(*reset, STRING.text("reset"), 30);
    reset->addClickEventListener([w](engine::ui::Widget*) {
        auto me = std::static_pointer_cast<CaptionInputDialog>(w.lock());
        if (!me) return;
        kit::playClick();
        me->box_->setText("");
    });
    addChild(reset, 3);

    auto confirm = named(dialogkit::zhongButton(), "confirm_btn", {668, 325});
    dialogkit::buttonLabel(*confirm, STRING.text("confirm"), 30);
    confirm->addClickEventListener([w](engine::ui::Widget*) {
        auto me = std::static_pointer_cast<CaptionInputDialog>(w.lock());
        if (!me) return;
        kit::playClick();
        // Takes whatever the box holds, an empty text included, so confirming an emptied box
        // replaces the earlier comment with nothing.
        const std::string text = me->box_->getText();
        // Only a stream on screen listens; with the stream off nothing is stored.
        if (Global::baseMgr) Global::baseMgr->applyFn(CaptionLayer::kEvent, json(text));
        me->removeFromParent();
    });
    addChild(confirm, 3);
}

void CaptionInputDialog::onExit() {
    kit::unloadSheet(kFiles.sheet, "pop/setting.png");
    Layer::onExit();
}
