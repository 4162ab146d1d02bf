#include "engine/ui/Text.h"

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

void Text::setTextColor(Color4B c) { style_.color = c; }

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
    style_.wrapWidth = area_.width > 0 ? area_.width : 0;
    measured_ = text_.empty() ? Size(0, 0) : measureText(text_, style_);
    Size s = measured_;
    if (area_.width > 0) s.width = area_.width;
    if (area_.height > 0) s.height = area_.height;
    Node::setContentSize(s);
}

void Text::draw(Renderer& r, const Affine& world) {
    if (text_.empty()) return;
    TexturePtr tex = renderText(text_, style_);
    if (!tex) return;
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
    Vec2 q[4] = {world.apply({x, y}), world.apply({x + m.width, y}), world.apply({x, y + m.height}),
                 world.apply({x + m.width, y + m.height})};
    Color3B c = drawColor();
    r.drawTexture(*tex, PixelRect{0, 0, tex->width(), tex->height()}, q, Color4B(c, drawOpacity()));
}

std::string Text::describe() const { return Widget::describe() + " text=\"" + text_ + "\""; }

}  // namespace engine::ui
