/*
 * Keeps a text with its style and turns them into one texture on demand. The setters store a value
 * and pass through refresh(), which marks the texture stale and announces the change;
 * layoutContent() later derives wrap width, alignment and content size, and getTexture() renders
 * with that same style. getTexture() and drawBounds() call settleContent() first, since the wrap
 * width and alignment reach style_ during layout, not in the setters.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash in front and is then appended by the else below,
        // while a line break is replaced as a whole. The text a"b comes out as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Label> Label::create() { return std::make_shared<Label>(); }

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float size, Size dimensions, TextHAlignment hAlign,
                                            TextVAlignment vAlign) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->style_.font = fontFile;
    l->style_.size = size;
    l->dims_ = dimensions;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    l->refresh();
    return l;
}

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                                   float size, Size dimensions, TextHAlignment hAlign,
                                                   TextVAlignment vAlign) {
    return createWithTTF(text, font, size, dimensions, hAlign, vAlign);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontName(const std::string& font) {
    if (font == style_.font) return;
    style_.font = font;
    refresh();
}

void Label::setFontSize(float size) {
    if (size == style_.size) return;
    style_.size = size;
    refresh();
}

void Label::setTextColor(Color4B color) {
    if (color == style_.color) return;
    style_.color = color;
    refresh();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, meaning no box on that axis. Clamping comes before the comparison,
    // so (-5, 0) on a label without a box counts as no change.
    Size d(std::max(0.f, width), std::max(0.f, height));
    if (d == dims_) return;
    dims_ = d;
    refresh();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    refresh();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    refresh();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    refresh();
}

void Label::enableOutline(Color4B color, float outlineSize) {
    style_.outline = std::max(0.f, outlineSize);
    style_.outlineColor = color;
    refresh();
}

void Label::disableEffect() {
    if (style_.outline == 0) return;
    style_.outline = 0;
    refresh();
}

void Label::refresh() {
    // A missing font is reported when the label asks for it, as when it rendered at once.
    if (!text_.empty() && !style_.font.empty()) Fonts::resolve(style_.font);
    textureStale_ = true;
    contentChanged();
}

void Label::layoutContent() {
    style_.wrapWidth = dims_.width;
    style_.align = int(hAlign_);
    // The size a rendered texture has: both come from the same lines of the same font.
    measured_ = text_.empty() ? Size() : measureText(text_, style_);
    // Each axis of the box overrides the measured size on its own: text of 80 by 20 in a box of
    // {100, 0} gives a content size of 100 by 20.
    Size content = measured_;
    if (dims_.width > 0) content.width = dims_.width;
    if (dims_.height > 0) content.height = dims_.height;
    setContentSize(content);
}

TexturePtr Label::getTexture() const {
    settleContent();
    if (textureStale_) {
        texture_ = renderText(text_, style_);
        // Cleared even when renderText() gave null, so a text that yields no texture is not
        // rendered again until the next refresh().
        textureStale_ = false;
    }
    return texture_;
}

Rect Label::textureRect() const {
    Size cs = getContentSize();
    float tw = measured_.width, th = measured_.height;
    // A positive outline counts as a whole number of at least 1: 0.3 gives 1 and 2.4 gives 2.
    float outline = style_.outline > 0 ? std::max(1.f, std::round(style_.outline)) : 0;
    // With a box, the lines are already aligned inside the texture; only the outline overhangs.
    float x = 0;
    if (dims_.width > 0) x = -outline;
    float y = 0;
    if (dims_.height > 0) {
        // y runs upwards, so BOTTOM keeps 0. Text 30 high in a box of 100 starts at 70 for TOP and
        // 35 for CENTER; text 130 high starts at -30 for TOP and hangs out below the box.
        if (vAlign_ == TextVAlignment::TOP) y = cs.height - th;
        else if (vAlign_ == TextVAlignment::CENTER) y = (cs.height - th) / 2;
    }
    return Rect(x, y, tw, th);
}

bool Label::drawBounds(Rect& out) const {
    settleContent();
    // What renders no texture draws nothing: no text, no font, or lines of no width or height.
    if (text_.empty() || measured_.width <= 0 || measured_.height <= 0) return false;
    out = textureRect();
    return true;
}

void Label::draw(Renderer& r, const Affine& world) {
    // Fetched before textureRect(), which reads measured_ and relies on the layout having been
    // settled here.
    const TexturePtr texture = getTexture();
    if (!texture) return;
    Rect q = textureRect();
    Vec2 quad[4] = {world.apply(q.origin), world.apply({q.maxX(), q.minY()}), world.apply({q.minX(), q.maxY()}),
                    world.apply({q.maxX(), q.maxY()})};
    Color3B c = drawColor();
    r.drawTexture(*texture, PixelRect{0, 0, texture->width(), texture->height()}, quad,
                  Color4B(c, drawOpacity()));
}

std::string Label::describe() const { return "text=" + quoteText(text_); }

}  // namespace engine
