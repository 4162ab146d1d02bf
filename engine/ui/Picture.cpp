#include "engine/ui/Picture.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

std::shared_ptr<Picture> Picture::create() { return std::make_shared<Picture>(); }

Picture::Picture() { setAnchorPoint({0.5f, 0.5f}); }

bool Picture::load(const std::string& name, TextureResType type) {
    if (sprite_) sprite_->removeFromParent();
    sprite_.reset();
    name_ = name;
    type_ = type;
    natural_ = {};
    if (name.empty()) {
        rebuild();
        return true;
    }
    SpritePtr s = type == TextureResType::Plist ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!s) {
        rebuild();
        return false;
    }
    natural_ = s->getContentSize();
    s->setAnchorPoint({0.5f, 0.5f});
    sprite_ = s;
    addChild(s);
    rebuild();
    return !s->isPlaceholder();
}

void Picture::setScale9(bool on, Rect capInsets) {
    scale9_ = on;
    insets_ = capInsets;
    rebuild();
}

void Picture::setDisplaySize(Size s) {
    display_ = s;
    rebuild();
}

void Picture::setFlipped(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
    rebuild();
}

void Picture::rebuild() {
    Size shown = display_.width > 0 && display_.height > 0 ? display_ : natural_;
    setContentSize(shown);
    auto* s = static_cast<Sprite*>(sprite_.get());
    if (!s) return;
    s->setScale9Enabled(scale9_);
    s->setCapInsets(insets_);
    s->setFlippedX(flipX_);
    s->setFlippedY(flipY_);
    s->setContentSize(shown);
    s->setPosition(shown.width / 2, shown.height / 2);
}

std::string Picture::describe() const {
    if (name_.empty()) return {};
    return std::string(type_ == TextureResType::Plist ? " frame=\"" : " file=\"") + name_ + "\"";
}

}  // namespace engine::ui
