/*
 * Shows one sprite, from a file or a sheet frame, at the size and in the style its owner asks for.
 * The settings are stored here as well as in the sprite, so they can be made before a load and
 * outlive it: load swaps the sprite, and rebuild puts the stored values on whichever one is there.
 */
#include "engine/ui/Picture.h"

#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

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
        // Also needed without a sprite: the content size must not stay that of the old picture.
        rebuild();
        return false;
    }
    // A placeholder is a sprite like any other here: it stays on show and gives natural_ its size,
    // though the load returns false.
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
    // Both sides must be above 0 for the display size to count: 100 x 0 falls back to the natural
    // size as a whole.
    Size shown = display_.width > 0 && display_.height > 0 ? display_ : natural_;
    setContentSize(shown);
    auto* s = static_cast<Sprite*>(sprite_.get());
    if (!s) return;
    s->setPlaceholderNameShown(placeholderName_);
    s->setScale9Enabled(scale9_);
    s->setCapInsets(insets_);
    s->setFlippedX(flipX_);
    s->setFlippedY(flipY_);
    s->setContentSize(shown);
    s->setPosition(shown.width / 2, shown.height / 2);
}

bool Picture::isPlaceholder() const {
    auto* s = static_cast<Sprite*>(sprite_.get());
    return s && s->isPlaceholder();
}

void Picture::setPlaceholderNameShown(bool on) {
    if (on == placeholderName_) return;
    placeholderName_ = on;
    if (auto* s = static_cast<Sprite*>(sprite_.get())) s->setPlaceholderNameShown(on);
}

namespace {
bool showsText(const Node& n) {
    // Hidden text covers nothing, so it does not hide the names.
    if (!n.isVisible()) return false;
    if (auto* t = dynamic_cast<const Text*>(&n)) return !t->getString().empty();
    if (auto* t = dynamic_cast<const Label*>(&n)) return !t->getString().empty();
    if (auto* t = dynamic_cast<const TextBMFont*>(&n)) return !t->getString().empty();
    if (auto* t = dynamic_cast<const TextAtlas*>(&n)) return !t->getString().empty();
    if (auto* t = dynamic_cast<const LabelBMFont*>(&n)) return !t->getString().empty();
    return false;
}
}  // namespace

// Looks once at the widget's direct children, so it has to be called again when their text
// changes. Null pictures are skipped, and with no placeholder among the pictures nothing is
// touched.
void hidePlaceholderNamesUnderText(const Node& widget, std::initializer_list<Picture*> pictures) {
    bool any = false;
    for (Picture* p : pictures) any = any || (p && p->isPlaceholder());
    if (!any) return;
    bool text = false;
    for (const auto& c : widget.getChildren()) text = text || showsText(*c);
    for (Picture* p : pictures)
        if (p) p->setPlaceholderNameShown(!text);
}

std::string Picture::describe() const {
    if (name_.empty()) return {};
    return std::string(type_ == TextureResType::Plist ? " frame=\"" : " file=\"") + name_ + "\"";
}

}  // namespace engine::ui
