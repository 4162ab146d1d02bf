/*
 * Toggles a cross drawn over a background picture. A finished tap flips selected_ through
 * setSelected, which refreshes the pictures, and then the listener is told the new state. Loading
 * and resizing go through layoutPictures, which ends in the same refresh.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross,
                                           TextureResType type) {
    auto c = std::make_shared<CheckBox>();
    c->loadTextures(background, cross, type);
    return c;
}

CheckBox::CheckBox() : back_(Picture::create()), cross_(Picture::create()), backDisabled_(Picture::create()) {
    setTouchEnabled(true);
    addChild(back_, -3);
    addChild(backDisabled_, -2);
    addChild(cross_, -1);
    onPressStateChanged();
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, TextureResType type) {
    back_->load(background, type);
    cross_->load(cross, type);
    layoutPictures();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    backDisabled_->load(name, type);
    layoutPictures();
}

void CheckBox::layoutPictures() {
    setSizeFromContent(back_->naturalSize());
    Size s = getContentSize();
    // The cross is centred like the backgrounds but is given no display size, so it is not
    // stretched to the box.
    for (auto* p : {back_.get(), cross_.get(), backDisabled_.get()}) p->setPosition(s.width / 2, s.height / 2);
    back_->setDisplaySize(s);
    backDisabled_->setDisplaySize(s);
    onPressStateChanged();
}

void CheckBox::onSizeChanged() { layoutPictures(); }

void CheckBox::setSelected(bool on) {
    selected_ = on;
    onPressStateChanged();
}

void CheckBox::onPressStateChanged() {
    bool dim = !isEnabled() || !isBright();
    backDisabled_->setVisible(dim && !backDisabled_->empty());
    // Reads the visibility set on the line above, so the order matters: exactly one of the two
    // backgrounds shows.
    back_->setVisible(!backDisabled_->isVisible());
    back_->setColor(dim && backDisabled_->empty() ? Color3B(128, 128, 128) : Color3B::white());
    cross_->setVisible(selected_);
}

void CheckBox::onTouchEnded(Touch& touch) {
    // Read before the base handler runs, as that may clear the highlight.
    bool click = isHighlighted();
    auto keep = self();
    Widget::onTouchEnded(touch);
    // The base handler may have led to the box leaving the stage; then it neither toggles nor
    // reports.
    if (!click || !isRunning()) return;
    setSelected(!selected_);
    if (eventCb_) {
        // Calls a copy, so a listener may replace eventCb_ while it is running.
        EventCallback cb = eventCb_;
        cb(this, selected_ ? EventType::Selected : EventType::Unselected);
    }
}

std::string CheckBox::describe() const { return Widget::describe() + (selected_ ? " selected" : ""); }

}  // namespace engine::ui
