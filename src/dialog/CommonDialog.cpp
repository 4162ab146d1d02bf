#include "dialog/CommonDialog.h"

#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"

std::shared_ptr<CommonDialog> CommonDialog::create(const std::string& message) {
    auto dialog = std::make_shared<CommonDialog>();
    dialog->init(message);
    return dialog;
}

void CommonDialog::init(const std::string& message) {
    setContentSize(dialogkit::screenSize());
    blocker = KillMessageDialog::create();
    blocker->setName("blocker");
    addChild(blocker, 0, KillMessageDialog::kTag);

    bg = dialogkit::picture("tishi.png");
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(dialogkit::screenCentre());
    bg->setName("bg");
    addChild(bg, 1);

    text = dialogkit::label(message, 25, engine::Size(400, 200), engine::TextHAlignment::LEFT);
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(kTextLeft, kTextMiddle);
    text->setName("text");
    addChild(text, 2);
}

void CommonDialog::addButton(const std::string& name, float x, const std::string& label, std::function<void()> fn) {
    auto button = dialogkit::zhongButton();
    button->setName(name);
    button->setPosition(x, kButtonY);
    dialogkit::buttonLabel(*button, label, 30)->setName(name + "_label");
    std::weak_ptr<CommonDialog> weak = std::static_pointer_cast<CommonDialog>(self());
    button->addClickEventListener([weak, fn = std::move(fn)](engine::ui::Widget*) {
        // Held while the function runs: it usually removes the box.
        auto keep = weak.lock();
        if (keep && fn) fn();
    });
    addChild(button, 3);
}

void CommonDialog::setLeftBtn(const std::string& label, std::function<void()> fn) {
    addButton("left_btn", kLeftX, label, std::move(fn));
}

void CommonDialog::setRightBtn(const std::string& label, std::function<void()> fn) {
    addButton("right_btn", kRightX, label, std::move(fn));
}

void CommonDialog::setCentreBtn(const std::string& label, std::function<void()> fn) {
    addButton("centre_btn", kCentreX, label, std::move(fn));
}
