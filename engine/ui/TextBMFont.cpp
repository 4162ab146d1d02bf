#include "engine/ui/TextBMFont.h"

#include "engine/scene/LabelBMFont.h"

namespace engine::ui {

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    auto t = std::make_shared<TextBMFont>();
    t->file_ = fntFile;
    t->text_ = text;
    t->rebuild();
    return t;
}

void TextBMFont::setFntFile(const std::string& file) {
    file_ = file;
    rebuild();
}

void TextBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    if (auto* l = dynamic_cast<LabelBMFont*>(label_.get())) {
        l->setString(text);
        setSizeFromContent(l->getContentSize());
        l->setPosition(0, 0);
        return;
    }
    rebuild();
}

void TextBMFont::rebuild() {
    if (label_) label_->removeFromParent();
    label_.reset();
    if (!file_.empty()) {
        label_ = LabelBMFont::create(text_, file_);
        label_->setAnchorPoint({0, 0});
        addChild(label_);
    }
    setSizeFromContent(label_ ? label_->getContentSize() : Size());
}

}  // namespace engine::ui
