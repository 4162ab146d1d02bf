/*
 * Shows one picture, held as a child node, at the widget's size. Loading, resizing, flipping and
 * the scale-nine setters store their value and then run layoutPicture, which applies all the
 * settings again, so they may be called in any order.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = std::make_shared<ImageView>();
    v->loadTexture(name, type);
    return v;
}

ImageView::ImageView() : picture_(Picture::create()) { addChild(picture_, -1); }

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    picture_->load(name, type);
    layoutPicture();
}

void ImageView::setScale9Enabled(bool on) {
    scale9_ = on;
    layoutPicture();
}

void ImageView::setCapInsets(Rect insets) {
    insets_ = insets;
    layoutPicture();
}

void ImageView::setFlippedX(bool f) {
    Widget::setFlippedX(f);
    layoutPicture();
}

void ImageView::setFlippedY(bool f) {
    Widget::setFlippedY(f);
    layoutPicture();
}

void ImageView::onSizeChanged() { layoutPicture(); }

void ImageView::beforeChildren(Renderer& r, const Affine& world) {
    hidePlaceholderNamesUnderText(*this, {picture_.get()});
    Widget::beforeChildren(r, world);
}

void ImageView::layoutPicture() {
    // Offers the picture's natural size first, then reads back the size in force, which the
    // picture is fitted to. At 100 by 60 its centre lands on (50, 30).
    setSizeFromContent(picture_->naturalSize());
    Size s = getContentSize();
    picture_->setScale9(scale9_, insets_);
    picture_->setDisplaySize(s);
    picture_->setFlipped(isFlippedX(), isFlippedY());
    picture_->setPosition(s.width / 2, s.height / 2);
}

}  // namespace engine::ui
