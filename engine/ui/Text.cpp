#include "engine/ui/Text.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EditBox.h"

namespace engine::ui {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto t = std::make_shared<Text>();
    t->style_.font = font;
    t->style_.size = size;
    t->setString(text);
    return t;
}

Text::Text() { relayout(); }

void Text::setString(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    relayout();
}

size_t Text::getStringLength() const { return utf8Length(text_); }

void Text::setFontName(const std::string& font) {
    style_.font = font;
    relayout();
}

void Text::setFontSize(float size) {
    style_.size = size > 0 ? size : 1;
    relayout();
}

void Text::setTextColor(Color4B c) {
    if (c == style_.color) return;
    style_.color = c;
    textureStale_ = true;
}

void Text::setTextAreaSize(Size s) {
    area_ = s;
    relayout();
}

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    hAlign_ = a;
    style_.align = int(a);
    relayout();
}

void Text::enableOutline(Color4B color, float size) {
    style_.outline = size;
    style_.outlineColor = color;
    relayout();
}

void Text::disableEffect() {
    style_.outline = 0;
    relayout();
}

void Text::relayout() {
    // A missing font is reported when the text asks for it, as when it was measured at once.
    if (!text_.empty() && !style_.font.empty()) Fonts::resolve(style_.font);
    textureStale_ = true;
    contentChanged();
}

void Text::layoutContent() {
    style_.wrapWidth = area_.width > 0 ? area_.width : 0;
    measured_ = text_.empty() ? Size(0, 0) : measureText(text_, style_);
    Size s = measured_;
    if (area_.width > 0) s.width = area_.width;
    if (area_.height > 0) s.height = area_.height;
    Node::setContentSize(s);
}

Rect Text::textRect() const {
    Size box = getContentSize(), m = measured_;
    // The texture holds the wrapped block already aligned within its own width.
    float x = 0;
    if (area_.width > 0) {
        if (hAlign_ == TextHAlignment::Center) x = (box.width - m.width) / 2;
        else if (hAlign_ == TextHAlignment::Right) x = box.width - m.width;
    }
    float y = box.height - m.height;
    if (vAlign_ == TextVAlignment::Center) y = (box.height - m.height) / 2;
    else if (vAlign_ == TextVAlignment::Bottom) y = 0;
    return Rect(x, y, m.width, m.height);
}

bool Text::drawBounds(Rect& out) const {
    if (text_.empty()) return false;
    settleContent();
    out = textRect();
    return true;
}

void Text::draw(Renderer& r, const Affine& world) {
    if (text_.empty()) return;
    settleContent();
    if (textureStale_) {
        texture_ = renderText(text_, style_);
        textureStale_ = false;
    }
    if (!texture_) return;
    Rect t = textRect();
    Vec2 q[4] = {world.apply(t.origin), world.apply({t.maxX(), t.minY()}), world.apply({t.minX(), t.maxY()}),
                 world.apply({t.maxX(), t.maxY()})};
    Color3B c = drawColor();
    r.drawTexture(*texture_, PixelRect{0, 0, texture_->width(), texture_->height()}, q, Color4B(c, drawOpacity()));
}

std::string Text::describe() const { return Widget::describe() + " text=\"" + text_ + "\""; }

}  // namespace engine::ui
