#include "engine/scene/LabelAtlas.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchorPoint({0, 0}); }

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& stripFile,
                                               int itemWidth, int itemHeight, char32_t startChar) {
    auto l = std::make_shared<LabelAtlas>();
    l->strip_ = stripFile;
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
    setContentSize({float(itemW_) * float(decodeUtf8(text_).size()), float(itemH_)});
}

void LabelAtlas::draw(Renderer& r, const Affine& world) {
    if (!texture_ || itemW_ <= 0 || itemH_ <= 0) return;
    Color4B tint(drawColor(), drawOpacity());
    Size cs = getContentSize();
    if (placeholder_) {
        Vec2 q[4] = {world.apply({0, 0}), world.apply({cs.width, 0}), world.apply({0, cs.height}),
                     world.apply({cs.width, cs.height})};
        r.drawTexture(*texture_, PixelRect{0, 0, texture_->width(), texture_->height()}, q, tint);
        return;
    }
    int cols = texture_->width() / itemW_, rows = texture_->height() / itemH_;
    if (cols <= 0 || rows <= 0) return;
    float x = 0, h = float(itemH_);
    for (const CodePoint& c : decodeUtf8(text_)) {
        long index = long(c.cp) - long(start_);
        if (index >= 0 && index < long(cols) * rows) {
            PixelRect src{int(index % cols) * itemW_, int(index / cols) * itemH_, itemW_, itemH_};
            float w = float(itemW_);
            Vec2 q[4] = {world.apply({x, 0}), world.apply({x + w, 0}), world.apply({x, h}),
                         world.apply({x + w, h})};
            r.drawTexture(*texture_, src, q, tint);
        }
        x += float(itemW_);
    }
}

std::string LabelAtlas::describe() const { return "text=" + quoteText(text_) + " strip=" + strip_; }

}  // namespace engine
