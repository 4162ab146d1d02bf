/*
 * Draws a text as a row of equal cells, one per code point, cut from a strip picture. create()
 * loads the strip and setString() sizes the node; draw() maps each character to its cell through
 * its distance from start_. When the strip could not be loaded, draw() hands over to drawGlyphs(),
 * which renders each character as text and fits it into the same cells, so the layout is the same
 * either way.
 */
#include "engine/scene/LabelAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRender.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchorPoint({0, 0}); }

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& stripFile,
                                               int itemWidth, int itemHeight, char32_t startChar) {
    auto l = std::make_shared<LabelAtlas>();
    l->strip_ = stripFile;
    // Negative cell sizes become 0, and draw() skips a label whose cells have no width or height;
    // that check also keeps its divisions by the cell size valid.
    l->itemW_ = std::max(0, itemWidth);
    l->itemH_ = std::max(0, itemHeight);
    l->start_ = startChar;
    l->texture_ = TextureCache::instance().addImage(stripFile);
    if (!l->texture_) {
        if (SpriteFramePtr f = Placeholder::frame(stripFile)) l->texture_ = f->texture;
        l->placeholder_ = true;
    }
    l->setString(text);
    return l;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Counts code points rather than bytes, including characters the strip lacks: three characters
    // in cells 20 wide make a node 60 wide.
    setContentSize({float(itemW_) * float(decodeUtf8(text_).size()), float(itemH_)});
}

void LabelAtlas::draw(Renderer& r, const Affine& world) {
    if (!texture_ || itemW_ <= 0 || itemH_ <= 0) return;
    Color4B tint(drawColor(), drawOpacity());
    Size cs = getContentSize();
    if (placeholder_) {
        drawGlyphs(r, world, tint);
        return;
    }
    // Whole cells only: a strip 105 wide with cells of 20 has 5 columns, and the remaining 5
    // pixels are ignored.
    int cols = texture_->width() / itemW_, rows = texture_->height() / itemH_;
    if (cols <= 0 || rows <= 0) return;
    float x = 0, h = float(itemH_);
    for (const CodePoint& c : decodeUtf8(text_)) {
        // Subtracted as signed numbers, so a character before start_ gives a negative index that
        // the range check rejects instead of wrapping round to a large one.
        long index = long(c.cp) - long(start_);
        if (index >= 0 && index < long(cols) * rows) {
            // With 5 columns and start_ '0', the character '7' has index 7 and is cut from column
            // 2 of row 1.
            PixelRect src{int(index % cols) * itemW_, int(index / cols) * itemH_, itemW_, itemH_};
            float w = float(itemW_);
            Vec2 q[4] = {world.apply({x, 0}), world.apply({x + w, 0}), world.apply({x, h}),
                         world.apply({x + w, h})};
            r.drawTexture(*texture_, src, q, tint);
        }
        x += float(itemW_);
    }
}

float LabelAtlas::digitInkMiddle(const TextStyle& style) const {
    // The size alone can serve as the key because drawGlyphs() derives the outline width from the
    // same cell height.
    if (inkSize_ == style.size) return inkMid_;
    inkSize_ = style.size;
    // Stored before rendering, so a failed attempt is remembered as -1 and not repeated for this
    // size.
    inkMid_ = -1;
    TexturePtr zero = renderText("0", style);
    SDL_Surface* s = zero ? zero->surface() : nullptr;
    if (!s || SDL_LockSurface(s) != 0) return inkMid_;
    int first = -1, last = -1;
    for (int y = 0; y < s->h; ++y) {
        // pitch counts bytes, so the row offset is added before the cast to 32-bit pixels. The
        // test below looks at a pixel's top byte, and one hit is enough to mark the row.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 64) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    }
    SDL_UnlockSurface(s);
    // Both rows belong to the ink, hence the + 1: rows 4 to 19 have their middle at 12.
    if (first >= 0) inkMid_ = float(first + last + 1) / 2;
    return inkMid_;
}

void LabelAtlas::drawGlyphs(Renderer& r, const Affine& world, Color4B tint) const {
    // The strip's own characters from the UI font, one to a cell, so a number still reads.
    const Placeholder::Look look = Placeholder::lookFor(strip_);
    TextStyle style;
    style.size = float(itemH_) * 0.95f;
    style.color = look.kind == Placeholder::Kind::Digits && look.hasColor ? look.color : Color4B(255, 255, 255, 255);
    style.outline = std::max(1.f, float(itemH_) / 16);
    style.outlineColor = Color4B(0, 0, 0, 255);
    const std::vector<CodePoint> cells = decodeUtf8(look.chars);
    const float w = float(itemW_), h = float(itemH_);
    // A line of text has room above and below its digits: the digits' ink, not the line, is
    // centred in the cell, and every glyph keeps the digits' baseline.
    const float inkMid = digitInkMiddle(style);
    float x = 0;
    for (const CodePoint& c : decodeUtf8(text_)) {
        // A strip whose cells are listed shows what the cell holds ("-" where the text says ":").
        const long index = long(c.cp) - long(start_);
        const bool listed = index >= 0 && index < long(cells.size());
        TexturePtr glyph = listed ? renderText(look.chars.substr(cells[size_t(index)].offset, cells[size_t(index)].length), style)
                                  : renderText(text_.substr(c.offset, c.length), style);
        if (glyph && glyph->width() > 0 && glyph->height() > 0) {
            const float gw = float(glyph->width()), gh = float(glyph->height());
            // In a cell 20 wide, a glyph 44 wide gets 22 / 44 = 0.5. Height shrinks by the same
            // factor, and a glyph may overhang its cell by a tenth before it is narrowed.
            const float k = std::min(1.f, w * 1.1f / gw);  // a wide glyph narrows into its cell
            const float cx = x + w / 2, hw = gw * k / 2;
            // Puts the ink's middle at half the cell height. With h 40, inkMid 24, gh 48 and k 1,
            // top is 44 and bottom -4, so row 24 of the glyph lands at 20. Without a measured ink
            // the whole glyph picture is centred.
            const float top = h / 2 + (inkMid < 0 ? gh / 2 : inkMid) * k, bottom = top - gh * k;
            Vec2 q[4] = {world.apply({cx - hw, bottom}), world.apply({cx + hw, bottom}), world.apply({cx - hw, top}),
                         world.apply({cx + hw, top})};
            r.drawTexture(*glyph, PixelRect{0, 0, glyph->width(), glyph->height()}, q, tint);
        }
        x += w;
    }
}

std::string LabelAtlas::describe() const { return "text=" + quoteText(text_) + " strip=" + strip_; }

}  // namespace engine
