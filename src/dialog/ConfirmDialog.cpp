#include "dialog/ConfirmDialog.h"

#include "tool/CommonTool.h"

#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"

std::shared_ptr<ConfirmDialog> ConfirmDialog::create(Content content, std::shared_ptr<DialogOwner> owner) {
    auto dialog = std::make_shared<ConfirmDialog>();
    dialog->init(std::move(content), std::move(owner));
    return dialog;
}

void ConfirmDialog::init(Content content, std::shared_ptr<DialogOwner> owner) {
    setContentSize(dialogkit::screenSize());
    if (owner) {
        owner->Dialog = true;
        owner_ = owner;
    }

    blocker = KillMessageDialog::create();
    blocker->setName("blocker");
    addChild(blocker, 0, KillMessageDialog::kTag);
    CommonTool::KillFadeIn(blocker.get());

    confirm_bg = dialogkit::picture("tishi.png");
    confirm_bg->setAnchorPoint({0.5f, 0.5f});
    confirm_bg->setPosition(dialogkit::screenCentre());
    confirm_bg->setName("confirm_bg");
    addChild(confirm_bg, 1);
    engine::Size panel = confirm_bg->getContentSize();

    engine::Vec2 corner(kContentLeft, panel.height - kContentTop);
    if (auto* text = std::get_if<std::string>(&content)) {
        auto l = dialogkit::label(*text, 24, engine::Size(400, 300), engine::TextHAlignment::LEFT);
        l->setAnchorPoint({0, 1});
        l->setPosition(corner);
        l->setName("content");
        confirm_bg->addChild(l, 1);
    } else if (auto& node = std::get<engine::NodePtr>(content)) {
        node->setAnchorPoint({0, 1});
        node->setPosition(corner);
        confirm_bg->addChild(node, 1);
    }

    menu = engine::Node::create();
    menu->setName("menu");
    confirm_bg->addChild(menu, 2);

    close_btn = dialogkit::zhongButton();
    close_btn->setName("close_btn");
    close_btn->setPosition(panel.width / 4, kButtonY);
    close_btn_label = dialogkit::buttonLabel(*close_btn, STRING.text("close"), 22);
    close_btn_label->setName("close_btn_label");
    std::weak_ptr<ConfirmDialog> weak = std::static_pointer_cast<ConfirmDialog>(self());
    close_btn->addClickEventListener([weak](engine::ui::Widget*) {
        if (auto d = weak.lock()) d->onClose();
    });
    menu->addChild(close_btn);

    CommonTool::FadeIn(confirm_bg.get());
}

void ConfirmDialog::onClose() {
    if (!close_.begin()) return;
    kit::playClick();
    CommonTool::FadeOut(blocker.get());
    std::weak_ptr<ConfirmDialog> weak = std::static_pointer_cast<ConfirmDialog>(self());
    CommonTool::FadeOut(confirm_bg.get(), [weak] {
        if (auto d = weak.lock()) d->removeFromParent();
    });
}

void ConfirmDialog::setFunc(const std::string& label, const std::string& eventName, bool keepOpen) {
    eventName_ = eventName;
    keepOpen_ = keepOpen;
    if (right_btn) {
        right_btn_label->setString(label);
        return;
    }
    engine::Size panel = confirm_bg->getContentSize();
    right_btn = dialogkit::zhongButton();
    right_btn->setName("right_btn");
    right_btn->setPosition(panel.width * 3 / 4, kButtonY);
    right_btn_label = dialogkit::buttonLabel(*right_btn, label, 22);
    right_btn_label->setName("right_btn_label");
    std::weak_ptr<ConfirmDialog> weak = std::static_pointer_cast<ConfirmDialog>(self());
    right_btn->addClickEventListener([weak](engine::ui::Widget*) {
        if (auto d = weak.lock()) d->onAction();
    });
    menu->addChild(right_btn);
    CommonTool::FadeIn(right_btn.get());
}

void ConfirmDialog::onAction() {
    if (close_.closing()) return;
    // Held across the removal: the event's handler runs after the dialog has left the scene.
    std::shared_ptr<ConfirmDialog> keep = std::static_pointer_cast<ConfirmDialog>(self());
    kit::playClick();
    if (!keepOpen_) {
        close_.begin();
        removeFromParent();
    }
    kit::fire(eventName_);
}

void ConfirmDialog::setOneBtn() {
    if (!right_btn) return;
    close_btn->setVisible(false);
    right_btn->setPositionX(confirm_bg->getContentSize().width / 2);
}

void ConfirmDialog::setCloselbl(const std::string& text) { close_btn_label->setString(text); }

void ConfirmDialog::onExit() {
    if (auto owner = owner_.lock()) owner->Dialog = false;
    Layer::onExit();
}
