#include "engine/ui/TextAtlas.h"

#include "engine/scene/LabelAtlas.h"

namespace engine::ui {

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startChar) {
    auto t = std::make_shared<TextAtlas>();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char startChar) {
    text_ = text;
    map_ = charMapFile;
    w_ = std::max(0, itemWidth);
    h_ = std::max(0, itemHeight);
    start_ = startChar;
    rebuild();
}

void TextAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void TextAtlas::rebuild() {
    if (label_) label_->removeFromParent();
    label_.reset();
    if (!map_.empty() && w_ > 0 && h_ > 0) {
        label_ = LabelAtlas::create(text_, map_, w_, h_, char32_t(static_cast<unsigned char>(start_)));
        label_->setAnchorPoint({0, 0});
        addChild(label_);
    }
    setSizeFromContent(label_ ? label_->getContentSize() : Size(float(w_) * float(text_.size()), float(h_)));
}

}  // namespace engine::ui
