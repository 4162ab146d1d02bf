/*
 * Keeps three stacked pictures and an optional title in step with the button's state. Loading a
 * picture or changing the size, scale-nine or flip settings runs layoutPictures, which fits and
 * centres the pictures and then calls onPressStateChanged. That method asks shownPicture which
 * picture applies, hides the other two and sets the grey tint and the zoom. The title is created
 * on first use and sits above the pictures.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
constexpr Color3B kDimmed{128, 128, 128};
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() : normal_(Picture::create()), pressed_(Picture::create()), disabled_(Picture::create()) {
    setTouchEnabled(true);
    // Negative z orders keep the pictures under the title, which is added at 1.
    addChild(normal_, -3);
    addChild(pressed_, -2);
    addChild(disabled_, -1);
    onPressStateChanged();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    normal_->load(normal, type);
    pressed_->load(pressed, type);
    disabled_->load(disabled, type);
    layoutPictures();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_->load(name, type);
    layoutPictures();
}
void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_->load(name, type);
    layoutPictures();
}
void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_->load(name, type);
    layoutPictures();
}

void Button::setScale9Enabled(bool on) {
    scale9_ = on;
    layoutPictures();
}

void Button::setCapInsets(Rect insets) {
    insets_ = insets;
    layoutPictures();
}

void Button::layoutPictures() {
    // Only the normal picture's natural size is offered as the button's size; the content size
    // read back is what all three pictures are fitted to. At 200 by 80 they are centred on (100,
    // 40).
    setSizeFromContent(normal_->naturalSize());
    Size s = getContentSize();
    for (auto* p : {normal_.get(), pressed_.get(), disabled_.get()}) {
        p->setScale9(scale9_, insets_);
        p->setDisplaySize(s);
        p->setFlipped(isFlippedX(), isFlippedY());
        p->setPosition(s.width / 2, s.height / 2);
    }
    if (title_) title_->setPosition(s.width / 2, s.height / 2);
    onPressStateChanged();
}

void Button::onSizeChanged() { layoutPictures(); }

void Button::beforeChildren(Renderer& r, const Affine& world) {
    // Read when drawn: a layout adds its labels after the pictures.
    hidePlaceholderNamesUnderText(*this, {normal_.get(), pressed_.get(), disabled_.get()});
    Widget::beforeChildren(r, world);
}

void Button::setFlippedX(bool f) {
    Widget::setFlippedX(f);
    layoutPictures();
}

void Button::setFlippedY(bool f) {
    Widget::setFlippedY(f);
    layoutPictures();
}

Picture* Button::shownPicture() const {
    // Disabled or not bright wins over pressed. An empty disabled or pressed picture falls back to
    // the normal one, so the result is never null, though it may itself be empty.
    if (!isEnabled() || !isBright()) return disabled_->empty() ? normal_.get() : disabled_.get();
    if (isHighlighted() && !pressed_->empty()) return pressed_.get();
    return normal_.get();
}

void Button::onPressStateChanged() {
    Picture* shown = shownPicture();
    for (auto* p : {normal_.get(), pressed_.get(), disabled_.get()}) p->setVisible(p == shown);
    bool dim = !isEnabled() || !isBright();
    // Without a disabled picture, a dimmed button greys its normal one.
    normal_->setColor(dim && disabled_->empty() ? kDimmed : Color3B::white());
    // The normal picture zooms only when there is no pressed picture to show instead. With zoom_
    // at 0.1 a highlighted button gets 1.1, and the next refresh without the highlight restores 1.
    float z = pressedAction_ && isHighlighted() && pressed_->empty() ? 1 + zoom_ : 1;
    float zp = pressedAction_ && isHighlighted() ? 1 + zoom_ : 1;
    normal_->setScale(z);
    pressed_->setScale(zp);
    if (title_) title_->setScale(zp);
}

void Button::setTitleText(const std::string& text) {
    if (!title_) {
        title_ = Text::create();
        title_->setAnchorPoint({0.5f, 0.5f});
        Size s = getContentSize();
        // Earlier layout passes had no title to place, so it is centred here; later ones move it
        // with the pictures.
        title_->setPosition(s.width / 2, s.height / 2);
        addChild(title_, 1);
    }
    title_->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleColor(Color3B c) {
    // Setting the current text again creates the title when there is none, so title_ can be used
    // on the next line. The size and font setters rely on the same step.
    setTitleText(getTitleText());
    title_->setTextColor(Color4B(c, 255));
}

void Button::setTitleFontSize(float size) {
    setTitleText(getTitleText());
    title_->setFontSize(size);
}

void Button::setTitleFontName(const std::string& font) {
    setTitleText(getTitleText());
    title_->setFontName(font);
}

std::string Button::describe() const {
    std::string out = Widget::describe();
    if (Picture* p = shownPicture(); p && !p->empty()) out += " shows=\"" + p->file() + "\"";
    return out;
}

}  // namespace engine::ui
