/*
 * Holds the entry's text and shows it, a mask or the placeholder through a single label. Setters
 * store a value and call refresh, which rebuilds the label from the stored fields. A tap makes the
 * box the event dispatcher's text input target. Edits that arrive through insertText,
 * deleteBackward and clearText then change text_, refresh the label and fire Changed, in that
 * order. finishInput ends the entry and gives up the focus.
 */
#include "engine/ui/EditBox.h"

#include <SDL.h>

#include "engine/director/Director.h"

namespace engine::ui {

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the character. A one-byte, a two-byte and a three-byte
        // character make 6 bytes and count as 3.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i += len;
    }
    return n;
}

std::string utf8Prefix(const std::string& s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < chars; ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Clamped because a sequence cut short at the end of the string would carry i past it.
        i = std::min(s.size(), i + len);
    }
    return s.substr(0, i);
}

namespace {
// Start of the last character, stepping back over continuation bytes.
size_t lastCharStart(const std::string& s) {
    if (s.empty()) return 0;
    size_t i = s.size() - 1;
    size_t back = 0;
    // A character has at most three continuation bytes, so the walk stops there even on malformed
    // text. For the bytes C3 A9 it steps from 1 back to 0, and deleteBackward erases both.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && back < 3) {
        --i;
        ++back;
    }
    return i;
}
}  // namespace

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background, TextureResType type) {
    auto e = std::make_shared<EditBox>();
    e->setContentSize(size);
    if (!background.empty()) e->setBackground(background, type);
    return e;
}

EditBox::EditBox() : label_(Text::create()) {
    setTouchEnabled(true);
    label_->setAnchorPoint({0, 0.5f});
    label_->setTextVerticalAlignment(TextVAlignment::Center);
    addChild(label_, 1);
    refresh();
}

EditBox::~EditBox() {
    auto& ev = Director::instance().eventDispatcher();
    // Clears the target only when it is this box, so another box's focus is left alone.
    if (ev.textInputTarget() == this) ev.setTextInputTarget(nullptr);
}

void EditBox::onExit() {
    // The dispatcher keeps a plain pointer: never leave it pointing at a box off stage.
    detachWithIME();
    Widget::onExit();
}

void EditBox::setText(const std::string& utf8) {
    text_ = utf8;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& utf8) {
    placeholder_ = utf8;
    refresh();
}

void EditBox::setPlaceholderFontColor(Color3B c) {
    placeholderColor_ = c;
    refresh();
}
void EditBox::setPlaceholderFontName(const std::string& font) {
    placeholderFont_ = font;
    refresh();
}
void EditBox::setPlaceholderFontSize(float size) {
    placeholderSize_ = size;
    refresh();
}
void EditBox::setFontName(const std::string& font) {
    fontName_ = font;
    // The placeholder takes the text font only while it has none of its own.
    if (placeholderFont_.empty()) placeholderFont_ = font;
    refresh();
}
void EditBox::setFontSize(float size) {
    fontSize_ = size;
    // Unlike the font name, the size always carries over, so a different placeholder size must be
    // set after this call.
    placeholderSize_ = size;
    refresh();
}
void EditBox::setFontColor(Color3B c) {
    fontColor_ = c;
    refresh();
}
void EditBox::setInputFlag(InputFlag f) {
    flag_ = f;
    refresh();
}

void EditBox::setBackground(const std::string& name, TextureResType type) {
    if (!bg_) {
        bg_ = Picture::create();
        addChild(bg_, -1);
    }
    bg_->load(name, type);
    onSizeChanged();
}

std::string EditBox::displayedText() const {
    if (text_.empty()) return placeholder_;
    // One star for each character, not each byte: a two-byte letter shows as a single star. The
    // placeholder above is returned unmasked.
    if (flag_ == InputFlag::Password) return std::string(utf8Length(text_), '*');
    return text_;
}

void EditBox::refresh() {
    bool ph = text_.empty();
    label_->setString(displayedText());
    label_->setFontName(ph ? placeholderFont_ : fontName_);
    label_->setFontSize(ph ? placeholderSize_ : fontSize_);
    label_->setTextColor(Color4B(ph ? placeholderColor_ : fontColor_, 255));
    onSizeChanged();
}

void EditBox::onSizeChanged() {
    Size s = getContentSize();
    if (bg_) {
        bg_->setPosition(s.width / 2, s.height / 2);
        bg_->setDisplaySize(s);
    }
    label_->setPosition(4, s.height / 2);
}

void EditBox::attachWithIME() {
    auto& ev = Director::instance().eventDispatcher();
    // A tap on a box that already has the focus must not fire Began again.
    if (ev.textInputTarget() == this) return;
    ev.setTextInputTarget(this);
    SDL_StartTextInput();
    fire(EventType::Began);
}

void EditBox::detachWithIME() {
    auto& ev = Director::instance().eventDispatcher();
    // Without this test a box losing its turn would stop the text input of the box that now holds
    // the focus.
    if (ev.textInputTarget() != this) return;
    ev.setTextInputTarget(nullptr);
    SDL_StopTextInput();
}

bool EditBox::isFocused() const { return Director::instance().eventDispatcher().textInputTarget() == this; }

void EditBox::insertText(const std::string& utf8) {
    auto keep = weak_from_this().lock();  // a change handler may drop the box before the return
    // Return ends the entry; a one-line box keeps no line breaks.
    size_t nl = utf8.find_first_of("\r\n");
    std::string add = utf8.substr(0, nl);
    if (!add.empty()) {
        std::string next = text_ + add;
        // The limit applies to the joined text: "abc" plus "de" with a limit of 4 becomes "abcd".
        // When the box is already full, next equals text_ and no Changed is fired.
        if (maxLength_ > 0) next = utf8Prefix(next, size_t(maxLength_));
        if (next != text_) {
            text_ = std::move(next);
            refresh();
            fire(EventType::Changed);
        }
    }
    // Text after the break is dropped: "ab\ncd" adds "ab" and then ends the entry.
    if (nl != std::string::npos) finishInput();
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    text_.erase(lastCharStart(text_));
    refresh();
    fire(EventType::Changed);
}

void EditBox::clearText() {
    if (text_.empty()) return;
    text_.clear();
    refresh();
    fire(EventType::Changed);
}

void EditBox::finishInput() {
    auto keep = self();
    // Returned fires while the box still has the focus, Ended after it is given up. If the
    // Returned handler focuses another box, detachWithIME sees a different target and leaves it in
    // place. keep holds the box alive through both handlers.
    fire(EventType::Returned);
    detachWithIME();
    fire(EventType::Ended);
}

void EditBox::fire(EventType t) {
    if (!eventCb_) return;
    // A copy, so the handler can set another listener without destroying the function being run.
    EventCallback cb = eventCb_;
    cb(this, t);
}

bool EditBox::onTouchBegan(Touch& touch) { return Widget::onTouchBegan(touch); }

void EditBox::onTouchEnded(Touch& touch) {
    // Taken before the base handler, which may reset the highlight.
    bool inside = isHighlighted();
    Widget::onTouchEnded(touch);
    if (inside && isEnabled() && isRunning()) attachWithIME();
}

std::string EditBox::describe() const {
    return Widget::describe() + " text=\"" + displayedText() + "\"" + (isFocused() ? " focused" : "");
}

}  // namespace engine::ui

namespace engine::ui {

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
    auto f = std::make_shared<TextField>();
    f->setContentSize({200, 40});
    f->setFontName(font);
    // Sets the placeholder size too, so both start out equal.
    f->setFontSize(fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

}  // namespace engine::ui
